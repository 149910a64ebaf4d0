#include "platform/hid/hid_backend.h"

// The backend interface is abstract; this file gives its signals a home.
