#include "report/lugeon_report_pages.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <array>
#include <algorithm>
#include <cmath>

#include "analysis/lugeon_test.h"
#include "canvas/recording_canvas.h"
#include "chart/vx_chart.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/units.h"
#include "model/user_fields.h"
#include "model/well.h"
#include "platform/numeric_guards.h"
#include "pageelements/page_header.h"
#include "pageelements/test_headers.h"
#include "pageelements/text_helpers.h"
#include "report/report_page_texts.h"
#include "report/report_preview.h"

namespace {

// Lines (split at CR LF) centred on the box's middle, one under the other
// from its top, set smaller or wrapped to stay inside the box.
void DrawCenteredLines(TCanvas &canvas, const TRect &box, const QString &text)
{
    DrawFittedText(canvas, box, text, taCenter, TTextFit::Wrap);
}

// The rules of a summary row from y, h high: the line under it across the
// page and the two column dividers.
void DrawRowRules(TCanvas &canvas, int left, int right, int col1, int middleWidth, int y, int h)
{
    canvas.Pen = TCanvasPen{clBlack, 3, psSolid, pmCopy};
    canvas.MoveTo(left, y + h);
    canvas.LineTo(right, y + h);
    for (const int x : {left + col1, left + col1 + middleWidth}) {
        canvas.MoveTo(x, y);
        canvas.LineTo(x, y + h);
    }
}

QString LengthText(const TLugeonTest &test, double value)
{
    return FloatToDisplayText(value, test.DigitsLength(), false);
}

// The height of a sketch at which its smallest word, scaled with it, is
// 6 pt high; 0 without words.
int SketchLeastHeight(const TWellSketch &sketch)
{
    constexpr double SixPoints = 21; // 0.1 mm
    double least = 0;
    for (const TWellSketchLabel &label : sketch.Labels)
        if (label.Size > 0)
            least = std::max(least, SixPoints * sketch.Extent.height() / label.Size);
    return static_cast<int>(std::ceil(least));
}

} // namespace

int LugeonRowsPerPage(int room, int rowHeight)
{
    return std::max(room / std::max(rowHeight, 1), 1);
}

int LugeonPagesCount(int count, int rowsPerPage)
{
    rowsPerPage = std::max(rowsPerPage, 1);
    return std::max(count / rowsPerPage + (count % rowsPerPage > 0 ? 1 : 0), 1);
}

// The height of the summary's heading row.
namespace {
constexpr int SummaryHeaderRow = 140;
}

TLugeonSummaryRoom LugeonSummaryRoom(const TReportPreview &preview)
{
    const TRect margin = preview.Margin();
    TLugeonSummaryRoom room;
    room.Width = preview.ReportWidth();
    room.RowsHeight = preview.PaperHeight() - margin.Top - margin.Bottom - SummaryHeaderRow -
                      (DrawTitleblock ? preview.Elements.fPageHeader->BaseHeight() : 0);
    return room;
}

TLugeonReportPages::TLugeonReportPages(TReportPreview &preview) : FPreview(preview) {}

void TLugeonReportPages::DrawCharts(std::span<const TLugeonDiagram> kinds, const TLugeonTest &test, TCanvas &canvas,
                                    int x, int y, int w, int h, bool testPage)
{
    // The captions of a row's charts read alike: each chart is laid out
    // first, and all are drawn at the smallest size one of them needs.
    int size = 1000;
    for (size_t i = 0; i < kinds.size(); ++i)
        size = std::min(size, DrawChart(kinds[i], test, canvas, x + static_cast<int>(i) * w, y, w, h, testPage,
                                        1000, false));
    for (size_t i = 0; i < kinds.size(); ++i)
        DrawChart(kinds[i], test, canvas, x + static_cast<int>(i) * w, y, w, h, testPage, size);
}

