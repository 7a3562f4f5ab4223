/*
 * Edits how the map's contour lines and colour shading look, on two tab pages over one edit that
 * the caller owns. ShowEdit copies the edit into the widgets and TakeEdit copies them back; the
 * label font has no widget and waits in FFont meanwhile. Apply and OK both go through LevelsOK,
 * which takes everything into the edit and then has the levels checked. Apply then calls OnApply
 * and shows the edit again, while OK closes the dialog.
 */
#include "mappage/dlg_map_appear.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/frames_ok_cancel.h"
#include "controls/gui_helpers.h"
#include "controls/typed_number_check.h"
#include "controls/vx_controlsbar.h"
#include "platform/prompts.h"

namespace {

// An editable combo box whose first item is "Auto".
QComboBox *NewLevelCombo(const char *name, QWidget *parent)
{
    // Being editable matters twice: setCurrentText can then show any text, where a fixed list
    // would take only a matching item, and lineEdit() exists for LevelsOK to select the refused
    // text.
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    // A free function has no tr of its own; borrowing the dialog's keeps "Auto" in the dialog's
    // translation context.
    combo->addItem(TDlgMapAppear::tr("Auto"));
    return combo;
}

TVXColorBox *NewColorBox(const char *name, QWidget *parent)
{
    auto *box = new TVXColorBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The longest colour names would widen the dialog far beyond its size.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Works together with the policy above, which sizes the box by this number of characters plus
    // the icon and not by its longest item.
    box->setMinimumContentsLength(7);
    return box;
}

} // namespace

