/*
 * Turns the active Lugeon test into the text, colours and merged cells of the data grid, and
 * carries edits of cells, counts, digits and interpretation back into it. No test data is held
 * here: the methods look the test up anew, and without one they return an empty result, zero, -1
 * or false. A full fill sets the grid's shape and then has the results written, which can also be
 * refreshed alone while the shape still fits. The setters report whether the test changed;
 * refilling the grid afterwards is left to the caller.
 */
#include "datapages/lugeon_page_logic.h"

#include "controls/typed_number_check.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/lugeon_test.h"
#include "datapages/data_page_logic.h"
#include "model/format_float.h"
#include "model/units.h"

namespace {

// The context has to be the same "LugeonPage" as in the QT_TRANSLATE_NOOP marks. Those marks let
// the translation tools collect the texts, which they could not do from a call to this helper.
QString Tr(const char *text) { return QCoreApplication::translate("LugeonPage", text); }


// The text of a reading, pressure or result cell.
QString Text(double value, int digits, bool scientific = false)
{
    return FloatToDisplayText(value, digits, scientific);
}

QString FlowUnitText(const TLugeonTest &test)
{
    return test.FluxMeasurement() == fmVolume ? test.StrVolume() : test.StrDischarge();
}

} // namespace

// Shares the width left beside the other columns equally among the readings. With a grid of 800,
// other columns of 395 and 5 readings, each gets (800 - 395 - 5) / 5 = 80. The upper bound is
// raised to least where least exceeds 120, because std::clamp needs its bounds in order. The early
// return also keeps the division from meeting zero.
int LugeonReadingColumnWidth(int gridWidth, int otherColumnsWidth, int readings, int least)
{
    if (readings <= 0)
        return least;
    return std::clamp((gridWidth - otherColumnsWidth - 5) / readings, least, std::max(least, 120));
}

// Takes a function instead of a pointer, so that a change of the active test needs no notice here
// and no pointer to an old test is kept.
TLugeonPageLogic::TLugeonPageLogic(std::function<TLugeonTest *()> activeTest) : FActiveTest(std::move(activeTest)) {}

