// The project document and its file: the defaults of a new project, test and
// well operations, byte-exact round trips of a full project, files of older
// versions with their gates and header forms, refused and damaged files,
// the contour links, and the local backups with their rotation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QBuffer>
#include <QRegularExpression>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/analysis_init.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "analysis/pumptest_prediction.h"
#include "analysis/shared_prototypes.h"
#include "analysis/slugtest.h"
#include "maps/contour_map.h"
#include "maps/map_graphic.h"
#include "model/data_correction.h"
#include "model/data_filter.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/pointer_styles.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/status.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/cp1252.h"
#include "platform/exceptions.h"
#include "platform/write_failure.h"
#include "solutions/method_catalogue.h"
#include "solutions/solutions_init.h"
#include "support/failing_device.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// Shared base of the project tests. Backups is a temporary folder for files and local backups, and
// Prompts collects the messages shown, so a test can check their text or that there were none.
class ProjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }
    void SetUp() override
    {
        LocalDataFolder = Backups.path();
        // Saving makes no backup unless a test switches this on, so the files in Backups are those
        // the test expects.
        LocalBackup = false;
    }
    // The shared prototypes outlive a test, so changes that a test or a loaded file makes to them
    // are undone here.
    void TearDown() override { RestoreSharedPrototypes(); }

    // The stream form serves as a picture of the whole project: two projects with equal bytes
    // agree in everything that is saved. Tests use this to compare a loaded project with its
    // source, and to show that a failed load changed nothing.
    static QByteArray Bytes(const TProject &p)
    {
        TMemoryStream s;
        p.WriteData(s);
        return s.Data();
    }

    // A project with three wells, a pumping test with series, corrections,
    // a filter and one analysis per pumping method, a prediction, a slug test
    // with one analysis per slug method, a map image and changed map,
    // contour and regional-flow settings.
    static std::unique_ptr<TProject> FullProject()
    {
        auto p = std::make_unique<TProject>();
        p->SetName(QStringLiteral("Grundwasser Süd"));
        p->SetClient(QStringLiteral("Stadtwerke"));
        p->SetLocation(QStringLiteral("Au"));
        p->SetProjectNo(QStringLiteral("P-17"));
        p->SetStrUser(QStringLiteral("user text"));
        p->SetGeoCoordinateSystem(csGeoUTMWGS84);
        p->SetUTMZone(32);
        p->SetNorthernHemisphere(false);
        p->SetMapCopyright(QStringLiteral("© tiles"));
        p->SetTilesDetailsLevel(15);
        p->SetMapScale(2500);
        p->SetMapXOrigin(4500123.5);
        p->SetMapYOrigin(5300456.25);
        p->SetMapImgXMin(1);
        p->SetMapImgXMax(2);
        p->SetMapImgYMin(3);
        p->SetMapImgYMax(4);
        p->SetGWS_Direction(45);
        p->SetShow_GWS(true);
        p->SetGWS_NumSeedPts(7);
        p->SetStreamLineColor(0x123456);
        p->SetShowScalebar(true);
        p->SetContourTime(3600);
        p->ContourMap()->SetShowColors(true);
        p->ContourMap()->SetLegendPos(lpTop);
        p->ContourMap()->SetLineLabelFormat(QStringLiteral("0.00"));
        p->ContourMap()->SetZMax(12.5);
        auto png = std::make_unique<TPngImage>();
        png->LoadFromBytes(PngBytes());
        p->SetMapImage(std::move(png));

        // A new project already has one well, so this takes the first, and the two CreateWell
        // calls bring the count to three. The third, without coordinates, serves the slug test.
        TWell *w1 = p->Well(0);
        w1->SetX(10);
        w1->SetY(20);
        w1->SetScreenRadius(0.1);
        TWell *w2 = p->CreateWell();
        w2->SetX(40);
        w2->SetY(60);
        p->CreateWell();

        TPumptest *pt = p->ActivePT();
        pt->DischargeSeries(0)->AddDatapoint(60, 2.5);
        TTimeWaterlevel *levels = pt->AddObsWell(w2);
        levels->SetStaticWaterlevel(1);
        // Twenty points at times 10 to 200. The levels are 1 + ln(i), so above the static level of
        // 1 they rise from 0 to about 3.
        for (int i = 1; i <= 20; ++i)
            levels->AddDatapoint(i * 10.0, 1 + std::log(i));
        levels->Filter()->SetDeltaT(2);
        auto own = std::make_unique<TDataCorrection>();
        own->SetA(0.01);
        own->SetCorrectionType(ctLinear);
        levels->Corrections()->Add(std::move(own));
        pt->GlobalCorrections()->Add(std::make_unique<TDataCorrection>());
        // One analysis for each pumping method, so the round trip covers the stored form of every
        // one of them.
        for (int m = 0; m < PumpingMethodIndex::Count; ++m) {
            TAnalysis *a = pt->AnalysisList()->Add(std::make_unique<TAnalysis>(pt));
            a->ChangeMethod(PumpingMethod(m));
            a->SetName(QStringLiteral("method %1").arg(m));
            // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a
            // value.
            EXPECT_TRUE(a->AddData(levels));
        }
        p->SetContourPumptest(pt);
        // A new pumping test brings one analysis of its own, so index 2 is the loop's method 1. It
        // has data, which gives the third link a data set to point to.
        p->SetContourAnalysis(pt->Analysis(2));
        p->SetContourAnalysisDatalist(pt->Analysis(2)->Datalist(0));

        // The order of creation fixes the indices that later tests use: the pumping test is 0, the
        // prediction 1, the slug test 2 and the Lugeon test 3.
        p->CreatePumptest(true);
        TSlugtest *st = p->CreateSlugtest();
        TTimeWaterlevel *slug = st->AddObsWell(p->Well(2));
        for (int i = 1; i <= 10; ++i)
            slug->AddDatapoint(i, 1.0 / i);
        for (int m = 0; m < SlugMethodIndex::Count; ++m) {
            TAnalysis *a = st->AnalysisList()->Add(std::make_unique<TAnalysis>(st));
            a->ChangeMethod(SlugMethod(m));
            EXPECT_TRUE(a->AddData(slug));
        }
        TLugeonTest *lt = p->CreateLugeonTest();
        lt->SetTestwell(p->Well(1));
        lt->SetIntervalTop(12);
        lt->SetIntervalBottom(17);
        lt->SetComment(QStringLiteral("packer at 12 m"));
        return p;
    }

    // A small PNG file.
    static QByteArray PngBytes()
    {
        // Width and height differ, so swapped sides would show, and the alpha of 128 lets a test
        // check how the image is blended.
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(qRgba(10, 200, 30, 128));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    QTemporaryDir Backups;
    TempSettings Settings;
    ScriptedPrompts Prompts;
};

