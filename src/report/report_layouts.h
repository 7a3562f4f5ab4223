#pragma once
// What the report-layout dialogs edit, as plain values: each layout is read
// from the settings store, changed by its dialog and written back into the
// store when the dialog is confirmed. Kept apart from the widgets so that
// the mapping between settings and controls is tested without a display.
#include <QString>
#include <QStringList>
#include <vector>

// A column list with one option: the wells report (the well image and the
// printed columns) or the analyses results report (the average value and
// its columns). Column i is printed when bit i of the settings mask is set.
struct TColumnsLayout {
    enum TReport { Wells, AnalysesResults };

    TReport Report = Wells;
    bool Option = false;
    std::vector<bool> Checked; // one per item of Items()

    static TColumnsLayout FromSettings(TReport report);
    void ToSettings() const;

    QString Caption() const;
    QString GroupCaption() const;
    QString OptionCaption() const;
    QStringList Items() const;

    // Bit i of mask for each of count items; and back, the sum of 2^i over
    // the checked items.
    static std::vector<bool> ChecksFromMask(int mask, int count);
    static int MaskFromChecks(const std::vector<bool> &checked);
};

// The analysis report: radius as radial distance and hidden storativity for
// the pumping well.
struct TAnalysisLayout {
    bool PrintPWDistance = true;
    bool HideStorativity = false;

    static TAnalysisLayout FromSettings();
    void ToSettings() const;
};

// The trend analysis report (t-test, diagram, data columns) or the
// barometric effects report (diagram and data columns; no t-test).
struct TTrendLayout {
    enum TReport { Trend, Barometric };

    TReport Report = Trend;
    bool TTest = true;
    bool Diagram = true;
    int DataColumns = 2; // 1 or 2

    static TTrendLayout FromSettings(TReport report);
    void ToSettings() const;

    QString Caption() const;
    QString GroupCaption() const;
    bool ShowsTTest() const { return Report == Trend; }

    // A stored count other than 1 shows as 2.
    static int DataColumnsShown(int stored) { return stored == 1 ? 1 : 2; }
};

// The room of the Lugeon tests summary page on the paper in use, in 0.1 mm:
// the width of the page frame and the height its rows share below the
// title block and the headings. The defaults are those of A4 portrait with
// the factory margins and the title block.
struct TLugeonSummaryRoom {
    int Width = 1800;
    int RowsHeight = 2570 - 250 - 140;
};

// The Lugeon tests summary report: two column widths and the row height in
// whole millimetres (the settings hold 0.1 mm) and the graphs drawn.
struct TLugeonSummaryLayout {
    static constexpr int MaxCol1 = 100;
    static constexpr int MaxCol3 = 200;
    static constexpr int MaxRowHeight = 250;
    // The least a layout takes, in mm: each column holds its heading's
    // words and a depth; each graph keeps the room for its axes' numbers
    // and captions and a plot at least as wide beside them (at 6 pt the
    // left axis takes up to 10 mm), and a row with graphs the height for a
    // plot 20 mm high below its numbers.
    static constexpr int MinColumn = 20;
    static constexpr int MinGraphWidth = 25;
    static constexpr int MinRowHeight = 20;
    static constexpr int MinRowHeightWithGraphs = 40;

    int Col1 = 20;
    int Col3 = 30;
    int RowHeight = 45;
    bool Lugeons = true;
    bool FlowP = true;
    bool Pressure = true;

    // Widths shown as value / 10, within 0 and the edit's maximum.
    static TLugeonSummaryLayout FromSettings();
    // Widths stored as value × 10.
    void ToSettings() const;
    // The factory values: 20, 30 and 45 mm with all three graphs.
    void RestoreFactory() { *this = TLugeonSummaryLayout(); }

    int Graphs() const { return int(Lugeons) + int(FlowP) + int(Pressure); }
    // Why the page cannot hold the layout in the room, naming the field and
    // the values it takes there; empty when it can.
    QString Refusal(const TLugeonSummaryRoom &room) const;
    // The layout as the page draws it in the room: the columns narrowed as
    // LugeonSummaryGeometry narrows them (to whole millimetres), the row
    // height inside what the room takes, and, where not even the least
    // columns leave the graphs their least width, graphs left out from the
    // last (pressure, then flow, then Lugeons). Refusal takes the result
    // whenever the columns are at least their least width.
    TLugeonSummaryLayout FittedTo(const TLugeonSummaryRoom &room) const;
};

// The widths and the row height (0.1 mm) the summary page draws with: the
// stored ones where the room holds them; otherwise the two columns are
// narrowed in proportion (not below their least width) so that each graph
// keeps its least width, and the row is no higher than the room. A layout
// stored on larger paper thus stays inside the frame of smaller paper.
struct TLugeonSummaryGeometry {
    int Col1 = 0, Col3 = 0, Graphs = 0, RowHeight = 0;
};
TLugeonSummaryGeometry LugeonSummaryGeometry(int col1, int col3, int rowHeight, int graphs,
                                             const TLugeonSummaryRoom &room);
