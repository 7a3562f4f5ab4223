#pragma once
// The base of every test of a project (pumping test, prediction, slug test,
// Lugeon test): the descriptive texts, the date, the aquifer thickness, the
// six units in which the test holds its data, the pairs of air pressure and
// water level from which the barometric efficiency comes, the corrections
// that apply to all of its water-level series and the owning list of its
// analyses. The drawdown model itself belongs to the test kinds.
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "model/aquifer_types.h"
#include "model/mrv_types.h"
#include "model/object_stream.h"
#include "model/units.h"
#include "model/well.h"
#include "analysis/opt_stop_reason.h"
#include "platform/numeric.h"

class TAnalysis;
class TAnalysisDatalist;
class TBarometricCorrection;
class TBufferList;
class TDataCorrection;
class TDatalist;
class TCanvas;
class TDimlessList;
class TMethod;
class TOptControl;
class TPressureWaterlevel;
class TTimeWaterlevel;
class TTrendCorrection;
class TTypecurve;
class TVXChart;

// The model of one data set made ready for many evaluations: what does not
// change from one trial point to the next (well data, rate steps, thickness,
// the checks and their messages) is built once, so that an evaluation only
// computes. Used by one thread at a time.
class TDrawdownModel {
public:
    virtual ~TDrawdownModel() = default;
    // One drawdown [m] per time [s] of Times into Out (resized to Times'
    // length; no allocation when it has that length already), with the
    // parameter values of Params (test units, the layout of the data set's
    // parameters). Out starts as NaN. False when the model cannot compute.
    virtual bool Evaluate(const TVXObjectList &Params, const TVec &Times, TVec &Out) = 0;
};

// What the search of one automatic fit found, handed from the fit thread to
// the main thread, which writes it into the data set (TTest::ApplyFit).
struct TFitResult {
    // The search ran (false: it stopped before, its message already given).
    bool Searched = false;
    // The analysis fitted (the pumping test's line fits are told apart by it).
    TAnalysis *Analysis = nullptr;
    // The data set whose parameters were fitted.
    TAnalysisDatalist *Datalist = nullptr;
    // Indices of the free parameters and the best values found for them.
    std::vector<int> FreeParams;
    std::vector<double> X;
    TOptStopReason StopReason = OptResNotFound;
    int Iterations = 0;
    double BestCost = std::numeric_limits<double>::quiet_NaN();
    // Wall-clock duration of the search [ms].
    qint64 ElapsedMs = 0;
    // Set when the model raised an exception: the search ended with it.
    QString Failure;
    bool Converged() const { return Searched && Failure.isEmpty() && StopReason == OptResConverged; }
};

// The cost of a trial point whose model gives no finite drawdowns. A fit
// whose best cost is still this large has not converged.
inline constexpr double FitCostPenalty = 1e10;

// What an analysis asks of its test's kind; the test kinds answer it.
enum class TTestKind { tkOther, tkPumptest, tkPrediction, tkSlugtest };

class TTest : public TObject {
    RAVELIN_CLASS_NAME(TTest)
public:
    // A new test: units and coordinate system from the settings, no
    // thickness, aquifer type unknown, shown on the map, no analyses, no
    // global corrections, an empty BE series.
    TTest();
    // A blank test for the loader; Read creates what it owns.
    explicit TTest(TBlank);
    ~TTest() override;
    TTest(const TTest &) = delete;
    TTest &operator=(const TTest &) = delete;

