#pragma once
// The Lugeon (packer) test: water is injected into a packed-off section of a
// borehole at a series of pressure steps, and at each step the flow is read
// several times. From the readings the test computes, per step and as
// averages, the Lugeon value and the hydraulic conductivity, and turns a
// chosen flow behaviour into an interpretation text. It holds no data series
// and no analyses; its one well, the test well, is one of the project's wells.
#include <QString>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "analysis/test_obj.h"

// Where the pressure gauge sits.
enum TMeasurementPosition : std::uint8_t { mpSurface = 0, mpBorehole = 1 };
// What the readings are: cumulative meter volumes read a minute apart, or
// flow rates.
enum TFluxMeasurement : std::uint8_t { fmVolume = 0, fmFlux = 1 };

// One pressure step: the gauge pressure (test's pressure unit) and the
// readings in reading order (volumes in the test's volume unit or rates in its
// discharge unit); NaN marks an empty value.
class TPressureStepData : public TObject {
    RAVELIN_CLASS_NAME(TPressureStepData)
public:
    // A blank step for the loader: no readings.
    TPressureStepData() = default;
    // A step of NumberOfData empty readings and no pressure.
    explicit TPressureStepData(int NumberOfData);

    // Pressure and every reading become NaN.
    virtual void Clear();
    // Resizes the readings, keeping the existing ones; new places are NaN.
    virtual void AdjustNumberOfReadings(int NewNumber);
    // Pressure double, int32 count, the readings as doubles.
    virtual void Read(TStream &S);
    virtual void Write(TStream &S) const;

    double Pressure() const { return FPressure; }
    void SetPressure(double v) { FPressure = v; }
    int NumberOfReadings() const { return static_cast<int>(FFlowMeterValue.size()); }
    // Index must lie within 0 .. NumberOfReadings − 1 (EListError otherwise).
    double GetFlowMeterValue(int Index) const;
    void SetFlowMeterValue(int Index, double Value);
    // Every reading multiplied by f.
    void ScaleReadings(double f);

    // The mean volume per one-minute interval of consecutive readings that
    // are both given (volume readings), or the mean of the given readings
    // (rates); NaN without a usable value.
    double AverageReading(TFluxMeasurement mode) const;

private:
    double FPressure = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> FFlowMeterValue;
};

class TCanvas;
class TProject;

class TLugeonTest : public TTest {
    RAVELIN_CLASS_NAME(TLugeonTest)
public:
    // A new test: units from the Lugeon defaults, the default counts of steps
    // and readings (all empty), no lengths, radii from the section length and
    // the borehole, gauge in the borehole, flow-rate readings.
    TLugeonTest();
    // A blank test for the loader; Read creates what it owns.
    explicit TLugeonTest(TBlank);
    ~TLugeonTest() override;

    // --- Overrides of the test base ------------------------------------------
    // 2 without a test well (or a test well outside the list), else 3 + its index.
    int GetGroupID() const override;
    // Base, then the test well is bound from the stored index; an index that
    // does not name a well of the list leaves the test without one.
    void InitWells(TVXObjectList *AWellList) override;
    bool WellIsUsed(const TWell *AWell) const override;
    void AddUsedWells(TWellSet &AWells) const override;
    void DeleteObjectsOfWells(const TWellSet &AWells) override;
    // wtPumpwell makes the well the test well; any other role removes it when
    // it is the test well.
    void SetWellType(TWell *AWell, TWellType NewType) override;
    // Makes the well the test well; a Lugeon test has no data series.
    TTimeWaterlevel *AddObsWell(TWell *AWell) override;
    // The section, gauge, depth and both radii, then the base conversion.
    void ConvertLength(TConvType NewLength) override;
    // The step pressures, then the base conversion.
    void ConvertPressure(TConvType NewPressure) override;
    // Flow-rate readings (volume readings are not rates), then the base.
    void ConvertDischarge(TConvType NewDischarge) override;
    // The test base record followed by the Lugeon record.
    void Read(TStream &S) override;
    void Write(TStream &S) const override;

    // --- Settings ------------------------------------------------------------
    // This test's seven units become the defaults of new Lugeon tests and are
    // written to the settings ("WDUnit…"); EWriteError when the settings
    // file cannot be written.
    virtual void SaveUnitsToReg();
    // Reads the seven defaults from the settings; a missing value, or one
    // that names no unit of its family, keeps the default in force.
    static void ReadUnitsFromReg();