TEST_F(ProjectTest, NewProjectHasItsDefaults)
{
    TProject p;
    ASSERT_EQ(p.Wells()->Count(), 1);
    EXPECT_EQ(p.Well(0)->Name(), "Well 1");
    ASSERT_EQ(p.Count(), 1);
    TPumptest *pt = p.ActivePT();
    ASSERT_NE(pt, nullptr);
    EXPECT_EQ(pt->Name(), "Pumping Test 1");
    EXPECT_EQ(pt->GetWellType(p.Well(0)), wtPumpwell);
    // The same object, not a copy: the test works on the project's own list of wells.
    EXPECT_EQ(pt->WellList(), p.Wells());
    EXPECT_EQ(p.ContourPumptest(), pt);
    EXPECT_EQ(p.ContourAnalysis(), pt->ActivAnalysis());
    EXPECT_EQ(p.ContourAnalysisDatalist(), nullptr);
    EXPECT_EQ(p.MapFileFormat(), -1);
    // 3937500 is 0x3C14DC, that is red 220, green 20, blue 60: crimson.
    EXPECT_EQ(p.MapSymbolColor(), 3937500);
    EXPECT_EQ(p.MapFont().Size(), 10);
    EXPECT_TRUE(p.MapFont().Bold());
    EXPECT_EQ(p.ContourTime(), 10000);
    EXPECT_EQ(p.UTMZone(), -1);
    EXPECT_EQ(p.TilesDetailsLevel(), 13);
    EXPECT_GT(p.PointerStyleList()->Count(), 0);

    TPumptest *prediction = p.CreatePumptest(true);
    EXPECT_TRUE(prediction->IsPrediction());
    // Numbers run per kind of test, and a prediction counts as a pumping test. So it gets number
    // 2, while the first slug test below gets number 1.
    EXPECT_EQ(prediction->Name(), "Pumping Test 2");
    EXPECT_EQ(p.ActiveTest(), pt) << "a new test does not become active";
    EXPECT_EQ(p.TestCount(ttPumptest), 2);
    EXPECT_EQ(p.TestCount(ttSlugtest), 0);
    EXPECT_EQ(p.CreateSlugtest()->Name(), "Slug Test 1");

    // The three flags choose which first test the project starts with: pumping, slug or Lugeon.
    TProject slugOnly(false, true, false);
    EXPECT_EQ(slugOnly.Count(), 1);
    ASSERT_NE(slugOnly.ActiveST(), nullptr);
    EXPECT_EQ(slugOnly.ActiveST()->GetWellType(slugOnly.Well(0)), wtPumpwell);
    // Contour links lead to pumping tests only, so they stay empty here.
    EXPECT_EQ(slugOnly.ContourPumptest(), nullptr);
    EXPECT_EQ(slugOnly.ContourAnalysis(), nullptr);

    // Three tests by now: the first pumping test, the prediction and the slug test. The tip's
    // lines end in CR LF, and empty fields keep their labels.
    EXPECT_EQ(p.GetInfoTip(), "Auswertungen von Pumpversuchen und Slug-Tests\r\nProjekt: \r\nAuftraggeber: \r\n"
                              "Ort: \r\nAnzahl der Versuche: 3");
}

TEST_F(ProjectTest, LugeonTestsAreMadeCopiedAndListedByIntervalTop)
{
    TProject one(false, false, true);
    TLugeonTest *first = one.ActiveLT();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Lugeon Test 1");
    // With a single well in the project there is no choice to make, so the new test takes it.
    EXPECT_EQ(first->Testwell(), one.Well(0));
    one.CreateWell();
    EXPECT_EQ(one.CreateLugeonTest()->Testwell(), nullptr) << "two wells: no test well";
    EXPECT_EQ(one.TestCount(ttLugeonTest), 2);
    EXPECT_EQ(one.ActiveLT(), first);

    first->SetComment(QStringLiteral("kept"));
    first->SetIntervalTop(3);
    ASSERT_TRUE(one.DuplicateLugeonTest());
    // Unlike a newly created test, a duplicate becomes the active one.
    auto *copy = one.ActiveLT();
    ASSERT_NE(copy, first);
    EXPECT_EQ(copy->Name(), "Copy of Lugeon Test 1");
    EXPECT_EQ(copy->Testwell(), one.Well(0));
    EXPECT_EQ(one.Count(), 3);
    TProject none;
    // A default project has a pumping test but no Lugeon test to copy, so the call returns false.
    EXPECT_FALSE(none.DuplicateLugeonTest());

    // Interval tops 5, NaN, 2, 5, NaN of one well: 2, 5, 5 in project order,
    // then the two missing tops in project order.
    TProject p(false, false, true);
    p.ActiveLT()->SetIntervalTop(5);
    const double tops[] = {std::nan(""), 2, 5, std::nan("")};
    for (double top : tops) {
        TLugeonTest *lt = p.CreateLugeonTest();
        // Together with the test that the project starts with, these give the project order 0: 5,
        // 1: NaN, 2: 2, 3: 5, 4: NaN.
        lt->SetTestwell(p.Well(0));
        lt->SetIntervalTop(top);
    }
    TLugeonTest *other = p.CreateLugeonTest();
    p.CreateWell();
    // Belongs to the second well, so it must not appear in the list for the first.
    other->SetTestwell(p.Well(1));
    TVXObjectList list(false);
    p.FillWDList(&list, p.Well(0));
    ASSERT_EQ(list.Count(), 5);
    // Top 2 comes first, then the two tops of 5 in project order, then the two NaN. Comparisons
    // with NaN are false, so a sort by plain "less than" would have no consistent order here.
    const int expected[] = {2, 0, 3, 1, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.Items(i), p.Items(expected[i])) << i;
    p.FillWDList(&list, nullptr);
    EXPECT_EQ(list.Count(), 5) << "nothing happens without a well";
}

// A new well takes "Well <number of wells>" unless a well has that name
// (wells were deleted or renamed): then the next number no well has.
TEST_F(ProjectTest, NewWellsGetNamesNoOtherWellHas)
{
    TProject p;
    ASSERT_EQ(p.Wells()->Count(), 1);
    EXPECT_EQ(p.Well(0)->Name(), QStringLiteral("Well 1"));
    EXPECT_EQ(p.CreateWell()->Name(), QStringLiteral("Well 2"));
    EXPECT_EQ(p.CreateWell()->Name(), QStringLiteral("Well 3"));
    // Deleting the first leaves two wells, "Well 2" and "Well 3".
    p.DeleteWell(p.Well(0));
    // Two wells are left, so the first try is "Well 3". That name is taken, and the search goes on
    // to 4.
    EXPECT_EQ(p.CreateWell()->Name(), QStringLiteral("Well 4"));
    // A renamed well counts whatever the case of its letters.
    p.Well(0)->SetName(QStringLiteral("WELL 5"));
    // With three wells the first try is "Well 4", which exists, and "WELL 5" blocks the next
    // number, so 6 is the first free one.
    EXPECT_EQ(p.CreateWell()->Name(), QStringLiteral("Well 6"));
}

