#pragma once
// One data set of an analysis: a link to a measured series of the test, the
// data set's own copy of the method's parameters (in the test's units), the
// time intervals excluded from the fit, its derivative setting, and the
// analysis matrix that charts, fit and statistics read.
//
// The analysis matrix has n rows × 4 columns: time in the test's time unit
// (the equivalent time for recovery data), drawdown in the test's length unit
// after all corrections, its derivative with respect to ln t, and the use
// flag (> 0: the row takes part in fit and statistics; 0: excluded by a rule).
// The data set knows nothing of its analysis or test: everything it needs of
// them comes in as arguments of UpdateMtx, EditRules and RelinkDatalist.
#include <QString>
#include <memory>
#include <vector>

#include "analysis/analysis_settings.h"
#include "model/data_callbacks.h"
#include "model/object_stream.h"
#include "model/units.h"
#include "platform/numeric.h"
#include "platform/prompts.h"

class TDatalist;
class TMethodParam;
struct TExcludeDataEdit;

// Which part of the time axis enters an analysis (stored as one byte). The
// chart library's interval record owns the plain name TTimeRange.
enum TAnalysisTimeRange : std::uint8_t { trAll = 0, trBefore = 1, trAfter = 2, trBetween = 3 };

// A closed time interval [TimeStart, TimeEnd] (test time unit) whose rows are
// left out of the fit. A rule whose start lies after its end excludes nothing.
class TExcludeRule : public TObject {
    RAVELIN_CLASS_NAME(TExcludeRule)
public:
    TExcludeRule() = default;
    TExcludeRule(double ATimeStart, double ATimeEnd) : FTimeStart(ATimeStart), FTimeEnd(ATimeEnd) {}
    explicit TExcludeRule(TBlank) {}

    // Copies both times; a null source changes nothing.
    virtual void Assign(const TExcludeRule *Source);
    // TimeStart, then TimeEnd (float64 each).
    virtual void Read(TStream &S);
    virtual void Write(TStream &S) const;

    // True when TimeStart ≤ t ≤ TimeEnd.
    bool Covers(double t) const { return FTimeStart <= t && t <= FTimeEnd; }

    double TimeStart() const { return FTimeStart; }
    void SetTimeStart(double v) { FTimeStart = v; }
    double TimeEnd() const { return FTimeEnd; }
    void SetTimeEnd(double v) { FTimeEnd = v; }

private:
    double FTimeStart = 0;
    double FTimeEnd = 0;
};

class TAnalysisDatalist : public TObject {
    RAVELIN_CLASS_NAME(TAnalysisDatalist)
public:
    // Links the series (not owned), copies the derivative setting (the default
    // one for none) and builds the matrix over the whole time range with the
    // data set's own derivative setting.
    TAnalysisDatalist(TDatalist *ADatalist, const TDerivSetting *ADerivSetting);
    // The same, with the matrix built for the time range ARange from StartTime
    // to EndTime (trBefore and trAfter use StartTime alone).
    static std::unique_ptr<TAnalysisDatalist> CreateWithTimeLimits(TDatalist *ADatalist, TAnalysisTimeRange ARange,
                                                                   double StartTime, double EndTime,
                                                                   const TDerivSetting *ADerivSetting);
    // A blank data set for the loader: no series, empty lists, an empty
    // matrix and the default derivative setting.
    explicit TAnalysisDatalist(TBlank);
    ~TAnalysisDatalist() override;
    TAnalysisDatalist(const TAnalysisDatalist &) = delete;
    TAnalysisDatalist &operator=(const TAnalysisDatalist &) = delete;

    // Rebuilds the analysis matrix from the series' matrix (column 0 time, last
    // column the corrected drawdown): the rows of the time range, use flags by
    // the rules, the recovery after the end of pumping when Recovery is set
    // (QMtx: the first discharge series' matrix, rows of end time and rate),
    // magnitudes when Absolute is set, and the derivative by AnalysisDeriv when
    // UseAnalysisDeriv is set (and it is given), else by the own setting.
    // Without a linked series nothing changes. Does not call the redraw event.
    virtual void UpdateMtx(TAnalysisTimeRange ARange, double StartTime, double EndTime, bool Recovery,
                           const TMtx *QMtx, bool Absolute, bool UseAnalysisDeriv,
                           const TDerivSetting *AnalysisDeriv);

