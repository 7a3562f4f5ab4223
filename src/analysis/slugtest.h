#pragma once
// The slug test: the water level in one test well is changed suddenly and
// its return to rest is recorded. The test holds the well's single water-level
// series and the water level at time 0, from which the initial head change H0
// follows. Its model feeds H0 to the slug solutions in place of the aquifer
// thickness; the straight-line methods of Hvorslev, Bouwer and Rice and Dagan
// fit a line to log10 of the normalised head over time and derive the
// hydraulic conductivity from the well geometry. The test also estimates the
// specific yield of a drained sand pack (see specific_yield.h).
#include <QString>
#include <limits>
#include <memory>

#include "analysis/test_obj.h"

struct TSyDialogData;

// The Bouwer–Rice curves A, B and C of x = L/rw, and ln(Re/rw) of a well.
struct TBouwerRiceFactor {
    double A = 0, B = 0, C = 0; // the curve values at x
    double x = 0;               // L / rw
    double Value = 0;           // ln(Re/rw)
};
// ln(Re/rw) for screen length L, intake radius rw, aquifer thickness D and b
// value b (all in metres): fully penetrating 1/(1.1/ln(L/rw) + C/x), else
// 1/(1.1/ln(b/rw) + (A + B·min(ln((D − b)/rw), 6))/x).
TBouwerRiceFactor BouwerRiceFactor(double L, double rw, double D, double b, bool FullyPenetrating);

class TSlugtest : public TTest {
    RAVELIN_CLASS_NAME(TSlugtest)
public:
    // A new test: an empty series bound to the test's units, one analysis
    // named "<new analysis name> 1" with the series as its data set, WLt0
    // missing.
    TSlugtest();
    // A blank test for the loader; Read creates what it owns.
    explicit TSlugtest(TBlank);
    ~TSlugtest() override;

    // --- Overrides of the test base ----------------------------------------
    // Base setter, then the series' well list.
    void SetWellList(TVXObjectList *AWellList) override;
    // The slug model: one head [m] per time [s], with H0 [m] in place of the
    // thickness. False without data set, times or output, and with the
    // message "[Error] - Initial change of WL is 0" when H0 is 0.
    bool CalcDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, const TVXObjectList &Params, const TVec &Times,
                       TVec &Out, TOptControl *OptControl, QStringList *Log) override;
    // The slug model with H0 and the well data built once; the H0 message is
    // given here.
    std::unique_ptr<TDrawdownModel> PrepareDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl,
                                                     QStringList *Log) override;
    int GetGroupID() const override { return 1; }
    void InitWells(TVXObjectList *AWellList) override;
    // True exactly for the test well (the analyses are not asked).
    bool WellIsUsed(const TWell *AWell) const override;
    void AddUsedWells(TWellSet &AWells) const override;
    // The analyses drop the wells; the test well's removal resets the test.
    void DeleteObjectsOfWells(const TWellSet &AWells) override;
    // wtPumpwell for the test well, wtNotUsed for any other and for none.
    TWellType GetWellType(const TWell *AWell) const override;
    // wtPumpwell makes the well the test well; any other type for the test
    // well empties the series and clears the levels.
    void SetWellType(TWell *AWell, TWellType NewType) override;
    // Makes the well the test well; returns the series.
    TTimeWaterlevel *AddObsWell(TWell *AWell) override;
    // The automatic fit (FitData is the search followed by the writing).
    // Hvorslev, Bouwer–Rice and Dagan: the straight-line fit, which finds K
    // and the intercept BX and reports its failures as it searches; any other
    // method: the common simplex fit. The search changes nothing but the fit
    // control and may run on the fit thread.
    TFitResult SearchFit(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl) override;
    // A converged straight-line result is written into K and BX without a
    // further message; a failed one writes nothing.
    bool ApplyFit(const TFitResult &Result, TOptControl *OptControl) override;
    // Slope per test time unit and intercept of the line of a straight-line
    // analysis, and its inverse.
    bool GetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double &ax, double &bx) override;
    bool SetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double ax, double bx) override;
    // A straight-line analysis compares its normalised heads h/h0 with its
    // line, 10^(ax·t + bx); every other analysis with the model heads.
    bool GetTimeDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, TVec &thetime, TVec &sobs, TVec &scals,
                          QStringList *Log = nullptr) override;
    // The series' times, its filter and corrections, the analyses; then the
    // matrices are rebuilt.
    void ConvertTime(TConvType NewTime) override;
    // The series' levels, static level, WLt0, filter and corrections, the
    // analyses, the BE levels and the thickness; then the matrices are rebuilt.
    void ConvertLength(TConvType NewLength) override;
    QString StandardWLReportTitle() const override;
    // Base answer; else true for the series.
    bool ContainsObject(const TObject *AObject) const override;
    // The common test record, WLt0 and the series' record.
    void Read(TStream &S) override;
    void Write(TStream &S) const override;

    TTestKind Kind() const override { return TTestKind::tkSlugtest; }
    TTimeWaterlevel *Waterlevel() const override { return FWaterlevel.get(); }
    // H0 = WLt0 − static level of the series when both are present, else 0
    // (test length unit).
    double InitalChange() const override;

    // --- Slug-test operations ------------------------------------------------
    // rc (casing radius), rw (intake radius: r(w) when the well uses it, else
    // the screen radius) and L (screen length) in metres; each missing or not
    // above 0 makes the result false. The specific-yield settings of A may
    // put the borehole radius in place of rw and the effective casing radius
    // in place of rc. Adds "r(w) [m]=…" to Stats.
    virtual bool GetWellGeometry(const TWell *AWell, double &rc, double &rw, double &L, const TAnalysis *A);
    // The geometry factor of Bouwer–Rice (ln(Re/rw)) and Dagan (1/P) for the
    // data set's well; with WriteStats the factors go to Stats. NaN for other
    // methods.
    virtual double LineFitConductivity(const TAnalysis *A, const TAnalysisDatalist *AL, double L, double rw,
                                       bool WriteStats);
    // Recomputes the four results of the specific-yield dialog.
    virtual void UpdateSyDialog(TSyDialogData &Data);
    // The check of the specific-yield dialog on OK while the effective radius
    // is in use: a slug volume that is no number, a desaturated length not
    // below H0, or any other error shows a warning and keeps it open.
    virtual void CheckSandPackDesaturation(TSyDialogData &Data, bool &CanClose);
    // ln(Re/rw) of the test well from its geometry alone; NaN when a value
    // is missing.
    virtual double GetBouwerRiceValue() const;
    // Runs the specific-yield dialog for the active analysis; true on OK,
    // when its settings (and, with "Apply time range", the active data set's
    // exclusion rules) have taken the dialog's values.
    virtual bool CalculateEffectiveRadius();

    // --- Properties ----------------------------------------------------------
    double WLt0() const { return FWLt0; }
    void SetWLt0(double v) { FWLt0 = v; }
    // After a logger import that took the level of its row at t = 0 as the
    // series' static level (as it does for a pumping test): in a slug test
    // that level is the water level at t = 0, the start of the slug, and
    // the static level stays `staticBefore`, the one before the import. The
    // level becomes WLt0 when the slug rule takes it (the two levels differ);
    // otherwise WLt0 stays and the rule's message, naming the field `field`,
    // is returned. Empty when taken or when the import had no row at t = 0.
    QString TakeImportedLevelAtStart(double staticBefore, const QString &field);

