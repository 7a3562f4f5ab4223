/*
 * Shows pumping steps on a drawdown chart with a logarithmic time axis, and lets the user set each
 * step's time interval and number of points for its fitted line. Load turns the caller's series
 * into FData and fills the grid; from then on Recompute derives FSteps and the grid's texts from
 * FData, the step count and the grid's own entries. Changes in the controls merely request a
 * repaint, and painting the chart runs Recompute before drawing the lines. Typed cells are checked
 * at once against FHeld, the last accepted grid, and all rows are checked again on OK.
 * TQtQWLDialog wraps this into one modal call.
 */
#include "datapages/dlg_qwl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "chart/axis_limits.h"
#include "chart/draw_helpers.h"
#include "chart/vx_chart.h"
#include "controls/data_grid.h"
#include "controls/gui_helpers.h"
#include "controls/typed_number_check.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "model/format_float.h"
#include "platform/prompts.h"
#include "controls/finish_editor.h"

namespace {

// Red marks the observations and the drawdown increment, green the time interval, blue the fitted
// lines.
constexpr TColor IndianRed = RGB(205, 92, 92);
constexpr TColor SeaGreen = RGB(46, 139, 87);
constexpr TColor MediumBlue = RGB(0, 0, 205);

} // namespace

TDlgQWL::TDlgQWL(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgQWL"));
    setWindowTitle(tr("Extrapolate Discharge -  water level data"));
    resize(720, 640);

    AdvPanel1 = new QLabel(this);
    AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
    AdvPanel1->setWordWrap(true);
    AdvPanel1->setTextFormat(Qt::RichText);
    AdvPanel1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AdvPanel1->setAutoFillBackground(true);
    AdvPanel1->setStyleSheet(QStringLiteral("#AdvPanel1 { background: white; padding: 6px; }"));
    // As high as its text at the dialog's width: on a narrow dialog the
    // text takes more lines, on a low one the chart keeps the room.
    AdvPanel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    AdvPanel1->setText(
        tr("<b>Determination of drawdown difference for pumping steps</b><br>"
           "The drawdown increment of each pumping step is determined a fixed time interval (Δt) after the "
           "beginning of the step, as the difference between the observed drawdown and the drawdown "
           "extrapolated from the preceding step. The straight lines are fitted to the entered number of "
           "data points at the end of each step."));

    LblNotice = new QLabel(this);
    LblNotice->setObjectName(QStringLiteral("LblNotice"));
    LblNotice->setWordWrap(true);
    LblNotice->setTextFormat(Qt::PlainText);
    LblNotice->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    LblNotice->setStyleSheet(QStringLiteral("color: #b00000"));
    LblNotice->hide();

    VXChart = new TVXChartView(this);
    VXChart->setObjectName(QStringLiteral("VXChart"));
    // Room for a plot that holds the drawdown axis' title along its side.
    VXChart->setMinimumHeight(200);
    VXChart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    VXChart->installEventFilter(this);
    TVXChart &c = VXChart->Chart();
    c.SetChartWidthAuto(true);
    c.SetChartHeightAuto(true);
    c.SetChartColor(clWhite);
    c.SetLegendVisible(false);
    c.BottomAxis().SetVisible(false);
    c.TopAxis().SetVisible(true);
    c.TopAxis().SetShowLabels(true);
    c.TopAxis().SetCaption(tr("Time"));
    c.TopAxis().SetShowCaption(true);
    c.TopAxis().SetLabelFormat(QStringLiteral("0.###"));
    c.TopAxis().SetLog(true);
    c.LeftAxis().SetShowLabels(true);
    c.LeftAxis().SetCaption(QStringLiteral("s"));
    c.LeftAxis().SetShowCaption(true);
    c.LeftAxis().SetInvert(false);
    c.LeftAxis().SetLabelFormat(QStringLiteral("0.###"));
    c.SetMarginRight(70);
    c.SetMarginTop(120);
    c.SetMarginBottom(30);
    // Runs with each painting of the chart. It calls VXChartAfterDrawChart, which recomputes the
    // steps as well as drawing them, so an exception from either is caught here.
    c.SetAfterDrawChart([this](QObject *, TCanvas &canvas) {
        try {
            VXChartAfterDrawChart(canvas);
        } catch (const std::exception &) {
            // A chart that cannot draw its data shows its frame.
        }
    });

    auto *panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto *row = new QHBoxLayout(panel1);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("Number of pumping steps"), panel1);
    EditNumberQ = new QSpinBox(panel1);
    EditNumberQ->setObjectName(QStringLiteral("EditNumberQ"));
    label->setBuddy(EditNumberQ);
    CBoxDeltaS = new QCheckBox(tr("Display Δs"), panel1);
    CBoxDeltaT = new QCheckBox(tr("Display Δt"), panel1);
    CBoxDeltaS->setChecked(true);
    CBoxDeltaT->setChecked(true);
    BtnRefresh = new QPushButton(tr("Refresh"), panel1);
    row->addWidget(label);
    row->addWidget(EditNumberQ);
    row->addSpacing(16);
    row->addWidget(CBoxDeltaS);
    row->addWidget(CBoxDeltaT);
    row->addStretch(1);
    row->addWidget(BtnRefresh);

    GridData = new TDataGrid(this);
    GridData->setObjectName(QStringLiteral("GridData"));
    GridData->SetDefaultRowHeight(21);
    // At most the height of the steps' rows as designed; on a low dialog
    // the grid gives way to the chart down to its heading and three rows,
    // and scrolls.
    GridData->setMinimumHeight(4 * 21 + 2 * GridData->frameWidth() + 2);
    GridData->setMaximumHeight(180);
    GridData->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    GridData->Grid().SetColCount(7);
    GridData->Grid().SetRowCount(2);
    // Columns 5 and 6, interval and point count, are the user's input; the other columns are not
    // editable. The same two numbers recur in the cell checks and in the column menu.
    GridData->Grid().CanEditCell = [](int col, int row) { return row > 0 && (col == 5 || col == 6); };
    SetColumnRule(GridData, 5, "extrapolation.interval");
    // The steps taken: at least two, at most the discharge's steps.
    SetFieldRule(EditNumberQ, "extrapolation.steps");
    SetColumnRule(GridData, 6, "extrapolation.points");
    // Typed intervals and point counts show at once. One that cannot be
    // used is refused with a message naming it; the cell then shows the
    // value the steps are computed with.
    connect(&GridData->Grid(), &TDataGridModel::CellsChanged, this, [this](const TGridRect &rect) {
        Guarded([&] { RefuseUnusableCells(rect); });
        Repaint();
    });

    FrameOKCancel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(FrameOKCancel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(FrameOKCancel1, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(AdvPanel1);
    layout->addWidget(panel1);
    layout->addWidget(LblNotice);
    layout->addWidget(VXChart, 3);
    layout->addWidget(GridData, 1);
    layout->addWidget(FrameOKCancel1);

    PopupMenuChart = new QMenu(this);
    Setlinewidth1 = PopupMenuChart->addAction(tr("Set line width"));
    Setlinewidth1->setToolTip(tr("Edit the line width of the straight lines"));
    ConnectCommand(Setlinewidth1, this, [this] { Guarded([this] { SetLineWidth(); }); });
    VXChart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VXChart, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenuChart->popup(VXChart->mapToGlobal(pos)); });
    PopupMenuGrid = new QMenu(this);
    Setcolumn1 = PopupMenuGrid->addAction(tr("Set as column value"));
    Setcolumn1->setToolTip(tr("sets same values for the column"));
    ConnectCommand(Setcolumn1, this, [this] { Guarded([this] { SetColumnValue(); }); });
    GridData->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridData, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const int col = GridData->Col();
        // The menu acts on the current cell, not on the one under the mouse, so the command is
        // enabled by the current cell's column and row.
        Setcolumn1->setEnabled(GridData->Row() > 0 && (col == 5 || col == 6));
        PopupMenuGrid->popup(GridData->viewport()->mapToGlobal(pos));
    });

    // The step count, the check boxes and Refresh only repaint.
    connect(EditNumberQ, &QSpinBox::valueChanged, this, [this] { Repaint(); });
    for (QCheckBox *box : {CBoxDeltaS, CBoxDeltaT})
        connect(box, &QCheckBox::toggled, this, [this] { Repaint(); });
    connect(BtnRefresh, &QPushButton::clicked, this, [this] { Repaint(); });
}

