#pragma once
// Small records of an analysis and its data sets: how the drawdown derivative
// is computed (TDerivSetting), the inputs and fitted line of the slug-test
// estimate of effective radius and specific yield (TBinkhorstSettings), and a
// snapshot of a data set's parameters (TOldParam). Their owners write the two
// settings records in place, without a class name; TOldParam is never stored.
#include <limits>

#include "model/mrv_tools.h"
#include "model/object_stream.h"

class TAnalysisDatalist;
class TDatalist;

// Derivative method and the distance L (in units of ln t) between a point and
// the neighbours that the Bourdet and regressive derivatives use.
class TDerivSetting {
public:
    // dmStandard with L = 0.
    TDerivSetting() = default;
    TDerivSetting(TDerivMethod AMethod, double ALSpacing);

    // Copies method and spacing through the setters; a null source changes nothing.
    void Assign(const TDerivSetting *Source);
    // 12 bytes: L (float64), the method's ordinal (int32). Read stores L as it
    // stands; a method ordinal that names no method becomes dmStandard.
    void Read(TStream &S);
    void Write(TStream &S) const;

    TDerivMethod Method() const { return FMethod; }
    void SetMethod(TDerivMethod v) { FMethod = v; }
    double LSpacing() const { return FLSpacing; }
    // Takes only 0 ≤ v ≤ 0.5; anything else, NaN included, is ignored.
    void SetLSpacing(double v);

private:
    double FLSpacing = 0;
    TDerivMethod FMethod = dmStandard;
};

// The slug-test estimate of an analysis: the slug volume (in the volume unit
// of the test's discharge unit), the time range and the fitted line
// log10(h) = BX + AX·t (h in the test's length unit, t in its time unit), and
// how the result is used and reported. Missing numbers are NaN.
class TBinkhorstSettings {
public:
    TBinkhorstSettings() = default;

    // 43 bytes: SlugVol, TimeMin, TimeMax, AX, BX (float64 each), then
    // UseBoreholeRadius, UseRadiusEffec, ShowInReport (one byte each).
    void Read(TStream &S);
    void Write(TStream &S) const;

    bool UseRadiusEffec() const { return FUseRadiusEffec; }
    void SetUseRadiusEffec(bool v) { FUseRadiusEffec = v; }
    double SlugVol() const { return FSlugVol; }
    void SetSlugVol(double v) { FSlugVol = v; }
    bool UseBoreholeRadius() const { return FUseBoreholeRadius; }
    void SetUseBoreholeRadius(bool v) { FUseBoreholeRadius = v; }
    double TimeMax() const { return FTimeMax; }
    void SetTimeMax(double v) { FTimeMax = v; }
    double BX() const { return FBX; }
    void SetBX(double v) { FBX = v; }
    double AX() const { return FAX; }
    void SetAX(double v) { FAX = v; }
    double TimeMin() const { return FTimeMin; }
    void SetTimeMin(double v) { FTimeMin = v; }
    bool ShowInReport() const { return FShowInReport; }
    void SetShowInReport(bool v) { FShowInReport = v; }

private:
    bool FUseRadiusEffec = false;
    double FSlugVol = NaN;
    bool FUseBoreholeRadius = false;
    double FTimeMax = NaN;
    double FBX = NaN;
    double FAX = NaN;
    double FTimeMin = NaN;
    bool FShowInReport = true;

    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
};

// Copies of the parameters of one data set, keyed by the data set's measured
// series, so that an analysis can give a data set back its parameters when
// the series is added again, or copy one data set's parameters to the others.
class TOldParam : public TMRVObjectlist {
    RAVELIN_CLASS_NAME(TOldParam)
public:
    // With a data set: its series and a copy of each of its parameters, in
    // order. Without one: an empty snapshot of no series.
    explicit TOldParam(const TAnalysisDatalist *ADatalist);

    // Assigns item i to parameter i of the data set for every i both have;
    // extra entries on either side are left alone. Null does nothing.
    void AssignToADL(TAnalysisDatalist *ADatalist) const;

    // The series the snapshot was taken from (not owned).
    TDatalist *Datalist() const { return FDatalist; }

private:
    TDatalist *FDatalist = nullptr;
};
