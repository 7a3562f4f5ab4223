/*
 * Carries report layouts between the global settings and plain structs, supplies the captions of
 * their dialogs, and works out what the Lugeon summary page can hold. Every FromSettings copies
 * settings into a struct and its ToSettings assigns them back; neither writes a file. For the
 * summary page, Refusal explains why a layout does not fit a given room, FittedTo changes the
 * layout to suit it, and LugeonSummaryGeometry does the narrowing FittedTo relies on. Layouts
 * count in whole millimetres while settings, rooms and geometry count in tenths, so values are
 * multiplied or divided by 10 at each crossing.
 */
#include "report/report_layouts.h"

#include <QCoreApplication>
#include <algorithm>

#include "model/preferences.h"

namespace {

// The context must match the one in the QT_TRANSLATE_NOOP marks around the literals, or the lookup
// finds no translation and the source text is shown.
QString Tr(const char *text) { return QCoreApplication::translate("TReportLayouts", text); }

// The division drops the odd tenths: 455 gives 45, and storing that again gives 450. A negative
// value becomes 0.
int Millimetres(int tenths, int max) { return std::clamp(tenths / 10, 0, max); }

} // namespace

// ---------------------------------------------------------------------------
// Column lists

std::vector<bool> TColumnsLayout::ChecksFromMask(int mask, int count)
{
    // A negative count gives an empty list. Items past the 32nd have no bit in the mask and stay
    // unchecked.
    std::vector<bool> checked(std::max(count, 0));
    for (int i = 0; i < int(checked.size()) && i < 32; ++i)
        checked[i] = (static_cast<unsigned>(mask) >> i) & 1u;
    return checked;
}

// Items 0 and 2 checked give 1 + 4 = 5. The sum is built unsigned so that bit 31 can be set
// without overflowing a signed int.
int TColumnsLayout::MaskFromChecks(const std::vector<bool> &checked)
{
    unsigned mask = 0;
    for (int i = 0; i < int(checked.size()) && i < 32; ++i)
        if (checked[i])
            mask |= 1u << i;
    return static_cast<int>(mask);
}

TColumnsLayout TColumnsLayout::FromSettings(TReport report)
{
    TColumnsLayout layout;
    // Report has to be set before Items() is called below, since it decides which list, and so how
    // many bits, are read.
    layout.Report = report;
    layout.Option = report == Wells ? WellImage : AnalysesAverage;
    layout.Checked = ChecksFromMask(report == Wells ? WellColumns : AnalysesColumns, int(layout.Items().size()));
    return layout;
}

void TColumnsLayout::ToSettings() const
{
    if (Report == Wells) {
        WellImage = Option;
        // The mask is rebuilt from the list alone, so a stored bit beyond the last item is cleared
        // here.
        WellColumns = MaskFromChecks(Checked);
    } else {
        AnalysesAverage = Option;
        AnalysesColumns = MaskFromChecks(Checked);
    }
}

QString TColumnsLayout::Caption() const
{
    return Report == Wells ? Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Wells report settings")) : Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Analyses Results Report"));
}

QString TColumnsLayout::GroupCaption() const
{
    return Report == Wells ? Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Customize the well report layout")) : Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Customize the analyses report layout"));
}

QString TColumnsLayout::OptionCaption() const
{
    return Report == Wells ? Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Print well image with legend")) : Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Print average value"));
}

// The position of an item is its bit in the stored mask: "x" is bit 2 of the wells list. Inserting
// or reordering items would change the meaning of masks already stored; a new item at the end
// leaves them valid.
QStringList TColumnsLayout::Items() const
{
    if (Report == Wells)
        return {Tr(QT_TRANSLATE_NOOP("TReportLayouts", "consecutive number")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "name")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "x")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "y")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "altitude (amsl)")),
                Tr(QT_TRANSLATE_NOOP("TReportLayouts", "altitude (benchmark)")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "penetration")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "screen radius")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "screen length")),
                Tr(QT_TRANSLATE_NOOP("TReportLayouts", "casing radius")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "boring radius")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "bottom of casing - top of aquifer"))};
    return {Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Consecutive number")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Analysis Name")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Analysis Performed by")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Analysis Date")),
            Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Method name")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Well"))};
}

// ---------------------------------------------------------------------------
// Analysis report

TAnalysisLayout TAnalysisLayout::FromSettings() { return {AnalysisPWDist, ::HideStorativity}; }

