/*
 * Keeps one process-wide pointer that decides which dialogs callers get.
 */
#include "maps/map_dialogs.h"

namespace {
TMapDialogs cancelledDialogs;
// Reset it before the object dies.
TMapDialogs *installedDialogs = nullptr;
} // namespace

TMapDialogs &MapDialogs() { return installedDialogs ? *installedDialogs : cancelledDialogs; }

void SetMapDialogs(TMapDialogs *dialogs) { installedDialogs = dialogs; }