    // --- Virtual operations -------------------------------------------------
    // Stores the reference to the project's wells list (not owned).
    virtual void SetWellList(TVXObjectList *AWellList);
    // The conductivity unit that belongs to Unit_Tra.
    virtual TConvType GetUnit_K() const;
    // The model: one drawdown [m] in Out per time [s] of Times, with the
    // parameter values of Params (test units). Runs on the fit thread too,
    // so it touches no user interface. The test kinds provide it.
    virtual bool CalcDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, const TVXObjectList &Params, const TVec &Times,
                               TVec &Out, TOptControl *OptControl, QStringList *Log);
    // The model of the data set made ready for many evaluations (the fit's
    // road). Here every evaluation calls CalcDrawdowns; the test kinds build
    // their inputs once. Never none.
    virtual std::unique_ptr<TDrawdownModel> PrepareDrawdowns(TAnalysis *A, TAnalysisDatalist *AL,
                                                             TOptControl *OptControl, QStringList *Log);
    // The group of the tests list in which the test is shown; −1 here.
    virtual int GetGroupID() const;
    // SetWellList, then every analysis's InitWells with the well list.
    virtual void InitWells(TVXObjectList *AWellList);
    // True as soon as one analysis (in list order) uses the well.
    virtual bool WellIsUsed(const TWell *AWell) const;
    // Adds every well for which WellIsUsed is true, in one pass over the
    // test's series and analyses.
    virtual void AddUsedWells(TWellSet &AWells) const;
    // Every analysis drops what belongs to the wells, in list order; one
    // pass over the test's series for any number of wells.
    virtual void DeleteObjectsOfWells(const TWellSet &AWells);
    void DeleteWellObjects(const TWell *AWell) { DeleteObjectsOfWells({AWell}); }
    // The barometric-efficiency dialog of the BE series (pressure unit,
    // length unit); the dialog's result.
    virtual bool EditBEDlg();
    // Edits the global barometric correction (a new one on OK is kept) and,
    // when BE is then missing, offers to type or compute it.
    virtual bool AddBarometricCorrection();
    // The first barometric correction of GlobalCorrections, or none.
    virtual TBarometricCorrection *BarometricCorrection() const;
    // Edits the global trend correction; one without trend data is dropped.
    virtual bool AddTrendCorrection();
    // The first trend correction of GlobalCorrections, or none.
    virtual TTrendCorrection *TrendCorrection() const;
    // Every analysis rebuilds the data set of the changed series.
    virtual void UpdateData(TDatalist *ADatalist);
    // The role of a well in the test; the test kinds provide the three.
    virtual TWellType GetWellType(const TWell *AWell) const;
    virtual void SetWellType(TWell *AWell, TWellType NewType);
    virtual TTimeWaterlevel *AddObsWell(TWell *AWell);

    // --- Model curves --------------------------------------------------------
    // Column 1 of ResultValues := the method's dimensionless drawdown at the
    // dimensionless times of column 0 (column 2 the magnitude of the
    // derivative with WithDerivation; the caller sizes the matrix), answered
    // from the test's cache when the same curve was asked before. Always true.
    virtual bool GetDimlessTypecurve(const TMethod *M, std::span<const double> MParams, TMtx &ResultValues,
                                     bool WithDerivation);
    // The same for a type curve: its method and its parameters' values.
    virtual bool GetDimlessTypecurve(const TTypecurve *T, TMtx &ResultValues, bool WithDerivation);
    // The model drawdown of the data set with its own parameters: at the times
    // of column 0 of DrawdownData with UseTime, else at 5 points per interval
    // of the data set's times (DrawdownData then becomes n × 2, or n × 3 with
    // the derivative). Times in the test's time unit, drawdowns in its length
    // unit. False, with DrawdownData untouched, when an input is missing or
    // the model fails.
    virtual bool GetTypeCurveDrawdown(TAnalysis *A, TAnalysisDatalist *AL, TMtx *DrawdownData, bool WithDerivation,
                                      bool UseTime);
    // The rows in use of the data set: times [s] and observed drawdowns [m],
    // with the model drawdowns [m] at those times. False for fewer than two
    // rows in use or a failed model; the reasons the model gives for failing
    // go to Log when one is given.
    virtual bool GetTimeDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, TVec &thetime, TVec &sobs, TVec &scals,
                                  QStringList *Log = nullptr);
    // Observed against calculated drawdown of the active data set of the
    // active analysis with the 1:1 line. When the axes must first take a new
    // maximum they are set, only the line is drawn, and the result is true:
    // the caller paints the chart again. Nothing is drawn without drawdowns.
    // Drawn, when given, receives the points drawn (observed, calculated, in
    // the test's length unit), or none when no point was drawn.
    struct TScatterPoints {
        std::vector<double> Observed, Calculated;
    };
    virtual bool DrawScatterData(TCanvas &ACanvas, TVXChart &AChart, TScatterPoints *Drawn = nullptr);

    // --- Automatic fit -------------------------------------------------------
    // Fits the free parameters (visible, not locked) of the data set to its
    // rows in use and writes them into it when the fit converged (true). The
    // search and the writing in one call: SearchFit, then ApplyFit.
    virtual bool FitData(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl);
    // The search of a fit. Changes nothing but the fit control (under its
    // lock): trial values go into copies of the parameters. Safe on the fit
    // thread while the main thread leaves the test alone.
    virtual TFitResult SearchFit(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl);
    // Writes a converged result into the data set's free parameters and adds
    // the closing message; true when it wrote. Main thread.
    virtual bool ApplyFit(const TFitResult &Result, TOptControl *OptControl);
    // The statistics of the data set's current parameters, shown modally in
    // the statistics window (AnalysisDialogs) with the scatter picture drawn
    // on AChart (none: no picture). Fewer than two rows in use give the
    // error "Not enough data points for statistics!".
    virtual void StatisticsDlg(TAnalysis *A, TAnalysisDatalist *AL, TVXChart *AChart);
    // Slope and intercept of a straight-line analysis; the test kinds provide them.
    virtual bool GetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double &ax, double &bx);
    virtual bool SetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double ax, double bx);
    // A copy of the active analysis of the same class, named "<name> - Copy",
    // appended and made active; none without an active analysis.
    virtual TAnalysis *DuplicateAnalysis();
    // Unit changes: what the test holds is converted while its getters still
    // answer the old unit, then the unit is set.
    virtual void ConvertTime(TConvType NewTime);
    virtual void ConvertLength(TConvType NewLength);
    virtual void ConvertPressure(TConvType NewPressure);
    virtual void ConvertDischarge(TConvType NewDischarge);
    virtual void ConvertTransmissivity(TConvType NewTransmissivity);
    // Descriptions of the length, map length, time and discharge units.
    virtual QString StrLength() const;
    virtual QString StrLengthMap() const;
    virtual QString StrTime() const;
    virtual QString StrDischarge() const;
    // Input boxes for the custom report titles; true when confirmed.
    virtual bool EditAnalysisReportTitle();
    virtual bool EditWLReportTitle();
    // The custom water-level report title, else the standard one.
    virtual QString WLReportTitle() const;
    // Empty here; the pumping and slug tests give their own.
    virtual QString StandardWLReportTitle() const;
    // True for the test itself, its analysis list or an analysis, the BE
    // series, the global-correction list or a correction in it (identity).
    virtual bool ContainsObject(const TObject *AObject) const;
    // The common test record; the test kinds append their fields after it.
    virtual void Read(TStream &S);
    virtual void Write(TStream &S) const;

    // Every analysis forgets a series that leaves the test (its data set and
    // its kept parameters); the test kinds call it before they free a series.
    void ForgetDatalist(const TDatalist *ADatalist);

    // --- What analyses ask of the test kinds --------------------------------
    // The kind of the test; tkOther here.
    virtual TTestKind Kind() const { return TTestKind::tkOther; }
    // The water-level series of a pumping test (an analysis stores its data
    // sets' series as indices into it); none here.
    virtual TMRVObjectlist *WaterlevelList() const { return nullptr; }
    // The discharge series of a pumping test; none here.
    virtual TMRVObjectlist *DischargeList() const { return nullptr; }
    // The single water-level series of a slug test; none here.
    virtual TTimeWaterlevel *Waterlevel() const { return nullptr; }
    // The initial change of the water level of a slug test; NaN here.
    virtual double InitalChange() const;
    bool IsPumptest() const { return Kind() == TTestKind::tkPumptest || Kind() == TTestKind::tkPrediction; }
    bool IsPrediction() const { return Kind() == TTestKind::tkPrediction; }
    bool IsSlugtest() const { return Kind() == TTestKind::tkSlugtest; }

    // --- Unit getters: the callbacks of series, corrections and filters ----
    TConvType GetUnit_L() const { return FUnit_L; }
    TConvType GetUnit_T() const { return FUnit_T; }
    TConvType GetUnit_P() const { return FUnit_P; }
    // The BE of the BE series; NaN without one. The callback of barometric corrections.
    double GetBE() const;
    // Binds the unit callbacks (and, for a barometric correction, the BE
    // callback) of a correction to this test.
    void BindCorrection(TDataCorrection *ACorrection);

    // The thickness in metres; NaN stays NaN.
    double ThicknessInMeter() const;
    // The rows in use (use flag > 0) of the data set's matrix: times in
    // seconds and drawdowns in metres.
    void RowsInUse(const TAnalysisDatalist &AL, TVec &thetime, TVec &sobs) const;

    // --- Properties ----------------------------------------------------------
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime v) { FDate = v; }
    const QString &PerformedBy() const { return FPerformedBy; }
    void SetPerformedBy(const QString &v) { FPerformedBy = v; }
    double Thickness() const { return FThickness; }
    void SetThickness(double v) { FThickness = v; }
    TConvType Unit_L() const { return FUnit_L; }
    void SetUnit_L(TConvType v) { FUnit_L = v; }
    TConvType Unit_LMap() const { return FUnit_LMap; }
    void SetUnit_LMap(TConvType v) { FUnit_LMap = v; }
    TConvType Unit_T() const { return FUnit_T; }
    void SetUnit_T(TConvType v) { FUnit_T = v; }
    TConvType Unit_Dis() const { return FUnit_Dis; }
    void SetUnit_Dis(TConvType v) { FUnit_Dis = v; }
    TConvType Unit_Tra() const { return FUnit_Tra; }
    void SetUnit_Tra(TConvType v) { FUnit_Tra = v; }
    TConvType Unit_P() const { return FUnit_P; }
    void SetUnit_P(TConvType v) { FUnit_P = v; }
    TConvType Unit_K() const { return GetUnit_K(); }
    TCoordinateSystem CoordinateSystem() const { return FCoordinateSystem; }
    void SetCoordinateSystem(TCoordinateSystem v) { FCoordinateSystem = v; }
    TVXObjectList *WellList() const { return FWellList; }
    TMRVObjectlist *AnalysisList() const { return FAnalysisList.get(); }
    TAnalysis *Analysis(int index) const;
    double BE() const { return GetBE(); }
    // Stored into the BE series; nothing happens without one.
    void SetBE(double v);
    TAquiferType AquiferType() const { return FAquiferType; }
    void SetAquiferType(TAquiferType v) { FAquiferType = v; }
    bool ShowInMap() const { return FShowInMap; }
    void SetShowInMap(bool v) { FShowInMap = v; }
    TAnalysis *ActivAnalysis() const { return FActivAnalysis; }
    void SetActivAnalysis(TAnalysis *v) { FActivAnalysis = v; }
    const QString &StrUser() const { return FStrUser; }
    void SetStrUser(const QString &v) { FStrUser = v; }
    const QString &CustomAnalysisReportTitle() const { return FCustomAnalysisReportTitle; }
    void SetCustomAnalysisReportTitle(const QString &v) { FCustomAnalysisReportTitle = v; }
    const QString &CustomWLReportTitle() const { return FCustomWLReportTitle; }
    void SetCustomWLReportTitle(const QString &v) { FCustomWLReportTitle = v; }
    int GroupID() const { return GetGroupID(); }

    TPressureWaterlevel *BEObject() const { return FBEObject.get(); }
    // Corrections that apply to every water-level series (owned, freed once here).
    TMRVObjectlist *GlobalCorrections() const { return FGlobalCorrections.get(); }
    // Notes of the last straight-line evaluation: line 0 the method's name.
    QStringList Stats;
    TDimlessList *BufferDimless() const { return FBufferDimless.get(); }
    TBufferList *Bufferlist() const { return FBufferlist.get(); }

