/*
 * Reports calls of unset hooks. Because qFatal does not return, the critical message is reached
 * only where UnsetHooksAreFatal gives false.
 */
#include "platform/required_hook.h"

#include <QtGlobal>

bool UnsetHooksAreFatal()
{
#ifdef RAVELIN_RELEASE_BUILD
    return false;
#else
    return true;
#endif
}

void ReportUnsetHook(const char *name)
{
    if (UnsetHooksAreFatal())
        qFatal("Ravelin: the hook %s was called but never set: the window does not wire it", name);
    qCritical("Ravelin: the hook %s was called but never set: the window does not wire it", name);
}
