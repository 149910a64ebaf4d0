/*
 * Answers privilege questions from the process's effective ids: root, or membership of a named
 * group, matched against the effective group and then the supplementary group list.
 */
#include "platform/qel_checks.h"

#include <grp.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

bool InGroup(const char* name)
{
    const group* g = getgrnam(name);
    if (!g)
        return false;
    if (getegid() == g->gr_gid)
        return true;
    // Asking with size 0 returns only the count, which sizes the buffer for the second call.
    const int n = getgroups(0, nullptr);
    if (n <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(n));
    const int got = getgroups(n, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<size_t>(i)] == g->gr_gid)
            return true;
    return false;
}

} // namespace

bool QelCheckOsVersionA()
{
    return true;
}

bool QelCheckOsVersionB()
{
    return true;
}

bool QelIsUserAdmin(bool adminOnly)
{
    if (geteuid() == 0)
        return true;
    for (const char* name : {"sudo", "wheel", "admin"})
        if (InGroup(name))
            return true;
    return !adminOnly && InGroup("plugdev");
}

int QelIsLocalSystem()
{
    // Computed on the first call; later calls reuse it.
    static const int answer = geteuid() == 0 ? 1 : 0;
    return answer;
}
