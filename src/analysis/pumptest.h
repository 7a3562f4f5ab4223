#pragma once
// The pumping test (constant rate, steps and recovery): one discharge series
// per pumping well, one water-level series per observed well, the pairs of
// discharge and water level of a step test and the settings of the step-test
// extrapolation, kept in step with the project's wells, the test's units and
// its analyses.
#include <QHash>
#include <QString>
#include <memory>

#include "analysis/test_obj.h"

class TDatapoint;
class TDischargeWaterlevel;
class TTimeDischarge;

class TPumptest : public TTest {
    RAVELIN_CLASS_NAME(TPumptest)
public:
    // A new test: empty lists, one analysis named "<new analysis name> 1",
    // no active water-level series, an empty discharge–water-level series,
    // QWLSteps 2, QWLDatapoints 5, QWLTime 1.
    TPumptest();
    // A new test with the well as its pumping well (discharge and water-level
    // series) and as the well of the discharge–water-level series.
    explicit TPumptest(TWell *APumpwell);
    // A blank test for the loader; Read creates what it owns.
    explicit TPumptest(TBlank);
    ~TPumptest() override;

    // --- Overrides of the test base ----------------------------------------
    // Base setter, then the list on every series and on DischargeWaterlevel.
    void SetWellList(TVXObjectList *AWellList) override;
    int GetGroupID() const override { return 0; }
    void InitWells(TVXObjectList *AWellList) override;
    bool WellIsUsed(const TWell *AWell) const override;
    void AddUsedWells(TWellSet &AWells) const override;
    // The analyses drop the wells' data sets, then every water-level and
    // every discharge series of the wells is deleted.
    void DeleteObjectsOfWells(const TWellSet &AWells) override;
    // wtPumpwell when a discharge series names the well, else the type of
    // its first water-level series, else (and for no well) wtNotUsed.
    TWellType GetWellType(const TWell *AWell) const override;
    // GetWellType of every well the test uses, found in one pass over its
    // series; a well not in it is not used.
    QHash<const TWell *, TWellType> WellTypes() const;
    void SetWellType(TWell *AWell, TWellType NewType) override;
    // SetWellType for each well in turn, with one pass over the series for
    // all of them.
    void SetWellTypes(const std::vector<std::pair<TWell *, TWellType>> &ARoles);
    // A new water-level series of the well, bound to the test's units,
    // appended to WaterlevelList and given the well list.
    TTimeWaterlevel *AddObsWell(TWell *AWell) override;
    // Series, extrapolation intervals, analyses and corrections in the new
    // unit; the matrices are rebuilt afterwards.
    void ConvertTime(TConvType NewTime) override;
    // Series values, static levels, horizontal positions, the step-test
    // water levels, analyses, corrections, BE levels and the thickness.
    void ConvertLength(TConvType NewLength) override;
    // Discharge rates (also constant ones), the step-test discharges and the analyses.
    void ConvertDischarge(TConvType NewDischarge) override;
    QString StandardWLReportTitle() const override;
    // Base answer; else true for either series list or a series in it.
    bool ContainsObject(const TObject *AObject) const override;
    // The common test record followed by the pumping test's own fields.
    void Read(TStream &S) override;
    void Write(TStream &S) const override;