// Builds both pages, then connects the buttons, fills the widgets and sets the size. Each widget
// gets its page or group box as parent, so Qt deletes them all with the dialog, while the edit
// must outlive it.
TDlgMapAppear::TDlgMapAppear(TMapAppearanceEdit &edit, QWidget *parent) : QDialog(parent), FEdit(edit)
{
    setObjectName(QStringLiteral("DlgMapAppear"));
    setWindowTitle(tr("Map Appearance"));

    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    // Contour lines.
    TabSheetIso = new QWidget(PageControl1);
    PageControl1->addTab(TabSheetIso, tr("Contour lines"));
    auto *iso = new QVBoxLayout(TabSheetIso);
    CBoxShowLine = new QCheckBox(tr("Show contour lines"), TabSheetIso);
    CBoxShowLine->setObjectName(QStringLiteral("CBoxShowLine"));
    iso->addWidget(CBoxShowLine);
    auto *lineRow = new QHBoxLayout();
    lineRow->addWidget(new QLabel(tr("Color"), TabSheetIso));
    AdvColorSelectorLine = NewColorBox("AdvColorSelectorLine", TabSheetIso);
    lineRow->addWidget(AdvColorSelectorLine);
    lineRow->addSpacing(12);
    lineRow->addWidget(new QLabel(tr("Width"), TabSheetIso));
    SpinEditLineWidth = new QSpinBox(TabSheetIso);
    SpinEditLineWidth->setObjectName(QStringLiteral("SpinEditLineWidth"));
    // The rule is set before ShowEdit puts in the value, because a spin box clamps a value to the
    // range it has at that moment.
    SetSpinRule(SpinEditLineWidth, "map.contourLineWidth");
    lineRow->addWidget(SpinEditLineWidth);
    lineRow->addStretch(1);
    iso->addLayout(lineRow);

    GBoxLine = new QGroupBox(tr("Labels"), TabSheetIso);
    auto *labels = new QGridLayout(GBoxLine);
    CBoxShowLabels = new QCheckBox(tr("Display"), GBoxLine);
    CBoxShowLabels->setObjectName(QStringLiteral("CBoxShowLabels"));
    CBoxDeleteLabelBackground = new QCheckBox(tr("Hide background"), GBoxLine);
    CBoxDeleteLabelBackground->setObjectName(QStringLiteral("CBoxDeleteLabelBackground"));
    SpinEditLblDistance = new QSpinBox(GBoxLine);
    SpinEditLblDistance->setObjectName(QStringLiteral("SpinEditLblDistance"));
    SetSpinRule(SpinEditLblDistance, "map.labelDistance", 10);
    SpinEditLblDistance->setToolTip(tr("Minimum distance between labels on a single line"));
    AdvComboLblFormat = new QComboBox(GBoxLine);
    AdvComboLblFormat->setObjectName(QStringLiteral("AdvComboLblFormat"));
    // The three formats are suggestions only. The user may type another one, and TakeEdit takes
    // the text and not the index.
    AdvComboLblFormat->setEditable(true);
    AdvComboLblFormat->addItems({QStringLiteral("##0.0#"), QStringLiteral("##0.0"), QStringLiteral("##0.")});
    AdvComboLblFormat->setToolTip(tr("use 0 for fixed digit, # for optional digit, Dot as decimal seperator"));
    BtnFont = new QPushButton(tr("Font..."), GBoxLine);
    BtnFont->setObjectName(QStringLiteral("BtnFont"));
    auto *distanceLabel = new QLabel(tr("Min. distance [mm]"), GBoxLine);
    distanceLabel->setToolTip(SpinEditLblDistance->toolTip());
    labels->addWidget(CBoxShowLabels, 0, 0);
    labels->addWidget(CBoxDeleteLabelBackground, 0, 1);
    labels->addWidget(distanceLabel, 1, 0);
    labels->addWidget(SpinEditLblDistance, 1, 1);
    labels->addWidget(new QLabel(tr("Value format"), GBoxLine), 2, 0);
    labels->addWidget(AdvComboLblFormat, 2, 1);
    labels->addWidget(BtnFont, 3, 1);
    iso->addWidget(GBoxLine);

    // Both level groups, here and on the colour page, carry the same caption from the edit. It is
    // read once, while building; ShowEdit doesn't renew it.
    GBoxIntervall = new QGroupBox(edit.IntervalsCaption, TabSheetIso);
    auto *levels = new QGridLayout(GBoxIntervall);
    AdvComboMin = NewLevelCombo("AdvComboMin", GBoxIntervall);
    AdvComboMax = NewLevelCombo("AdvComboMax", GBoxIntervall);
    AdvComboInterval = NewLevelCombo("AdvComboInterval", GBoxIntervall);
    levels->addWidget(new QLabel(tr("Minimum"), GBoxIntervall), 0, 0);
    levels->addWidget(new QLabel(tr("Maximum"), GBoxIntervall), 0, 1);
    levels->addWidget(new QLabel(tr("Distance"), GBoxIntervall), 0, 2);
    levels->addWidget(AdvComboMin, 1, 0);
    levels->addWidget(AdvComboMax, 1, 1);
    levels->addWidget(AdvComboInterval, 1, 2);
    iso->addWidget(GBoxIntervall);
    iso->addStretch(1);

    // Colour shading.
    TabSheetColor = new QWidget(PageControl1);
    PageControl1->addTab(TabSheetColor, tr("Color Shading"));
    auto *color = new QVBoxLayout(TabSheetColor);
    auto *colorRow = new QHBoxLayout();
    CBoxShowcolors = new QCheckBox(tr("Show color shading"), TabSheetColor);
    CBoxShowcolors->setObjectName(QStringLiteral("CBoxShowcolors"));
    colorRow->addWidget(CBoxShowcolors);
    colorRow->addStretch(1);
    colorRow->addWidget(new QLabel(tr("Transparency (%)"), TabSheetColor));
    SpinEditTransparency = new QSpinBox(TabSheetColor);
    SpinEditTransparency->setObjectName(QStringLiteral("SpinEditTransparency"));
    SetSpinRule(SpinEditTransparency, "map.transparency");
    colorRow->addWidget(SpinEditTransparency);
    color->addLayout(colorRow);

    GBoxColorIntervals = new QGroupBox(edit.IntervalsCaption, TabSheetColor);
    auto *bounds = new QGridLayout(GBoxColorIntervals);
    AdvComboColorMin = NewLevelCombo("AdvComboColorMin", GBoxColorIntervals);
    AdvComboColorMax = NewLevelCombo("AdvComboColorMax", GBoxColorIntervals);
    // A level that is a number takes its rule; "Auto" (or any other text)
    // means the automatic level.
    SetFieldRule(AdvComboMin, "map.contourLevels");
    SetFieldRule(AdvComboMax, "map.contourLevels");
    // The distance between lines has a rule of its own, apart from the one that the minimum and
    // maximum share.
    SetFieldRule(AdvComboInterval, "map.contourDistance");
    // The colour bounds don't use the contour levels' rule either, so a change to one page's
    // limits leaves the other page alone.
    SetFieldRule(AdvComboColorMin, "map.colorLevels");
    SetFieldRule(AdvComboColorMax, "map.colorLevels");
    ColorSelectorMinThres = NewColorBox("ColorSelectorMinThres", GBoxColorIntervals);
    ColorSelectorMin = NewColorBox("ColorSelectorMin", GBoxColorIntervals);
    ColorSelectorMax = NewColorBox("ColorSelectorMax", GBoxColorIntervals);
    ColorSelectorMaxThres = NewColorBox("ColorSelectorMaxThres", GBoxColorIntervals);
    // The ramp's colours under its bounds, the threshold colours beside them.
    bounds->addWidget(new QLabel(tr("Minimum"), GBoxColorIntervals), 0, 1);
    bounds->addWidget(new QLabel(tr("Maximum"), GBoxColorIntervals), 0, 2);
    bounds->addWidget(AdvComboColorMin, 1, 1);
    bounds->addWidget(AdvComboColorMax, 1, 2);
    // The sign and its colour box share one grid cell through a small row layout, so that "<"
    // stays next to the colour for values below the minimum. The same is done for ">" on the
    // right.
    auto *below = new QHBoxLayout();
    below->addWidget(new QLabel(QStringLiteral("<"), GBoxColorIntervals));
    below->addWidget(ColorSelectorMinThres);
    bounds->addLayout(below, 2, 0);
    bounds->addWidget(ColorSelectorMin, 2, 1);
    bounds->addWidget(ColorSelectorMax, 2, 2);
    auto *above = new QHBoxLayout();
    above->addWidget(ColorSelectorMaxThres);
    above->addWidget(new QLabel(QStringLiteral(">"), GBoxColorIntervals));
    bounds->addLayout(above, 2, 3);
    color->addWidget(GBoxColorIntervals);

    auto *legend = new QHBoxLayout();
    AdvComboLegend = new QComboBox(TabSheetColor);
    AdvComboLegend->setObjectName(QStringLiteral("AdvComboLegend"));
    // The order is part of the data: Legend in the edit is the index in this list, 0 for none, 1
    // for bottom and 2 for top. A new entry belongs at the end, or the existing numbers change
    // their meaning.
    AdvComboLegend->addItems({tr("None"), tr("Bottom"), tr("Top")});
    legend->addWidget(new QLabel(tr("Legend"), TabSheetColor));
    legend->addWidget(AdvComboLegend);
    legend->addStretch(1);
    color->addLayout(legend);
    color->addStretch(1);

    FrameOKCancelHelp1 = new TFrameOKCancelHelp(this);
    FrameOKCancelHelp1->setMinimumHeight(40);
    // The frame's help button serves as Apply here, so its click is connected to Apply() below.
    FrameOKCancelHelp1->BtnHelp->setText(tr("Apply"));
    layout->addWidget(FrameOKCancelHelp1);

    // These connections may come before ShowEdit, since only button clicks are connected and
    // filling the widgets causes none.
    connect(BtnFont, &QPushButton::clicked, this, [this] { BtnFontClick(); });
    connect(FrameOKCancelHelp1->BtnHelp, &QPushButton::clicked, this, [this] { Apply(); });
    // Runs before the size is worked out, so the hint is taken from filled widgets. expandedTo
    // takes the larger value for each side: a hint of 400 x 250 opens the dialog at 400 x 287.
    ShowEdit();
    // Opens as large as its texts ask in the language shown (the German
    // "Hide background" is longer than the English), never smaller than
    // its classic size.
    resize(sizeHint().expandedTo(QSize(343, 287)));
}

