#pragma once
// The multi-layer system editor as the layer model sees it. The program
// installs the real dialog; tests install a scripted one. Without an
// installed editor every edit answers as cancelled.
#include <QList>
#include <functional>

#include "model/units.h"

class THemkerSolution;
class TWell;

struct TMultiLayerDialogSettings {
    // The working copy that the dialog edits in place (not owned).
    THemkerSolution *HS = nullptr;
    // Units in which the dialog shows resistances (time) and transmissivities.
    TConvType UnitTime = CIllegalConvType;
    TConvType UnitTra = CIllegalConvType;
    // The test's wells, listed by their names.
    QList<TWell *> WellNames;
    // What the Apply button calls once the dialog's values are in HS and valid.
    std::function<void()> OnApply;
};

class TMultiLayerDialog {
public:
    virtual ~TMultiLayerDialog() = default;
    // Shows the dialog modally; true for OK (HS then holds the accepted model).
    virtual bool Execute(const TMultiLayerDialogSettings &settings) = 0;
};

// The editor in force, or nullptr.
TMultiLayerDialog *MultiLayerDialog();
// Installs an editor (not owned); nullptr removes it.
void SetMultiLayerDialog(TMultiLayerDialog *dialog);