// The member hides the setting of the same name, so the leading :: is needed to reach the global
// one.
void TAnalysisLayout::ToSettings() const
{
    AnalysisPWDist = PrintPWDistance;
    ::HideStorativity = HideStorativity;
}

// ---------------------------------------------------------------------------
// Trend and barometric reports

TTrendLayout TTrendLayout::FromSettings(TReport report)
{
    TTrendLayout layout;
    layout.Report = report;
    if (report == Trend) {
        layout.TTest = TrendTTest;
        layout.Diagram = TrendGraph;
        layout.DataColumns = DataColumnsShown(TrendDataColumns);
    } else {
        // TTest keeps its default here and ToSettings leaves it out for this report too, so the
        // stored t-test choice of the trend report is not touched.
        layout.Diagram = AtmGraph;
        layout.DataColumns = DataColumnsShown(AtmDataColumns);
    }
    return layout;
}

void TTrendLayout::ToSettings() const
{
    // Anything but 1 is stored as 2, the same rule DataColumnsShown applies on reading.
    const int columns = DataColumns == 1 ? 1 : 2;
    if (Report == Trend) {
        TrendTTest = TTest;
        TrendGraph = Diagram;
        TrendDataColumns = columns;
    } else {
        AtmGraph = Diagram;
        AtmDataColumns = columns;
    }
}

QString TTrendLayout::Caption() const
{
    return Report == Trend ? Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Trend Analysis Report")) : Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Barometric Effects Report"));
}

QString TTrendLayout::GroupCaption() const
{
    return Report == Trend ? Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Customize the Trend Analysis report layout"))
                           : Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Customize the Barometric Effects report layout"));
}

// ---------------------------------------------------------------------------
// Lugeon tests summary report

TLugeonSummaryLayout TLugeonSummaryLayout::FromSettings()
{
    TLugeonSummaryLayout layout;
    layout.Col1 = Millimetres(WDCol1, MaxCol1);
    layout.Col3 = Millimetres(WDCol3, MaxCol3);
    layout.RowHeight = Millimetres(WDRowHeight, MaxRowHeight);
    layout.Lugeons = WDLugeonChart;
    layout.FlowP = WDFlowPChart;
    layout.Pressure = WDPressureChart;
    return layout;
}

void TLugeonSummaryLayout::ToSettings() const
{
    WDCol1 = Col1 * 10;
    WDCol3 = Col3 * 10;
    WDRowHeight = RowHeight * 10;
    WDLugeonChart = Lugeons;
    WDFlowPChart = FlowP;
    WDPressureChart = Pressure;
}

// The checks run in a fixed order, each column, then both together, then the row, and the first
// that fails gives the message. Later checks can therefore rely on the earlier ones having passed.
QString TLugeonSummaryLayout::Refusal(const TLugeonSummaryRoom &room) const
{
    // Rounded down, so that a limit named in a message is never more than the room has.
    const int width = room.Width / 10, height = room.RowsHeight / 10;
    const int graphs = Graphs() * MinGraphWidth;
    const QString col1 = Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Width of column \"Test Interval\" [mm]"));
    const QString col3 = Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Width of column \"Result\" [mm]"));
    const QString row = Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Row height [mm]"));
    // Each arg() fills the lowest-numbered placeholder left, so the calls must follow the order %1
    // to %4, wherever a translation puts them.
    const auto range = [](const QString &field, int value, int least, int most) {
        return Tr(QT_TRANSLATE_NOOP("TReportLayouts", "%1: %2 is not in the range the page takes, %3 to %4."))
            .arg(field)
            .arg(value)
            .arg(least)
            .arg(most);
    };
    if (Col1 < MinColumn || Col1 > MaxCol1)
        return range(col1, Col1, MinColumn, MaxCol1);
    if (Col3 < MinColumn || Col3 > MaxCol3)
        return range(col3, Col3, MinColumn, MaxCol3);
    // With a width of 180 mm and three graphs the columns may take 180 - 75 = 105 mm together: 60
    // and 50 are refused, although each is in its own range.
    if (Col1 + Col3 + graphs > width) {
        const int most = width - graphs;
        if (most < 2 * MinColumn)
            return Tr(QT_TRANSLATE_NOOP("TReportLayouts",
                                        "The page of the paper in use is %1 mm wide: it cannot hold the two columns "
                                        "and %2 graphs of at least %3 mm each. Check fewer graphs, or choose larger "
                                        "paper in the printer setup."))
                .arg(width)
                .arg(Graphs())
                .arg(MinGraphWidth);
        return Tr(QT_TRANSLATE_NOOP("TReportLayouts",
                                    "%1 and %2: the columns take %3 mm together and leave the graphs %4 mm of the "
                                    "page's %5 mm; they need %6 mm. The two columns may take %7 to %8 mm together on "
                                    "the paper in use."))
            .arg(col1, col3)
            .arg(Col1 + Col3)
            .arg(width - Col1 - Col3)
            .arg(width)
            .arg(graphs)
            .arg(2 * MinColumn)
            .arg(most);
    }
    const int least = Graphs() > 0 ? MinRowHeightWithGraphs : MinRowHeight;
    // The room can be lower than the fixed maximum: 2180 tenths of rows give 218 mm, not 250.
    const int most = std::min(MaxRowHeight, height);
    if (most < least)
        return Tr(QT_TRANSLATE_NOOP("TReportLayouts",
                                    "The page of the paper in use leaves its rows %1 mm: a row needs %2 mm. Choose "
                                    "larger paper in the printer setup, or smaller margins."))
            .arg(height)
            .arg(least);
    if (RowHeight < least || RowHeight > most)
        return range(row, RowHeight, least, most);
    return {};
}