// Lays the grid out from nothing: two header rows, one row per step and the row of averages. Typed
// text that StoreCells has not yet taken over is lost.
void TLugeonPageLogic::FillGrid(TDataGridModel &grid) const
{
    // Each way out after this has to reach EndUpdate, the early return without a test included.
    grid.BeginUpdate();
    // The old merges go first, since the average row and the result columns move when the counts
    // change, and a leftover merge would cover other cells.
    grid.SplitAllCells();
    grid.ClearRect({0, 0, grid.ColCount() - 1, grid.RowCountAll() - 1});
    const TLugeonTest *test = Test();
    if (!test) {
        grid.EndUpdate();
        return;
    }
    const int s = test->NumPressureSteps();
    const TLugeonGridColumns c{test->NumFlowReading()};
    grid.SetFixedRows(2);
    grid.SetColCount(c.Count());
    // With 5 steps this makes 8 rows: rows 0 and 1 are headers, 2 to 6 the steps and 7 the
    // averages.
    grid.SetRowCount(s + 3);

    grid.SetCells(0, 0, Tr(QT_TRANSLATE_NOOP("LugeonPage", "Step")));
    grid.MergeCells(0, 0, 1, 2);
    grid.SetCells(1, 0, Tr(QT_TRANSLATE_NOOP("LugeonPage", "Gauge Pressure [%1]")).arg(test->StrPressure()));
    grid.MergeCells(1, 0, 1, 2);
    grid.SetCells(c.FirstReading(), 0, Tr(QT_TRANSLATE_NOOP("LugeonPage", "Flow Meter Readings [%1]")).arg(FlowUnitText(*test)));
    grid.MergeCells(c.FirstReading(), 0, c.Readings, 1);
    for (int j = 0; j < c.Readings; ++j)
        grid.SetCells(c.FirstReading() + j, 1, Format("%d", {j + 1}));
    // The average is a rate in both cases. Readings taken as volumes need "/min" after their unit,
    // while a discharge unit is a rate already.
    grid.SetCells(c.AverageFlow(), 0,
                  test->FluxMeasurement() == fmVolume ? Tr(QT_TRANSLATE_NOOP("LugeonPage", "Average Flow Rate [%1/min]")).arg(test->StrVolume())
                                                      : Tr(QT_TRANSLATE_NOOP("LugeonPage", "Average Flow Rate [%1]")).arg(test->StrDischarge()));
    grid.MergeCells(c.AverageFlow(), 0, 1, 2);
    grid.SetCells(c.Conduc1(), 0, Tr(QT_TRANSLATE_NOOP("LugeonPage", "Hydraulic Conductivity")));
    // One heading spans both conductivity columns and the Lugeon column; the row below tells the
    // three apart.
    grid.MergeCells(c.Conduc1(), 0, 3, 1);
    grid.SetCells(c.Conduc1(), 1, QStringLiteral("[%1]").arg(ConvTypeToDescription(test->Unit_Conduc())));
    grid.SetCells(c.Conduc2(), 1, QStringLiteral("[%1]").arg(ConvTypeToDescription(test->Unit_Conduc2())));
    grid.SetCells(c.Lugeon(), 1, Tr(QT_TRANSLATE_NOOP("LugeonPage", "Lugeon")));

    for (int i = 0; i < s; ++i) {
        const int row = LugeonFirstStepRow + i;
        const TPressureStepData *step = test->GetPressureStep(i);
        grid.SetCells(0, row, Format("%d", {i + 1}));
        grid.SetCells(1, row, Text(step->Pressure(), test->DigitsPressure()));
        // Bounded by the step's own number of readings as well, so a step that holds fewer leaves
        // its remaining cells empty.
        for (int j = 0; j < c.Readings && j < step->NumberOfReadings(); ++j)
            grid.SetCells(c.FirstReading() + j, row, Text(step->GetFlowMeterValue(j), test->DigitsFlow()));
    }
    const int last = s + 2;
    grid.SetCells(1, last, Tr(QT_TRANSLATE_NOOP("LugeonPage", "Average")));
    // The label spans the pressure, the readings and the average flow, hence Readings + 2 columns.
    // No average of these is written in this row.
    grid.MergeCells(1, last, c.Readings + 2, 1);

    // Taken from the palette at each fill, so the shade follows the application's colours at that
    // moment.
    const QColor computed = QGuiApplication::palette().color(QPalette::ToolTipBase);
    for (int row = LugeonFirstStepRow; row <= last; ++row)
        for (int col = 0; col < c.Count(); ++col) {
            if (IsComputedCell(col, row))
                grid.SetColors(col, row, computed);
            // An empty alignment converts to false, and the cell is then left without one of its
            // own.
            if (const Qt::Alignment a = CellAlignment(col, row))
                grid.SetAlignment(col, row, a);
            // The row of averages is drawn in bold, as the headers are.
            grid.SetBold(col, row, row == last && col > 0);
        }
    // Comes after the shape is set, because FillResults returns without writing if the rows or
    // columns do not match the test.
    FillResults(grid);
    grid.EndUpdate();
}

// Rewrites only the computed cells, so it can follow a stored edit without touching what the user
// typed. Headers, merges and colours stay as FillGrid left them.
void TLugeonPageLogic::FillResults(TDataGridModel &grid) const
{
    const TLugeonTest *test = Test();
    if (!test)
        return;
    const int s = test->NumPressureSteps();
    const TLugeonGridColumns c{test->NumFlowReading()};
    if (grid.RowCountAll() != s + 3 || grid.ColCount() != c.Count())
        return; // the grid shows another shape: FillGrid first
    // The test gives conductivity in m/s. Each of the two columns converts that same value to its
    // own unit, with its own digits and notation.
    auto conduc = [&](int row, double k) {
        grid.SetCells(c.Conduc1(), row,
                      Text(Convert(k, Units::m_s, test->Unit_Conduc()), test->DigitsPerm1(), test->Perm1Scientific()));
        grid.SetCells(c.Conduc2(), row,
                      Text(Convert(k, Units::m_s, test->Unit_Conduc2()), test->DigitsPerm2(), test->Perm2Scientific()));
    };
    // Cell by cell, without resetting the grid: this runs while the grid's
    // editor hands over a typed value, and a reset would take the editor
    // away from under the view.
    for (int i = 0; i < s; ++i) {
        const int row = LugeonFirstStepRow + i;
        grid.SetCells(c.AverageFlow(), row, Text(test->GetAverageFlowRate(i), test->DigitsFlow()));
        conduc(row, test->GetConductivity(i));
        grid.SetCells(c.Lugeon(), row, Text(test->GetLugeons(i), test->DigitsLugeon()));
    }
    conduc(s + 2, test->AverageConductivity());
    grid.SetCells(c.Lugeon(), s + 2, Text(test->AverageLugeons(), test->DigitsLugeon()));
}