// The counterpart of TakeEdit, run on opening and again after Apply. A new setting needs a line in
// both: missing here, the widget's initial value would overwrite the edit's on the next take;
// missing there, the user's choice would be lost.
void TDlgMapAppear::ShowEdit()
{
    CBoxShowLine->setChecked(FEdit.ShowLine);
    AdvColorSelectorLine->SetSelected(FEdit.LineColor);
    SpinEditLineWidth->setValue(FEdit.LineWidth);
    CBoxShowLabels->setChecked(FEdit.ShowLabels);
    SpinEditLblDistance->setValue(FEdit.LblDistance);
    AdvComboLblFormat->setCurrentText(FEdit.LblFormat);
    // No widget holds the font, so this member does. BtnFontClick changes it, and the edit gets it
    // only through TakeEdit.
    FFont = FEdit.Font;
    CBoxDeleteLabelBackground->setChecked(FEdit.DeleteLabelBackground);
    AdvComboMin->setCurrentText(FEdit.Min);
    AdvComboMax->setCurrentText(FEdit.Max);
    AdvComboInterval->setCurrentText(FEdit.Interval);
    CBoxShowcolors->setChecked(FEdit.ShowColors);
    SpinEditTransparency->setValue(FEdit.Transparency);
    AdvComboColorMin->setCurrentText(FEdit.ColorMin);
    AdvComboColorMax->setCurrentText(FEdit.ColorMax);
    ColorSelectorMinThres->SetSelected(FEdit.MinThresColor);
    ColorSelectorMin->SetSelected(FEdit.MinColor);
    ColorSelectorMax->SetSelected(FEdit.MaxColor);
    ColorSelectorMaxThres->SetSelected(FEdit.MaxThresColor);
    AdvComboLegend->setCurrentIndex(FEdit.Legend);
}