private:
    // Binds the series' filter and corrections to the test's units.
    void BindWaterlevel();
    // The series without well, points and levels.
    void ClearWaterlevel();
    // After the test well left: the series emptied, the analyses replaced by
    // one new, active analysis of the series.
    void Reset();
    // A new analysis of the series named as the first one of a new test.
    TAnalysis *AddFirstAnalysis();
    // The series' matrix with the global corrections, then every analysis's data.
    void RefreshAfterConversion();
    // The well of the data set's series.
    static const TWell *WellOf(const TAnalysisDatalist *AL);
    // The geometry of a line that Get/SetLineParams may draw for Bouwer–Rice
    // and Dagan: a valid geometry, a positive thickness, a b value inside the
    // aquifer for a partially penetrating well and, for Dagan, L/rw ≥ 50.
    bool LineGeometryUsable(const TAnalysis *A, const TAnalysisDatalist *AL, double &rc, double &rw, double &L);
    // The line of Bouwer–Rice and Dagan for Get/SetLineParams: the method's
    // name, the geometry checks, the factor F with its notes and r(w) in
    // Stats; false when no line may be drawn.
    bool BouwerRiceLine(const TAnalysis *A, const TAnalysisDatalist *AL, double &rc, double &L, double &F);
    // rc, rw and L of GetWellGeometry without the line in Stats (the fit
    // thread leaves Stats alone).
    bool WellGeometry(const TWell *AWell, double &rc, double &rw, double &L, const TAnalysis *A) const;
    // The geometry factor of LineFitConductivity without Stats.
    double LineFactor(const TAnalysis *A, const TAnalysisDatalist *AL, double L, double rw) const;
    // The straight-line search: K [m/s] and the intercept in Found, or false
    // with the reasons in Messages.
    bool LineFit(const TAnalysis *A, const TAnalysisDatalist *AL, QStringList &Messages, double &K,
                 double &Intercept) const;

    double FWLt0 = std::numeric_limits<double>::quiet_NaN();
    std::unique_ptr<TTimeWaterlevel> FWaterlevel;
};

// Registers the slug test with the object stream (loader "Read", storer "Write").
void RegisterSlugtestClasses();
