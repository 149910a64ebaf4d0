/*
 * Keeps a process-wide count of running skin click handlers, raised and lowered by SkinEventScope.
 */
#include "skin/skin_event_depth.h"

namespace {
int g_depth = 0; // user-interface thread only
}

int SkinEventDepth()
{
    return g_depth;
}

SkinEventScope::SkinEventScope()
{
    ++g_depth;
}

SkinEventScope::~SkinEventScope()
{
    if (g_depth > 0)
        --g_depth;
}
