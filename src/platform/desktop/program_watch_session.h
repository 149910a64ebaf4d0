// The program watch this session can offer: window notices on X11, new
// processes in /proc elsewhere (a Wayland session shows no other program's
// windows), none on the offscreen platform. QV_PROGRAM_WATCH=x11, proc or
// off chooses instead.
#pragma once

#include "platform/program_watch.h"

// Null when switched off.
std::unique_ptr<ProgramWatch> CreateSessionProgramWatch();
