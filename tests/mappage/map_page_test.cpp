// The site-map page: its controls bar filled from the project and written
// back (sizes, scale, origin in the map unit, zone, tile level), the tests
// list, the bar's buttons and the map callbacks; then the page in the main
// window with its buttons opening their dialogs offscreen, and the arrow
// keys on buttons and check boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "app/dlg_options.h"
#include "app/form_main.h"
#include "app/options_logic.h"
#include "app/form_navigation.h"
#include "app/startup.h"
#include "controls/vx_controlsbar.h"
#include "maps/map_dialogs.h"
#include "maps/tile_server.h"
#include "mappage/map_page.h"
#include "mappage/qt_map_dialogs.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/units.h"
#include "model/value_rules.h"
#include "model/well.h"
#include "platform/binary_stream.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"
#include "support/snapshot.h"

namespace {

// Answers the next modal dialog once it is shown, however long it takes to
// come up (a slow build opens it later than a fixed time would guess). The
// watch ends with this object.
class TNextDialog {
public:
    explicit TNextDialog(std::function<void(QWidget *)> answer) : FAnswer(std::move(answer))
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            FTimer.stop();
            FAnswer(modal);
        });
        FTimer.start();
    }

private:
    std::function<void(QWidget *)> FAnswer;
    QTimer FTimer;
};

// A project that counts the contour preparations and answers the contour
// data-series dialog with OK, applying it as the dialog's OK does.
class TCountingProject : public TProject {
public:
    using TProject::TProject;
    int Prepares = 0, DataSeries = 0;
    void PrepareContourMap() override { ++Prepares; }
    bool ExecContourLineDlg(TContourLinesEdit &) override
    {
        ++DataSeries;
        return true;
    }
    void OnClickApplyInMap(const TContourLinesEdit &) override
    {
        if (DoDrawMap)
            DoDrawMap(this);
    }
};

class MapPageLogic : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    MapPageLogic() : Page(Hooks())
    {
        P.ActiveTest()->SetUnit_LMap(Units::m);
        Page.SetProject(&P);
    }
    TMapPageHooks Hooks()
    {
        TMapPageHooks h;
        h.SetChanged = [this] { ++Changes; };
        h.Repaint = [this] { ++Repaints; };
        h.Metrics = [this] { return Metrics; };
        h.TileServer = [this] { return &Server; };
        h.OpenMapImage = [this] { ++ImageOpens; };
        return h;
    }
    void Enter(int tag, int row, const QString &text)
    {
        Page.Panel(tag).Rows[size_t(row)].Text = text;
        Page.OnChangeMapPanel(tag);
    }
    const TMapBarRow &Row(int tag, int row) { return Page.Panel(tag).Rows[size_t(row)]; }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    TCountingProject P{true};
    TVXTileServer Server;
    TMapPageMetrics Metrics;
    int &Prepares = P.Prepares;
    int Changes = 0, Repaints = 0, ImageOpens = 0;
    TMapPage Page;
};

TEST_F(MapPageLogic, TheBarStartsWithItsInitialRows)
{
    ASSERT_EQ(Page.Panels.size(), 5u);
    const size_t rows[] = {2, 5, 8, 5, 7};
    for (int tag = 0; tag < 5; ++tag) {
        EXPECT_EQ(Page.Panels[size_t(tag)].Tag, tag);
        EXPECT_EQ(Page.Panels[size_t(tag)].Rows.size(), rows[tag]);
    }
    EXPECT_EQ(Page.Panel(MapBarPanel::Dimensions).LabelWidth, 85);
    EXPECT_FALSE(Page.Panel(MapBarPanel::Dimensions).Expanded);
    EXPECT_FALSE(Page.Panel(MapBarPanel::Surface).Expanded);
    EXPECT_TRUE(Page.Panel(MapBarPanel::Appearance).Expanded);
    EXPECT_EQ(Row(MapBarPanel::Appearance, 1).Color, TColor(0xDCF8FF));
    EXPECT_EQ(Row(MapBarPanel::Appearance, 2).Tag, MapBarButton::Font);
    EXPECT_EQ(Row(MapBarPanel::Surface, 0).Hint, "Select analysis to obtain test and aquifer parameters");
    EXPECT_EQ(Row(MapBarPanel::Surface, 6).Tag, MapBarButton::SeedPoints);
}

