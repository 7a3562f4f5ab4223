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

#include "model/aquifer_types.h"
#include "model/mrv_types.h"
#include "model/object_stream.h"
#include "model/units.h"
#include "model/well.h"
#include "platform/numeric.h"

class TAnalysis;
class TAnalysisDatalist;
class TBarometricCorrection;
class TBufferList;
class TDataCorrection;
class TDatalist;
class TDimlessList;
class TOptControl;
class TPressureWaterlevel;
class TTimeWaterlevel;
class TTrendCorrection;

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
    // The group of the tests list in which the test is shown; −1 here.
    virtual int GetGroupID() const;
    // SetWellList, then every analysis's InitWells with the well list.
    virtual void InitWells(TVXObjectList *AWellList);
    // True as soon as one analysis (in list order) uses the well.
    virtual bool WellIsUsed(const TWell *AWell) const;
    // Every analysis drops what belongs to the well, in list order.
    virtual void DeleteWellObjects(const TWell *AWell);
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

// Registers TTest with the object stream (loader "Read", storer "Write").
void RegisterTestClasses();