// The order matters: FData must be ready before SetChartRanges reads it, and FHeld is taken after
// WriteGrid so that it holds the loaded texts as the first values to fall back on.
void TDlgQWL::Load(const TQWLEdit &edit)
{
    FData = TQWLData::FromSeries(edit.TimeQ, edit.TimeWL);
    LblNotice->setText(edit.Notice);
    LblNotice->setVisible(!edit.Notice.isEmpty());
    TVXChart &c = VXChart->Chart();
    c.TopAxis().SetCaption(edit.TopAxisCaption);
    c.LeftAxis().SetCaption(edit.LeftAxisCaption);
    {
        // The spin box would otherwise ask for a repaint at each change, before the grid is
        // filled; SetChartRanges requests one at the end.
        const QSignalBlocker block(EditNumberQ);
        // Keeps the range valid when the discharge has too few steps: a minimum of 2 with a
        // maximum of 1 gives 2 to 2.
        EditNumberQ->setRange(edit.StepsMin, std::max(edit.StepsMin, edit.StepsMax));
        EditNumberQ->setValue(edit.StepsPosition);
    }
    WriteGrid(edit.Grid);
    FHeld = ReadGrid();
    Check = edit.Check;
    GridData->SetColWidth(0, edit.Column0Width);
    for (int col = 0; col < 7; ++col)
        GridData->Grid().SetAlignment(col, 0, Qt::AlignCenter);
    SetChartRanges();
}

