/*
 * Keeps what the kinds of test have in common: units, thickness, barometric efficiency (BE), data
 * corrections and the list of analyses. Changes of wells, data or units are passed on to the
 * analyses in list order. A unit conversion lets the dependent objects convert first and stores
 * the new unit last, so that they can still ask the test for the old one. Read and Write handle
 * the same fields in the same order, and Read accepts the shorter records of older file versions.
 * Operations that only a particular kind of test can perform raise an exception here.
 */
#include "analysis/test_obj.h"

#include <QCoreApplication>

#include <cmath>

#include "analysis/analysis.h"
#include "analysis/curve_caches.h"
#include "chart/vx_chart.h"
#include "model/data_correction.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/value_rules.h"
#include "model/preferences.h"
#include "model/water_level.h"
#include "platform/exceptions.h"
#include "platform/prompts.h"

namespace {

// Marks a value that is not known, such as a thickness or a BE that was not entered; test for it
// with std::isnan, as NaN compares unequal even to itself.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

QString tr(const char *text)
{
    return QCoreApplication::translate("TTest", text);
}

// Reads a unit record and checks that it names a unit of the expected family,
// so that a damaged record fails the load instead of every later conversion.
TConvType ReadTestUnit(TStream &S, TConvFamily family, const char *what)
{
    QString problem;
    const TConvType unit = ReadUnitFromStream(S, &problem);
    // An unreadable unit comes back as CIllegalConvType with the reason in problem. It is tested
    // before the family, so that the message gives that reason.
    if (unit == CIllegalConvType)
        throw EReadError(QStringLiteral("Test record: %1 (%2 unit)").arg(problem, QLatin1String(what)));
    // A valid unit can still be in the wrong place: a length unit where the time unit belongs is
    // refused here.
    if (ConvTypeToFamily(unit) != family)
        throw EReadError(QStringLiteral("Test record: \"%1\" is no %2 unit")
                             .arg(ConvTypeToDescription(unit), QLatin1String(what)));
    return unit;
}

// The first item of the list that is a C, or none.
template <class C> C *FirstOf(const TMRVObjectlist &list)
{
    // The cast also accepts classes derived from C. If the list held two matching items, the
    // second would be ignored.
    for (TObject *item : list)
        if (auto *c = dynamic_cast<C *>(item))
            return c;
    return nullptr;
}

// The existing correction, or a new one held by created until it is kept.
template <class C> C *ExistingOrNew(C *existing, std::unique_ptr<C> &created)
{
    // created stays empty for an existing correction, and the callers use that to tell whether the
    // result still has to be added to the list.
    if (existing)
        return existing;
    created = std::make_unique<C>();
    return created.get();
}

} // namespace

// The analysis list of a test: an analysis that leaves it is no longer the
// active one.
class TTest::TAnalysisOwnerList : public TMRVObjectlist {
public:
    explicit TAnalysisOwnerList(TTest &owner) : TMRVObjectlist(true), FOwner(owner) {}

protected:
    void Notify(TObject *item, TListNotification action) override
    {
        TMRVObjectlist::Notify(item, action);
        // Any action but an addition counts as leaving the list. Only the address of item is
        // compared, so the test holds whatever the base class has done with the object before.
        if (action != TListNotification::lnAdded && item == FOwner.FActivAnalysis)
            FOwner.FActivAnalysis = nullptr;
    }

private:
    TTest &FOwner;
};

// The analysis list only stores the reference to the test, so it can be created while the test is
// still under construction.
TTest::TTest()
    : FThickness(NaN), FUnit_L(UnitLength), FUnit_Dis(UnitFlow),
      FUnit_Tra(UnitTrans), FUnit_T(UnitTime), FUnit_LMap(UnitMap),
      FCoordinateSystem(csDefault), FAnalysisList(std::make_unique<TAnalysisOwnerList>(*this)),
      FUnit_P(UnitPressure), FAquiferType(atUnkown), FShowInMap(true),
      FBEObject(std::make_unique<TPressureWaterlevel>()), FBufferDimless(std::make_unique<TDimlessList>()),
      FBufferlist(std::make_unique<TBufferList>()), FGlobalCorrections(std::make_unique<TMRVObjectlist>(true))
{
}