TEST_F(ProjectTest, WellsAndTheirMarkerStyles)
{
    TProject p;
    // With the first well this makes two wells more than there are styles, so the index styles + 1
    // used below exists.
    for (int i = 0; i < p.PointerStyleList()->Count() + 1; ++i)
        p.CreateWell();
    const int styles = p.PointerStyleList()->Count();
    // Styles are given out in turn and start over at the end: with n styles, well n + 1 gets style
    // (n + 1) % n = 1.
    EXPECT_EQ(p.GetPointerStyle(p.Well(styles + 1)), p.PointerStyleList()->Items(1));
    TWell stranger;
    EXPECT_EQ(p.GetPointerStyle(&stranger), nullptr);
    EXPECT_EQ(p.GetPointerStyleIndex(&stranger), -1);

    p.Well(0)->SetX(0);
    p.Well(0)->SetY(0);
    p.Well(1)->SetX(3);
    p.Well(1)->SetY(4);
    // The offsets are 3 and 4, so the distance is 5.
    EXPECT_EQ(p.GetWellDistance(p.Well(0), p.Well(1)), 5);
    EXPECT_EQ(p.GetWellDistance(p.Well(0), nullptr), 0);
    p.Well(1)->SetX(std::nan(""));
    // A missing coordinate gives a missing distance, whereas a missing well gives 0.
    EXPECT_TRUE(std::isnan(p.GetWellDistance(p.Well(0), p.Well(1))));

    p.Well(0)->SetScreenLength(2);
    p.Well(0)->SetBValue(10);
    p.Well(0)->SetAltitude(100);
    // The factor is applied to lengths, 2 to 1 and 10 to 5. The altitude isn't touched.
    p.ChangeLengthUnit(0.5);
    EXPECT_EQ(p.Well(0)->ScreenLength(), 1);
    EXPECT_EQ(p.Well(0)->BValue(), 5);
    EXPECT_EQ(p.Well(0)->Altitude(), 100);

    // The first well is in use as the pumping well of the default test; the second was only
    // created and has no part in any test.
    EXPECT_TRUE(p.WellIsUsed(p.Well(0)));
    EXPECT_FALSE(p.WellIsUsed(p.Well(1)));
}

TEST_F(ProjectTest, DeletingTheContourDataSetsWellKeepsTheTestAndAnalysis)
{
    TProject p;
    TPumptest *pt = p.ActivePT();
    TWell *w2 = p.CreateWell();
    TTimeWaterlevel *levels = pt->AddObsWell(w2);
    levels->AddDatapoint(1, 0.5);
    ASSERT_TRUE(pt->Analysis(0)->AddData(levels));
    p.SetContourAnalysis(pt->Analysis(0));
    p.SetContourAnalysisDatalist(pt->Analysis(0)->Datalist(0));
    p.DeleteWell(w2);
    EXPECT_EQ(p.Wells()->Count(), 1);
    // The data set goes with its well, so the link to it must be cleared or it would point to a
    // deleted object. The test and the analysis still exist and stay linked.
    EXPECT_EQ(p.ContourAnalysisDatalist(), nullptr);
    EXPECT_EQ(p.ContourPumptest(), pt);
    EXPECT_EQ(p.ContourAnalysis(), pt->Analysis(0));

    // Deleting the contour test from the project clears all three links.
    p.Delete(0);
    EXPECT_EQ(p.ContourPumptest(), nullptr);
    EXPECT_EQ(p.ContourAnalysis(), nullptr);
    // It was the only test, so there is none left to be active.
    EXPECT_EQ(p.ActiveTest(), nullptr);
}

TEST_F(ProjectTest, FullProjectSavesAndLoadsBackByteIdentical)
{
    auto p = FullProject();
    const QByteArray bytes = Bytes(*p);
    // Header: "Morvellanic" as a stream string, then 8 and 1.
    TMemoryStream head(bytes);
    // A stream string is a 32-bit count of characters followed by UTF-16 units: 4 + 11 × 2 = 26
    // bytes, so the version numbers begin at position 26.
    EXPECT_EQ(head.ReadInt32(), 11);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 4), 11), "Morvellanic");
    head.SetPosition(26);
    EXPECT_EQ(head.ReadInt32(), 8);
    EXPECT_EQ(head.ReadInt32(), 1);

    const QString file = Backups.filePath(QStringLiteral("project.rvn"));
    p->SaveToStream(file);
    TProject q;
    // Emptied first, so that tests and wells found in q later can only come from the file.
    q.Clear();
    q.Wells()->Clear();
    QString reason;
    ASSERT_TRUE(q.LoadFromFile(file, &reason)) << reason.toStdString();
    // Saving the loaded project again must give the same bytes, which covers each saved field at
    // once. The checks below look at what bytes alone don't show well, such as the classes of the
    // tests and where their links lead.
    EXPECT_EQ(Bytes(q), bytes);
    EXPECT_FALSE(q.WasOldFileFormat());
    EXPECT_EQ(FileVersionMajor, 8);
    EXPECT_EQ(FileVersionMinor, 1);

    ASSERT_EQ(q.Count(), 4);
    ASSERT_EQ(q.Wells()->Count(), 3);
    auto *lt = dynamic_cast<TLugeonTest *>(q.Test(3));
    ASSERT_NE(lt, nullptr);
    // Links must lead to the wells of q itself, restored from the file, and not to those of p.
    EXPECT_EQ(lt->Testwell(), q.Well(1));
    EXPECT_EQ(lt->Comment(), "packer at 12 m");
    auto *pt = dynamic_cast<TPumptest *>(q.Test(0));
    ASSERT_NE(pt, nullptr);
    EXPECT_EQ(q.ContourPumptest(), pt);
    EXPECT_EQ(q.ContourAnalysis(), pt->Analysis(2));
    EXPECT_EQ(q.ContourAnalysisDatalist(), pt->Analysis(2)->Datalist(0));
    EXPECT_EQ(pt->WaterlevelSeries(1)->Well(), q.Well(1));
    EXPECT_EQ(q.Test(2)->Waterlevel()->Well(), q.Well(2));
    EXPECT_EQ(q.Name(), "Grundwasser Süd");
    EXPECT_EQ(q.MapCopyright(), "© tiles");
    EXPECT_EQ(q.MapFileFormat(), 6);
    EXPECT_EQ(q.MapBMP().size(), QSize(3, 2));
    // The half-transparent image is drawn on white.
    const QRgb onWhite = q.MapBMP().pixel(0, 0);
    // Alpha 128 on white: 10 × 128/255 + 255 × 127/255 is about 132 for red, and likewise 227 for
    // green and 142 for blue. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(qRed(onWhite), 132, 1);
    EXPECT_NEAR(qGreen(onWhite), 227, 1);
    EXPECT_NEAR(qBlue(onWhite), 142, 1);
    EXPECT_EQ(q.ContourMap()->LegendPos(), lpTop);
    EXPECT_EQ(q.StreamLineColor(), 0x123456);
    EXPECT_EQ(q.ActiveTest(), q.Test(0));
}

