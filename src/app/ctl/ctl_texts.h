// The texts of the program's English table, for the tool's captions.
#pragma once

#include "devices/key_describe.h"

// With the program's rules for ids outside the table ("[???]", "[n]").
TextLookup EnglishTexts();
