// The site map's shapefiles, read back with shapelib: wells as points with
// their names, record numbers and altitudes (a well without coordinates as a
// null shape), contour and stream lines as polylines numbered over the lines
// written, all in the map's length unit.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <shapefil.h>

#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "maps/contour_map.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/units.h"
#include "model/well.h"
#include "platform/exceptions.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// Stands for a value that was never entered. NaN compares unequal to itself, so the tests look for
// it with std::isnan or a null attribute.
constexpr double NaNv = std::numeric_limits<double>::quiet_NaN();

// One record read back: its shape and its attributes by field name.
struct TReadShape {
    // One of shapelib's SHPT_ codes; the default 0 is SHPT_NULL.
    int Type = 0;
    // Parallel arrays, one entry per vertex, both empty for a null shape.
    std::vector<double> X, Y;
    SHPObject *Object = nullptr;
};

// Holds the .shp geometry and its .dbf table open together; record i of one belongs to record i of
// the other. Check Open() before reading, since the other methods use the handles unchecked.
class ShapeFile {
public:
    explicit ShapeFile(const QString &fileName)
    {
        const QByteArray name = QFile::encodeName(fileName);
        Shp = SHPOpen(name.constData(), "rb");
        // shapelib swaps the extension itself, so the .shp name also finds the .dbf beside it.
        Dbf = DBFOpen(name.constData(), "rb");
    }
    ~ShapeFile()
    {
        // Either handle may be null when only one of the two files could be opened.
        if (Shp)
            SHPClose(Shp);
        if (Dbf)
            DBFClose(Dbf);
    }
    bool Open() const { return Shp && Dbf; }
    int Count() const
    {
        int n = 0, type = 0;
        SHPGetInfo(Shp, &n, &type, nullptr, nullptr);
        return n;
    }
    int FileType() const
    {
        int n = 0, type = 0;
        SHPGetInfo(Shp, &n, &type, nullptr, nullptr);
        return type;
    }
    // Copies the vertices out, so the result stays valid after shapelib's object is destroyed. A
    // record that cannot be read comes back with the defaults, type 0 and no vertices.
    TReadShape Shape(int i) const
    {
        TReadShape shape;
        SHPObject *o = SHPReadObject(Shp, i);
        if (!o)
            return shape;
        shape.Type = o->nSHPType;
        shape.X.assign(o->padfX, o->padfX + o->nVertices);
        shape.Y.assign(o->padfY, o->padfY + o->nVertices);
        SHPDestroyObject(o);
        return shape;
    }
    // Gives -1 when the table has no field of that name.
    int Field(const char *name) const { return DBFGetFieldIndex(Dbf, name); }
    int Int(int i, const char *name) const { return DBFReadIntegerAttribute(Dbf, i, Field(name)); }
    double Double(int i, const char *name) const { return DBFReadDoubleAttribute(Dbf, i, Field(name)); }
    bool IsNull(int i, const char *name) const { return DBFIsAttributeNULL(Dbf, i, Field(name)); }
    QString String(int i, const char *name) const
    {
        // shapelib returns a pointer into its own buffer, which a later read may overwrite; the
        // QString keeps a copy.
        return QString::fromUtf8(DBFReadStringAttribute(Dbf, i, Field(name)));
    }

    SHPHandle Shp = nullptr;
    DBFHandle Dbf = nullptr;
};

class ShapeExport : public ::testing::Test {
protected:
    // Runs once before the first fixture is built, so the units are registered before the member P
    // creates a project.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }
    // Starts each test in metres for both the map unit and the test's length unit; a test that
    // checks conversion changes just the one it needs.
    ShapeExport()
    {
        P.ActiveTest()->SetUnit_LMap(Units::m);
        P.ActiveTest()->SetUnit_L(Units::m);
        // The new project's own well is the first record.
        P.Well(0)->SetName(QStringLiteral("PW 1"));
        P.Well(0)->SetX(100);
        P.Well(0)->SetY(200);
        P.Well(0)->SetAltitude(55.5);
    }
    TWell *AddWell(const QString &name, double x, double y, double altitude)
    {
        TWell *w = P.CreateWell();
        w->SetName(name);
        w->SetX(x);
        w->SetY(y);
        w->SetAltitude(altitude);
        return w;
    }
    // Takes the points in canvas units, not metres. The contour map owns the line; the returned
    // pointer is only a view of it.
    TContourLine *AddContourLine(double level, std::vector<QPoint> points)
    {
        auto line = std::make_unique<TContourLine>();
        line->SetZLevel(level);
        line->PtArray = std::move(points);
        P.ContourMap()->TheLines.push_back(std::move(line));
        return P.ContourMap()->TheLines.back().get();
    }
    QString File(const char *name) const { return Dir.filePath(QLatin1String(name)); }