TEST_F(MapPageLogic, WidthAndHeightInMillimetresOrAutomatic)
{
    P.SetMapWidthAuto(true);
    const struct {
        const char *Text;
        bool Auto;
        int Width;
    } cases[] = {
        // An automatic width is the printed page's at once: the contour
        // grid prepared then spans the map.
        // A width beyond the room the paper gives (180 mm on A4) is
        // refused: the width in force stays.
        {"150", false, 1500}, {"5", true, 1800}, {"Auto", true, 1800},
        {"170", false, 1700}, {"210", false, 1700}, {"Auto (180 mm)", true, 1800},
    };
    for (const auto &c : cases) {
        Enter(MapBarPanel::Dimensions, 0, c.Text);
        EXPECT_EQ(P.MapWidthAuto(), c.Auto) << c.Text;
        EXPECT_EQ(P.MapWidth(), c.Width) << c.Text;
    }
    Enter(MapBarPanel::Dimensions, 1, "99");
    EXPECT_FALSE(P.MapHeightAuto());
    EXPECT_EQ(P.MapHeight(), 990);
    EXPECT_EQ(Row(MapBarPanel::Dimensions, 1).Text, "99");
    EXPECT_GE(Prepares, 1);
    EXPECT_EQ(Changes, 7);
}

// The automatic size worked out for the page is used, not saved: the
// bytes Save writes stay those of the project as opened until the user
// sets a size, and a size set and made automatic again writes them again.
TEST_F(MapPageLogic, TheAutomaticSizeWorkedOutIsUsedNotSaved)
{
    P.SetMapWidth(1500);
    P.SetMapHeight(1000);
    P.SetMapWidthAuto(true);
    P.SetMapHeightAuto(true);
    const auto bytes = [this] {
        TMemoryStream stream;
        P.WriteData(stream);
        return stream.Data();
    };
    const QByteArray opened = bytes();
    // The page is shown: the map takes the room the printed page leaves.
    EXPECT_TRUE(Page.SettleMapSize());
    Page.ShowMapSettings();
    EXPECT_EQ(P.MapWidth(), 1800);
    EXPECT_EQ(P.MapHeight(), 2270);
    EXPECT_EQ(Row(MapBarPanel::Dimensions, 0).Text, "Auto (180 mm)");
    EXPECT_TRUE(bytes() == opened) << "the size worked out for the page was saved";
    Enter(MapBarPanel::Dimensions, 0, "120");
    EXPECT_EQ(P.MapWidth(), 1200);
    EXPECT_FALSE(bytes() == opened);
    Enter(MapBarPanel::Dimensions, 0, "150");
    Enter(MapBarPanel::Dimensions, 0, "Auto");
    EXPECT_EQ(P.MapWidth(), 1800);
    EXPECT_TRUE(bytes() == opened) << "150 and Auto again, as opened";
}

TEST_F(MapPageLogic, AutomaticSizesComeFromThePrintedPage)
{
    // A4 portrait within margins 20, 20, 10, 20 mm: 180 mm wide; 297 - 40
    // - 25 for the page header - 5 for the map header = 227 mm high.
    P.SetMapWidthAuto(true);
    P.SetMapHeightAuto(true);
    Page.ShowMapSettings();
    EXPECT_EQ(Row(MapBarPanel::Dimensions, 0).Text, "Auto (180 mm)");
    EXPECT_EQ(Row(MapBarPanel::Dimensions, 1).Text, "Auto (227 mm)");
    // The wells table under the map: a header row and one row per well.
    Metrics.MapWithWells = true;
    P.CreateWell();
    P.CreateWell(); // three wells
    Page.ShowMapSettings();
    EXPECT_EQ(Row(MapBarPanel::Dimensions, 1).Text, "Auto (205 mm)");
    EXPECT_EQ(AutoMapSize(Metrics, 16).height(), 2270) << "no table beyond 15 wells";
    Metrics.MapHeaderVisible = false;
    EXPECT_EQ(AutoMapSize(Metrics, 0).height(), 2320 - 55);
    P.SetMapWidthAuto(false);
    P.SetMapWidth(1234);
    Page.ShowMapSettings();
    EXPECT_EQ(Row(MapBarPanel::Dimensions, 0).Text, "123");
}