// Sets up nothing itself: Read creates the buffers, the BE object, the corrections and the
// analysis list, so a blank test has to be loaded before it is used.
TTest::TTest(TBlank) {}

TTest::~TTest()
{
    // The analyses go first: they may still refer to the test's series.
    FActivAnalysis = nullptr;
    // Done in the body, while the other members still exist, because the list's Notify reads and
    // writes FActivAnalysis.
    FAnalysisList.reset();
}

// Throws in all cases, which is why callers with a return type need no return statement. ClassName
// puts the actual kind of test into the message.
void TTest::AbstractCall(const char *operation) const
{
    throw Exception(QStringLiteral("Abstract Error: %1 has no %2.").arg(ClassName(), QLatin1String(operation)));
}

void TTest::SetWellList(TVXObjectList *AWellList) { FWellList = AWellList; }

// There is no conductivity unit of its own to store or convert: it follows the transmissivity
// unit, and so changes with ConvertTransmissivity.
TConvType TTest::GetUnit_K() const { return ConductivityUnitOfTransmissivity(FUnit_Tra); }

bool TTest::CalcDrawdowns(TAnalysis *, TAnalysisDatalist *, const TVXObjectList &, const TVec &, TVec &,
                          TOptControl *, QStringList *)
{
    // The model curve, the scatter data and the default drawdown model all call CalcDrawdowns, so
    // a kind of test without a model ends them with an exception, not with a result of false.
    AbstractCall("drawdown model");
}

int TTest::GetGroupID() const { return -1; }

TAnalysis *TTest::Analysis(int index) const { return FAnalysisList->ItemAs<TAnalysis>(index); }

void TTest::InitWells(TVXObjectList *AWellList)
{
    // The list is stored before the loop, as the analyses are handed the stored member and not the
    // argument.
    SetWellList(AWellList);
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->InitWells(FWellList);
}

bool TTest::WellIsUsed(const TWell *AWell) const
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        if (Analysis(i)->WellIsUsed(AWell))
            return true;
    return false;
}

void TTest::AddUsedWells(TWellSet &AWells) const
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->AddUsedWells(AWells);
}

void TTest::DeleteObjectsOfWells(const TWellSet &AWells)
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->DeleteObjectsOfWells(AWells);
}

void TTest::ForgetDatalist(const TDatalist *ADatalist)
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->ForgetDatalist(ADatalist);
}

bool TTest::EditBEDlg()
{
    QString text;
    // The text filled in by the dialog is not used; only its result counts, which is false without
    // a BE object.
    return FBEObject && FBEObject->ExceDlg(FUnit_P, FUnit_L, text);
}

double TTest::GetBE() const { return FBEObject ? FBEObject->BE() : NaN; }

void TTest::SetBE(double v)
{
    if (FBEObject)
        FBEObject->SetBE(v);
}

// The callbacks ask the test at the time of the call, so a correction sees a changed unit or BE
// without being bound again. They capture this, so a bound correction must not be used after its
// test is gone. Binding a correction twice merely replaces its callbacks.
void TTest::BindCorrection(TDataCorrection *ACorrection)
{
    if (!ACorrection)
        return;
    ACorrection->SetOnGetUnit_L([this] { return GetUnit_L(); });
    ACorrection->SetOnGetUnit_T([this] { return GetUnit_T(); });
    ACorrection->SetOnGetUnit_P([this] { return GetUnit_P(); });
    if (auto *baro = dynamic_cast<TBarometricCorrection *>(ACorrection))
        baro->SetOnGetBE([this] { return GetBE(); });
}