// Pressure and readings of the step rows only. With 3 readings these are columns 1 to 4: the
// pressure in 1, the readings in 2 to 4. StoreCells relies on this check to keep its step and
// reading indexes in range.
bool TLugeonPageLogic::IsEditableCell(int col, int row) const
{
    const TLugeonTest *test = Test();
    return test && row >= LugeonFirstStepRow && row < LugeonFirstStepRow + test->NumPressureSteps() && col >= 1 &&
           col <= test->NumFlowReading() + 1;
}

// The row of averages counts from column 1 on, its label included, so that the whole row is
// shaded; in the step rows only the columns from the average flow on do.
bool TLugeonPageLogic::IsComputedCell(int col, int row) const
{
    const TLugeonTest *test = Test();
    if (!test || row < LugeonFirstStepRow || col < 1)
        return false;
    const TLugeonGridColumns c{test->NumFlowReading()};
    if (row == test->NumPressureSteps() + 2)
        return col < c.Count();
    return row < test->NumPressureSteps() + 2 && col >= c.AverageFlow() && col < c.Count();
}

Qt::Alignment TLugeonPageLogic::CellAlignment(int col, int row) const
{
    const TLugeonTest *test = Test();
    if (!test)
        return {};
    if (col == 0 || row < LugeonFirstStepRow)
        return Qt::AlignCenter;
    if (col == 1 && row == test->NumPressureSteps() + 2)
        return Qt::AlignRight | Qt::AlignVCenter;
    return {};
}

// Writes the user's changes in rect to the test and returns true if at least one cell was stored.
// The rectangle may reach over headers or computed cells, which are skipped. Results are not
// recalculated into the grid here; FillResults does that. Refused cells are added to the list if
// one is given, and do not stop the cells after them.
bool TLugeonPageLogic::StoreCells(TDataGridModel &grid, const TGridRect &rect,
                                  std::vector<TRefusedCell> *refused) const
{
    TLugeonTest *test = Test();
    if (!test)
        return false;
    bool stored = false;
    for (int row = rect.Top; row <= rect.Bottom; ++row)
        for (int col = rect.Left; col <= rect.Right; ++col) {
            // Cells the user's change left as they were keep their values
            // (which may hold more digits than the cells show).
            if (!IsEditableCell(col, row) || !grid.ChangedByUser(col, row))
                continue;
            TPressureStepData *step = test->GetPressureStep(row - LugeonFirstStepRow);
            const QString text = grid.Cells(col, row);
            // NaN stands for an empty cell, as CountsQuestion also reads it.
            double value = NaN;
            // A pressure and a reading of the flow meter are not negative.
            const bool number = ReadGridNumber(text, value);
            // The cell's name only for a refusal, not for every cell read.
            // A gauge at the surface reads 0 on a step fed by gravity, the
            // column of water down to the water table its head; a
            // transducer in the test section reading 0 leaves the section
            // no head and the step no Lugeon value.
            const TNumberRange range = col == 1 && test->MeasurementPosition() != mpSurface
                                           ? TNumberRange::Positive()
                                           : ValueRule(col == 1 ? "lugeon.pressure" : "lugeon.flowReading").Range;
            const QString problem =
                number && !range.Contains(value) ? RangeProblem(CellField(col, row), text, value, range) : QString();
            // Text that is no number is refused unless it is blank: emptying a cell is a valid
            // edit. A number outside its range is refused with the reason in problem, while for
            // unreadable text problem stays empty.
            if ((!number && !text.trimmed().isEmpty()) || !problem.isEmpty()) {
                // Refused: the cell shows the stored value again.
                if (refused)
                    refused->push_back({col, row, text, problem});
                // Column 2 holds reading 0, hence col - 2. A stored cell, in contrast, keeps the
                // text as typed.
                grid.SetCells(col, row,
                              col == 1 ? Text(step->Pressure(), test->DigitsPressure())
                                       : Text(step->GetFlowMeterValue(col - 2), test->DigitsFlow()));
                continue;
            }
            if (col == 1)
                step->SetPressure(value);
            else
                step->SetFlowMeterValue(col - 2, value);
            stored = true;
        }
    return stored;
}

