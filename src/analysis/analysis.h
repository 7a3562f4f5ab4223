#pragma once
// One analysis of a test: a method prototype of the catalogue with the
// analysis's own assumptions, one data set per observed water-level series
// (each with its own copy of the method's parameters in the test's units),
// the time range and derivative settings that decide which measured rows
// enter the analysis, the view settings of the analysis page and the texts
// printed with it. The analysis is itself the owning list of its data sets.
#include <QList>
#include <QSet>
#include <QString>
#include <memory>

#include "analysis/analysis_datalist.h"
#include "model/data_callbacks.h"
#include "model/mrv_types.h"
#include "model/object_stream.h"
#include "model/well.h"
#include "model/stream_font.h"
#include "platform/binary_stream.h"
#include "platform/color.h"
#include "platform/numeric.h"
#include "solutions/method_param.h"

class TAnalysis;
class TAnalysisDatalist;
class TBinkhorstSettings;
class TDatalist;
class TDerivSetting;
class TFlowRegimes;
class THemkerSolution;
class TMethod;
class TTest;
class TTypecurveList;
class TWell;
class TCanvas;
class TStatus;
struct TDerivativeEdit;
struct TTimeRangeEdit;

// Which Papadopulos value is derived from the other.
enum TPapaCalculate : std::uint8_t { pcWellboreOnly = 0, pcCalcSkin = 1, pcCalcWellbore = 2 };

// The straight-line analyses, by their stored id.
namespace LegacyMethod {
inline constexpr int CooperJacob1 = 650, CooperJacob2 = 651, CooperJacob3 = 652, TheisRecovery = 653;
}

// The parameters window as the analyses see it. The window installs itself;
// without it the analyses have nothing to show or rebuild.
class TAnalysisParamsWindow {
public:
    virtual ~TAnalysisParamsWindow() = default;
    virtual bool Visible() const = 0;
    virtual TAnalysis *Analysis() const = 0;
    virtual void SetAnalysis(TAnalysis *AAnalysis) = 0;
    // Rebuilds the parameter rows.
    virtual void BuildForm() = 0;
    // Refreshes the unit texts.
    virtual void UpdateUnits() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
// The installed window, or nullptr.
TAnalysisParamsWindow *AnalysisParamsWindow();
// Installs the window (not owned); nullptr removes it.
void SetAnalysisParamsWindow(TAnalysisParamsWindow *window);

class TAnalysis : public TMRVObjectlist {
    RAVELIN_CLASS_NAME(TAnalysis)
public:
    // A new analysis of the test (which may be none) with the defaults.
    explicit TAnalysis(TTest *ATest);
    // A blank analysis for the loader; the loader creates what it owns.
    explicit TAnalysis(TBlank);
    ~TAnalysis() override;

    // A new analysis of this one's own class for the test; the step-test
    // analyses answer their own class.
    virtual std::unique_ptr<TAnalysis> CreateOfSameClass(TTest *ATest) const;

    // --- Data sets -----------------------------------------------------------
    TAnalysisDatalist *Datalist(int index) const;
    // Index of the data set of the series; −1 when it has none.
    virtual int IndexOfDatalist(const TDatalist *ADatalist) const;
    // Adds a data set for the series with a copy of the method's parameters
    // in the test's units, restoring kept values; false when the series
    // already has one.
    virtual bool AddData(TDatalist *ADatalist);
    // Removes the series' data set, keeping a snapshot of its parameters;
    // false when it had none. An active data set removed is replaced by data
    // set 0 (none when no data set is left).
    virtual bool RemoveData(TDatalist *ADatalist);
    // Links every data set again to its series after loading: for a pumping
    // test the item of AList at the stored index (a data set whose index does
    // not fit is deleted); for any other test the slug test's series.
    virtual void InitWaterlevelData(TVXObjectList *AList);
    // Every data set takes the given series.
    virtual void SetWaterlevelData(TDatalist *ADatalist);
    // Rebuilds the matrix of the series' data set, if any.
    virtual void UpdateData(TDatalist *ADatalist);
    // Rebuilds the matrix of every data set.
    virtual void UpdateDataForTimeLimits();
    // The active data set becomes that of the series (none when it has none).
    virtual void SetActiveByDatalist(const TDatalist *ADatalist);
    // Builds a data set's analysis matrix with the analysis's time range,
    // recovery flag and derivative choice.
    virtual void RefreshMtx(TAnalysisDatalist *AList);
    // Copies the parameters of data set SourceIndex to every other data set.
    virtual void SyncParams(int SourceIndex);
    // For the multi-layer method: builds the prototype's parameters from its
    // layer model in the test's units.
    virtual void InitTestData();
    // Copies time and value of the used rows (flag > 0) of an n × 4 matrix.
    virtual void ExtractUsedRows(const TMtx *Source, TMtx *Target) const;

