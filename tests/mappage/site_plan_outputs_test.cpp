// The site map of the examples through every output the program has: the
// screen's paint, the report preview, the printer (a file chosen in the
// printer setup), File > PDF and the bitmap export draw one map, with the
// same levels, labels and places; its labels stand inside the map and clear
// of each other; and the map on the screen covers and fits its view after
// the user changes its size, the window or the language.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/analysis.h"
#include "analysis/pumptest.h"
#include "app/language.h"
#include "canvas/qpainter_canvas.h"
#include "canvas/recording_canvas.h"
#include "controls/vx_controlsbar.h"
#include "mappage/map_page.h"
#include "maps/contour_map.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/units.h"
#include "model/well.h"
#include "report/print_info.h"
#include "report/report_preview.h"
#include "report/report_print.h"
#include "report/report_tab.h"
#include "solutions/method_catalogue.h"
#include "support/map_page_road.h"
#include "support/road_window.h"
#include "support/translations_found.h"

namespace {

// A print job on a recording canvas.
class RecordingJob : public TPrintJob {
public:
    TCanvas &Begin(const QString &) override { return Canvas; }
    void NewPage() override {}
    void End() override {}
    TRecordingCanvas Canvas;
};

// What one output drew of the map: its size, the contour levels its grid
// had, and every text drawn on the map canvas (y upwards) with its corner
// in map units and its angle.
struct TMapDrawn {
    QSize Size;
    QStringList Levels;
    QStringList Texts;
};

TMapDrawn MapDrawn(const TRecordingCanvas &canvas, const TProject &project)
{
    TMapDrawn drawn;
    drawn.Size = QSize(project.MapWidth(), project.MapHeight());
    const TVec &z = project.ContourMap()->Z();
    for (Eigen::Index k = 0; k < z.size(); ++k)
        drawn.Levels << QString::number(z[k], 'g', 12);
    for (const TCanvasCall &call : canvas.CallsOf(TCanvasOp::Text))
        if (call.Mapping.ViewportExt.height() < 0)
            drawn.Texts << QStringLiteral("%1 @ %2,%3 / %4")
                               .arg(call.Text)
                               .arg(call.Points[0].x())
                               .arg(call.Points[0].y())
                               .arg(call.Font.Orientation);
    return drawn;
}

// The contours of the test's first analysis, shaded, as heads with
// regional flow or as drawdown.
void ShowContours(TProject &project, bool regionalFlow)
{
    TPumptest *test = project.ActivePT();
    ASSERT_TRUE(test && test->Analysis(0));
    project.SetContourPumptest(test);
    project.SetContourAnalysis(test->Analysis(0));
    project.SetContourAnalysisDatalist(test->Analysis(0)->Datalist(0));
    project.ContourMap()->SetShowContours(true);
    project.ContourMap()->SetShowColors(true);
    project.SetShow_GWS(regionalFlow);
}

// The examples whose active test is a pumping test with an analysis of a
// data set: the ones whose site map can be contoured.
QStringList ContouredExamples()
{
    InitialiseUnits();
    CreateMethodCatalogue();
    QStringList found;
    for (const QString &example : RoadWindow::ExampleFiles()) {
        TProject project;
        QString reason;
        if (!project.LoadFromFile(QDir(RoadWindow::ExamplesFolder()).filePath(example), &reason))
            continue;
        if (project.ActivePT() && project.ActivePT()->Analysis(0) && project.ActivePT()->Analysis(0)->Count() > 0)
            found << example;
    }
    return found;
}

} // namespace

