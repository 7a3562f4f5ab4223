/*
 * Shows the fit's two number fields and a scrolling column of range sliders, one group box per
 * usable parameter row. Execute fills the fields, adds the sliders and runs the dialog; the Fit
 * button goes through OkClick, which closes it only after the numbers pass their checks. The
 * record is written after that, so Cancel leaves it as it was. FStart remembers where the thumbs
 * stood at the beginning, so that moved bounds can be told from untouched ones.
 */
#include "analysispage/dlg_fit_settings.h"

#include <QDialogButtonBox>
#include <limits>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "analysispage/fit_settings_logic.h"
#include "analysispage/no_fit_logic.h"
#include "analysispage/range_slider.h"
#include "controls/gui_helpers.h"
#include "controls/typed_number_check.h"
#include "model/format_float.h"
#include "platform/prompts.h"

TFitSettingsDlg::TFitSettingsDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FitSettingsDlg"));
    setWindowTitle(tr("Fit settings"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    LblEditNumIterations = new QLineEdit(this);
    LblEditNumIterations->setObjectName(QStringLiteral("LblEditNumIterations"));
    LblEditTolerance = new QLineEdit(this);
    LblEditTolerance->setObjectName(QStringLiteral("LblEditTolerance"));
    SetFieldRule(LblEditNumIterations, "settings.maxIterations");
    SetFieldRule(LblEditTolerance, "settings.fitTolerance");
    // Room for a tolerance such as "1.0E-10" even at the smallest size.
    const int editWidth = fontMetrics().horizontalAdvance(QStringLiteral("0.000000001")) + 12;
    LblEditNumIterations->setMinimumWidth(editWidth);
    LblEditTolerance->setMinimumWidth(editWidth);
    form->addRow(tr("Maximum number of iterations"), LblEditNumIterations);
    form->addRow(tr("Error tolerance"), LblEditTolerance);
    layout->addLayout(form);

    ScrollBoxSliders = new QScrollArea(this);
    ScrollBoxSliders->setObjectName(QStringLiteral("ScrollBoxSliders"));
    ScrollBoxSliders->setWidgetResizable(true);
    auto *inner = new QWidget(ScrollBoxSliders);
    FSliderLayout = new QVBoxLayout(inner);
    FSliderLayout->setContentsMargins(ScaleByScreenPPI(16), ScaleByScreenPPI(8), ScaleByScreenPPI(16), 0);
    FSliderLayout->setSpacing(ScaleByScreenPPI(8));
    // This stretch must stay the last entry of the layout, since AddControls inserts each box just
    // before it.
    FSliderLayout->addStretch(1);
    ScrollBoxSliders->setWidget(inner);
    layout->addWidget(ScrollBoxSliders, 1);

    Buttons = new QDialogButtonBox(this);
    // The accept role makes this button emit accepted, which leads to OkClick and not straight to
    // accept, so the checks cannot be skipped by pressing Enter on the default button.
    Buttons->addButton(tr("Fit"), QDialogButtonBox::AcceptRole)->setDefault(true);
    Buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TFitSettingsDlg::OkClick);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TFitSettingsDlg::reject);
    resize(ScaleByScreenPPI(420), ScaleByScreenPPI(FitSettingsDialogHeight(0)));
}

