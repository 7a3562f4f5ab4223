#pragma once
// The logic of the Lugeon data page without widgets: the data grid of the
// active Lugeon test (its shape, headers, readings and computed columns),
// reading the user's cells back into the test, the counts of steps and
// readings, the display digits, the interpretation texts, and the texts of
// the Lugeon groups of the test page. The page keeps no data: everything
// lives in the active Lugeon test, and every operation does nothing without
// one.
#include <QString>
#include <functional>
#include <vector>

#include "controls/data_grid_model.h"

class TLugeonTest;
struct TRefusedCell;

// The display digits of the page, in the order of its digits controls.
enum class TLugeonDigits { Pressure, Flow, Perm1, Perm2, Lugeon, Length };

// The ranges of the page's counts and digits.
inline constexpr int LugeonMinSteps = 1, LugeonMaxSteps = 30;
inline constexpr int LugeonMinReadings = 1, LugeonMaxReadings = 15;
inline constexpr int LugeonMaxDisplayDigits = 12;

// Columns of the grid for F readings: 0 step, 1 pressure, 2 .. F + 1 the
// readings, then the average flow, both conductivities and the Lugeon value.
// Rows: two header rows, one row per step, the "Average" row last.
struct TLugeonGridColumns {
    int Readings = 0;
    int FirstReading() const { return 2; }
    int AverageFlow() const { return Readings + 2; }
    int Conduc1() const { return Readings + 3; }
    int Conduc2() const { return Readings + 4; }
    int Lugeon() const { return Readings + 5; }
    int Count() const { return Readings + 6; }
};
inline constexpr int LugeonFirstStepRow = 2;

// The width of each reading column: what the grid width leaves beside the
// other columns, shared by the readings, from least (what the readings and
// their heading need) up to 120 pixels.
int LugeonReadingColumnWidth(int gridWidth, int otherColumnsWidth, int readings, int least);

class TLugeonPageLogic {
public:
    explicit TLugeonPageLogic(std::function<TLugeonTest *()> activeTest);

    TLugeonTest *Test() const { return FActiveTest ? FActiveTest() : nullptr; }

    // The grid of the active test: shape, merged headers, step numbers,
    // pressures and readings, then FillResults. An empty grid without a test.
    void FillGrid(TDataGridModel &grid) const;
    // The computed columns of the step rows and the "Average" row.
    void FillResults(TDataGridModel &grid) const;
    // Whether a cell is a pressure or a reading of a step.
    bool IsEditableCell(int col, int row) const;
    // Whether a cell shows a computed value (average flow, conductivities,
    // Lugeon value of the step rows, and the "Average" row).
    bool IsComputedCell(int col, int row) const;
    Qt::Alignment CellAlignment(int col, int row) const;
    // The editable cells of rect take the grid's texts: a number in the
    // user's format, or a missing value for an emptied cell. A text that is
    // no usable number is refused (added to refused) and its cell shows the
    // stored value again. True when a cell was stored.
    bool StoreCells(TDataGridModel &grid, const TGridRect &rect, std::vector<TRefusedCell> *refused = nullptr) const;
    // The name of an editable cell in messages: "Step 2, reading 3".
    QString CellField(int col, int row) const;

    // The question to ask before the counts (clamped to their ranges) drop
    // pressures or readings that were typed; empty when nothing typed is lost.
    QString CountsQuestion(int steps, int readings) const;
    // The flow behaviour (0 .. 4) whose interpretation text the comment is,
    // so that it can be written again for changed data; -1 for any other
    // comment (the user's own text).
    int InterpretedBehaviour() const;
    // The counts, clamped to their ranges; true when the test changed.
    bool SetNumPressureSteps(int value) const;
    bool SetNumFlowReading(int value) const;
    // A digits value (0 .. 12) or a scientific flag; true when it changed.
    bool SetDigits(TLugeonDigits which, int value) const;
    int Digits(TLugeonDigits which) const;
    bool SetScientific(int conductivityColumn, bool on) const;
    // The comment becomes the interpretation text of a flow behaviour
    // (0 laminar, 1 turbulent, 2 dilation, 3 wash-out, 4 void filling);
    // returns the new comment.
    QString Interpret(int behaviour) const;

    // Texts of the Lugeon groups of the test page.
    // "Test Interval Length [<unit>]: <length or ->".
    QString IntervalLengthCaption() const;
    // The section radius edit: the test well's boring radius in the test's
    // length unit while the borehole radius is used (empty without a test
    // well), else the stored radius.
    QString TestRadiusText() const;
    // The radius of influence edit: the section length while it is used,
    // else the stored radius; empty when missing.
    QString RadiusOfInfluenceText() const;
    QString GaugePositionText() const;
    // Why the results of the grid are blank: a value they need is missing
    // or breaks the rule of the test's geometry; empty when every result
    // can be computed from the test's geometry.
    QString ResultsProblem() const;

private:
    std::function<TLugeonTest *()> FActiveTest;
};