void TDlgQWL::Store(TQWLEdit &edit) const
{
    edit.StepsText = QString::number(EditNumberQ->value());
    edit.Grid = ReadGrid();
}

// Returns the whole grid as text, heading included, so index 0 is the heading and index r is step
// r. QWLCellProblem and the loops over the rows rely on this.
QList<QStringList> TDlgQWL::ReadGrid() const
{
    QList<QStringList> grid;
    const TDataGridModel &m = GridData->Grid();
    for (int r = 0; r < m.RowCountAll(); ++r) {
        QStringList row;
        for (int col = 0; col < 7; ++col)
            row << m.Cells(col, r);
        grid.append(row);
    }
    return grid;
}

// Runs during each chart paint, so cells whose text is unchanged are left alone. Rows shorter than
// seven entries are filled up with empty texts, and the grid keeps at least a heading and one row.
void TDlgQWL::WriteGrid(const QList<QStringList> &grid)
{
    TDataGridModel &m = GridData->Grid();
    m.SetRowCount(std::max<int>(2, static_cast<int>(grid.size())));
    for (int r = 0; r < grid.size(); ++r)
        for (int col = 0; col < 7; ++col) {
            const QString text = grid[r].value(col);
            if (m.Cells(col, r) != text)
                m.SetCells(col, r, text);
        }
    for (int r = 1; r < m.RowCountAll(); ++r)
        m.SetAlignment(0, r, Qt::AlignCenter);
}

