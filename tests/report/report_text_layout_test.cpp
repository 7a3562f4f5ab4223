// Every text of every printed page of every example, in English and in
// German, as the print command lays it out and measured with the fonts it
// prints with: inside the page frame, clear of every other text, inside the
// cell or column it is drawn into, across none of the lines of the page's
// headers and tables (raised exponents included), and whole, never cut
// short with "…"; every axis of a chart with ticks shows its numbers, set
// no smaller than 6 pt and half its captions, no plot lower than 20 mm,
// and no marker is cut by the frame of its plot; a text keeps 0.5 mm from
// the lines left and right of it. The
// same on portrait and landscape A4 and Letter, with
// the site map's axis labels, scale bar, contour labels and stream lines,
// and on a long report: no drawing beyond the paper, no line drawn over a
// text, every contour label on its own line and the printed map's contour
// levels those of the screen.
#include <gtest/gtest.h>
#include <array>
#include <functional>
#include <map>
#include <span>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>
#include <QLineF>
#include <QPolygonF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/analysis.h"
#include "analysis/pumptest.h"
#include "app/language.h"
#include "datapages/project_test_page.h"
#include "datapages/test_page_logic.h"
#include "datapages/wells_grid_view.h"
#include "canvas/recording_canvas.h"
#include "maps/contour_map.h"
#include "mappage/map_page.h"
#include "model/project.h"
#include "report/print_info.h"
#include "report/report_preview.h"
#include "report/report_print.h"
#include "report/report_tab.h"
#include "report/data_report_pages.h"
#include "report/lugeon_report_pages.h"
#include "report/report_layouts.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/well.h"
#include "support/road_window.h"

namespace {

// A print job on a recording canvas that notes where each page begins. The
// canvas is the printer's page, of its size and resolution: a chart leaves
// out what lies beyond the device, as it does on the printer.
class PagedJob : public TPrintJob {
public:
    explicit PagedJob(const TPrinterMetrics &printer) : Canvas(printer.HorzSize, printer.VertSize, printer.DPIX)
    {
        Canvas.PrintedFontMetrics = true;
    }
    TCanvas &Begin(const QString &) override
    {
        PageStarts = {0};
        return Canvas;
    }
    void NewPage() override { PageStarts << static_cast<int>(Canvas.Calls.size()); }
    void End() override {}

    TRecordingCanvas Canvas;
    QList<int> PageStarts;
};

struct TPlacedText {
    QString Text;
    TRect Box;
    bool Clipped = false;
    TRect Clip;
};

// A device rectangle in page units under the mapping.
TRect ToPage(const TCanvasMapping &mapping, const TRect &r)
{
    const QPoint a = mapping.DPtoLP(QPoint(r.Left, r.Top)), b = mapping.DPtoLP(QPoint(r.Right, r.Bottom));
    return TRect{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

// Rounding between page and device units may move an edge by a unit.
constexpr int Slack = 1;

bool Inside(const TRect &inner, const TRect &outer)
{
    return inner.Left >= outer.Left - Slack && inner.Top >= outer.Top - Slack && inner.Right <= outer.Right + Slack &&
           inner.Bottom <= outer.Bottom + Slack;
}

bool Overlap(const TRect &a, const TRect &b)
{
    const int w = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
    const int h = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
    return w > Slack && h > Slack;
}

// A horizontal or vertical line of a page, in page units.
struct TRule {
    QPoint From, To;
};

// The horizontal and vertical lines drawn under the page's own mapping
// (the lines of headers, tables and frames; the charts and the map draw
// under mappings of their own): lines, the edges of rectangles and of
// polygons.
QList<TRule> PageRules(const QList<TCanvasCall> &calls, const TCanvasMapping &page)
{
    QList<TRule> rules;
    const auto add = [&rules](QPoint a, QPoint b) {
        if (a.x() == b.x() || a.y() == b.y())
            rules.push_back({a, b});
    };
    for (const TCanvasCall &call : calls) {
        if (!(call.Mapping == page))
            continue;
        if (call.Op == TCanvasOp::Line && call.Points.size() == 2) {
            add(call.Points[0], call.Points[1]);
        } else if (call.Op == TCanvasOp::Rectangle) {
            const TRect &r = call.Rect;
            add({r.Left, r.Top}, {r.Right, r.Top});
            add({r.Right, r.Top}, {r.Right, r.Bottom});
            add({r.Left, r.Bottom}, {r.Right, r.Bottom});
            add({r.Left, r.Top}, {r.Left, r.Bottom});
        } else if (call.Op == TCanvasOp::Polygon) {
            for (int i = 0; i < call.Points.size(); ++i)
                add(call.Points[i], call.Points[(i + 1) % call.Points.size()]);
        }
    }
    return rules;
}

// Whether the line runs through the inside of the box.
bool Crosses(const TRule &rule, const TRect &box)
{
    const int x1 = std::min(rule.From.x(), rule.To.x()), x2 = std::max(rule.From.x(), rule.To.x());
    const int y1 = std::min(rule.From.y(), rule.To.y()), y2 = std::max(rule.From.y(), rule.To.y());
    if (y1 == y2)
        return y1 > box.Top + Slack && y1 < box.Bottom - Slack && std::min(x2, box.Right) - std::max(x1, box.Left) > Slack;
    return x1 > box.Left + Slack && x1 < box.Right - Slack && std::min(y2, box.Bottom) - std::max(y1, box.Top) > Slack;
}

// The gap a text keeps from the lines left and right of it: 0.5 mm. (A
// text's box is as wide as its letters but as high as its line, whose
// leading keeps it clear of the lines above and below.)
constexpr int CellGap = 5;

// Whether the vertical line runs along the left or right side of the box,
// outside it, nearer than the cell gap.
bool Touches(const TRule &rule, const TRect &box)
{
    const int x = rule.From.x();
    const int y1 = std::min(rule.From.y(), rule.To.y()), y2 = std::max(rule.From.y(), rule.To.y());
    const auto near = [](int gap) { return gap >= -Slack && gap < CellGap; };
    return rule.To.x() == x && y1 != y2 && std::min(y2, box.Bottom) - std::max(y1, box.Top) > Slack &&
           (near(box.Left - x) || near(x - box.Right));
}

// A segment in page units.
struct TSegment {
    QPointF From, To;
};

// The part of the segment inside the rectangle (Liang-Barsky), or false
// when none of it is.
bool ClipSegment(TSegment &s, double left, double top, double right, double bottom)
{
    double t0 = 0, t1 = 1;
    const double dx = s.To.x() - s.From.x(), dy = s.To.y() - s.From.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {s.From.x() - left, right - s.From.x(), s.From.y() - top, bottom - s.From.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF from = s.From;
    s.From = from + t0 * QPointF(dx, dy);
    s.To = from + t1 * QPointF(dx, dy);
    return true;
}

// A device rectangle as page units.
QRectF PageRect(const TCanvasMapping &page, const TRect &device)
{
    const TRect r = ToPage(page, device);
    return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
}

// The lines a call draws, in page units, cut to the clip in force: lines,
// polylines, the edges of polygons and rectangles.
QList<TSegment> DrawnSegments(const TCanvasCall &call, const TCanvasMapping &page)
{
    const auto toPage = [&](QPoint p) { return QPointF(page.DPtoLP(call.Mapping.LPtoDP(p))); };
    QList<QPointF> points;
    bool closed = false;
    switch (call.Op) {
    case TCanvasOp::Line:
    case TCanvasOp::Polyline:
        for (const QPoint &p : call.Points)
            points << toPage(p);
        break;
    case TCanvasOp::Polygon:
        for (const QPoint &p : call.Points)
            points << toPage(p);
        closed = true;
        break;
    case TCanvasOp::Rectangle:
        points = {toPage({call.Rect.Left, call.Rect.Top}), toPage({call.Rect.Right, call.Rect.Top}),
                  toPage({call.Rect.Right, call.Rect.Bottom}), toPage({call.Rect.Left, call.Rect.Bottom})};
        closed = true;
        break;
    default:
        break;
    }
    QList<TSegment> segments;
    const int n = static_cast<int>(points.size());
    for (int i = 0; i + 1 < n + (closed && n > 2 ? 1 : 0); ++i) {
        TSegment s{points[i], points[(i + 1) % n]};
        if (call.Clipped) {
            const QRectF clip = PageRect(page, call.DeviceClip);
            if (!ClipSegment(s, clip.left(), clip.top(), clip.right(), clip.bottom()))
                continue;
        }
        segments << s;
    }
    return segments;
}

// Whether the segment runs through the inside of the box.
bool Crosses(TSegment s, const TRect &box)
{
    return ClipSegment(s, box.Left + Slack + 0.5, box.Top + Slack + 0.5, box.Right - Slack - 0.5,
                       box.Bottom - Slack - 0.5) &&
           QLineF(s.From, s.To).length() > Slack;
}

// The box a call covers on the page, cut to the clip in force; empty for
// calls that draw nothing.
QRectF DrawnBox(const TCanvasCall &call, const TCanvasMapping &page)
{
    QRectF box;
    const auto toPage = [&](QPoint p) { return QPointF(page.DPtoLP(call.Mapping.LPtoDP(p))); };
    switch (call.Op) {
    case TCanvasOp::Line:
    case TCanvasOp::Polyline:
    case TCanvasOp::Polygon:
        for (const QPoint &p : call.Points)
            box = box.united(QRectF(toPage(p), QSizeF(0.001, 0.001)));
        break;
    case TCanvasOp::Rectangle:
    case TCanvasOp::Ellipse:
    case TCanvasOp::FillRect:
    case TCanvasOp::Image:
        box = QRectF(toPage({call.Rect.Left, call.Rect.Top}), toPage({call.Rect.Right, call.Rect.Bottom}))
                  .normalized();
        break;
    case TCanvasOp::Text:
        box = PageRect(page, call.DeviceBox);
        break;
    default:
        return {};
    }
    if (call.Clipped)
        box = box.intersected(PageRect(page, call.DeviceClip));
    return box;
}

QString Describe(const TPlacedText &t)
{
    return QStringLiteral("\"%1\" (%2, %3, %4, %5)")
        .arg(t.Text)
        .arg(t.Box.Left)
        .arg(t.Box.Top)
        .arg(t.Box.Right)
        .arg(t.Box.Bottom);
}

// Words of the report's own English texts that a page in another language
// must not show (the examples' own names and comments are English and
// stay so).
const QRegularExpression &EnglishReportWords()
{
    static const QRegularExpression words(QStringLiteral(
        "Project:|Client:|Number:|Location:|Test Date|Conducted by|Performed by|Analysis Date|Calculation (using|after)|"
        "Transmissivity|\\bTime\\b|Water Level|Pumping (Test|Well)|Slug Test|Observation Well|\\bDischarge\\b|"
        "\\bDrawdown\\b|\\bAverage\\b|\\bPage \\d|^Step$|\\bPressure\\b|\\bFlow\\b|Conductivity|Thickness|"
        "^Wells$|Site Plan|\\bScale\\b|\\bOrigin\\b|Report$|Test Interval|Lithology|Radial Distance|"
        "^(Fully|Partially|Not Used)$|"
        // a date with an English month name ("14 May 2024")
        "\\b\\d{1,2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[a-z]* \\d{4}\\b"));
    return words;
}

// Words of the report's German texts that an English page must not show.
const QRegularExpression &GermanReportWords()
{
    static const QRegularExpression words(QStringLiteral(
        "Projekt:|Auftraggeber:|Ort:|Versuchsdatum|Berechnung|Transmissivität|\\bZeit\\b|Wasserstand|Pumpversuch|"
        "Förderrate|Förderbrunnen|Beobachtungsbrunnen|Absenkung|Mittelwert|\\bSeite \\d|^Stufe$|\\bDruck\\b|"
        "Durchfluss|Durchlässigkeit|Mächtigkeit|Lageplan|Maßstab|Ursprung"));
    return words;
}

// Prints every node of the report tree of the open project, all ticked,
// onto the job's recording canvas.
void PrintEveryNode(RoadWindow &road, TPrintJob &job)
{
    road.ShowPage(TMainPage::Report);
    TFormMain &window = road.Window();
    QTreeWidget *tree = window.TabSheetReport->ReportTree;
    TReportNodes nodes;
    std::vector<bool> ticked;
    std::vector<QTreeWidgetItem *> items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        (*it)->setCheckState(0, Qt::Checked);
        const auto parent = std::find(items.begin(), items.end(), (*it)->parent());
        nodes.push_back({(*it)->text(0), TReportTab::NodeObject(*it),
                         (*it)->parent() ? static_cast<int>(parent - items.begin()) : -1});
        ticked.push_back(true);
        items.push_back(*it);
    }
    TReportPreview &preview = window.TabSheetReport->Logic();
    TReportPrint print(preview, *window.PrintInfo1);
    TProject &project = *window.Frame().Project;
    print.Print(job, [&](TCanvas &canvas) { print.PrintReportTree(nodes, ticked, project, canvas); });
}

// The numbers (runs of digits) of the texts drawn into cells of a printed
// report, all pages together, but for the page counts, which change with
// the number of pages.
QStringList CellNumbers(const TRecordingCanvas &canvas)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QString pageCount = Format(TDataReportPages::tr("Page %d of %d"), {0, 0});
    QStringList numbers;
    for (const TCanvasCall &call : canvas.CallsOf(TCanvasOp::Text)) {
        if (!call.Clipped)
            continue;
        QString text = call.Text;
        text.remove(QRegularExpression(QRegularExpression::escape(pageCount).replace(QLatin1String("0"),
                                                                                     QLatin1String("\\d+"))));
        for (const QRegularExpressionMatch &m : digits.globalMatch(text))
            numbers << m.captured();
    }
    numbers.sort();
    return numbers;
}

// How many test headers (each starts with the location) a printed report
// shows.
int TestHeaders(const TRecordingCanvas &canvas)
{
    const QString location = QCoreApplication::translate("TTestHeaders", "Location:");
    const QList<TCanvasCall> texts = canvas.CallsOf(TCanvasOp::Text);
    return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                          [&](const TCanvasCall &c) { return c.Text.startsWith(location); }));
}