    // --- Wells ---------------------------------------------------------------
    virtual bool WellIsUsed(const TWell *AWell) const;
    // The wells WellIsUsed is true for, added in one pass.
    void AddUsedWells(TWellSet &AWells) const;
    // Deletes every data set whose series belongs to the well.
    void DeleteWellObjects(const TWell *AWell) { DeleteObjectsOfWells({AWell}); }
    // The same for many wells in one pass over the data sets.
    void DeleteObjectsOfWells(const TWellSet &AWells);
    // The series leave the analysis for good, many at once: their data
    // sets and the kept values of them go, the parameters window is rebuilt
    // once when a data set went. Returns how many data sets went.
    int ForgetSeries(const QSet<const TDatalist *> &ASeries);
    virtual void InitWells(const TVXObjectList *AWellList);

    // --- Ranges --------------------------------------------------------------
    virtual double MaxTime() const;
    virtual double MinTime() const;
    virtual double MaxDrawdown() const;
    virtual double MinDrawdown(bool GreaterZero) const;
    virtual double MinDiagnosticTime() const;
    virtual double MaxDiagnosticTime() const;
    virtual double MinDiagnosticDrawdown() const;
    virtual double MaxDiagnosticDrawdown() const;
    virtual void MinMaxXAxis(double &AMin, double &AMax) const;
    // --- Straight-line and dimensionless matrices ----------------------------
    // Two-column matrices (abscissa, drawdown in the test's length unit) of
    // data set Index of a pumping test, Jacob-corrected where that applies
    // (UsesJacobCorrection). Each gives false, and leaves Target as it may
    // stand, for no target, no pumping test, an index outside the list or no
    // rows. Time–drawdown (Cooper–Jacob I): every row with AllData, else the
    // rows in use.
    virtual bool MakeCJ1MTX(TMtx *Target, int Index, bool AllData) const;
    // One row: the distance of the data set's well from the first pumping
    // well (map length unit) and the drawdown nearest to the time of
    // parameter 2 (Cooper–Jacob II). False for a distance not above 0.
    virtual bool MakeCJ2MTX(TMtx *Target, int Index) const;
    // Time / r² against drawdown (Cooper–Jacob III); r² is 1 for a
    // straight-line analysis of a test without exactly one pumping well.
    // False when r² is 0 (or not a number).
    virtual bool MakeCJ3MTX(TMtx *Target, int Index, bool AllData) const;
    // t/t' against residual drawdown of the rows after the end of pumping
    // (Theis recovery); false when the test has no end of pumping or no later rows.
    virtual bool MakeRecoveryMTX(TMtx *Target, int Index) const;
    // Smallest and largest t/t' and largest residual drawdown of data set 0's
    // recovery matrix; NaN when it cannot be built.
    virtual double XPressMinRecoveryTime() const;
    virtual double XPressMaxRecoveryTime() const;
    virtual double XPressMaxRecoveryDrawdown() const;
    // Dimensionless time (td) and drawdown (sd) of one of this analysis's
    // data sets; either vector may be missing. False when there are none: no
    // rows, a scale that is 0 or not a number (H0, Q, r, T, S), or a test
    // that is neither a pumping nor a slug test.
    virtual bool GetDimlessData(TAnalysisDatalist *AList, TVec *td, TVec *sd) const;
    // True when drawdowns are Jacob-corrected for the aquifer thickness: the
    // method is Theis with Jacob correction, or the analysis is a straight-line
    // analysis of an unconfined aquifer.
    bool UsesJacobCorrection() const;