// Sets both axes from FData; Times and Drawdowns are read by the same index and must be equally
// long. Drawdowns that are not finite are left out of the maximum. Without a positive time the
// axis starts from 1, and without any step its end is taken from 1.
void TDlgQWL::SetChartRanges()
{
    TVXChart &c = VXChart->Chart();
    double tMin = 0, sMax = 0;
    for (std::size_t i = 0; i < FData.Times.size(); ++i) {
        // A log axis starts at the first positive time.
        if (FData.Times[i] > 0 && (tMin == 0 || FData.Times[i] < tMin))
            tMin = FData.Times[i];
        if (std::isfinite(FData.Drawdowns[i]))
            sMax = std::max(sMax, FData.Drawdowns[i]);
    }
    const double tMax = FData.StepEnds.empty() ? 1.0 : FData.StepEnds.back();
    c.TopAxis().SetMin(DecadeFloor(tMin > 0 ? tMin : 1));
    // Keeps at least one decade on the axis: if the minimum comes out as 100, the maximum is 1000
    // or more.
    c.TopAxis().SetMax(std::max(DecadeCeil(tMax), 10 * c.TopAxis().Min()));
    // The drawdowns from 0 in round ticks, each numbered, up to the first
    // tick beyond the largest.
    double lower = 0, upper = 1;
    c.LeftAxis().SetAutoSegmentCount(
        ZeroBasedAxisLimits(0, sMax > 0 ? sMax : 0, c.LeftAxis().ChosenSegmentCount(), lower, upper));
    c.LeftAxis().SetMin(lower);
    c.LeftAxis().SetMax(upper);
    Repaint();
}

// Reads the entries from the grid, computes the steps and writes the completed grid back, so
// FSteps and the shown texts belong together. Apart from the paint it is called wherever current
// values are needed without waiting for one: after a refused entry, on OK and before storing.
void TDlgQWL::Recompute()
{
    QList<QStringList> grid = ReadGrid();
    FSteps = ComputeQWLSteps(FData, QString::number(EditNumberQ->value()), grid);
    // Writes from code raise no CellsChanged, so this does not repaint again.
    WriteGrid(grid);
    GridData->FitColumnsToContents(10);
}

// Returns the message for an unusable interval or point count, or an empty text when there is
// nothing to object to. Empty cells, other columns and the heading row pass unchecked. The limits
// come from the step itself where it is known, otherwise from the general value rules.
QString QWLCellProblem(const TQWLData &data, const QList<QStringList> &grid, int col, int row)
{
    const QString text = grid.value(row).value(col);
    if (text.trimmed().isEmpty() || (col != 5 && col != 6) || row < 1)
        return {};
    TDialogNumber number;
    number.Field = QCoreApplication::translate("TDlgQWL", "Step %1, %2").arg(row).arg(grid.value(0).value(col));
    const std::size_t step = static_cast<std::size_t>(row - 1);
    const bool known = step < data.StepEnds.size();
    // A step starts where the one before it ended, and the first starts at 0. For a row beyond the
    // known steps the end is NaN, which fails the duration test below and leaves the general rule
    // in force.
    const double end = known ? data.StepEnds[step] : std::numeric_limits<double>::quiet_NaN(), start = step > 0 && known ? data.StepEnds[step - 1] : 0;
    if (col == 5) {
        // The interval lies within its step: the time after the step's
        // start at which its drawdown is read.
        number.Range = ValueRule("extrapolation.interval").Range;
        // With step ends at 60 and 150, row 2 has a duration of 150 - 60 = 90, so its interval is
        // limited to 90.
        const double duration = end - start;
        if (duration > 0 && std::isfinite(duration))
            number.Range = TNumberRange{0, duration, false, true};
    } else {
        // The step's line takes at most the water levels the step holds.
        number.Whole = true;
        number.Range = ValueRule("extrapolation.points").Range;
        const int held = known ? StepPointCount(data.Times, data.Drawdowns, start, end) : 0;
        // A step with 7 water levels limits the count to 7. When it holds fewer than the rule's
        // minimum the rule's own maximum stays, since the range would otherwise end below its
        // start.
        if (held >= number.Range.Min)
            number.Range.Max = held;
    }
    return DialogNumberProblem(number, text);
}

