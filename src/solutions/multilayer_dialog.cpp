/*
 * Keeps the editor in force in one file-local pointer, initially null.
 */
#include "solutions/multilayer_dialog.h"

namespace {
TMultiLayerDialog *installedDialog = nullptr;
}

TMultiLayerDialog *MultiLayerDialog() { return installedDialog; }

void SetMultiLayerDialog(TMultiLayerDialog *dialog) { installedDialog = dialog; }