// A size set by hand and the paper are one relation, checked whichever
// changes: on a paper that cannot hold it the map is drawn at the most the
// page holds, the rows show that size and their hints name the size set;
// Save keeps the size set, and a larger paper draws it again. The other
// side typed meanwhile is taken without a refusal of the cut one.
TEST_F(MapPageLogic, ASizeSetByHandIsDrawnAtTheMostThePaperHolds)
{
    P.SetMapWidthAuto(false);
    P.SetMapWidth(1800);
    P.SetMapHeightAuto(false);
    P.SetMapHeight(2000);
    const auto bytes = [this] {
        TMemoryStream stream;
        P.WriteData(stream);
        return stream.Data();
    };
    const QByteArray set = bytes();
    TMapPageMetrics a5;
    a5.PaperWidth = 1480;
    a5.PaperHeight = 2100;
    const struct {
        const char *Paper;
        TMapPageMetrics Metrics;
        QSize Drawn;
        const char *WidthHint;
    } cases[] = {
        {"A4", TMapPageMetrics{}, QSize(1800, 2000), "Map size in the printed report"},
        // 148 - 20 - 10 mm wide; 210 - 40 - 25 - 5 mm high.
        {"A5", a5, QSize(1180, 1400),
         "Width [mm]: 180 mm does not fit on the paper of the report; the site plan is drawn 118 mm, the most the "
         "page holds."},
        {"A4 again", TMapPageMetrics{}, QSize(1800, 2000), "Map size in the printed report"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Paper);
        Metrics = c.Metrics;
        Page.ShowMapSettings();
        EXPECT_EQ(QSize(P.MapWidth(), P.MapHeight()), c.Drawn);
        EXPECT_EQ(Row(MapBarPanel::Dimensions, 0).Text, QString::number(c.Drawn.width() / 10));
        EXPECT_EQ(Row(MapBarPanel::Dimensions, 1).Text, QString::number(c.Drawn.height() / 10));
        EXPECT_EQ(Row(MapBarPanel::Dimensions, 0).Hint, QString::fromUtf8(c.WidthHint));
        EXPECT_TRUE(bytes() == set) << "the size drawn was saved over the size set";
    }
    Metrics = a5;
    Page.ShowMapSettings();
    Enter(MapBarPanel::Dimensions, 1, "100");
    EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Messages.front().Text.toStdString();
    EXPECT_EQ(P.MapHeight(), 1000);
    EXPECT_EQ(P.MapWidthSet(), 1800);
    EXPECT_EQ(P.MapWidth(), 1180);
    // A width typed beyond the room A5 leaves is refused, naming the row.
    Enter(MapBarPanel::Dimensions, 0, "150");
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.startsWith("Width [mm]: 150")) << Prompts.Messages[0].Text.toStdString();
    EXPECT_EQ(P.MapWidthSet(), 1800);
}

TEST_F(MapPageLogic, CoordinatesKeepThePreviousValueForBadEntries)
{
    P.SetMapScale(2500);
    P.SetUTMZone(32);
    const struct {
        int Row;
        const char *Text;
    } bad[] = {{0, "0"}, {0, "-100"}, {0, "x"}, {1, "abc"}, {1, "INF"}, {2, ""}, {3, "zone"}, {3, ""}};
    P.SetMapXOrigin(10);
    P.SetMapYOrigin(20);
    for (const auto &c : bad) {
        Page.ShowMapSettings();
        const QString caption = Row(MapBarPanel::Coordinates, c.Row).Caption;
        const std::size_t before = Prompts.Messages.size();
        Enter(MapBarPanel::Coordinates, c.Row, c.Text);
        EXPECT_EQ(P.MapScale(), 2500) << c.Text;
        EXPECT_EQ(P.MapXOrigin(), 10) << c.Text;
        EXPECT_EQ(P.MapYOrigin(), 20) << c.Text;
        EXPECT_EQ(P.UTMZone(), 32) << c.Text;
        // Refused with the row named, never dropped without a word.
        ASSERT_EQ(Prompts.Messages.size(), before + 1) << c.Text;
        EXPECT_TRUE(Prompts.Messages.back().Text.startsWith(caption)) << Prompts.Messages.back().Text.toStdString();
    }
    EXPECT_EQ(Row(MapBarPanel::Coordinates, 0).Text, "2500") << "the row shows the scale kept";
    Enter(MapBarPanel::Coordinates, 0, "500");
    EXPECT_EQ(P.MapScale(), 500);
    // Where no zone is set its row stays empty without a word.
    P.SetUTMZone(-1);
    const std::size_t before = Prompts.Messages.size();
    Page.ShowMapSettings();
    Enter(MapBarPanel::Coordinates, 0, "3000");
    EXPECT_EQ(P.MapScale(), 3000);
    EXPECT_EQ(P.UTMZone(), -1);
    EXPECT_EQ(Prompts.Messages.size(), before);
}

