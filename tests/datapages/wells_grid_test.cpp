#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <cmath>

#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "app/startup.h"
#include "canvas/canvas.h"
#include "controls/data_grid_model.h"
#include "datapages/wells_grid.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/value_rules.h"
#include "model/well.h"
#include "support/exif_jpeg.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

using namespace WellsCol;

class WellsGrid : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    TProject Project{true};
    TDataGridModel Model;
    TWellsGrid Grid{Model};
    int ChangedCount = 0;

    void SetUp() override
    {
        Project.ActiveTest()->SetUnit_L(Units::m);
        Project.ActiveTest()->SetUnit_LMap(Units::m);
        Grid.SetProject(&Project);
        Grid.OnChanged = [this] { ++ChangedCount; };
        Grid.Build();
    }

    TWell &Well(int i) { return *Project.Well(i); }
};

} // namespace

TEST_F(WellsGrid, RowsOfWellsThenLinkThenPicture)
{
    Project.CreateWell();
    Grid.Build();
    ASSERT_EQ(Model.RowCountAll(), 2 + 3);
    EXPECT_EQ(Grid.WellOfRow(1), &Well(0));
    EXPECT_EQ(Grid.WellOfRow(2), &Well(1));
    EXPECT_EQ(Grid.WellOfRow(3), nullptr);
    EXPECT_TRUE(Model.Cells(Name, 3).contains(QLatin1String("href=\"createwell\"")));
    EXPECT_EQ(Model.Cells(0, 2), QStringLiteral("2"));
    EXPECT_EQ(Model.Cells(X, 0), QStringLiteral("X [m]"));
    EXPECT_EQ(Grid.Layout().HiddenColumns, (std::set<int>{Distance, Dip}));

    // Without wells: titles, link and picture; the link adds "Well 1".
    TProject empty{true};
    while (empty.Wells()->Count() > 0)
        empty.DeleteWell(empty.Well(0));
    Grid.SetProject(&empty);
    Grid.Build();
    EXPECT_EQ(Model.RowCountAll(), 3);
    const int row = Grid.AddWell();
    EXPECT_EQ(row, 1);
    ASSERT_EQ(empty.Wells()->Count(), 1);
    EXPECT_EQ(empty.Well(0)->Name(), QStringLiteral("Well 1"));
    EXPECT_EQ(empty.ActivePT()->GetWellType(empty.Well(0)), wtObsWell);
}

