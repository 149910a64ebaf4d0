/*
 * One counter shared program-wide, created on first use.
 */
#include "dialogs/dialog_depth.h"

int& DialogDepth()
{
    static int depth = 0;
    return depth;
}
