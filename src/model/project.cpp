#include "model/project.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "analysis/pumptest_prediction.h"
#include "analysis/slugtest.h"
#include "analysis/test_obj.h"
#include "maps/contour_map.h"
#include "maps/map_graphic.h"
#include "maps/map_image_structure.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/pointer_styles.h"
#include "model/preferences.h"
#include "model/status.h"
#include "model/value_rules.h"
#include "model/well.h"
#include "platform/exceptions.h"
#include "platform/prompts.h"
#include "platform/vector_state.h"

namespace {

// Colours are stored as 0x00BBGGRR: a higher byte marks a damaged field.
void CheckColour(std::int32_t colour, const char *what)
{
    if (static_cast<std::uint32_t>(colour) >> 24)
        throw EReadError(QStringLiteral("The %1 colour %2 is no colour.")
                             .arg(QLatin1String(what), QStringLiteral("0x%1").arg(static_cast<std::uint32_t>(colour), 8, 16,
                                                                                    QLatin1Char('0'))));
}

TDateTime Today() { return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

// The map image drawn once, on white, at its own size; empty when the image
// cannot be drawn (an enhanced metafile, which is only kept as bytes).
QImage DrawMapBMP(const TMapGraphic *image)
{
    if (!image)
        return {};
    const QImage decoded = image->ToImage();
    if (decoded.isNull())
        return {};
    QImage bmp(decoded.size(), QImage::Format_RGB32);
    bmp.fill(Qt::white);
    QPainter painter(&bmp);
    painter.drawImage(0, 0, decoded);
    return bmp;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

TProject::TProject(TEmpty) : TMRVObjectlist(true) { SetDefaults(); }

TProject::TProject(bool createPumptest, bool createSlugtest, bool createLugeonTest) : TMRVObjectlist(true)
{
    SetDefaults();
    TWell *well = CreateWell();
    if (createPumptest || (!createSlugtest && !createLugeonTest)) {
        TPumptest *pt = CreatePumptest(false);
        FActiveTest = pt;
        pt->AddPumpwell(well);
    }
    if (createSlugtest) {
        TSlugtest *st = CreateSlugtest();
        FActiveTest = st;
        st->SetWellType(well, wtPumpwell);
    }
    if (createLugeonTest) {
        TLugeonTest *lt = CreateLugeonTest();
        FActiveTest = lt;
        lt->SetWellType(well, wtPumpwell);
    }
    FPointerStyleList = std::make_unique<TPointerStyleList>();
    try {
        if (!FPointerStyleList->FillFromRegistry())
            FPointerStyleList->WriteToRegistry();
    } catch (const Exception &) {
        // Settings that cannot be written leave the built-in styles in use.
    }
    F.ContourPumptest = ActivePT();
    F.ContourAnalysis = F.ContourPumptest ? F.ContourPumptest->ActivAnalysis() : nullptr;
}

void TProject::SetDefaults()
{
    F = TFields();
    F.Wells = std::make_unique<TMRVObjectlist>(true);
    F.MapFont.SetSize(10);
    F.MapFont.SetBold(true);
    F.ContourMap = std::make_unique<TVXMapWithStreamLines>();
}

TProject::~TProject()
{
    // A tile download started here must not report to a freed project.
    if (FTileServer && FAwaitingTiles)
        FTileServer->OnDownloadComplete = nullptr;
    // The tests go first: they refer to the wells.
    F.ContourPumptest = nullptr;
    Clear();
}

TTest *TProject::Test(int index) const { return static_cast<TTest *>(Items(index)); }

TWell *TProject::Well(int index) const { return static_cast<TWell *>(F.Wells->Items(index)); }

TPumptest *TProject::ActivePT() const { return dynamic_cast<TPumptest *>(FActiveTest); }

TSlugtest *TProject::ActiveST() const { return dynamic_cast<TSlugtest *>(FActiveTest); }

TLugeonTest *TProject::ActiveLT() const { return dynamic_cast<TLugeonTest *>(FActiveTest); }

// ---------------------------------------------------------------------------
// Tests

void TProject::NameNewTest(TTest *test, const QString &kind, TTestType type)
{
    test->SetName(kind + QStringLiteral(" ") + QString::number(TestCount(type) + 1));
    test->SetDate(Today());
    test->SetPerformedBy(QString());
    test->SetWellList(F.Wells.get());
}

TPumptest *TProject::CreatePumptest(bool isPrediction)
{
    std::unique_ptr<TPumptest> pt;
    if (isPrediction)
        pt = std::make_unique<TPumptestPrediction>();
    else
        pt = std::make_unique<TPumptest>();
    NameNewTest(pt.get(), QObject::tr("Pumping Test"), ttPumptest);
    TPumptest *result = Add(std::move(pt));
    if (auto *prediction = dynamic_cast<TPumptestPrediction *>(result))
        prediction->InitDatalists();
    return result;
}

TSlugtest *TProject::CreateSlugtest()
{
    auto st = std::make_unique<TSlugtest>();
    NameNewTest(st.get(), QObject::tr("Slug Test"), ttSlugtest);
    return Add(std::move(st));
}

TLugeonTest *TProject::CreateLugeonTest()
{
    auto lt = std::make_unique<TLugeonTest>();
    NameNewTest(lt.get(), QObject::tr("Lugeon Test"), ttLugeonTest);
    if (F.Wells->Count() == 1)
        lt->SetWellType(Well(0), wtPumpwell);
    return Add(std::move(lt));
}

bool TProject::DuplicateLugeonTest()
{
    TLugeonTest *source = ActiveLT();
    if (!source)
        return false;
    TMemoryStream copy;
    source->Write(copy);
    TLugeonTest *lt = CreateLugeonTest();
    copy.SetPosition(0);
    {
        // The copy was written in the current form.
        const TFileVersionGuard version(ProgramVersionMajor, ProgramVersionMinor);
        lt->Read(copy);
    }
    lt->InitWells(F.Wells.get());
    lt->SetName(QObject::tr("Copy of ") + lt->Name());
    lt->ClearDataAndTestSection();
    FActiveTest = lt;
    return true;
}

int TProject::TestCount(TTestType type) const
{
    int n = 0;
    for (TObject *item : *this) {
        const auto *test = static_cast<const TTest *>(item);
        switch (type) {
        case ttPumptest:
            n += test->IsPumptest();
            break;
        case ttSlugtest:
            n += test->IsSlugtest();
            break;
        case ttLugeonTest:
            n += dynamic_cast<const TLugeonTest *>(test) != nullptr;
            break;
        }
    }
    return n;
}

TTest *TProject::GetTestForObject(const TObject *object) const
{
    for (TObject *item : *this)
        if (static_cast<TTest *>(item)->ContainsObject(object))
            return static_cast<TTest *>(item);
    return nullptr;
}

void TProject::FillWDList(TVXObjectList *target, const TWell *well) const
{
    if (!target || !well)
        return;
    target->Clear();
    std::vector<TLugeonTest *> tests;
    for (TObject *item : *this)
        if (auto *lt = dynamic_cast<TLugeonTest *>(item); lt && lt->WellIsUsed(well))
            tests.push_back(lt);
    // Ascending by interval top; a missing top sorts after every value and
    // equal tops keep the project's order (a strict weak ordering).
    std::stable_sort(tests.begin(), tests.end(), [](const TLugeonTest *a, const TLugeonTest *b) {
        const double ta = a->IntervalTop(), tb = b->IntervalTop();
        if (std::isnan(ta))
            return false;
        return std::isnan(tb) || ta < tb;
    });
    for (TLugeonTest *test : tests)
        target->Add(test);
}

QString TProject::GetInfoTip() const
{
    return QStringLiteral("Auswertungen von Pumpversuchen und Slug-Tests\r\n") + QStringLiteral("Projekt: ") + F.Name +
           QStringLiteral("\r\n") + QStringLiteral("Auftraggeber: ") + F.Client + QStringLiteral("\r\n") +
           QStringLiteral("Ort: ") + F.Location + QStringLiteral("\r\n") + QStringLiteral("Anzahl der Versuche: ") +
           QString::number(Count());
}

void TProject::Notify(TObject *item, TListNotification action)
{
    if (action == TListNotification::lnDeleted && item && item == F.ContourPumptest) {
        F.ContourPumptest = nullptr;
        F.ContourAnalysis = nullptr;
        F.ContourAnalysisDatalist = nullptr;
    }
    // A deleted active test leaves no dangling active test behind.
    if (action == TListNotification::lnDeleted && item == FActiveTest)
        FActiveTest = nullptr;
    TMRVObjectlist::Notify(item, action);
}

// ---------------------------------------------------------------------------
// Wells

TWell *TProject::CreateWell()
{
    return CreateWells(1).front();
}

std::vector<TWell *> TProject::CreateWells(int count)
{
    // "Well <n>" with the number of wells once the well is added; when a
    // well already has that name (wells were deleted or renamed), the next
    // number that none has, names compared without case. The names taken
    // are kept in a set; the numbers skipped for one well are taken for
    // the next as well, so the search goes on from past the last name given.
    QSet<QString> taken;
    taken.reserve(F.Wells->Count() + std::max(count, 0));
    for (int i = 0; i < F.Wells->Count(); ++i)
        if (const TWell *other = Well(i))
            taken.insert(other->Name().toCaseFolded());
    std::vector<TWell *> wells;
    wells.reserve(std::max(count, 0));
    int next = 0;
    for (int k = 0; k < count; ++k) {
        TWell *well = F.Wells->Add(std::make_unique<TWell>());
        int n = std::max(F.Wells->Count(), next);
        QString name = QObject::tr("Well %1").arg(n);
        while (taken.contains(name.toCaseFolded()))
            name = QObject::tr("Well %1").arg(++n);
        well->SetName(name);
        taken.insert(name.toCaseFolded());
        next = n + 1;
        wells.push_back(well);
    }
    return wells;
}

bool TProject::DeleteWell(TWell *well)
{
    DeleteWells({well});
    return true;
}

int TProject::DeleteWells(const QList<TWell *> &wells)
{
    const TWellSet gone(wells.begin(), wells.end());
    if (F.ContourAnalysisDatalist && F.ContourAnalysisDatalist->Datalist() &&
        gone.contains(F.ContourAnalysisDatalist->Datalist()->Well()))
        F.ContourAnalysisDatalist = nullptr;
    for (TObject *item : *this)
        static_cast<TTest *>(item)->DeleteObjectsOfWells(gone);
    return F.Wells->DeleteIf([&gone](const TObject *item) { return gone.contains(static_cast<const TWell *>(item)); });
}

TWellSet TProject::UsedWells() const
{
    TWellSet used;
    for (TObject *item : *this)
        static_cast<TTest *>(item)->AddUsedWells(used);
    return used;
}

bool TProject::WellIsUsed(const TWell *well) const
{
    for (TObject *item : *this)
        if (static_cast<TTest *>(item)->WellIsUsed(well))
            return true;
    return false;
}

double TProject::GetWellDistance(const TWell *well1, const TWell *well2) const
{
    if (!well1 || !well2)
        return 0;
    return std::sqrt(std::pow(well1->X() - well2->X(), 2) + std::pow(well1->Y() - well2->Y(), 2));
}

int TProject::GetPointerStyleIndex(const TWell *well) const { return F.Wells->IndexOf(well); }

TPointerStyle *TProject::GetPointerStyle(const TWell *well) const
{
    const int index = GetPointerStyleIndex(well);
    if (index < 0 || !FPointerStyleList || FPointerStyleList->Count() == 0)
        return nullptr;
    return FPointerStyleList->Items(index % FPointerStyleList->Count());
}

void TProject::ChangeLengthUnit(double factor)
{
    for (TObject *item : *F.Wells) {
        auto *well = static_cast<TWell *>(item);
        well->SetScreenLength(well->ScreenLength() * factor);
        well->SetScreenRadius(well->ScreenRadius() * factor);
        well->SetCasingRadius(well->CasingRadius() * factor);
        well->SetBoringRadius(well->BoringRadius() * factor);
        well->SetBValue(well->BValue() * factor);
    }
}

void TProject::ChangeLengthMapUnit(double factor)
{
    for (TObject *item : *F.Wells) {
        auto *well = static_cast<TWell *>(item);
        well->SetX(well->X() * factor);
        well->SetY(well->Y() * factor);
        well->SetAltitude(well->Altitude() * factor);
        well->SetBenchmarkAlt(well->BenchmarkAlt() * factor);
    }
}

// ---------------------------------------------------------------------------
// Map image

void TProject::SetMapImage(std::unique_ptr<TMapGraphic> image)
{
    F.MapImage = std::move(image);
    F.MapFileFormat = F.MapImage ? F.MapImage->Format() : -1;
    F.MapBMP = DrawMapBMP(F.MapImage.get());
}

// ---------------------------------------------------------------------------
// Writing

void TProject::WriteRegionalFlow(TStream &S) const
{
    S.WriteDouble(F.GWS_Direction);
    S.WriteDouble(F.GWS_Gradient);
    S.WriteDouble(F.GWS_X);
    S.WriteDouble(F.GWS_Y);
    S.WriteDouble(F.GWS_HH);
    S.WriteBool(F.Show_GWS);
    S.WriteBool(F.GWS_AutoSeedBorder);
    S.WriteDouble(F.GWS_SeedPtsDistance);
    S.WriteBool(F.GWS_AutoSeedInjectionWells);
    S.WriteInt32(F.GWS_NumSeedPts);
    S.WriteInt32(F.StreamLineColor);
    S.WriteInt32(F.StreamLineWidth);
    S.WriteBool(F.ShowScalebar);
}

void TProject::ReadRegionalFlow(TStream &S)
{
    F.GWS_Direction = S.ReadDouble();
    F.GWS_Gradient = S.ReadDouble();
    F.GWS_X = S.ReadDouble();
    F.GWS_Y = S.ReadDouble();
    F.GWS_HH = S.ReadDouble();
    F.Show_GWS = S.ReadBool();
    F.GWS_AutoSeedBorder = S.ReadBool();
    F.GWS_SeedPtsDistance = S.ReadDouble();
    F.GWS_AutoSeedInjectionWells = S.ReadBool();
    F.GWS_NumSeedPts = S.ReadInt32();
    F.StreamLineColor = S.ReadInt32();
    F.StreamLineWidth = S.ReadInt32();
    F.ShowScalebar = S.ReadBool();
    CheckColour(F.StreamLineColor, "stream line");
}

void TProject::WriteData(TStream &S) const
{
    WriteFileVersion(&S, ProjectFileSignature, ProgramVersionMajor, ProgramVersionMinor);
    WriteProjectString(S, F.Name);
    WriteProjectString(S, F.Client);
    WriteProjectString(S, F.Location);
    WriteProjectString(S, F.ProjectNo);
    WriteProjectString(S, F.StrUser);
    S.WriteByte(F.GeoCoordinateSystem);
    S.WriteInt32(F.UTMZone);
    S.WriteBool(F.NorthernHemisphere);
    WriteProjectString(S, F.MapCopyright);
    S.WriteInt32(F.TilesDetailsLevel);
    F.Wells->WriteData(S);

    // A bitmap or PNG without pixels is no file that a reader could find the
    // end of: such an image is stored as no image.
    const TMapGraphic *image = F.MapImage.get();
    if (image && image->Empty() && (dynamic_cast<const TMyBitmap *>(image) || dynamic_cast<const TPngImage *>(image)))
        image = nullptr;
    S.WriteInt32(image ? F.MapFileFormat : -1);
    S.WriteBool(F.MapShowImage);
    S.WriteBool(F.MapDeleteBackground);
    S.WriteBool(F.MapWidthAuto);
    S.WriteBool(F.MapHeightAuto);
    S.WriteDouble(F.MapYOrigin);
    S.WriteDouble(F.MapXOrigin);
    S.WriteInt32(F.MapWidthStored);
    S.WriteInt32(F.MapSymbolSize);
    S.WriteInt32(F.MapScale);
    S.WriteInt32(F.MapHeightStored);
    F.MapFont.Store(S);
    if (image)
        image->WriteData(S);
    S.WriteInt32(F.MapSymbolColor);
    S.WriteDouble(F.MapImgXMin);
    S.WriteDouble(F.MapImgXMax);
    S.WriteDouble(F.MapImgYMin);
    S.WriteDouble(F.MapImgYMax);

    // Each test stores its wells as indices into the project's list.
    for (TObject *item : *this)
        static_cast<TTest *>(item)->SetWellList(F.Wells.get());

    int testIndex = -1, analysisIndex = -1, datalistIndex = -1;
    if (F.ContourPumptest) {
        testIndex = IndexOf(F.ContourPumptest);
        if (testIndex >= 0 && F.ContourAnalysis) {
            analysisIndex = F.ContourPumptest->AnalysisList()->IndexOf(F.ContourAnalysis);
            if (analysisIndex >= 0 && F.ContourAnalysisDatalist)
                datalistIndex = F.ContourAnalysis->IndexOf(F.ContourAnalysisDatalist);
        }
    }
    S.WriteInt32(testIndex);
    S.WriteInt32(analysisIndex);
    S.WriteInt32(datalistIndex);
    S.WriteDouble(F.ContourTime);
    F.ContourMap->WriteData(S);

    WriteRegionalFlow(S);
    TMRVObjectlist::WriteData(S);
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// The class names that the list of tests may hold: the registered classes
// that are pumping tests (predictions among them), slug tests or Lugeon
// tests, as a file before major version 8 stores them (short strings).
QList<QByteArray> TestClassNames()
{
    // Classes are registered at start-up only: the names are worked out
    // again only when the registry has grown.
    static QList<QByteArray> names;
    static qsizetype registered = -1;
    if (RegisteredStreamClassNames().size() == registered)
        return names;
    registered = RegisteredStreamClassNames().size();
    names.clear();
    for (const QString &name : RegisteredStreamClassNames()) {
        const std::unique_ptr<TObject> blank = FindStreamClass(name)->Obj.CreateBlank();
        if (dynamic_cast<TPumptest *>(blank.get()) || dynamic_cast<TSlugtest *>(blank.get()) ||
            dynamic_cast<TLugeonTest *>(blank.get()))
            names.append(name.toLatin1());
    }
    return names;
}

// The fields between an old unframed map image and the tests: the symbol
// colour (0x00BBGGRR), four finite image bounds, the list's owns byte (0 or
// 1) and its count. With tests the count is at least one and no larger than
// the bytes after it; without, it is 0 and the file ends there.
bool OldImageTailIsSound(const QByteArray &d, qint64 at, bool withTests)
{
    constexpr qint64 Tail = 4 + 32 + 1 + 4;
    if (at < 0 || d.size() - at < Tail)
        return false;
    const auto *b = reinterpret_cast<const unsigned char *>(d.constData()) + at;
    if (b[3] != 0)
        return false;
    for (int i = 0; i < 4; ++i) {
        double v;
        std::memcpy(&v, b + 4 + 8 * i, sizeof v);
        if (!std::isfinite(v))
            return false;
    }
    if (b[36] > 1)
        return false;
    const std::int32_t count = static_cast<std::int32_t>(b[37] | b[38] << 8 | b[39] << 16 | std::uint32_t(b[40]) << 24);
    if (!withTests)
        return count == 0 && d.size() - at == Tail;
    return count >= 1 && count <= d.size() - at - Tail;
}

} // namespace

qint64 FindOldMapImageEnd(const QByteArray &data, qint64 start)
{
    // The image must be whole by its own structure (a JPEG file, a Windows
    // or an enhanced metafile); it may be followed by bytes that the image's
    // writer kept after its end.
    qint64 imageEnd = -1;
    for (const int format : {1, 3, 4})
        if ((imageEnd = MapImageStructureEnd(data, start, format)) >= 0)
            break;
    if (imageEnd < 0)
        return -1;
    // What follows the image is known: the symbol colour (4 bytes), the four
    // bounds (32), the tests list's owns byte (1) and count (4), and the first
    // test's class name as a short string (its length byte, then the name).
    // So the image ends 42 bytes before the first test's class name: the
    // first such name, of any class the tests list may hold, after which the
    // fields in between are sound.
    constexpr qint64 Following = 4 + 32 + 1 + 4 + 1;
    std::vector<qint64> candidates;
    for (const QByteArray &key : TestClassNames())
        for (qint64 at = data.indexOf(key, imageEnd + Following); at >= 0; at = data.indexOf(key, at + 1))
            if (static_cast<unsigned char>(data[at - 1]) == key.size())
                candidates.push_back(at - Following);
    std::sort(candidates.begin(), candidates.end());
    for (const qint64 end : candidates)
        if (OldImageTailIsSound(data, end, true))
            return end;
    // A project without tests ends with the bounds and an empty tests list;
    // a file that names a test after its image holds tests, whatever bytes
    // happen to stand at its end.
    if (!candidates.empty())
        return -1;
    const qint64 end = data.size() - (Following - 1);
    if (end >= imageEnd && OldImageTailIsSound(data, end, false))
        return end;
    return -1;
}

void TProject::ReadOldMapImage(TStream &S, TMapGraphic &image)
{
    const qint64 start = S.Position();
    S.SetPosition(0);
    const QByteArray data = S.ReadBytes(S.Size());
    // The image is of the kind its format code names.
    const qint64 end = MapImageStructureEnd(data, start, image.Format()) >= 0 ? FindOldMapImageEnd(data, start) : -1;
    if (end < 0)
        throw EReadError(QStringLiteral("The map image at position %1 is incomplete, or the fields after it are "
                                        "damaged.")
                             .arg(start));
    const QByteArray bytes = data.mid(start, end - start);
    // The image's own reader, with the length in front that the old file lacks.
    TMemoryStream framed;
    framed.WriteInt32(static_cast<std::int32_t>(bytes.size() + (image.Format() == 1 ? 0 : 4)));
    framed.WriteBuffer(bytes.constData(), bytes.size());
    framed.SetPosition(0);
    image.ReadData(framed);
    S.SetPosition(end);
}

void TProject::RebindContourLinks(int testIndex, int analysisIndex, int datalistIndex)
{
    F.ContourPumptest = nullptr;
    F.ContourAnalysis = nullptr;
    F.ContourAnalysisDatalist = nullptr;
    if (testIndex < 0)
        return;
    auto *test = testIndex < Count() ? dynamic_cast<TPumptest *>(Items(testIndex)) : nullptr;
    if (!test) {
        AddStatusLine(QStringLiteral("[Warning] The contour map refers to test number %1, which is not a pumping "
                                     "test of the project. The contour map has no test.")
                          .arg(qint64(testIndex) + 1));
        return;
    }
    F.ContourPumptest = test;
    if (analysisIndex < 0)
        return;
    if (analysisIndex >= test->AnalysisList()->Count()) {
        AddStatusLine(QStringLiteral("[Warning] The contour map refers to analysis number %1 of \"%2\", which the "
                                     "test does not have. The contour map has no analysis.")
                          .arg(qint64(analysisIndex) + 1)
                          .arg(test->Name()));
        return;
    }
    F.ContourAnalysis = test->Analysis(analysisIndex);
    if (datalistIndex < 0)
        return;
    if (datalistIndex >= F.ContourAnalysis->Count()) {
        AddStatusLine(QStringLiteral("[Warning] The contour map refers to data set number %1 of the analysis "
                                     "\"%2\", which it does not have. The contour map has no data set.")
                          .arg(qint64(datalistIndex) + 1)
                          .arg(F.ContourAnalysis->Name()));
        return;
    }
    F.ContourAnalysisDatalist = dynamic_cast<TAnalysisDatalist *>(F.ContourAnalysis->Items(datalistIndex));
}

void TProject::ReadData(TStream &S)
{
    F.Name = ReadProjectString(S);
    F.Client = ReadProjectString(S);
    F.Location = ReadProjectString(S);
    F.ProjectNo = ReadProjectString(S);
    F.StrUser.clear();
    if (FileVersionAtLeast(5, 4))
        F.StrUser = ReadProjectString(S);
    if (FileVersionAtLeast(8, 1)) {
        const std::uint8_t cs = S.ReadByte();
        F.GeoCoordinateSystem = cs <= csGeoGKPD ? static_cast<TGeoCoordinateSystem>(cs) : csGeoNone;
        F.UTMZone = S.ReadInt32();
        F.NorthernHemisphere = S.ReadBool();
        F.MapCopyright = ReadProjectString(S);
        F.TilesDetailsLevel = S.ReadInt32();
    }
    F.Wells->ReadData(S);

    const std::int32_t format = S.ReadInt32();
    F.MapShowImage = S.ReadBool();
    F.MapDeleteBackground = S.ReadBool();
    F.MapWidthAuto = S.ReadBool();
    F.MapHeightAuto = S.ReadBool();
    F.MapYOrigin = S.ReadDouble();
    F.MapXOrigin = S.ReadDouble();
    F.MapWidth = F.MapWidthStored = S.ReadInt32();
    F.MapSymbolSize = S.ReadInt32();
    F.MapScale = S.ReadInt32();
    F.MapHeight = F.MapHeightStored = S.ReadInt32();
    if (FileVersionMajor > 5)
        F.MapFont.Load(S);
    else
        F.MapFont.LoadShortString(S);

    std::unique_ptr<TMapGraphic> image = format > 0 ? CreateMapGraphic(format) : nullptr;
    if (image) {
        const bool unframed = (format == 1 || format == 3 || format == 4) && FileVersionMajor == 5 &&
                              FileVersionMinor <= 4;
        if (unframed)
            ReadOldMapImage(S, *image);
        else
            image->ReadData(S);
    }

    F.MapSymbolColor = S.ReadInt32();
    F.MapImgXMin = S.ReadDouble();
    F.MapImgXMax = S.ReadDouble();
    F.MapImgYMin = S.ReadDouble();
    F.MapImgYMax = S.ReadDouble();
    CheckColour(F.MapSymbolColor, "map symbol");
    for (const double bound : {F.MapImgXMin, F.MapImgXMax, F.MapImgYMin, F.MapImgYMax})
        if (!std::isfinite(bound))
            throw EReadError(QStringLiteral("The bounds of the map image are not finite numbers."));
    if (!F.ContourMap)
        F.ContourMap = std::make_unique<TVXMapWithStreamLines>();

    int testIndex = -1, analysisIndex = -1, datalistIndex = -1;
    if (FileVersionAtLeast(5, 6)) {
        testIndex = S.ReadInt32();
        analysisIndex = S.ReadInt32();
        datalistIndex = S.ReadInt32();
        F.ContourTime = S.ReadDouble();
        F.ContourMap->ReadData(S);
    }
    if (FileVersionAtLeast(7, 5))
        ReadRegionalFlow(S);

    TMRVObjectlist::ReadData(S);
    // The lists take any stored class: what is not a well or a test of the
    // four kinds cannot be used, so such a file is refused.
    for (TObject *item : *F.Wells)
        if (!dynamic_cast<TWell *>(item))
            throw EReadError(QStringLiteral("The list of wells holds a %1, which is not a well.").arg(item->ClassName()));
    for (TObject *item : *this)
        if (!dynamic_cast<TPumptest *>(item) && !dynamic_cast<TSlugtest *>(item) && !dynamic_cast<TLugeonTest *>(item))
            throw EReadError(QStringLiteral("The list of tests holds a %1, which is not a test.").arg(item->ClassName()));
    // Nothing follows the tests: more bytes mean that a count or a length
    // before them was damaged, and that the file holds more than was read.
    if (S.BytesLeft() > 0)
        throw EReadError(QStringLiteral("%1 bytes follow the end of the project at position %2.")
                             .arg(S.BytesLeft())
                             .arg(S.Position()));
    for (TObject *item : *this)
        static_cast<TTest *>(item)->InitWells(F.Wells.get());
    RebindContourLinks(testIndex, analysisIndex, datalistIndex);
    // The image is drawn once the whole file has been read: a damaged file
    // is refused before its image is decoded.
    SetMapImage(std::move(image));
}

bool TProject::CheckFileHeader(TStream &S, int &major, int &minor, bool showMessage)
{
    S.SetPosition(0);
    bool signatureMatched = false;
    if (CheckFileVersion(&S, ProjectFileSignature, ProgramVersionMajor, ProgramVersionMinor, major, minor,
                         signatureMatched, showMessage))
        return true;
    if (signatureMatched)
        return false;

    const QByteArray signature = QByteArray(1, char(ProjectFileSignature.size())) + ProjectFileSignature.toLatin1();
    QByteArray lastShortString;
    try {
        // A short string of 12 bytes, then major and minor.
        S.SetPosition(0);
        lastShortString = S.ReadBytes(signature.size());
        int fileMajor = S.ReadInt32();
        int fileMinor = S.ReadInt32();
        if (lastShortString == signature &&
            ((fileMajor == ProgramVersionMajor && fileMinor <= ProgramVersionMinor) ||
             (fileMajor >= 6 && fileMajor <= ProgramVersionMajor))) {
            major = fileMajor;
            minor = fileMinor;
            return true;
        }
        // A 256-byte field holding a short string, then major and minor.
        S.SetPosition(0);
        const QByteArray field = S.ReadBytes(256);
        lastShortString = field.left(1 + static_cast<unsigned char>(field[0]));
        fileMajor = S.ReadInt32();
        fileMinor = S.ReadInt32();
        if (lastShortString == signature && fileMajor == 5) {
            major = fileMajor;
            minor = fileMinor;
            return true;
        }
    } catch (const EStreamError &) {
        return false;
    }
    if (showMessage && lastShortString != signature)
        Prompts().MessageDlg(QObject::tr("This is not a valid Ravelin project file!"), TMsgDlgType::mtError, mbOK);
    return false;
}

void TProject::Adopt(TProject &read)
{
    Clear();
    std::swap(F, read.F);
    while (!read.IsEmpty())
        Add(read.Extract(read.First()));
    // The tests that were active are gone: the first test read is active.
    FActiveTest = IsEmpty() ? nullptr : Test(0);
}

bool TProject::ReadFromStream(TStream &S, QString *reason)
{
    // Reading computes every analysis's derivative: its logarithms run at
    // full speed only with the upper vector state clean.
    ClearUpperVectorState();
    TFileVersionGuard version(ProgramVersionMajor, ProgramVersionMinor);
    if (!CheckFileHeader(S, FileVersionMajor, FileVersionMinor, false)) {
        if (reason) {
            const bool newer = FileVersionMajor > ProgramVersionMajor ||
                               (FileVersionMajor == ProgramVersionMajor && FileVersionMinor > ProgramVersionMinor);
            *reason = newer ? QObject::tr("The file was made by a newer version of the program (file format %1.%2).")
                                  .arg(FileVersionMajor)
                                  .arg(FileVersionMinor)
                            : QObject::tr("This is not a valid Ravelin project file!");
        }
        return false;
    }
    // The body is read into a project of its own and taken over only when
    // complete, so a damaged file leaves this project as it was.
    TProject read{TEmpty{}};
    read.F.WasOldFileFormat = FileVersionMajor < 8 || (FileVersionMajor == 8 && FileVersionMinor < 1);
    read.ReadData(S);
    Adopt(read);
    return true;
}

namespace {

// Why a project file could not be read, in the user's words: what was found
// where, never the reader's own detail (a class name read from the file, a
// field's name).
QString DamagedFileReason(const TStream &stream, const std::exception &error)
{
    QString text = QObject::tr("The file is damaged or cut short.");
    const QString at = FormatFloat(u"#,##0", static_cast<double>(stream.Position()));
    const QString size = FormatFloat(u"#,##0", static_cast<double>(stream.Size()));
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return text + u'\n' + QObject::tr("It gives a size too large to be read.");
    // A read that ran out of bytes leaves the stream at its end.
    if (stream.Position() >= stream.Size())
        return text + u'\n' + QObject::tr("It ends after %1 bytes, in the middle of its data.").arg(size);
    if (dynamic_cast<const EClassNotFound *>(&error))
        return text + u'\n' +
               QObject::tr("At byte %1 of %2 it holds an entry of a kind that Ravelin does not know.").arg(at, size);
    return text + u'\n' + QObject::tr("At byte %1 of %2 it holds a value that cannot be right.").arg(at, size);
}

} // namespace

bool TProject::LoadFromFile(const QString &fileName, QString *reason)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = QObject::tr("Cannot open file \"%1\". %2").arg(fileName, file.errorString());
        return false;
    }
    std::unique_ptr<TMemoryStream> stream;
    // What the user can act on first, then what was found where.
    const auto damaged = [&stream](const std::exception &e) {
        return stream ? DamagedFileReason(*stream, e) : QObject::tr("The file is damaged or cut short.");
    };
    try {
        // Read from memory: a file's size is asked for before every count is
        // trusted, and asking the file system each time is slow.
        stream = std::make_unique<TMemoryStream>(file.readAll());
        file.close();
        if (!ReadFromStream(*stream, reason))
            return false;
        // A value the file holds that its rule refuses is kept as read, so
        // that saving writes back what was read; the status list names it
        // with its field and range.
        for (const QString &line : StoredValueProblems(*this))
            AddStatusLine(StoredValueStatusLine(line));
        return true;
    } catch (const Exception &e) {
        if (reason)
            *reason = damaged(e);
    } catch (const std::bad_alloc &e) {
        if (reason)
            *reason = damaged(e);
    }
    return false;
}

void TProject::LoadFromFile(const QString &fileName)
{
    QString reason;
    if (!LoadFromFile(fileName, &reason))
        throw EReadError(reason);
}

// ---------------------------------------------------------------------------
// Saving and backups

void TProject::SaveToStream(const QString &fileName)
{
    SaveToFile(fileName);
    // The file is in the current format now. Writing the bytes alone (to
    // compare them with those saved) leaves the project as it was read.
    F.WasOldFileFormat = false;
    if (!LocalBackup)
        return;
    const QString folder = LocalDataFolder;
    if (!QDir().mkpath(folder)) {
        ShowMessage(QObject::tr("backup was not created because folder %1 does not exist and could not be created.")
                        .arg(folder));
        return;
    }
    WriteLocalBackup(fileName);
    DeleteOldestFiles(folder, QStringLiteral("rvn"), LocalBackupFiles);
}

namespace {

// Copies source into target, which must not exist yet: false when target
// exists (nothing is touched then) or cannot be written (a partial copy is
// removed). Creating the target exclusively keeps two saves, also of two
// programs, from writing into the same backup.
bool CopyToNewFile(const QString &source, const QString &target, bool &exists)
{
    exists = false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        exists = QFileInfo::exists(target);
        return false;
    }
    constexpr qint64 chunk = 1 << 20;
    QByteArray buffer;
    bool ok = true;
    while (ok && !in.atEnd()) {
        buffer = in.read(chunk);
        ok = !buffer.isEmpty() && out.write(buffer) == buffer.size();
    }
    ok = ok && in.error() == QFileDevice::NoError;
    out.close();
    ok = ok && out.error() == QFileDevice::NoError;
    if (!ok)
        out.remove();
    return ok;
}

// The backup's name: the time stamp, and from the second attempt on "_2",
// "_3", ... before the extension.
QString LocalBackupName(const QString &folder, const QDateTime &when, int attempt)
{
    QString base = when.toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
    if (attempt > 1)
        base += QStringLiteral("_%1").arg(attempt);
    return QDir(folder).filePath(base + QStringLiteral(".rvn"));
}

} // namespace