    // The model: the well data (12 columns) and the rate steps are built
    // from the wells and discharge series, then the method's Drawdown is
    // called once per time. Checks that fail are logged to Log and the fit
    // control and give false (Out then holds NaN).
    bool CalcDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, const TVXObjectList &Params, const TVec &Times,
                       TVec &Out, TOptControl *OptControl, QStringList *Log) override;
    // The same model with its inputs built once for many evaluations.
    std::unique_ptr<TDrawdownModel> PrepareDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl,
                                                     QStringList *Log) override;
    // Drawdown (rows Y, columns X) := the model drawdown [m] at the map points
    // (X[i], Y[j]) at ATime [s] with the data set's own parameters; every well
    // a fully penetrating line of zero radius. Cells not computed are NaN.
    // False when an input is missing or a needed thickness is not given.
    virtual bool GenerateDrawdownGrid(TMtx *Drawdown, const TVec *X, const TVec *Y, TAnalysis *A,
                                      TAnalysisDatalist *AL, double ATime);
    // The dimensionless positions of the horizontal-well solution for the
    // data set's well; false (nothing written) unless the test has exactly
    // one pumping well and it is horizontal.
    virtual bool GetClontRameyDimlessParams(TAnalysisDatalist *AL, double &xD, double &yD, double &zD, double &zwD,
                                            double &LD);

    // --- Straight-line and step-test computations -----------------------------
    // The straight-line analyses (650 to 653) and the step-test analyses are
    // fitted by a least-squares line, every other analysis by the base's
    // simplex. A line takes no search: SearchFit only hands it on, and
    // ApplyFit (on the main thread) clears the fit control's messages, fits
    // and writes T and parameter 1 into the data set, or AX and BX into the
    // step-test analysis. Its stop reason is OptResConverged when it fitted
    // (and for the well-efficiency analysis, which has nothing to fit but
    // gives false), OptResNotFound when it failed: too few points, or a
    // negative or undefined transmissivity, with its message.
    TFitResult SearchFit(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl) override;
    bool ApplyFit(const TFitResult &Result, TOptControl *OptControl) override;
    // The line to draw, s = ax·log10(x) + bx in test units (straight-line
    // analyses, from the data set's T and S), or s = ax·Q + bx (specific
    // capacity and well losses). False for every other analysis.
    bool GetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double &ax, double &bx) override;
    // The inverse: sets T and parameter 1 from a line drawn by the user, or AX
    // and BX of any step-test analysis. False, changing nothing, for no
    // analysis, another kind of analysis, or a line that gives no positive
    // transmissivity.
    bool SetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double ax, double bx) override;
    // The time from which the Cooper–Jacob approximation holds (u below the
    // setting CJCondition), in the test's time unit; for Cooper–Jacob III in
    // time per map length unit squared. 0 for every other analysis.
    virtual double GetCJCondition(TAnalysis *A, TAnalysisDatalist *AL);
    // AMtx := one row per discharge–water-level pair: the discharge (test
    // unit) and the drawdown divided by the discharge in L³/T. Unchanged when
    // there are no pairs.
    virtual void MakeWellLossesMtx(TMtx *AMtx);
    // The step-test extrapolation: checks the pumping well's data, runs the
    // dialog and on OK stores the steps, the intervals and the pairs of rate
    // and extrapolated drawdown. Every s(w) cell is read before anything is
    // changed: one that is not a number is reported and nothing changes.
    // True when the pairs were replaced.
    virtual bool InterpolateDischargeWL();

    TTestKind Kind() const override { return TTestKind::tkPumptest; }
    TMRVObjectlist *WaterlevelList() const override { return FWaterlevelList.get(); }
    TMRVObjectlist *DischargeList() const override { return FDischargeList.get(); }

    // --- Pumping wells -------------------------------------------------------
    // AddPumpwellOnly, then AddObsWell for the same well; the discharge series.
    virtual TTimeDischarge *AddPumpwell(TWell *APumpwell);
    // A new discharge series of the well, appended and given the well list;
    // the well becomes the well of DischargeWaterlevel.
    virtual TTimeDischarge *AddPumpwellOnly(TWell *APumpwell);
    virtual bool IsPumpwell(const TWell *AWell) const;
    // The rate of the well's first discharge series at ATime: its constant
    // rate, else the rate of the first point whose time is at least ATime;
    // NaN without a series or after the last point.
    virtual double CurrentDischargeRate(const TWell *AWell, double ATime) const;
    // Edits a new data correction; on OK it joins the global corrections
    // (when marked global) or WL's own, on Cancel it is freed.
    virtual bool AddCorrection(TTimeWaterlevel *WL);
    // Names of the pumping wells in list order, joined by ", ".
    virtual QString PumpwellNames() const;
    // The mean rate of the discharge series at AIndex; NaN outside the list.
    virtual double GetAverageDischarge(int AIndex) const;
    // The largest MaxY (smallest MinY) of the discharge series; 0 without any.
    virtual double GetMaxDischarge() const;
    virtual double GetMinDischarge() const;
    // Checks every discharge series: 1 when all are valid; else the code of
    // the first faulty one, whose well's name goes into BuggyWell:
    //   −1 constant rate missing, −2 no points or a row without a rate,
    //   −3 a rate below 0, a constant rate not above 0 or no rate above 0.
    // A series with consecutive equal rates (−4) is offered for merging
    // (each such series is asked about) and then counts as valid.
    virtual int CheckDischarges(QString &BuggyWell);
    // Always NaN.
    virtual double XPressR() const;
    // The user texts of the discharge series, each after one blank, leading
    // blanks removed.
    virtual QString GetDischargeUserTest() const;
    // Input box for the custom discharge report title; true when confirmed.
    virtual bool EditDischargeReportTitle();
    // The first analysis whose class is exactly the well-loss analysis.
    virtual TAnalysis *FirstWellLosses() const;

    // The custom discharge report title, else the standard one.
    QString DischargeReportTile() const;

    // Time of the last point of the first discharge series with rate and
    // time above 0; NaN without one. Setting it moves that point (or adds
    // one at the constant rate) and rebuilds the series' matrix.
    double XPressPumptime() const;
    void SetXPressPumptime(double x);

    // --- Properties ----------------------------------------------------------
    TTimeWaterlevel *ActiveWaterlevel() const { return FActiveWaterlevel; }
    void SetActiveWaterlevel(TTimeWaterlevel *v) { FActiveWaterlevel = v; }
    TDischargeWaterlevel *DischargeWaterlevel() const { return FDischargeWaterlevel.get(); }
    double QWLTime() const { return FQWLTime; }
    void SetQWLTime(double v) { FQWLTime = v; }
    int QWLSteps() const { return FQWLSteps; }
    void SetQWLSteps(int v) { FQWLSteps = v; }
    int QWLDatapoints() const { return FQWLDatapoints; }
    void SetQWLDatapoints(int v) { FQWLDatapoints = v; }
    const QString &CustomDischargeReportTitle() const { return FCustomDischargeReportTitle; }
    void SetCustomDischargeReportTitle(const QString &v) { FCustomDischargeReportTitle = v; }
    // Step-test extrapolation, one point per step: X the interval Δt (test
    // time unit), Y the number of data points.
    TMRVObjectlist *QWLExtrapolate() const { return FQWLExtrapolate.get(); }
    TTimeDischarge *DischargeSeries(int index) const;
    TTimeWaterlevel *WaterlevelSeries(int index) const;

    // The largest QWLSteps of an old file that is taken as real; above it
    // (or below 0) the file is corrupt.
    static constexpr int MaxLegacyQWLSteps = 1000;

