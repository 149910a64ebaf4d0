// Privilege and system checks.
#pragma once

// The system checks that gate features on old systems: always true here.
bool QelCheckOsVersionA();
bool QelCheckOsVersionB();

// True for the superuser or a member of an administrators' group ("sudo",
// "wheel", "admin"); unless adminOnly, members of "plugdev" (allowed to
// manage devices) count too.
bool QelIsUserAdmin(bool adminOnly);

// 1 when the program runs as the system account (root), 0 when not; the
// first answer is kept.
int QelIsLocalSystem();