void TProject::WriteLocalBackup(const QString &savedFile)
{
    // The backup holds the bytes just saved: a copy of the saved file. A
    // second save within the same second keeps the first one's backup and
    // takes the next free name.
    const QDateTime now = QDateTime::currentDateTime();
    constexpr int maxAttempts = 1000;
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        bool exists = false;
        if (CopyToNewFile(savedFile, LocalBackupName(LocalDataFolder, now, attempt), exists) || !exists)
            return; // written, or it cannot be written: a backup never stops the save
    }
}

QString FindOldestFile(const QString &folder, const QString &extension)
{
    const QDir dir(folder);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.") + extension}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    const QFileInfo *oldest = nullptr;
    for (const QFileInfo &info : files)
        if (!oldest || info.lastModified() < oldest->lastModified())
            oldest = &info;
    return oldest ? oldest->absoluteFilePath() : QString();
}

int DeleteOldestFiles(const QString &folder, const QString &extension, int keep)
{
    const QDir dir(folder);
    const QStringList pattern{QStringLiteral("*.") + extension};
    int deleted = 0;
    while (dir.entryList(pattern, QDir::Files | QDir::NoDotAndDotDot).size() > keep) {
        if (!QFile::remove(FindOldestFile(folder, extension)))
            break;
        ++deleted;
    }
    return deleted;
}

void MakeBakFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString bak = info.dir().filePath(info.completeBaseName() + QStringLiteral(".BAK"));
    QFile::remove(bak);
    QFile::copy(fileName, bak);
}