// Checks the changed cells, cut down to columns 5 and 6 and to the rows below the heading. All
// problems of a change are gathered first, so a paste of several bad cells gives one message.
// FHeld is renewed last: until then it must keep the texts from before the change.
void TDlgQWL::RefuseUnusableCells(const TGridRect &rect)
{
    TDataGridModel &m = GridData->Grid();
    const QList<QStringList> grid = ReadGrid();
    QStringList problems;
    for (int row = std::max(rect.Top, 1); row <= rect.Bottom && row < m.RowCountAll(); ++row)
        for (int col = std::max(rect.Left, 5); col <= std::min(rect.Right, 6); ++col) {
            const QString problem = QWLCellProblem(FData, grid, col, row);
            if (problem.isEmpty())
                continue;
            problems << problem;
            // The cell shows what was held before the refused text.
            m.SetCells(col, row, row < FHeld.size() ? FHeld[row].value(col) : QString());
        }
    if (!problems.isEmpty()) {
        // The steps are brought in line with the restored cells before the message appears, so the
        // grid behind it shows no result of the refused text.
        Recompute();
        Prompts().MessageDlg(problems.join(QLatin1Char('\n')), TMsgDlgType::mtError, mbOK);
    }
    FHeld = ReadGrid();
}

// Closes the dialog only when each entry fits its step and the opener's own Check has no
// objection. The first problem found is shown and the dialog stays open.
void TDlgQWL::accept()
{
    // The last change may not have been painted yet, so the grid is computed here before it is
    // checked.
    Recompute();
    // A step's interval or point count the opener stored before its water
    // levels changed may no longer fit the step: it is named, and the dialog
    // stays open for it.
    const QList<QStringList> grid = ReadGrid();
    for (int row = 1; row < grid.size(); ++row)
        for (int col : {5, 6})
            if (const QString problem = QWLCellProblem(FData, grid, col, row); !problem.isEmpty()) {
                // Selects the cell the message is about, so the user finds it when returning to
                // the grid.
                GridData->SetCurrent(col, row);
                Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
                return;
            }
    if (Check) {
        if (const QString problem = Check(grid); !problem.isEmpty()) {
            Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
            return;
        }
    }
    QDialog::accept();
}

void TDlgQWL::FitIntoScreen()
{
    // The design size where the screen has room for it, else the room the
    // screen leaves beside its frame; never below what the dialog needs.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen *where = owner ? owner->screen() : screen();
    if (!where)
        return;
    // Leaves 16 pixels in width and 40 in height for the window frame. A screen area of 1024 x 600
    // gives 1008 x 560, so the design size of 720 x 640 shrinks to 720 x 560 if the contents allow
    // it.
    const QSize room = where->availableGeometry().size() - QSize(16, 40);
    const QSize least = minimumSizeHint();
    // The outer maximum lets the contents' minimum win, even where that exceeds the room on the
    // screen.
    resize(std::max(least.width(), std::min(width(), room.width())),
           std::max(least.height(), std::min(height(), room.height())));
    if (owner) {
        // Centred on the window that opened it, inside the screen.
        QRect frame(QPoint(0, 0), frameGeometry().size());
        frame.moveCenter(owner->frameGeometry().center());
        const QRect screenRect = where->availableGeometry();
        // QRect's right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919 a
        // frame of 740 may start at 1180 at most. The inner maximum keeps the upper bound from
        // falling below the lower one, which std::clamp does not allow; a frame wider than the
        // screen starts at its left edge.
        frame.moveLeft(std::clamp(frame.left(), screenRect.left(), std::max(screenRect.left(), screenRect.right() - frame.width() + 1)));
        frame.moveTop(std::clamp(frame.top(), screenRect.top(), std::max(screenRect.top(), screenRect.bottom() - frame.height() + 1)));
        move(frame.topLeft());
    }
}

// Only schedules a paint, so several calls in a row can end in a single one. The new step values
// appear when that paint runs Recompute.
void TDlgQWL::Repaint() { VXChart->PaintBox()->update(); }

