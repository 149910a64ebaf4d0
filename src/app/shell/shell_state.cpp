/*
 * Keeps one process-wide counter, starting at zero, handed out by reference.
 */
#include "app/shell/shell_state.h"

int& DialogDepth()
{
    static int depth = 0;
    return depth;
}