    // --- Axis texts and names ------------------------------------------------
    // "unspecified" without a method; the straight-line name, or the method's
    // name ("AGARWAL + " before it when recovery-only); "&&" shown as "&".
    virtual QString GetAnalysisMethodName() const;
    QString AnalysisMethodName() const { return GetAnalysisMethodName(); }
    // HTML for the information panel, with a link named "method".
    virtual QString MethodDescription() const;
    // "Fitted straight line" or "Type Curve" (legend of the fitted line).
    virtual QString AnalysisLineText() const;
    virtual QString ChartXAxisName() const;
    virtual QString ChartYAxisName() const;
    virtual QString DefaultLeftAxisCaption() const;
    virtual QString DefaultTopAxisCaption() const;
    // An axis caption as charts and reports show it: a default caption the
    // program stored in English shows in the language in force; any other
    // caption, the user's own, as it is stored.
    static QString ShownAxisText(const QString &stored);
    // " [unit]" after the axis captions; empty while "UnitLabels" is off or
    // without a test.
    virtual QString TopAxisUnitText() const;
    virtual QString LeftAxisUnitText() const;
    virtual QString QAxisUnitText() const;

    // --- Queries ------------------------------------------------------------
    virtual bool IsLegacy() const { return FLegayMethodID != 0; }
    virtual bool IsPrediction() const;
    virtual bool HasModels() const { return true; }
    virtual bool HasTimeRange() const { return true; }
    virtual bool HasDataExclude() const { return FActiveList != nullptr; }
    virtual bool HasDiagnosticGraph() const;
    virtual bool HasAnalysisLine() const { return !FTimeDrawdown; }
    virtual bool HasTypecurves() const;
    virtual bool HasAssumptions() const;
    virtual bool HasDerivation() const;
    virtual bool HasDefaultLeftAxisCaption() const;
    virtual bool HasDefaultTopAxisCaption() const { return FTimeDrawdown; }
    virtual bool HasDefaultTypecurves() const;
    virtual bool GetHasFitLine() const;
    bool HasFitLine() const { return GetHasFitLine(); }
    virtual double GetLineSlope() const;
    virtual bool CanRecovery() const;

    // --- Unit conversions (the test still answers the old unit) -------------
    // Converts a parameter into the test's length, time and transmissivity units.
    virtual void ConvertMethodParamToTestUnit(TMethodParam *AParam) const;
    virtual void ConvertLength(TConvType NewLength);
    virtual void ConvertTime(TConvType NewTime);
    virtual void ConvertTransmissivity(TConvType NewTransmissivity);
    virtual void ConvertDischarge(TConvType NewDischarge);

    // --- Parameters window ---------------------------------------------------
    virtual void ShowParams();
    virtual void HideParams();
    virtual void UpdateParamsFormUnits();

    // --- Method and assumption choice ----------------------------------------
    // Switches to a prototype of the catalogue. For a pumping test the method
    // follows from the assumptions of that catalogue entry (ChangeAssumption);
    // a method outside the pumping-test catalogue is refused with EListError.
    // Other tests take the method directly with fresh parameters.
    virtual void ChangeMethod(TMethod *NewMethod);
    // Applies new assumptions, chooses the method that fits them (Variant
    // selects among the methods of one aquifer type) and rebuilds every data
    // set's parameters, keeping transmissivity, storage and the values at the
    // indices of Kept.
    virtual void ChangeAssumption(TAquiferType AType, TAquiferExtent AExtent, TAquiferIsotropy AIsotropy,
                                  TPumprate APumprate, TWellPenetrating APenetration, const QList<int> &Kept,
                                  int Variant);
    // Sets the straight-line kind (0 or one of LegacyMethod) and reshapes the
    // data sets' parameters to it.
    void SetLegayMethodID(int v);

    // --- Multi-layer and copies ----------------------------------------------
    // Loads the analysis's multi-layer model into the shared prototype, then
    // sets every data set's values from the model's layers and the aquifer of
    // its well. Nothing for a straight-line analysis.
    virtual void SyncLayers();
    // Loads the analysis's multi-layer model into the shared prototype; with
    // Rebuild every data set's parameters are rebuilt from it and wells
    // without an aquifer are reported in the status list.
    virtual void SyncMLMethod(bool Rebuild);
    // The multi-layer dialog applied its settings.
    virtual void OnApplyMLSettings(TObject *Sender);
    // The record. Before the data sets are written each one stores the index
    // of its series in the test's water-level list (−2 for other tests).
    // Raises EWriteError when the method is in neither catalogue.
    void WriteData(TStream &S) const override;
    // Creates the owned parts that a blank analysis lacks, then reads the
    // record. A method index outside the catalogue or a chart layout longer
    // than the rest of the stream fails with EReadError.
    void ReadData(TStream &S) override;
    // Copies a whole analysis through its record, then links its data sets
    // to this analysis's test and rebuilds their matrices.
    virtual void Assign(const TAnalysis *Source);
    // Refreshes the active data set's matrix, then calls OnExcludeRange.
    virtual void ExcludeRangeChanged(TObject *Sender);