TBarometricCorrection *TTest::BarometricCorrection() const
{
    return FirstOf<TBarometricCorrection>(*FGlobalCorrections);
}

TTrendCorrection *TTest::TrendCorrection() const { return FirstOf<TTrendCorrection>(*FGlobalCorrections); }

// Edits the one barometric correction of the test, creating it if needed, and then offers to
// supply a missing BE. The result is that of the correction's dialog alone: cancelling the later
// BE prompts neither changes it nor removes the correction.
bool TTest::AddBarometricCorrection()
{
    std::unique_ptr<TBarometricCorrection> created;
    TBarometricCorrection *correction = ExistingOrNew(BarometricCorrection(), created);
    BindCorrection(correction);
    const bool result = correction->Edit();
    if (created && result)
        FGlobalCorrections->Add(std::move(created));
    // A new correction whose dialog was cancelled is destroyed here, so the correction pointer
    // must not be used below this line.
    created.reset();

    // BE is asked for only after a confirmed dialog, and only while it is missing.
    if (!result || !std::isnan(BE()))
        return result;
    if (Prompts().MessageDlg(tr("A value for the Barometric Efficiency (BE) has not yet been specified. "
                                "Do you want to enter or calculate BE now?"),
                             TMsgDlgType::mtInformation, mbYes | mbNo) != mrYes)
        return result;
    if (Prompts().MessageDlg(tr("Is the value for BE known? If not, select <No> and a calculation tool will open."),
                             TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes) {
        // The bounds of the prompt are the rule of BE, which refuses a
        // number outside them as the test page's field does.
        const TValueRange &range = ValueRule("test.barometricEfficiency").Range;
        const QString prompt = Format(tr("BE (between %f and %f):"), {range.Min, range.Max});
        // Asked again while BE is missing; a text that is no number is
        // refused with a message, as a number outside the rule is.
        while (FBEObject && std::isnan(BE())) {
            QString text;
            // Cancelling is the way out of the loop without a number; BE then stays NaN.
            if (!Prompts().InputQuery(tr("Enter Barometric Efficiency (BE)"), prompt, text))
                break;
            double value = NaN;
            if (!TryStrToFloat(text, value)) {
                Prompts().MessageDlg(QCoreApplication::translate("TypedNumber", "%1: \"%2\" is not a valid number.")
                                         .arg(tr("Bar. Eff. (BE)"), text.trimmed()),
                                     TMsgDlgType::mtError, mbOK);
                continue;
            }
            // An empty problem text means that the value keeps the rule; only then is it stored,
            // which ends the loop.
            if (const QString problem = ValueRuleProblem("test.barometricEfficiency", tr("Bar. Eff. (BE)"), text, value);
                !problem.isEmpty()) {
                Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
                continue;
            }
            SetBE(value);
        }
    } else {
        EditBEDlg();
    }
    return result;
}

// Whether the correction is kept depends on its trend data as well as on the dialog. With data, a
// new one is added if confirmed and an existing one stays. Without data, a new one is dropped when
// created goes out of scope and an existing one is taken out of the list, even after a cancelled
// dialog.
bool TTest::AddTrendCorrection()
{
    std::unique_ptr<TTrendCorrection> created;
    TTrendCorrection *correction = ExistingOrNew(TrendCorrection(), created);
    BindCorrection(correction);
    QStringList names;
    if (FWellList)
        for (TObject *item : *FWellList)
            if (const auto *well = dynamic_cast<const TWell *>(item))
                names << well->Name();
    correction->SetWellNames(names);

    const bool result = correction->Edit();
    if (correction->TrendData() && correction->TrendData()->Count() > 0) {
        if (created && result)
            FGlobalCorrections->Add(std::move(created));
    } else if (!created) {
        // The result is still that of the dialog, so true can also be returned when the correction
        // has just been removed.
        FGlobalCorrections->Remove(correction);
    }
    return result;
}

void TTest::UpdateData(TDatalist *ADatalist)
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->UpdateData(ADatalist);
}