    // --- Computation ---------------------------------------------------------
    // Volume readings only (rates are no volumes), then the unit.
    virtual void ConvertVolume(TConvType NewVolume);
    // The largest step pressure and the largest average reading; 0 when none
    // is above 0.
    virtual double MaxPressure() const;
    virtual double MaxFlow() const;
    // The step's average reading: Unit_Vol per minute for volume readings,
    // Unit_Dis for rates; NaN without a usable value or for no such step.
    virtual double GetAverageFlowRate(int Index) const;
    // Pressure [Pa] to head [m] and back, with the water density and gravity.
    virtual double PressureToHydraulicHead(double APressureInPascal) const;
    virtual double HydraulicHeadToPressure(double AHeadInMeter) const;
    // Litres per minute and metre of section at 1 MPa, for a flow [m³/s], a
    // section length [m] and a pressure [Pa].
    virtual double Lugeon(double AFlux, double LengthOfSegment, double APressure) const;
    // The name of a flow behaviour (0 laminar … 4 void filling) in the
    // current language; empty for any other number.
    virtual QString FlowRegime(int AState) const;
    // Over the steps whose values are finite; NaN without any.
    virtual double AverageLugeons() const;
    virtual double AverageConductivity() const;
    virtual double MaxLugeons() const;
    virtual double MaxConductivity() const;
    virtual QString StrPressure() const;
    virtual QString StrVolume() const;
    // The Lugeon value and the conductivity that belong to a behaviour, the
    // conductivity in Unit_Conduc (K1) and Unit_Conduc2 (K2). NaN for a
    // behaviour outside 0 .. 4 and when the step it needs does not exist.
    virtual void Interpretation(int ABehavior, double &AConduc1, double &AConduc2, double &ALugeon) const;
    // The behaviour's name, its Lugeon value and both conductivities as
    // lines of text.
    virtual QString GetInterpretationString(int ABehavior) const;
    // Section top and bottom become NaN, then ClearData.
    virtual void ClearDataAndTestSection();
    // Every step is cleared.
    virtual void ClearData();
    // "Pressure [<pressure unit>]".
    virtual QString PressureString() const;
    // The ruled table of the steps (pressure, readings, average flow, the
    // conductivity in both units and the Lugeon value) and the averages,
    // its top left corner at (Left, Top) in 0.1 mm, in the canvas's font.
    // Returns its height: (steps + 3) row heights.
    virtual int DrawDataTable(TCanvas &ACanvas, int Top, int Left, int Width) const;

    // Lugeon value and conductivity [m/s] of a step; NaN for no such step,
    // when the data they need are missing, or while the geometry breaks its
    // rule (see GeometryFaults).
    double GetLugeons(int Index) const;
    double GetConductivity(int Index) const;

    // --- The rule of the geometry --------------------------------------------
    // The lengths the results use, in Unit_L.
    struct TGeometry {
        double IntervalLength = std::numeric_limits<double>::quiet_NaN();
        double SectionRadius = std::numeric_limits<double>::quiet_NaN();
        double RadiusOfInfluence = std::numeric_limits<double>::quiet_NaN();
    };
    // The faults of a geometry, as bits: the interval is longer than 0, both
    // radii are greater than 0, and the radius of the test section is less
    // than the radius of influence (the conductivity takes the logarithm of
    // their ratio). A missing value breaks none of them.
    enum TGeometryFault : unsigned {
        gfNone = 0,
        gfIntervalLength = 1,
        gfSectionRadius = 2,
        gfRadiusOfInfluence = 4,
        gfSectionNotInside = 8,
    };
    static unsigned GeometryFaults(const TGeometry &geometry);
    // The geometry in use: the interval's length, the radius of the test
    // section, the radius of influence.
    TGeometry Geometry() const;
    // The geometry in use were `bore` the test bore, holding the borehole
    // radius `boreRadius` [m].
    TGeometry GeometryWithBore(const TWell *bore, double boreRadius) const;
    // The faults a change brings that the geometry in use does not have
    // already: a change that keeps a fault a file brought is no new fault.
    unsigned NewGeometryFaults(const TGeometry &changed) const
    {
        return GeometryFaults(changed) & ~GeometryFaults(Geometry());
    }
    // The faults in words, in the user's language, lengths in Unit_L with
    // the length digits; empty for none.
    QString GeometryProblem(const TGeometry &geometry) const;
    // Why the conductivity cannot be computed: a value of the geometry
    // missing or breaking its rule; empty when it can.
    QString ConductivityProblem() const;
    // Why the Lugeon value cannot be computed; empty when it can.
    QString LugeonProblem() const;
    // Why steps have no Lugeon value and no conductivity although the test's
    // data are whole: their head at the section is not above 0, or their
    // average flow is negative (empty: none).
    QString StepsProblem() const;
    // The sentence that says which results cannot be computed and why, as
    // the page and the printed page show it above or below the results
    // (empty: every result can be).
    QString ResultsProblem() const;
    // Why `bore` cannot become the test bore: while the test uses the
    // borehole radius, the bore's radius would bring a fault into the
    // geometry. Empty when it can; the words name the test and the well.
    QString TestBoreProblem(const TWell *bore) const;
    // A borehole radius [m] as the radius of a test section in Unit_L; a
    // radius of 0 is no radius (the wells grid shows it empty).
    double BoreholeSectionRadius(const TWell *bore) const;
    // The step at Index (EListError outside the list).
    TPressureStepData *GetPressureStep(int Index) const;