TEST_F(MapPageLogic, TheOriginIsShownAndEnteredInTheMapUnit)
{
    P.ActiveTest()->SetUnit_LMap(Units::ft);
    P.SetMapXOrigin(304.8);
    P.SetMapYOrigin(0.1);
    Page.ShowMapSettings();
    EXPECT_EQ(Row(MapBarPanel::Coordinates, 1).Text, "1000");
    EXPECT_EQ(Row(MapBarPanel::Coordinates, 2).Text, "0.33");
    EXPECT_EQ(Row(MapBarPanel::Coordinates, 1).Caption, "x-Minimum [ft]");
    EXPECT_EQ(Row(MapBarPanel::Coordinates, 2).Caption, "y-Minimum [ft]");
    Page.Panel(MapBarPanel::Coordinates).Rows[1].Text = "2000";
    Enter(MapBarPanel::Coordinates, 2, "-100.5");
    EXPECT_DOUBLE_EQ(P.MapXOrigin(), 609.6);
    EXPECT_DOUBLE_EQ(P.MapYOrigin(), -100.5 * 0.3048);

    // A drag of (30.48, -3.048) m moves the origin the other way.
    Page.ShowMapOrigin(30.48, -3.048);
    EXPECT_DOUBLE_EQ(P.MapXOrigin(), 609.6 - 30.48);
    EXPECT_EQ(Row(MapBarPanel::Coordinates, 1).Text, "1900");
    EXPECT_EQ(Row(MapBarPanel::Coordinates, 2).Text, "-90.5");
    EXPECT_EQ(Repaints, 2);
}

TEST_F(MapPageLogic, ZoneAndHemisphere)
{
    for (int zone : {0, -1}) {
        P.SetUTMZone(zone);
        Page.ShowMapSettings();
        EXPECT_EQ(Row(MapBarPanel::Coordinates, 3).Text, "") << zone;
    }
    P.SetUTMZone(33);
    P.SetNorthernHemisphere(false);
    Page.ShowMapSettings();
    EXPECT_EQ(Row(MapBarPanel::Coordinates, 3).Text, "33");
    EXPECT_FALSE(Row(MapBarPanel::Coordinates, 4).Checked);
    Page.Panel(MapBarPanel::Coordinates).Rows[4].Checked = true;
    Enter(MapBarPanel::Coordinates, 3, "12");
    EXPECT_EQ(P.UTMZone(), 12);
    EXPECT_TRUE(P.NorthernHemisphere());
}

TEST_F(MapPageLogic, AppearanceImageAndSurfacePanels)
{
    Page.ShowMapSettings();
    auto &appearance = Page.Panel(MapBarPanel::Appearance).Rows;
    appearance[0].Text = "22";
    appearance[1].Color = 0x123456;
    appearance[3].Checked = false;
    appearance[4].Checked = true;
    appearance[5].Checked = true;
    appearance[6].Color = 0x00FF00;
    appearance[7].Text = "thick";
    const int width = P.StreamLineWidth();
    Page.OnChangeMapPanel(MapBarPanel::Appearance);
    EXPECT_EQ(P.MapSymbolSize(), 22);
    EXPECT_EQ(P.MapSymbolColor(), TColor(0x123456));
    EXPECT_FALSE(P.MapDeleteBackground());
    EXPECT_TRUE(P.ContourMap()->AxisLabels());
    EXPECT_TRUE(P.ShowScalebar());
    EXPECT_EQ(P.StreamLineColor(), TColor(0x00FF00));
    EXPECT_EQ(P.StreamLineWidth(), width);
    EXPECT_EQ(Prepares, 0);

    // The tile level must be one the tile server offers.
    Server.SetZoomMin(2);
    Server.SetZoomMax(18);
    P.SetTilesDetailsLevel(13);
    for (const char *text : {"19", "1", "x"}) {
        Enter(MapBarPanel::MapImage, 3, text);
        EXPECT_EQ(P.TilesDetailsLevel(), 13) << text;
    }
    Page.Panel(MapBarPanel::MapImage).Rows[0].Checked = false;
    Page.Panel(MapBarPanel::MapImage).Rows[4].Text = " (c) Someone ";
    Enter(MapBarPanel::MapImage, 3, "18");
    EXPECT_EQ(P.TilesDetailsLevel(), 18);
    EXPECT_FALSE(P.MapShowImage());
    EXPECT_EQ(P.MapCopyright(), " (c) Someone ");

    auto &surface = Page.Panel(MapBarPanel::Surface).Rows;
    surface[1].Checked = true;
    surface[2].Checked = true;
    surface[3].Checked = true;
    Page.OnChangeMapPanel(MapBarPanel::Surface);
    EXPECT_TRUE(P.ContourMap()->ShowContours());
    EXPECT_TRUE(P.ContourMap()->ShowColors());
    EXPECT_TRUE(P.Show_GWS());
    EXPECT_EQ(Prepares, 1) << "a ticked box draws what it names at once";
    EXPECT_EQ(Repaints, 6);
}