TEST_F(WellsGrid, EditedCellsWrittenBackWithUnitsAndDefaults)
{
    Project.ActiveTest()->SetUnit_LMap(Units::ft);
    Project.ActiveTest()->SetUnit_L(Units::cm);
    Grid.Build();
    struct Case {
        int Col;
        const char *Text;
        double (TWell::*Get)() const;
        double Stored;        // NaN: missing
        const char *Shown;    // the cell after the write-back and a rebuild
        bool Refused = false; // a message names the well, the column and the text
        const char *Range = ""; // and the range, rounded in the unit shown
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {X, "100", &TWell::X, 30.48, "100"},
        {Y, "7", &TWell::Y, 7 * 0.3048, "7"},
        {Y, "abc", &TWell::Y, 7 * 0.3048, "7", true},
        {Y, "1e300", &TWell::Y, 7 * 0.3048, "7", true},
        {Elevation, "", &TWell::Altitude, nan, ""},
        // An altitude lies between the deepest trench and the highest
        // summit, -11000 to 9000 m, here said in feet.
        {Elevation, "100", &TWell::Altitude, 30.48, "100"},
        {Elevation, "40000", &TWell::Altitude, 30.48, "100", true, "between -3.608E4 and 2.952E4"},
        {Elevation, "-40000", &TWell::Altitude, 30.48, "100", true, "between -3.608E4 and 2.952E4"},
        {Benchmark, "110", &TWell::BenchmarkAlt, 110 * 0.3048, "110"},
        {Benchmark, "1e5", &TWell::BenchmarkAlt, 110 * 0.3048, "110", true, "between -3.608E4 and 2.952E4"},
        {Benchmark, "", &TWell::BenchmarkAlt, nan, ""},
        {R, "15", &TWell::ScreenRadius, 0.15, "15"},
        {BoreB, "20", &TWell::BoringRadius, 0.2, "20"},
        {BoreB, "x", &TWell::BoringRadius, 0.2, "20", true},
        {BoreB, "", &TWell::BoringRadius, 0, ""},
        {Porosity, "25", &TWell::GravelPorosity, 0.25, "25"},
        {Porosity, "0", &TWell::GravelPorosity, 0, ""},
        {Direction, "370", &TWell::Direction, 10, "10"},
        {Direction, "-30", &TWell::Direction, 150, "150"},
        {Direction, "north", &TWell::Direction, 150, "150", true},
        {Direction, "", &TWell::Direction, nan, ""},
        // The ranges of the wells' values: a radius greater than 0, a
        // porosity up to 100 %, a dip from the vertical up to below 90°;
        // an emptied dip is a vertical bore.
        {R, "-1", &TWell::ScreenRadius, 0.15, "15", true},
        {R, "0", &TWell::ScreenRadius, 0.15, "15", true},
        {Porosity, "150", &TWell::GravelPorosity, 0, "", true},
        {Dip, "30", &TWell::Dip, 30, "30"},
        {Dip, "200", &TWell::Dip, 30, "30", true},
        {Dip, "-1", &TWell::Dip, 30, "30", true},
        {Dip, "90", &TWell::Dip, 30, "30", true},
        {Dip, "", &TWell::Dip, 0, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " in column " + std::to_string(c.Col));
        const size_t messages = Prompts.Messages.size();
        Model.SetCells(c.Col, 1, QString::fromUtf8(c.Text));
        Grid.EditingDone(1);
        const double stored = (Well(0).*c.Get)();
        if (std::isnan(c.Stored))
            EXPECT_TRUE(std::isnan(stored));
        else
            EXPECT_NEAR(stored, c.Stored, 1e-12);
        ASSERT_EQ(Prompts.Messages.size(), messages + (c.Refused ? 1 : 0));
        if (c.Refused) {
            // The refused text gives way to the stored value at once.
            EXPECT_EQ(Model.Cells(c.Col, 1), QString::fromUtf8(c.Shown));
            const QString said = Prompts.Messages.back().Text;
            EXPECT_TRUE(said.contains(Well(0).Name()) && said.contains(Model.Cells(c.Col, 0)) &&
                        said.contains(QString::fromUtf8(c.Text)) && said.contains(QString::fromUtf8(c.Range)))
                << said.toStdString();
        }
        Grid.Build();
        EXPECT_EQ(Model.Cells(c.Col, 1), QString::fromUtf8(c.Shown));
    }
}

TEST_F(WellsGrid, MultiRowPasteWritesEveryRow)
{
    Project.CreateWell();
    Project.CreateWell();
    Well(1).SetY(5);
    Grid.Build();
    Model.BeforePasteCell = [this](int col, int row, QString &text) { return Grid.BeforePasteCell(col, row, text); };
    QObject::connect(&Model, &TDataGridModel::CellsChanged, [this](const TGridRect &r) { Grid.CellsChanged(r); });
    Model.Paste(QStringLiteral("Alpha\t\t\t11\t21\nBeta\t\t\t12\tabc\nGamma\t\t\t13\t23"), Name, 1);
    const char *names[] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Well(i).Name(), QString::fromUtf8(names[i]));
        EXPECT_DOUBLE_EQ(Well(i).X(), 11 + i);
    }
    EXPECT_DOUBLE_EQ(Well(0).Y(), 21);
    // The text that is no number was refused with a message that names
    // it: the well and its cell kept their value.
    EXPECT_DOUBLE_EQ(Well(1).Y(), 5);
    EXPECT_NE(Model.Cells(Y, 2), QStringLiteral("abc"));
    ASSERT_FALSE(Prompts.Messages.empty());
    EXPECT_TRUE(Prompts.Messages.back().Text.contains(QStringLiteral("abc"))) << Prompts.Messages.back().Text.toStdString();
    EXPECT_DOUBLE_EQ(Well(2).Y(), 23);
}

