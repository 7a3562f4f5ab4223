#pragma once
// Corrections of measured water levels for influences that the test does not
// cause. A correction is a function of time (test time unit) whose values, in
// the test's length unit, are added to the drawdown of a water-level series:
// a formula of the user, a linear trend fitted to reference measurements, or
// the effect of atmospheric pressure through the barometric efficiency.
// A correction stores no units; it asks its test through callbacks.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "model/data_callbacks.h"
#include "model/object_stream.h"
#include "model/value_rules.h"
#include "platform/numeric.h"

class TTimeWaterlevel;
class TTimePressure;

// Form of a formula correction, stored as one byte.
enum TCorrectionType : std::uint8_t { ctSimple = 0, ctLinear = 1, ctLogarithmic = 2, ctPeriodic = 3 };

// How the atmospheric pressure is interpolated in time.
enum TInterpolationType : std::uint8_t { IntLinear = 0, IntCubic = 1 };

class TDataCorrection : public TObject {
    RAVELIN_CLASS_NAME(TDataCorrection)
public:
    // A new correction: coefficients missing, "New Data Correction" (in the language shown), simple, own.
    TDataCorrection();
    // A blank correction for the loader.
    explicit TDataCorrection(TBlank);
    TDataCorrection(const TDataCorrection &) = delete;
    TDataCorrection &operator=(const TDataCorrection &) = delete;

    // Value at time x: A; A·x; A·log10(B + C·x), exactly 0 at x = 0; or
    // A·sin(B + C·x)^n with n = D rounded half to even (negative n gives the
    // reciprocal). Missing coefficients give NaN.
    virtual double GetValue(double x) const;
    // Values at the times X, written into Y (resized to X); returns Y.
    virtual TVec &GetValue(const TVec &X, TVec &Y) const;
    // The correction's dialog; true on OK.
    virtual bool Edit();
    // The times of the data the correction would apply to, for the checks
    // of its dialog: those of the selected well's series and those of all
    // series of the test.
    void SetDataTimes(const TCorrectionTimes &own, const TCorrectionTimes &all)
    {
        FOwnTimes = own;
        FAllTimes = all;
    }
    // Converts the stored values from the test's current unit (its callback
    // still gives the old one) to the new unit.
    virtual void ConvertTime(TConvType NewTime);
    virtual void ConvertLength(TConvType NewLength);
    virtual void ConvertPressure(TConvType NewPressure);
    // Record: name, A, B, C, D, type, global, observed at [5.4], start time [5.4].
    virtual void ReadData(TStream &S);
    virtual void WriteData(TStream &S) const;

    // The test's units; raise an exception while the callback is unset.
    TConvType Unit_L() const;
    TConvType Unit_T() const;
    TConvType Unit_P() const;

    double A() const { return FA; }
    void SetA(double v) { FA = v; }
    double B() const { return FB; }
    void SetB(double v) { FB = v; }
    double C() const { return FC; }
    void SetC(double v) { FC = v; }
    double D() const { return FD; }
    void SetD(double v) { FD = v; }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    TCorrectionType CorrectionType() const { return FCorrectionType; }
    void SetCorrectionType(TCorrectionType v) { FCorrectionType = v; }
    bool Global() const { return FGlobal; }
    void SetGlobal(bool v) { FGlobal = v; }
    const QString &StartTime() const { return FStartTime; }
    void SetStartTime(const QString &v) { FStartTime = v; }
    const QString &ObservedAt() const { return FObservedAt; }
    void SetObservedAt(const QString &v) { FObservedAt = v; }
    const TUnitFunction &OnGetUnit_L() const { return FOnGetUnit_L; }
    void SetOnGetUnit_L(TUnitFunction v) { FOnGetUnit_L = std::move(v); }
    const TUnitFunction &OnGetUnit_T() const { return FOnGetUnit_T; }
    void SetOnGetUnit_T(TUnitFunction v) { FOnGetUnit_T = std::move(v); }
    const TUnitFunction &OnGetUnit_P() const { return FOnGetUnit_P; }
    void SetOnGetUnit_P(TUnitFunction v) { FOnGetUnit_P = std::move(v); }

protected:
    double FC;
    double FA;
    double FB;
    double FD;
    QString FName;
    TCorrectionType FCorrectionType = ctSimple;
    bool FGlobal = false;
    TUnitFunction FOnGetUnit_L;
    TUnitFunction FOnGetUnit_T;
    TUnitFunction FOnGetUnit_P;
    QString FStartTime;
    QString FObservedAt;
    TCorrectionTimes FOwnTimes, FAllTimes;
};