    // --- Values derived from the fit and advanced settings -------------------
    // The dimensionless wellbore storage CD(PC) = rc² / (2·rw²·S) of the
    // Papadopulos–Cooper method with data set 0's well and storage; NaN for
    // other methods and without data set.
    virtual double GetPapaCD() const;
    // The split of CD(PC) into skin factor σ and the wellbore storage CD(A)
    // of Agarwal: σ = ln(CD(PC) / CD(A)) / 2 and back. NaN when CD(PC) is.
    virtual double GetAgarwalSigma(double CDA) const;
    virtual double GetAgarwalCD(double Sigma) const;
    // The conductivity of the high-conductivity slug method from data set
    // 0's tD/t and CD and the test well, in the conductivity unit of the
    // test's transmissivity unit; NaN for other methods and tests.
    virtual double GetHighKValue() const;
    // "K [<unit>] = <value>", empty where GetHighKValue gives nothing.
    virtual QString GetHighK() const;
    // The effective casing radius [m] of a slug test with a drained sand
    // pack, from the slug volume and the fitted line of the specific-yield
    // settings, with the sand pack's specific yield in Sy. NaN for other
    // tests; the screen radius (Sy untouched) when the settings do not use
    // the effective radius.
    virtual double GetBinkhorstEffectiveRadius(double &Sy) const;
    // The line of the report that states the effective radius and specific
    // yield (and the intake radius when the settings print it); empty while
    // the effective radius is NaN.
    virtual QString GetBinkhorstComment() const;
    // The b value of the data set's well against the test's thickness: false
    // with the message of the last failed check (thickness missing, b value
    // 0, b value greater than the thickness).
    virtual bool CheckWellBValues(const TAnalysisDatalist *AL, QString &Message) const;
    // The same for every data set in order, stopping at the first failure.
    virtual bool CheckWellBValues(QString &Message) const;
    // A solution for the pumped well's own drawdown (well-bore storage)
    // describes only the data set of the test's pumping well: false with
    // PumpedWellOnlyText for a data set of any other well, true otherwise.
    // A straight-line analysis and the time-drawdown view use no method of
    // the catalogue: true for every well.
    bool MethodHoldsFor(const TAnalysisDatalist *AL) const;
    // The same for the data sets of the analysis, true when all pass.
    bool MethodHoldsForAll() const;
    // "This analysis method is available for a single pumping well only."
    // in the language in force.
    static QString PumpedWellOnlyText();
    // The line that says a well has no aquifer in the multi-layer model yet,
    // in the language in force.
    static QString UnassignedWellText(const TWell *well);
    // For the multi-layer method, UnassignedWellText for each data set whose
    // well the analysis's layer model does not place in an aquifer, in data
    // set order; empty for every other method.
    QStringList UnassignedWellTexts();
    // Opens the advanced settings of the method: the skin dialog for
    // Papadopulos–Cooper, the layer-model editor for the multi-layer method
    // (false without an active data set), else an information message. True
    // when the user confirmed.
    virtual bool ShowMoreParams();