TEST_F(WellsGrid, PastedRoleTextsIgnoreCase)
{
    Project.CreateWell();
    Grid.Build();
    struct Case {
        const char *Text;
        bool Taken;
        TWellType Role;
    };
    const Case cases[] = {
        {"observation well", true, wtObsWell},
        {"PIEZOMETER", true, wtPiezometer},
        {"Test Well", false, wtPiezometer}, // a slug test's text
        {"not used", true, wtNotUsed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        QString text = QString::fromUtf8(c.Text);
        EXPECT_EQ(Grid.BeforePasteCell(Type, 2, text), c.Taken);
        // A pumping test takes the pasted roles when the paste ends.
        Grid.PasteCellsDone();
        EXPECT_EQ(Project.ActivePT()->GetWellType(&Well(1)), c.Role);
    }
    QString text = QStringLiteral("observation well");
    ASSERT_TRUE(Grid.BeforePasteCell(Type, 2, text));
    EXPECT_EQ(text, QStringLiteral("Observation Well"));
    EXPECT_EQ(Model.Colors(Name, 2), ColorToQColor(ColorOW));
    // Not a role row: refused.
    EXPECT_FALSE(Grid.BeforePasteCell(Type, Model.RowCountAll() - 2, text));
}

TEST_F(WellsGrid, UsedWellDeletedOnlyAfterYes)
{
    ASSERT_TRUE(Project.WellIsUsed(&Well(0)));
    Prompts.MessageAnswers = {mrNo, mrYes};
    EXPECT_FALSE(Grid.DeleteRow(1));
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.startsWith(QStringLiteral("Deleting well <Well 1>")));
    EXPECT_EQ(Project.Wells()->Count(), 1);
    EXPECT_TRUE(Grid.DeleteRow(1));
    EXPECT_EQ(Project.Wells()->Count(), 0);
    EXPECT_EQ(Model.RowCountAll(), 3);

    // An unused well goes without a question; the link row never.
    Project.CreateWell();
    Grid.Build();
    EXPECT_FALSE(Grid.DeleteRow(2));
    EXPECT_TRUE(Grid.DeleteRow(1));
    EXPECT_EQ(Prompts.Messages.size(), 2u);
}

TEST_F(WellsGrid, LugeonLayoutAndTestBore)
{
    TLugeonTest *lugeon = Project.CreateLugeonTest();
    Project.SetActiveTest(lugeon);
    Project.CreateWell();
    Grid.Build();
    EXPECT_EQ(Grid.Layout().HiddenColumns,
              (std::set<int>{Type, Distance, Penetration, R, L, B_, r, Porosity, UseRW, HorzWell, Direction}));
    EXPECT_FALSE(Grid.Layout().RowSelect);
    EXPECT_TRUE(Grid.Layout().PictureRowHidden);
    EXPECT_EQ(Model.Cells(0, 0), QStringLiteral("Test bore"));
    EXPECT_EQ(Model.Control(0, 1), TCellControl::Radio);
    EXPECT_TRUE(Model.Checked(0, 1));
    EXPECT_FALSE(Model.Checked(0, 2));
    int groups = 0;
    Grid.OnTestGroupsChanged = [&] { ++groups; };
    Grid.RadioButtonClick(0, 2);
    EXPECT_EQ(lugeon->Testwell(), &Well(1));
    EXPECT_TRUE(Model.Checked(0, 2));
    EXPECT_FALSE(Model.Checked(0, 1));
    EXPECT_EQ(Model.Cells(Type, 2), QStringLiteral("Test Well"));
    EXPECT_EQ(groups, 1);
}

