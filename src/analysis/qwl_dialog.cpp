#include "analysis/qwl_dialog.h"

namespace {

TQWLDialog DefaultDialog;
TQWLDialog *Installed = nullptr;

} // namespace

TQWLDialog &QWLDialog() { return Installed ? *Installed : DefaultDialog; }

void SetQWLDialog(TQWLDialog *dialog) { Installed = dialog; }