int TLugeonReportPages::DrawChart(TLugeonDiagram kind, const TLugeonTest &test, TCanvas &canvas, int x, int y, int w,
                                  int h, bool testPage, int largest, bool draw)
{
    // A chart of the page's own, set up for this test alone: what the
    // Lugeon tab shows, or a page drawn before, never changes the page.
    TVXChart chart;
    SetupLugeonDiagram(chart, kind, [&test] { return &test; });
    // On the summary the left axis takes the room of its numbers and
    // caption and no fixed margin besides: a narrow graph keeps its plot.
    if (!testPage)
        chart.SetMarginLeft(0);
    // 1 mm inside the cell's left line, which the left axis's caption
    // keeps clear of.
    constexpr int inset = 10;
    x += inset;
    w -= inset;
    const QPoint origin = canvas.Mapping().WindowOrg;
    const auto restoreOrigin = qScopeGuard([&canvas, origin] { canvas.SetWindowOrg(origin.x(), origin.y()); });
    canvas.SetWindowOrg(origin.x() - x, origin.y() - y);
    // The four axis fonts: captions and labels of the bottom and left axes,
    // at the report font size; on the test page the captions are plain.
    for (TStreamFont *font : {&chart.BottomAxis().CaptionFont(), &chart.BottomAxis().Font(),
                              &chart.LeftAxis().CaptionFont(), &chart.LeftAxis().Font()})
        font->SetSize(std::min(ReportFontSize, std::max(largest, 6)));
    if (testPage) {
        chart.BottomAxis().CaptionFont().SetBold(false);
        chart.LeftAxis().CaptionFont().SetBold(false);
    }
    chart.SetChartWidth(w);
    chart.SetChartHeight(h);
    SetLugeonDiagramAxes(chart, kind, test);
    // Margins that hold the numbers and the caption of the bottom axis and
    // the top number of the left axis at the report font, inside the chart's
    // cell, clear of the lines around it.
    const TCanvasFont saved = canvas.Font;
    const auto height = [&canvas](const TStreamFont &font, const QString &text) {
        canvas.Font = ToCanvasFont(font);
        return canvas.TextHeight(text);
    };
    TVXHorzAxis &bottom = chart.BottomAxis();
    TVXVertAxis &left = chart.LeftAxis();
    const int marginBottom = chart.MarginBottom(), marginTop = chart.MarginTop();
    const auto setMargins = [&] {
        const int labels = height(bottom.Font(), QStringLiteral("0"));
        const int caption = bottom.Caption().isEmpty() ? 0 : height(bottom.CaptionFont(), bottom.Caption());
        chart.SetMarginBottom(std::max(marginBottom, bottom.TickLen() + 5 + std::max(labels, 2 * caption) + 15));
        chart.SetMarginTop(std::max(marginTop, height(left.Font(), QStringLiteral("0")) / 2 + 15));
    };
    // The left axis shows its numbers only when each fits between two
    // ticks: on a low chart the four fonts are set smaller together (down
    // to 6 pt), so that every step keeps its number and the numbers stay in
    // proportion to the captions beside them; the smaller bottom axis gives
    // its margin back to the plot.
    // On a narrow chart they are also set smaller until the left axis's
    // numbers and caption leave the plot three fifths of the width.
    const auto fits = [&] {
        setMargins();
        const int plot = h - chart.MarginTop() - chart.MarginBottom();
        if (height(left.Font(), QStringLiteral("0")) > plot / left.DrawnSegmentCount())
            return false;
        const TCanvasFont before = canvas.Font;
        const int room = left.OuterWidth(canvas, chart.MarginTop(), std::max(plot, 1), true);
        canvas.Font = before;
        if (room > 2 * w / 5)
            return false;
        // The bottom axis's numbers each fit between two ticks, with a
        // gap, across the plot that the left axis leaves.
        if (!bottom.Log() && !bottom.LabelFormat().isEmpty()) {
            const int n = bottom.DrawnSegmentCount();
            canvas.Font = ToCanvasFont(bottom.Font());
            int widest = 0;
            for (int k = 0; k <= n; ++k)
                widest = std::max(widest, canvas.TextWidth(bottom.LabelText(bottom.Min() + k * (bottom.Max() - bottom.Min()) / n)));
            const int gap = canvas.TextWidth(QStringLiteral("0")) / 2;
            canvas.Font = before;
            if ((widest + gap) * n > w - room - chart.MarginRight())
                return false;
        }
        // The bottom axis's caption, centred under the plot, stays inside
        // the chart's cell, clear of the line that ends it.
        if (!bottom.Caption().isEmpty()) {
            canvas.Font = ToCanvasFont(bottom.CaptionFont());
            const int half = canvas.TextWidth(bottom.Caption()) / 2;
            canvas.Font = before;
            const int centre = (std::max(room, chart.MarginLeft()) + w - chart.MarginRight()) / 2;
            if (centre + half > w - inset || centre - half < 0)
                return false;
        }
        return true;
    };
    const auto smaller = [&] {
        bool any = false;
        for (TStreamFont *font : {&bottom.Font(), &bottom.CaptionFont(), &left.Font(), &left.CaptionFont()})
            if (font->Size() > 6) {
                font->SetSize(font->Size() - 1);
                any = true;
            }
        return any;
    };
    while (!fits() && smaller()) {
    }
    // The left axis's caption, turned upright beside the middle of the
    // plot, stays inside the chart's height (a long caption at a large
    // font would reach over the table above): it is set smaller, down to
    // 6 pt.
    const auto fitsBeside = [&] {
        canvas.Font = ToCanvasFont(left.CaptionFont());
        const int middle = chart.MarginTop() + (h - chart.MarginTop() - chart.MarginBottom()) / 2;
        return canvas.TextWidth(left.Caption()) <= 2 * std::min(middle, h - middle);
    };
    while (!left.Caption().isEmpty() && left.CaptionFont().Size() > 6 && !fitsBeside())
        left.CaptionFont().SetSize(left.CaptionFont().Size() - 1);
    canvas.Font = saved;
    if (!draw)
        return bottom.CaptionFont().Size();
    chart.Draw(canvas);
    DrawLugeonDiagramData(chart, kind, &test, canvas);
    return bottom.CaptionFont().Size();
}

