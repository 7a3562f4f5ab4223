#pragma once
// The "Map Appearance" dialog: contour lines with their labels and levels on
// one page, the colour shading with its range, colours and legend on the
// other. A level or bound that is no number means automatic. Apply hands the
// edit to its OnApply and keeps the dialog open.
#include <QDialog>

#include "maps/map_dialogs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TFrameOKCancelHelp;
class TVXColorBox;

class TDlgMapAppear : public QDialog {
    Q_OBJECT
public:
    // Shows the edit; the entries go back into it on Apply and OK.
    explicit TDlgMapAppear(TMapAppearanceEdit &edit, QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheetIso = nullptr;
    QCheckBox *CBoxShowLine = nullptr;
    TVXColorBox *AdvColorSelectorLine = nullptr;
    QSpinBox *SpinEditLineWidth = nullptr;
    QGroupBox *GBoxLine = nullptr;
    QCheckBox *CBoxShowLabels = nullptr;
    QSpinBox *SpinEditLblDistance = nullptr;
    QComboBox *AdvComboLblFormat = nullptr;
    QPushButton *BtnFont = nullptr;
    QCheckBox *CBoxDeleteLabelBackground = nullptr;
    QGroupBox *GBoxIntervall = nullptr;
    QComboBox *AdvComboMin = nullptr;
    QComboBox *AdvComboMax = nullptr;
    QComboBox *AdvComboInterval = nullptr;
    QWidget *TabSheetColor = nullptr;
    QCheckBox *CBoxShowcolors = nullptr;
    QSpinBox *SpinEditTransparency = nullptr;
    QGroupBox *GBoxColorIntervals = nullptr;
    QComboBox *AdvComboColorMin = nullptr;
    QComboBox *AdvComboColorMax = nullptr;
    TVXColorBox *ColorSelectorMinThres = nullptr;
    TVXColorBox *ColorSelectorMin = nullptr;
    TVXColorBox *ColorSelectorMax = nullptr;
    TVXColorBox *ColorSelectorMaxThres = nullptr;
    QComboBox *AdvComboLegend = nullptr;
    TFrameOKCancelHelp *FrameOKCancelHelp1 = nullptr;

    // The font dialog for the labels; the font is taken over with the rest.
    void BtnFontClick();
    // Takes the entries into the edit, runs its OnApply and shows what it
    // made of them (a level that is no number shows "Auto").
    void Apply();
    // Takes the entries into the edit; false, after a message naming the
    // level its rule refuses and with that field focused, when one is.
    bool LevelsOK();

public slots:
    void accept() override;

private:
    void ShowEdit();
    void TakeEdit();

    TMapAppearanceEdit &FEdit;
    TStreamFont FFont;
};