// A linear trend of the water level fitted to reference measurements taken
// outside the test's influence; its value −A·t removes the trend.
class TTrendCorrection : public TDataCorrection {
    RAVELIN_CLASS_NAME(TTrendCorrection)
public:
    // A new trend correction: linear, "Trend Correction" (in the language shown), global, no data.
    TTrendCorrection();
    explicit TTrendCorrection(TBlank);
    ~TTrendCorrection() override;

    double GetValue(double x) const override;
    TVec &GetValue(const TVec &X, TVec &Y) const override;
    // The trend dialog; on OK the reference data are replaced from its grid,
    // sorted, freed of duplicated times, and the trend is fitted again.
    bool Edit() override;
    // A / f, and the times of the reference data × f.
    void ConvertTime(TConvType NewTime) override;
    // A · f, and the levels of the reference data × f.
    void ConvertLength(TConvType NewLength) override;
    // The base record, then the reference data as a water-level series
    // record; loading fits the trend again from those data.
    void ReadData(TStream &S) override;
    void WriteData(TStream &S) const override;
    // Fits the line of water level over time to the reference data (at
    // least two rows) and tests its significance; A is the slope, B the
    // intercept, TTestResult the text of the test.
    virtual void FitTrend();

    const QStringList &WellNames() const { return FWellNames; }
    void SetWellNames(const QStringList &v) { FWellNames = v; }
    // The text of the last fit's test; empty before a fit.
    QString TTestResult() const;
    TTimeWaterlevel *TrendData() const { return FTrendData.get(); }

private:
    QStringList FWellNames;
    // What the last fit's t-test found; Points 0 before a fit, 2 for a line
    // through two points, which has no test.
    struct TTrendTest {
        int Points = 0;
        bool Significant = false;
        int DF = 0;
        double Confidence = 0, TQuantile = 0, RCritical = 0, R = 0;
    } FTTest;
    std::unique_ptr<TTimeWaterlevel> FTrendData;
};

// The effect of atmospheric pressure: −BE·(p(t) − p(0))/(ρ·g), in the test's
// length unit, from the atmospheric pressures interpolated in time.
class TBarometricCorrection : public TDataCorrection {
    RAVELIN_CLASS_NAME(TBarometricCorrection)
public:
    // A new barometric correction: linear, "Barometric Correction" (in the language shown), global,
    // no pressures, linear interpolation.
    TBarometricCorrection();
    explicit TBarometricCorrection(TBlank);
    ~TBarometricCorrection() override;

    double GetValue(double x) const override;
    // With fewer than two atmospheric points there is no pressure change to
    // correct for, and every value is 0. The cubic kind needs three points.
    TVec &GetValue(const TVec &X, TVec &Y) const override;
    // The atmospheric-pressure dialog of the pressure series; ObservedAt is
    // its place of measurement.
    bool Edit() override;
    // The times of the pressure series × f.
    void ConvertTime(TConvType NewTime) override;
    // The pressures of the pressure series × f.
    void ConvertPressure(TConvType NewPressure) override;
    // The base record, then the pressure series record.
    void ReadData(TStream &S) override;
    void WriteData(TStream &S) const override;

    // The test's barometric efficiency; NaN while the callback is unset.
    double BE() const;
    TInterpolationType InterpolationType() const { return FInterpolationType; }
    void SetInterpolationType(TInterpolationType v) { FInterpolationType = v; }
    const TGetBEFunction &OnGetBE() const { return FOnGetBE; }
    void SetOnGetBE(TGetBEFunction v) { FOnGetBE = std::move(v); }
    TTimePressure *AtmData() const { return FAtmData.get(); }

private:
    TInterpolationType FInterpolationType = IntLinear;
    TGetBEFunction FOnGetBE;
    std::unique_ptr<TTimePressure> FAtmData;
};

// Registers the three correction classes with the object stream.
void RegisterDataCorrectionClasses();