    // --- Properties ----------------------------------------------------------
    double IntervalBottom() const { return FIntervalBottom; }
    void SetIntervalBottom(double v) { FIntervalBottom = v; }
    double IntervalTop() const { return FIntervalTop; }
    void SetIntervalTop(double v) { FIntervalTop = v; }
    double IntervalLength() const { return FIntervalBottom - FIntervalTop; }
    // Top and bottom along the vertical, with the test well's dip; NaN
    // without a test well.
    double VerticalIntervalTop() const;
    double VerticalIntervalBottom() const;
    int NumFlowReading() const { return FNumFlowReading; }
    // Resizes the readings of every step; a negative count is refused.
    void SetNumFlowReading(int Value);
    int NumPressureSteps() const { return FNumPressureSteps; }
    // Adds empty steps or drops the last ones; a negative count is refused.
    void SetNumPressureSteps(int Value);
    double GaugePosition() const { return FGaugePosition; }
    void SetGaugePosition(double v) { FGaugePosition = v; }
    // R: the section length while UseLAsRadius is on, else the stored value.
    double RadiusOfInfluence() const;
    void SetRadiusOfInfluence(double v) { FRadiusOfInfluence = v; }
    // The radius held for the Value field, in use or not.
    double StoredRadiusOfInfluence() const { return FRadiusOfInfluence; }
    bool UseLAsRadius() const { return FUseLAsRadius; }
    void SetUseLAsRadius(bool v) { FUseLAsRadius = v; }
    bool UseBoreholeRadius() const { return FUseBoreholeRadius; }
    void SetUseBoreholeRadius(bool v) { FUseBoreholeRadius = v; }
    TWell *Testwell() const { return FTestwell; }
    void SetTestwell(TWell *v);
    // r: the test well's boring radius in Unit_L while UseBoreholeRadius is on
    // (NaN without a test well), else the stored value.
    double RadiusTestSection() const;
    void SetRadiusTestSection(double v) { FRadiusTestSection = v; }
    double StoredRadiusTestSection() const { return FRadiusTestSection; }
    double DepthToGW() const { return FDepthToGW; }
    void SetDepthToGW(double v) { FDepthToGW = v; }
    const QString &Comment() const { return FComment; }
    void SetComment(const QString &v) { FComment = v; }
    TConvType Unit_Vol() const { return FUnit_Vol; }
    void SetUnit_Vol(TConvType v) { FUnit_Vol = v; }
    TConvType Unit_Conduc() const { return FUnit_Conduc; }
    void SetUnit_Conduc(TConvType v) { FUnit_Conduc = v; }
    TConvType Unit_Conduc2() const { return FUnit_Conduc2; }
    void SetUnit_Conduc2(TConvType v) { FUnit_Conduc2 = v; }
    TMeasurementPosition MeasurementPosition() const { return FMeasurementPosition; }
    void SetMeasurementPosition(TMeasurementPosition v) { FMeasurementPosition = v; }
    int DigitsFlow() const { return FDigitsFlow; }
    void SetDigitsFlow(int v) { FDigitsFlow = v; }
    int DigitsPressure() const { return FDigitsPressure; }
    void SetDigitsPressure(int v) { FDigitsPressure = v; }
    int DigitsPerm2() const { return FDigitsPerm2; }
    void SetDigitsPerm2(int v) { FDigitsPerm2 = v; }
    int DigitsPerm1() const { return FDigitsPerm1; }
    void SetDigitsPerm1(int v) { FDigitsPerm1 = v; }
    int DigitsLength() const { return FDigitsLength; }
    void SetDigitsLength(int v) { FDigitsLength = v; }
    int DigitsLugeon() const { return FDigitsLugeon; }
    void SetDigitsLugeon(int v) { FDigitsLugeon = v; }
    TFluxMeasurement FluxMeasurement() const { return FFluxMeasurement; }
    void SetFluxMeasurement(TFluxMeasurement v) { FFluxMeasurement = v; }
    bool Perm2Scientific() const { return FPerm2Scientific; }
    void SetPerm2Scientific(bool v) { FPerm2Scientific = v; }
    bool Perm1Scientific() const { return FPerm1Scientific; }
    void SetPerm1Scientific(bool v) { FPerm1Scientific = v; }
    const QString &Lithology() const { return FLithology; }
    void SetLithology(const QString &v) { FLithology = v; }
    const QString &ProcessedBy() const { return FProcessedBy; }
    void SetProcessedBy(const QString &v) { FProcessedBy = v; }
    TDateTime ProcessedDate() const { return FProcessedDate; }
    void SetProcessedDate(TDateTime v) { FProcessedDate = v; }