// The numbers of a that b lacks (each as often as it is missing).
QStringList Without(QStringList a, const QStringList &b)
{
    for (const QString &n : b)
        a.removeOne(n);
    return a;
}

// Whether the text is an axis's number: it has digits ("0.25", "10⁻³"),
// which the captions of the axes do not have.
bool IsNumber(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The axes of the charts of a page that show ticks along their plot, or
// the caption of the left axis, and no number at all. A chart draws the
// frame of its plot as a closed polygon of four corners under a mapping of
// its own; the ticks of its left axis are lines across the frame's left
// edge, those of its top and bottom axes lines that leave the frame up or
// down; an axis's numbers and caption stand outside the frame beside it.
QStringList AxesWithoutNumbers(const QList<TCanvasCall> &calls, const TCanvasMapping &page)
{
    QStringList faults;
    for (const TCanvasCall &frameCall : calls) {
        if (frameCall.Op != TCanvasOp::Polygon || frameCall.Points.size() != 4 || frameCall.Mapping == page)
            continue;
        QRect frame;
        for (const QPoint &p : frameCall.Points)
            frame |= QRect(frameCall.Mapping.LPtoDP(p), QSize(1, 1));
        const int L = frame.left(), T = frame.top(), R = frame.right(), B = frame.bottom();
        if (frame.width() < 10 || frame.height() < 10)
            continue;
        int leftTicks = 0, topTicks = 0, bottomTicks = 0, leftNumbers = 0, topNumbers = 0, bottomNumbers = 0;
        bool leftCaption = false;
        for (const TCanvasCall &c : calls) {
            if (c.Op == TCanvasOp::Line && c.Points.size() == 2 && c.Mapping == frameCall.Mapping) {
                const QPoint a = c.Mapping.LPtoDP(c.Points[0]), b = c.Mapping.LPtoDP(c.Points[1]);
                if (a.y() == b.y() && a.y() > T + 1 && a.y() < B - 1 && std::min(a.x(), b.x()) <= L + 1 &&
                    std::max(a.x(), b.x()) >= L - 1)
                    ++leftTicks;
                if (a.x() == b.x() && a.x() > L + 1 && a.x() < R - 1) {
                    if (std::min(a.y(), b.y()) < T - 1)
                        ++topTicks;
                    if (std::max(a.y(), b.y()) > B + 1)
                        ++bottomTicks;
                }
            } else if (c.Op == TCanvasOp::Text && !c.Text.trimmed().isEmpty()) {
                // The numbers are found on the device, whatever mapping
                // they were drawn under.
                const QRect box(QPoint(c.DeviceBox.Left, c.DeviceBox.Top), QPoint(c.DeviceBox.Right, c.DeviceBox.Bottom));
                const QPoint m = box.center();
                if (!IsNumber(c.Text)) {
                    leftCaption = leftCaption ||
                                  (c.Mapping == frameCall.Mapping && box.right() <= L && m.y() >= T && m.y() <= B);
                    continue;
                }
                if (m.x() < L && m.x() > L - (R - L) / 2 && m.y() >= T - box.height() / 2 - 1 &&
                    m.y() <= B + box.height() / 2)
                    ++leftNumbers;
                if (m.x() >= L - box.width() && m.x() <= R + box.width()) {
                    if (box.bottom() <= T && box.bottom() > T - 3 * box.height())
                        ++topNumbers;
                    if (box.top() >= B && box.top() < B + 3 * box.height())
                        ++bottomNumbers;
                }
            }
        }
        const QString where = QStringLiteral("the chart (%1, %2, %3, %4) ").arg(L).arg(T).arg(R).arg(B);
        if ((leftTicks >= 2 || leftCaption) && leftNumbers == 0)
            faults << where + QStringLiteral("shows its left axis without a number");
        if (topTicks >= 2 && topNumbers == 0)
            faults << where + QStringLiteral("has %1 ticks on its top axis and no number").arg(topTicks);
        if (bottomTicks >= 2 && bottomNumbers == 0)
            faults << where + QStringLiteral("has %1 ticks on its bottom axis and no number").arg(bottomTicks);
    }
    faults.removeDuplicates();
    return faults;
}

// A text's font height in page units: its height in the units of the
// mapping it was drawn under, carried over to the device and back.
double PageFontHeight(const TCanvasCall &call, const TCanvasMapping &page)
{
    const auto scale = [](const TCanvasMapping &m) {
        return std::abs(double(m.ViewportExt.height())) / std::max(std::abs(m.WindowExt.height()), 1);
    };
    return std::abs(call.Font.Height) * scale(call.Mapping) / scale(page);
}

// The charts of a page whose numbers are set too small to be read beside
// their captions: a number below 6 pt, or below half the height of the
// largest caption of its chart. A chart's texts are those drawn under the
// mapping of the frame of its plot.
QStringList ChartNumbersTooSmall(const QList<TCanvasCall> &calls, const TCanvasMapping &page)
{
    constexpr double SixPoints = 6 * 254.0 / 72; // in 0.1 mm
    QStringList faults;
    QList<TCanvasMapping> charts;
    for (const TCanvasCall &frame : calls)
        if (frame.Op == TCanvasOp::Polygon && frame.Points.size() == 4 && !(frame.Mapping == page) &&
            !charts.contains(frame.Mapping))
            charts << frame.Mapping;
    for (const TCanvasMapping &chart : charts) {
        double caption = 0, smallest = 0;
        QString number;
        for (const TCanvasCall &c : calls) {
            if (c.Op != TCanvasOp::Text || !(c.Mapping == chart) || c.Text.trimmed().isEmpty())
                continue;
            const double h = PageFontHeight(c, page);
            if (!IsNumber(c.Text))
                caption = std::max(caption, h);
            else if (number.isEmpty() || h < smallest) {
                smallest = h;
                number = c.Text;
            }
        }
        if (!number.isEmpty() && (smallest < SixPoints - 0.5 || 2 * smallest < caption - 0.5))
            faults << QStringLiteral("the number \"%1\" of a chart is set %2 high beside a caption %3 high")
                          .arg(number)
                          .arg(smallest, 0, 'f', 1)
                          .arg(caption, 0, 'f', 1);
    }
    return faults;
}

// The charts of a page whose plot is lower than 20 mm, too low to read
// its data from. A chart draws the frame of its plot as a closed polygon of
// four corners under a mapping of its own.
QStringList PlotsTooLow(const QList<TCanvasCall> &calls, const TCanvasMapping &page)
{
    constexpr int MinPlotHeight = 200; // 0.1 mm
    QStringList faults;
    for (const TCanvasCall &frame : calls) {
        if (frame.Op != TCanvasOp::Polygon || frame.Points.size() != 4 || frame.Mapping == page)
            continue;
        QRectF box;
        for (const QPoint &p : frame.Points)
            box = box.united(QRectF(QPointF(page.DPtoLP(frame.Mapping.LPtoDP(p))), QSizeF(0.001, 0.001)));
        if (box.height() < MinPlotHeight)
            faults << QStringLiteral("the plot of a chart (%1, %2, %3, %4) is %5 mm high")
                          .arg(qRound(box.left()))
                          .arg(qRound(box.top()))
                          .arg(qRound(box.right()))
                          .arg(qRound(box.bottom()))
                          .arg(box.height() / 10, 0, 'f', 1);
    }
    faults.removeDuplicates();
    return faults;
}

// The markers of a page's charts that the frame of their plot cuts: drawn
// under the plot's clip, partly inside it and partly beyond it.
QStringList MarkersCutByTheFrame(const QList<TCanvasCall> &calls, const TCanvasMapping &page)
{
    QStringList faults;
    for (const TCanvasCall &c : calls) {
        if (c.Op != TCanvasOp::Ellipse || !c.Clipped || c.Mapping == page)
            continue;
        const QPoint a = c.Mapping.LPtoDP({c.Rect.Left, c.Rect.Top}), b = c.Mapping.LPtoDP({c.Rect.Right, c.Rect.Bottom});
        const QRect marker = QRect(a, b).normalized();
        const QRect clip = QRect(QPoint(c.DeviceClip.Left, c.DeviceClip.Top), QPoint(c.DeviceClip.Right, c.DeviceClip.Bottom))
                               .normalized();
        if (marker.intersects(clip) && !clip.adjusted(-Slack, -Slack, Slack, Slack).contains(marker)) {
            const TRect r = ToPage(page, TRect{marker.left(), marker.top(), marker.right(), marker.bottom()});
            faults << QStringLiteral("a marker (%1, %2, %3, %4) is cut by the frame of its plot")
                          .arg(r.Left)
                          .arg(r.Top)
                          .arg(r.Right)
                          .arg(r.Bottom);
        }
    }
    faults.removeDuplicates();
    return faults;
}

// The labels of a page's contour lines that do not stand on their own
// line. A line draws its polyline and then its labels along it, so a label
// is a text whose last drawing before it (other labels aside) is a
// polyline of a map; it stands on it when its middle lies within a quarter
// of its height of the line, in the gap its background cuts.
QStringList LabelsOffTheirLines(const QList<TCanvasCall> &calls, const TCanvasMapping &page)
{
    QStringList faults;
    QPolygonF line;
    bool afterLine = false;
    for (const TCanvasCall &c : calls) {
        if (c.Op == TCanvasOp::Polyline && !(c.Mapping == page)) {
            line.clear();
            for (const QPoint &p : c.Points)
                line << QPointF(c.Mapping.LPtoDP(p));
            afterLine = line.size() >= 2;
            continue;
        }
        if (c.Op != TCanvasOp::Text) {
            afterLine = false;
            continue;
        }
        if (!afterLine || c.Text.trimmed().isEmpty())
            continue;
        const QPointF middle((c.DeviceBox.Left + c.DeviceBox.Right) / 2.0, (c.DeviceBox.Top + c.DeviceBox.Bottom) / 2.0);
        double nearest = std::numeric_limits<double>::max();
        for (int i = 0; i + 1 < line.size(); ++i) {
            const QPointF d = line[i + 1] - line[i];
            const double length2 = QPointF::dotProduct(d, d);
            const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(middle - line[i], d) / length2, 0.0, 1.0) : 0;
            nearest = std::min(nearest, QLineF(middle, line[i] + t * d).length());
        }
        const double height = std::abs(c.Font.Height) * std::abs(double(c.Mapping.ViewportExt.height())) /
                              std::max(std::abs(c.Mapping.WindowExt.height()), 1);
        if (nearest > height / 4) {
            const TRect r = ToPage(page, c.DeviceBox);
            faults << QStringLiteral("the contour label \"%1\" (%2, %3, %4, %5) stands %6 of its height off its line")
                          .arg(c.Text)
                          .arg(r.Left)
                          .arg(r.Top)
                          .arg(r.Right)
                          .arg(r.Bottom)
                          .arg(nearest / height, 0, 'f', 1);
        }
    }
    return faults;
}