// A row without a parameter or without its master gets no slider, because the scale is built from
// the master's range and the caption from the parameter.
void TFitSettingsDlg::AddControls(const TFitSettingsRow &Row)
{
    if (!Row.Param || !Row.Master)
        return;
    const int index = int(Sliders.size());
    auto *box = new QGroupBox(Row.Param->Name() + ParamUnitSuffix(*Row.Param), FSliderLayout->parentWidget());
    // The property counts from 0 and the object name from 1: the first box has SliderIndex 0 and
    // holds AdvRangeSlider1.
    box->setProperty("SliderIndex", index);
    box->setMinimumHeight(ScaleByScreenPPI(87));
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(ScaleByScreenPPI(16), ScaleByScreenPPI(8), ScaleByScreenPPI(16), ScaleByScreenPPI(4));
    auto *slider = new TRangeSlider(box);
    slider->setObjectName(QStringLiteral("AdvRangeSlider%1").arg(index + 1));
    slider->SetThumbSize(ScaleByScreenPPI(10));
    slider->SetCompletedColor(QColor(0, 0, 128));
    slider->SetTrackColor(Qt::white);
    slider->SetMaximum(TBoundScale::Max);
    // The scale runs over the master's minimum and maximum, while SliderStart gives the thumbs'
    // places for this row. The label function below captures the scale by value, because it is
    // called long after this local variable is gone.
    const TBoundScale scale(Row.Master->MinValue(), Row.Master->MaxValue());
    const auto [left, right] = SliderStart(Row);
    slider->SetPositions(left, right);
    slider->TickMarkText = [](int pos) { return TBoundScale::TickText(pos); };
    slider->TrackLabel = [scale](int left, int right) { return scale.TrackLabel(left, right); };
    boxLayout->addWidget(slider);
    // Group boxes stack from the top, the stretch stays last.
    FSliderLayout->insertWidget(FSliderLayout->count() - 1, box);
    Sliders.push_back(slider);
    // The start is read back from the slider rather than taken from left and right, so any
    // adjustment the slider makes to the positions it is given does not count as a move by the
    // user.
    FStart.emplace_back(slider->Left(), slider->Right());
    resize(width(), ScaleByScreenPPI(FitSettingsDialogHeight(int(Sliders.size()))));
}

// Hands over both the starting and the present thumb positions, as the record should change only
// for bounds whose thumbs moved.
void TFitSettingsDlg::ControlsToParams(TFitSettingsEdit &Edit) const
{
    for (std::size_t i = 0; i < Sliders.size() && i < Edit.Rows.size(); ++i)
        ApplySliderBounds(Edit.Rows[i], FStart[i].first, FStart[i].second, Sliders[i]->Left(), Sliders[i]->Right());
}

// Checks in two stages, and each failure returns with the dialog still open. CheckDialogNumbers
// looks at the two fields by their own rules, then CheckFitSettingsEdit judges both texts together
// and returns an empty string when it has no objection.
void TFitSettingsDlg::OkClick()
{
    TFitSettingsEdit values;
    values.NumIterations = LblEditNumIterations->text();
    values.Tolerance = LblEditTolerance->text();
    // A text that cannot be taken is named together with its field.
    TDialogNumber iterations{LblEditNumIterations, tr("Maximum number of iterations")};
    iterations.Whole = true;
    // The fit's settings: they keep the settings' rules.
    iterations.Range = ValueRule("settings.maxIterations").Range;
    TDialogNumber tolerance{LblEditTolerance, tr("Error tolerance")};
    tolerance.Range = ValueRule("settings.fitTolerance").Range;
    if (!CheckDialogNumbers({iterations, tolerance}))
        return;
    const QString problem = CheckFitSettingsEdit(values);
    if (!problem.isEmpty()) {
        Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        // This local number hides the field description of the same name above. The focus goes to
        // the iteration field when its text is not a whole number or is below 1, such as "0"; in
        // other cases, for example with "20", it goes to the tolerance.
        int iterations = 0;
        const bool badCount = !TryStrToInt(values.NumIterations.trimmed(), iterations) || iterations < 1;
        (badCount ? LblEditNumIterations : LblEditTolerance)->setFocus();
        return;
    }
    accept();
}

bool TFitSettingsDlg::Execute(TFitSettingsEdit &Edit)
{
    LblEditNumIterations->setText(Edit.NumIterations);
    LblEditTolerance->setText(Edit.Tolerance);
    for (const TFitSettingsRow &row : Edit.Rows)
        AddControls(row);
    if (exec() != QDialog::Accepted)
        return false;
    // OkClick has already accepted these texts, so they are stored as typed without another check.
    Edit.NumIterations = LblEditNumIterations->text();
    Edit.Tolerance = LblEditTolerance->text();
    ControlsToParams(Edit);
    return true;
}
