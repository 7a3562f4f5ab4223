/*
 * Evaluates, edits, converts and streams the corrections that are added to measured water levels.
 * The base class computes a formula from its coefficients; the trend class fits a line to a
 * reference series after an edit or a load and returns minus slope times time; the barometric
 * class works its values out from a pressure series at evaluation. Units come from callbacks, so
 * these must be set before a dialog opens or a stored value is converted, and during a conversion
 * they must still give the old unit. Derived records start with the base record, so read and write
 * order must stay matched.
 */
#include "model/data_correction.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/data_series.h"
#include "model/format_float.h"
#include "model/mrv_tools.h"
#include "model/preferences.h"
#include "model/process_values.h"
#include "model/water_level.h"
#include "platform/exceptions.h"
#include "platform/numeric_guards.h"
#include "platform/prompts.h"

namespace {

// Edit text of a coefficient: empty when it is missing.
QString EditText(double v) { return std::isnan(v) ? QString() : FloatToStr(v); }

// Text that does not parse becomes NaN, the mark of a missing coefficient, so the formula yields
// NaN instead of a made-up number.
double EditValue(const QString &text)
{
    double v;
    return TryStrToFloat(text, v) ? v : NaN;
}

// base^n by repeated multiplication; a negative n gives the reciprocal.
// Exponents beyond any a dialog offers fall back to pow, so a corrupt file
// cannot make the loop run for ages.
double IntPower(double base, std::int64_t n)
{
    // The magnitude in unsigned arithmetic: negating the smallest int64
    // (a D of −1e300 read from a file) would overflow.
    const std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    // Repeated multiplication keeps the sign of a negative base: (−0.5)^3 gives −0.125. With m = 0
    // the loop is skipped and the result is 1, whatever the base.
    double p;
    if (m <= 1024) {
        p = 1;
        for (std::uint64_t i = 0; i < m; ++i)
            p *= base;
    } else {
        p = std::pow(base, static_cast<double>(m));
    }
    // 2^−3 is computed as 1 / 8. A base of 0 with a negative exponent has an infinite reciprocal.
    return n < 0 ? 1.0 / p : p;
}

// Multiplies the X (or Y) of every point by f.
void ScalePoints(TDatalist &list, double f, bool x)
{
    // Only the points change here. Callers must run RefreshMTX afterwards, because FitTrend reads
    // the matrix and not the points.
    for (int i = 0; i < list.Count(); ++i) {
        TDatapoint *p = list.Point(i);
        if (x)
            p->SetX(p->X() * f);
        else
            p->SetY(p->Y() * f);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TDataCorrection

TDataCorrection::TDataCorrection()
    : FC(NaN), FA(NaN), FB(NaN), FD(NaN), FName(QCoreApplication::translate("TDataCorrection", "New Data Correction"))
{
}

// The zeros are placeholders: ReadData overwrites all four coefficients and the name.
TDataCorrection::TDataCorrection(TBlank) : FC(0), FA(0), FB(0), FD(0) {}

// Throws instead of assuming a default unit, since a wrong guess would scale values unnoticed.
// Unit_T and Unit_P follow the same rule.
TConvType TDataCorrection::Unit_L() const
{
    if (!FOnGetUnit_L)
        throw Exception(QStringLiteral("No unit specified for Length"));
    return FOnGetUnit_L();
}

TConvType TDataCorrection::Unit_T() const
{
    if (!FOnGetUnit_T)
        throw Exception(QStringLiteral("No unit specified for Time"));
    return FOnGetUnit_T();
}

TConvType TDataCorrection::Unit_P() const
{
    if (!FOnGetUnit_P)
        throw Exception(QStringLiteral("No unit specified for Pressure"));
    return FOnGetUnit_P();
}

double TDataCorrection::GetValue(double x) const
{
    switch (FCorrectionType) {
    case ctSimple:
        return FA;
    case ctLinear:
        return FA * x;
    case ctLogarithmic:
        // The test for 0 comes first, so the correction vanishes at the start even if B is 0,
        // negative or missing. With A = 2, B = 1 and C = 9, time 1 gives 2·log10(10) = 2.
        return x == 0 ? 0.0 : FA * std::log10(FB + FC * x);
    case ctPeriodic:
        // NaN has no integer to round to, so a missing exponent must be caught before
        // RoundHalfEven.
        if (std::isnan(FD))
            return NaN;
        // Halves go to the even neighbour: D = 2.5 gives exponent 2, D = 3.5 gives 4.
        return FA * IntPower(std::sin(FB + FC * x), RoundHalfEven(FD));
    }
    // Reached only with a type outside the enumeration, which ReadData refuses to load.
    return 0;
}

// Goes through the virtual scalar overload, so a derived class that overrides only that one gets
// matching vector results.
TVec &TDataCorrection::GetValue(const TVec &X, TVec &Y) const
{
    Y.resize(X.size());
    for (Eigen::Index i = 0; i < X.size(); ++i)
        Y[i] = GetValue(X[i]);
    return Y;
}

bool TDataCorrection::Edit()
{
    // The dialog works on copies of the fields; cancelling leaves the correction untouched.
    TDataCorrectionEdit dlg;
    dlg.Name = FName;
    dlg.StrLength = ConvTypeToDescription(Unit_L());
    dlg.StrTime = ConvTypeToDescription(Unit_T());
    dlg.CorrectionType = FCorrectionType;
    dlg.A = EditText(FA);
    // B and C are handed over only for the two forms that use them, and read back below under the
    // same condition for the form chosen.
    const bool withBC = FCorrectionType == ctLogarithmic || FCorrectionType == ctPeriodic;
    if (withBC) {
        dlg.B = EditText(FB);
        dlg.C = EditText(FC);
    }
    if (FCorrectionType == ctPeriodic)
        dlg.D = std::isnan(FD) ? 1 : RoundHalfEven32(FD);
    dlg.AllWells = FGlobal;
    // The checks run while the dialog is open and take B, C and the scope from its current input,
    // not from the stored fields. The scope picks the times tested: all series of the test, or the
    // selected well's alone.
    dlg.LogarithmProblem = [this, time = dlg.StrTime](bool allWells, double B, double C, const QString &fieldB,
                                                        const QString &fieldC) {
        // C < 0 makes the argument fall with time: C is the one to change;
        // otherwise B is too small at the first time.
        return LogCorrectionProblem(C < 0 ? fieldC : fieldB, B, C, allWells ? FAllTimes : FOwnTimes, time);
    };
    dlg.PeriodicProblem = [this, time = dlg.StrTime](bool allWells, double B, double C, int D,
                                                       const QString &fieldD) {
        return PeriodicCorrectionProblem(fieldD, B, C, D, allWells ? FAllTimes : FOwnTimes, time);
    };
    if (!Prompts().EditDataCorrection(dlg))
        return false;

    FName = dlg.Name;
    FGlobal = dlg.AllWells;
    switch (dlg.CorrectionType) {
    case ctSimple:
        FCorrectionType = ctSimple;
        break;
    case ctLinear:
        FCorrectionType = ctLinear;
        break;
    case ctLogarithmic:
        FCorrectionType = ctLogarithmic;
        break;
    default:
        FCorrectionType = ctPeriodic;
        break;
    }
    FA = EditValue(dlg.A);
    // Coefficients that the chosen form does not use keep their former values instead of being
    // cleared.
    if (FCorrectionType == ctLogarithmic || FCorrectionType == ctPeriodic) {
        FB = EditValue(dlg.B);
        FC = EditValue(dlg.C);
    }
    if (FCorrectionType == ctPeriodic)
        FD = dlg.D;
    return true;
}

// f is the size of one old unit in new units, 1/60 from seconds to minutes. A·x must stay the same
// while x is multiplied by f, so the factor of x is divided by it: a slope of 0.5 per second
// becomes 30 per minute. In the logarithmic and periodic forms that factor is C; A, B and D do not
// depend on the time unit.
void TDataCorrection::ConvertTime(TConvType NewTime)
{
    const double f = Convert(1.0, Unit_T(), NewTime);
    switch (FCorrectionType) {
    case ctLinear:
        FA /= f;
        break;
    case ctLogarithmic:
    case ctPeriodic:
        FC /= f;
        break;
    case ctSimple:
        break;
    }
}

// A is the outer factor of all four forms, so scaling it scales the whole value: 0.5 m becomes 50
// cm.
void TDataCorrection::ConvertLength(TConvType NewLength) { FA *= Convert(1.0, Unit_L(), NewLength); }

// No coefficient of a formula carries a pressure; the barometric class overrides this to scale its
// series.
void TDataCorrection::ConvertPressure(TConvType) {}

void TDataCorrection::ReadData(TStream &S)
{
    FName = ReadProjectString(S);
    FA = S.ReadDouble();
    FB = S.ReadDouble();
    FC = S.ReadDouble();
    FD = S.ReadDouble();
    const std::uint8_t type = S.ReadByte();
    // Checked before the cast, so that the switches over the type meet only values they know.
    if (type > ctPeriodic)
        throw EReadError(QStringLiteral("Data correction \"%1\": unknown correction type %2.").arg(FName).arg(type));
    FCorrectionType = static_cast<TCorrectionType>(type);
    FGlobal = S.ReadBool();
    // Records before 5.4 end here. Reading the two strings from them would consume bytes of
    // whatever follows.
    if (FileVersionAtLeast(5, 4)) {
        FObservedAt = ReadProjectString(S);
        FStartTime = ReadProjectString(S);
    }
}

// Writes the newest layout unconditionally, in exactly the order ReadData expects; a new field has
// to be added to both, with a version test in ReadData.
void TDataCorrection::WriteData(TStream &S) const
{
    WriteProjectString(S, FName);
    S.WriteDouble(FA);
    S.WriteDouble(FB);
    S.WriteDouble(FC);
    S.WriteDouble(FD);
    S.WriteByte(FCorrectionType);
    S.WriteBool(FGlobal);
    WriteProjectString(S, FObservedAt);
    WriteProjectString(S, FStartTime);
}

// ---------------------------------------------------------------------------
// TTrendCorrection

TTrendCorrection::TTrendCorrection() : FTrendData(std::make_unique<TTimeWaterlevel>())
{
    // The coefficients stay NaN from the base constructor, so the trend evaluates to NaN until a
    // fit has set the slope.
    FCorrectionType = ctLinear;
    FName = QCoreApplication::translate("TDataCorrection", "Trend Correction");
    FGlobal = true;
}

TTrendCorrection::TTrendCorrection(TBlank b) : TDataCorrection(b), FTrendData(std::make_unique<TTimeWaterlevel>()) {}

// Defined here because the header only forward-declares TTimeWaterlevel, and unique_ptr needs the
// complete type to delete it.
TTrendCorrection::~TTrendCorrection() = default;

// The intercept in FB is left out on purpose of the formula: the correction is 0 at time 0 and
// undoes only the drift. A slope of 0.02 m per day gives −0.2 m after 10 days.
double TTrendCorrection::GetValue(double x) const { return -FA * x; }

TVec &TTrendCorrection::GetValue(const TVec &X, TVec &Y) const
{
    Y = -FA * X;
    return Y;
}

bool TTrendCorrection::Edit()
{
    TTrendEdit dlg;
    dlg.UnitL = Unit_L();
    dlg.UnitT = Unit_T();
    FTrendData->PointsToGrid(dlg.ColumnX, dlg.ColumnY);
    dlg.StartTime = FStartTime;
    dlg.WellNames = FWellNames;
    dlg.ObservedAt = FObservedAt;
    if (!Prompts().EditTrend(dlg))
        return false;
    FStartTime = dlg.StartTime;
    FObservedAt = dlg.ObservedAt;
    // The order matters: the points are replaced, sorted and freed of duplicates before RefreshMTX
    // copies them to the matrix, and FitTrend reads that matrix.
    FTrendData->PointsFromGrid(dlg.ColumnX, dlg.ColumnY);
    FTrendData->SortX();
    FTrendData->DeleteDuplicates();
    FTrendData->RefreshMTX();
    FitTrend();
    return true;
}

void TTrendCorrection::ConvertTime(TConvType NewTime)
{
    const double f = Convert(1.0, Unit_T(), NewTime);
    FA /= f;
    // The reference times move along with the slope, so a later fit gives the converted slope
    // again and no new fit is needed here.
    ScalePoints(*FTrendData, f, true);
    FTrendData->RefreshMTX();
}

void TTrendCorrection::ConvertLength(TConvType NewLength)
{
    const double f = Convert(1.0, Unit_L(), NewLength);
    FA *= f;
    ScalePoints(*FTrendData, f, false);
    FTrendData->RefreshMTX();
}

void TTrendCorrection::ReadData(TStream &S)
{
    TDataCorrection::ReadData(S);
    FTrendData = std::make_unique<TTimeWaterlevel>();
    FTrendData->ReadData(S);
    FTrendData->RefreshMTX();
    // The outcome of the t-test is not in the record, so it has to be worked out again from the
    // data just read.
    FitTrend();
    FWellNames.clear();
}

void TTrendCorrection::WriteData(TStream &S) const
{
    TDataCorrection::WriteData(S);
    FTrendData->WriteData(S);
}

void TTrendCorrection::FitTrend()
{
    const TMtx &m = FTrendData->MTX();
    // With fewer than two rows there is no line; A, B and the test outcome stay as they were,
    // which after loading means the A and B of the record.
    if (m.rows() <= 1 || m.cols() < 2)
        return;
    const TVec x = m.col(0);
    const TVec y = m.col(1);
    if (m.rows() == 2) {
        // A line through two points has no residual to test: take the line
        // and say so.
        const TLineFit fit = FitLine(x, y);
        FA = fit.Slope;
        FB = fit.Intercept;
        // A fresh structure drops the figures of an earlier fit; Points = 2 is what makes
        // TTestResult report that no test was possible.
        FTTest = TTrendTest{};
        FTTest.Points = 2;
        return;
    }
    // Collected in a local and stored last, so an exception from the test leaves the coefficients
    // and the previous outcome together.
    TTrendTest test;
    test.Points = static_cast<int>(m.rows());
    test.Confidence = ConfidenceLevel;
    double slope = NaN, intercept = NaN;
    test.Significant =
        TrendSignificance(x, y, ConfidenceLevel, test.DF, test.TQuantile, test.RCritical, test.R, slope, intercept);
    FA = slope;
    FB = intercept;
    FTTest = test;
}

QString TTrendCorrection::TTestResult() const
{
    // Put together when asked, so that it reads in the language shown.
    const auto tr = [](const char *text) { return QCoreApplication::translate("TTrendCorrection", text); };
    if (FTTest.Points < 2)
        return {};
    if (FTTest.Points == 2)
        return tr("t-Test Result: No t-test possible with only 2 data points");
    return tr("t-Test Result: ") + (FTTest.Significant ? tr("Trend is significant") : tr("Trend is not significant")) +
           LineBreak + tr("Confidence Interval for t-Test [%]: ") +
           QString::number(RoundHalfEven(FTTest.Confidence * 100)) + LineBreak + tr("Degrees of Freedom: ") +
           QString::number(FTTest.DF) + LineBreak + tr("t-Test Result: ") +
           FloatToStrF(FTTest.TQuantile, ffGeneral, 8, 0) + LineBreak + tr("Critical Value: ") +
           FloatToStrF(FTTest.RCritical, ffGeneral, 8, 0) + LineBreak + tr("Pearson Correlation Coefficient: ") +
           FloatToStrF(FTTest.R, ffGeneral, 8, 0);
}

// ---------------------------------------------------------------------------
// TBarometricCorrection

TBarometricCorrection::TBarometricCorrection() : FAtmData(std::make_unique<TTimePressure>())
{
    FCorrectionType = ctLinear;
    FName = QCoreApplication::translate("TDataCorrection", "Barometric Correction");
    FGlobal = true;
}

TBarometricCorrection::TBarometricCorrection(TBlank b)
    : TDataCorrection(b), FAtmData(std::make_unique<TTimePressure>())
{
}

TBarometricCorrection::~TBarometricCorrection() = default;

double TBarometricCorrection::BE() const { return FOnGetBE ? FOnGetBE() : NaN; }

// Runs the vector overload for a single time, which sorts the whole pressure series on each call;
// for many times call the vector overload once.
double TBarometricCorrection::GetValue(double x) const
{
    TVec X(1), Y;
    X[0] = x;
    return GetValue(X, Y)[0];
}

TVec &TBarometricCorrection::GetValue(const TVec &X, TVec &Y) const
{
    // Without two pressures there is no pressure change to correct for.
    if (FAtmData->Count() < 2) {
        Y.setZero(X.size());
        return Y;
    }
    // Factors to SI units, asked for at every evaluation, so a changed test unit takes effect
    // without anything being cached. The early return above needs neither the units nor the
    // efficiency.
    const double fT = Convert(1.0, Unit_T(), Units::s);
    const double fP = Convert(1.0, Unit_P(), Units::Pa);
    const double fL = Convert(1.0, Unit_L(), Units::m);
    const double be = BE();
    const double rhoG = RhoG();

    // The pressure series in seconds and pascal, in time order (points
    // without a time cannot be placed and are left out).
    std::vector<std::pair<double, double>> points;
    points.reserve(static_cast<size_t>(FAtmData->Count()));
    for (int i = 0; i < FAtmData->Count(); ++i) {
        const TDatapoint *p = FAtmData->Point(i);
        if (!std::isnan(p->X()))
            points.emplace_back(p->X() * fT, p->Y() * fP);
    }
    // The interpolation works on ascending times. The stable sort leaves points of equal time in
    // their stored order.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    TVec t(static_cast<Eigen::Index>(points.size())), p(static_cast<Eigen::Index>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        t[static_cast<Eigen::Index>(i)] = points[i].first;
        p[static_cast<Eigen::Index>(i)] = points[i].second;
    }

    Y.resize(X.size());
    // The pressure at time 0 is the reference, interpolated by the same method as the values, so
    // the correction is 0 at the start of the test.
    double p0;
    if (FInterpolationType == IntCubic) {
        const TCubicSpline spline(t, p);
        for (Eigen::Index i = 0; i < X.size(); ++i)
            Y[i] = spline.Evaluate(X[i] * fT);
        p0 = spline.Evaluate(0.0);
    } else {
        for (Eigen::Index i = 0; i < X.size(); ++i)
            Y[i] = InterpolateLinear(t, p, X[i] * fT);
        p0 = InterpolateLinear(t, p, 0.0);
    }
    // Dividing by fL brings metres to the test's length unit. With an efficiency of 0.5, ρ·g of
    // 9810 and centimetres (fL = 0.01), a rise of 981 Pa gives −5 cm. A missing efficiency (NaN)
    // makes every value NaN.
    const double k = be / rhoG / fL;
    for (Eigen::Index i = 0; i < X.size(); ++i)
        Y[i] = -k * (Y[i] - p0);
    return Y;
}

bool TBarometricCorrection::Edit() { return FAtmData->ExceDlg(Unit_T(), Unit_P(), FObservedAt); }

// Only the series needs scaling, as the values come from it and not from A. The length unit enters
// at evaluation through fL.
void TBarometricCorrection::ConvertTime(TConvType NewTime)
{
    ScalePoints(*FAtmData, Convert(1.0, Unit_T(), NewTime), true);
    FAtmData->RefreshMTX();
}

void TBarometricCorrection::ConvertPressure(TConvType NewPressure)
{
    ScalePoints(*FAtmData, Convert(1.0, Unit_P(), NewPressure), false);
    FAtmData->RefreshMTX();
}

void TBarometricCorrection::ReadData(TStream &S)
{
    TDataCorrection::ReadData(S);
    FAtmData = std::make_unique<TTimePressure>();
    FAtmData->ReadData(S);
    FAtmData->RefreshMTX();
    // The record holds no interpolation type, so a loaded correction starts out linear.
    FInterpolationType = IntLinear;
}

void TBarometricCorrection::WriteData(TStream &S) const
{
    TDataCorrection::WriteData(S);
    FAtmData->WriteData(S);
}

// ---------------------------------------------------------------------------

void RegisterDataCorrectionClasses()
{
    RegisterStreamClass<TDataCorrection>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
    RegisterStreamClass<TBarometricCorrection>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
    RegisterStreamClass<TTrendCorrection>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
}