// The texts of a page fitted into their cells and boxes set smaller than a
// reader can read: below 6 pt (or
// below the tables' font, one point under the report font, where the user
// chose a report font under 7 pt); a raised exponent, set two thirds as
// high as its number, below two thirds of that.
QStringList TextsTooSmall(const QList<TCanvasCall> &calls, const TCanvasMapping &page)
{
    static const QRegularExpression exponent(QStringLiteral("^[-\\x{2212}+]?\\d{1,3}$"));
    const double smallest = std::min(6.0, ReportFontSize - 1.0) * 254.0 / 72; // in 0.1 mm
    QStringList faults;
    for (const TCanvasCall &c : calls) {
        // Texts fitted into their cells and boxes (drawn under its clip).
        if (c.Op != TCanvasOp::Text || !c.Clipped || c.Text.trimmed().isEmpty())
            continue;
        const double h = PageFontHeight(c, page);
        const double least = exponent.match(c.Text.trimmed()).hasMatch() ? smallest * 2 / 3 : smallest;
        if (h < least - 0.5)
            faults << QStringLiteral("\"%1\" is set %2 pt high").arg(c.Text).arg(h * 72 / 254, 0, 'f', 1);
    }
    faults.removeDuplicates();
    return faults;
}

// The words of the report's own texts in every language (the sources and
// translations of the translation file), in small letters.
const QSet<QString> &ReportWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        QFile file(QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../translations/ravelin_de.ts"));
        if (!file.open(QIODevice::ReadOnly))
            return set;
        QXmlStreamReader xml(&file);
        static const QRegularExpression apart(QStringLiteral("[^\\p{L}]+"));
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                (xml.name() == QLatin1String("source") || xml.name() == QLatin1String("translation")))
                for (const QString &word : xml.readElementText(QXmlStreamReader::IncludeChildElements)
                                               .split(apart, Qt::SkipEmptyParts))
                    set.insert(word.toLower());
        return set;
    }();
    return words;
}