// Counts from 1 as the grid's headers do: column 2 in the first step row gives "Step 1, reading
// 1".
QString TLugeonPageLogic::CellField(int col, int row) const
{
    const int step = row - LugeonFirstStepRow + 1;
    if (col == 1)
        return Tr(QT_TRANSLATE_NOOP("LugeonPage", "Step %1, pressure")).arg(step);
    return Tr(QT_TRANSLATE_NOOP("LugeonPage", "Step %1, reading %2")).arg(step).arg(col - 1);
}

// Clamps before comparing, so a value beyond the limits that lands on the present count is no
// change. It does not ask before dropping typed values; CountsQuestion has to be called earlier,
// while the test still has its old counts.
bool TLugeonPageLogic::SetNumPressureSteps(int value) const
{
    TLugeonTest *test = Test();
    value = std::clamp(value, LugeonMinSteps, LugeonMaxSteps);
    if (!test || test->NumPressureSteps() == value)
        return false;
    test->SetNumPressureSteps(value);
    return true;
}

bool TLugeonPageLogic::SetNumFlowReading(int value) const
{
    TLugeonTest *test = Test();
    value = std::clamp(value, LugeonMinReadings, LugeonMaxReadings);
    if (!test || test->NumFlowReading() == value)
        return false;
    test->SetNumFlowReading(value);
    return true;
}

int TLugeonPageLogic::Digits(TLugeonDigits which) const
{
    const TLugeonTest *test = Test();
    if (!test)
        return 0;
    switch (which) {
    case TLugeonDigits::Pressure:
        return test->DigitsPressure();
    case TLugeonDigits::Flow:
        return test->DigitsFlow();
    case TLugeonDigits::Perm1:
        return test->DigitsPerm1();
    case TLugeonDigits::Perm2:
        return test->DigitsPerm2();
    case TLugeonDigits::Lugeon:
        return test->DigitsLugeon();
    case TLugeonDigits::Length:
        return test->DigitsLength();
    }
    return 0;
}

// Alters only how values are shown. The stored values keep their full precision, and StoreCells
// skips cells the user did not change, so rounded text is not read back.
bool TLugeonPageLogic::SetDigits(TLugeonDigits which, int value) const
{
    TLugeonTest *test = Test();
    value = std::clamp(value, 0, LugeonMaxDisplayDigits);
    if (!test || Digits(which) == value)
        return false;
    switch (which) {
    case TLugeonDigits::Pressure:
        test->SetDigitsPressure(value);
        break;
    case TLugeonDigits::Flow:
        test->SetDigitsFlow(value);
        break;
    case TLugeonDigits::Perm1:
        test->SetDigitsPerm1(value);
        break;
    case TLugeonDigits::Perm2:
        test->SetDigitsPerm2(value);
        break;
    case TLugeonDigits::Lugeon:
        test->SetDigitsLugeon(value);
        break;
    case TLugeonDigits::Length:
        test->SetDigitsLength(value);
        break;
    }
    return true;
}

// The column is 1 or 2, for the first or second conductivity, not the grid's column index. Any
// other number returns false.
bool TLugeonPageLogic::SetScientific(int conductivityColumn, bool on) const
{
    TLugeonTest *test = Test();
    if (!test)
        return false;
    if (conductivityColumn == 1 && test->Perm1Scientific() != on)
        test->SetPerm1Scientific(on);
    else if (conductivityColumn == 2 && test->Perm2Scientific() != on)
        test->SetPerm2Scientific(on);
    else
        return false;
    return true;
}