void TLugeonReportPages::DrawSummaryRow(const TLugeonTest &test, TCanvas &canvas, int y,
                                        const TLugeonSummaryGeometry &g, int chartWidth)
{
    const TRect margin = FPreview.Margin();
    const int L = margin.Left, h = g.RowHeight, d = 15;
    const int right = FPreview.PaperWidth() - margin.Right;
    const int C2 = g.Graphs, WDCol1 = g.Col1, WDCol3 = g.Col3;
    TAnalysisHeader &fontSource = *FPreview.Elements.fAnalysisHeader;
    fontSource.DefaultFont().SetSize(ReportFontSize);
    canvas.Font = ToCanvasFont(fontSource.DefaultFont());
    canvas.Brush.Style = bsClear;
    const QString unit = test.StrLength();
    const QString interval = Format("%s %s", {LengthText(test, test.IntervalTop()), unit}) + QStringLiteral("\r\n") +
                             Format("%s %s", {LengthText(test, test.IntervalBottom()), unit});
    DrawCenteredLines(canvas, TRect{L + d, y + 100, L + WDCol1 - d, y + h - d}, interval);
    DrawFittedText(canvas, TRect{L + WDCol1 + C2 + d, y + d, L + WDCol1 + C2 + WDCol3 - d, y + h - d}, test.Comment(),
                   taLeftJustify, TTextFit::Wrap);

    // A chart column that comes out no wider than 0 (wide table columns on
    // narrow paper) shows no chart rather than a mirrored one.
    if (chartWidth > 0) {
        const std::pair<bool, TLugeonDiagram> charts[] = {{WDPressureChart, TLugeonDiagram::Pressure},
                                                          {WDFlowPChart, TLugeonDiagram::FlowPressure},
                                                          {WDLugeonChart, TLugeonDiagram::Pattern}};
        std::vector<TLugeonDiagram> shown;
        for (const auto &[on, kind] : charts)
            if (on)
                shown.push_back(kind);
        DrawCharts(shown, test, canvas, L + WDCol1, y, chartWidth, h, false);
    }

    DrawRowRules(canvas, L, right, WDCol1, C2, y, h);
}