TWellType TTest::GetWellType(const TWell *) const { AbstractCall("GetWellType"); }

void TTest::SetWellType(TWell *, TWellType) { AbstractCall("SetWellType"); }

TTimeWaterlevel *TTest::AddObsWell(TWell *) { AbstractCall("AddObsWell"); }

bool TTest::GetLineParams(TAnalysis *, TAnalysisDatalist *, double &, double &) { AbstractCall("GetLineParams"); }

bool TTest::SetLineParams(TAnalysis *, TAnalysisDatalist *, double, double) { AbstractCall("SetLineParams"); }

TAnalysis *TTest::DuplicateAnalysis()
{
    if (!FActivAnalysis)
        return nullptr;
    std::unique_ptr<TAnalysis> copy = FActivAnalysis->CreateOfSameClass(this);
    copy->Assign(FActivAnalysis);
    // Set after Assign, so that the name of the copy stands whatever Assign carries over.
    copy->SetName(QCoreApplication::translate("TAnalysis", "%1 - Copy").arg(FActivAnalysis->Name()));
    // Add takes over the copy and returns it, and the copy becomes the active analysis. Without an
    // active analysis nothing is copied and the result is null.
    FActivAnalysis = FAnalysisList->Add(std::move(copy));
    return FActivAnalysis;
}

void TTest::ConvertTime(TConvType NewTime)
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->ConvertTime(NewTime);
    for (TObject *item : *FGlobalCorrections)
        static_cast<TDataCorrection *>(item)->ConvertTime(NewTime);
    // Stored last: the corrections read the unit through the callbacks of BindCorrection and must
    // still get the old one while they convert.
    FUnit_T = NewTime;
}

void TTest::ConvertLength(TConvType NewLength)
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->ConvertLength(NewLength);
    for (TObject *item : *FGlobalCorrections)
        static_cast<TDataCorrection *>(item)->ConvertLength(NewLength);
    // The factor needs the old FUnit_L, so it is taken before the unit is replaced. From metres to
    // centimetres f is 100, and a thickness of 12.5 becomes 1250. The map length unit is separate
    // and stays as it is.
    const double f = Convert(1.0, FUnit_L, NewLength);
    if (FBEObject) {
        // The points of the BE object hold pressure as X and water level as Y, so a length
        // conversion scales Y only and ConvertPressure scales X only.
        ScaleDatapoints(*FBEObject, f, false);
        FBEObject->RefreshMTX();
    }
    if (!std::isnan(FThickness))
        FThickness *= f;
    FUnit_L = NewLength;
}

void TTest::ConvertPressure(TConvType NewPressure)
{
    // The analyses are not told of a new pressure unit; only the corrections and the BE points are
    // converted.
    for (TObject *item : *FGlobalCorrections)
        static_cast<TDataCorrection *>(item)->ConvertPressure(NewPressure);
    const double f = Convert(1.0, FUnit_P, NewPressure);
    if (FBEObject) {
        ScaleDatapoints(*FBEObject, f, true);
        FBEObject->RefreshMTX();
    }
    FUnit_P = NewPressure;
}

void TTest::ConvertDischarge(TConvType NewDischarge)
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->ConvertDischarge(NewDischarge);
    FUnit_Dis = NewDischarge;
}

void TTest::ConvertTransmissivity(TConvType NewTransmissivity)
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->ConvertTransmissivity(NewTransmissivity);
    FUnit_Tra = NewTransmissivity;
}

QString TTest::StrLength() const { return ConvTypeToDescription(FUnit_L); }
QString TTest::StrLengthMap() const { return ConvTypeToDescription(FUnit_LMap); }
QString TTest::StrTime() const { return ConvTypeToDescription(FUnit_T); }
QString TTest::StrDischarge() const { return ConvTypeToDescription(FUnit_Dis); }