// The words of a page broken between their letters: a text cut into lines
// in its box where the end of one line and the start of the next are the
// two parts of one word - a word of the report's own texts, or one the
// page prints whole elsewhere (the project's names and comments), parted
// into pieces that are not both words. A break between two words, after a
// hyphen or a slash is no fault. Lines of one
// box are texts drawn one after the other under the same clip and font,
// each below the one before.
QStringList WordsBrokenInside(const QList<TCanvasCall> &calls)
{
    static const QRegularExpression apart(QStringLiteral("[^\\p{L}]+"));
    // The words the page prints, besides the report's own.
    QSet<QString> printed;
    for (const TCanvasCall &c : calls)
        if (c.Op == TCanvasOp::Text)
            for (const QString &word : c.Text.split(apart, Qt::SkipEmptyParts))
                printed.insert(word.toLower());
    const QSet<QString> &own = ReportWords();
    const auto isWord = [&](const QString &w) { return own.contains(w) || printed.contains(w); };
    QStringList faults;
    const TCanvasCall *before = nullptr;
    for (const TCanvasCall &c : calls) {
        if (c.Op != TCanvasOp::Text) {
            if (c.Op != TCanvasOp::PushClip && c.Op != TCanvasOp::PopClip)
                before = nullptr;
            continue;
        }
        const TCanvasCall *a = before;
        before = &c;
        if (!a || !c.Clipped || !a->Clipped || !(a->DeviceClip == c.DeviceClip) || !(a->Font == c.Font) ||
            !(a->Mapping == c.Mapping) || c.DeviceBox.Top <= a->DeviceBox.Top)
            continue;
        const QString first = a->Text.trimmed(), second = c.Text.trimmed();
        // A name parted from its short number ("PW" / "1").
        const QString number = second.section(QLatin1Char(' '), 0, 0);
        if (!first.isEmpty() && first.back().isLetter() && number.size() <= 3 &&
            std::any_of(number.begin(), number.end(), [](QChar ch) { return ch.isDigit(); }))
            faults << QStringLiteral("\"%1\" is parted from its number \"%2\"")
                          .arg(first.section(QLatin1Char(' '), -1), number);
        if (first.isEmpty() || second.isEmpty() || !first.back().isLetter() || !second.front().isLetter())
            continue;
        const QString end = first.section(QLatin1Char(' '), -1), start = second.section(QLatin1Char(' '), 0, 0);
        // The letters the line ends with and those the next one starts with.
        QString tail, head;
        for (qsizetype k = end.size() - 1; k >= 0 && end[k].isLetter(); --k)
            tail.prepend(end[k].toLower());
        for (qsizetype k = 0; k < start.size() && start[k].isLetter(); ++k)
            head += start[k].toLower();
        // Two whole words on two lines ("test" / "Well") are a break
        // between words, whatever their letters make together.
        if (isWord(tail + head) && !(isWord(tail) && isWord(head)))
            faults << QStringLiteral("the word \"%1\" is broken into \"%2\" and \"%3\"").arg(end + start, end, start);
    }
    faults.removeDuplicates();
    return faults;
}

// The rows of a page's test headers whose cells are set at different
// sizes. A header's row is found by the label of its first cell (the
// location, who conducted the test, who performed the analysis, the
// aquifer's thickness or lithology); its cells are the texts drawn under
// clips of the same top, each in its own column.
QStringList HeaderRowsOfMixedSizes(const QList<TCanvasCall> &calls, const TCanvasMapping &page)
{
    QStringList labels;
    for (const char *label : {"Location:", "Test Conducted by:", "Analysis Performed by", "Scenario Performed by",
                              "Aquifer Thickness:", "Lithology:"})
        labels << QCoreApplication::translate("TTestHeaders", label);
    QStringList faults;
    for (const TCanvasCall &first : calls) {
        if (first.Op != TCanvasOp::Text || !first.Clipped || !(first.Mapping == page) ||
            std::none_of(labels.begin(), labels.end(), [&](const QString &l) { return first.Text.startsWith(l); }))
            continue;
        for (const TCanvasCall &c : calls)
            if (c.Op == TCanvasOp::Text && c.Clipped && c.Mapping == page && !c.Text.trimmed().isEmpty() &&
                c.DeviceClip.Top == first.DeviceClip.Top && c.DeviceClip.Left != first.DeviceClip.Left &&
                std::abs(c.Font.Height) != std::abs(first.Font.Height))
                faults << QStringLiteral("the header row of \"%1\" (%2 pt) sets \"%3\" at %4 pt")
                              .arg(first.Text)
                              .arg(PageFontHeight(first, page) * 72 / 254, 0, 'f', 1)
                              .arg(c.Text)
                              .arg(PageFontHeight(c, page) * 72 / 254, 0, 'f', 1);
    }
    faults.removeDuplicates();
    return faults;
}

// The charts of a page that stand side by side (their plots' frames at one
// height: the Lugeon diagrams of a row) whose bottom captions are set at
// different sizes. A chart's bottom caption is the lowest text without a
// digit drawn below its frame under its mapping.
QStringList CaptionsOfARowAtDifferentSizes(const QList<TCanvasCall> &calls, const TCanvasMapping &page)
{
    struct TChartCaption {
        int Top;
        QString Text;
        double Height;
    };
    QList<TChartCaption> captions;
    QList<TCanvasMapping> seen;
    for (const TCanvasCall &frame : calls) {
        if (frame.Op != TCanvasOp::Polygon || frame.Points.size() != 4 || frame.Mapping == page ||
            seen.contains(frame.Mapping))
            continue;
        seen << frame.Mapping;
        QRect box;
        for (const QPoint &p : frame.Points)
            box |= QRect(page.DPtoLP(frame.Mapping.LPtoDP(p)), QSize(1, 1));
        const TCanvasCall *lowest = nullptr;
        for (const TCanvasCall &c : calls)
            if (c.Op == TCanvasOp::Text && c.Mapping == frame.Mapping && !IsNumber(c.Text) &&
                !c.Text.trimmed().isEmpty() && ToPage(page, c.DeviceBox).Top >= box.bottom() &&
                (!lowest || c.DeviceBox.Top > lowest->DeviceBox.Top))
                lowest = &c;
        if (lowest)
            captions.push_back({box.top(), lowest->Text, PageFontHeight(*lowest, page)});
    }
    QStringList faults;
    for (qsizetype i = 0; i < captions.size(); ++i)
        for (qsizetype j = i + 1; j < captions.size(); ++j)
            if (std::abs(captions[i].Top - captions[j].Top) <= 2 &&
                std::abs(captions[i].Height - captions[j].Height) > 0.5)
                faults << QStringLiteral("the captions \"%1\" (%2 pt) and \"%3\" (%4 pt) of charts side by side")
                              .arg(captions[i].Text)
                              .arg(captions[i].Height * 72 / 254, 0, 'f', 1)
                              .arg(captions[j].Text)
                              .arg(captions[j].Height * 72 / 254, 0, 'f', 1);
    return faults;
}