// Each example's site plan, with head contours, shading and the wells,
// opened as saved (another paper's map size in the file) and drawn by
// every output in turn, twice round: each draws the map of the screen.
TEST(SitePlanOutputs, ScreenPreviewPrinterPdfAndBitmapDrawOneMap)
{
    const QStringList examples = ContouredExamples();
    ASSERT_GE(examples.size(), 2);
    for (const QString &example : examples) {
        SCOPED_TRACE(example.toStdString());
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        TFormMain &window = road.Window();
        TProject &project = *road.Frame().Project;
        ASSERT_NO_FATAL_FAILURE(ShowContours(project, true));
        project.SetMapCopyright(QStringLiteral("Map data (c) Ravelin tile contributors"));
        // The printer setup chose a PDF file, on a printer with unprintable
        // strips at its edges.
        QTemporaryDir dir;
        QPrinter &printer = window.PrintInfo1->Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printer.pdf")));
        printer.setPageMargins(QMarginsF(6, 8, 6, 8), QPageLayout::Millimeter);
        window.FilePrintSetupAccept();

        TMapPage &page = SiteMap(road).Logic();
        TReportPreview &preview = window.TabSheetReport->Logic();
        TReportPrint print(preview, *window.PrintInfo1);
        const auto printed = [&] {
            RecordingJob job;
            print.Print(job, [&](TCanvas &canvas) { print.PrintObject(&project, project, canvas); });
            return MapDrawn(job.Canvas, project);
        };
        std::vector<std::pair<QString, TMapDrawn>> outputs;
        for (int round = 0; round < 2; ++round) {
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
            TRecordingCanvas screen;
            page.PaintBoxMapPaint(screen);
            outputs.emplace_back(QStringLiteral("screen"), MapDrawn(screen, project));

            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
            TRecordingCanvas shown;
            preview.Paint(shown, &project, true, &project, road.Frame().Filename);
            outputs.emplace_back(QStringLiteral("preview"), MapDrawn(shown, project));

            // File > Print: the printer's metrics read anew, then the page.
            window.PrintInfo1->GetInfo();
            outputs.emplace_back(QStringLiteral("printer"), printed());

            // File > PDF: the page on the PDF file's own paper.
            TMapDrawn pdf;
            ASSERT_TRUE(CreatePDF(*window.PrintInfo1, QString(),
                                  [&dir] { return dir.filePath(QStringLiteral("command.pdf")); },
                                  [&](TPrintJob &job) {
                                      pdf = printed();
                                      return print.Print(job, [&](TCanvas &canvas) {
                                          print.PrintObject(&project, project, canvas);
                                      });
                                  }));
            outputs.emplace_back(QStringLiteral("PDF"), pdf);
        }
        const TMapDrawn &screen = outputs.front().second;
        for (const auto &[name, drawn] : outputs) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_FALSE(drawn.Levels.isEmpty());
            EXPECT_GT(drawn.Texts.size(), 5);
            EXPECT_EQ(drawn.Size, screen.Size);
            EXPECT_EQ(drawn.Levels.join(QLatin1Char(' ')).toStdString(),
                      screen.Levels.join(QLatin1Char(' ')).toStdString());
            // The first text that differs from the screen's.
            for (qsizetype i = 0; i < std::max(drawn.Texts.size(), screen.Texts.size()); ++i)
                if (drawn.Texts.value(i) != screen.Texts.value(i)) {
                    ADD_FAILURE() << "text " << i << " is \"" << drawn.Texts.value(i).toStdString()
                                  << "\", on the screen \"" << screen.Texts.value(i).toStdString() << "\"";
                    break;
                }
        }

        // Save Map... as a bitmap: the screen's map, pixel for pixel, at one
        // pixel per 0.1 mm.
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
        const QString bitmap = dir.filePath(QStringLiteral("map.bmp"));
        road.AnswerNextFileDialog(bitmap);
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ActionSaveMap")));
        const QImage saved = QImage(bitmap).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(saved.size(), QSize(project.MapWidth(), project.MapHeight()));
        page.SetZoomRatio(1);
        QImage painted(saved.size(), QImage::Format_RGB32);
        painted.fill(Qt::white);
        {
            TQPainterCanvas canvas(&painted);
            page.PaintBoxMapPaint(canvas);
        }
        qint64 differ = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                differ += painted.pixel(x, y) != saved.pixel(x, y);
        EXPECT_EQ(differ, 0) << "pixels of the bitmap unlike the screen's";
        road.Frame().IsChanged = false;
    }
}