bool TTest::EditAnalysisReportTitle()
{
    QString value = FCustomAnalysisReportTitle;
    if (!Prompts().InputQuery(tr("Analysis Report Title"),
                              tr("Enter a custom title or leave the field blank to use the standard text"), value))
        return false;
    // An empty text is stored too, as it brings back the standard title. Cancelling keeps the
    // earlier title and returns false.
    FCustomAnalysisReportTitle = value;
    return true;
}

bool TTest::EditWLReportTitle()
{
    QString value = FCustomWLReportTitle;
    if (!Prompts().InputQuery(tr("Water Level Data Report Title"),
                              tr("Enter a custom title or leave the field blank to use the standard text"), value))
        return false;
    FCustomWLReportTitle = value;
    return true;
}

QString TTest::WLReportTitle() const
{
    // The standard title is asked for at each call and not stored; the base class gives an empty
    // one.
    return FCustomWLReportTitle.isEmpty() ? StandardWLReportTitle() : FCustomWLReportTitle;
}

QString TTest::StandardWLReportTitle() const { return QString(); }

double TTest::InitalChange() const { return NaN; }

// Compares addresses, and looks only at the test, its containers and the direct items of the two
// lists. An object deeper down, such as a point of the BE object, is not found.
bool TTest::ContainsObject(const TObject *AObject) const
{
    if (!AObject)
        return false;
    if (AObject == this || AObject == FAnalysisList.get() || AObject == FBEObject.get() ||
        AObject == FGlobalCorrections.get())
        return true;
    return (FAnalysisList && FAnalysisList->IndexOf(AObject) >= 0) ||
           (FGlobalCorrections && FGlobalCorrections->IndexOf(AObject) >= 0);
}

double TTest::ThicknessInMeter() const
{
    return std::isnan(FThickness) ? NaN : Convert(FThickness, FUnit_L, Units::m);
}

// The record has no field names or lengths, so its order is the format and must match Read step by
// step. The newest layout is written in full; a field added here needs a version condition in
// Read, or older files would be read out of step.
void TTest::Write(TStream &S) const
{
    WriteProjectString(S, FName);
    WriteProjectString(S, FStrUser);
    WriteProjectString(S, FPerformedBy);
    WriteProjectString(S, FCustomAnalysisReportTitle);
    WriteProjectString(S, FCustomWLReportTitle);
    S.WriteDouble(FThickness);
    S.WriteDouble(FDate);
    WriteUnitToStream(S, FUnit_L);
    WriteUnitToStream(S, FUnit_LMap);
    WriteUnitToStream(S, FUnit_T);
    WriteUnitToStream(S, FUnit_Dis);
    WriteUnitToStream(S, FUnit_Tra);
    WriteUnitToStream(S, FUnit_P);
    S.WriteByte(FAquiferType);
    S.WriteByte(FShowInMap ? 1 : 0);
    FBEObject->WriteData(S);
    FGlobalCorrections->WriteData(S);
    FAnalysisList->WriteData(S);
}