    // Members are built in this order and destroyed in reverse, so settings, prompts and folder
    // outlive the project.
    TempSettings Settings;
    ScriptedPrompts Prompts;
    QTemporaryDir Dir;
    TProject P{true};
};

TEST_F(ShapeExport, WellsArePointsInListOrderWithNamesAndNullShapesWithoutCoordinates)
{
    // The umlaut checks that names are stored as UTF-8, and the missing altitude must not cost the
    // well its point.
    AddWell(QStringLiteral("Brunnen Ä"), 300, 400, NaNv);
    // One missing coordinate is enough for a null shape, even though Y is given.
    AddWell(QStringLiteral("No place"), NaNv, 400, 12);
    AddWell(QStringLiteral("OW 3"), 310, 420, 60);
    ASSERT_TRUE(P.ExportSHP(File("wells.shp")));

    ShapeFile f(File("wells.shp"));
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(f.FileType(), SHPT_POINT);
    ASSERT_EQ(f.Count(), 4);
    const struct {
        const char *Name;
        int Type;
        double X, Y, Altitude;
    } expected[] = {
        {"PW 1", SHPT_POINT, 100, 200, 55.5},
        {"Brunnen Ä", SHPT_POINT, 300, 400, NaNv},
        {"No place", SHPT_NULL, NaNv, NaNv, 12},
        {"OW 3", SHPT_POINT, 310, 420, 60},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TReadShape s = f.Shape(i);
        EXPECT_EQ(s.Type, expected[i].Type);
        EXPECT_EQ(f.String(i, "NAME"), QString::fromUtf8(expected[i].Name));
        // The null shape uses up a number too: "No place" is 3 and "OW 3" is 4.
        EXPECT_EQ(f.Int(i, "RECORD"), i + 1);
        if (expected[i].Type == SHPT_POINT) {
            ASSERT_EQ(s.X.size(), 1u);
            EXPECT_DOUBLE_EQ(s.X[0], expected[i].X);
            EXPECT_DOUBLE_EQ(s.Y[0], expected[i].Y);
        } else {
            EXPECT_TRUE(s.X.empty());
        }
        // A missing altitude has to be a null attribute, not a zero that would read as a real
        // height.
        if (std::isnan(expected[i].Altitude))
            EXPECT_TRUE(f.IsNull(i, "ALTITUDE"));
        else
            EXPECT_DOUBLE_EQ(f.Double(i, "ALTITUDE"), expected[i].Altitude);
    }
}

TEST_F(ShapeExport, WellsAreWrittenInTheMapLengthUnit)
{
    // 304.8 m are exactly 1000 ft, 30.48 m exactly 100 ft.
    P.ActiveTest()->SetUnit_LMap(Units::ft);
    // Coordinates are set in metres whatever the map unit, and converted on export: -609.6 /
    // 0.3048 = -2000 ft.
    P.Well(0)->SetX(304.8);
    P.Well(0)->SetY(-609.6);
    P.Well(0)->SetAltitude(30.48);
    ASSERT_TRUE(P.ExportSHP(File("feet.shp")));
    ShapeFile f(File("feet.shp"));
    ASSERT_TRUE(f.Open());
    const TReadShape s = f.Shape(0);
    ASSERT_EQ(s.X.size(), 1u);
    EXPECT_NEAR(s.X[0], 1000, 1e-9);
    EXPECT_NEAR(s.Y[0], -2000, 1e-9);
    // Looser than for the vertices, because a .dbf holds numbers as decimal text while the .shp
    // holds binary doubles.
    EXPECT_NEAR(f.Double(0, "ALTITUDE"), 100, 1e-6);
}

