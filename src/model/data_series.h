#pragma once
// Measured data of a test: points (x, y) and the series that hold them. A
// series keeps its values in the units of its test and stores none; analyses,
// charts and the fit read its computation matrix (MTX), which RefreshMTX
// rebuilds after every change of the points.
#include <QString>
#include <vector>

#include "model/mrv_types.h"
#include "model/object_stream.h"
#include "model/units.h"
#include "platform/numeric.h"

class TWell;

// One point of a series; what X and Y mean depends on the series.
class TDatapoint : public TObject {
    RAVELIN_CLASS_NAME(TDatapoint)
public:
    TDatapoint(double AX, double AY) : FY(AY), FX(AX) {}
    explicit TDatapoint(TBlank) {}

    virtual void SetXY(double AX, double AY)
    {
        FX = AX;
        FY = AY;
    }
    void Read(TStream &S);
    void Write(TStream &S) const;

    double X() const { return FX; }
    void SetX(double v) { FX = v; }
    double Y() const { return FY; }
    void SetY(double v) { FY = v; }

private:
    double FY = 0;
    double FX = 0;
};

// The base of every series: an owning list of points with the series' name,
// its well, a user text and the computation matrix.
class TDatalist : public TMRVObjectlist {
    RAVELIN_CLASS_NAME(TDatalist)
public:
    TDatalist();
    // A blank series for the loader.
    explicit TDatalist(TBlank);

    // The series record: the class's own fields, then the common tail (name,
    // user text [5.4], well index, points).
    void ReadData(TStream &S) override;
    void WriteData(TStream &S) const override;

    // The data dialog of the series (unit of X, unit of Y, a text in and out);
    // true on OK. Raises an error in classes that have no dialog.
    virtual bool ExceDlg(TConvType Unit_X, TConvType Unit_Y, QString &AText);
    // Appends a new point and returns it.
    virtual TDatapoint *AddDatapoint(double AX, double AY);
    // Removes and frees the points given (points the series does not hold
    // are passed over), in one pass over the series.
    void RemovePoints(const std::vector<TDatapoint *> &gone);
    // Sorts the points by ascending X (stable; missing X last).
    virtual void SortX();
    // Removes every point whose X equals that of its successor exactly; on a
    // sorted series the last point of each run of equal X stays. True when
    // any point was removed.
    virtual bool DeleteDuplicates();
    // Extremes of the points (missing values are skipped); 0 for an empty
    // series, NaN when every value is missing.
    virtual double MaxX() const;
    virtual double MinX() const;
    virtual double MaxY() const;
    virtual double MinY() const;
    // X or Y of all points in list order; AVec is resized to Count.
    virtual TVec &GetXVec(TVec &AVec) const;
    // Writes X of all points from the first Count values of AVec. Raises
    // EMathError and changes nothing when AVec holds fewer than Count values.
    virtual void SetXVec(const TVec &AVec);
    virtual TVec &GetYVec(TVec &AVec) const;
    virtual void SetYVec(const TVec &AVec);
    // Binds the well list and the well at WellIndex (none for a negative index).
    // An index beyond the list, or an item that is no well, leaves the series
    // without a well and adds a warning to the status list.
    virtual void InitWells(TVXObjectList *AWellList);
    // Rebuilds the computation matrix: Count × 2 with X and Y. The test's
    // global corrections and discharge series, and MakeABS, serve derived classes.
    virtual void RefreshMTX(const TVXObjectList *GlobalCorr = nullptr, const TVXObjectList *QList = nullptr,
                            bool MakeABS = false);
    // Index of the first point with AX ≤ X ≤ AX + ADeltaX and
    // AY ≤ Y ≤ AY + ADeltaY, scanning until X exceeds AX + ADeltaX; −1 for none.
    virtual int FindDataPoint(double AX, double AY, double ADeltaX, double ADeltaY) const;
    // Validity code of the series. Raises an error in classes that have none.
    virtual int IsOK() const;
    // Replaces the points by the rows of a table file, chosen by its
    // extension: .XLS and .XLSX spreadsheets (the sheet's values), .TXT, .CSV
    // and .ASC text split at tabs. Column 0 gives X, column 1 Y, read as
    // numbers with the user's decimal separator; rows without two numbers
    // (headers, empty lines) are skipped. An unsupported extension, a file
    // that cannot be read or one without a single row of numbers shows why
    // and gives false with the points untouched.
    virtual bool ImportFile(const QString &AFilename);
    // Import of a data-logger export through the import wizard; Unit_X and
    // Unit_Y are the test's time and length units. Only water-level series
    // import logger data: here the result is false.
    virtual bool ImportLogger(TConvType Unit_X, TConvType Unit_Y, TCoordinateSystem &CoordinateSystem,
                              bool ShowOpenDialog, const QString &AFilename);

