#pragma once
// The report pages of Lugeon (packer) tests: the summary of all Lugeon tests
// of one well, a row per test with its interval, up to three small charts
// and its interpretation, over as many pages as the rows need; and the page
// of one test with its header, the sketch of the test geometry with its
// values, the data table, three charts side by side and the interpretation.
// Each chart is set up for its test and its place on the page alone and
// drawn through a shifted window origin, so that a page looks the same
// whatever the Lugeon tab shows. Plain class: the report preview and the print command call
// the painters with a canvas mapped to 0.1 mm.
#include <QCoreApplication>
#include <span>
#include <QString>
#include <functional>

#include "analysis/lugeon_diagrams.h"
#include "canvas/canvas.h"
#include "report/report_layouts.h"

class TLugeonTest;
class TProject;
class TReportPreview;
class TWell;

// Rows of rowHeight in a room of room units: at least one, so that a row
// taller than the room gets a page of its own.
int LugeonRowsPerPage(int room, int rowHeight);
// The pages of count tests at rowsPerPage a page; at least one.
int LugeonPagesCount(int count, int rowsPerPage);
// The room of the summary page on the preview's paper: the frame's width
// and the height below the title block (when drawn) and the headings.
TLugeonSummaryRoom LugeonSummaryRoom(const TReportPreview &preview);

// Where the painters put their blocks, page units, and how the summary paged.
struct TLugeonPageLayout {
    int RowsPerPage = 0;
    // Indices of the well's tests on the page shown; Last < First for none.
    int FirstTest = 0;
    int LastTest = -1;
    int FirstRowTop = 0;
    int ChartWidth = 0;
    // Test page: the geometry picture's rectangle and the data table's top.
    TRect Picture;
    int TableTop = 0;
    int ChartsTop = 0;
    int CommentTop = 0;
};

class TLugeonReportPages {
    Q_DECLARE_TR_FUNCTIONS(TLugeonReportPages)

public:
    explicit TLugeonReportPages(TReportPreview &preview);

    std::function<TProject *()> Project;
    std::function<QString()> ProjectFile;

    // Draws page CurrentPage of the preview (lowered to the last page when
    // there are fewer) and sets its PagesCount. The well's tests are made
    // the project's active test one after the other; the active test of
    // before is restored, also on failure.
    void DrawLugeonSummaryPage(TWell *well, TCanvas &canvas);
    void DrawLugeonTestPage(TLugeonTest *test, TCanvas &canvas);

    const TLugeonPageLayout &Layout() const { return FLayout; }

private:
    // The chart of a diagram drawn with its top left at the page point
    // (x, y), w × h units, with axis fonts of the report font size.
    // testPage: the axis captions are drawn plain and left bold. The axis
    // fonts are set no larger than largest (points); with draw false the
    // chart is only laid out. Returns the size its bottom axis's caption
    // is set at.
    int DrawChart(TLugeonDiagram kind, const TLugeonTest &test, TCanvas &canvas, int x, int y, int w, int h,
                  bool testPage, int largest = 1000, bool draw = true);
    // The charts of a row side by side, each w wide from x, all with their
    // axis fonts at the size the one that needs the smallest sets them at.
    void DrawCharts(std::span<const TLugeonDiagram> kinds, const TLugeonTest &test, TCanvas &canvas, int x, int y,
                    int w, int h, bool testPage);
    void DrawSummaryRow(const TLugeonTest &test, TCanvas &canvas, int y, const TLugeonSummaryGeometry &g,
                        int chartWidth);

    TReportPreview &FPreview;
    TLugeonPageLayout FLayout;
};