namespace {

bool Overlap(const TRect &a, const TRect &b)
{
    return std::min(a.Right, b.Right) - std::max(a.Left, b.Left) > 1 &&
           std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top) > 1;
}

bool Within(const TRect &inner, const TRect &outer)
{
    return inner.Left >= outer.Left - 1 && inner.Right <= outer.Right + 1 && inner.Top >= outer.Top - 1 &&
           inner.Bottom <= outer.Bottom + 1;
}

TRect OnDevice(const TCanvasMapping &mapping, const QRect &r)
{
    const QPoint a = mapping.LPtoDP(r.topLeft()), b = mapping.LPtoDP(r.bottomRight());
    return TRect{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

QString Named(const QString &kind, const TCanvasCall &c)
{
    return QStringLiteral("%1 \"%2\" (%3, %4, %5, %6)")
        .arg(kind, c.Text)
        .arg(c.DeviceBox.Left)
        .arg(c.DeviceBox.Top)
        .arg(c.DeviceBox.Right)
        .arg(c.DeviceBox.Bottom);
}

} // namespace

// The examples' site maps, drawn as the screen paints them (the report, the
// PDF and the bitmap draw the same), with drawdown and with heads under
// regional flow: contour labels, well names, the legend's texts and the
// tiles' attribution stand inside the map, no two on each other, and no
// contour label on a well or on the legend; a label's filled background is
// white, also on the shading.
TEST(SitePlanOutputs, LabelsStandInsideTheMapAndClearOfEachOther)
{
    const QStringList examples = ContouredExamples();
    ASSERT_GE(examples.size(), 2);
    for (const QString &example : examples)
        for (const bool regionalFlow : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, regional flow %2").arg(example).arg(regionalFlow).toStdString());
            TProject project;
            QString reason;
            ASSERT_TRUE(project.LoadFromFile(QDir(RoadWindow::ExamplesFolder()).filePath(example), &reason));
            ASSERT_NO_FATAL_FAILURE(ShowContours(project, regionalFlow));
            project.SetShowScalebar(false);
            project.ContourMap()->SetAxisLabels(false);
            const QString credit = QStringLiteral("Map data (c) Ravelin tile contributors");
            project.SetMapCopyright(credit);
            TMapPage page{TMapPageHooks{}};
            page.SetProject(&project);
            page.PrepareContours();
            page.SetZoomRatio(1);
            TRecordingCanvas canvas(500, 500);
            page.PaintBoxMapPaint(canvas);

            const TCanvasMapping &mapping = canvas.Calls.constFirst().Mapping;
            const TRect map = OnDevice(mapping, QRect(0, 0, project.MapWidth(), project.MapHeight()));
            TVXMapWithStreamLines &contours = *project.ContourMap();
            const QString caption = QStringLiteral("%1 [%2]").arg(regionalFlow ? "Hydraulic head" : "Drawdown",
                                                                  project.ActiveTest()->StrLength());
            const TRect legend = OnDevice(mapping, contours.LegendFrame(canvas, caption, 1));
            QStringList levels, names;
            for (const auto &line : contours.TheLines)
                levels << FormatFloat(QStringView(line->LabelMask()), line->ZLevel() * line->LabelFactor());
            for (int i = 0; i < project.Wells()->Count(); ++i)
                names << project.Well(i)->Name();

            std::vector<std::pair<QString, TRect>> labels; // every label, named
            std::vector<TRect> marks;                       // the wells' symbols
            int contourLabels = 0;
            QStringList faults;
            for (const TCanvasCall &c : canvas.Calls) {
                if (c.Op == TCanvasOp::Ellipse)
                    marks.push_back(OnDevice(c.Mapping, QRect(QPoint(c.Rect.Left, c.Rect.Top),
                                                              QPoint(c.Rect.Right, c.Rect.Bottom))));
                if (c.Op != TCanvasOp::Text)
                    continue;
                QString kind;
                if (names.contains(c.Text)) {
                    kind = QStringLiteral("well name");
                } else if (c.Text == credit) {
                    kind = QStringLiteral("attribution");
                } else if (Within(c.DeviceBox, legend)) {
                    kind = QStringLiteral("legend text");
                } else if (levels.contains(c.Text)) {
                    kind = QStringLiteral("contour label");
                    ++contourLabels;
                    if (c.Brush.Style == bsSolid && c.Brush.Color != clWhite)
                        faults << Named(kind, c) + QStringLiteral(" on a coloured background");
                    if (Overlap(c.DeviceBox, legend))
                        faults << Named(kind, c) + QStringLiteral(" on the legend");
                } else {
                    faults << Named(QStringLiteral("text"), c) + QStringLiteral(" of no kind");
                    continue;
                }
                if (!Within(c.DeviceBox, map))
                    faults << Named(kind, c) + QStringLiteral(" outside the map");
                for (const auto &[other, box] : labels)
                    if (Overlap(c.DeviceBox, box))
                        faults << Named(kind, c) + QStringLiteral(" on ") + other;
                labels.emplace_back(Named(kind, c), c.DeviceBox);
            }
            // The contour labels are drawn before the wells: none of them
            // lies under a well's symbol.
            for (const auto &[label, box] : labels)
                if (label.startsWith(QLatin1String("contour")))
                    for (const TRect &mark : marks)
                        if (Overlap(box, mark))
                            faults << label + QStringLiteral(" under a well's symbol");
            // Labels stand on their lines, in their gaps: on the leaky
            // example's short lines under regional flow two of them find
            // room clear of the stream lines.
            EXPECT_GE(contourLabels, 2);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
}

namespace {

// "Data Series...": the test's first analysis and its data set, OK; then
// "Color shading" and "Hydraulic head" ticked.
void ShadeHeads(RoadWindow &road)
{
    ASSERT_NO_FATAL_FAILURE(ShowPanel(road, MapBarPanel::Surface));
    road.AnswerNextDialog([](QWidget *dialog) {
        for (const char *name : {"LBAnalysis", "LBAnalysisDatalist"}) {
            auto *list = dialog->findChild<QListWidget *>(QLatin1String(name));
            ASSERT_TRUE(list && list->count() > 0) << name;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("BtnOK")), Qt::LeftButton);
    });
    QTest::mouseClick(qobject_cast<QPushButton *>(BarRow(road, MapBarPanel::Surface, 0)->Control()), Qt::LeftButton);
    RoadWindow::Idle();
    for (const int row : {2, 3}) {
        auto *box = qobject_cast<QAbstractButton *>(BarRow(road, MapBarPanel::Surface, row)->Control());
        ASSERT_NE(box, nullptr);
        box->click();
        RoadWindow::Idle();
    }
    ASSERT_TRUE(road.Frame().Project->ContourMap()->ShowColors());
    ASSERT_TRUE(road.Frame().Project->Show_GWS());
}

// The share of the map's pixels in its rightmost strip (the last twentieth)
// that are not white: the shading reaches there.
double ShadedAtTheRight(QWidget *paintBox)
{
    const QImage image = paintBox->grab().toImage();
    int shaded = 0, all = 0;
    for (int x = image.width() * 19 / 20; x < image.width() - 1; ++x)
        for (int y = 0; y < image.height(); ++y, ++all)
            shaded += image.pixelColor(x, y) != QColor(Qt::white);
    return all ? double(shaded) / all : 0;
}

// The paint box as large as the view allows in one direction and within it
// in the other: the map fitted to its view.
void ExpectFitted(TMapPageView &page, const char *when)
{
    const QSize box = page.PaintBoxMap->size(), view = page.ScrollBoxMap->maximumViewportSize();
    EXPECT_LE(box.width(), view.width() + 1) << when;
    EXPECT_LE(box.height(), view.height() + 1) << when;
    EXPECT_TRUE(box.width() >= view.width() - 2 || box.height() >= view.height() - 2)
        << when << ": a map of " << box.width() << " x " << box.height() << " in a view of " << view.width() << " x "
        << view.height();
}

} // namespace

// "Width [mm]" set to 150, then "Auto" chosen from its list: the map is
// 180 mm wide again and its shading reaches its right edge; the same for a
// project whose file holds the map size of another paper.
TEST(SiteMapSizeRoad, AFixedWidthThenAutoShadesTheWholeMap)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    TProject &project = *road.Frame().Project;
    ASSERT_EQ(project.MapWidth(), 1500) << "the file's map size, of another paper";
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TMapPageView &page = SiteMap(road);
    ASSERT_NO_FATAL_FAILURE(ShadeHeads(road));
    EXPECT_EQ(project.MapWidth(), 1800);
    EXPECT_GT(ShadedAtTheRight(page.PaintBoxMap), 0.9) << "shaded on opening";

    ASSERT_NO_FATAL_FAILURE(ShowPanel(road, MapBarPanel::Dimensions));
    auto *width = qobject_cast<QComboBox *>(BarRow(road, MapBarPanel::Dimensions, 0)->Control());
    ASSERT_TRUE(width && width->isEditable());
    width->setFocus();
    width->lineEdit()->selectAll();
    QTest::keyClicks(width->lineEdit(), QStringLiteral("150"));
    QTest::keyClick(width->lineEdit(), Qt::Key_Return);
    RoadWindow::Idle();
    ASSERT_EQ(project.MapWidth(), 1500);
    ASSERT_FALSE(project.MapWidthAuto());
    EXPECT_GT(ShadedAtTheRight(page.PaintBoxMap), 0.9) << "at 150 mm";

    // "Auto" from the combo's list.
    width->showPopup();
    RoadWindow::Idle();
    QAbstractItemView *list = width->view();
    const QModelIndex automatic = width->model()->index(width->findText(QStringLiteral("Auto")), 0);
    ASSERT_TRUE(automatic.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(automatic).center());
    RoadWindow::Idle();
    ASSERT_TRUE(project.MapWidthAuto());
    EXPECT_EQ(project.MapWidth(), 1800);
    const TVec &xs = project.ContourMap()->X();
    ASSERT_GT(xs.size(), 1);
    EXPECT_NEAR(xs[xs.size() - 1], project.MapXOrigin() + project.MapWidthMeters(), 1e-6) << "the grid spans the map";
    EXPECT_GT(ShadedAtTheRight(page.PaintBoxMap), 0.9) << "after Auto";
    road.AnswerNextDialog(QStringLiteral("No"));
}

// The window resized while another page is shown, then the site map shown:
// the map fits its view; and after the language is switched on the map,
// which widens the side bar, it fits again.
TEST(SiteMapSizeRoad, TheMapFitsItsViewAfterAResizeElsewhereAndALanguageSwitch)
{
    TTranslationsFound english;
    RoadWindow road;
    road.Window().resize(700, 500);
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("leaky_aquifer.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TMapPageView &page = SiteMap(road);
    ExpectFitted(page, "at 700 x 500");

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    road.Window().resize(1089, 739);
    RoadWindow::Idle();
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    ExpectFitted(page, "resized on another page");

    QAction *german = nullptr;
    for (QAction *item : road.Window().Language1->actions())
        if (item->data().toString() == QLatin1String("de"))
            german = item;
    ASSERT_NE(german, nullptr);
    german->trigger();
    RoadWindow::Idle();
    ASSERT_EQ(Languages().Current(), QStringLiteral("de"));
    ExpectFitted(page, "in German");
    road.Frame().IsChanged = false;
}