TLugeonSummaryLayout TLugeonSummaryLayout::FittedTo(const TLugeonSummaryRoom &room) const
{
    TLugeonSummaryLayout fitted = *this;
    const int width = room.Width / 10;
    // Graphs() is counted afresh at each step, so no more graphs go than needed. At a width of 100
    // mm three graphs leave 25 mm for the columns, under the 40 required; without the pressure
    // graph 50 mm are left and the other two stay.
    for (bool *graph : {&fitted.Pressure, &fitted.FlowP, &fitted.Lugeons})
        if (*graph && width - fitted.Graphs() * MinGraphWidth < 2 * MinColumn)
            *graph = false;
    const TLugeonSummaryGeometry g =
        LugeonSummaryGeometry(Col1 * 10, Col3 * 10, RowHeight * 10, fitted.Graphs(), room);
    fitted.Col1 = g.Col1 / 10;
    fitted.Col3 = g.Col3 / 10;
    const int least = fitted.Graphs() > 0 ? MinRowHeightWithGraphs : MinRowHeight;
    const int most = std::min(MaxRowHeight, room.RowsHeight / 10);
    // std::clamp needs its bounds in order. When even the least row is too high for the room, the
    // height stays as it was and Refusal reports it.
    if (most >= least)
        fitted.RowHeight = std::clamp(RowHeight, least, most);
    return fitted;
}

// Example in tenths: columns of 600 and 900 with three graphs in a width of 1800 may take 1050.
// Both keep 200, and the spare 650 is shared in the ratio 400 to 700, giving 436 and 613; the
// graphs get the remaining 751.
TLugeonSummaryGeometry LugeonSummaryGeometry(int col1, int col3, int rowHeight, int graphs,
                                             const TLugeonSummaryRoom &room)
{
    constexpr int least = TLugeonSummaryLayout::MinColumn * 10;
    TLugeonSummaryGeometry g;
    g.Col1 = std::max(col1, 0);
    g.Col3 = std::max(col3, 0);
    const int graphsWidth = graphs > 0 ? graphs * TLugeonSummaryLayout::MinGraphWidth * 10 : 0;
    const int columns = std::max(room.Width - graphsWidth, 0);
    if (g.Col1 + g.Col3 > columns) {
        // Each column keeps its least width where it had it, and shares the
        // rest in proportion to its own.
        const int k1 = std::min(g.Col1, least), k3 = std::min(g.Col3, least);
        const int spare = std::max(columns - k1 - k3, 0);
        // At least 1, to avoid dividing by zero when neither column exceeds its least width; both
        // shares are then 0. It is computed before the columns are overwritten below.
        const int over = std::max(g.Col1 - k1 + g.Col3 - k3, 1);
        g.Col1 = k1 + static_cast<int>(static_cast<long long>(g.Col1 - k1) * spare / over);
        g.Col3 = k3 + static_cast<int>(static_cast<long long>(g.Col3 - k3) * spare / over);
    }
    // The width of all graphs together, including what rounding took off the columns; 0 when the
    // columns alone fill the room.
    g.Graphs = std::max(room.Width - g.Col1 - g.Col3, 0);
    // The inner max keeps the upper bound at 1 or more, as std::clamp requires, even for a room
    // without height.
    g.RowHeight = std::clamp(rowHeight, 1, std::max(room.RowsHeight, 1));
    return g;
}
