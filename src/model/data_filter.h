#pragma once
// The data filter of a water-level series: it thins the points that analyses
// and charts use, without deleting any measured point. It keeps a point when
// enough time has passed, when the logarithm of the time has advanced by a
// step, or when the level (or the corrected drawdown) has changed enough;
// optionally it also keeps every point that falls exactly on a rate change.
#include <QString>
#include <cstdint>

#include "model/data_callbacks.h"
#include "model/object_stream.h"
#include "platform/numeric.h"

struct TDataFilterEdit;

// Kind of filter, stored as one byte.
enum TFilterType : std::uint8_t { ftTime = 0, ftDrawdown = 1, ftFinalDrawdown = 2, ftLogTime = 3 };

class TDataFilter : public TObject {
    RAVELIN_CLASS_NAME(TDataFilter)
public:
    // A new filter: disabled, keeps the points at rate changes, filters by
    // change of water level with no step given.
    TDataFilter();
    TDataFilter(const TDataFilter &) = delete;
    TDataFilter &operator=(const TDataFilter &) = delete;

    // The filter dialog. DoRedraw becomes OnRedraw; EnableCorrections offers
    // the final-drawdown kind and the rate-change choice. True on OK; Enabled
    // is not changed.
    virtual bool Edit(TNotifyEvent DoRedraw, bool EnableCorrections);
    // Filters time–level pairs (the first min(DataX.size(), DataY.size())
    // of them) into FilteredData (n × 2) and returns its number of rows; 0,
    // with FilteredData untouched, for no data. Unusable settings leave the
    // data unfiltered.
    virtual int FilterData(const TVec &DataX, const TVec &DataY, const TVXObjectList *DischargeList,
                           TMtx &FilteredData) const;
    // Filters whole rows of a computation matrix by the change of its last
    // column; 0, with FilteredData untouched, for no rows, a missing DeltaS
    // or the time kind.
    virtual int FilterData(const TMtx &Data, const TVXObjectList *DischargeList, TMtx &FilteredData) const;
    // Whether the value of the chosen kind is usable.
    virtual bool IsValid() const;
    // Convert DeltaT (DeltaS) from the test's current unit to the new one.
    virtual void ConvertTime(TConvType NewTime);
    virtual void ConvertLength(TConvType NewLength);
    // Takes the settings from the open filter dialog, then redraws when they
    // pass the dialog's check. Does nothing while no dialog is open.
    virtual void ApplyFilter(TObject *Sender);
    virtual void Read(TStream &S);
    virtual void Write(TStream &S) const;

    // One line describing the settings.
    QString Description() const;
    // The test's units; raise an exception while the callback is unset.
    TConvType Unit_L() const;
    TConvType Unit_T() const;

    double DeltaT() const { return FDeltaT; }
    void SetDeltaT(double v) { FDeltaT = v; }
    bool DataChangeQ() const { return FDataChangeQ; }
    void SetDataChangeQ(bool v) { FDataChangeQ = v; }
    double DeltaS() const { return FDeltaS; }
    void SetDeltaS(double v) { FDeltaS = v; }
    TFilterType FilterType() const { return FFilterType; }
    void SetFilterType(TFilterType v) { FFilterType = v; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v) { FEnabled = v; }
    int PointPerDecade() const { return FPointPerDecade; }
    void SetPointPerDecade(int v) { FPointPerDecade = v; }
    const TUnitFunction &OnGetUnit_L() const { return FOnGetUnit_L; }
    void SetOnGetUnit_L(TUnitFunction v) { FOnGetUnit_L = std::move(v); }
    const TUnitFunction &OnGetUnit_T() const { return FOnGetUnit_T; }
    void SetOnGetUnit_T(TUnitFunction v) { FOnGetUnit_T = std::move(v); }
    const TNotifyEvent &OnApplyFilter() const { return FOnApplyFilter; }
    void SetOnApplyFilter(TNotifyEvent v) { FOnApplyFilter = std::move(v); }
    const TNotifyEvent &OnRedraw() const { return FOnRedraw; }
    void SetOnRedraw(TNotifyEvent v) { FOnRedraw = std::move(v); }

private:
    // The end times of all rate steps of the discharge series, ascending,
    // missing times left out; empty when rate changes are not kept.
    std::vector<double> RateChangeTimes(const TVXObjectList *DischargeList) const;
    // The rows of the pairs that the chosen kind keeps; all rows when the
    // settings leave the data unfiltered.
    std::vector<Eigen::Index> KeptRows(const TVec &X, const TVec &Y, Eigen::Index n,
                                       const std::vector<double> &changes) const;

    double FDeltaT;
    bool FDataChangeQ = true;
    double FDeltaS;
    TFilterType FFilterType = ftDrawdown;
    bool FEnabled = false;
    TUnitFunction FOnGetUnit_L;
    TUnitFunction FOnGetUnit_T;
    TNotifyEvent FOnApplyFilter;
    TNotifyEvent FOnRedraw;
    std::int32_t FPointPerDecade = 0;
    // The dialog while Edit shows it; ApplyFilter reads it.
    TDataFilterEdit *FOpenDialog = nullptr;
};

// Registers the filter with the object stream.
void RegisterDataFilterClasses();