    // Extremes of the matrix, with neutral answers for too few rows:
    // 0 when empty; row 0's time, or with GreaterZero the first time > 0
    // (the last row's time when there is none).
    virtual double MinTime(bool GreaterZero) const;
    // 1 when empty, else the largest time.
    virtual double MaxTime() const;
    // 1 for fewer than two rows, else the largest drawdown.
    virtual double MaxDrawdown() const;
    // 0 when empty; the smallest drawdown, or with GreaterZero the smallest
    // drawdown > 0 (0 when there is none).
    virtual double MinDrawdown(bool GreaterZero) const;
    // The smallest value > 0 of drawdown and derivative, at least 1e-10
    // (1e-10 when there is none).
    virtual double MinDiagnosticDrawdown() const;

    // Opens the exclusion dialog for the rules. TimeString is the description
    // of the test's time unit; RedrawEvent is called (with the data set as
    // sender) each time the rules are replaced, by Apply or by OK. Rules
    // applied with Apply stay when the dialog is then cancelled. True on OK.
    virtual bool EditRules(const QString &TimeString, TNotifyEvent RedrawEvent);
    virtual int NumberOfVisibleParams() const;
    // AMtx := the series' rows of the time range as (time, drawdown before
    // corrections), n × 2. Nothing happens without a series, a series matrix
    // with a drawdown column, or AMtx.
    virtual void MakeDataMtx(TAnalysisTimeRange ARange, double StartTime, double EndTime, TMtx *AMtx) const;
    // The visible parameters as one line: "T [m²/s]: 1.00E-3;   S: …;   ".
    virtual QString GetParamString() const;
    // Unit changes of the test: the parameters, and for time the rules. The
    // matrix is left for the analysis to rebuild.
    virtual void ConvertLength(TConvType NewLength);
    virtual void ConvertTime(TConvType NewTime, TConvType OldTime);
    virtual void ConvertTransmissivity(TConvType NewT);

    // Record: series index (int32), parameter list, rule list, and from file
    // version 5.9 on the derivative setting. The series link and the matrix
    // are restored afterwards by the analysis.
    virtual void ReadData(TStream &S);
    virtual void WriteData(TStream &S) const;

    // The series point nearest to Timevalue (compared on log10 t with UseLog):
    // an exact hit at once, else the last of the nearest points. Its time and
    // corrected drawdown go to ATime and ADrawdown. False, writing nothing,
    // for a series without rows or Timevalue not > 0.
    bool GetNearestPoint(double Timevalue, bool UseLog, double &ATime, double &ADrawdown) const;
    // Links another series (not owned); the matrix is not rebuilt.
    void SetDatalist(TDatalist *ADatalist) { fDatalist = ADatalist; }
    // Links the series at position DataListIndex of AList; an index outside
    // the list raises the list's EListError (the caller drops the data set).
    void RelinkDatalist(const TVXObjectList &AList);
    void SetOnRedrawExclude(TNotifyEvent Event) { FOnRedrawExclude = std::move(Event); }

    TDatalist *Datalist() const { return fDatalist; }
    // Position of the series in the test's water-level list as stored: −1 not
    // in it, −2 another kind of test. The analysis sets it before writing.
    int DataListIndex() const { return fDataListIndex; }
    void SetDataListIndex(int v) { fDataListIndex = v; }

    TMRVObjectlist &MethodParams() const { return *FMethodParams; }
    // Replaces the parameter list and hands the previous one back.
    std::unique_ptr<TMRVObjectlist> SetMethodParams(std::unique_ptr<TMRVObjectlist> v);
    int ParamCount() const { return FMethodParams->Count(); }
    TMethodParam *Param(int index) const;

    TMRVObjectlist &Rules() const { return *FRules; }
    std::unique_ptr<TMRVObjectlist> SetRules(std::unique_ptr<TMRVObjectlist> v);

    const TMtx &Mtx() const { return FMtx; }
    void SetMtx(const TMtx &v) { FMtx = v; }

    TDerivSetting &DerivSetting() const { return *FDerivSetting; }
    std::unique_ptr<TDerivSetting> SetDerivSetting(std::unique_ptr<TDerivSetting> v);

protected:
    // Applies the rules listed in the exclusion dialog unless it closed with
    // Cancel: they replace the data set's rules and the redraw event fires.
    // ModalResult is mrNone while the dialog stays open (Apply).
    virtual void ExcludeDlgClose(const TExcludeDataEdit &Dialog, TModalResult ModalResult);

private:
    TDatalist *fDatalist = nullptr;
    int fDataListIndex = 0;
    std::unique_ptr<TMRVObjectlist> FMethodParams;
    TMtx FMtx;
    std::unique_ptr<TMRVObjectlist> FRules;
    std::unique_ptr<TDerivSetting> FDerivSetting;
    TNotifyEvent FOnRedrawExclude;
};

// Registers TExcludeRule ("Read"/"Write") and TAnalysisDatalist
// ("ReadData"/"WriteData") with the object stream.
void RegisterAnalysisDatalistClasses();