TEST_F(ShapeExport, ContourLinesSkipEmptyLinesAndCarryTheirLevelInTheTestLengthUnit)
{
    // Scale 1:1000: one canvas unit (0.1 mm) is 0.1 m; origin at (1000, 2000) m.
    P.SetMapScale(1000);
    P.SetMapXOrigin(1000);
    P.SetMapYOrigin(2000);
    // Only the levels follow this unit: 2.5 m becomes 250 cm, while the vertices stay in the map's
    // metres.
    P.ActiveTest()->SetUnit_L(Units::cm);
    AddContourLine(2.5, {{0, 0}, {10, 20}, {30, 40}});
    AddContourLine(3.0, {});
    AddContourLine(3.5, {{100, 0}, {100, 100}});
    AddContourLine(4.0, {});
    AddContourLine(4.5, {{-10, -10}, {0, 0}});
    // Passed without an extension; the result must still be found as contours.shp.
    ASSERT_TRUE(P.ExportContourSHP(File("contours")));

    ShapeFile f(File("contours.shp"));
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(f.FileType(), SHPT_ARC);
    ASSERT_EQ(f.Count(), 3);
    const double levels[] = {250, 350, 450};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.Shape(i).Type, SHPT_ARC);
        // Numbers count written lines, not list positions: level 3.5 is third in the list but
        // record 2, and 4.5 is fifth but record 3.
        EXPECT_EQ(f.Int(i, "RECORD"), i + 1);
        EXPECT_NEAR(f.Double(i, "LEVEL"), levels[i], 1e-6);
    }
    const TReadShape first = f.Shape(0);
    ASSERT_EQ(first.X.size(), 3u);
    // Origin plus canvas units times 0.1 m: the point (30, 40) gives 1000 + 3 and 2000 + 4.
    const double xs[] = {1000, 1001, 1003}, ys[] = {2000, 2002, 2004};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(first.X[k], xs[k], 1e-9);
        EXPECT_NEAR(first.Y[k], ys[k], 1e-9);
    }
}

TEST_F(ShapeExport, StreamLinesAreNumberedPolylinesInTheMapUnit)
{
    P.SetMapScale(10000); // one canvas unit is 1 m
    P.ActiveTest()->SetUnit_LMap(Units::ft);
    P.ContourMap()->AddStreamline(0, 0)->PtArray = {{0, 0}, {3048, 0}};
    // Has a seed but no traced points, so it is left out and the third line becomes record 2.
    P.ContourMap()->AddStreamline(1, 1);
    P.ContourMap()->AddStreamline(2, 2)->PtArray = {{0, 0}, {0, 3048}, {3048, 3048}};
    ASSERT_TRUE(P.ExportStreamlinesSHP(File("streams.shp")));
    ShapeFile f(File("streams.shp"));
    ASSERT_TRUE(f.Open());
    ASSERT_EQ(f.Count(), 2);
    EXPECT_EQ(f.Int(0, "RECORD"), 1);
    EXPECT_EQ(f.Int(1, "RECORD"), 2);
    const TReadShape second = f.Shape(1);
    ASSERT_EQ(second.X.size(), 3u);
    // 3048 canvas units are 3048 m, and 3048 / 0.3048 = 10000 ft.
    EXPECT_NEAR(second.X[2], 10000, 1e-9);
    EXPECT_NEAR(second.Y[1], 10000, 1e-9);
}

TEST_F(ShapeExport, EmptyListsGiveFilesWithoutRecords)
{
    // Removes the project's own well, the only one here; no contour lines were added either.
    P.DeleteWell(P.Well(0));
    ASSERT_TRUE(P.ExportSHP(File("none.shp")));
    ASSERT_TRUE(P.ExportContourSHP(File("nolines.shp")));
    for (const char *name : {"none.shp", "nolines.shp"}) {
        ShapeFile f(File(name));
        // An empty list still has to produce a readable .shp and .dbf pair.
        ASSERT_TRUE(f.Open()) << name;
        EXPECT_EQ(f.Count(), 0) << name;
    }
}

TEST_F(ShapeExport, AFolderThatCannotBeWrittenRaisesTheError)
{
    // The temporary folder exists but the subfolders do not, so creating the file fails; the
    // export must throw instead of returning false.
    const QString fileName = Dir.filePath(QStringLiteral("missing/folder/wells.shp"));
    EXPECT_THROW(P.ExportSHP(fileName), EFOpenError);
    EXPECT_THROW(P.ExportContourSHP(fileName), EFOpenError);
}

} // namespace