TEST_F(ProjectTest, EveryMapImageFormatRoundTrips)
{
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    QByteArray jpeg;
    {
        // The inner block closes the buffer before jpeg is used.
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        image.save(&b, "JPG");
    }
    // Metafiles are kept as bytes: an enhanced header and a placeable one.
    QByteArray emf(88, '\0');
    // An enhanced metafile has this signature at offset 40 of its header, whose basic form is 88
    // bytes long. There is nothing to draw in this one, so only its bytes are compared.
    emf.replace(40, 4, " EMF");
    QByteArray wmf(40, '\x11');
    // The key of a placeable metafile, 0x9AC6CDD7, with its lowest byte first.
    wmf.replace(0, 4, QByteArray("\xD7\xCD\xC6\x9A", 4));
    struct Case {
        int format;
        QByteArray bytes;
    };
    // The bitmap has no bytes here because it is filled from the image further down.
    for (const Case &c : {Case{1, jpeg}, Case{3, wmf}, Case{4, emf}, Case{6, PngBytes()}, Case{2, {}}}) {
        SCOPED_TRACE(c.format);
        TProject p;
        std::unique_ptr<TMapGraphic> graphic = CreateMapGraphic(c.format);
        if (c.format == 2)
            static_cast<TMyBitmap *>(graphic.get())->Assign(image);
        else
            graphic->LoadFromBytes(c.bytes);
        p.SetMapImage(std::move(graphic));
        const QByteArray bytes = Bytes(p);
        TProject q;
        TMemoryStream in(bytes);
        ASSERT_TRUE(q.ReadFromStream(in));
        // The image must take up exactly its own bytes. Reading too few or too many would shift
        // all the fields after it.
        EXPECT_EQ(in.BytesLeft(), 0);
        EXPECT_EQ(q.MapFileFormat(), c.format);
        EXPECT_EQ(q.MapImage()->Bytes(), p.MapImage()->Bytes());
        EXPECT_EQ(Bytes(q), bytes);
        // Only these two are sure to have been made from the 5 × 4 image; the metafiles here have
        // no picture.
        if (c.format == 1 || c.format == 2) {
            EXPECT_EQ(q.MapBMP().size(), QSize(5, 4));
        }
    }
    EXPECT_EQ(CreateMapGraphic(0), nullptr);
    EXPECT_EQ(CreateMapGraphic(8), nullptr);

    // A bitmap without pixels is stored as no image.
    TProject p;
    // Nothing is assigned to this bitmap, so it has no pixels. It reads back as format -1 and a
    // null image, the same as a project without a map.
    p.SetMapImage(CreateMapGraphic(5));
    TProject q;
    TMemoryStream in(Bytes(p));
    ASSERT_TRUE(q.ReadFromStream(in));
    EXPECT_EQ(q.MapFileFormat(), -1);
    EXPECT_EQ(q.MapImage(), nullptr);
}

// --- Files of older versions, written field by field ---------------------------

struct OldFile {
    // Version and header form of a file to build. The form is chosen apart from the version, since
    // the same name can stand as a stream string, after a length byte, or in a field of 256 bytes.
    int Major = 8, Minor = 0;
    enum Header { Current, Short, Field256 } Form = Current;
    bool Empty = true;
};

// Major version 5 stores text in Windows-1252 after a byte count, so "ä" takes one byte. Later
// versions use the stream string with UTF-16.
void WriteString(TStream &s, const QString &text, int major)
{
    if (major == 5) {
        const QByteArray b = EncodeWindows1252(text);
        s.WriteInt32(static_cast<std::int32_t>(b.size()));
        s.WriteBuffer(b.constData(), b.size());
    } else {
        WriteStreamString(s, text);
    }
}

void WriteFont(TStream &s, int major)
{
    if (major == 5) {
        s.WriteByte(7);
        s.WriteBuffer("Verdana", 7);
        s.WriteInt32(40); // 40 × 254 / 1000 ≈ 10 points
    } else {
        WriteStreamString(s, QStringLiteral("Verdana"));
        s.WriteInt32(10);
    }
    // Four style flags, of which only the first is set.
    for (int i = 0; i < 4; ++i)
        s.WriteByte(i == 0);
    s.WriteInt32(0);
}

// True from the given version on: for a 7.4 file, At(f, 5, 6) holds and At(f, 7, 5) doesn't. The
// fields below are written under the same gates that the reader has to apply.
bool At(const OldFile &f, int major, int minor) { return f.Major > major || (f.Major == major && f.Minor >= minor); }

// A project file of an older version with two wells, no image and no tests;
// jpeg, when given, is stored as a map image of format 1 in the unframed
// form of 5.0 to 5.4.
QByteArray MakeOldFile(const OldFile &f, const QByteArray &jpeg = {})
{
    TMemoryStream s;
    const QByteArray sig("Morvellanic");
    switch (f.Form) {
    case OldFile::Current:
        WriteFileVersion(&s, QStringLiteral("Morvellanic"), f.Major, f.Minor);
        break;
    case OldFile::Short:
        // The short form takes 1 + 11 + 4 + 4 = 20 bytes.
        s.WriteByte(11);
        s.WriteBuffer(sig.constData(), 11);
        s.WriteInt32(f.Major);
        s.WriteInt32(f.Minor);
        break;
    case OldFile::Field256: {
        // The bytes after the name are filled with 0x7F and not zero, so a reader has to rely on
        // the length byte. The version stands behind the field, at offset 256.
        QByteArray field(256, '\x7f');
        field[0] = 11;
        field.replace(1, 11, sig);
        s.WriteBuffer(field.constData(), 256);
        s.WriteInt32(f.Major);
        s.WriteInt32(f.Minor);
        break;
    }
    }
    for (const char *text : {"Name ä", "Client", "Location", "No"})
        WriteString(s, QString::fromUtf8(text), f.Major);
    if (At(f, 5, 4))
        WriteString(s, QStringLiteral("user"), f.Major);
    if (At(f, 8, 1)) {
        s.WriteByte(1);
        s.WriteInt32(33);
        s.WriteBool(true);
        WriteString(s, QStringLiteral("c"), f.Major);
        s.WriteInt32(12);
    }
    // Wells: owns, count, records.
    s.WriteByte(1);
    s.WriteInt32(2);
    for (int i = 0; i < 2; ++i) {
        // Before version 8, the class name in front of each record has a length byte; from 8 on it
        // is a stream string.
        if (f.Major < 8) {
            s.WriteByte(5);
            s.WriteBuffer("TWell", 5);
        } else {
            WriteStreamString(s, QStringLiteral("TWell"));
        }
        // The well record of the file's version.
        WriteString(s, QStringLiteral("B%1").arg(i + 1), f.Major);
        s.WriteBool(true);
        s.WriteDouble(0);       // y
        s.WriteDouble(100 * i); // x
        for (int k = 0; k < 7; ++k)
            s.WriteDouble(0.1);
        s.WriteBool(false);
        s.WriteDouble(20);
        if (At(f, 5, 9)) {
            s.WriteBool(false);
            s.WriteDouble(0);
        }
        if (At(f, 6, 2))
            s.WriteDouble(0);
    }
    s.WriteInt32(jpeg.isEmpty() ? -1 : 1);
    for (int i = 0; i < 4; ++i)
        s.WriteBool(true);
    // y comes before x, for the map origin as for the wells. The unequal values 7 and 6 would show
    // a mix-up.
    s.WriteDouble(7); // y origin
    s.WriteDouble(6); // x origin
    s.WriteInt32(200);
    s.WriteInt32(15);
    s.WriteInt32(500);
    s.WriteInt32(150);
    WriteFont(s, f.Major);
    // The image is written with neither a length nor an end mark, so the reader has to work out
    // where it ends. Without an image this writes nothing.
    s.WriteBuffer(jpeg.constData(), jpeg.size());
    s.WriteInt32(0x00FF00);
    // The bounds are 0, 1, 2 and 3, so the last one, the upper y bound, can be checked as 3.
    for (int i = 0; i < 4; ++i)
        s.WriteDouble(i);
    if (At(f, 5, 6)) {
        // Three links of -1: no contour test, analysis or data set.
        s.WriteInt32(-1);
        s.WriteInt32(-1);
        s.WriteInt32(-1);
        s.WriteDouble(60);
        // The contour map: colour settings, line settings, grid size.
        for (int i = 0; i < 4; ++i)
            s.WriteInt32(0xFFFFFF);
        s.WriteDouble(0);
        s.WriteDouble(0);
        s.WriteBool(true);
        s.WriteBool(true);
        s.WriteInt32(60);
        s.WriteBool(false);
        s.WriteByte(lpBottom);
        s.WriteBool(false);
        s.WriteInt32(0xFF0000);
        s.WriteInt32(3);
        s.WriteBool(true);
        s.WriteInt32(500);
        WriteString(s, QStringLiteral("0.0"), f.Major);
        WriteFont(s, f.Major);
        for (int i = 0; i < 3; ++i)
            s.WriteBool(true);
        s.WriteDouble(0);
        s.WriteDouble(3); // ZMax
        s.WriteDouble(0);
        s.WriteBool(false);
        s.WriteBool(true);
        s.WriteInt32(100);
        s.WriteInt32(100);
    }
    if (At(f, 7, 5)) {
        // The block is written by the project's own writer. Its direction is set to 180 because
        // the default is 90, so a block that was skipped would be noticed.
        TProject defaults(false, false, false);
        defaults.SetGWS_Direction(180);
        defaults.WriteRegionalFlow(s);
    }
    // The list of tests ends the file: the owns byte, then a count of 0.
    s.WriteByte(1);
    s.WriteInt32(0);
    return s.Data();
}