// The bar's whole-number rows keep the rules of their values: a number
// outside the rule, or a word, is refused with a message naming the field
// and its range, and the value held stays and shows again. Typed key by
// key, the refusal waits until the row is left, and the value from before
// the typing holds (not the part of the text that read as a number, such
// as the 2 of a zoom level 25).
TEST_F(MapPageLogic, NumberRowsKeepTheRulesOfTheirValues)
{
    const struct {
        int Tag, Row;
        const char *Text;
        const char *Range;
        int (TProject::*Held)() const;
    } cases[] = {
        {MapBarPanel::Appearance, 0, "-5", "between 1 and 1000", &TProject::MapSymbolSize},
        {MapBarPanel::Appearance, 0, "0", "between 1 and 1000", &TProject::MapSymbolSize},
        {MapBarPanel::Appearance, 0, "1001", "between 1 and 1000", &TProject::MapSymbolSize},
        {MapBarPanel::Appearance, 0, "abc", "abc", &TProject::MapSymbolSize},
        {MapBarPanel::Appearance, 7, "-3", "between 1 and 1000", &TProject::StreamLineWidth},
        {MapBarPanel::Appearance, 7, "0", "between 1 and 1000", &TProject::StreamLineWidth},
        {MapBarPanel::MapImage, 3, "20", "between 0 and 19", &TProject::TilesDetailsLevel},
        {MapBarPanel::MapImage, 3, "25", "between 0 and 19", &TProject::TilesDetailsLevel},
        {MapBarPanel::MapImage, 3, "-1", "between 0 and 19", &TProject::TilesDetailsLevel},
    };
    ASSERT_EQ(Server.ZoomMax(), 19);
    for (const auto &c : cases)
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(c.Text) + (typed ? " typed key by key" : " entered"));
            Page.ShowMapSettings();
            const int held = (P.*c.Held)();
            const QString shown = Row(c.Tag, c.Row).Text;
            const QString caption = Row(c.Tag, c.Row).Caption;
            Prompts.Messages.clear();
            if (typed) {
                const QString text = QString::fromLatin1(c.Text);
                for (qsizetype n = 1; n <= text.size(); ++n) {
                    Page.Panel(c.Tag).Rows[size_t(c.Row)].Text = text.left(n);
                    Page.OnChangeMapPanel(c.Tag, c.Row);
                }
                EXPECT_TRUE(Prompts.Messages.empty()) << "a message broke into the typing";
                Page.RowLeft(c.Tag, c.Row);
            } else {
                Enter(c.Tag, c.Row, QString::fromLatin1(c.Text));
            }
            ASSERT_EQ(Prompts.Messages.size(), 1u) << "refused without a word";
            const QString message = Prompts.Messages.front().Text;
            EXPECT_TRUE(message.contains(caption)) << message.toStdString();
            // The symbol's radius is bounded by the map's frame as well.
            const QString range = c.Held == &TProject::MapSymbolSize && c.Text != std::string_view("abc")
                                      ? QStringLiteral("between 1 and %1").arg(std::min(1000, P.MapSymbolMost()))
                                      : QString::fromLatin1(c.Range);
            EXPECT_TRUE(message.contains(range)) << message.toStdString();
            EXPECT_EQ((P.*c.Held)(), held);
            EXPECT_EQ(Row(c.Tag, c.Row).Text, shown) << "the row does not show the value held";
            EXPECT_EQ(ValueRuleViolations(P).join(QLatin1Char('\n')).toStdString(), "");
        }

    // A value inside the rule is taken key by key, without a word.
    Prompts.Messages.clear();
    for (const char *text : {"1", "12"}) {
        Page.Panel(MapBarPanel::MapImage).Rows[3].Text = QString::fromLatin1(text);
        Page.OnChangeMapPanel(MapBarPanel::MapImage, 3);
    }
    Page.RowLeft(MapBarPanel::MapImage, 3);
    EXPECT_EQ(P.TilesDetailsLevel(), 12);
    EXPECT_TRUE(Prompts.Messages.empty());

    // A value a project file brought stays as it loaded while other rows of
    // its panel change.
    P.SetMapSymbolSize(-5);
    Page.ShowMapSettings();
    Page.Panel(MapBarPanel::Appearance).Rows[1].Color = 0x00AA00;
    Page.OnChangeMapPanel(MapBarPanel::Appearance);
    EXPECT_EQ(P.MapSymbolColor(), TColor(0x00AA00));
    EXPECT_EQ(P.MapSymbolSize(), -5);
    EXPECT_TRUE(Prompts.Messages.empty());
}

