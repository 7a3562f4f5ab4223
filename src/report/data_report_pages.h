#pragma once
// The report pages of measured data: the values of one data series of a
// test (water levels or a variable discharge) over as many pages as they
// need, with the data header on the first page; and the data of a trend or
// barometric correction with its header, a graph on the first page and a
// table of side-by-side column groups. Plain class: the report preview and
// the print command call the painters with a canvas mapped to 0.1 mm; the
// graph is drawn by the report tab's own hidden chart, which this class
// holds.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>

#include "chart/vx_chart.h"
#include "platform/numeric.h"

class TCanvas;
class TDataCorrection;
class TDatalist;
class TProject;
class TDataHeader;
class TReportPreview;
class TTest;

// The pages of a table of n rows that shows r1 rows on its first page and
// rN on every further one; at least one page, and at least one row on
// every page.
int DataPagesCount(int n, int r1, int rN);

// The rows (from 0) shown on a page (from 1); Last < First when the page
// shows none.
struct TDataPageRows {
    int First = 0;
    int Last = -1;
};
TDataPageRows DataPageRows(int page, int n, int r1, int rN);

// Where the painter put its blocks, page units, and how it paged the table.
struct TDataPageLayout {
    bool HeaderDrawn = false;
    int HeaderTop = 0;
    int HeaderHeight = 0;
    int TableTop = 0;
    int RowsFirst = 0;
    int RowsFurther = 0;
    TDataPageRows Rows;
    // The graph's top on a correction page, -1 without a graph.
    int ChartTop = -1;
};

class TDataReportPages {
    Q_DECLARE_TR_FUNCTIONS(TDataReportPages)

public:
    explicit TDataReportPages(TReportPreview &preview);

    std::function<TProject *()> Project;
    // The project's file name, for the user-field placeholders.
    std::function<QString()> ProjectFile;

    // Draws page CurrentPage of the preview and sets its PagesCount.
    void DrawDataPage(TDatalist *series, TTest *test, TCanvas &canvas);
    void DrawCorrectionPage(TDataCorrection *correction, TTest *test, TCanvas &canvas);

    // The heading cells of a series' table, one per column of its
    // computation matrix.
    static QStringList DataTableHeader(const TDatalist &series, const TTest &test);

    // The hidden chart of the report tab that draws the correction graphs.
    TVXChart &ReportChart() { return FReportChart; }
    const TDataPageLayout &Layout() const { return FLayout; }
    // The values the table showed last.
    const TMtx &Values() const { return FValues; }

private:
    QString ProjectFileName() const;
    QString UserText(const QString &text) const;
    // Fits the data header's and the page header's heights to their texts
    // (the page header with the widest page count the table gives it) and
    // pages the table of FValues below them: FLayout's header top, rows per
    // page and rows of the current page, and the preview's PagesCount.
    void LayoutTablePages(TCanvas &canvas, TDataHeader &dataHeader, int groups, int graphHeight,
                          const QStringList &header);
    // Draws the page header, when the title block is on, with "Page n of
    // m"; then the frame and the table of FValues as LayoutTablePages
    // paged it.
    void DrawTablePages(TCanvas &canvas);
    void DrawCorrectionGraph(TDataCorrection &correction, TTest &test, TCanvas &canvas);

    TReportPreview &FPreview;
    TVXChart FReportChart;
    TMtx FValues;
    TDataPageLayout FLayout;
};