protected:
    struct TNoAnalysis {};
    // The owned parts of a new test without its first analysis; the most
    // derived constructor adds it, so that it sees the test's own kind.
    explicit TPumptest(TNoAnalysis);
    // Appends the first analysis, named after what a new analysis of this
    // kind of test is called, followed by " 1".
    void AddFirstAnalysis();

private:
    class TWaterlevelOwnerList;
    // Binds the filter and the own corrections of a series to the test's units.
    void BindWaterlevel(TTimeWaterlevel *WL);
    // Rebuilds every series' matrix, then every analysis's data.
    void RefreshAfterConversion();
    // Deletes every discharge series of the well, from the end of the list.
    void DeleteDischarges(const TWell *AWell);
    TTimeWaterlevel *FirstWaterlevelOf(const TWell *AWell) const;
    void ReadLegacyExtrapolation(TStream &S);

    TTimeWaterlevel *FActiveWaterlevel = nullptr;
    // While many series leave together, the analyses have already let go
    // of them: the list does not ask every analysis again for each one.
    bool FAnalysesForgotSeries = false;
    std::unique_ptr<TDischargeWaterlevel> FDischargeWaterlevel;
    double FQWLTime = 0;
    int FQWLSteps = 0;
    int FQWLDatapoints = 0;
    QString FCustomDischargeReportTitle;
    std::unique_ptr<TMRVObjectlist> FDischargeList;
    std::unique_ptr<TMRVObjectlist> FWaterlevelList;
    std::unique_ptr<TMRVObjectlist> FQWLExtrapolate;
};

// Registers the pumping test with the object stream (loader "Read", storer "Write").
void RegisterPumptestClasses();