    // --- Edit operations of the analysis page ---------------------------------
    // Each opens its dialog through AnalysisDialogs() and changes the analysis
    // only on a confirmed, valid result (or on a valid "Apply").
    // The time limit of the data used; RedrawEvent is called after each
    // change. True when the dialog closed with OK and valid times.
    virtual bool DlgTimeRangeExecute(const QString &UnitTimeStr, TNotifyEvent RedrawEvent);
    // The comment and its font; true on OK.
    virtual bool EditComment();
    // The derivative settings, common or per data set; true on OK.
    virtual bool EditDerivative();
    // The bounds of the active data set's visible parameters and the
    // program-wide "MaxIterations" and "FitTolerance"; true on a valid OK,
    // false without an active data set.
    virtual bool EditFitSettings();
    // The exclusion rules of the active data set; RedrawEvent becomes
    // OnExcludeRange. False without an active data set.
    virtual bool EditRules(TNotifyEvent RedrawEvent);
    // Takes range and times from the dialog, rebuilds every data set's matrix
    // and calls the redraw callback. Input that fails CheckTimeRangeEdit is
    // reported in an error box and changes nothing (the result is false).
    virtual bool TimeRangeDlgApply(const TTimeRangeEdit &Dlg, TObject *Sender);
    // The derivative dialog's handlers (see EditDerivative).
    virtual void DerivDlgApply(const TDerivativeEdit &Dlg, TObject *Sender);
    virtual void DerivDlgListClick(TDerivativeEdit &Dlg);
    virtual void DerivDlgMethodChange(TDerivativeEdit &Dlg);
    virtual void DerivDlgSpacingChange(TDerivativeEdit &Dlg);
    virtual void DerivDlgSameClick(TDerivativeEdit &Dlg);

    // The results table of the analysis report page with its top left
    // corner at (Left, Top) in 0.1 mm: one row per data set (one per layer
    // for the multi-layer method) with the fitted parameters. Returns the
    // height used, 0 without data sets.
    virtual int DrawTable(TCanvas &ACanvas, int Top, int Left, int Width);
    // The comment (after the effective-radius line when that is printed),
    // word-wrapped below (Left, Top); returns its height plus 40.
    virtual int DrawComment(TCanvas &ACanvas, int Top, int Left, int Width);

