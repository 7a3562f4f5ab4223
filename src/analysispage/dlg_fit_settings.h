#pragma once
// TFitSettingsDlg: the "Fit settings" dialog. The iteration limit, the
// tolerance and, per parameter of the active data set, a two-thumb slider
// for its fit bounds on the scale of the method's own range.
#include <QDialog>
#include <vector>

#include "analysis/analysis_dialogs.h"

class QDialogButtonBox;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class TRangeSlider;

class TFitSettingsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFitSettingsDlg(QWidget *parent = nullptr);

    // Fills the dialog from Edit, runs it modally and, on Fit, writes the
    // edits and the bounds whose thumbs moved back. True for Fit.
    bool Execute(TFitSettingsEdit &Edit);
    // One slider for a row of the record.
    void AddControls(const TFitSettingsRow &Row);
    // Writes the moved bounds into the record's rows.
    void ControlsToParams(TFitSettingsEdit &Edit) const;

    QLineEdit *LblEditNumIterations = nullptr;
    QLineEdit *LblEditTolerance = nullptr;
    QScrollArea *ScrollBoxSliders = nullptr;
    QDialogButtonBox *Buttons = nullptr;
    std::vector<TRangeSlider *> Sliders;

private:
    void OkClick();

    QVBoxLayout *FSliderLayout = nullptr;
    // Where each slider's thumbs started.
    std::vector<std::pair<int, int>> FStart;
};