TEST_F(ProjectTest, OlderFilesLoadWithTheirGates)
{
    struct Case {
        OldFile File;
        bool HasUser, HasGeo, HasContour, HasRegionalFlow;
    };
    // The versions stand at or just before the gates: 5.4 brings the user text, 5.6 the contour
    // settings, and 7.5 the regional flow, which 7.4 still lacks.
    const Case cases[] = {
        {{5, 2, OldFile::Field256}, false, false, false, false},
        {{5, 4, OldFile::Field256}, true, false, false, false},
        {{5, 6, OldFile::Field256}, true, false, true, false},
        {{7, 4, OldFile::Short}, true, false, true, false},
        {{7, 5, OldFile::Short}, true, false, true, true},
        {{8, 0, OldFile::Current}, true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(c.File.Major).arg(c.File.Minor).toStdString());
        TProject p;
        TMemoryStream in(MakeOldFile(c.File));
        QString reason;
        ASSERT_TRUE(p.ReadFromStream(in, &reason)) << reason.toStdString();
        // Bytes left over would mean that a field of this version was not read.
        EXPECT_EQ(in.BytesLeft(), 0);
        EXPECT_TRUE(p.WasOldFileFormat());
        // The global version follows the file while it is read and must be back at 8 afterwards,
        // since later streams depend on it.
        EXPECT_EQ(FileVersionMajor, 8);
        EXPECT_EQ(p.Name(), "Name ä");
        EXPECT_EQ(p.StrUser(), c.HasUser ? "user" : "");
        // None of these files has the geo fields, so the defaults must stand.
        EXPECT_EQ(p.UTMZone(), -1);
        EXPECT_EQ(p.TilesDetailsLevel(), 13);
        EXPECT_EQ(p.GeoCoordinateSystem(), csGeoNone);
        ASSERT_EQ(p.Wells()->Count(), 2);
        EXPECT_EQ(p.Well(1)->Name(), "B2");
        EXPECT_EQ(p.Well(1)->X(), 100);
        EXPECT_EQ(p.MapXOrigin(), 6);
        EXPECT_EQ(p.MapYOrigin(), 7);
        // Size 10 in both forms: version 5 stores 40, which is converted, and later versions store
        // 10 itself.
        EXPECT_EQ(p.MapFont().Size(), 10);
        EXPECT_EQ(p.MapFont().FontName(), "Verdana");
        EXPECT_EQ(p.MapSymbolColor(), 0x00FF00);
        EXPECT_EQ(p.MapImgYMax(), 3);
        // A file without the contour block leaves the default of 10000.
        EXPECT_EQ(p.ContourTime(), c.HasContour ? 60 : 10000);
        EXPECT_EQ(p.ContourMap()->ZMax(), c.HasContour ? 3 : 0);
        EXPECT_EQ(p.GWS_Direction(), c.HasRegionalFlow ? 180 : 90);
        EXPECT_EQ(p.Count(), 0);
    }

    // 8.1 reads the geo fields.
    TProject p;
    TMemoryStream in(MakeOldFile({8, 1, OldFile::Current}));
    ASSERT_TRUE(p.ReadFromStream(in));
    EXPECT_FALSE(p.WasOldFileFormat());
    EXPECT_EQ(p.GeoCoordinateSystem(), csGeoUTMWGS84);
    EXPECT_EQ(p.UTMZone(), 33);
    EXPECT_EQ(p.TilesDetailsLevel(), 12);
}

TEST_F(ProjectTest, OldUnframedMapImagesAreFoundByWhatFollowsThem)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "JPG");
    TProject p;
    // This file has no tests, so no class name marks the end of the image; the empty list at the
    // end of the file has to do so.
    TMemoryStream in(MakeOldFile({5, 2, OldFile::Field256}, jpeg));
    QString reason;
    ASSERT_TRUE(p.ReadFromStream(in, &reason)) << reason.toStdString();
    EXPECT_EQ(p.MapFileFormat(), 1);
    EXPECT_EQ(p.MapImage()->Bytes(), jpeg);
    EXPECT_EQ(p.MapSymbolColor(), 0x00FF00);
    EXPECT_EQ(p.MapBMP().size(), QSize(4, 4));

    // The image must be whole by its own structure; then the first test's
    // class name, of any kind of test, preceded by its length byte and by
    // sound fields, ends it. A name inside the image does not count.
    auto tail = [](std::uint32_t colour, double bound, std::uint8_t owns, std::int32_t count) {
        TMemoryStream t;
        t.WriteUInt32(colour);
        for (int i = 0; i < 4; ++i)
            t.WriteDouble(bound);
        t.WriteByte(owns);
        t.WriteInt32(count);
        return t.Data();
    };
    const QByteArray one = tail(0x00FF00, 1, 1, 1);
    // The first byte is the length of the class name, 9. The text after the name stands for the
    // record.
    const QByteArray pumping("\x09TPumptest-record");
    QByteArray named = jpeg;
    // Inserted right after the two-byte start marker. The segment length 0x000C counts its own two
    // bytes and the ten that hold the length byte and the name, so the image is still well formed.
    named.insert(2, QByteArray("\xFF\xFE\x00\x0C\x09TPumptest", 14)); // a comment segment
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char *what;
        QByteArray file;
        qint64 end;
    };
    // The expected end is an offset into the file, or -1 when none can be accepted. Bytes between
    // the image and the fields are kept as part of it, hence the size plus 4. A count of 1000 is
    // refused because so many tests can't fit into the few bytes that remain.
    const Case cases[] = {
        {"pumping test", jpeg + one + pumping, jpeg.size()},
        {"prediction", jpeg + one + "\x13TPumptestPrediction-record", jpeg.size()},
        {"slug test before a pumping test", jpeg + one + "\x09TSlugtest" + pumping, jpeg.size()},
        {"bytes kept after the image", jpeg + "kept" + one + pumping, jpeg.size() + 4},
        {"a name inside the image", named + one + pumping, named.size()},
        {"no tests", jpeg + tail(0x00FF00, 1, 1, 0), jpeg.size()},
        {"image cut short", jpeg.left(jpeg.size() - 10) + one + pumping, -1},
        {"image without its start", jpeg.mid(2) + one + pumping, -1},
        {"colour with a high byte", jpeg + tail(0x1100FF00, 1, 1, 1) + pumping, -1},
        {"bounds not finite", jpeg + tail(0x00FF00, nan, 1, 1) + pumping, -1},
        {"owns byte not 0 or 1", jpeg + tail(0x00FF00, 1, 7, 1) + pumping, -1},
        {"more tests than bytes", jpeg + tail(0x00FF00, 1, 1, 1000) + pumping, -1},
        {"an empty list with bytes after it", jpeg + tail(0x00FF00, 1, 1, 0) + "x", -1},
        {"an empty list's fields at the end of a file that names a test",
         jpeg + tail(0x1100FF00, 1, 1, 1) + pumping + QByteArray(41, '\0'), -1},
        {"nothing", jpeg + "no names here", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FindOldMapImageEnd(c.file, 0), c.end);
    }
    // A start behind the image's first byte finds no image.
    EXPECT_EQ(FindOldMapImageEnd(jpeg + one + pumping, jpeg.size() + 1), -1);

    // Metafiles end where their headers say.
    QByteArray wmf(40, '\0');
    qToLittleEndian<quint32>(0x9AC6CDD7u, wmf.data());
    qToLittleEndian<quint16>(1, wmf.data() + 22);
    qToLittleEndian<quint16>(9, wmf.data() + 24);
    // The standard header begins after the 22 bytes of the placeable one, and its size counts
    // 16-bit words: 12 words are 24 bytes, and 22 + 24 = 46 is the length once the six-byte end
    // record is added.
    qToLittleEndian<quint32>(12, wmf.data() + 28); // words from the standard header on
    qToLittleEndian<quint32>(3, wmf.data() + 34);
    wmf += QByteArray("\x03\x00\x00\x00\x00\x00", 6);
    QByteArray emf(88, '\0');
    qToLittleEndian<quint32>(1, emf.data());
    emf.replace(40, 4, " EMF");
    // The header states the total size in bytes, here just the header itself.
    qToLittleEndian<quint32>(88, emf.data() + 48);
    EXPECT_EQ(FindOldMapImageEnd(wmf + one + pumping, 0), wmf.size());
    EXPECT_EQ(FindOldMapImageEnd(wmf.left(40) + one + pumping, 0), -1);
    EXPECT_EQ(FindOldMapImageEnd(emf + one + pumping, 0), emf.size());
    // Cut to 80 bytes, the image still claims 88, so its end would fall eight bytes into the
    // fields that follow it.
    EXPECT_EQ(FindOldMapImageEnd(emf.left(80) + one + pumping, 0), -1);
}