// What is wrong with the texts of each page of the report printed onto
// the job's canvas.
QStringList CheckPages(RoadWindow &road, const PagedJob &job, const QString &where0, const QString &language)
{
    QStringList faults;
    TFormMain &window = road.Window();
    TReportPreview &preview = window.TabSheetReport->Logic();

    const TCanvasMapping mapping = PrinterMapping(window.PrintInfo1->Metrics());
    const TRect margin = preview.Margin();
    const TRect frame{margin.Left, margin.Top, preview.PaperWidth() - margin.Right,
                      preview.PaperHeight() - margin.Bottom};
    const TRect paper{0, 0, preview.PaperWidth(), preview.PaperHeight()};
    QList<int> starts = job.PageStarts;
    starts << static_cast<int>(job.Canvas.Calls.size());
    if (starts.size() < 2 || job.Canvas.CallsOf(TCanvasOp::Text).isEmpty())
        faults << where0 + QStringLiteral("nothing printed");
    for (int page = 0; page + 1 < starts.size(); ++page) {
        QList<TPlacedText> texts;
        QList<int> textCalls;
        const QString where = where0 + QStringLiteral("page %1: ").arg(page + 1);
        // What each call covers, and whether it stays on the paper.
        QList<QRectF> drawn;
        for (int i = starts[page]; i < starts[page + 1]; ++i) {
            const TCanvasCall &call = job.Canvas.Calls[i];
            drawn << DrawnBox(call, mapping);
            const QRectF &box = drawn.constLast();
            if (box.isValid() && !box.isEmpty() &&
                (box.left() < -Slack || box.top() < -Slack || box.right() > paper.Right + Slack ||
                 box.bottom() > paper.Bottom + Slack))
                faults << where +
                              QStringLiteral("a drawing (%1, %2, %3, %4)%5 leaves the paper")
                                  .arg(box.left())
                                  .arg(box.top())
                                  .arg(box.right())
                                  .arg(box.bottom())
                                  .arg(call.Op == TCanvasOp::Text ? QStringLiteral(", \"%1\",").arg(call.Text)
                                                                  : QString());
            if (call.Op != TCanvasOp::Text || call.Text.trimmed().isEmpty())
                continue;
            texts.push_back({call.Text, ToPage(mapping, call.DeviceBox), call.Clipped,
                             call.Clipped ? ToPage(mapping, call.DeviceClip) : TRect{}});
            textCalls.push_back(i);
        }
        const QList<TRule> rules =
            PageRules(job.Canvas.Calls.mid(starts[page], starts[page + 1] - starts[page]), mapping);
        const QList<TCanvasCall> pageCalls = job.Canvas.Calls.mid(starts[page], starts[page + 1] - starts[page]);
        for (const QString &fault : AxesWithoutNumbers(pageCalls, mapping) + ChartNumbersTooSmall(pageCalls, mapping) +
                                        MarkersCutByTheFrame(pageCalls, mapping) + LabelsOffTheirLines(pageCalls, mapping) +
                                        PlotsTooLow(pageCalls, mapping) + TextsTooSmall(pageCalls, mapping) +
                                        WordsBrokenInside(pageCalls) + HeaderRowsOfMixedSizes(pageCalls, mapping) +
                                        CaptionsOfARowAtDifferentSizes(pageCalls, mapping))
            faults << where + fault;
        // Lines drawn after a text, over it: a stream line over a contour
        // label, a chart's line over its numbers.
        for (int a = 0; a < texts.size(); ++a) {
            const TPlacedText &t = texts[a];
            const QRectF box(QPointF(t.Box.Left, t.Box.Top), QPointF(t.Box.Right, t.Box.Bottom));
            for (int i = textCalls[a] + 1; i < starts[page + 1]; ++i) {
                const QRectF &over = drawn[i - starts[page]];
                if (!over.isValid() || !over.adjusted(-1, -1, 1, 1).intersects(box))
                    continue;
                const QList<TSegment> segments = DrawnSegments(job.Canvas.Calls[i], mapping);
                const auto crossing = std::find_if(segments.begin(), segments.end(),
                                                   [&t](const TSegment &s) { return Crosses(s, t.Box); });
                if (crossing != segments.end()) {
                    faults << where + Describe(t) +
                                  QStringLiteral(" is struck through by a line drawn over it (%1, %2)-(%3, %4)")
                                      .arg(qRound(crossing->From.x()))
                                      .arg(qRound(crossing->From.y()))
                                      .arg(qRound(crossing->To.x()))
                                      .arg(qRound(crossing->To.y()));
                    break;
                }
            }
        }
        for (int a = 0; a < texts.size(); ++a) {
            const TPlacedText &t = texts[a];
            if (t.Text.contains(QChar(0x2026)))
                faults << where + Describe(t) + QStringLiteral(" is cut short");
            for (const TRule &rule : rules)
                if (!Crosses(rule, t.Box) && Touches(rule, t.Box)) {
                    faults << where + Describe(t) +
                                  QStringLiteral(" touches the line (%1, %2)-(%3, %4)")
                                      .arg(rule.From.x())
                                      .arg(rule.From.y())
                                      .arg(rule.To.x())
                                      .arg(rule.To.y());
                    break;
                }
            for (const TRule &rule : rules)
                if (Crosses(rule, t.Box)) {
                    faults << where + Describe(t) +
                                  QStringLiteral(" crosses the line (%1, %2)-(%3, %4)")
                                      .arg(rule.From.x())
                                      .arg(rule.From.y())
                                      .arg(rule.To.x())
                                      .arg(rule.To.y());
                    break;
                }
            if (language != QLatin1String("en") && EnglishReportWords().match(t.Text).hasMatch())
                faults << where + Describe(t) + QStringLiteral(" is English");
            if (language == QLatin1String("en") && GermanReportWords().match(t.Text).hasMatch())
                faults << where + Describe(t) + QStringLiteral(" is German");
            if (!Inside(t.Box, frame))
                faults << where + Describe(t) + QStringLiteral(" leaves the page frame");
            if (t.Clipped && !Inside(t.Box, t.Clip))
                faults << where + Describe(t) +
                              QStringLiteral(" leaves its cell (%1, %2, %3, %4)")
                                  .arg(t.Clip.Left)
                                  .arg(t.Clip.Top)
                                  .arg(t.Clip.Right)
                                  .arg(t.Clip.Bottom);
            for (int b = a + 1; b < texts.size(); ++b)
                if (Overlap(t.Box, texts[b].Box))
                    faults << where + Describe(t) + QStringLiteral(" overlaps ") + Describe(texts[b]);
        }
    }
    return faults;
}

// The paper chosen in the printer setup, and whether the report is
// printed on it at every font size or at the smallest, the default and the
// largest only (the papers between the smallest and the common ones).
struct TPaper {
    const char *Name;
    QPageSize::PageSizeId Size;
    QPageLayout::Orientation Orientation;
    bool EveryFont = true;
};

const TPaper A4Portrait{"A4 portrait", QPageSize::A4, QPageLayout::Portrait};
const TPaper A5Portrait{"A5 portrait", QPageSize::A5, QPageLayout::Portrait};
const TPaper A5Landscape{"A5 landscape", QPageSize::A5, QPageLayout::Landscape};
// A5, the smallest paper, is swept on its own (below), also with every
// option at its extremes.
const TPaper Papers[] = {A4Portrait,
                         {"A4 landscape", QPageSize::A4, QPageLayout::Landscape},
                         {"Letter portrait", QPageSize::Letter, QPageLayout::Portrait},
                         {"Letter landscape", QPageSize::Letter, QPageLayout::Landscape},
                         {"A3 portrait", QPageSize::A3, QPageLayout::Portrait, false},
                         {"A3 landscape", QPageSize::A3, QPageLayout::Landscape, false},
                         {"Legal portrait", QPageSize::Legal, QPageLayout::Portrait, false},
                         {"Legal landscape", QPageSize::Legal, QPageLayout::Landscape, false}};

// Printer Setup: a PDF file on that paper, as the dialog leaves the printer.
void ChoosePaper(RoadWindow &road, const TPaper &paper, const QString &folder)
{
    TFormMain &window = road.Window();
    QPrinter &printer = window.PrintInfo1->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(folder).filePath(QStringLiteral("printer.pdf")));
    printer.setPageSize(QPageSize(paper.Size));
    printer.setPageOrientation(paper.Orientation);
    window.FilePrintSetupAccept();
}

// The site map's options of its appearance panel ("Axis labels",
// "Scalebar"), and, where the active pumping test has an analysed data
// set, its contours with their labels, the shading and the stream lines of
// the regional flow seeded along the map's borders.
void ShowMapOptions(TProject &project, bool shown)
{
    project.ContourMap()->SetAxisLabels(shown);
    project.SetShowScalebar(shown);
    TPumptest *test = project.ActivePT();
    if (!shown || !test || !test->Analysis(0) || test->Analysis(0)->Count() == 0)
        return;
    project.SetContourPumptest(test);
    project.SetContourAnalysis(test->Analysis(0));
    project.SetContourAnalysisDatalist(test->Analysis(0)->Datalist(0));
    project.ContourMap()->SetShowContours(true);
    project.ContourMap()->SetShowColors(true);
    project.ContourMap()->SetLineLabels(true);
    project.SetShow_GWS(true);
    project.SetGWS_AutoSeedBorder(true);
}

// Prints every node of the report tree of the open project, all ticked, at
// every report font size the user can choose (set with the report tab's
// font buttons, from the smallest up), and returns what is wrong with the
// texts of each page and which numbers of the cells a size loses or
// changes against the smallest size.
// With each size's print, also what extra finds (given the size and the
// printed canvas).
using TSizeCheck = std::function<QStringList(int size, const TRecordingCanvas &printed)>;
QStringList CheckFonts(RoadWindow &road, const QString &name, const QString &language, int *pages = nullptr,
                       bool compareNumbers = true, bool everyFont = true, const std::span<const int> sizes = {},
                       const TSizeCheck &extra = {});