// A tile zoom level set under a tile server of more levels stays with the
// project when the server offers fewer: the side bar shows the level in
// force with a note, a change of another row of its panel writes nothing,
// and the map image is fetched at the level in force. A level the user sets
// is taken, and the note goes.
TEST_F(MapPageLogic, ATileLevelTheServerNoLongerOffersIsUsedAtTheNearestLevelAndKept)
{
    const int image = MapBarPanel::MapImage;
    Server.SetZoomMax(30);
    Page.ShowMapSettings();
    Enter(image, 3, "25");
    ASSERT_EQ(P.TilesDetailsLevel(), 25);
    Server.SetZoomMax(19);
    Page.ShowMapSettings();
    EXPECT_EQ(Row(image, 3).Text, "19");
    EXPECT_TRUE(Row(image, 3).Hint.contains("zoom level 25") && Row(image, 3).Hint.contains("0 to 19") &&
                Row(image, 3).Hint.contains("uses level 19"))
        << Row(image, 3).Hint.toStdString();
    Page.Panel(image).Rows[0].Checked = !P.MapShowImage();
    Page.OnChangeMapPanel(image);
    EXPECT_EQ(P.TilesDetailsLevel(), 25) << "a level the user did not set is written";
    EXPECT_EQ(Row(image, 3).Text, "19");
    P.SetTileServer(&Server);
    EXPECT_EQ(P.UTMArea().ZoomLevel, 19);
    Enter(image, 3, "17");
    EXPECT_EQ(P.TilesDetailsLevel(), 17);
    Page.ShowMapSettings();
    EXPECT_EQ(Row(image, 3).Text, "17");
    EXPECT_EQ(Row(image, 3).Hint, "zoom level of the tiles");
    EXPECT_EQ(P.UTMArea().ZoomLevel, 17);
}

TEST_F(MapPageLogic, WithoutAProjectNothingHappens)
{
    Page.SetProject(nullptr);
    Page.ShowMapSettings();
    Enter(MapBarPanel::Coordinates, 0, "5");
    Page.OnClickBtnMapPanel(MapBarButton::Georeference);
    Page.CLBTestsInMapClickCheck(0, true);
    Page.PrepareContours();
    EXPECT_EQ(Changes + Repaints + Prepares, 0);
    EXPECT_TRUE(Prompts.Messages.empty());
    EXPECT_FALSE(Page.ExportGridEnabled());
}

TEST_F(MapPageLogic, TheTestsListShowsAndHidesTheWellsOfATest)
{
    P.CreateSlugtest()->SetShowInMap(true);
    P.Test(0)->SetShowInMap(false);
    Page.ShowMapSettings();
    ASSERT_EQ(Page.TestItems.size(), 2u);
    EXPECT_EQ(Page.TestItems[0].Name, P.Test(0)->Name());
    EXPECT_FALSE(Page.TestItems[0].Checked);
    EXPECT_TRUE(Page.TestItems[1].Checked);
    Page.CLBTestsInMapClickCheck(0, true);
    EXPECT_TRUE(P.Test(0)->ShowInMap());
    Page.CLBTestsInMapClickCheck(1, false);
    EXPECT_FALSE(P.Test(1)->ShowInMap());
    Page.CLBTestsInMapClickCheck(2, true); // no such item
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Repaints, 2);
}