// A well becomes the test bore of a Lugeon test that uses the borehole
// radius only while its radius keeps the radius of influence beyond it:
// chosen by the radio button or pasted as the role, a wider bore is
// refused with a message and the test keeps its bore. A bore without a
// radius may be chosen (its results are blank with the reason).
TEST_F(WellsGrid, ATestBoreWiderThanTheRadiusOfInfluenceIsRefused)
{
    TLugeonTest *lugeon = Project.CreateLugeonTest();
    Project.SetActiveTest(lugeon);
    Project.CreateWell();
    lugeon->SetUnit_L(Units::m);
    lugeon->SetIntervalTop(10);
    lugeon->SetIntervalBottom(15);
    lugeon->SetUseLAsRadius(true);
    lugeon->SetUseBoreholeRadius(true);
    Well(0).SetBoringRadius(0.05);
    Well(1).SetBoringRadius(10);
    Grid.Build();
    ASSERT_EQ(lugeon->Testwell(), &Well(0));
    const size_t messages = Prompts.Messages.size();
    Grid.RadioButtonClick(0, 2);
    EXPECT_EQ(lugeon->Testwell(), &Well(0));
    ASSERT_EQ(Prompts.Messages.size(), messages + 1);
    EXPECT_TRUE(Prompts.Messages.back().Text.contains(Well(1).Name())) << Prompts.Messages.back().Text.toStdString();
    EXPECT_TRUE(Model.Checked(0, 1));
    EXPECT_FALSE(Model.Checked(0, 2));

    QString role = SlugWellTypes().at(0);
    EXPECT_FALSE(Grid.BeforePasteCell(Type, 2, role));
    EXPECT_EQ(lugeon->Testwell(), &Well(0));
    EXPECT_EQ(Prompts.Messages.size(), messages + 2);

    Well(1).SetBoringRadius(0);
    Grid.RadioButtonClick(0, 2);
    EXPECT_EQ(lugeon->Testwell(), &Well(1));
    EXPECT_EQ(Prompts.Messages.size(), messages + 2);
    EXPECT_TRUE(std::isnan(lugeon->RadiusTestSection()));
    EXPECT_TRUE(ValueRuleViolations(Project).isEmpty()) << ValueRuleViolations(Project).join('\n').toStdString();
}

TEST_F(WellsGrid, UseRWWarnsWhenEffectiveRadiusEqualsScreenRadius)
{
    QStringList alerts;
    Grid.OnWellAlert = [&](const QString &text) { alerts << text; };
    Well(0).SetScreenRadius(0.1);
    Well(0).SetBoringRadius(0.2);
    Well(0).SetGravelPorosity(0);
    Grid.CheckBoxClick(UseRW, 1, true);
    EXPECT_TRUE(Well(0).UseRW());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("[Warning] Calculating effective radius r(w) for Well 1")));
    Well(0).SetGravelPorosity(0.3);
    Grid.CheckBoxClick(UseRW, 1, true);
    EXPECT_EQ(alerts.size(), 1);
}

