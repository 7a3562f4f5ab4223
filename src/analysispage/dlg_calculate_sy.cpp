/*
 * Shows slug-test data in a chart beside the slug volume, the results and the options, and keeps
 * them in step with the caller's TSyDialogData. Load stores a pointer to that record and passes it
 * to FLogic; typing, fitting and each drawing of the chart then go through FLogic, after which
 * ShowResults copies the record's texts into the labels. On OK the fields are stored first and
 * FLogic decides whether the dialog may close. Execute drops the record after the modal run, and
 * without one ShowResults does nothing.
 */
#include "analysispage/dlg_calculate_sy.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/frames_ok_cancel.h"
#include "controls/typed_number_check.h"
#include "model/format_float.h"
#include "controls/vx_chart_range.h"
#include "controls/vx_paintbox.h"
#include "platform/prompts.h"

namespace {

// Runs a handler; an error it meets is shown and the dialog stays as it is.
template <class F> void Guarded(F &&handler)
{
    // Handlers run inside Qt's signal and event delivery, which exceptions must not cross. Only
    // types derived from std::exception are caught here.
    try {
        handler();
    } catch (const std::exception &e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
}

QLabel *ResultLabel(QWidget *parent, const char *name)
{
    // The dash stands until ShowResults has data to show; the text can be selected with the mouse
    // for copying.
    auto *label = new QLabel(QStringLiteral("-"), parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TDlgCalculateSy::TDlgCalculateSy(std::function<void(int)> showHelp, QWidget *parent)
    : QDialog(parent), FShowHelp(std::move(showHelp))
{
    // Checked only where Qt's assertions are compiled in. The Help button calls the function
    // without a test, so the caller must pass one that is set.
    Q_ASSERT(FShowHelp);
    setObjectName(QStringLiteral("DlgCalculateSy"));
    setWindowTitle(tr("Specific Yield and Effective Casing Radius"));
    resize(DesignSize);
    setMinimumSize(620, 440);

    auto *layout = new QVBoxLayout(this);
    InfoPanel = new QLabel(tr("Estimate Specific Yield from Slug Test Data (Binkhorst & Robbins, 1998)"), this);
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    InfoPanel->setWordWrap(true);
    InfoPanel->setFrameShape(QFrame::StyledPanel);
    InfoPanel->setMargin(6);
    QFont bold = InfoPanel->font();
    bold.setBold(true);
    InfoPanel->setFont(bold);
    layout->addWidget(InfoPanel);

    auto *middle = new QHBoxLayout();
    layout->addLayout(middle, 1);
    RangeChart = new TVXChartRange(this);
    RangeChart->setObjectName(QStringLiteral("RangeChart"));
    RangeChart->setMinimumSize(320, 240);
    RangeChart->SetRotateButton(mbRight);
    RangeChart->Chart().SetChartWidthAuto(true);
    RangeChart->Chart().SetChartHeightAuto(true);
    // A resize of the chart widget is sent to that widget, not to the dialog; the filter lets
    // eventFilter see it.
    RangeChart->installEventFilter(this);
    middle->addWidget(RangeChart, 1);

    // The fields, results and boxes beside the chart scroll when the
    // dialog is lower than they are; they keep their width.
    SideScroll = new QScrollArea(this);
    SideScroll->setObjectName(QStringLiteral("SideScroll"));
    SideScroll->setWidgetResizable(true);
    SideScroll->setFrameShape(QFrame::NoFrame);
    // With no horizontal bar, anything wider than the scroll area would be cut off and out of
    // reach. FitSideWidth therefore has to keep the area wide enough.
    SideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *sidePanel = new QWidget(SideScroll);
    sidePanel->setObjectName(QStringLiteral("SidePanel"));
    auto *side = new QVBoxLayout(sidePanel);
    side->setContentsMargins(0, 0, 0, 0);
    SideScroll->setWidget(sidePanel);
    middle->addWidget(SideScroll);
    auto *volume = new QFormLayout();
    LblSlugVol = new QLabel(tr("Slug volume"), this);
    EdtSlugVol = new QLineEdit(this);
    EdtSlugVol->setObjectName(QStringLiteral("EdtSlugVol"));
    SetFieldRule(EdtSlugVol, "slug.volume");
    LblSlugVol->setBuddy(EdtSlugVol);
    volume->addRow(LblSlugVol, EdtSlugVol);
    LblSlugVolProblem = new QLabel(this);
    LblSlugVolProblem->setObjectName(QStringLiteral("LblSlugVolProblem"));
    LblSlugVolProblem->setWordWrap(true);
    LblSlugVolProblem->setStyleSheet(QStringLiteral("color: #b00000;"));
    LblSlugVolProblem->hide();
    volume->addRow(LblSlugVolProblem);
    side->addLayout(volume);
    BtnFit = new QPushButton(tr("Fit line between the range lines"), this);
    BtnFit->setObjectName(QStringLiteral("BtnFit"));
    side->addWidget(BtnFit);

    auto *results = new QGroupBox(tr("Results"), this);
    auto *resultRows = new QFormLayout(results);
    // A caption too long to stand beside its value stands above it.
    resultRows->setRowWrapPolicy(QFormLayout::WrapLongRows);
    LblHeadInitalChange = ResultLabel(results, "LblHeadInitalChange");
    LblHl = ResultLabel(results, "LblHl");
    LblSY = ResultLabel(results, "LblSY");
    LblReff = ResultLabel(results, "LblReff");
    resultRows->addRow(tr("Theoretical initial head change:"), LblHeadInitalChange);
    resultRows->addRow(tr("Desaturated sand pack:"), LblHl);
    resultRows->addRow(tr("Specific yield of the sand pack:"), LblSY);
    resultRows->addRow(tr("Effective casing radius:"), LblReff);
    // Why the results show none although the volume is one its rule takes.
    LblResultReason = new QLabel(results);
    LblResultReason->setObjectName(QStringLiteral("LblResultReason"));
    LblResultReason->setWordWrap(true);
    LblResultReason->setStyleSheet(QStringLiteral("color: #b00000;"));
    LblResultReason->hide();
    resultRows->addRow(LblResultReason);
    side->addWidget(results);

    auto *analysis = new QGroupBox(tr("For this analysis"), this);
    auto *boxes = new QVBoxLayout(analysis);
    CheckBoxTimeRange = new QCheckBox(tr("Apply time range"), analysis);
    CheckBoxUseREffec = new QCheckBox(tr("Use effective casing radius as"), analysis);
    CheckBoxUseBoreholeR = new QCheckBox(tr("Use borehole radius as intake radius"), analysis);
    CheckBoxShowInReport = new QCheckBox(tr("Show effective radius and SY in report"), analysis);
    for (QCheckBox *box : {CheckBoxTimeRange, CheckBoxUseREffec, CheckBoxUseBoreholeR, CheckBoxShowInReport})
        boxes->addWidget(box);
    side->addWidget(analysis);
    side->addStretch(1);
    // Comes after the side column is filled, because it measures the contents. Texts set later can
    // change the width, so Load and ShowResults call it again.
    FitSideWidth();

    FrameOKCancelHelp1 = new TFrameOKCancelHelp(this);
    layout->addWidget(FrameOKCancelHelp1);

    // Must exist before the drawing callback and the connections below are set up, as they use
    // FLogic without a test.
    FLogic = std::make_unique<TSyDialogLogic>(RangeChart->Chart());
    FLogic->SetupChart();
    // Labels are refreshed after every drawing, so they follow the record as AfterDraw leaves it.
    // This also makes ShowResults a frequent call that has to cope with a missing record.
    RangeChart->Chart().SetAfterDrawChart([this](QObject *, TCanvas &canvas) {
        Guarded([&] {
            FLogic->AfterDraw(canvas);
            ShowResults();
        });
    });
    connect(EdtSlugVol, &QLineEdit::textChanged, this, [this](const QString &text) {
        Guarded([&] {
            FLogic->Changed(text);
            ShowResults();
        });
    });
    connect(BtnFit, &QPushButton::clicked, this, [this] { Guarded([this] { BtnFitClick(); }); });
    connect(FrameOKCancelHelp1->BtnHelp, &QPushButton::clicked, this,
            [this] { Guarded([this] { FShowHelp(HelpContext); }); });
}

// The callback holds this dialog's pointer, and the chart is a child widget that the base class
// deletes only after FLogic is gone. Clearing the callback keeps a late drawing from reaching
// destroyed members.
TDlgCalculateSy::~TDlgCalculateSy() { RangeChart->Chart().SetAfterDrawChart({}); }

// Keeps a pointer to Data, not a copy: Data must stay alive until Execute has returned or another
// Load has replaced it.
void TDlgCalculateSy::Load(TSyDialogData &Data)
{
    FData = &Data;
    LblSlugVol->setText(Data.SlugVolLabel);
    FitSideWidth();
    // The design size where the screen has room for it, else the room the
    // screen leaves beside the frame; never below what the dialog needs.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (const QScreen *where = owner ? owner->screen() : screen()) {
        const QSize room = where->availableGeometry().size() - QSize(16, 40);
        const QSize least = minimumSizeHint().expandedTo(minimumSize());
        // With 1366 by 500 pixels available, the room is 1350 by 460, so the dialog opens at 820
        // by 460 unless its minimum size is larger. The minimum wins even over the screen's room.
        resize(std::max(least.width(), std::min(DesignSize.width(), room.width())),
               std::max(least.height(), std::min(DesignSize.height(), room.height())));
    }
    CheckBoxTimeRange->setChecked(Data.TimeRange);
    CheckBoxUseREffec->setChecked(Data.UseREffec);
    CheckBoxUseBoreholeR->setChecked(Data.UseBoreholeR);
    CheckBoxShowInReport->setChecked(Data.ShowInReport);
    {
        // Setting the text would emit textChanged and so call FLogic->Changed before FLogic->Load
        // has received the new record.
        const QSignalBlocker block(EdtSlugVol);
        EdtSlugVol->setText(Data.SlugVolText);
    }
    FLogic->Load(Data);
    ShowResults();
    RangeChart->AutoSize();
    RangeChart->PaintBox()->update();
}

bool TDlgCalculateSy::Execute(TSyDialogData &Data)
{
    Load(Data);
    const bool ok = exec() == QDialog::Accepted;
    // The record belongs to the caller, so the dialog lets go of it before returning. From here on
    // ShowResults returns at once and accept closes without storing anything.
    FLogic->Release();
    FData = nullptr;
    return ok;
}

void TDlgCalculateSy::StoreCheckBoxes()
{
    FData->TimeRange = CheckBoxTimeRange->isChecked();
    FData->UseREffec = CheckBoxUseREffec->isChecked();
    FData->UseBoreholeR = CheckBoxUseBoreholeR->isChecked();
    FData->ShowInReport = CheckBoxShowInReport->isChecked();
    // The text goes in as typed, before any check. CanClose may put another text in its place,
    // which accept detects by comparing the two.
    FData->SlugVolText = EdtSlugVol->text();
}

void TDlgCalculateSy::accept()
{
    // With no record loaded there is nowhere to store the fields and nothing to check.
    if (!FData) {
        QDialog::accept();
        return;
    }
    Guarded([this] {
        StoreCheckBoxes();
        // When closing is refused, a text in the record that differs from the field is put back
        // into it. That emits textChanged, so FLogic and the labels take up the restored volume
        // too. An exception on the way also leaves the dialog open.
        if (FLogic->CanClose())
            QDialog::accept();
        else if (EdtSlugVol->text() != FData->SlugVolText)
            // A refused volume gives way to the one held.
            EdtSlugVol->setText(FData->SlugVolText);
    });
}

void TDlgCalculateSy::BtnFitClick()
{
    // A new drawing is requested only when Fit reports success; the labels are refreshed in both
    // cases.
    if (FLogic->Fit())
        RangeChart->PaintBox()->update();
    ShowResults();
}

// Shows one red text at most: a problem with the typed volume hides the record's reason. An entry
// such as "abc" is reported under the field and the reason stays hidden, whereas an empty field
// counts as no problem and lets a reason appear.
void TDlgCalculateSy::ShowResults()
{
    if (!FData)
        return;
    LblHeadInitalChange->setText(FData->HeadInitalChange);
    LblHl->setText(FData->Hl);
    LblSY->setText(FData->SY);
    LblReff->setText(FData->Reff);
    // The results show none for a volume that is no number or one its rule
    // refuses: the reason stands under the field.
    const QString text = EdtSlugVol->text();
    QString problem;
    double volume = 0;
    if (!text.trimmed().isEmpty()) {
        problem = TypedNumberProblem(LblSlugVol->text(), text);
        // The value rule is asked only once the text has been read as a number; otherwise it would
        // judge the initial 0 instead of the entry.
        if (problem.isEmpty() && TryStrToFloat(text.trimmed(), volume))
            problem = ValueRuleProblem("slug.volume", LblSlugVol->text(), text, volume);
    }
    // Texts are set only when they differ, since this runs with every drawing and should not
    // disturb the layout each time.
    if (LblSlugVolProblem->text() != problem)
        LblSlugVolProblem->setText(problem);
    LblSlugVolProblem->setVisible(!problem.isEmpty());
    const QString reason = problem.isEmpty() ? FData->Reason : QString();
    if (LblResultReason->text() != reason)
        LblResultReason->setText(reason);
    LblResultReason->setVisible(!reason.isEmpty());
    // The column is measured again only when the problem text has changed, because a label shown
    // or hidden can alter the width the contents need.
    if (FLastProblem != problem) {
        FLastProblem = problem;
        FitSideWidth();
    }
}

void TDlgCalculateSy::FitSideWidth()
{
    // As wide as its contents, with room for the scroll bar it may show.
    QWidget *panel = SideScroll->widget();
    // The bar's width is reserved even while it is hidden, so its appearance covers nothing:
    // contents 250 wide and a bar of 16 give 266.
    SideScroll->setMinimumWidth(panel->minimumSizeHint().width() +
                                SideScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, SideScroll));
}

bool TDlgCalculateSy::eventFilter(QObject *watched, QEvent *event)
{
    // The chart fills its window.
    if (watched == RangeChart && event->type() == QEvent::Resize) {
        RangeChart->AutoSize();
        RangeChart->PaintBox()->update();
    }
    // The event is not swallowed here, so the chart widget still handles its own resize.
    return QDialog::eventFilter(watched, event);
}
