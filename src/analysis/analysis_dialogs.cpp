#include "analysis/analysis_dialogs.h"

namespace {
TAnalysisDialogs cancelledDialogs;
TAnalysisDialogs *installedDialogs = nullptr;
} // namespace

TAnalysisDialogs &AnalysisDialogs() { return installedDialogs ? *installedDialogs : cancelledDialogs; }

void SetAnalysisDialogs(TAnalysisDialogs *dialogs) { installedDialogs = dialogs; }