void TLugeonReportPages::DrawLugeonSummaryPage(TWell *well, TCanvas &canvas)
{
    TProject *project = Project ? Project() : nullptr;
    if (!project || !well)
        return;
    const TRect margin = FPreview.Margin();
    const int T = margin.Top, L = margin.Left, H = FPreview.PaperHeight();
    const int right = FPreview.PaperWidth() - margin.Right;
    TPageHeader &pageHeader = *FPreview.Elements.fPageHeader;
    FPreview.SetPageHeader(project, TLugeonReportPages::tr("Lugeon Test Summary - ") + well->Name());
    int y = T;
    if (DrawTitleblock) {
        pageHeader.Draw(canvas);
        y += pageHeader.Height();
    }

    TAnalysisHeader &fontSource = *FPreview.Elements.fAnalysisHeader;
    fontSource.DefaultFont().SetSize(ReportFontSize);
    canvas.Font = ToCanvasFont(fontSource.DefaultFont());
    // The heading row holds the three lines of "Test Interval", "Top" and
    // "Bottom" at a large font too; the rows give it that room.
    const int d = 15;
    const int headerRow = std::max(SummaryHeaderRow, 3 * canvas.TextHeight(QStringLiteral("Xy")) + 2 * d);
    TLugeonSummaryRoom summaryRoom = LugeonSummaryRoom(FPreview);
    summaryRoom.RowsHeight -= headerRow - SummaryHeaderRow;
    const int k = int(WDPressureChart) + int(WDFlowPChart) + int(WDLugeonChart);
    const TLugeonSummaryGeometry g = LugeonSummaryGeometry(WDCol1, WDCol3, WDRowHeight, k, summaryRoom);
    const int C2 = g.Graphs, WDCol1 = g.Col1, WDCol3 = g.Col3;
    FLayout = {};
    FLayout.ChartWidth = k > 0 ? C2 / k : 0;
    canvas.Brush.Style = bsClear;
    const auto cell = [&](int left, int width, const QString &text) {
        DrawCenteredLines(canvas, TRect{left + d, y + d, left + width - d, y + headerRow - d}, text);
    };
    const QString crlf = QStringLiteral("\r\n");
    cell(L, WDCol1,
         TLugeonReportPages::tr("Test Interval") + crlf + TLugeonReportPages::tr("Top") + crlf +
             TLugeonReportPages::tr("Bottom"));
    // Without graphs their column has no room and no heading.
    if (k > 0)
        cell(L + WDCol1, C2, TLugeonReportPages::tr("Graphs"));
    cell(L + WDCol1 + C2, WDCol3, TLugeonReportPages::tr("Result"));
    DrawRowRules(canvas, L, right, WDCol1, C2, y, headerRow);
    y += headerRow;
    FLayout.FirstRowTop = y;

    TVXObjectList tests(false);
    project->FillWDList(&tests, well);
    const int count = tests.Count();
    const int room = H - T - margin.Bottom - headerRow - (DrawTitleblock ? pageHeader.Height() : 0);
    FLayout.RowsPerPage = LugeonRowsPerPage(room, g.RowHeight);
    FPreview.PagesCount = LugeonPagesCount(count, FLayout.RowsPerPage);
    FPreview.CurrentPage = std::clamp(FPreview.CurrentPage, 1, FPreview.PagesCount);
    FLayout.FirstTest = (FPreview.CurrentPage - 1) * FLayout.RowsPerPage;
    FLayout.LastTest = std::min(count, FPreview.CurrentPage * FLayout.RowsPerPage) - 1;
    {
        // Nothing contains the well: the guard only brings the active test back.
        const TActiveTestGuard active(*project, nullptr);
        for (int i = FLayout.FirstTest; i <= FLayout.LastTest; ++i) {
            auto *test = tests.ItemAs<TLugeonTest>(i);
            if (!test)
                continue;
            project->SetActiveTest(test);
            DrawSummaryRow(*test, canvas, y, g, FLayout.ChartWidth);
            y += g.RowHeight;
        }
    }
    FPreview.DrawPageFrame(canvas);
}

