// The site plan's size set by hand and the paper it prints on, in the main
// window as the program builds it: whichever value of the relation changes
// (the paper, its orientation, the axis labels, the scale bar, the symbol
// size), the site plan is drawn inside its page's frame, the bar's row shows
// the size drawn, and the size set is kept for a larger paper.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/form_main.h"
#include "canvas/recording_canvas.h"
#include "controls/vx_controlsbar.h"
#include "mappage/map_page.h"
#include "maps/contour_map.h"
#include "model/project.h"
#include "report/map_report_pages.h"
#include "report/print_info.h"
#include "report/report_preview.h"
#include "report/report_print.h"
#include "report/report_tab.h"
#include "support/grid_typing.h"
#include "support/map_page_road.h"
#include "support/road_window.h"

namespace {

class RecordingJob : public TPrintJob {
public:
    TCanvas &Begin(const QString &) override { return Canvas; }
    void NewPage() override {}
    void End() override {}
    TRecordingCanvas Canvas;
};

TRect Normalised(QPoint a, QPoint b)
{
    return TRect{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

// What a call covers on the device, within the clip in force; empty when
// the clip hides it all.
TRect DeviceExtent(const TCanvasCall &c)
{
    TRect box;
    switch (c.Op) {
    case TCanvasOp::Text: box = c.DeviceBox; break;
    case TCanvasOp::Rectangle:
    case TCanvasOp::Ellipse:
    case TCanvasOp::FillRect:
    case TCanvasOp::Image:
        box = Normalised(c.Mapping.LPtoDP(QPoint(c.Rect.Left, c.Rect.Top)),
                         c.Mapping.LPtoDP(QPoint(c.Rect.Right, c.Rect.Bottom)));
        break;
    default: {
        if (c.Points.isEmpty())
            return {};
        QPoint lo = c.Mapping.LPtoDP(c.Points.first()), hi = lo;
        for (const QPoint &p : c.Points) {
            const QPoint d = c.Mapping.LPtoDP(p);
            lo = QPoint(std::min(lo.x(), d.x()), std::min(lo.y(), d.y()));
            hi = QPoint(std::max(hi.x(), d.x()), std::max(hi.y(), d.y()));
        }
        box = TRect{lo.x(), lo.y(), hi.x(), hi.y()};
    }
    }
    if (c.Clipped)
        box = TRect{std::max(box.Left, c.DeviceClip.Left), std::max(box.Top, c.DeviceClip.Top),
                    std::min(box.Right, c.DeviceClip.Right), std::min(box.Bottom, c.DeviceClip.Bottom)};
    if (box.Right < box.Left || box.Bottom < box.Top)
        return {};
    return box;
}

// The site plan printed on a recording canvas: every text and shape of the
// map (drawn with y upwards) lies inside the page's frame, every other one
// on the paper. The frame and the paper come to the device through the
// page's own mapping.
QStringList OutsideTheirFrame(TFormMain &window, TProject &project)
{
    TReportPreview &preview = window.TabSheetReport->Logic();
    TReportPrint print(preview, *window.PrintInfo1);
    RecordingJob job;
    print.Print(job, [&](TCanvas &canvas) { print.PrintObject(&project, project, canvas); });
    QStringList outside;
    const TCanvasCall *page = nullptr;
    for (const TCanvasCall &c : job.Canvas.Calls)
        if (c.Op != TCanvasOp::PushClip && c.Op != TCanvasOp::PopClip && c.Mapping.ViewportExt.height() > 0) {
            page = &c;
            break;
        }
    if (!page)
        return {QStringLiteral("nothing printed")};
    const TRect margin = preview.Margin();
    const TRect paper = Normalised(page->Mapping.LPtoDP(QPoint(0, 0)),
                                   page->Mapping.LPtoDP(QPoint(preview.PaperWidth(), preview.PaperHeight())));
    const TRect frame =
        Normalised(page->Mapping.LPtoDP(QPoint(margin.Left, margin.Top)),
                   page->Mapping.LPtoDP(QPoint(preview.PaperWidth() - margin.Right,
                                               preview.PaperHeight() - margin.Bottom)));
    int mapCalls = 0;
    for (const TCanvasCall &c : job.Canvas.Calls) {
        if (c.Op == TCanvasOp::PushClip || c.Op == TCanvasOp::PopClip)
            continue;
        const TRect box = DeviceExtent(c);
        if (box == TRect{})
            continue;
        const bool onMap = c.Mapping.ViewportExt.height() < 0;
        mapCalls += onMap;
        const TRect &within = onMap ? frame : paper;
        constexpr int slack = 2; // rounding of the device mapping
        if (box.Left < within.Left - slack || box.Top < within.Top - slack || box.Right > within.Right + slack ||
            box.Bottom > within.Bottom + slack)
            outside << QStringLiteral("%1 %2 at %3,%4-%5,%6 outside %7,%8-%9,%10")
                           .arg(onMap ? QStringLiteral("map") : QStringLiteral("page"))
                           .arg(c.Op == TCanvasOp::Text ? c.Text : QString::number(int(c.Op)))
                           .arg(box.Left)
                           .arg(box.Top)
                           .arg(box.Right)
                           .arg(box.Bottom)
                           .arg(within.Left)
                           .arg(within.Top)
                           .arg(within.Right)
                           .arg(within.Bottom);
    }
    if (mapCalls == 0)
        outside << QStringLiteral("no map printed");
    return outside;
}

// The radius of the largest well symbol (a circle drawn on the map) the
// site plan prints, in the map's 0.1 mm; 0 when none is printed.
int SymbolDrawnOnPaper(TFormMain &window, TProject &project)
{
    TReportPreview &preview = window.TabSheetReport->Logic();
    TReportPrint print(preview, *window.PrintInfo1);
    RecordingJob job;
    print.Print(job, [&](TCanvas &canvas) { print.PrintObject(&project, project, canvas); });
    int radius = 0;
    for (const TCanvasCall &c : job.Canvas.Calls)
        if (c.Op == TCanvasOp::Ellipse && c.Mapping.ViewportExt.height() < 0)
            radius = std::max(radius, std::abs(c.Rect.Right - c.Rect.Left) / 2);
    return radius;
}

void ChoosePaper(TFormMain &window, QPageSize::PageSizeId size, QPageLayout::Orientation orientation)
{
    QPrinter &printer = window.PrintInfo1->Printer();
    printer.setPageSize(QPageSize(size));
    printer.setPageOrientation(orientation);
    window.FilePrintSetupAccept();
}

void ClickBox(RoadWindow &road, int panel, int row)
{
    auto *box = qobject_cast<QAbstractButton *>(BarRow(road, panel, row)->Control());
    ASSERT_NE(box, nullptr);
    SiteMap(road).BarMap->ensureWidgetVisible(box);
    box->click();
    RoadWindow::Idle();
}

// Types text into the bar's row key by key and leaves the row.
void TypeIntoRow(RoadWindow &road, int panel, int row, const QString &text)
{
    QWidget *control = BarRow(road, panel, row)->Control();
    SiteMap(road).BarMap->ensureWidgetVisible(control);
    ASSERT_NO_FATAL_FAILURE(FocusOn(control));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_A, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(TypeKeys(text));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    RoadWindow::Idle();
}

} // namespace

// Pumping example, a PDF printer on A4: the site plan's width set to the
// most A4 holds. Then each value of the relation changes in turn: the
// paper becomes A5, the axis labels and the scale bar are ticked, the wells'
// symbols are set to their largest size, the paper turns landscape, and A4
// comes back. After every act the printed site plan lies inside its frame,
// the map is drawn at the size set or at the most the paper holds, the
// width row shows the size drawn, a width cut by a box ticked in the bar is
// said naming the field, and the size set stays for a larger paper. A
// height typed on the smaller paper is taken without a word about the width.
TEST(SitePlanPaperRoad, TheSitePlanStaysInsideItsFrameWhicheverValueChanges)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    TFormMain &window = road.Window();
    TProject &project = *road.Frame().Project;
    QTemporaryDir dir;
    QPrinter &printer = window.PrintInfo1->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printer.pdf")));
    ChoosePaper(window, QPageSize::A4, QPageLayout::Portrait);
    TReportPreview &preview = window.TabSheetReport->Logic();

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    // The axis labels and the scale bar start unticked: ticking them below
    // takes room from the map.
    for (const int row : {4, 5}) {
        auto *box = qobject_cast<QAbstractButton *>(BarRow(road, MapBarPanel::Appearance, row)->Control());
        if (box && box->isChecked()) {
            ASSERT_NO_FATAL_FAILURE(ClickBox(road, MapBarPanel::Appearance, row));
        }
    }
    ASSERT_FALSE(project.ContourMap()->AxisLabels());
    ASSERT_FALSE(project.ShowScalebar());
    ASSERT_NO_FATAL_FAILURE(ShowPanel(road, MapBarPanel::Dimensions));
    ASSERT_TRUE(project.MapWidthAuto());
    const int set = AutoMapSize(SitePlanMetrics(preview, &project), project).width() / 10 * 10;
    ASSERT_NO_FATAL_FAILURE(TypeIntoRow(road, MapBarPanel::Dimensions, 0, QString::number(set / 10)));
    ASSERT_FALSE(project.MapWidthAuto());
    ASSERT_EQ(project.MapWidth(), set);
    EXPECT_TRUE(OutsideTheirFrame(window, project).isEmpty());

    const struct {
        const char *Act;
        std::function<void()> Do;
        int Said; // 1: the bar's act cuts the width anew, and a message names it; 0: no message; -1: either
        const char *Refused = nullptr; // the one message, a refusal that begins so
    } acts[] = {
        {"paper A5", [&] { ChoosePaper(window, QPageSize::A5, QPageLayout::Portrait); }, 0},
        {"Axis labels ticked", [&] { ClickBox(road, MapBarPanel::Appearance, 4); }, 1},
        {"Scalebar ticked", [&] { ClickBox(road, MapBarPanel::Appearance, 5); }, -1},
        // A symbol of 100 mm radius is larger than the A5 site plan.
        {"Symbol Size 1000", [&] { TypeIntoRow(road, MapBarPanel::Appearance, 0, QStringLiteral("1000")); }, 1,
         "Symbol Size: 1000 is out of range"},
        {"Symbol Size, the most the frame holds",
         [&] {
             TypeIntoRow(road, MapBarPanel::Appearance, 0, QString::number(project.MapSymbolMost()));
         },
         0},
        // The landscape page is lower: the symbol set is drawn at the most
        // its frame holds.
        {"A5 landscape", [&] { ChoosePaper(window, QPageSize::A5, QPageLayout::Landscape); }, 0},
        {"A4 again", [&] { ChoosePaper(window, QPageSize::A4, QPageLayout::Portrait); }, 0},
    };
    for (const auto &act : acts) {
        SCOPED_TRACE(act.Act);
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
        const size_t before = road.Dialogs().size();
        road.AnswerNextDialog(QStringLiteral("OK"));
        act.Do();
        RoadWindow::Idle();
        road.DropPendingAnswers();
        const QStringList said = road.MessagesSince(before);
        if (act.Said == 0) {
            EXPECT_TRUE(said.isEmpty()) << said.join(QStringLiteral(" | ")).toStdString();
        }
        if (act.Said == 1) {
            EXPECT_EQ(said.size(), 1);
        }
        if (act.Refused) {
            ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(said[0].startsWith(QLatin1String(act.Refused))) << said[0].toStdString();
        } else {
            for (const QString &text : said) {
                EXPECT_TRUE(text.startsWith(QStringLiteral("Width [mm]: %1 mm").arg(set / 10))) << text.toStdString();
            }
        }
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
        const QSize room = AutoMapSize(SitePlanMetrics(preview, &project), project);
        EXPECT_EQ(project.MapWidthSet(), set) << "the size set was lost";
        EXPECT_EQ(project.MapWidth(), std::min(set, room.width()));
        EXPECT_EQ(BarRow(road, MapBarPanel::Dimensions, 0)->AsString(), QString::number(project.MapWidth() / 10));
        const QStringList outside = OutsideTheirFrame(window, project);
        EXPECT_TRUE(outside.isEmpty()) << outside.join(QStringLiteral("\n")).toStdString();
        // The well symbol with its cross fits the map's frame; a symbol the
        // frame no longer holds is said on its row.
        const int symbol = SymbolDrawnOnPaper(window, project);
        EXPECT_GT(symbol, 0) << "no well symbol printed";
        EXPECT_LE(2 * symbol + 20, std::min(project.MapWidth(), project.MapHeight()));
        const QString hint = BarRow(road, MapBarPanel::Appearance, 0)->Control()->toolTip();
        if (project.MapSymbolDrawn() < project.MapSymbolSize()) {
            EXPECT_EQ(symbol, project.MapSymbolDrawn());
            EXPECT_TRUE(hint.contains(QStringLiteral("the wells are drawn at %1").arg(project.MapSymbolDrawn())))
                << hint.toStdString();
        } else {
            EXPECT_EQ(symbol, project.MapSymbolSize());
            EXPECT_FALSE(hint.contains(QLatin1String("drawn at"))) << hint.toStdString();
        }
    }
    EXPECT_GT(project.MapSymbolSize(), 150) << "the largest symbol was not taken";

    // On A5 the width is cut; a height typed there is taken, and the
    // width keeps the size set.
    ChoosePaper(window, QPageSize::A5, QPageLayout::Portrait);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    ASSERT_LT(project.MapWidth(), set);
    const size_t before = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(TypeIntoRow(road, MapBarPanel::Dimensions, 1, QStringLiteral("100")));
    EXPECT_TRUE(road.MessagesSince(before).isEmpty()) << road.MessagesSince(before).join(" | ").toStdString();
    EXPECT_EQ(project.MapHeight(), 1000);
    EXPECT_FALSE(project.MapHeightAuto());
    EXPECT_EQ(project.MapWidthSet(), set);
    EXPECT_TRUE(OutsideTheirFrame(window, project).isEmpty());
    road.AnswerNo();
}