// References from PROJ's cs2cs (WGS84 to UTM): 151.209889000075 E,
// 33.865138 S gives 334416.047 E, 6251355.397 N in zone 56 south;
// 122.3321 W, 47.6062 N gives 550200.213 E, 5272748.592 N in zone 10.
TEST_F(WellsGrid, PhotoDropSetsTheWellsUtmPosition)
{
    Project.SetNorthernHemisphere(true);
    ASSERT_TRUE(Grid.DropPhoto(1, QStringLiteral(RAVELIN_TEST_DATA_DIR "/photos/gps_south_east_below_sea.jpg")));
    EXPECT_NEAR(Well(0).X(), 334416.047, 1);
    EXPECT_NEAR(Well(0).Y(), 6251355.397, 1);
    EXPECT_DOUBLE_EQ(Well(0).Altitude(), -12.5);
    EXPECT_EQ(Project.UTMZone(), 56);
    EXPECT_FALSE(Project.NorthernHemisphere());
    EXPECT_EQ(Model.Cells(X, 1), QStringLiteral("334416"));

    TGpsTags tags;
    tags.LatitudeRef = 'N';
    tags.Latitude = {{476062, 10000}, {0, 1}, {0, 1}};
    tags.LongitudeRef = 'W';
    tags.Longitude = {{1223321, 10000}, {0, 1}, {0, 1}};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("north.jpg"));
    ASSERT_TRUE(WriteFile(file, JpegWithGps(tags)));
    ASSERT_TRUE(Grid.DropPhoto(1, file));
    EXPECT_NEAR(Well(0).X(), 550200.213, 1);
    EXPECT_NEAR(Well(0).Y(), 5272748.592, 1);
    EXPECT_DOUBLE_EQ(Well(0).Altitude(), -12.5); // no altitude tag: kept
    EXPECT_EQ(Project.UTMZone(), 10);
    EXPECT_TRUE(Project.NorthernHemisphere());
    EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(WellsGrid, PhotoOutsideUtmBandsOrWithoutGpsKeepsThePosition)
{
    Well(0).SetX(1);
    Well(0).SetY(2);
    Project.SetUTMZone(32);
    TGpsTags tags;
    tags.LatitudeRef = 'N';
    tags.Latitude = {{85, 1}, {0, 1}, {0, 1}};
    tags.LongitudeRef = 'E';
    tags.Longitude = {{10, 1}, {0, 1}, {0, 1}};
    QTemporaryDir dir;
    const QString polar = dir.filePath(QStringLiteral("polar.jpg"));
    ASSERT_TRUE(WriteFile(polar, JpegWithGps(tags)));
    const QString plain = dir.filePath(QStringLiteral("plain.jpg"));
    ASSERT_TRUE(WriteFile(plain, "no exif"));

    EXPECT_TRUE(Grid.DropPhoto(1, polar));
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains(QStringLiteral("outside the UTM zones")));
    EXPECT_TRUE(Grid.DropPhoto(1, plain));
    EXPECT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_DOUBLE_EQ(Well(0).X(), 1);
    EXPECT_DOUBLE_EQ(Well(0).Y(), 2);
    EXPECT_EQ(Project.UTMZone(), 32);
    // Not dropped on a well's row.
    EXPECT_FALSE(Grid.DropPhoto(2, plain));
}

// In German the type and penetration cells show the German choices; the
// well keeps the chosen index, as in English.
TEST_F(WellsGrid, ChoicesOfTypeAndPenetrationShownInGerman)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(RAVELIN_QM_DIR "/ravelin_de.qm")));
    QCoreApplication::installTranslator(&german);
    Project.CreateWell();
    Well(0).SetFullyPenetrating(true);
    Well(1).SetFullyPenetrating(false);
    Project.ActivePT()->SetWellType(&Well(0), wtPumpwell);
    Project.ActivePT()->SetWellType(&Well(1), wtPiezometer);
    Grid.Build();
    struct Case {
        int Col, Row;
        const char *Text;
    };
    const Case cases[] = {
        {Penetration, 1, "Vollkommen"},
        {Penetration, 2, "Unvollkommen"},
        {Type, 1, "F\u00f6rderbrunnen"},
        {Type, 2, "Grundwassermessstelle"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Model.Cells(c.Col, c.Row), QString::fromUtf8(c.Text)) << c.Col << "," << c.Row;
    const TGridEditor editor = Grid.EditorType(Penetration, 2);
    EXPECT_EQ(editor.Items, (QStringList{QStringLiteral("Vollkommen"), QStringLiteral("Unvollkommen")}));
    Grid.ComboChange(Penetration, 2, 0);
    EXPECT_TRUE(Well(1).FullyPenetrating());
    QCoreApplication::removeTranslator(&german);
}