protected:
    class TAnalysisOwnerList;
    // Raises the abstract-call error for an operation the test kind lacks.
    [[noreturn]] void AbstractCall(const char *operation) const;
    // Rewrites the analyses' stored chart layouts of a major-version-5 file
    // in the current chart format; the test kinds call it at the end of Read.
    void UpgradeLegacyCharts();

    QString FName;
    TDateTime FDate = 0;
    QString FPerformedBy;
    double FThickness = std::numeric_limits<double>::quiet_NaN();
    TConvType FUnit_L = 0;
    TConvType FUnit_Dis = 0;
    TConvType FUnit_Tra = 0;
    TConvType FUnit_T = 0;
    TConvType FUnit_LMap = 0;
    TCoordinateSystem FCoordinateSystem = csDefault;
    TVXObjectList *FWellList = nullptr;
    std::unique_ptr<TMRVObjectlist> FAnalysisList;
    TConvType FUnit_P = 0;
    TAquiferType FAquiferType = atUnkown;
    bool FShowInMap = false;
    TAnalysis *FActivAnalysis = nullptr;
    QString FStrUser;
    QString FCustomAnalysisReportTitle;
    QString FCustomWLReportTitle;
    std::unique_ptr<TPressureWaterlevel> FBEObject;
    std::unique_ptr<TDimlessList> FBufferDimless;
    std::unique_ptr<TBufferList> FBufferlist;
    std::unique_ptr<TMRVObjectlist> FGlobalCorrections;
};

// The number of rows of the data set's matrix whose use flag is above 0 and
// whose time and value are finite; 0 for none.
int CountRowsInUse(const TAnalysisDatalist *AL);
// Rows in use whose time or value is missing or infinite (never fitted).
int CountUndefinedRowsInUse(const TAnalysisDatalist *AL);
// The fit's refusal of a pumping test's data set whose every drawdown in use
// is 0 or below, in the language shown.
QString NoDrawdownFitLine(const QString &WellName);

// Multiplies X (or Y) of every point (TDatapoint) of a series or point list
// by f, for the unit changes of the tests; the caller rebuilds the matrix.
void ScaleDatapoints(const TVXObjectList &points, double f, bool xValues);

// Registers TTest with the object stream (loader "Read", storer "Write").
void RegisterTestClasses();