// Draws the observations and, for each step with a fitted line, up to three lines over them.
// Recompute has to come first, as the loop below reads the FSteps it fills.
void TDlgQWL::VXChartAfterDrawChart(TCanvas &canvas)
{
    Recompute();
    TVXChart &c = VXChart->Chart();
    const TVXHorzAxis &top = c.TopAxis();
    const TVXVertAxis &left = c.LeftAxis();
    std::vector<TDblPoint> points;
    points.reserve(FData.Times.size());
    for (std::size_t i = 0; i < FData.Times.size(); ++i)
        points.push_back({FData.Times[i], FData.Drawdowns[i]});
    c.DrawData(canvas, points, top, left, true, dlNone, 1, msCircle, 5, IndianRed, IndianRed, false, 0);
    const int width = std::max(1, LineWidth);
    for (std::size_t i = 0; i < FSteps.size(); ++i) {
        const TQWLStep &step = FSteps[i];
        if (!step.HasLine)
            continue;
        // A vertical line at the evaluation time: a drawdown of 5.0 with an increment of 1.2 is
        // drawn from 5.0 to 3.8.
        if (CBoxDeltaS->isChecked())
            c.DrawLine(canvas, step.EvalTime, step.Drawdown, step.EvalTime, step.Drawdown - step.Increment, top, left,
                       psSolid, width, IndianRed);
        if (CBoxDeltaT->isChecked()) {
            // The interval is drawn back from the evaluation time, so 90 with an interval of 30
            // starts at 60. The first step starts at time 0, which a log axis cannot show, so its
            // line begins at the axis' minimum.
            const double from = i == 0 ? top.Min() : step.EvalTime - step.Interval;
            c.DrawLine(canvas, step.EvalTime, step.Drawdown, from, step.Drawdown, top, left, psSolid, width, SeaGreen);
        }
        c.DrawLine(canvas, step.Line.EarliestTime, step.Line.At(step.Line.EarliestTime), step.LineEnd,
                   step.Line.At(step.LineEnd), top, left, psSolid, width, MediumBlue);
    }
}

// Copies the current cell's text to all steps. These writes raise no CellsChanged, so a copy that
// does not fit a shorter step is not refused here but named by the check in accept.
void TDlgQWL::SetColumnValue()
{
    const int col = GridData->Col();
    const int row = GridData->Row();
    if (row < 1 || (col != 5 && col != 6))
        return;
    TDataGridModel &m = GridData->Grid();
    const QString text = m.Cells(col, row);
    for (int r = 1; r < m.RowCountAll(); ++r)
        m.SetCells(col, r, text);
    Repaint();
}

// Text that is not a whole number, such as "2.5", leaves the width as it was; 0 and negative
// numbers become 1.
void TDlgQWL::SetLineWidth()
{
    QString value = QString::number(LineWidth);
    if (!Prompts().InputQuery(tr("Chart setting"), tr("Line width"), value))
        return;
    bool ok = false;
    const int width = value.trimmed().toInt(&ok);
    if (ok)
        LineWidth = std::max(1, width);
    Repaint();
}

bool TDlgQWL::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the resize before the chart view has handled it, so AutoSize is put off
    // until control returns to the event loop. With the dialog as context the call is dropped if
    // the dialog is destroyed first.
    if (watched == VXChart && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] {
            VXChart->AutoSize();
            Repaint();
        });
    return QDialog::eventFilter(watched, event);
}

bool TQtQWLDialog::Execute(TQWLEdit &edit)
{
    TDlgQWL dialog(QApplication::activeWindow());
    dialog.Load(edit);
    // Fitted after Load, because the loaded notice takes part in the minimum size the dialog
    // needs.
    dialog.FitIntoScreen();
    // On Cancel the caller's record stays as it was, since Load just reads it and Store is not
    // reached.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The table as the last inputs give it, also when no repaint ran.
    dialog.Recompute();
    dialog.Store(edit);
    return true;
}
