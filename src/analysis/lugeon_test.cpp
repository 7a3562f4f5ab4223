/*
 * Holds the data of a Lugeon test and computes the Lugeon value and the hydraulic conductivity of
 * its pressure steps. A TLugeonTest keeps a list of TPressureStepData, each with one pressure and
 * its flow meter readings, in the units chosen for the test. Results are not stored: they are
 * worked out on request by averaging the readings and converting to SI units, and are NaN where
 * the problem methods or the step itself rule them out. The same problem methods supply the
 * explanations shown to the user. After Read the test well is only an index, which InitWells turns
 * into a well.
 */
#include "analysis/lugeon_test.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "model/format_float.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/process_values.h"
#include "platform/exceptions.h"
#include "platform/ini_file.h"

namespace {

// Marks a missing value throughout: arithmetic carries it on, and an ordered comparison with it is
// false.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

const char *const TrContext = "TLugeonTest";
// Looks up a text at run time, so the literals passed in are marked with QT_TRANSLATE_NOOP under
// the same context for the translation tools to find them.
QString Tr(const char *text) { return QCoreApplication::translate(TrContext, text); }

const QString SEnvironment = QStringLiteral("Environment");

// The seven defaults of new Lugeon tests with their settings keys, in the
// order in which they are written and read.
struct TLugeonUnitSetting {
    const char *Key;
    // Points at the global default itself, so that one table serves both saving and loading. A
    // further default also needs its copy in the constructor and in SaveUnitsToReg.
    TConvType *Default;
};
const TLugeonUnitSetting LugeonUnitSettings[] = {
    {"WDUnitVolume", &LugeonUnitVolume},     {"WDUnitConduc", &LugeonUnitK1},
    {"WDUnitConduc2", &LugeonUnitK2},        {"WDUnitFlux", &LugeonUnitFlow},
    {"WDUnitPressure", &LugeonUnitPressure}, {"WDUnitLength", &LugeonUnitLength1},
    {"WDUnitMap", &LugeonUnitLength2},
};

// Today as a day count since 1899-12-30, without the time of day.
TDateTime Today() { return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

// Reads a unit code of the Lugeon record and checks its family, so that a
// damaged record fails the load instead of every later conversion.
TConvType ReadUnitCode(TStream &S, TConvFamily family, const char *what)
{
    // The illegal code is tested first, so the family lookup is made only for other codes.
    const TConvType unit = S.ReadWord();
    if (unit == CIllegalConvType || ConvTypeToFamily(unit) != family)
        throw EReadError(QStringLiteral("Lugeon test record: unit code %1 is no %2 unit").arg(unit).arg(QLatin1String(what)));
    return unit;
}

// Reads a one-byte enumeration with values 0 .. count − 1.
std::uint8_t ReadEnumByte(TStream &S, int count, const char *what)
{
    const std::uint8_t v = S.ReadByte();
    // With a count of 2 the bytes 0 and 1 pass and 2 throws, so the caller's cast to the
    // enumeration yields one of its expected values.
    if (v >= count)
        throw EReadError(QStringLiteral("Lugeon test record: %1 %2 out of range").arg(QLatin1String(what)).arg(v));
    return v;
}

int ReadDigits(TStream &S)
{
    // Checked as a signed number: a negative count is refused just like one above MaxDigits.
    const std::int32_t v = S.ReadInt32();
    if (v < 0 || v > TLugeonTest::MaxDigits)
        throw EReadError(QStringLiteral("Lugeon test record: %1 decimal places out of range").arg(v));
    return v;
}

double Mean(const std::vector<double> &v)
{
    // An empty list has no mean. NaN keeps the result "missing" and avoids a division by zero.
    return v.empty() ? NaN : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Expects a list without NaN, which has no place in the ordering max_element relies on; the
// callers pass the output of FiniteStepValues.
double Largest(const std::vector<double> &v) { return v.empty() ? NaN : *std::max_element(v.begin(), v.end()); }

} // namespace

// ---------------------------------------------------------------------------
// TPressureStepData

TPressureStepData::TPressureStepData(int NumberOfData) : FFlowMeterValue(static_cast<size_t>(std::max(0, NumberOfData)))
{
    // The vector starts out filled with zeros, which would count as measured values; Clear turns
    // them into missing ones.
    Clear();
}

void TPressureStepData::Clear()
{
    // Empties the values but keeps the number of readings, which must go on matching the test's
    // FNumFlowReading.
    FPressure = NaN;
    std::fill(FFlowMeterValue.begin(), FFlowMeterValue.end(), NaN);
}

void TPressureStepData::AdjustNumberOfReadings(int NewNumber)
{
    // Readings that still fit keep their values, added ones are missing, and those beyond the new
    // number are lost. A negative number counts as 0.
    FFlowMeterValue.resize(static_cast<size_t>(std::max(0, NewNumber)), NaN);
}

double TPressureStepData::GetFlowMeterValue(int Index) const
{
    // Throws on a bad index, unlike the step getters of TLugeonTest that return NaN, so callers
    // compare with NumberOfReadings first.
    if (Index < 0 || Index >= NumberOfReadings())
        throw EListError(QStringLiteral("Reading index out of bounds (%1)").arg(Index));
    return FFlowMeterValue[static_cast<size_t>(Index)];
}

void TPressureStepData::SetFlowMeterValue(int Index, double Value)
{
    if (Index < 0 || Index >= NumberOfReadings())
        throw EListError(QStringLiteral("Reading index out of bounds (%1)").arg(Index));
    FFlowMeterValue[static_cast<size_t>(Index)] = Value;
}

void TPressureStepData::ScaleReadings(double f)
{
    // A missing reading stays missing, since NaN times a factor is NaN.
    for (double &v : FFlowMeterValue)
        v *= f;
}

double TPressureStepData::AverageReading(TFluxMeasurement mode) const
{
    double sum = 0;
    int count = 0;
    if (mode == fmVolume) {
        // Readings are cumulative and a minute apart: the mean of the
        // differences of neighbouring readings that are both given.
        for (size_t j = 0; j + 1 < FFlowMeterValue.size(); ++j) {
            // Cumulative readings 10, 25, missing, 60, 72 give the differences 15 and 12 and so an
            // average of 13.5. The gap is not bridged, because 25 to 60 spans two minutes. A
            // single reading gives no difference and hence no average.
            const double a = FFlowMeterValue[j], b = FFlowMeterValue[j + 1];
            if (!std::isnan(a) && !std::isnan(b)) {
                sum += b - a;
                ++count;
            }
        }
    } else {
        // Flow rates stand for themselves: 4, missing, 6 average to 5, the missing one counting
        // neither in the sum nor in the divisor.
        for (double v : FFlowMeterValue)
            if (!std::isnan(v)) {
                sum += v;
                ++count;
            }
    }
    // Without a usable reading or pair the average is missing, not 0, which would be a step that
    // takes no water.
    return count > 0 ? sum / count : NaN;
}

void TPressureStepData::Read(TStream &S)
{
    FPressure = S.ReadDouble();
    const std::int32_t n = S.ReadInt32();
    // The count is checked against 8 bytes for each double before it sizes the vector; a damaged
    // or negative count would otherwise ask for an enormous allocation.
    S.CheckAvailable(n, 8, "readings of a pressure step");
    FFlowMeterValue.assign(static_cast<size_t>(n), NaN);
    for (double &v : FFlowMeterValue)
        v = S.ReadDouble();
}

void TPressureStepData::Write(TStream &S) const
{
    // Pressure, count, then the readings: Read takes them in this same order.
    S.WriteDouble(FPressure);
    S.WriteInt32(NumberOfReadings());
    for (double v : FFlowMeterValue)
        S.WriteDouble(v);
}

// ---------------------------------------------------------------------------
// TLugeonTest: life cycle

TLugeonTest::TLugeonTest()
    : FUseLAsRadius(true), FUseBoreholeRadius(true), fPressureSteps(std::make_unique<TMRVObjectlist>(true)),
      FMeasurementPosition(mpBorehole), FDigitsFlow(1), FDigitsPressure(1), FDigitsPerm2(3), FDigitsPerm1(7),
      FDigitsLength(3), FDigitsLugeon(1), FFluxMeasurement(fmFlux), FPerm2Scientific(false), FPerm1Scientific(true),
      FProcessedDate(Today())
{
    // A new test copies the current defaults, so a later change of the defaults leaves existing
    // tests as they are.
    FUnit_L = LugeonUnitLength1;
    FUnit_LMap = LugeonUnitLength2;
    FUnit_P = LugeonUnitPressure;
    FUnit_Dis = LugeonUnitFlow;
    FUnit_Vol = LugeonUnitVolume;
    FUnit_Conduc = LugeonUnitK1;
    FUnit_Conduc2 = LugeonUnitK2;
    // The number of readings comes first, because SetNumPressureSteps creates each step with
    // FNumFlowReading values.
    SetNumFlowReading(LugeonFlowReadings);
    SetNumPressureSteps(LugeonPressureSteps);
}

// Unlike the default constructor, this one copies no unit defaults and adds no steps; Read fills
// in the fields and puts its own list of steps in place.
TLugeonTest::TLugeonTest(TBlank) : TTest(Blank) {}

TLugeonTest::~TLugeonTest() = default;

// ---------------------------------------------------------------------------
// Wells

void TLugeonTest::BindTestwell(TWell *AWell)
{
    FTestwell = AWell;
    // Drops the index of an earlier load or save. Otherwise the next InitWells would replace the
    // well bound here by the one the old index names.
    fWellIndex = -1;
}

void TLugeonTest::SetTestwell(TWell *v) { BindTestwell(v); }

int TLugeonTest::GetGroupID() const
{
    if (!FTestwell || !FWellList)
        return 2;
    // Wells are numbered from 3 in list order, so the third well of the list (index 2) gives 5.
    // The value 2 stands for a test without a well in the list.
    const int index = FWellList->IndexOf(FTestwell);
    return index < 0 ? 2 : 3 + index;
}

void TLugeonTest::InitWells(TVXObjectList *AWellList)
{
    TTest::InitWells(AWellList);
    // A negative index means that nothing waits to be resolved, so a well bound directly stays
    // bound.
    if (fWellIndex < 0)
        return;
    // A stored index that names no well of the list means no test well.
    TWell *well = nullptr;
    if (FWellList && fWellIndex < FWellList->Count())
        well = dynamic_cast<TWell *>(FWellList->Items(fWellIndex));
    FTestwell = well;
}

bool TLugeonTest::WellIsUsed(const TWell *AWell) const { return AWell && AWell == FTestwell; }

void TLugeonTest::AddUsedWells(TWellSet &AWells) const
{
    if (FTestwell)
        AWells.insert(FTestwell);
}

void TLugeonTest::DeleteObjectsOfWells(const TWellSet &AWells)
{
    if (FTestwell && AWells.contains(FTestwell))
        BindTestwell(nullptr);
}

void TLugeonTest::SetWellType(TWell *AWell, TWellType NewType)
{
    // The well made the pumping well becomes the test well. Any other type releases it if it was
    // the test well, and a change to some other well has no effect here.
    if (NewType == wtPumpwell)
        BindTestwell(AWell);
    else if (AWell && AWell == FTestwell)
        BindTestwell(nullptr);
}

TTimeWaterlevel *TLugeonTest::AddObsWell(TWell *AWell)
{
    // The test has a single well, so an added one replaces it. No water level series is created,
    // and callers must accept the null result.
    BindTestwell(AWell);
    return nullptr;
}

double TLugeonTest::VerticalIntervalTop() const
{
    if (!FTestwell)
        return NaN;
    // Projects a depth measured along the bore onto the vertical. Dip is in degrees from the
    // vertical: at 0 the depth stays as it is, at 60 a depth of 10 becomes 5.
    return FIntervalTop * std::cos(FTestwell->Dip() * std::numbers::pi / 180);
}

double TLugeonTest::VerticalIntervalBottom() const
{
    if (!FTestwell)
        return NaN;
    return FIntervalBottom * std::cos(FTestwell->Dip() * std::numbers::pi / 180);
}

// While the interval length serves as the radius, the entered value stays stored but unused, so
// switching back restores it.
double TLugeonTest::RadiusOfInfluence() const { return FUseLAsRadius ? IntervalLength() : FRadiusOfInfluence; }

double TLugeonTest::RadiusTestSection() const
{
    if (!FUseBoreholeRadius)
        return FRadiusTestSection;
    return BoreholeSectionRadius(FTestwell);
}

double TLugeonTest::BoreholeSectionRadius(const TWell *bore) const
{
    // A boring radius of 0 means that none was entered, so it is treated as missing and not as a
    // faulty geometry.
    if (!bore || bore->BoringRadius() == 0)
        return NaN;
    // The well keeps its radius in metres; the result is in the test's length unit, like the
    // entered radius it replaces.
    return Convert(bore->BoringRadius(), Units::m, FUnit_L);
}

// ---------------------------------------------------------------------------
// The rule of the geometry

unsigned TLugeonTest::GeometryFaults(const TGeometry &geometry)
{
    // NaN compares false: a missing value breaks nothing.
    unsigned faults = gfNone;
    if (geometry.IntervalLength <= 0)
        faults |= gfIntervalLength;
    if (geometry.SectionRadius <= 0)
        faults |= gfSectionRadius;
    if (geometry.RadiusOfInfluence <= 0)
        faults |= gfRadiusOfInfluence;
    // Compared only when both radii are positive, so that a radius already reported above is not
    // reported again. Equal radii are a fault too: ln(R/r) would be 0 and the conductivity with
    // it.
    if (geometry.SectionRadius > 0 && geometry.RadiusOfInfluence > 0
        && !(geometry.SectionRadius < geometry.RadiusOfInfluence))
        faults |= gfSectionNotInside;
    return faults;
}

TLugeonTest::TGeometry TLugeonTest::Geometry() const
{
    return {IntervalLength(), RadiusTestSection(), RadiusOfInfluence()};
}

TLugeonTest::TGeometry TLugeonTest::GeometryWithBore(const TWell *bore, double boreRadius) const
{
    // Works on a copy, so a change of the bore can be tried without touching the test. With an
    // entered section radius the bore has no influence and the geometry comes back unchanged.
    TGeometry geometry = Geometry();
    if (FUseBoreholeRadius)
        geometry.SectionRadius = !bore || boreRadius == 0 ? NaN : Convert(boreRadius, Units::m, FUnit_L);
    return geometry;
}

QString TLugeonTest::GeometryProblem(const TGeometry &geometry) const
{
    const auto length = [this](double v) {
        return FloatToDisplayText(v, FDigitsLength, false) + QLatin1Char(' ') + StrLength();
    };
    // Each fault adds its own phrase, so one geometry may yield several. The result has no capital
    // or full stop because callers set it into a sentence, and it is empty for a sound geometry.
    const unsigned faults = GeometryFaults(geometry);
    QStringList lines;
    if (faults & gfIntervalLength)
        lines << Tr(QT_TRANSLATE_NOOP("TLugeonTest", "the bottom of the test interval does not lie below its top"));
    if (faults & gfSectionRadius)
        lines << Tr(QT_TRANSLATE_NOOP("TLugeonTest", "the radius of the test section (%1) is not greater than 0"))
                     .arg(length(geometry.SectionRadius));
    if (faults & gfRadiusOfInfluence)
        lines << Tr(QT_TRANSLATE_NOOP("TLugeonTest", "the radius of influence (%1) is not greater than 0"))
                     .arg(length(geometry.RadiusOfInfluence));
    if (faults & gfSectionNotInside)
        lines << Tr(QT_TRANSLATE_NOOP("TLugeonTest",
                                      "the radius of the test section (%1) is not less than the radius of influence (%2)"))
                     .arg(length(geometry.SectionRadius), length(geometry.RadiusOfInfluence));
    return lines.join(QStringLiteral("; "));
}

QString TLugeonTest::TestBoreProblem(const TWell *bore) const
{
    // Removing the test bore is always allowed.
    if (!bore)
        return {};
    const TGeometry changed = GeometryWithBore(bore, bore->BoringRadius());
    // NewGeometryFaults decides on the refusal, while the message lists the faults GeometryProblem
    // finds in the changed geometry.
    if (NewGeometryFaults(changed) == gfNone)
        return {};
    return Tr(QT_TRANSLATE_NOOP("TLugeonTest",
                                "%1 cannot become the test bore of the Lugeon test \"%2\", which uses the borehole "
                                "radius: %3."))
        .arg(bore->Name(), Name(), GeometryProblem(changed));
}

// Tells whether a new boring radius, in metres, can be given to a well. The first test that
// objects supplies the text; an empty result means that none does.
QString LugeonBoreholeRadiusProblem(const TProject &project, const TWell &well, double metres)
{
    for (TObject *item : project) {
        const auto *test = dynamic_cast<const TLugeonTest *>(item);
        // Only tests bound to this very well that take their section radius from it can be
        // affected.
        if (!test || test->Testwell() != &well || !test->UseBoreholeRadius())
            continue;
        const TLugeonTest::TGeometry changed = test->GeometryWithBore(&well, metres);
        if (test->NewGeometryFaults(changed) != TLugeonTest::gfNone)
            return Tr(QT_TRANSLATE_NOOP("TLugeonTest", "in the Lugeon test \"%1\", which uses the borehole radius, %2"))
                .arg(test->Name(), test->GeometryProblem(changed));
    }
    return {};
}

QString TLugeonTest::LugeonProblem() const
{
    // The radii play no part in a Lugeon value, so they are passed as NaN below and only the
    // interval is judged.
    QStringList reasons;
    if (std::isnan(FIntervalTop) || std::isnan(FIntervalBottom))
        reasons << Tr(QT_TRANSLATE_NOOP("TLugeonTest", "the top or the bottom of the test interval is missing"));
    else if (GeometryFaults({IntervalLength(), NaN, NaN}) != gfNone)
        reasons << GeometryProblem({IntervalLength(), NaN, NaN});
    // Needed only for a gauge at the surface, where the water column down to the groundwater adds
    // to the gauge pressure. In the borehole missing values do no harm.
    if (FMeasurementPosition == mpSurface && (std::isnan(FGaugePosition) || std::isnan(FDepthToGW)))
        reasons << Tr(QT_TRANSLATE_NOOP("TLugeonTest", "the depth to groundwater or the gauge position is missing"));
    return reasons.join(QStringLiteral("; "));
}

QString TLugeonTest::ConductivityProblem() const
{
    QStringList reasons;
    // What prevents a Lugeon value also prevents a conductivity, so those reasons are repeated
    // here first.
    if (const QString lugeon = LugeonProblem(); !lugeon.isEmpty())
        reasons << lugeon;
    const TGeometry geometry = Geometry();
    // Tells the causes of a missing radius apart, so that the user learns which entry to make: the
    // radius itself, the test bore, or the bore's radius.
    if (std::isnan(geometry.SectionRadius)) {
        if (!FUseBoreholeRadius)
            reasons << Tr(QT_TRANSLATE_NOOP("TLugeonTest", "the radius of the test section is missing"));
        else if (!FTestwell)
            reasons << Tr(QT_TRANSLATE_NOOP("TLugeonTest", "the test has no test bore"));
        else
            reasons << Tr(QT_TRANSLATE_NOOP("TLugeonTest", "the borehole radius B of %1 is missing"))
                           .arg(FTestwell->Name());
    }
    // With the interval length as radius, a missing value comes from a missing top or bottom,
    // which LugeonProblem has already named.
    if (std::isnan(geometry.RadiusOfInfluence) && !FUseLAsRadius)
        reasons << Tr(QT_TRANSLATE_NOOP("TLugeonTest", "the radius of influence is missing"));
    // The interval's own fault is named once, with the Lugeon value.
    const TGeometry radii{NaN, geometry.SectionRadius, geometry.RadiusOfInfluence};
    if (GeometryFaults(radii) != gfNone)
        reasons << GeometryProblem(radii);
    return reasons.join(QStringLiteral("; "));
}

// ---------------------------------------------------------------------------
// Steps

TPressureStepData *TLugeonTest::GetPressureStep(int Index) const
{
    // The checked cast turns an empty entry or an object of another class into an exception, so
    // callers may use the result without a null test.
    auto *step = dynamic_cast<TPressureStepData *>(fPressureSteps->Items(Index));
    if (!step)
        throw EListError(QStringLiteral("Pressure step %1 is missing").arg(Index));
    return step;
}

void TLugeonTest::SetNumFlowReading(int Value)
{
    if (Value < 0)
        return;
    FNumFlowReading = Value;
    // The unchecked casts here and in the other loops rely on the list holding nothing but
    // pressure steps: SetNumPressureSteps adds no other class and Read refuses one.
    for (TObject *item : *fPressureSteps)
        static_cast<TPressureStepData *>(item)->AdjustNumberOfReadings(Value);
}

void TLugeonTest::SetNumPressureSteps(int Value)
{
    if (Value < 0)
        return;
    // Steps are added and removed at the end, so going from 5 to 3 loses steps 4 and 5 while the
    // first three keep their data. One of the two loops has nothing to do.
    while (fPressureSteps->Count() < Value)
        fPressureSteps->Add(std::make_unique<TPressureStepData>(FNumFlowReading));
    while (fPressureSteps->Count() > Value)
        fPressureSteps->Delete(fPressureSteps->Count() - 1);
    FNumPressureSteps = Value;
}

void TLugeonTest::ClearData()
{
    for (TObject *item : *fPressureSteps)
        static_cast<TPressureStepData *>(item)->Clear();
}

void TLugeonTest::ClearDataAndTestSection()
{
    // Only the interval is cleared along with the data; the radii, the gauge position and the
    // depth to groundwater stay.
    FIntervalTop = NaN;
    FIntervalBottom = NaN;
    ClearData();
}

// ---------------------------------------------------------------------------
// Computation

double TLugeonTest::GetAverageFlowRate(int Index) const
{
    // An index outside the list gives NaN instead of an exception, which lets Interpretation ask
    // for a step that does not exist.
    if (Index < 0 || Index >= fPressureSteps->Count())
        return NaN;
    return GetPressureStep(Index)->AverageReading(FFluxMeasurement);
}

double TLugeonTest::StepFlowInM3s(int Index) const
{
    const double average = GetAverageFlowRate(Index);
    if (std::isnan(average))
        return NaN;
    if (FFluxMeasurement == fmFlux)
        return Convert(average, FUnit_Dis, Units::m3_s);
    // A volume per one-minute interval.
    return Convert(average, FUnit_Vol, Units::m3) / 60;
}

double TLugeonTest::StepPressureInPa(int Index) const
{
    if (Index < 0 || Index >= fPressureSteps->Count())
        return NaN;
    return Convert(GetPressureStep(Index)->Pressure(), FUnit_P, Units::Pa);
}

double TLugeonTest::StepHeadInM(int Index) const
{
    // In the borehole the gauge pressure alone is the head. At the surface the column is added: a
    // pressure head of 20 m, groundwater at 10 m and a gauge position of 1 m give 31 m.
    const double h = PressureToHydraulicHead(StepPressureInPa(Index));
    if (FMeasurementPosition != mpSurface)
        return h;
    return h + Convert(FDepthToGW + FGaugePosition, FUnit_L, Units::m);
}

// The water flows out of the section only under a head above the water
// table's, and only out of it: a step whose gauge reading and position give
// no such head (a gauge below the water table, a pressure of 0 at the
// section), or whose readings give a negative flow (volume readings that
// fall), has no Lugeon value and no conductivity; they would be infinite or
// negative.
bool TLugeonTest::StepUsable(int Index) const
{
    // A missing pressure makes the step unusable, as NaN > 0 is false. A missing flow passes this
    // test and makes the result NaN later.
    return StepHeadInM(Index) > 0 && !(GetAverageFlowRate(Index) < 0);
}

QString TLugeonTest::StepsProblem() const
{
    // Faults of the whole test are reported by LugeonProblem; listing every step as well would
    // only repeat them.
    if (!LugeonProblem().isEmpty())
        return {};
    QStringList heads, flows;
    for (int i = 0; i < fPressureSteps->Count(); ++i) {
        // Steps without a pressure are left out, since an empty row is no error. Numbers in the
        // text count from 1, as in the table.
        if (const double head = StepHeadInM(i); std::isfinite(head) && !(head > 0))
            heads << Tr(QT_TRANSLATE_NOOP("TLugeonTest", "step %1 (%2 m)"))
                         .arg(i + 1)
                         .arg(FloatToDisplayText(head, FDigitsLength, false));
        if (GetAverageFlowRate(i) < 0)
            flows << QString::number(i + 1);
    }
    QStringList reasons;
    if (!heads.isEmpty())
        reasons << Tr(QT_TRANSLATE_NOOP("TLugeonTest", "the head at the test section is not greater than 0 in %1"))
                       .arg(heads.join(QStringLiteral(", ")));
    if (!flows.isEmpty())
        reasons << Tr(QT_TRANSLATE_NOOP("TLugeonTest", "the average flow rate is negative in step %1"))
                       .arg(flows.join(QStringLiteral(", ")));
    return reasons.join(QStringLiteral("; "));
}

// The sentences of the page and the printed test page share the context
// of the page, where they were first shown.
QString TLugeonTest::ResultsProblem() const
{
    const auto page = [](const char *text) { return QCoreApplication::translate("LugeonPage", text); };
    // The test decides on the Lugeon reasons, but the sentence lists those of the conductivity,
    // which include them and add any trouble with the radii. The three cases go from everything
    // failing to single steps failing, and only the first that applies is reported.
    if (const QString lugeon = LugeonProblem(); !lugeon.isEmpty())
        return page(QT_TRANSLATE_NOOP("LugeonPage", "The Lugeon values and the hydraulic conductivity cannot be "
                                                    "computed: %1."))
            .arg(ConductivityProblem());
    if (const QString conductivity = ConductivityProblem(); !conductivity.isEmpty())
        return page(QT_TRANSLATE_NOOP("LugeonPage", "The hydraulic conductivity cannot be computed: %1."))
            .arg(conductivity);
    if (const QString steps = StepsProblem(); !steps.isEmpty())
        return page(QT_TRANSLATE_NOOP("LugeonPage", "Some Lugeon values and conductivities cannot be computed: %1."))
            .arg(steps);
    return {};
}

// This and the next conversion must stay inverse to each other: StepHeadInM adds the water column
// as a head, GetLugeons adds it as a pressure.
double TLugeonTest::PressureToHydraulicHead(double APressureInPascal) const { return APressureInPascal / RhoG(); }

double TLugeonTest::HydraulicHeadToPressure(double AHeadInMeter) const { return AHeadInMeter * RhoG(); }

double TLugeonTest::Lugeon(double AFlux, double LengthOfSegment, double APressure) const
{
    // Litres per minute per metre of section at 1 MPa. A flow of 0.001 m³/s is 60 l/min; over 3 m
    // and at 500000 Pa (0.5 MPa) that gives 60 / 3 / 0.5 = 40.
    return Convert(AFlux, Units::m3_s, Units::m3_min) * 1000 / LengthOfSegment / (APressure / 1000000);
}

double TLugeonTest::GetLugeons(int Index) const
{
    const bool surface = FMeasurementPosition == mpSurface;
    if (!LugeonProblem().isEmpty())
        return NaN;
    if (!StepUsable(Index))
        return NaN;
    double p = StepPressureInPa(Index);
    // The same water column as in StepHeadInM and GetConductivity. The three must change together,
    // or StepUsable would judge a different head from the one used here.
    if (surface)
        p += HydraulicHeadToPressure(Convert(FDepthToGW, FUnit_L, Units::m) + Convert(FGaugePosition, FUnit_L, Units::m));
    const double l = Convert(IntervalLength(), FUnit_L, Units::m);
    return Lugeon(StepFlowInM3s(Index), l, p);
}

double TLugeonTest::GetConductivity(int Index) const
{
    // Thiem's equation for radial flow from the section: K = Q ln(R/r) / (2π L H).
    // A geometry that breaks its rule gives no conductivity (it would be
    // negative or infinite).
    if (!ConductivityProblem().isEmpty() || !StepUsable(Index))
        return NaN;
    const double q = StepFlowInM3s(Index);
    const double b = FMeasurementPosition == mpSurface ? Convert(FDepthToGW + FGaugePosition, FUnit_L, Units::m) : 0;
    const double l = Convert(IntervalLength(), FUnit_L, Units::m);
    const double h = PressureToHydraulicHead(StepPressureInPa(Index));
    // Both radii are in the test's length unit, which cancels in the ratio. With q = 0.001 m³/s, R
    // = 3 m, r = 0.05 m, l = 3 m and a head of 20 m this gives 0.001 · 4.094 / (2π · 3 · 20),
    // about 1.09E-5 m/s.
    return q * std::log(RadiusOfInfluence() / RadiusTestSection()) / 2 / std::numbers::pi / l / (b + h);
}

template <class F> std::vector<double> TLugeonTest::FiniteStepValues(F f) const
{
    std::vector<double> values;
    for (int i = 0; i < fPressureSteps->Count(); ++i) {
        const double v = f(i);
        // Steps without a result are dropped, so with 3 usable steps out of 5 the averages divide
        // by 3.
        if (std::isfinite(v))
            values.push_back(v);
    }
    return values;
}

double TLugeonTest::AverageLugeons() const
{
    return Mean(FiniteStepValues([this](int i) { return GetLugeons(i); }));
}

double TLugeonTest::AverageConductivity() const
{
    return Mean(FiniteStepValues([this](int i) { return GetConductivity(i); }));
}

double TLugeonTest::MaxLugeons() const
{
    return Largest(FiniteStepValues([this](int i) { return GetLugeons(i); }));
}

double TLugeonTest::MaxConductivity() const
{
    return Largest(FiniteStepValues([this](int i) { return GetConductivity(i); }));
}

double TLugeonTest::MaxPressure() const
{
    // Starts from 0, so the result is 0 and not NaN when no step has a positive pressure;
    // MaxLugeons and MaxConductivity give NaN without a value.
    double result = 0;
    for (TObject *item : *fPressureSteps) {
        const double p = static_cast<TPressureStepData *>(item)->Pressure();
        if (!std::isnan(p) && p > result)
            result = p;
    }
    return result;
}

double TLugeonTest::MaxFlow() const
{
    double result = 0;
    for (int i = 0; i < fPressureSteps->Count(); ++i) {
        const double q = GetAverageFlowRate(i);
        if (!std::isnan(q) && q > result)
            result = q;
    }
    return result;
}

QString TLugeonTest::FlowRegime(int AState) const
{
    // The codes are those Interpretation switches on, so both lists must be kept alike. An unknown
    // code has no name.
    switch (AState) {
    case 0:
        return Tr(QT_TRANSLATE_NOOP("TLugeonTest", "Laminar"));
    case 1:
        return Tr(QT_TRANSLATE_NOOP("TLugeonTest", "Turbulent"));
    case 2:
        return Tr(QT_TRANSLATE_NOOP("TLugeonTest", "Dilation"));
    case 3:
        return Tr(QT_TRANSLATE_NOOP("TLugeonTest", "Wash out"));
    case 4:
        return Tr(QT_TRANSLATE_NOOP("TLugeonTest", "Void filling"));
    default:
        return QString();
    }
}

void TLugeonTest::Interpretation(int ABehavior, double &AConduc1, double &AConduc2, double &ALugeon) const
{
    const int n = fPressureSteps->Count();
    double k = NaN;
    ALugeon = NaN;
    // A behaviour that reads one step; GetLugeons and GetConductivity give
    // NaN when that step does not exist.
    auto fromStep = [&](int index) {
        ALugeon = GetLugeons(index);
        k = GetConductivity(index);
    };
    switch (ABehavior) {
    case 0: // laminar
        ALugeon = AverageLugeons();
        k = AverageConductivity();
        break;
    case 1: // turbulent: for 5 steps the second one
        // For 5 steps (5 - 1) / 2 - 1 = 1, the index just before the middle step; for 7 steps it
        // is 2. The lower bound of 0 serves tests of fewer than 5 steps.
        fromStep(std::max(0, (n - 1) / 2 - 1));
        break;
    case 2: // dilation
        fromStep(0);
        break;
    case 3: // wash out
        ALugeon = MaxLugeons();
        k = MaxConductivity();
        break;
    case 4: // void filling
        // With no steps the index is -1, which yields NaN for both values.
        fromStep(n - 1);
        break;
    default:
        break;
    }
    // Both outputs express the same conductivity, each in one of the test's two units.
    AConduc1 = Convert(k, Units::m_s, FUnit_Conduc);
    AConduc2 = Convert(k, Units::m_s, FUnit_Conduc2);
}

QString TLugeonTest::GetInterpretationString(int ABehavior) const
{
    double k1 = NaN, k2 = NaN, lu = NaN;
    Interpretation(ABehavior, k1, k2, lu);
    const QString conductivity = Tr(QT_TRANSLATE_NOOP("TLugeonTest", "Hydraulic Conductivity")) + QStringLiteral(": ");
    return FlowRegime(ABehavior) + LineBreak + Tr(QT_TRANSLATE_NOOP("TLugeonTest", "Lugeon")) + QStringLiteral(": ") +
           FloatToDisplayText(lu, FDigitsLugeon, false) + LineBreak + conductivity +
           FloatToDisplayText(k1, FDigitsPerm1, FPerm1Scientific) + QLatin1Char(' ') +
           ConvTypeToDescription(FUnit_Conduc) + LineBreak + conductivity +
           FloatToDisplayText(k2, FDigitsPerm2, FPerm2Scientific) + QLatin1Char(' ') +
           ConvTypeToDescription(FUnit_Conduc2);
}

QString TLugeonTest::StrPressure() const { return ConvTypeToDescription(FUnit_P); }

QString TLugeonTest::StrVolume() const { return ConvTypeToDescription(FUnit_Vol); }

QString TLugeonTest::PressureString() const { return Format(Tr(QT_TRANSLATE_NOOP("TLugeonTest", "Pressure [%s]")), {StrPressure()}); }

// ---------------------------------------------------------------------------
// Units

void TLugeonTest::ConvertLength(TConvType NewLength)
{
    // Taken while FUnit_L still holds the old unit, and therefore before the call to the base
    // class. From metres to feet the factor is about 3.281.
    const double f = Convert(1.0, FUnit_L, NewLength);
    FIntervalTop *= f;
    FIntervalBottom *= f;
    FGaugePosition *= f;
    FDepthToGW *= f;
    // The stored radii themselves: while they are derived from the section or
    // the borehole the stored values wait unused and must survive.
    FRadiusTestSection *= f;
    FRadiusOfInfluence *= f;
    TTest::ConvertLength(NewLength);
}

void TLugeonTest::ConvertPressure(TConvType NewPressure)
{
    const double f = Convert(1.0, FUnit_P, NewPressure);
    for (TObject *item : *fPressureSteps) {
        auto *step = static_cast<TPressureStepData *>(item);
        step->SetPressure(step->Pressure() * f);
    }
    TTest::ConvertPressure(NewPressure);
}

void TLugeonTest::ScaleReadings(double f)
{
    for (TObject *item : *fPressureSteps)
        static_cast<TPressureStepData *>(item)->ScaleReadings(f);
}

void TLugeonTest::ConvertDischarge(TConvType NewDischarge)
{
    // Volume readings are in FUnit_Vol, so a new discharge unit must leave their numbers alone.
    if (FFluxMeasurement == fmFlux)
        ScaleReadings(Convert(1.0, FUnit_Dis, NewDischarge));
    TTest::ConvertDischarge(NewDischarge);
}

void TLugeonTest::ConvertVolume(TConvType NewVolume)
{
    // The counterpart of ConvertDischarge: flow rates keep their numbers. The factor needs the old
    // unit, so FUnit_Vol changes only afterwards.
    if (FFluxMeasurement == fmVolume)
        ScaleReadings(Convert(1.0, FUnit_Vol, NewVolume));
    FUnit_Vol = NewVolume;
}

void TLugeonTest::SaveUnitsToReg()
{
    // The units of this test become the defaults first in memory, for tests created from now on,
    // and then in the settings file, where the table's pointers pick up the values just set.
    LugeonUnitVolume = FUnit_Vol;
    LugeonUnitK1 = FUnit_Conduc;
    LugeonUnitK2 = FUnit_Conduc2;
    LugeonUnitFlow = FUnit_Dis;
    LugeonUnitPressure = FUnit_P;
    LugeonUnitLength1 = FUnit_L;
    LugeonUnitLength2 = FUnit_LMap;
    TIniFile ini(UserSettingsFile());
    for (const auto &setting : LugeonUnitSettings)
        WriteUnitSetting(ini, SEnvironment, QLatin1String(setting.Key), *setting.Default);
    ini.UpdateFile();
}

void TLugeonTest::ReadUnitsFromReg()
{
    const TIniFile ini(UserSettingsFile());
    // Changes only the defaults; tests that already exist keep the units they copied.
    for (const auto &setting : LugeonUnitSettings)
        *setting.Default = ReadUnitSetting(ini, SEnvironment, QLatin1String(setting.Key), *setting.Default);
}

// ---------------------------------------------------------------------------
// Record

void TLugeonTest::Write(TStream &S) const
{
    // The order and width of the fields are the file format. Any change here needs the same change
    // in Read, and records already stored would no longer fit.
    TTest::Write(S);
    S.WriteDouble(FIntervalBottom);
    S.WriteDouble(FIntervalTop);
    S.WriteDouble(FGaugePosition);
    S.WriteDouble(FRadiusOfInfluence);
    S.WriteDouble(FRadiusTestSection);
    S.WriteDouble(FDepthToGW);
    S.WriteInt32(FNumFlowReading);
    S.WriteInt32(FNumPressureSteps);
    S.WriteBool(FUseLAsRadius);
    S.WriteBool(FUseBoreholeRadius);
    S.WriteWord(FUnit_Vol);
    S.WriteWord(FUnit_Conduc);
    S.WriteWord(FUnit_Conduc2);
    S.WriteByte(FMeasurementPosition);
    WriteProjectString(S, FComment);
    WriteProjectString(S, FLithology);
    S.WriteDouble(FProcessedDate);
    WriteProjectString(S, FProcessedBy);
    S.WriteByte(FFluxMeasurement);
    S.WriteInt32(FDigitsFlow);
    S.WriteInt32(FDigitsPressure);
    S.WriteInt32(FDigitsPerm1);
    S.WriteInt32(FDigitsPerm2);
    S.WriteInt32(FDigitsLength);
    S.WriteInt32(FDigitsLugeon);
    S.WriteBool(FPerm1Scientific);
    S.WriteBool(FPerm2Scientific);
    // The well is stored by its position in the list, -1 for none, so the list must have the same
    // order when InitWells resolves the index after loading.
    fWellIndex = FTestwell && FWellList ? FWellList->IndexOf(FTestwell) : -1;
    S.WriteInt32(fWellIndex);
    fPressureSteps->WriteData(S);
}

void TLugeonTest::Read(TStream &S)
{
    TTest::Read(S);
    FIntervalBottom = S.ReadDouble();
    FIntervalTop = S.ReadDouble();
    FGaugePosition = S.ReadDouble();
    FRadiusOfInfluence = S.ReadDouble();
    FRadiusTestSection = S.ReadDouble();
    FDepthToGW = S.ReadDouble();
    // Both counts wait in local variables until the steps have been read and compared with them.
    const std::int32_t numFlowReading = S.ReadInt32();
    const std::int32_t numPressureSteps = S.ReadInt32();
    FUseLAsRadius = S.ReadByte() != 0;
    FUseBoreholeRadius = S.ReadByte() != 0;
    FUnit_Vol = ReadUnitCode(S, UnitFamilies::Volume, "volume");
    FUnit_Conduc = ReadUnitCode(S, UnitFamilies::Conductivity, "conductivity");
    FUnit_Conduc2 = ReadUnitCode(S, UnitFamilies::Conductivity, "conductivity");
    FMeasurementPosition = static_cast<TMeasurementPosition>(ReadEnumByte(S, 2, "gauge position"));
    FComment = ReadProjectString(S);
    FLithology = ReadProjectString(S);
    FProcessedDate = S.ReadDouble();
    FProcessedBy = ReadProjectString(S);
    FFluxMeasurement = static_cast<TFluxMeasurement>(ReadEnumByte(S, 2, "kind of readings"));
    FDigitsFlow = ReadDigits(S);
    FDigitsPressure = ReadDigits(S);
    FDigitsPerm1 = ReadDigits(S);
    FDigitsPerm2 = ReadDigits(S);
    FDigitsLength = ReadDigits(S);
    FDigitsLugeon = ReadDigits(S);
    FPerm1Scientific = S.ReadByte() != 0;
    FPerm2Scientific = S.ReadByte() != 0;
    fWellIndex = S.ReadInt32();
    // The index cannot be resolved yet, as that needs the well list; until InitWells runs the test
    // has no test well.
    FTestwell = nullptr;
    if (numFlowReading < 0)
        throw EReadError(QStringLiteral("Lugeon test record: %1 readings per step").arg(numFlowReading));

    // Read into a separate list, so that a step record that fails a check does not replace the
    // steps the test already holds.
    auto steps = std::make_unique<TMRVObjectlist>(true);
    steps->ReadData(S);
    // The counts must describe the stored steps: every computation walks the
    // steps and their readings by them.
    if (numPressureSteps != steps->Count())
        throw EReadError(QStringLiteral("Lugeon test record: %1 pressure steps stored, %2 announced")
                             .arg(steps->Count())
                             .arg(numPressureSteps));
    for (TObject *item : *steps) {
        const auto *step = dynamic_cast<const TPressureStepData *>(item);
        if (!step)
            throw EReadError(QStringLiteral("Lugeon test record: %1 is no pressure step").arg(item->ClassName()));
        // DrawDataTable lays out its reading columns by the test's count, so every step must hold
        // exactly that many.
        if (step->NumberOfReadings() != numFlowReading)
            throw EReadError(QStringLiteral("Lugeon test record: a pressure step holds %1 readings, %2 announced")
                                 .arg(step->NumberOfReadings())
                                 .arg(numFlowReading));
    }
    // The counts and the list are replaced together, after the last check that can throw, so they
    // agree with each other. The fields read before them have already been overwritten by then.
    FNumFlowReading = numFlowReading;
    FNumPressureSteps = numPressureSteps;
    fPressureSteps = std::move(steps);
}

void RegisterLugeonTestClasses()
{
    // Both classes are needed to load a test: the steps are objects of their own inside the test's
    // record.
    RegisterStreamClass<TLugeonTest>(QStringLiteral("Read"), QStringLiteral("Write"));
    RegisterStreamClass<TPressureStepData>(QStringLiteral("Read"), QStringLiteral("Write"));
}