void TLugeonReportPages::DrawLugeonTestPage(TLugeonTest *test, TCanvas &canvas)
{
    TProject *project = Project ? Project() : nullptr;
    if (!project || !test)
        return;
    const TRect margin = FPreview.Margin();
    const int T = margin.Top, L = margin.Left, W = FPreview.PaperWidth(), H = FPreview.PaperHeight();
    TPageHeader &pageHeader = *FPreview.Elements.fPageHeader;
    const QString title = test->CustomAnalysisReportTitle().isEmpty()
                              ? TLugeonReportPages::tr("Lugeon Test Analysis Report")
                              : test->CustomAnalysisReportTitle();
    FPreview.SetPageHeader(project, title);
    int top = T;
    if (DrawTitleblock) {
        pageHeader.Draw(canvas);
        top += pageHeader.Height();
    }

    TAnalysisHeader &header = *FPreview.Elements.fAnalysisHeader;
    const bool testField = !UserFields.empty() && UserFields.front()->Visible();
    header.SetTop(top);
    header.SetHeight(testField ? 250 : 200);
    header.SetLeft(L);
    header.SetWidth(FPreview.ReportWidth());
    header.UserStrTest = UserFieldText(test->StrUser(), ProjectFile ? ProjectFile() : QString());
    header.UserStrAnalysis.clear();
    header.UserStrDischarge.clear();
    header.LengthStr = test->StrLength();
    header.LengthMapStr = test->StrLengthMap();
    header.Thickness.clear();
    header.Lithology = test->Lithology();
    header.Location = project->Location();
    header.AnalysisName.clear();
    header.Testname = TLugeonReportPages::tr("Lugeon Test") + QStringLiteral(": ") + test->Name();
    header.PumpwellName = TLugeonReportPages::tr("Tested bore:") + QLatin1Char(' ') +
                          (test->Testwell() ? test->Testwell()->Name() : QString());
    header.PerformedBy = test->PerformedBy();
    header.Date = ReportShortDate(test->Date());
    header.AnalysisCreatedBy = test->ProcessedBy();
    header.AnalysisDate = ReportShortDate(test->ProcessedDate());
    header.Discharge.clear();
    header.IsPrediction = false;
    // The header's rows grow for long texts; the page lays its blocks out
    // below the height it takes.
    header.GrowRows = true;
    FPreview.DrawPageFrame(canvas);
    // Measured first: the header is drawn on the pages it heads, from the
    // same set height.
    const int setHeight = header.Height();
    {
        TRecordingCanvas scratch;
        scratch.PrintedFontMetrics = true;
        scratch.SetMapping(canvas.Mapping());
        header.Draw(scratch);
    }
    const int AB = header.Top() + header.Height();

    // The texts beside the sketch.
    const QString unit = test->StrLength();
    const auto length = [&](double v) { return LengthText(*test, v); };
    QStringList lines{
        Format(TLugeonReportPages::tr("Top of Test Interval: %s %s"), {length(test->IntervalTop()), unit}),
        Format(TLugeonReportPages::tr("Bottom of Test Interval: %s %s"), {length(test->IntervalBottom()), unit}),
        Format(TLugeonReportPages::tr("Length of Test Interval: %s %s"), {length(test->IntervalLength()), unit})};
    if (test->MeasurementPosition() == mpSurface)
        lines << Format(TLugeonReportPages::tr("Gauge Position: %s %s"), {length(test->GaugePosition()), unit});
    lines << Format(TLugeonReportPages::tr("Depth to Groundwater: %s %s"), {length(test->DepthToGW()), unit})
          << Format(TLugeonReportPages::tr("Radius of Test Section: %s %s"), {length(test->RadiusTestSection()), unit});
    const double dip = test->Testwell() ? test->Testwell()->Dip() : 0;
    if (dip != 0)
        lines << Format(TLugeonReportPages::tr("Dip of bore: %s° from vertical"), {FloatToStr(dip)})
              << Format(TLugeonReportPages::tr("Vertical Top of Test Interval: %s %s"),
                        {length(test->VerticalIntervalTop()), unit})
              << Format(TLugeonReportPages::tr("Vertical Bottom of Test Interval: %s %s"),
                        {length(test->VerticalIntervalBottom()), unit});
    // The sketch of the test geometry at half its pixel size in 0.1 mm, the
    // texts beside it 10 mm below its top, the diagrams 40 mm high 10 mm
    // below the table. On paper too short for that (landscape) the texts
    // start 3 mm below the sketch's top, in two columns where the paper is
    // wide enough, the sketch is only as high as they are and the diagrams
    // 3 mm below the table take all the height that is left down to the
    // comment, so that the page ends inside its frame with no room lost.
    // Where even that leaves the diagrams lower than the 40 mm of portrait
    // paper (landscape paper at a large font), they continue on a second
    // page with the comment, 3 mm below the header, as high as that page
    // holds them up to 60 mm; where the first page does not hold the table
    // below the sketch either, the table starts the second page, and the
    // diagrams follow it there or, where it leaves them less than 40 mm,
    // on a third page.
    FLayout = {};
    bool secondPage = false;
    // Below the diagrams: why results of the table are blank, as the page
    // says it above the grid, then the interpretation.
    QString remarks = test->ResultsProblem();
    if (!test->Comment().isEmpty())
        remarks += (remarks.isEmpty() ? QString() : QStringLiteral("\n")) + test->Comment();
    const TWellSketch sketch =
        WellSketch(test->MeasurementPosition() == mpBorehole ? QStringLiteral("PrnWDGeometryTrans")
                                                             : QStringLiteral("PrnWDGeometryGauge"));
    int ch = 400, gap = 100, lead = 100;
    int textColumns = 1;
    int sketchHeight = sketch.IsNull() ? 620 : sketch.Picture.height() / 2;
    // The sketch no lower than where its words, scaled with it, stay at
    // 6 pt and so keep their places apart.
    const int sketchLeast = std::min(sketchHeight, SketchLeastHeight(sketch));
    // On paper too short for the table below the sketch and its texts
    // (small landscape paper at a large font), the table moves on to the
    // second page, under the page header alone where the headers leave it
    // no room, and the diagrams with the comment follow it there or on a
    // page of their own.
    bool tableMoves = false;
    int tableTop2 = 0, diagramsTop = 0, diagramsPage = 2;
    const int contentBottom = H - margin.Bottom - 20;
    const int pageTop = top + 30;
    {
        TRecordingCanvas scratch;
        scratch.PrintedFontMetrics = true;
        scratch.SetMapping(canvas.Mapping());
        header.DefaultFont().SetSize(ReportFontSize);
        scratch.Font = ToCanvasFont(header.DefaultFont());
        const int lineStep = scratch.TextHeight(QStringLiteral("Xy")) + 5;
        const int comment = remarks.isEmpty()
                                ? 0
                                : scratch.TextRectWrapped(TRect{L + 100, 0, W - margin.Right - 50, 0}, remarks,
                                                          taLeftJustify, true);
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, scratch.TextWidth(line));
        header.DefaultFont().SetSize(ReportFontSize - 1);
        scratch.Font = ToCanvasFont(header.DefaultFont());
        const int table = test->DrawDataTable(scratch, 0, L, header.Width());
        header.DefaultFont().SetSize(ReportFontSize);
        const int room = H - margin.Bottom - 20 - (AB + 30);
        const auto texts = [&](int columns) {
            return lead + int((lines.size() + columns - 1) / columns) * lineStep;
        };
        // The diagrams' height left by a sketch block of that height (the
        // sketch or the texts, whichever is higher) and a gap above them;
        // a comment starts a line below them.
        const int below = comment > 0 ? lineStep + comment : 0;
        const auto diagrams = [&](int block) { return room - block - lineStep - table - gap - below; };
        const int full = sketchHeight;
        const int right = W - margin.Right - 50;
        const auto sketchWidth = [&](int height) {
            return sketch.IsNull() ? 10 : sketch.Picture.width() / 2 * height / std::max(full, 1);
        };
        if (diagrams(std::max(full, texts(1))) < ch) {
            lead = 30;
            gap = 30;
            const int h2 = std::min(full, texts(2));
            if (diagrams(std::max(std::min(full, texts(1)), texts(1))) < ch &&
                L + 100 + sketchWidth(h2) + 100 + 2 * widest + 100 <= right)
                textColumns = 2;
            const int block = texts(textColumns);
            sketchHeight = std::min(full, std::max(block, sketchLeast));
            ch = std::max(diagrams(std::max(block, sketchHeight)), 265);
            // Height beyond the diagrams' own goes back to the sketch.
            if (ch > 400) {
                sketchHeight = std::min(full, block + ch - 400);
                ch = std::max(diagrams(std::max(block, sketchHeight)), 400);
            }
        }
        if (diagrams(std::max(sketchHeight, texts(textColumns))) < 400) {
            secondPage = true;
            // The first page keeps the sketch whole where it holds it, or
            // as high as the room above the table.
            const int above = room - lineStep - table;
            if (above >= std::max(full, texts(1))) {
                lead = 100;
                textColumns = 1;
                sketchHeight = full;
            } else {
                sketchHeight = std::clamp(above, std::max(std::min(full, texts(textColumns)), sketchLeast), full);
            }
            gap = 30;
            ch = std::clamp(room - gap - below, 400, 600);
            if (std::max(sketchHeight, texts(textColumns)) + lineStep + table > room) {
                tableMoves = true;
                // The sketch as high as the page holds it, whole where it can.
                if (std::max(full, texts(1)) <= room) {
                    lead = 100;
                    textColumns = 1;
                    sketchHeight = full;
                } else {
                    sketchHeight = std::min(full, room);
                }
                tableTop2 = AB + 30 + table <= contentBottom ? AB + 30 : pageTop;
                const int after = tableTop2 + table + gap;
                if (contentBottom - after - below >= 400) {
                    diagramsTop = after;
                    ch = std::clamp(contentBottom - after - below, 400, 600);
                } else {
                    diagramsPage = 3;
                    diagramsTop = AB + 30 + gap + 400 + below <= contentBottom ? AB + 30 + gap : pageTop + gap;
                    ch = std::clamp(contentBottom - diagramsTop - below, 400, 600);
                }
            }
        }
    }
    FPreview.PagesCount = !secondPage ? 1 : tableMoves ? diagramsPage : 2;
    FPreview.CurrentPage = std::clamp(FPreview.CurrentPage, 1, FPreview.PagesCount);
    const int cw = pageHeader.Width() / 3;
    FLayout.ChartWidth = cw;
    header.DefaultFont().SetSize(ReportFontSize);
    canvas.Font = ToCanvasFont(header.DefaultFont());
    const int step = canvas.TextHeight(QStringLiteral("Xy")) + 5;
    const auto drawDiagramsAndComment = [&](int top) {
        FLayout.ChartsTop = top;
        const TLugeonDiagram kinds[] = {TLugeonDiagram::Pressure, TLugeonDiagram::FlowPressure,
                                        TLugeonDiagram::Pattern};
        DrawCharts(kinds, *test, canvas, L, top, cw, ch, true);
        header.DefaultFont().SetSize(ReportFontSize);
        canvas.Font = ToCanvasFont(header.DefaultFont());
        canvas.Brush.Style = bsClear;
        // The interpretation starts a line below the charts, clear of their
        // axis captions.
        FLayout.CommentTop = FLayout.ChartsTop + ch + step;
        DrawFittedText(canvas, TRect{L + 100, FLayout.CommentTop, W - margin.Right - 50, H - margin.Bottom - 20},
                       remarks, taLeftJustify, TTextFit::Wrap);
    };
    // The header on the pages whose blocks start below it.
    const bool headed = FPreview.CurrentPage == 1 || !tableMoves ||
                        (FPreview.CurrentPage == 2 && tableTop2 > pageTop) ||
                        (FPreview.CurrentPage == diagramsPage && diagramsPage == 3 && diagramsTop > pageTop + gap);
    if (headed) {
        header.SetHeight(setHeight);
        header.Draw(canvas);
    }
    if (tableMoves && FPreview.CurrentPage == 2) {
        header.DefaultFont().SetSize(ReportFontSize - 1);
        canvas.Font = ToCanvasFont(header.DefaultFont());
        FLayout.TableTop = tableTop2;
        test->DrawDataTable(canvas, tableTop2, L, header.Width());
        if (diagramsPage == 2)
            drawDiagramsAndComment(diagramsTop);
        return;
    }
    if (tableMoves && FPreview.CurrentPage == 3) {
        drawDiagramsAndComment(diagramsTop);
        return;
    }
    if (FPreview.CurrentPage == 2) {
        drawDiagramsAndComment(AB + 30 + gap);
        return;
    }
    if (!sketch.IsNull()) {
        const QImage &picture = sketch.Picture;
        const int width = RoundHalfEven32(double(picture.width()) / 2 * sketchHeight / std::max(picture.height() / 2, 1));
        FLayout.Picture = TRect{L + 100, AB + 30, L + 100 + width, AB + 30 + sketchHeight};
        header.DefaultFont().SetSize(ReportFontSize);
        canvas.Font = ToCanvasFont(header.DefaultFont());
        // The sketch's words may take the gap before the texts right of it.
        DrawWellSketch(canvas, sketch, FLayout.Picture, FLayout.Picture.Right + 80);
    } else {
        FLayout.Picture = TRect{L + 100, AB + 30, L + 110, AB + 30 + sketchHeight};
    }

    header.DefaultFont().SetSize(ReportFontSize);
    canvas.Font = ToCanvasFont(header.DefaultFont());
    canvas.Brush.Style = bsClear;
    const int perColumn = int((lines.size() + textColumns - 1) / textColumns);
    const int columnWidth = (W - margin.Right - 50 - (FLayout.Picture.Right + 100)) / textColumns;
    for (int i = 0; i < lines.size(); ++i) {
        const int x = FLayout.Picture.Right + 100 + (i / perColumn) * columnWidth;
        const int y = FLayout.Picture.Top + lead + (i % perColumn) * step;
        DrawFittedText(canvas, TRect{x, y, x + columnWidth - (i / perColumn + 1 < textColumns ? 100 : 0), y + step},
                       lines[i], taLeftJustify);
    }

    if (tableMoves)
        return;
    header.DefaultFont().SetSize(ReportFontSize - 1);
    canvas.Font = ToCanvasFont(header.DefaultFont());
    FLayout.TableTop = std::max(FLayout.Picture.Bottom, FLayout.Picture.Top + lead + perColumn * step) + step;
    const int y = FLayout.TableTop + test->DrawDataTable(canvas, FLayout.TableTop, L, header.Width());

    if (!secondPage)
        drawDiagramsAndComment(y + gap);
}