    TDatapoint *Point(int index) const;

    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    TWell *Well() const { return FWell; }
    void SetWell(TWell *v) { FWell = v; }
    TVXObjectList *WellList() const { return FWellList; }
    void SetWellList(TVXObjectList *v) { FWellList = v; }
    int WellIndex() const { return FWellIndex; }
    const TMtx &MTX() const { return FMTX; }
    TMtx &MTX() { return FMTX; }
    void SetMTX(const TMtx &v) { FMTX = v; }
    const QString &StrUser() const { return FStrUser; }
    void SetStrUser(const QString &v) { FStrUser = v; }

protected:
    // Replaces the points by keep, a subset of them in the new order; the
    // points not in keep are freed.
    void ReplacePoints(const std::vector<TDatapoint *> &keep);
    // Both data dialogs: the grid texts of the points and the points read back
    // from them (rows whose cells do not convert are skipped).
    void PointsToGrid(QStringList &ColumnX, QStringList &ColumnY) const;
    void PointsFromGrid(const QStringList &ColumnX, const QStringList &ColumnY);
    // Largest (or smallest) value of a matrix column, missing values skipped;
    // NaN when the column has no value.
    static double ColumnExtreme(const TMtx &m, Eigen::Index col, bool largest);

    QString FName;
    TWell *FWell = nullptr;
    TVXObjectList *FWellList = nullptr;
    // Position of Well in WellList, refreshed when the series is stored.
    mutable int FWellIndex = 0;
    TMtx FMTX;
    QString FStrUser;
};

// Pumping rate of one pumping well over time: a row (t, Q) means that Q was
// pumped from the time of the previous row (0 for the first) up to t; a rate
// of 0 is a pause.
class TTimeDischarge : public TDatalist {
    RAVELIN_CLASS_NAME(TTimeDischarge)
public:
    TTimeDischarge();
    explicit TTimeDischarge(TBlank b) : TDatalist(b) {}

    void ReadData(TStream &S) override;
    void WriteData(TStream &S) const override;
    double MaxY() const override;
    double MinY() const override;
    // 1 valid; −1 constant without a rate; −2 no points; −4 two consecutive
    // matrix rows with the same rate.
    int IsOK() const override;
    // The last rate > 0 of the matrix, 0 when there is none.
    virtual double LastStep() const;
    // Merges consecutive steps of the same rate (the later row stays) and
    // rebuilds the matrix.
    virtual void Summarize();
    // The time-weighted mean rate, leading and trailing pauses left out; NaN
    // when there are no points, every rate is 0, or the steps span no time.
    virtual double AverageRate();

    bool Constant() const { return FConstant; }
    void SetConstant(bool v) { FConstant = v; }
    double ConstantRate() const { return FConstantRate; }
    void SetConstantRate(double v) { FConstantRate = v; }

private:
    bool FConstant = false;
    double FConstantRate = 0;
};

// Pairs of pumping rate and water level of a step test.
class TDischargeWaterlevel : public TDatalist {
    RAVELIN_CLASS_NAME(TDischargeWaterlevel)
public:
    TDischargeWaterlevel();
    explicit TDischargeWaterlevel(TBlank b) : TDatalist(b) {}

    void ReadData(TStream &S) override;
    void WriteData(TStream &S) const override;
    // The largest drawdown of the matrix, else the base result.
    double MaxY() const override;
    // Count × 3: rate, water level, water level − static level; 0 × 0 when empty.
    void RefreshMTX(const TVXObjectList *GlobalCorr = nullptr, const TVXObjectList *QList = nullptr,
                    bool MakeABS = false) override;

    double StaticWaterlevel() const { return FStaticWaterlevel; }
    void SetStaticWaterlevel(double v) { FStaticWaterlevel = v; }

private:
    double FStaticWaterlevel = 0;
};

// Pairs of atmospheric pressure and water level, from which the barometric
// efficiency is worked out.
class TPressureWaterlevel : public TDatalist {
    RAVELIN_CLASS_NAME(TPressureWaterlevel)
public:
    TPressureWaterlevel();
    explicit TPressureWaterlevel(TBlank b) : TDatalist(b) {}

    void ReadData(TStream &S) override;
    void WriteData(TStream &S) const override;
    // The barometric-efficiency dialog (Unit_X pressure, Unit_Y length). On OK
    // the points come from its grid and BE is the absolute value of its
    // result; when the points give none, BE stays and the user is told.
    bool ExceDlg(TConvType Unit_X, TConvType Unit_Y, QString &AText) override;

    double BE() const { return FBE; }
    void SetBE(double v) { FBE = v; }

private:
    double FBE = 0;
};

// Atmospheric pressure over time.
class TTimePressure : public TDatalist {
    RAVELIN_CLASS_NAME(TTimePressure)
public:
    TTimePressure() = default;
    explicit TTimePressure(TBlank b) : TDatalist(b) {}

    // The atmospheric-pressure dialog (Unit_X time, Unit_Y pressure, AText the
    // place of measurement). On OK the points and AText come from the dialog
    // and the matrix is rebuilt.
    bool ExceDlg(TConvType Unit_X, TConvType Unit_Y, QString &AText) override;
    // The pressure at ATime interpolated over the points (taken as sorted by
    // time): linear, or natural cubic spline; the end values outside the range
    // of the points; 0 for an empty series. The cubic spline raises EMathError
    // for fewer than three points or times that do not ascend.
    virtual double GetPValue(double ATime, bool InterpolateLinear) const;
};

// Registers the persistent classes of this unit with the object stream.
void RegisterDataSeriesClasses();