TEST_F(MapPageLogic, ButtonsAndTheMapCallback)
{
    // Font: the dialog's choice becomes the map font and the button's caption.
    QFont chosen(QStringLiteral("DejaVu Serif"), 14);
    Prompts.FontAnswers.push_back(chosen);
    Page.OnClickBtnMapPanel(MapBarButton::Font);
    EXPECT_EQ(P.MapFont().FontName(), "DejaVu Serif");
    EXPECT_EQ(Row(MapBarPanel::Appearance, 2).Text, "DejaVu Serif");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Prepares, 1);
    Page.OnClickBtnMapPanel(MapBarButton::Font); // cancelled
    EXPECT_EQ(Changes, 1);

    // Georeference without an image asks whether to open one.
    Prompts.MessageAnswers = {mrNo, mrYes};
    Page.OnClickBtnMapPanel(MapBarButton::Georeference);
    EXPECT_EQ(ImageOpens, 0);
    Page.OnClickBtnMapPanel(MapBarButton::Georeference);
    EXPECT_EQ(ImageOpens, 1);
    ASSERT_EQ(Prompts.Messages.size(), 2u);
    EXPECT_EQ(Prompts.Messages[0].Text, "No Map image loaded yet. Do you want to open a Map image file now?");
    EXPECT_EQ(Prompts.Messages[0].Buttons, mbYes | mbNo | mbCancel);

    // The project's map event is the page's DoDrawMap while a dialog runs.
    Page.OnClickBtnMapPanel(MapBarButton::DataSeries);
    EXPECT_EQ(P.DataSeries, 1);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Prepares, 2);
    // The regional-flow dialog cancelled: nothing drawn.
    Page.OnClickBtnMapPanel(MapBarButton::RegionalFlow);
    Page.OnClickBtnMapPanel(MapBarButton::SeedPoints);
    Page.OnClickBtnMapPanel(MapBarButton::ContourSettings);
    EXPECT_EQ(Changes, 2);
}

TEST_F(MapPageLogic, ExportGridNeedsADataSeriesForContouring)
{
    EXPECT_FALSE(Page.ExportGridEnabled());
    TAnalysisDatalist data{TBlank{}};
    P.SetContourAnalysisDatalist(&data);
    EXPECT_TRUE(Page.ExportGridEnabled());
    P.SetContourAnalysisDatalist(nullptr);
}

// ---------------------------------------------------------------------------
// The page in the main window.

class MapPageWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    MapPageWindow() { LocalBackup = false; }
    void OpenSiteMap()
    {
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
        Form.Frame().ResetToNewProject();
        QCoreApplication::processEvents();
        Form.PageControlMain->setCurrentIndex(static_cast<int>(TMainPage::Siteplan));
        QCoreApplication::processEvents();
    }
    TVXCtrlRow *BarRow(int tag, int row) { return View().BarMap->GetTaggedPanel(tag)->CtrlRows().Items(row); }
    TMapPageView &View() { return *Form.TabSheetSiteplan; }
    TProject &Project() { return *Form.Frame().Project; }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    TFormMain Form;
};

TEST_F(MapPageWindow, TheBarEditsTheProjectOfTheWindow)
{
    OpenSiteMap();
    ASSERT_NE(Form.TabSheetSiteplan, nullptr);
    EXPECT_EQ(View().CLBTestsInMap->count(), 1);
    EXPECT_EQ(View().BarMap->Panels().Count(), 5);
    EXPECT_EQ(BarRow(MapBarPanel::Coordinates, 0)->AsString(), "1000");
    EXPECT_TRUE(BarRow(MapBarPanel::Dimensions, 0)->AsString().startsWith("Auto ("));

    // The width typed into the combo box's edit and confirmed.
    auto *width = qobject_cast<QComboBox *>(BarRow(MapBarPanel::Dimensions, 0)->Control());
    ASSERT_NE(width, nullptr);
    View().BarMap->GetTaggedPanel(MapBarPanel::Dimensions)->SetExpanded(true);
    QCoreApplication::processEvents();
    Form.Frame().IsChanged = false;
    BarRow(MapBarPanel::Dimensions, 0)->SetAsString("150");
    BarRow(MapBarPanel::Dimensions, 0)->ItemValueChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(Project().MapWidth(), 1500);
    EXPECT_FALSE(Project().MapWidthAuto());
    EXPECT_TRUE(Form.Frame().IsChanged);

    // The tests list hides the wells of its test.
    QListWidgetItem *item = View().CLBTestsInMap->item(0);
    const bool shown = Project().Test(0)->ShowInMap();
    item->setCheckState(shown ? Qt::Unchecked : Qt::Checked);
    EXPECT_EQ(Project().Test(0)->ShowInMap(), !shown);

    // "Export Grid..." without a data series for contouring.
    emit View().PopupMenuMap->aboutToShow();
    EXPECT_FALSE(View().ExportGrid->isEnabled());
    EXPECT_EQ(View().ExportGrid->text(), "Export Grid...");

    View().resize(1000, 700);
    SaveSnapshot(Form, "site_map_page.png");
    Form.resize(700, 500);
    QCoreApplication::processEvents();
    SaveSnapshot(Form, "site_map_page_min.png");

    // The edits are not saved.
    Prompts.MessageAnswers = {mrNo};
    Form.Actions().FileClose->trigger();
    EXPECT_EQ(View().CLBTestsInMap->count(), 0);
}

