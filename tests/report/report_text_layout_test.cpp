// Every text of every printed page of every example, in English and in
// German, as the print command lays it out and measured with the fonts it
// prints with: inside the page frame, clear of every other text, inside the
// cell or column it is drawn into, across none of the lines of the page's
// headers and tables (raised exponents included), and whole, never cut
// short with "…".
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "analysis/pumptest.h"
#include "app/language.h"
#include "datapages/test_page_logic.h"
#include "canvas/recording_canvas.h"
#include "model/project.h"
#include "report/print_info.h"
#include "report/report_preview.h"
#include "report/report_print.h"
#include "report/report_tab.h"
#include "report/data_report_pages.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "support/road_window.h"

namespace {

// A print job on a recording canvas that notes where each page begins.
class PagedJob : public TPrintJob {
public:
    TCanvas &Begin(const QString &) override
    {
        PageStarts = {0};
        return Canvas;
    }
    void NewPage() override { PageStarts << static_cast<int>(Canvas.Calls.size()); }
    void End() override {}

    TRecordingCanvas Canvas = [] {
        TRecordingCanvas canvas;
        canvas.PrintedFontMetrics = true;
        return canvas;
    }();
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

// The numbers of a that b lacks (each as often as it is missing).
QStringList Without(QStringList a, const QStringList &b)
{
    for (const QString &n : b)
        a.removeOne(n);
    return a;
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
    QList<int> starts = job.PageStarts;
    starts << static_cast<int>(job.Canvas.Calls.size());
    if (starts.size() < 2 || job.Canvas.CallsOf(TCanvasOp::Text).isEmpty())
        faults << where0 + QStringLiteral("nothing printed");
    for (int page = 0; page + 1 < starts.size(); ++page) {
        QList<TPlacedText> texts;
        QList<bool> pageTexts;
        for (int i = starts[page]; i < starts[page + 1]; ++i) {
            const TCanvasCall &call = job.Canvas.Calls[i];
            if (call.Op != TCanvasOp::Text || call.Text.trimmed().isEmpty())
                continue;
            texts.push_back({call.Text, ToPage(mapping, call.DeviceBox), call.Clipped,
                             call.Clipped ? ToPage(mapping, call.DeviceClip) : TRect{}});
            pageTexts.push_back(call.Mapping == mapping);
        }
        const QList<TRule> rules =
            PageRules(job.Canvas.Calls.mid(starts[page], starts[page + 1] - starts[page]), mapping);
        const QString where = where0 + QStringLiteral("page %1: ").arg(page + 1);
        for (int a = 0; a < texts.size(); ++a) {
            const TPlacedText &t = texts[a];
            if (t.Text.contains(QChar(0x2026)))
                faults << where + Describe(t) + QStringLiteral(" is cut short");
            for (const TRule &rule : rules)
                if (pageTexts[a] && Crosses(rule, t.Box)) {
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

// Prints every node of the report tree of the example, all ticked, at
// every report font size the user can choose (set with the report tab's
// font buttons, from the smallest up), and returns what is wrong with the
// texts of each page and which numbers of the cells a size loses or
// changes against the smallest size.
QStringList CheckExample(const QString &example, const QString &language)
{
    QStringList faults;
    RoadWindow road;
    // The language as a user chooses it in the running program.
    if (!Languages().Switch(language))
        return {language + QStringLiteral(": no translation")};
    road.OpenExample(example);
    road.ShowPage(TMainPage::Report);
    TReportTab &tab = *road.Window().TabSheetReport;
    while (ReportFontSize > MinReportFontSize)
        tab.BtnFontSizeDecrease->trigger();
    QStringList smallest;
    for (int size = MinReportFontSize;; ++size) {
        PagedJob job;
        PrintEveryNode(road, job);
        const QString where = QStringLiteral("%1 (%2, %3 pt), ").arg(example, language).arg(size);
        faults << CheckPages(road, job, where, language);
        // The report as a PDF file in RAVELIN_TEST_OUTPUT, when that names
        // a folder, at the default and the largest size, to be looked at.
        const QString output = qEnvironmentVariable("RAVELIN_TEST_OUTPUT");
        if (!output.isEmpty() && (size == 9 || size == MaxReportFontSize)) {
            const QString file = QDir(output).filePath(
                QStringLiteral("%1-%2-%3pt.pdf").arg(QFileInfo(example).completeBaseName(), language).arg(size));
            CreatePDF(*road.Window().PrintInfo1, QString(), [file] { return file; },
                      [&road](TPrintJob &pdf) {
                          PrintEveryNode(road, pdf);
                          return true;
                      });
        }
        const QStringList numbers = CellNumbers(job.Canvas);
        if (size == MinReportFontSize)
            smallest = numbers;
        else if (numbers != smallest)
            faults << where + QStringLiteral("the cells lose the numbers %1 and show %2 in their place")
                                  .arg(Without(smallest, numbers).join(QLatin1Char(' ')),
                                       Without(numbers, smallest).join(QLatin1Char(' ')));
        if (size == MaxReportFontSize)
            break;
        tab.BtnFontSizeIncrease->trigger();
        if (ReportFontSize != size + 1)
            return faults << where + QStringLiteral("\"Increase font size\" did not give %1 pt").arg(size + 1);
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

TEST_F(ReportTextLayoutTest, GermanPagesPrintDatesInTheGermanFormat)
{
    RoadWindow road;
    ASSERT_TRUE(Languages().Switch(QStringLiteral("de")));
    road.OpenExample(QStringLiteral("pumping_test_recovery.rvn"));
    const TProject &project = *road.Window().Frame().Project;
    ASSERT_NE(project.ActivePT(), nullptr);
    const QDate date = DateOfDateTime(project.ActivePT()->Date());
    ASSERT_TRUE(date.isValid());
    PagedJob job;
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