QStringList CheckExample(const QString &example, const QString &language)
{
    RoadWindow road;
    // The language as a user chooses it in the running program.
    if (!Languages().Switch(language))
        return {language + QStringLiteral(": no translation")};
    road.OpenExample(example);
    return CheckFonts(road, example, language);
}

QStringList CheckFonts(RoadWindow &road, const QString &example, const QString &language, int *pages,
                       bool compareNumbers, bool everyFont, const std::span<const int> sizes, const TSizeCheck &extra)
{
    QStringList faults;
    road.ShowPage(TMainPage::Report);
    TReportTab &tab = *road.Window().TabSheetReport;
    while (ReportFontSize > MinReportFontSize)
        tab.BtnFontSizeDecrease->trigger();
    QStringList smallest;
    int smallestPages = 0;
    for (int size = MinReportFontSize;; ++size) {
        const bool chosen = sizes.empty() ? everyFont || size == MinReportFontSize || size == 9 ||
                                                size == MaxReportFontSize
                                          : std::find(sizes.begin(), sizes.end(), size) != sizes.end();
        if (!chosen) {
            if (size == MaxReportFontSize)
                break;
            tab.BtnFontSizeIncrease->trigger();
            continue;
        }
        PagedJob job(road.Window().PrintInfo1->Metrics());
        PrintEveryNode(road, job);
        if (pages)
            *pages = std::max(*pages, static_cast<int>(job.PageStarts.size()));
        const QString where = QStringLiteral("%1 (%2, %3 pt), ").arg(example, language).arg(size);
        faults << CheckPages(road, job, where, language);
        if (extra)
            for (const QString &fault : extra(size, job.Canvas))
                faults << where + fault;
        // The report as a PDF file in RAVELIN_TEST_OUTPUT, when that names
        // a folder, at the default and the largest size, to be looked at.
        const QString output = qEnvironmentVariable("RAVELIN_TEST_OUTPUT");
        if (!output.isEmpty() && (size == 9 || size == MaxReportFontSize)) {
            const QString base = QString(example).remove(QStringLiteral(".rvn")).replace(
                QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("-"));
            const QString file = QDir(output).filePath(QStringLiteral("%1-%2-%3pt.pdf").arg(base, language).arg(size));
            CreatePDF(*road.Window().PrintInfo1, QString(), [file] { return file; },
                      [&road](TPrintJob &pdf) {
                          PrintEveryNode(road, pdf);
                          return true;
                      });
        }
        // Where the page count changes with the size, or the count of the
        // test headers the pages repeat (a short page moves a chart or a
        // table on to a page under the page header alone), the headers
        // change the count of their numbers: then each number is to be
        // found, however often.
        QStringList numbers = compareNumbers ? CellNumbers(job.Canvas) : QStringList();
        const int pages = static_cast<int>(job.PageStarts.size()) + 10000 * TestHeaders(job.Canvas);
        if (size == MinReportFontSize) {
            smallest = numbers;
            smallestPages = pages;
        } else if (pages != smallestPages) {
            QStringList once = smallest;
            once.removeDuplicates();
            numbers.removeDuplicates();
            if (numbers != once)
                faults << where + QStringLiteral("the cells lose the numbers %1 and show %2 in their place")
                                      .arg(Without(once, numbers).join(QLatin1Char(' ')),
                                           Without(numbers, once).join(QLatin1Char(' ')));
        } else {
            // A table too wide for the paper at one size is split into
            // blocks of columns, each led by the row's number and name: a
            // number shown in more copies is no fault; one lost, or one
            // shown that was not there, is.
            const QStringList lost = Without(smallest, numbers);
            QStringList added = Without(numbers, smallest);
            added.removeIf([&smallest](const QString &n) { return smallest.contains(n); });
            if (!lost.isEmpty() || !added.isEmpty())
                faults << where + QStringLiteral("the cells lose the numbers %1 and show %2 in their place")
                                      .arg(lost.join(QLatin1Char(' ')), added.join(QLatin1Char(' ')));
        }
        if (size == MaxReportFontSize)
            break;
        tab.BtnFontSizeIncrease->trigger();
        if (ReportFontSize != size + 1)
            return faults << where + QStringLiteral("\"Increase font size\" did not give %1 pt").arg(size + 1);
    }
    return faults;
}

// Where the contour levels of the site map on the screen differ from those
// of the printed site plan: the screen's map is painted as its tab shows
// it, then the report printed.
QString LevelsDifferOnPaper(RoadWindow &road)
{
    TProject &project = *road.Frame().Project;
    road.ShowPage(TMainPage::Siteplan);
    TRecordingCanvas screen;
    road.Window().TabSheetSiteplan->Logic().PaintBoxMapPaint(screen);
    const TVec onScreen = project.ContourMap()->Z();
    PagedJob job(road.Window().PrintInfo1->Metrics());
    PrintEveryNode(road, job);
    const TVec onPaper = project.ContourMap()->Z();
    const auto text = [](const TVec &z) {
        QStringList levels;
        for (Eigen::Index i = 0; i < z.size(); ++i)
            levels << QString::number(z[i], 'g', 8);
        return levels.join(QLatin1Char(' '));
    };
    if (text(onScreen) == text(onPaper))
        return {};
    return QStringLiteral("the screen's contour levels %1 are printed as %2").arg(text(onScreen), text(onPaper));
}

// The wells of the site map that the printed site plan (the report's first
// page) leaves out: a well of a test the map shows, with coordinates, whose
// head lies outside the map's frame or whose name the page does not print.
// The map keeps the user's scale and origin on every paper, so on smaller
// paper it shows less, on the site-map page as on the plan; with `rescaled`
// the map's "Re-scale" is clicked first, as a user does to bring every well
// onto it.
QStringList WellsOffThePrintedMap(RoadWindow &road, bool rescaled)
{
    if (rescaled) {
        road.ShowPage(TMainPage::Siteplan);
        road.Trigger(QStringLiteral("BtnMapRescale"));
    }
    TProject &project = *road.Frame().Project;
    PagedJob job(road.Window().PrintInfo1->Metrics());
    PrintEveryNode(road, job);
    const int end = job.PageStarts.size() > 1 ? job.PageStarts[1] : static_cast<int>(job.Canvas.Calls.size());
    const TCanvasMapping page = PrinterMapping(road.Window().PrintInfo1->Metrics());
    QStringList faults;
    for (int i = 0; i < project.Wells()->Count(); ++i) {
        const TWell *well = project.Well(i);
        bool shown = false;
        for (int t = 0; t < project.Count(); ++t)
            if (TTest *test = project.Test(t); test && test->ShowInMap() && test->WellIsUsed(well))
                shown = true;
        if (!shown || std::isnan(well->X()) || std::isnan(well->Y()))
            continue;
        const int x = project.WorldToMapX(well->X()), y = project.WorldToMapY(well->Y());
        const bool named = std::any_of(job.Canvas.Calls.begin(), job.Canvas.Calls.begin() + end,
                                       [&](const TCanvasCall &c) {
                                           return c.Op == TCanvasOp::Text && !(c.Mapping == page) &&
                                                  c.Text == well->Name();
                                       });
        if (x < 0 || x > project.MapWidth() || y < 0 || y > project.MapHeight() || !named)
            faults << QStringLiteral("the well \"%1\" (%2, %3) lies off the printed map of %4 × %5 (0.1 mm)")
                          .arg(well->Name())
                          .arg(x)
                          .arg(y)
                          .arg(project.MapWidth())
                          .arg(project.MapHeight());
    }
    return faults;
}

class ReportTextLayoutTest : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        Languages().SetFolders({QStringLiteral(RAVELIN_QM_DIR)});
    }
    void TearDown() override
    {
        Languages().Switch(QStringLiteral("en"));
        Languages().SetFolders({});
    }
};

} // namespace