    // The digits that a display text can have; a record with others is corrupt.
    static constexpr int MaxDigits = 18;

private:
    // A step's flow in m³/s; NaN for no such step.
    double StepFlowInM3s(int Index) const;
    // A step's pressure in Pa; NaN for no such step.
    double StepPressureInPa(int Index) const;
    // The head that drives the water out of the section in a step, in m:
    // the gauge's pressure, plus the gauge's height above the water table
    // where it stands at the surface.
    double StepHeadInM(int Index) const;
    bool StepUsable(int Index) const;
    // The finite values of f over the steps.
    template <class F> std::vector<double> FiniteStepValues(F f) const;
    // Every reading of every step multiplied by f.
    void ScaleReadings(double f);
    // The test well becomes AWell; the stored index is no longer pending.
    void BindTestwell(TWell *AWell);

    // Index of the test well as stored in the file; −1 for none. The writer
    // keeps the index it wrote.
    mutable int fWellIndex = -1;
    double FIntervalBottom = std::numeric_limits<double>::quiet_NaN();
    int FNumFlowReading = 0;
    double FGaugePosition = std::numeric_limits<double>::quiet_NaN();
    double FIntervalTop = std::numeric_limits<double>::quiet_NaN();
    int FNumPressureSteps = 0;
    double FRadiusOfInfluence = std::numeric_limits<double>::quiet_NaN();
    bool FUseLAsRadius = false;
    bool FUseBoreholeRadius = false;
    TWell *FTestwell = nullptr;
    double FRadiusTestSection = std::numeric_limits<double>::quiet_NaN();
    double FDepthToGW = std::numeric_limits<double>::quiet_NaN();
    std::unique_ptr<TMRVObjectlist> fPressureSteps;
    QString FComment;
    TConvType FUnit_Vol = 0;
    TConvType FUnit_Conduc2 = 0;
    TConvType FUnit_Conduc = 0;
    TMeasurementPosition FMeasurementPosition = mpSurface;
    int FDigitsFlow = 0;
    int FDigitsPressure = 0;
    int FDigitsPerm2 = 0;
    int FDigitsPerm1 = 0;
    int FDigitsLength = 0;
    int FDigitsLugeon = 0;
    TFluxMeasurement FFluxMeasurement = fmVolume;
    bool FPerm2Scientific = false;
    bool FPerm1Scientific = false;
    QString FLithology;
    QString FProcessedBy;
    TDateTime FProcessedDate = 0;
};

// Why the well cannot hold the borehole radius `metres`: a Lugeon test of
// the project whose test bore it is, and which uses the borehole radius,
// would get a fault into its geometry (a radius of 0 is no radius and
// breaks nothing). Empty when it can; the words name the test.
QString LugeonBoreholeRadiusProblem(const TProject &project, const TWell &well, double metres);

// Registers TLugeonTest and TPressureStepData (loader "Read", storer "Write").
void RegisterLugeonTestClasses();