TEST_F(WellsGrid, ManyPastedWellsAreOneChangeNamedAsOneByOne)
{
    // Names that new wells' numbers run into, in another case too.
    Well(0).SetName(QStringLiteral("well 2"));
    Project.CreateWell()->SetName(QStringLiteral("Well 4"));
    // The same project adding its wells one at a time names them the
    // same: the names skip every name taken, without regard to case.
    TProject oneByOne{true};
    oneByOne.Well(0)->SetName(QStringLiteral("well 2"));
    oneByOne.CreateWell()->SetName(QStringLiteral("Well 4"));
    constexpr int added = 300;
    for (int i = 0; i < added; ++i)
        oneByOne.CreateWell();

    int groupsChanged = 0, namesChanged = 0;
    Grid.OnTestGroupsChanged = [&] { ++groupsChanged; };
    Grid.OnWellNamesChanged = [&] { ++namesChanged; };
    Grid.Build();
    const int first = Grid.AddWells(added);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(groupsChanged, 1);
    ASSERT_EQ(Project.Wells()->Count(), 2 + added);
    ASSERT_EQ(Model.RowCountAll(), 2 + added + 3);
    QSet<QString> names;
    for (int i = 0; i < Project.Wells()->Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Well(i).Name(), oneByOne.Well(i)->Name());
        names.insert(Well(i).Name().toCaseFolded());
    }
    EXPECT_EQ(names.size(), Project.Wells()->Count());
    // Each new well is observed in the test, and its row says so.
    EXPECT_EQ(Project.ActivePT()->GetWellType(&Well(2)), wtObsWell);
    EXPECT_EQ(Project.ActivePT()->GetWellType(&Well(1 + added)), wtObsWell);
    EXPECT_EQ(Model.Cells(Type, 2 + added), WellTypeList().at(wtObsWell));

    // The lines pasted into the new rows: each cell through its column's
    // rule, one message for all refused cells, the names shown elsewhere
    // renewed once.
    Model.BeforePasteCell = [this](int col, int row, QString &text) { return Grid.BeforePasteCell(col, row, text); };
    QObject::connect(&Model, &TDataGridModel::CellsChanged, [this](const TGridRect &r) { Grid.CellsChanged(r); });
    QString lines;
    for (int i = 0; i < added; ++i)
        lines += QStringLiteral("P %1\tObservation Well\t\t%2\t%3\t\t\tFully\t%4\n")
                     .arg(i + 1)
                     .arg(100 + i)
                     .arg(i % 3 == 0 ? QStringLiteral("abc") : QString::number(200 + i))
                     .arg(i % 2 == 0 ? QStringLiteral("-0.1") : QStringLiteral("0.1"));
    const size_t messages = Prompts.Messages.size();
    ChangedCount = 0;
    Model.Paste(lines, Name, first);
    ASSERT_EQ(Prompts.Messages.size(), messages + 1);
    EXPECT_TRUE(Prompts.Messages.back().Text.contains(QStringLiteral("abc")));
    EXPECT_EQ(namesChanged, 1);
    EXPECT_EQ(ChangedCount, 1);
    for (int i = 0; i < added; ++i) {
        SCOPED_TRACE(i);
        const TWell &well = Well(2 + i);
        EXPECT_EQ(well.Name(), QStringLiteral("P %1").arg(i + 1));
        EXPECT_DOUBLE_EQ(well.X(), 100 + i);
        if (i % 3 == 0)
            EXPECT_TRUE(std::isnan(well.Y()));
        else
            EXPECT_DOUBLE_EQ(well.Y(), 200 + i);
        // A negative screen radius is refused: the well keeps none.
        EXPECT_DOUBLE_EQ(well.ScreenRadius(), i % 2 == 0 ? 0.0 : 0.1);
        EXPECT_EQ(Model.Cells(R, 2 + i + 1), i % 2 == 0 ? QString() : QStringLiteral("0.1"));
    }
}
