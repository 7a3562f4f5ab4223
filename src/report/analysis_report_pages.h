#pragma once
// The two report pages of analyses: one page per analysis (page header,
// analysis header, the analysis chart as the analysis page shows it, the
// results table and the comment) and the "Analysis Table" of a test (one
// row per analysed data set with T, K and S, over as many pages as the rows
// need). Plain class: the main window gives it its analysis chart and the
// operation that loads an analysis into that chart; the report preview and
// the print command call the painters with a canvas mapped to 0.1 mm.
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/numeric.h"

class TAnalysis;
class TCanvas;
class TProject;
class TReportPreview;
class TTest;
class TVXChart;

// The analysis summary of a test before it is laid out: one text list per
// column (entry 0 the heading, entry r + 1 the text of row r), the number
// columns' values (NaN where a row has none) and the row count.
struct TAnalysisSummary {
    std::vector<QStringList> Columns;
    TMtx Numbers;
    int Rows = 0;
    int DateCol = -1;
    bool FirstColNumbers = false;
    // Index of the K column among the number columns; -1 without one.
    int KColumn = -1;
};

// The rows and columns of a test's "Analysis Table" by the settings
// "AnalysesColumns" and "HideStorativity".
TAnalysisSummary BuildAnalysisSummary(const TTest &test);

// The pages of a table of listRows rows (the heading included) at
// rowsPerPage rows per page; at least one row per page is assumed.
int SummaryPagesCount(int listRows, int rowsPerPage);
// The first list row of every page of a table whose list rows (the
// heading, list row 0, included) are heights[r] high, on pages room high:
// as many whole rows as fit, at least one a page.
std::vector<int> SummaryPageStarts(const std::vector<int> &heights, int listRows, int room);

// Where the analysis page painter put its blocks, page units (for the
// print and preview callers and the tests).
struct TAnalysisPageLayout {
    int HeaderTop = 0;
    int HeaderHeight = 0;
    int ChartTop = 0;
    int TableTop = 0;
    int TableHeight = 0;
    int CommentTop = 0;
    int RowsPerPage = 0;
};

// The room the paper in use gives an analysis chart on its report page, in
// 0.1 mm: the width within the margins, and the height below the page
// header and the analysis header (at their set heights) to the bottom
// margin. A chart of a size set by hand is drawn no larger.
QSize AnalysisChartRoom(const TReportPreview &preview);

class TAnalysisReportPages {
public:
    TAnalysisReportPages(TReportPreview &preview, TVXChart &chart);

    // Loads an analysis's chart settings into the chart (the analysis page's
    // SyncAnalysisControls with its method list reset).
    std::function<void(TAnalysis *)> SyncAnalysisControls;
    std::function<TProject *()> Project;
    // The project's file name, for the user-field placeholders.
    std::function<QString()> ProjectFile;

    // The page header title of an analysis page: the test's custom title,
    // else by test kind and prediction.
    static QString AnalysisPageTitle(const TAnalysis &analysis);

    void DrawAnalysisPage(TAnalysis *analysis, TCanvas &canvas);
    // Draws page CurrentPage of the preview and sets its PagesCount.
    void DrawAnalysisSummaryPage(TTest *test, TCanvas &canvas);

    const TAnalysisPageLayout &Layout() const { return FLayout; }

private:
    void SetPageHeader(const QString &title, const QString &enclosure);
    QString UserText(const QString &text) const;

    TReportPreview &FPreview;
    TVXChart &FChart;
    TAnalysisPageLayout FLayout;
    TAnalysisSummary FSummary;
    // The summary's row heights and page breaks, measured once for all its
    // pages and measured again when the summary, the paper or the font
    // differs. Two are kept: a print run's and the preview's, which may
    // repaint its own page between two printed ones.
    struct TSummaryPaging {
        std::vector<QStringList> Columns;
        int Width = 0, Height = 0, RowHeight = 0, Probe = 0;
        bool Average = false;
        // The blocks of columns the table is drawn in, one above the other
        // (see DrawAnalysisSummaryPage), and the heights of their rows.
        std::vector<std::vector<int>> Blocks, BlockHeights;
        int FontReduction = 0;
        std::vector<int> Starts;
    };
    TSummaryPaging FPaging[2];
    int FPagingNext = 0;
};