    // --- Properties ----------------------------------------------------------
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime v) { FDate = v; }
    const QString &MadeBy() const { return FMadeBy; }
    void SetMadeBy(const QString &v) { FMadeBy = v; }
    const QString &Comment() const { return FComment; }
    void SetComment(const QString &v) { FComment = v; }
    const QString &Enclosure() const { return FEnclosure; }
    void SetEnclosure(const QString &v) { FEnclosure = v; }
    TVXObjectList *WLDataList() const { return FWLDataList; }
    void SetWLDataList(TVXObjectList *v) { FWLDataList = v; }
    TAnalysisTimeRange TimeRange() const { return FTimeRange; }
    void SetTimeRange(TAnalysisTimeRange v) { FTimeRange = v; }
    double TimeStart() const { return fTimeStart; }
    void SetTimeStart(double v) { fTimeStart = v; }
    double TimeEnd() const { return fTimeEnd; }
    void SetTimeEnd(double v) { fTimeEnd = v; }
    // The method of the catalogue chosen last. A straight-line analysis keeps
    // it only to go back to it: what the analysis gives asks MethodInForce.
    TMethod *Method() const { return FMethod; }
    void SetMethod(TMethod *v) { FMethod = v; }
    // The method of the catalogue whose solution the analysis uses now; none
    // while a straight line is in force.
    TMethod *MethodInForce() const { return IsLegacy() ? nullptr : FMethod; }
    TMethAssumption *MethAssumption() const { return FMethAssumption.get(); }
    TTest *Test() const { return fTest; }
    void SetTest(TTest *ATest) { fTest = ATest; }
    TMemoryStream &ChartStream() const { return *FChartStream; }
    bool ViewData() const { return FViewData; }
    void SetViewData(bool v) { FViewData = v; }
    bool ViewTypecurve() const { return FViewTypecurve; }
    void SetViewTypecurve(bool v) { FViewTypecurve = v; }
    bool ViewDataDerivation() const { return FViewDataDerivation; }
    void SetViewDataDerivation(bool v) { FViewDataDerivation = v; }
    bool ViewTypecurveDerivation() const { return FViewTypecurveDerivation; }
    void SetViewTypecurveDerivation(bool v) { FViewTypecurveDerivation = v; }
    int MarkerSize() const { return FMarkerSize; }
    void SetMarkerSize(int v) { FMarkerSize = v; }
    bool RecoveryOnly() const { return FRecoveryOnly; }
    void SetRecoveryOnly(bool v) { FRecoveryOnly = v; }
    bool Dimless() const { return FDimless; }
    void SetDimless(bool v) { FDimless = v; }
    bool TimeDrawdown() const { return FTimeDrawdown; }
    void SetTimeDrawdown(bool v) { FTimeDrawdown = v; }
    bool ViewDischarge() const { return FViewDischarge; }
    void SetViewDischarge(bool v) { FViewDischarge = v; }
    bool FillQ() const { return FFillQ; }
    void SetFillQ(bool v) { FFillQ = v; }
    TColor FillQColor() const { return FFillQColor; }
    void SetFillQColor(TColor v) { FFillQColor = v; }
    int LineWidth() const { return FLineWidth; }
    void SetLineWidth(int v) { FLineWidth = v; }
    bool DrawWaterlevelLine() const { return FDrawWaterlevelLine; }
    void SetDrawWaterlevelLine(bool v) { FDrawWaterlevelLine = v; }
    bool DrawDatapoints() const { return FDrawDatapoints; }
    void SetDrawDatapoints(bool v) { FDrawDatapoints = v; }
    bool DrawMeasuredData() const { return FDrawMeasuredData; }
    void SetDrawMeasuredData(bool v) { FDrawMeasuredData = v; }
    const QString &StrUser() const { return FStrUser; }
    void SetStrUser(const QString &v) { FStrUser = v; }
    const QString &TopAxisText() const { return FTopAxisText; }
    void SetTopAxisText(const QString &v) { FTopAxisText = v; }
    const QString &LeftAxisText() const { return FLeftAxisText; }
    void SetLeftAxisText(const QString &v) { FLeftAxisText = v; }
    const QString &QAxisText() const { return FQAxisText; }
    void SetQAxisText(const QString &v) { FQAxisText = v; }
    int LegayMethodID() const { return FLegayMethodID; }
    TDerivSetting *DerivSetting() const { return FDerivSetting.get(); }
    bool SameDeriv() const { return FSameDeriv; }
    void SetSameDeriv(bool v) { FSameDeriv = v; }
    bool ShowDefaultTypecurves() const { return FShowDefaultTypecurves; }
    void SetShowDefaultTypecurves(bool v) { FShowDefaultTypecurves = v; }
    TBlockGeometry BlockGeometry() const { return FBlockGeometry; }
    // Also passed to the prototype when it is the fracture-flow method.
    void SetBlockGeometry(TBlockGeometry v);
    TFlowState FlowState() const { return FFlowState; }
    void SetFlowState(TFlowState v);
    TPapaCalculate PapaCalculate() const { return FPapaCalculate; }
    void SetPapaCalculate(TPapaCalculate v) { FPapaCalculate = v; }
    double PapaCDA() const { return FPapaCDA; }
    void SetPapaCDA(double v) { FPapaCDA = v; }
    double PapaSF() const { return FPapaSF; }
    void SetPapaSF(double v) { FPapaSF = v; }
    bool PapaShowInReport() const { return FPapaShowInReport; }
    void SetPapaShowInReport(bool v) { FPapaShowInReport = v; }
    TFlowRegimes *FlowRegimes() const { return FFlowRegimes.get(); }
    // The multi-layer model, created with the default layers on first use.
    THemkerSolution *HS();
    THemkerSolution *HSIfCreated() const { return FHS.get(); }
    TBinkhorstSettings *BinkhorstSettings() const { return FBinkhorstSettings.get(); }
    TStreamFont &CommentFont() const { return *FCommentFont; }
    // Snapshots (TOldParam) of the parameters of removed data sets.
    TMRVObjectlist *OldParamsList() const { return FOldParamsList.get(); }
    TTypecurveList *TypecurveList() const { return FTypecurveList.get(); }
    TAnalysisDatalist *ActiveList() const { return FActiveList; }
    void SetActiveList(TAnalysisDatalist *v) { FActiveList = v; }
    const TNotifyEvent &OnRedrawChart() const { return FOnRedrawChart; }
    void SetOnRedrawChart(TNotifyEvent v) { FOnRedrawChart = std::move(v); }
    const TNotifyEvent &OnRebuildPanels() const { return FOnRebuildPanels; }
    void SetOnRebuildPanels(TNotifyEvent v) { FOnRebuildPanels = std::move(v); }
    const TNotifyEvent &OnExcludeRange() const { return FOnExcludeRange; }
    void SetOnExcludeRange(TNotifyEvent v) { FOnExcludeRange = std::move(v); }