TEST_P(ReportTextLayoutTest, EveryTextStaysInTheFrameInItsCellAndClearOfTheOthers)
{
    const QStringList examples = RoadWindow::ExampleFiles();
    ASSERT_FALSE(examples.isEmpty());
    for (const QString &example : examples) {
        const QStringList faults = CheckExample(example, QString::fromLatin1(GetParam()));
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first of them:\n"
                                      << faults.mid(0, 25).join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportTextLayoutTest, ::testing::Values("en", "de"));

// Every example on each paper but the portrait A4 of the test above, and
// on all of them with the site map's options ticked: axis labels and scale
// bar, contours with their labels, shading and stream lines. On every paper
// the printed site plan shows every well of the map.
class ReportPaperLayoutTest : public ReportTextLayoutTest {};

void SweepPapers(const QString &language, std::span<const TPaper> papers)
{
    const QStringList examples = RoadWindow::ExampleFiles();
    ASSERT_FALSE(examples.isEmpty());
    QTemporaryDir folder;
    for (const QString &example : examples)
        for (const TPaper &paper : papers)
            for (const bool options : {false, true}) {
                if (!options && QLatin1String(paper.Name) == QLatin1String(A4Portrait.Name))
                    continue;
                RoadWindow road;
                ASSERT_TRUE(Languages().Switch(language));
                ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
                ChoosePaper(road, paper, folder.path());
                ShowMapOptions(*road.Frame().Project, options);
                const QString name = QStringLiteral("%1, %2%3")
                                         .arg(example, QString::fromLatin1(paper.Name),
                                              options ? QStringLiteral(", map options") : QString());
                const QStringList faults = CheckFonts(road, name, language, nullptr, true, paper.EveryFont);
                EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first of them:\n"
                                              << faults.mid(0, 25).join(QLatin1Char('\n')).toStdString();
                if (options) {
                    EXPECT_EQ(LevelsDifferOnPaper(road), QString()) << name.toStdString();
                }
                // The examples' maps fit their wells on every paper but A5.
                const bool rescaled = QLatin1String(paper.Name).startsWith(QLatin1String("A5"));
                EXPECT_EQ(WellsOffThePrintedMap(road, rescaled).join(QLatin1Char('\n')), QString())
                    << name.toStdString();
            }
}

TEST_P(ReportPaperLayoutTest, EveryPaperAndMapOptionKeepsEveryDrawingOnThePaperAndEveryTextWhole)
{
    SweepPapers(QString::fromLatin1(GetParam()), Papers);
}

TEST_P(ReportPaperLayoutTest, OnA5EveryDrawingStaysOnThePaperAndEveryTextWhole)
{
    SweepPapers(QString::fromLatin1(GetParam()), std::array{A5Portrait, A5Landscape});
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportPaperLayoutTest, ::testing::Values("en", "de"));

// The report options at the values furthest apart that their dialogs take
// (the layout dialogs of the report tree, the title block and logo of the
// options), with report titles of 110 characters, on the smallest paper,
// portrait and landscape, at the smallest, the default and the largest
// font. The Lugeon summary's widths and row height are the extremes its
// dialog takes on that paper.
struct TReportOptions {
    const char *Name;
    bool On;                 // every column, graph and option on, or off
    int Graphs;              // Lugeon summary graphs: 0 to 3
    bool WideInterval;       // the "Test Interval" column at its widest, "Result" at its narrowest; or the other way
    bool HighRows;           // the rows at their highest, or their lowest
};

// The report settings a test changes, put back when it ends.
struct TSavedReportSettings {
    bool wellImage = WellImage, analysesAverage = AnalysesAverage, trendTTest = TrendTTest, trendGraph = TrendGraph,
         atmGraph = AtmGraph, pwDist = AnalysisPWDist, hideS = HideStorativity, titleblock = DrawTitleblock,
         frame = DrawFrame, lugeons = WDLugeonChart, flowP = WDFlowPChart, pressure = WDPressureChart;
    int wellColumns = WellColumns, analysesColumns = AnalysesColumns, trendColumns = TrendDataColumns,
        atmColumns = AtmDataColumns, logo = LogoStyle, col1 = WDCol1, col3 = WDCol3, row = WDRowHeight;
    ~TSavedReportSettings()
    {
        WellImage = wellImage;
        AnalysesAverage = analysesAverage;
        TrendTTest = trendTTest;
        TrendGraph = trendGraph;
        AtmGraph = atmGraph;
        AnalysisPWDist = pwDist;
        HideStorativity = hideS;
        DrawTitleblock = titleblock;
        DrawFrame = frame;
        WDLugeonChart = lugeons;
        WDFlowPChart = flowP;
        WDPressureChart = pressure;
        WellColumns = wellColumns;
        AnalysesColumns = analysesColumns;
        TrendDataColumns = trendColumns;
        AtmDataColumns = atmColumns;
        LogoStyle = logo;
        WDCol1 = col1;
        WDCol3 = col3;
        WDRowHeight = row;
    }
};

// Sets the options as their dialogs store them; the Lugeon summary's
// layout at the extremes its dialog takes on the paper in use (which the
// dialog's own check confirms).
void SetReportOptions(RoadWindow &road, const TReportOptions &o)
{
    const bool on = o.On;
    WellImage = on;
    WellColumns = on ? 4095 : 1;
    AnalysesColumns = on ? 63 : 2;
    AnalysesAverage = on;
    AnalysisPWDist = !on;
    HideStorativity = on;
    TrendTTest = on;
    TrendGraph = on;
    TrendDataColumns = on ? 1 : 2;
    AtmGraph = on;
    AtmDataColumns = on ? 1 : 2;
    LogoStyle = on ? 2 : 0;
    DrawTitleblock = on;
    DrawFrame = on;
    TLugeonSummaryLayout lugeon;
    lugeon.Pressure = o.Graphs >= 1;
    lugeon.FlowP = o.Graphs >= 2;
    lugeon.Lugeons = o.Graphs >= 3;
    const TLugeonSummaryRoom room = LugeonSummaryRoom(road.Window().TabSheetReport->Logic());
    using L = TLugeonSummaryLayout;
    const int columns = std::min(room.Width / 10 - lugeon.Graphs() * L::MinGraphWidth, L::MaxCol1 + L::MaxCol3);
    const int wide = std::min(columns - L::MinColumn, o.WideInterval ? L::MaxCol1 : L::MaxCol3);
    lugeon.Col1 = o.WideInterval ? wide : L::MinColumn;
    lugeon.Col3 = o.WideInterval ? L::MinColumn : wide;
    lugeon.RowHeight = o.HighRows ? std::min(L::MaxRowHeight, room.RowsHeight / 10)
                                  : (lugeon.Graphs() > 0 ? L::MinRowHeightWithGraphs : L::MinRowHeight);
    ASSERT_EQ(lugeon.Refusal(room), QString()) << o.Name;
    lugeon.ToSettings();
    // Report titles of 110 characters on every test.
    const QString title = QStringLiteral("Long custom report title of one hundred and ten characters, as a "
                                         "client asked for it on each one page of ours.");
    ASSERT_EQ(title.size(), 110);
    TProject &project = *road.Frame().Project;
    for (int t = 0; t < project.Count(); ++t)
        if (TTest *test = project.Test(t)) {
            test->SetCustomAnalysisReportTitle(on ? title : QString());
            test->SetCustomWLReportTitle(on ? title : QString());
        }
}

const TReportOptions OptionSets[] = {
    {"every option on, the widest interval column, the highest rows", true, 3, true, true},
    {"every option off, the widest result column, the lowest rows", false, 3, false, false},
    {"one Lugeon graph, the widest interval column, the lowest rows", true, 1, true, false},
    {"no Lugeon graph, the widest result column, the highest rows", false, 0, false, true},
};

TEST_P(ReportPaperLayoutTest, EveryOptionOnTheSmallestPaperKeepsEveryTextWhole)
{
    const QString language = QString::fromLatin1(GetParam());
    const QStringList examples = RoadWindow::ExampleFiles();
    ASSERT_FALSE(examples.isEmpty());
    QTemporaryDir folder;
    const TSavedReportSettings saved;
    for (const TPaper &paper : {A5Portrait, A5Landscape})
        for (const TReportOptions &options : OptionSets)
            for (const QString &example : examples) {
                RoadWindow road;
                ASSERT_TRUE(Languages().Switch(language));
                ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
                ChoosePaper(road, paper, folder.path());
                ASSERT_NO_FATAL_FAILURE(SetReportOptions(road, options));
                const QString name = QStringLiteral("%1, %2, %3")
                                         .arg(example, QString::fromLatin1(paper.Name), QString::fromLatin1(options.Name));
                const QStringList faults = CheckFonts(road, name, language, nullptr, false, false);
                EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first of them:\n"
                                              << faults.mid(0, 25).join(QLatin1Char('\n')).toStdString();
            }
}

// Names as a client words them, with spaces: a project, client and
// location of 70 to 110 characters, and well names of about 60 that keep
// the well's own name ("PW 1") at their start.
void GiveLongNames(RoadWindow &road, bool locationOnly)
{
    TProject &project = *road.Frame().Project;
    project.SetLocation(QStringLiteral("Example wellfield north of the village, between the railway embankment "
                                       "and the river meadows"));
    if (locationOnly)
        return;
    project.SetName(QStringLiteral("Groundwater development for the public water supply of the eastern district"));
    project.SetClient(QStringLiteral("Municipal Water Works and Drainage Association of the Lower Valley, "
                                     "Department of Hydrogeology"));
    for (int i = 0; i < project.Wells()->Count(); ++i)
        if (TWell *well = project.Well(i))
            well->SetName(QStringLiteral("%1 Unterwasser meadow, north bank of the old mill race")
                              .arg(well->Name())
                              .left(60));
    road.Window().PagePT->WellsView->BuildWellsGrid();
}

// The words (runs of letters) of the texts a report prints.
QSet<QString> PrintedWords(const TRecordingCanvas &printed)
{
    static const QRegularExpression apart(QStringLiteral("[^\\p{L}]+"));
    QSet<QString> words;
    for (const TCanvasCall &call : printed.CallsOf(TCanvasOp::Text))
        for (const QString &word : call.Text.split(apart, Qt::SkipEmptyParts))
            words.insert(word);
    return words;
}

// The long names on every paper the printer setup offers and the report
// takes, against portrait A4 at the same font: every text inside the frame
// and its cell, whole, one size in each header row, and every word printed
// on A4 printed whole on the other paper too. Each print takes a while:
// A4 and A5 portrait at every font; A5 landscape, A4 landscape, Letter
// portrait and Legal landscape (the widest page) at the smallest, the
// default and the largest (about a minute a language). With
// RAVELIN_TEST_OUTPUT the reports at 9 and 14 pt are written as PDF files.
void SweepLongNames(const QString &language, bool locationOnly)
{
    const QStringList examples = RoadWindow::ExampleFiles();
    ASSERT_FALSE(examples.isEmpty());
    QTemporaryDir folder;
    const int every[] = {6, 7, 8, 9, 10, 11, 12, 13, 14};
    const int three[] = {MinReportFontSize, 9, MaxReportFontSize};
    struct TLongNamePaper {
        TPaper Paper;
        std::span<const int> Sizes;
    };
    const TLongNamePaper papers[] = {
        {A4Portrait, every},
        {A5Portrait, every},
        {A5Landscape, three},
        {{"A4 landscape", QPageSize::A4, QPageLayout::Landscape}, three},
        {{"Letter portrait", QPageSize::Letter, QPageLayout::Portrait}, three},
        {{"Legal landscape", QPageSize::Legal, QPageLayout::Landscape}, three},
    };
    for (const QString &example : examples) {
        // The words of A4 at each font.
        std::map<int, QSet<QString>> onA4;
        for (const TLongNamePaper &paper : papers) {
            RoadWindow road;
            ASSERT_TRUE(Languages().Switch(language));
            ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
            ChoosePaper(road, paper.Paper, folder.path());
            GiveLongNames(road, locationOnly);
            const bool base = QLatin1String(paper.Paper.Name) == QLatin1String(A4Portrait.Name);
            const QString name = QStringLiteral("%1 with long names, %2").arg(example, QString::fromLatin1(paper.Paper.Name));
            const auto words = [&](int size, const TRecordingCanvas &printed) {
                if (base) {
                    onA4[size] = PrintedWords(printed);
                    return QStringList();
                }
                const auto a4 = onA4.find(size);
                if (a4 == onA4.end())
                    return QStringList();
                QStringList lost = (a4->second - PrintedWords(printed)).values();
                lost.sort();
                return lost.isEmpty() ? QStringList()
                                      : QStringList{QStringLiteral("words printed on A4 and not whole here: ") +
                                                    lost.join(QStringLiteral(", "))};
            };
            const QStringList faults = CheckFonts(road, name, language, nullptr, false, false, paper.Sizes, words);
            EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first of them:\n"
                                          << faults.mid(0, 25).join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_P(ReportPaperLayoutTest, ALongLocationOnEveryPaperKeepsEveryWordWhole)
{
    SweepLongNames(QString::fromLatin1(GetParam()), true);
}

// A long project name and client and well names of 60 characters: the
// site map places each well's name on another side of its symbol or breaks
// it between words, inside the map and clear of the other names; the page
// header's rows and the rows of the results and wells tables grow for the
// lines of a long name at their font; a legend entry wider than the plot
// runs on under the margin right of it.
TEST_P(ReportPaperLayoutTest, LongNamesOnEveryPaperKeepEveryWordWhole)
{
    SweepLongNames(QString::fromLatin1(GetParam()), false);
}

// A project of many analyses, its report well past a hundred pages, made
// as a user makes it: Analysis > Duplicate on the shown analysis again and
// again, each copy named after the one before, so the names grow ("… - Copy
// - Copy - …"). The summary's rows are as tall as their texts and break from
// page to page whole, inside the table's frame, on the lowest and the
// highest page (A4 landscape, Legal portrait), at the smallest, the default
// and the largest font: the rows a page holds follow its height and the
// font, and each print of the long report takes a while (the paper sweep
// above prints every font on A4 and Letter); a name
// longer than a page still stays inside its cell.
TEST_P(ReportPaperLayoutTest, ALongReportBreaksItsPagesBetweenWholeRows)
{
    const QString language = QString::fromLatin1(GetParam());
    QTemporaryDir folder;
    // Not A5 portrait: there the longest names (a hundred copies) need more
    // lines than a page holds, and are set below 6 pt to stay in their cell.
    const TPaper longReportPapers[] = {{"A4 landscape", QPageSize::A4, QPageLayout::Landscape, false},
                                       {"Legal portrait", QPageSize::Legal, QPageLayout::Portrait, false}};
    for (const TPaper &paper : longReportPapers) {
        RoadWindow road;
        ASSERT_TRUE(Languages().Switch(language));
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
        TTest *test = road.Frame().Project->ActivePT();
        ASSERT_NE(test, nullptr);
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        const int analyses = test->AnalysisList()->Count();
        for (int i = 1; i <= 110; ++i)
            ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisDuplicate")));
        ASSERT_EQ(test->AnalysisList()->Count(), analyses + 110);
        ChoosePaper(road, paper, folder.path());
        int pages = 0;
        QStringList faults =
            CheckFonts(road, QStringLiteral("many analyses, %1").arg(QString::fromLatin1(paper.Name)), language, &pages,
                       false, paper.EveryFont);
        // A name of a hundred copies cannot be shown whole in a header's
        // cell or in a row as high as a page: it is set smaller than its
        // row and cut, inside its cell, which the other checks hold it to.
        // Every other text is whole.
        const QString copy =
            QCoreApplication::translate("TAnalysis", "%1 - Copy").arg(QString()).remove(QLatin1Char('-')).trimmed();
        // A line of such a name, wrapped in its cell, may hold only copies.
        const auto onlyCopies = [&copy](const QString &fault) {
            const qsizetype open = fault.indexOf(QStringLiteral(": \"")), close = fault.lastIndexOf(QLatin1Char('"'));
            if (open < 0 || close <= open + 3)
                return false;
            return fault.mid(open + 3, close - open - 3).remove(copy).remove(QLatin1Char('-')).trimmed().isEmpty();
        };
        faults.removeIf([&copy, &onlyCopies](const QString &fault) {
            // Such a name is set smaller alone, below the size of its row.
            const qsizetype sets = fault.indexOf(QStringLiteral(") sets \""));
            return (fault.endsWith(QStringLiteral(" is cut short")) && fault.contains(copy)) ||
                   (sets > 0 && fault.indexOf(copy, sets) > 0) ||
                   (fault.endsWith(QStringLiteral(" pt high")) &&
                    (fault.contains(copy + QStringLiteral(" - ") + copy) || onlyCopies(fault)));
        });
        EXPECT_GT(pages, 100);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first of them:\n"
                                      << faults.mid(0, 25).join(QLatin1Char('\n')).toStdString();
        // Closing asks whether to save the copies, in the language shown: no.
        road.AnswerNextDialog([](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            ASSERT_TRUE(box && box->button(QMessageBox::No));
            box->button(QMessageBox::No)->click();
        });
    }
}

TEST_F(ReportTextLayoutTest, GermanPagesPrintDatesInTheGermanFormat)
{
    RoadWindow road;
    ASSERT_TRUE(Languages().Switch(QStringLiteral("de")));
    road.OpenExample(QStringLiteral("pumping_test_recovery.rvn"));
    const TProject &project = *road.Window().Frame().Project;
    ASSERT_NE(project.ActivePT(), nullptr);
    const QDate date = DateOfDateTime(project.ActivePT()->Date());
    ASSERT_TRUE(date.isValid());
    PagedJob job(road.Window().PrintInfo1->Metrics());
    PrintEveryNode(road, job);
    // Day, month and four-digit year with points, whatever the default locale.
    const QString german = QStringLiteral("%1.%2.%3")
                               .arg(date.day(), 2, 10, QLatin1Char('0'))
                               .arg(date.month(), 2, 10, QLatin1Char('0'))
                               .arg(date.year());
    QStringList texts;
    for (const TCanvasCall &call : job.Canvas.CallsOf(TCanvasOp::Text))
        texts << call.Text;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return t.contains(german); }))
        << german.toStdString() << " is printed nowhere";
}
