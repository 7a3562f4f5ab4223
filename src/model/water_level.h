#pragma once
// The water levels of one observed well over time, with the well's own
// corrections and its data filter. The last column of its computation matrix
// is the value that analyses use: the corrected drawdown.
#include <memory>

#include "model/data_filter.h"
#include "model/data_series.h"
#include "model/well.h"

class TDataCorrection;
class TTrendCorrection;

class TTimeWaterlevel : public TDatalist {
    RAVELIN_CLASS_NAME(TTimeWaterlevel)
public:
    // A new series: no static level, a new filter, an observation well, no
    // horizontal-well position and no corrections.
    TTimeWaterlevel();
    // A blank series for the loader (a new filter and an empty correction list).
    explicit TTimeWaterlevel(TBlank);
    ~TTimeWaterlevel() override;

    // Record: well type, static level, horizontal-well position [5.9], own
    // corrections, the filter, then the common series tail.
    void ReadData(TStream &S) override;
    void WriteData(TStream &S) const override;
    // Extremes of the last matrix column when the matrix has rows, else of the points.
    double MaxY() const override;
    double MinY() const override;
    // Rebuilds the matrix: time, level, drawdown, and with corrections one
    // column per global correction, one per own correction and the corrected
    // drawdown last; the filter runs before (time or level kinds) or after
    // (final-drawdown kind) the corrections. GlobalCorr holds the test's
    // global corrections, QList its discharge series; either may be absent.
    void RefreshMTX(const TVXObjectList *GlobalCorr = nullptr, const TVXObjectList *QList = nullptr,
                    bool MakeABS = false) override;
    // Searches the matrix (level column when the static level is exactly 0,
    // else the drawdown column) and returns a matrix row, or −1.
    int FindDataPoint(double AX, double AY, double ADeltaX, double ADeltaY) const override;

    // The value of the own correction at IndexOfCorrection at the time of the point.
    virtual double GetDeltaS(int IndexOfCorrection, const TDatapoint *ADatapoint) const;
    // Adds the offset to every time, then drops the leading points whose time is negative.
    virtual void AddTimeOffset(double ATimeOffset);
    // Imports a data-logger export through the import wizard (the file from
    // the open dialog with ShowOpenDialog, else AFilename), with the well's
    // altitudes as datums. On OK CoordinateSystem becomes the wizard's choice
    // and the points the wizard's rows (time in Unit_X, value in Unit_Y);
    // Cancel, or a wizard that gave no row, leaves the points and gives false.
    bool ImportLogger(TConvType Unit_X, TConvType Unit_Y, TCoordinateSystem &CoordinateSystem,
                      bool ShowOpenDialog, const QString &AFilename) override;
    // Imports a logger file without the wizard, with the named setting
    // Settingsname of the logger settings file: times from the test start
    // StartTime (or from the file's first row while UseTestTime is off) in
    // Unit_Time, values converted to Unit_Data and rebased to the setting's
    // reference system (asking for a missing well altitude), rows before
    // t = 0 dropped, thinned by the setting's filter. A row at t = 0 sets the
    // static level. On success CoordinateSystem becomes the setting's
    // reference; on failure the series, the well and CoordinateSystem stay
    // as they were and the result is false.
    // Imports a table of times and levels (ImportFile) whose levels are given
    // in CoordinateSystem, and stores them as depths: with sea level or
    // benchmark the well's altitude or benchmark altitude, in Unit_L, minus
    // the level. A missing altitude is asked for before the file is read and
    // stored in the well on success; without an answer nothing is imported.
    bool ImportFileInReference(const QString &AFilename, TCoordinateSystem CoordinateSystem, TConvType Unit_L);
    virtual bool ImportLoggerData(const QString &AFilename, const QString &Settingsname, TConvType Unit_Time,
                                  TConvType Unit_Data, TCoordinateSystem &CoordinateSystem, TDateTime StartTime);

    double StaticWaterlevel() const { return FStaticWaterlevel; }
    void SetStaticWaterlevel(double v) { FStaticWaterlevel = v; }
    TDataFilter *Filter() const { return FFilter.get(); }
    void SetFilter(std::unique_ptr<TDataFilter> v) { FFilter = std::move(v); }
    TWellType WellType() const { return FWellType; }
    void SetWellType(TWellType v) { FWellType = v; }
    double HorzWellPosition() const { return FHorzWellPosition; }
    void SetHorzWellPosition(double v) { FHorzWellPosition = v; }
    // The own corrections (owned; every item a TDataCorrection).
    TMRVObjectlist *Corrections() const { return FCorrections.get(); }
    TDataCorrection *Correction(int index) const;

private:
    // The trend correction fills its reference data through the grid helpers.
    friend class TTrendCorrection;

    double FStaticWaterlevel = 0;
    std::unique_ptr<TDataFilter> FFilter;
    TWellType FWellType = wtPumpwell;
    double FHorzWellPosition;
    std::unique_ptr<TMRVObjectlist> FCorrections;
};

// Registers the water-level series with the object stream.
void RegisterWaterLevelClasses();