void TTest::Read(TStream &S)
{
    // The statistics and both curve buffers belong to the earlier content and must not be used
    // with the loaded one.
    Stats.clear();
    FBufferDimless = std::make_unique<TDimlessList>();
    FBufferlist = std::make_unique<TBufferList>();

    FName = ReadProjectString(S);
    // Fields that an older file lacks are skipped without reading a byte. A file of version 5.4
    // has FStrUser but goes from FPerformedBy straight to the thickness; one of version 6.0 has
    // the two report titles in between.
    if (FileVersionAtLeast(5, 4))
        FStrUser = ReadProjectString(S);
    FPerformedBy = ReadProjectString(S);
    if (FileVersionAtLeast(6, 0)) {
        FCustomAnalysisReportTitle = ReadProjectString(S);
        FCustomWLReportTitle = ReadProjectString(S);
    }
    FThickness = S.ReadDouble();
    FDate = S.ReadDouble();
    FUnit_L = ReadTestUnit(S, UnitFamilies::Distance, "length");
    FUnit_LMap = ReadTestUnit(S, UnitFamilies::Distance, "map length");
    FUnit_T = ReadTestUnit(S, UnitFamilies::Time, "time");
    FUnit_Dis = ReadTestUnit(S, UnitFamilies::Flow, "discharge");
    FUnit_Tra = ReadTestUnit(S, UnitFamilies::Transmissivity, "transmissivity");
    FUnit_P = ReadTestUnit(S, UnitFamilies::Pressure, "pressure");
    const std::uint8_t aquifer = S.ReadByte();
    // Checked before the cast, so that FAquiferType cannot take a number outside the enumeration.
    if (aquifer >= AquiferTypeCount)
        throw EReadError(QStringLiteral("Test record: aquifer type %1 out of range").arg(aquifer));
    FAquiferType = static_cast<TAquiferType>(aquifer);
    FShowInMap = S.ReadByte() != 0;

    FBEObject = std::make_unique<TPressureWaterlevel>(Blank);
    FBEObject->ReadData(S);

    FGlobalCorrections = std::make_unique<TMRVObjectlist>(true);
    FGlobalCorrections->ReadData(S);
    for (TObject *item : *FGlobalCorrections) {
        // The Convert methods cast the items of this list without a check, so a wrong class has to
        // be refused at loading.
        auto *correction = dynamic_cast<TDataCorrection *>(item);
        if (!correction)
            throw EReadError(QStringLiteral("Test record: %1 is no data correction").arg(item->ClassName()));
        // Callbacks are not part of the record, so each loaded correction is bound anew.
        BindCorrection(correction);
    }

    // Cleared before the list is replaced, as it points to an item of the old list.
    FActivAnalysis = nullptr;
    FAnalysisList = std::make_unique<TAnalysisOwnerList>(*this);
    FAnalysisList->ReadData(S);
    // All items are checked before the first one is attached to the test in the loop below.
    for (TObject *item : *FAnalysisList)
        if (!dynamic_cast<TAnalysis *>(item))
            throw EReadError(QStringLiteral("Test record: %1 is no analysis").arg(item->ClassName()));
    for (int i = 0; i < FAnalysisList->Count(); ++i) {
        // The test is set first, so that InitTestData can reach it.
        Analysis(i)->SetTest(this);
        Analysis(i)->InitTestData();
    }
}

// Rewrites the chart stream of each analysis from the old layout to the current one. It expects
// the old layout in each stream that is not empty, so it must not run twice on the same test.
void TTest::UpgradeLegacyCharts()
{
    TVXChart chart;
    for (int i = 0; i < FAnalysisList->Count(); ++i) {
        TMemoryStream &stream = Analysis(i)->ChartStream();
        if (stream.Size() == 0)
            continue;
        stream.SetPosition(0);
        chart.LoadLegacy(stream);
        // The current form replaces the old one entirely; no tail of the
        // longer old layout is left behind.
        stream.SetSize(0);
        chart.WriteToStream(stream);
        // Rewound so that the next reader starts at the beginning of the chart.
        stream.SetPosition(0);
    }
}

// Multiplies one coordinate of each point by f and leaves the other alone: with f = 100 and
// xValues false, (3, 0.5) becomes (3, 50). The list must hold nothing but TDatapoint items, as the
// cast is not checked.
void ScaleDatapoints(const TVXObjectList &points, double f, bool xValues)
{
    for (TObject *item : points) {
        auto *p = static_cast<TDatapoint *>(item);
        if (xValues)
            p->SetX(p->X() * f);
        else
            p->SetY(p->Y() * f);
    }
}

void RegisterTestClasses()
{
    // The two names are those under which the stream system knows the loader and the storer of a
    // test.
    RegisterStreamClass<TTest>(QStringLiteral("Read"), QStringLiteral("Write"));
}