// The question to put before the counts are lowered, or an empty text if nothing typed would be
// lost. Clamps as the setters do, so it names the counts that will really apply.
QString TLugeonPageLogic::CountsQuestion(int steps, int readings) const
{
    const TLugeonTest *test = Test();
    if (!test)
        return {};
    steps = std::clamp(steps, LugeonMinSteps, LugeonMaxSteps);
    readings = std::clamp(readings, LugeonMinReadings, LugeonMaxReadings);
    const int oldSteps = test->NumPressureSteps(), oldReadings = test->NumFlowReading();
    // Only values typed into the cells that go count; empty cells go unasked.
    bool stepsTyped = false, readingsTyped = false;
    for (int i = 0; i < oldSteps; ++i) {
        const TPressureStepData *step = test->GetPressureStep(i);
        // Going from 5 steps to 3 drops indexes 3 and 4. One value in either is enough for the
        // question, which then names steps 4 to 5, the whole range that goes.
        const bool dropped = i >= steps;
        if (dropped && !std::isnan(step->Pressure()))
            stepsTyped = true;
        for (int j = 0; j < step->NumberOfReadings(); ++j) {
            if (std::isnan(step->GetFlowMeterValue(j)))
                continue;
            // A reading in a dropped step counts for the steps only, so the readings sentence
            // appears only if a step that stays loses a value.
            if (dropped)
                stepsTyped = true;
            else if (j >= readings)
                readingsTyped = true;
        }
    }
    QStringList parts;
    if (stepsTyped)
        parts << (oldSteps - steps == 1
                      ? Tr(QT_TRANSLATE_NOOP("LugeonPage", "Lowering the number of pressure steps to %1 deletes the "
                                                           "pressure and readings of step %2."))
                            .arg(steps)
                            .arg(oldSteps)
                      : Tr(QT_TRANSLATE_NOOP("LugeonPage", "Lowering the number of pressure steps to %1 deletes the "
                                                           "pressures and readings of steps %2 to %3."))
                            .arg(steps)
                            .arg(steps + 1)
                            .arg(oldSteps));
    if (readingsTyped)
        parts << (oldReadings - readings == 1
                      ? Tr(QT_TRANSLATE_NOOP("LugeonPage", "Lowering the number of flow readings to %1 deletes "
                                                           "reading %2 of every step."))
                            .arg(readings)
                            .arg(oldReadings)
                      : Tr(QT_TRANSLATE_NOOP("LugeonPage", "Lowering the number of flow readings to %1 deletes "
                                                           "readings %2 to %3 of every step."))
                            .arg(readings)
                            .arg(readings + 1)
                            .arg(oldReadings));
    if (parts.isEmpty())
        return {};
    return parts.join(QLatin1Char(' ')) + QLatin1Char(' ') + Tr(QT_TRANSLATE_NOOP("LugeonPage", "Continue?"));
}

// Finds which of the five standard texts the comment still equals. Once the user has edited the
// text it matches none, and the result is -1, as without a test.
int TLugeonPageLogic::InterpretedBehaviour() const
{
    const TLugeonTest *test = Test();
    if (!test)
        return -1;
    // The memo may have turned the line breaks into its own.
    const auto plain = [](QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
    const QString comment = plain(test->Comment());
    for (int behaviour = 0; behaviour < 5; ++behaviour)
        if (comment == plain(test->GetInterpretationString(behaviour)))
            return behaviour;
    return -1;
}

// Replaces the whole comment, the user's own wording included, and returns the new text for
// display. The behaviour is numbered from 0, as InterpretedBehaviour returns it.
QString TLugeonPageLogic::Interpret(int behaviour) const
{
    TLugeonTest *test = Test();
    if (!test)
        return {};
    test->SetComment(test->GetInterpretationString(behaviour));
    return test->Comment();
}

QString TLugeonPageLogic::IntervalLengthCaption() const
{
    const TLugeonTest *test = Test();
    if (!test)
        return {};
    // Both ends have to be known for a length; until then a dash stands in its place.
    const bool known = !std::isnan(test->IntervalTop()) && !std::isnan(test->IntervalBottom());
    // Both values go into one arg call, which fills the places in a single pass, so a percent sign
    // in the first could not be taken for a place of the second.
    return Tr(QT_TRANSLATE_NOOP("LugeonPage", "Test Interval Length [%1]: %2"))
        .arg(test->StrLength(), known ? Text(test->IntervalLength(), 2) : QStringLiteral("-"));
}

QString TLugeonPageLogic::TestRadiusText() const
{
    const TLugeonTest *test = Test();
    return test ? Text(test->RadiusTestSection(), test->DigitsLength()) : QString();
}

QString TLugeonPageLogic::RadiusOfInfluenceText() const
{
    const TLugeonTest *test = Test();
    return test ? Text(test->RadiusOfInfluence(), test->DigitsLength()) : QString();
}

QString TLugeonPageLogic::GaugePositionText() const
{
    const TLugeonTest *test = Test();
    return test ? Text(test->GaugePosition(), test->DigitsLength()) : QString();
}

// Empty without a test, so that no reason is given for a grid that has nothing to compute.
QString TLugeonPageLogic::ResultsProblem() const
{
    const TLugeonTest *test = Test();
    return test ? test->ResultsProblem() : QString();
}