// A file of version 5.2 with a JPEG map image stored without its length and
// one pumping test, cut at every byte and with every byte flipped: what
// loads holds its test, everything else is refused as damaged.
TEST_F(ProjectTest, DamagedOldFilesNeverLoadWithFewerTests)
{
    QFile f(QStringLiteral(RAVELIN_TEST_DATA_DIR "/fuzz-regressions/project/old52-jpeg-intact.rvn"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    {
        // The intact file must load first; otherwise the refusals below would prove nothing.
        TProject p;
        TMemoryStream in(whole);
        ASSERT_TRUE(p.ReadFromStream(in));
        ASSERT_EQ(p.Count(), 1);
        EXPECT_EQ(p.MapFileFormat(), 1);
        EXPECT_FALSE(p.MapBMP().isNull());
    }
    TProject p;
    int loaded = 0;
    // A file counts as refused when the read returns false or throws an Exception. Only a
    // completed load is counted and must hold exactly one test.
    auto check = [&](const QByteArray &bytes, const QString &what) {
        TMemoryStream in(bytes);
        try {
            if (!p.ReadFromStream(in))
                return;
        } catch (const Exception &) {
            return;
        }
        ++loaded;
        EXPECT_EQ(p.Count(), 1) << what.toStdString();
    };
    for (qsizetype n = 0; n < whole.size(); ++n)
        check(whole.left(n), QStringLiteral("cut at %1").arg(n));
    // Every cut, even one that lacks only the last byte, must be refused.
    EXPECT_EQ(loaded, 0);
    for (qsizetype at = 0; at < whole.size(); ++at) {
        QByteArray flipped = whole;
        // Inverts all eight bits of one byte. Some flips may still load, for instance one within a
        // text, but none of these may lose the test.
        flipped[at] = char(flipped[at] ^ 0xFF);
        check(flipped, QStringLiteral("flipped at %1").arg(at));
    }
    // Failed reads stop at many different places, and the global version has to be restored from
    // each of them.
    EXPECT_EQ(FileVersionMajor, 8);
}

// Values read are checked before the project is taken: a colour is of the
// form 0x00BBGGRR, image bounds are finite numbers, and nothing follows the
// tests.
TEST_F(ProjectTest, ImpossibleValuesAndTrailingBytesAreRefused)
{
    TProject source;
    const QByteArray good = Bytes(source);
    {
        TProject p;
        TMemoryStream in(good);
        // The unchanged bytes load, so a refusal further down is due to the change made there.
        ASSERT_TRUE(p.ReadFromStream(in));
    }
    // The symbol colour, found by a marked value; the four bounds follow it.
    TProject marked;
    // A value that is easy to find in the stream, where it stands with its lowest byte first: 56
    // 34 12 00.
    marked.SetMapSymbolColor(0x00123456);
    const QByteArray m = Bytes(marked);
    const qsizetype colourAt = m.indexOf(QByteArray("\x56\x34\x12\x00", 4));
    ASSERT_GT(colourAt, 0);
    QByteArray badColour = m;
    // The fourth byte is the highest, so the colour becomes 0x11123456.
    badColour[colourAt + 3] = '\x11';
    QByteArray nanBound = m;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Skips the four bytes of the colour and the eight of the first bound, so the second bound
    // becomes NaN.
    std::memcpy(nanBound.data() + colourAt + 4 + 8, &nan, sizeof nan);
    struct Case {
        const char *what;
        QByteArray file;
        const char *message;
    };
    const Case cases[] = {
        {"colour with a high byte", badColour, "map symbol colour 0x11123456 is no colour"},
        {"bound not a number", nanBound, "bounds of the map image are not finite"},
        {"bytes after the tests", good + "x", "1 bytes follow the end of the project"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TProject p;
        TMemoryStream in(c.file);
        try {
            // These files must be refused by an exception with a clear reason, so a plain return
            // counts as a failure, whatever its value.
            p.ReadFromStream(in);
            ADD_FAILURE() << "loaded";
        } catch (const EReadError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
    }
}

TEST_F(ProjectTest, HeaderFormsAreJudgedInTurn)
{
    struct Case {
        const char *what;
        QByteArray head;
        bool accepted;
        int major, minor;
    };
    auto shortForm = [](int major, int minor) {
        TMemoryStream s;
        s.WriteByte(11);
        s.WriteBuffer("Morvellanic", 11);
        s.WriteInt32(major);
        s.WriteInt32(minor);
        QByteArray b = s.Data();
        // Filled up to 256 + 8 bytes, so that the 256-byte form can be tried on the same data
        // after the short form.
        b.resize(264, '\0');
        return b;
    };
    auto current = [](int major, int minor) {
        TMemoryStream s;
        WriteFileVersion(&s, QStringLiteral("Morvellanic"), major, minor);
        return s.Data();
    };
    auto field256 = [&](int major) {
        QByteArray b = shortForm(5, 9);
        TMemoryStream s;
        s.WriteInt32(major);
        s.WriteInt32(3);
        // The short form's version 5.9 stays at offset 12, and only the eight bytes at 256 are
        // replaced. The first sends the check on to the 256-byte form, the second decides there.
        b.replace(256, 8, s.Data());
        return b;
    };
    // The current form accepts nothing above 8.1, while the short form still takes 8.3. The
    // 256-byte form needs major 5: with 6 there the header is refused.
    const Case cases[] = {
        {"current 8.1", current(8, 1), true, 8, 1},
        {"current 7.9", current(7, 9), true, 7, 9},
        {"current 8.2", current(8, 2), false, 0, 0},
        {"current 9.0", current(9, 0), false, 0, 0},
        {"short 8.3", shortForm(8, 3), true, 8, 3},
        {"short 6.0", shortForm(6, 0), true, 6, 0},
        {"short 9.0", shortForm(9, 0), false, 0, 0},
        {"short 5 falls to the 256-byte form, major 5 there", field256(5), true, 5, 3},
        {"short 5 falls to the 256-byte form, major 6 there", field256(6), false, 0, 0},
        {"foreign", QByteArray(300, 'x'), false, 0, 0},
        {"empty", QByteArray(), false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TProject p;
        TMemoryStream in(c.head);
        // Set to the program's version before the call, and holding the file's version after an
        // accepted header.
        int major = 8, minor = 1;
        EXPECT_EQ(p.CheckFileHeader(in, major, minor, false), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(major, c.major);
            EXPECT_EQ(minor, c.minor);
        }
    }
    // Only a foreign file gets the message of the legacy check.
    TProject p;
    int major = 8, minor = 1;
    TMemoryStream foreign(QByteArray(300, 'x'));
    p.CheckFileHeader(foreign, major, minor, true);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, "This is not a valid Ravelin project file!");
}

TEST_F(ProjectTest, RefusedAndDamagedFilesLeaveTheProjectAsItWas)
{
    auto full = FullProject();
    const QByteArray good = Bytes(*full);
    QByteArray newer = good;
    // The name takes 26 bytes and the major version four, so byte 30 is the lowest byte of the
    // minor version: 8.1 becomes 8.2.
    newer[30] = 2; // minor 2
    struct Case {
        const char *what;
        QByteArray file;
        const char *reason;
    };
    // The cut files have no fixed reason: any text contains the empty one, so for them the check
    // that a reason exists is the one that counts.
    const Case cases[] = {
        {"newer", newer, "newer version"},
        {"foreign", QByteArray("PK\x03\x04 not a project at all, but long enough for every header form"),
         "not a valid"},
        {"cut off in the tests", good.left(good.size() - 50), ""},
        {"cut off in the wells", good.left(200), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = Backups.filePath(QStringLiteral("bad.rvn"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.file);
        out.close();
        TProject p;
        p.SetName(QStringLiteral("kept"));
        const QByteArray before = Bytes(p);
        QString reason;
        EXPECT_FALSE(p.LoadFromFile(file, &reason));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << reason.toStdString();
        // A load must not take over parts of a file that fails later. Even a cut near the end
        // leaves the project's bytes as they were.
        EXPECT_EQ(Bytes(p), before);
        EXPECT_EQ(FileVersionMajor, 8);
        EXPECT_EQ(FileVersionMinor, 1);
    }
    TProject p;
    QString reason;
    EXPECT_FALSE(p.LoadFromFile(Backups.filePath(QStringLiteral("missing.rvn")), &reason));
    EXPECT_TRUE(reason.contains("missing.rvn"));

    // A registered class that is not a test, in the list of tests.
    TProject empty;
    empty.Clear();
    QByteArray bytes = Bytes(empty);
    // With no tests, the stream ends in their count, four bytes of 0. They are replaced by a count
    // of 1 and a well, a class the stream can create but which is no test.
    bytes.chop(4);
    TMemoryStream tail;
    tail.WriteInt32(1);
    WriteStreamObject(empty.Well(0), tail);
    TMemoryStream in(bytes + tail.Data());
    try {
        p.ReadFromStream(in);
        ADD_FAILURE() << "a well in the list of tests was taken";
    } catch (const EReadError &e) {
        EXPECT_EQ(e.Message(), "The list of tests holds a TWell, which is not a test.");
    }
    // The refused file leaves p with the one test it began with.
    EXPECT_EQ(p.Count(), 1);
}

TEST_F(ProjectTest, ContourLinksOutOfRangeOrToTheWrongKindAreDropped)
{
    auto p = FullProject();
    const QByteArray good = Bytes(*p);
    // The three contour indices stand just before the contour time.
    TMemoryStream t;
    // The contour time of 3600 set in FullProject serves as a landmark: the three 32-bit indices
    // are the 12 bytes before it.
    t.WriteDouble(3600);
    const qsizetype timeAt = good.indexOf(t.Data());
    ASSERT_GT(timeAt, 12);
    struct Case {
        const char *what;
        std::int32_t test, analysis, datalist;
        bool hasTest, hasAnalysis;
    };
    // A bad index drops its own link and those below it, but not those above: analysis 99 leaves
    // the test linked, and data set 5 leaves both the test and analysis 2.
    const Case cases[] = {
        {"test past the end", 3, 0, 0, false, false},
        {"slug test", 2, 0, 0, false, false},
        {"analysis past the end", 0, 99, 0, true, false},
        {"data set past the end", 0, 2, 5, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = good;
        TMemoryStream idx;
        idx.WriteInt32(c.test);
        idx.WriteInt32(c.analysis);
        idx.WriteInt32(c.datalist);
        bytes.replace(timeAt - 12, 12, idx.Data());
        TStatus status;
        // Loading reports its warnings through this global pointer. It leads to a local object
        // here, so it is cleared again after the read.
        StatusList = &status;
        TProject q;
        TMemoryStream in(bytes);
        ASSERT_TRUE(q.ReadFromStream(in));
        StatusList = nullptr;
        EXPECT_EQ(q.ContourPumptest() != nullptr, c.hasTest);
        EXPECT_EQ(q.ContourAnalysis() != nullptr, c.hasAnalysis);
        EXPECT_EQ(q.ContourAnalysisDatalist(), nullptr);
        // One warning for each file, even when several links are dropped together.
        ASSERT_EQ(status.Count(), 1);
        EXPECT_TRUE(status[0].startsWith("[Warning] The contour map refers to"));
    }
}

// --- Backups ---------------------------------------------------------------------

TEST_F(ProjectTest, SavingWritesATimeStampedBackupAndRotates)
{
    LocalBackup = true;
    LocalBackupFiles = 30;
    QDir dir(Backups.path());
    // File i is dated i days after this point, so old00 is the oldest, and all of them are older
    // than the new backup.
    const QDateTime base = QDateTime::currentDateTime().addDays(-40);
    for (int i = 0; i < 31; ++i) {
        QFile f(dir.filePath(QStringLiteral("old%1.rvn").arg(i, 2, 10, QChar('0'))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.setFileTime(base.addDays(i), QFileDevice::FileModificationTime);
    }
    QTemporaryDir target;
    TProject p;
    p.SaveToStream(target.filePath(QStringLiteral("p.rvn")));
    const QStringList left = dir.entryList({QStringLiteral("*.rvn")}, QDir::Files, QDir::Name);
    // 31 old files and the new backup make 32. Keeping 30 removes the two oldest, old00 and old01.
    EXPECT_EQ(left.size(), 30);
    EXPECT_FALSE(left.contains("old00.rvn"));
    EXPECT_FALSE(left.contains("old01.rvn"));
    EXPECT_TRUE(left.contains("old02.rvn"));
    const QRegularExpression stamp(QStringLiteral("^\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}\\.rvn$"));
    const QStringList stamped = left.filter(stamp);
    ASSERT_EQ(stamped.size(), 1);
    QFile backup(dir.filePath(stamped[0]));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    // The backup holds the same bytes as the project that was saved.
    EXPECT_EQ(backup.readAll(), Bytes(p));
    EXPECT_TRUE(Prompts.Messages.empty());
}

// Saves within one second, also of other projects, each keep a backup: the
// time-stamped name while it is free, then the stamp with "_2", "_3", ...;
// a backup already there is never written over.
TEST_F(ProjectTest, BackupsOfTheSameSecondKeepEachOther)
{
    LocalBackup = true;
    LocalBackupFiles = 30;
    QDir dir(Backups.path());
    QTemporaryDir target;
    TProject first;
    first.SetName(QStringLiteral("first"));
    TProject second;
    second.SetName(QStringLiteral("second"));
    // Another program's backups already hold the stamps of the next seconds.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    // Takes the stamps of this second and the next two, so the saves below meet occupied names
    // even if the clock moves on between them.
    for (int s = 0; s < 3; ++s) {
        const QString name = now.addSecs(s).toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss")) + QStringLiteral(".rvn");
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("other");
        taken << name;
    }
    first.SaveToStream(target.filePath(QStringLiteral("first.rvn")));
    second.SaveToStream(target.filePath(QStringLiteral("second.rvn")));
    first.SaveToStream(target.filePath(QStringLiteral("first.rvn")));

    for (const QString &name : taken) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The files that were there first must keep their contents: a backup has to take another
        // name rather than replace one.
        EXPECT_EQ(f.readAll(), "other") << qPrintable(name);
    }
    // The new backups: a free stamp as it stands, a taken one numbered.
    const QRegularExpression stamped(QStringLiteral("^(\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2})(_\\d+)?\\.rvn$"));
    QList<QByteArray> contents;
    for (const QString &name : dir.entryList({QStringLiteral("*.rvn")}, QDir::Files, QDir::Name)) {
        if (taken.contains(name))
            continue;
        const QRegularExpressionMatch match = stamped.match(name);
        ASSERT_TRUE(match.hasMatch()) << qPrintable(name);
        // Whether a save met a taken stamp depends on the clock, so this is worked out from the
        // name. A free stamp may stand without a number.
        const bool stampTaken = taken.contains(match.captured(1) + QStringLiteral(".rvn"));
        if (stampTaken) {
            // "_2" without its first character gives 2. A name without a number gives 0 and fails,
            // as it should when the stamp was taken.
            EXPECT_GE(match.captured(2).mid(1).toInt(), 2) << qPrintable(name);
        }
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        contents << f.readAll();
    }
    // Each save's backup holds the bytes of its own file.
    ASSERT_EQ(contents.size(), 3);
    // The first project was saved twice and the second once. These counts fail if one save had
    // overwritten the backup of another.
    EXPECT_EQ(contents.count(Bytes(first)), 2);
    EXPECT_EQ(contents.count(Bytes(second)), 1);
    EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(ProjectTest, BackupFolderThatCannotBeMadeIsReportedAndTheSaveStands)
{
    LocalBackup = true;
    QFile blocker(Backups.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A path that leads through an ordinary file can't be made into a folder, whatever rights the
    // user has.
    LocalDataFolder = Backups.filePath(QStringLiteral("file/sub/"));
    QTemporaryDir target;
    const QString name = target.filePath(QStringLiteral("p.rvn"));
    TProject p;
    p.SaveToStream(name);
    // The project file is written all the same: a failed backup leads to a message and doesn't
    // undo the save.
    EXPECT_TRUE(QFileInfo::exists(name));
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, "backup was not created because folder " + LocalDataFolder +
                                            " does not exist and could not be created.");
}

TEST_F(ProjectTest, AFailedSaveKeepsThePreviousFile)
{
    QTemporaryDir target;
    const QString name = target.filePath(QStringLiteral("p.rvn"));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("previous");
    f.close();
    // The disk fills up while the map image is written: the save fails with
    // a message that says so and that the previous file is unchanged.
    class Broken : public TMyBitmap {
    public:
        void WriteData(TStream &) const override
        {
            // Writes to a device of its own that reports a full disk, instead of the stream it was
            // given. The error therefore arises in the middle of saving, after earlier fields were
            // written.
            FailingDevice full(ENOSPC);
            TStream stream(&full);
            stream.WriteBuffer(Bytes().constData(), Bytes().size());
        }
    };
    TProject p;
    auto broken = std::make_unique<Broken>();
    // One pixel is needed, because a bitmap without pixels is stored as no image and its WriteData
    // would not matter.
    QImage image(1, 1, QImage::Format_RGB32);
    broken->Assign(image);
    p.SetMapImage(std::move(broken));
    try {
        p.SaveToStream(name);
        ADD_FAILURE() << "the save did not fail";
    } catch (const EDiskFull &e) {
        EXPECT_EQ(e.Message(), "The disk is full: \"" + name + "\" was not written, and the previous file is unchanged.");
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old contents are still there, so the failed save did not write into the target file
    // itself.
    EXPECT_EQ(f.readAll(), "previous");
    f.close();

    // The backup copy takes the same base name with the ending .BAK.
    MakeBakFile(name);
    QFile bak(target.filePath(QStringLiteral("p.BAK")));
    ASSERT_TRUE(bak.open(QIODevice::ReadOnly));
    EXPECT_EQ(bak.readAll(), "previous");
}

TEST_F(ProjectTest, RotationStopsAtAFileThatCannotBeDeleted)
{
    QDir dir(Backups.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("a.rvn"))); // not a file: never listed
    for (int i = 0; i < 3; ++i) {
        QFile f(dir.filePath(QStringLiteral("%1.rvn").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // File 0 is the oldest, ten days back, and file 2 the newest.
        f.setFileTime(QDateTime::currentDateTime().addDays(i - 10), QFileDevice::FileModificationTime);
    }
    EXPECT_EQ(FindOldestFile(dir.path(), QStringLiteral("rvn")), dir.filePath(QStringLiteral("0.rvn")));
    // The last argument is the number of files to keep, the result the number deleted: of three,
    // two go and the newest stays.
    EXPECT_EQ(DeleteOldestFiles(dir.path(), QStringLiteral("rvn"), 1), 2);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("2.rvn"))));
    // A folder that doesn't exist gives an empty name and no error.
    EXPECT_EQ(FindOldestFile(dir.filePath(QStringLiteral("none")), QStringLiteral("rvn")), QString());
    // A folder that lists files nobody can delete ends the rotation.
    const QString locked = QStringLiteral("/sys/fs/cgroup/unified");
    // The files in this system folder can't be deleted even by root, but not every machine has it,
    // so the rest is skipped without it.
    if (!QFileInfo::exists(locked + QStringLiteral("/cpu.pressure")))
        GTEST_SKIP() << "no folder of undeletable files here";
    // Asked to keep none, the rotation would try the same oldest file again and again. It has to
    // stop at the first failure and report 0 deleted.
    EXPECT_EQ(DeleteOldestFiles(locked, QStringLiteral("pressure"), 0), 0);
}

} // namespace