// Copies without checking. The levels travel as the texts typed, "Auto" included, and are judged
// afterwards in LevelsOK.
void TDlgMapAppear::TakeEdit()
{
    FEdit.ShowLine = CBoxShowLine->isChecked();
    FEdit.LineColor = AdvColorSelectorLine->Selected();
    FEdit.LineWidth = SpinEditLineWidth->value();
    FEdit.ShowLabels = CBoxShowLabels->isChecked();
    FEdit.LblDistance = SpinEditLblDistance->value();
    FEdit.LblFormat = AdvComboLblFormat->currentText();
    FEdit.Font = FFont;
    FEdit.DeleteLabelBackground = CBoxDeleteLabelBackground->isChecked();
    FEdit.Min = AdvComboMin->currentText();
    FEdit.Max = AdvComboMax->currentText();
    FEdit.Interval = AdvComboInterval->currentText();
    FEdit.ShowColors = CBoxShowcolors->isChecked();
    FEdit.Transparency = SpinEditTransparency->value();
    FEdit.ColorMin = AdvComboColorMin->currentText();
    FEdit.ColorMax = AdvComboColorMax->currentText();
    FEdit.MinThresColor = ColorSelectorMinThres->Selected();
    FEdit.MinColor = ColorSelectorMin->Selected();
    FEdit.MaxColor = ColorSelectorMax->Selected();
    FEdit.MaxThresColor = ColorSelectorMaxThres->Selected();
    FEdit.Legend = AdvComboLegend->currentIndex();
}

void TDlgMapAppear::BtnFontClick()
{
    // Works on the dialog's own member, so a font chosen here reaches the edit with the next Apply
    // or OK, not at once.
    FFont.Edit();
}

bool TDlgMapAppear::LevelsOK()
{
    // The check reads the edit and not the widgets, so the edit has to be brought up to date
    // first.
    TakeEdit();
    int bad = 0;
    // An empty text means that no level is refused. Otherwise the text is the message, and bad
    // says which field it concerns.
    const QString problem = MapAppearanceProblem(FEdit, bad);
    if (problem.isEmpty())
        return true;
    Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
    // The order must match the numbers in bad: 0 to 2 are minimum, maximum and distance of the
    // lines, 3 and 4 the colour bounds.
    QComboBox *combos[] = {AdvComboMin, AdvComboMax, AdvComboInterval, AdvComboColorMin, AdvComboColorMax};
    // The clamp keeps the index inside the array whatever number comes back: 7 would pick the last
    // combo box, -1 the first.
    QComboBox *combo = combos[std::clamp(bad, 0, 4)];
    // The field may lie on the page not shown, so its page comes to the front before the focus is
    // set. With bad at 3 the colour page opens and its minimum is focused.
    PageControl1->setCurrentWidget(bad >= 3 ? TabSheetColor : TabSheetIso);
    combo->setFocus();
    // lineEdit() is null for a combo box that isn't editable. The five here all come from
    // NewLevelCombo, which makes them editable.
    if (combo->lineEdit())
        combo->lineEdit()->selectAll();
    return false;
}

void TDlgMapAppear::Apply()
{
    // LevelsOK stands first on purpose of order: even with no OnApply set, the entries are taken
    // into the edit and a refused level is reported.
    if (!LevelsOK() || !FEdit.OnApply)
        return;
    Guarded([this] { FEdit.OnApply(FEdit); });
    // Reads the edit back, since OnApply works on it and may have changed its texts. This reloads
    // every widget and FFont too, not just the levels.
    ShowEdit();
}

void TDlgMapAppear::accept()
{
    // OK doesn't call OnApply. The caller finds the entries in the edit once the dialog has
    // closed.
    if (LevelsOK())
        QDialog::accept();
}