    // Deletes every snapshot of the series from OldParamsList.
    void PurgeOldParams(const TDatalist *ADatalist);
    // For a series that leaves the test: its data set and its snapshots go,
    // so nothing keeps its address.
    void ForgetDatalist(const TDatalist *ADatalist);

protected:
    // A removed active data set is replaced by data set 0, or none.
    void Notify(TObject *item, TListNotification action) override;
    // The extreme of the data sets' dimensionless times or drawdowns.
    double DimlessExtreme(bool time, bool largest) const;
    // Creates each owned part that is still missing (a blank analysis).
    void CreateMissingParts();
    // Sets each data set's stored series index from the test's lists.
    void StoreDatalistIndices() const;
    // Rebuilds the parameters window when it shows this analysis.
    void RebuildParamsWindow();
    // ChangeAssumption; FromStraightLine (a method chosen while a straight
    // line was in force) also rebuilds the data sets when the assumptions
    // stay as they are, and keeps the line's transmissivity and storage:
    // the method the line kept to go back to is not the one in force.
    void ApplyAssumption(TAquiferType AType, TAquiferExtent AExtent, TAquiferIsotropy AIsotropy,
                         TPumprate APumprate, TWellPenetrating APenetration, const QList<int> &Kept, int Variant,
                         bool FromStraightLine);
    // True when the method prototype is of class M.
    template <class M> bool MethodIs() const { return dynamic_cast<const M *>(FMethod) != nullptr; }
    // True when the method in force is of class M (never while a straight
    // line is in force).
    template <class M> bool MethodInForceIs() const { return dynamic_cast<const M *>(MethodInForce()) != nullptr; }

    QString FComment;
    QString FMadeBy;
    QString FName;
    TDateTime FDate = 0;
    // Set by WriteData, which stores the data sets' series indices against it.
    mutable TVXObjectList *FWLDataList = nullptr;
    TAnalysisTimeRange FTimeRange = trAll;
    double fTimeEnd = 0;
    double fTimeStart = 0;
    TMethod *FMethod = nullptr;
    TAnalysisDatalist *FActiveList = nullptr;
    TTest *fTest = nullptr;
    std::unique_ptr<TMemoryStream> FChartStream;
    bool FViewDataDerivation = false;
    bool FViewTypecurve = false;
    bool FViewData = false;
    bool FViewTypecurveDerivation = false;
    std::unique_ptr<TMethAssumption> FMethAssumption;
    QString FEnclosure;
    int FMarkerSize = 0;
    bool FRecoveryOnly = false;
    bool FDimless = false;
    bool FTimeDrawdown = false;
    bool FViewDischarge = false;
    bool FFillQ = false;
    int FLineWidth = 0;
    TColor FFillQColor = 0;
    bool FDrawWaterlevelLine = false;
    bool FDrawMeasuredData = false;
    bool FDrawDatapoints = false;
    QString FStrUser;
    QString FLeftAxisText;
    QString FTopAxisText;
    QString FQAxisText;
    int FLegayMethodID = 0;
    TBlockGeometry FBlockGeometry = bgSlab;
    TFlowState FFlowState = fsSteady;
    std::unique_ptr<TDerivSetting> FDerivSetting;
    bool FSameDeriv = false;
    TNotifyEvent FOnRedrawChart;
    bool FShowDefaultTypecurves = false;
    bool FPapaShowInReport = false;
    double FPapaCDA = 0;
    double FPapaSF = 0;
    TPapaCalculate FPapaCalculate = pcWellboreOnly;
    TNotifyEvent FRedrawGraph;
    TNotifyEvent FOnExcludeRange;
    std::unique_ptr<TFlowRegimes> FFlowRegimes;
    std::unique_ptr<THemkerSolution> FHS;
    TNotifyEvent FOnRebuildPanels;
    std::unique_ptr<TBinkhorstSettings> FBinkhorstSettings;
    std::unique_ptr<TStreamFont> FCommentFont;
    std::unique_ptr<TMRVObjectlist> FOldParamsList;
    std::unique_ptr<TTypecurveList> FTypecurveList;
};

// The well of the test's first discharge series (the pumping well), or none.
const TWell *FirstPumpwell(const TTest &test);
// Distance [m] between two wells (from a well to itself its radius); NaN
// when either is missing.
double DistanceOf(const TWell *from, const TWell *to, TStatus *status);

// The program-wide default of ShowDefaultTypecurves for new analyses.
inline constexpr bool DefaultShowDefaultTypecurves = false;

// Registers TAnalysis with the object stream (loader "ReadData", storer "WriteData").
void RegisterAnalysisClasses();