TEST_F(MapPageWindow, TheBarButtonsOpenTheirDialogs)
{
    OpenSiteMap();
    TQtMapDialogs dialogs;
    SetMapDialogs(&dialogs);
    View().BarMap->GetTaggedPanel(MapBarPanel::Surface)->SetExpanded(true);
    // Each button of the surface panel opens its dialog, which is cancelled.
    const struct {
        int Row;
        const char *Title;
    } buttons[] = {{0, "Contour lines"}, {4, "Map Appearance"}, {5, "Groundwater surface"}, {6, "Seed points"}};
    for (const auto &b : buttons) {
        QString opened;
        const TNextDialog answer([&](QWidget *modal) {
            opened = modal->windowTitle();
            SaveSnapshot(*modal, QStringLiteral("map_button_%1.png").arg(b.Row));
            static_cast<QDialog *>(modal)->reject();
        });
        auto *button = qobject_cast<QPushButton *>(BarRow(MapBarPanel::Surface, b.Row)->Control());
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(opened, b.Title);
    }
    SetMapDialogs(nullptr);

    // "Tile server settings" opens the options at the tile server page.
    int page = -1;
    {
        const TNextDialog answer([&](QWidget *modal) {
            if (auto *options = qobject_cast<TDlgOptions *>(modal))
                page = options->PageControl1->currentIndex();
            static_cast<QDialog *>(modal)->reject();
        });
        View().BarMap->GetTaggedPanel(MapBarPanel::MapImage)->SetExpanded(true);
        qobject_cast<QPushButton *>(BarRow(MapBarPanel::MapImage, 2)->Control())->click();
    }
    EXPECT_EQ(page, static_cast<int>(TOptionsPage::TileServer));

    // The font button shows the font chosen.
    Prompts.FontAnswers.push_back(QFont(QStringLiteral("DejaVu Sans Mono"), 11));
    auto *font = qobject_cast<QPushButton *>(BarRow(MapBarPanel::Appearance, 2)->Control());
    ASSERT_NE(font, nullptr);
    font->click();
    EXPECT_EQ(Project().MapFont().FontName(), "DejaVu Sans Mono");
    EXPECT_EQ(font->text(), "DejaVu Sans Mono");

    // Georeference without an image asks first.
    qobject_cast<QPushButton *>(BarRow(MapBarPanel::MapImage, 1)->Control())->click();
    ASSERT_FALSE(Prompts.Messages.empty());
    EXPECT_EQ(Prompts.Messages.back().Text, TMapPage::NoMapImageQuestion());
}

TEST_F(MapPageWindow, ArrowKeysMoveBetweenButtonsAndCheckBoxes)
{
    OpenSiteMap();
    View().BarMap->GetTaggedPanel(MapBarPanel::Coordinates)->SetExpanded(true);
    QCoreApplication::processEvents();
    QWidget *hemisphere = BarRow(MapBarPanel::Coordinates, 4)->Control();
    ASSERT_TRUE(qobject_cast<QCheckBox *>(hemisphere));
    hemisphere->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), hemisphere);
    QTest::keyClick(hemisphere, Qt::Key_Up);
    EXPECT_NE(QApplication::focusWidget(), hemisphere);
    // An edit keeps its arrow keys for itself.
    QWidget *scale = BarRow(MapBarPanel::Coordinates, 0)->Control();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    scale->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Form.CMDialogKey(&up));
}

} // namespace
