/*
 * Evaluates the step-drawdown data of a pumping test through three analyses built on one another,
 * all sharing the line coefficients FAX and FBX. The first takes the specific capacity from the
 * inverse slope of drawdown over discharge, the second reads linear and non-linear losses from a
 * line of specific drawdown over discharge, and the third turns those losses into an efficiency
 * curve. FAX has a different unit in each class, so getters, setters and unit conversions must
 * agree on it class by class. Conversions read the old unit from the test and must therefore run
 * before the test takes the new one.
 */
#include "analysis/step_analyses.h"
#include <QCoreApplication>

#include <QCoreApplication>
#include <cmath>

#include "analysis/pumptest.h"
#include "analysis/well_loss_rules.h"
#include "pageelements/text_helpers.h"
#include "chart/vx_axis.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/value_rules.h"
#include "model/preferences.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// " [text]".
QString Bracketed(const QString &text) { return QStringLiteral(" [%1]").arg(text); }

// The largest (or smallest) specific drawdown of a well-loss matrix, missing
// values skipped; NaN when there is none.
double SpecificDrawdownExtreme(const TMtx &m, bool largest)
{
    // NaN stands for "nothing found yet". Comparisons with NaN are false, so the loop tests for it
    // explicitly to accept the first real value: NaN, 0.3, 0.5 gives 0.5 as the largest and 0.3 as
    // the smallest.
    double result = NaN;
    for (Eigen::Index r = 0; r < m.rows(); ++r) {
        const double v = m(r, 1);
        if (!std::isnan(v) && (std::isnan(result) || (largest ? v > result : v < result)))
            result = v;
    }
    return result;
}

} // namespace

// ---------------------------------------------------------------------------
// TSpecCap

std::unique_ptr<TAnalysis> TSpecCap::CreateOfSameClass(TTest *ATest) const { return std::make_unique<TSpecCap>(ATest); }

void TSpecCap::ReadData(TStream &S)
{
    // The slope and intercept come before the base record; WriteData must keep the same order or
    // stored analyses are misread.
    FAX = S.ReadDouble();
    FBX = S.ReadDouble();
    TAnalysis::ReadData(S);
}

void TSpecCap::WriteData(TStream &S) const
{
    S.WriteDouble(FAX);
    S.WriteDouble(FBX);
    TAnalysis::WriteData(S);
}

// Gives nullptr for no test as well as for a test of another kind, so callers check the result
// before using it.
TPumptest *TSpecCap::Pumptest() const { return dynamic_cast<TPumptest *>(fTest); }

// Number of L³/T in one discharge unit of the test, where L and T are the test's length and time
// units. With l/s, metres and seconds it is 0.001; with minutes instead of seconds, dividing by
// 1/60 makes it 0.06. NaN without a test.
double TSpecCap::DischargeFactor() const
{
    if (!fTest)
        return NaN;
    return Convert(1, fTest->Unit_Dis(), Units::m3_s) * std::pow(Convert(1, Units::m, fTest->Unit_L()), 3) /
           Convert(1, Units::s, fTest->Unit_T());
}

QString TSpecCap::LengthText() const { return fTest ? fTest->StrLength() : QString(); }
QString TSpecCap::TimeText() const { return fTest ? fTest->StrTime() : QString(); }
QString TSpecCap::DischargeText() const { return fTest ? fTest->StrDischarge() : QString(); }

// The x values of this series are discharges, so the "time" returned here is the largest
// discharge, in the test's discharge unit.
double TSpecCap::MaxTime() const
{
    const TPumptest *test = Pumptest();
    return test ? test->DischargeWaterlevel()->MaxX() : NaN;
}

double TSpecCap::MaxDrawdown() const
{
    const TPumptest *test = Pumptest();
    return test ? test->DischargeWaterlevel()->MaxY() : NaN;
}

double TSpecCap::GetC() const
{
    if (FAX == 0)
        return 0;
    return DischargeFactor() / FAX;
}

void TSpecCap::SetC(double Value)
{
    // g is the inverse slope Q/s in D/L.
    const double g = Value / DischargeFactor();
    // A value that is zero, negative or NaN fails the comparison and stores slope 0, which GetC
    // reads back as 0.
    FAX = g > 0 ? 1 / g : 0;
}

void TSpecCap::SetTableFont(TCanvas &ACanvas)
{
    ACanvas.Font.Name = QStringLiteral("Arial");
    ACanvas.Font.Height = 40;
    ACanvas.Brush.Style = bsClear;
}

int TSpecCap::DrawTable(TCanvas &ACanvas, int Top, int Left, int)
{
    // The font must be set before the text is measured, because the returned height depends on it.
    SetTableFont(ACanvas);
    const QString text = Format("C [%s]: ", {LengthText() + QStringLiteral("²/") + TimeText()}) +
                         FormatFloat("0.00000", GetC());
    ACanvas.TextOut(Left + 100, Top + 20, text);
    return ACanvas.TextHeight(text) + 50;
}

void TSpecCap::ConvertLength(TConvType NewLength)
{
    TAnalysis::ConvertLength(NewLength);
    if (!fTest)
        return;
    // Slope and intercept are both proportional to a length; the discharge in the slope has its
    // own unit and is left to ConvertDischarge.
    FAX = Convert(FAX, fTest->Unit_L(), NewLength);
    FBX = Convert(FBX, fTest->Unit_L(), NewLength);
}

void TSpecCap::ConvertDischarge(TConvType NewDischarge)
{
    // The slope is per discharge unit, so it shrinks when the unit gets smaller: 0.5 m per l/s
    // becomes 0.0005 m per ml/s. The intercept holds no discharge and stays.
    if (fTest)
        FAX /= Convert(1, fTest->Unit_Dis(), NewDischarge);
}

QString TSpecCap::AnalysisLineText() const { return QStringLiteral(QT_TRANSLATE_NOOP("TAnalysisBar", "Fitted straight line")); }

QString TSpecCap::ChartXAxisName() const { return QStringLiteral(QT_TRANSLATE_NOOP("TAnalysisBar", "Discharge axis")); }

QString TSpecCap::DefaultTopAxisCaption() const { return QCoreApplication::translate("TAnalysis", "Discharge"); }

QString TSpecCap::MethodDescription() const
{
    return QCoreApplication::translate("TAnalysis",
                                       "<FONT face=\"Tahoma\">The <B>specific capacity C</B> is calculated using the "
                                       "drawdown at steady-state flow of different discharge rates.</FONT>");
}

QString TSpecCap::TopAxisUnitText() const
{
    if (!UnitLabels || !fTest)
        return {};
    return Bracketed(fTest->StrDischarge());
}

// The fit line may only rise; a well-loss line may also lie flat (C = 0,
// linear losses only), while a falling one is kept out by the rule of C.
double TSpecCap::GetLineSlope() const { return dynamic_cast<const TWellLosses *>(this) ? lsDontCare : lsPositive; }

QString WellLossBCaption(const TWellLosses &A)
{
    const TTest *test = A.Test();
    const QString time = test ? test->StrTime() : QString(), length = test ? test->StrLength() : QString();
    return QStringLiteral("B [%1]").arg(time + QStringLiteral("/") + length + QStringLiteral("²"));
}

QString WellLossCCaption(const TWellLosses &A)
{
    const TTest *test = A.Test();
    const QString time = test ? test->StrTime() : QString(), length = test ? test->StrLength() : QString();
    return QStringLiteral("C [%1]").arg(time + QStringLiteral("²/") + length + QStringLiteral("⁵"));
}

// Checks B first and C only when B passes, so the caller gets one message at a time; an empty
// string means that both are accepted.
QString WellLossCoefficientsProblem(const TWellLosses &A, double B, double C, const QString &BText,
                                    const QString &CText)
{
    if (QString problem = ValueRuleProblem("wellLosses.B", WellLossBCaption(A), BText, B); !problem.isEmpty())
        return problem;
    return ValueRuleProblem("wellLosses.C", WellLossCCaption(A), CText, C);
}

// ---------------------------------------------------------------------------
// TWellLosses

std::unique_ptr<TAnalysis> TWellLosses::CreateOfSameClass(TTest *ATest) const
{
    return std::make_unique<TWellLosses>(ATest);
}

bool TWellLosses::WellLossesMtx(TMtx &AMtx) const
{
    TPumptest *test = Pumptest();
    // Emptied first, so that without a pumping test the row count is 0 and the result is false,
    // whatever the caller's matrix held before.
    AMtx.resize(0, 2);
    if (test)
        test->MakeWellLossesMtx(&AMtx);
    return AMtx.rows() > 0;
}

// The values plotted here are specific drawdowns, not drawdowns. Without rows the limits fall back
// to 1 here and 0 in MinDrawdown, which still spans an axis; rows with only missing values give
// NaN.
double TWellLosses::MaxDrawdown() const
{
    TMtx m;
    return WellLossesMtx(m) ? SpecificDrawdownExtreme(m, true) : 1;
}

double TWellLosses::MinDrawdown(bool) const
{
    TMtx m;
    return WellLossesMtx(m) ? SpecificDrawdownExtreme(m, false) : 0;
}

// FAX is the slope of specific drawdown [T/L²] per discharge unit; dividing by L³/T per unit gives
// C in T²/L⁵.
double TWellLosses::GetC() const { return FAX / DischargeFactor(); }

// The exact inverse of GetC. Unlike the specific capacity, C is proportional to the slope, so 0 is
// an ordinary value and means a flat line.
void TWellLosses::SetC(double Value) { FAX = Value * DischargeFactor(); }

int TWellLosses::DrawLossesTable(TCanvas &ACanvas, int Top, int Left)
{
    SetTableFont(ACanvas);
    const int x0 = Left + 100;
    const QString title = QCoreApplication::translate("TAnalysis", "Calculation after Hantush & Bierschenk");
    ACanvas.TextOut(x0, Top + 20, title);
    const int h1 = ACanvas.TextHeight(title);

    int y = Top + h1 + 32;
    const QString bLabel = Format("B [%s]: ", {TimeText() + QLatin1Char('/') + LengthText() + QStringLiteral("²")});
    ACanvas.TextOut(x0, y, bLabel);
    DrawScientificNumber(ACanvas, x0 + ACanvas.TextWidth(bLabel) + 10, y, GetB(), QStringLiteral("0.00E-0"));
    const int h2 = ACanvas.TextHeight(bLabel);

    // "C [s²/m" followed by a raised "5" and "]: ": the unit T²/L⁵.
    y += h2 + 12;
    const QString cLabel = Format("C [%s", {TimeText() + QStringLiteral("²/") + LengthText()});
    ACanvas.TextOut(x0, y, cLabel);
    const int x1 = x0 + ACanvas.TextWidth(cLabel);
    const int w = DrawRaisedText(ACanvas, x1, y, QStringLiteral("5]: "), 1, 1, false);
    DrawScientificNumber(ACanvas, x1 + w + 10, y, GetC(), QStringLiteral("0.00E-0"));
    const int h3 = ACanvas.TextHeight(cLabel);
    // The last line ends at Top + h1 + h2 + h3 + 44, while the height returned is h1 + h2 + h3 +
    // 72. This leaves a gap of 28 before whatever the caller draws below.
    return h1 + 12 + h2 + 60 + h3;
}

int TWellLosses::DrawTable(TCanvas &ACanvas, int Top, int Left, int) { return DrawLossesTable(ACanvas, Top, Left); }

void TWellLosses::ConvertLength(TConvType NewLength)
{
    if (!fTest)
        return;
    // Both coefficients carry 1/L², hence the division by the squared factor: from m to cm, f is
    // 100 and 1 s/m² becomes 0.0001 s/cm². The L³ within C does not count here, since the slope is
    // kept per discharge unit.
    const double f = Convert(1, fTest->Unit_L(), NewLength);
    FAX /= f * f;
    FBX /= f * f;
}

void TWellLosses::ConvertTime(TConvType NewTime)
{
    if (!fTest)
        return;
    // Specific drawdown is proportional to time, so slope and intercept scale alike.
    FAX = Convert(FAX, fTest->Unit_T(), NewTime);
    FBX = Convert(FBX, fTest->Unit_T(), NewTime);
}

void TWellLosses::ConvertDischarge(TConvType NewDischarge)
{
    if (fTest)
        FAX /= Convert(1, fTest->Unit_Dis(), NewDischarge);
}

QString TWellLosses::DefaultLeftAxisCaption() const
{
    return QCoreApplication::translate("TAnalysis", "Specific drawdown");
}

QString TWellLosses::MethodDescription() const
{
    return QCoreApplication::translate("TAnalysis",
                                       "<FONT face=\"Tahoma\">The <B>linear head losses B and non-linear well losses "
                                       "C</B> are calculated using the drawdown data of a step-drawdown test.</FONT>");
}

QString TWellLosses::LeftAxisUnitText() const
{
    if (!UnitLabels || !fTest)
        return {};
    return Bracketed(fTest->StrTime() + QLatin1Char('/') + fTest->StrLength() + QStringLiteral("²"));
}

// ---------------------------------------------------------------------------
// TWellEfficiency

TWellEfficiency::TWellEfficiency(TTest *ATest) : TWellLosses(ATest), FShowThreshold(false), FThresholdQ(1) {}

TWellEfficiency::TWellEfficiency(TBlank) : TWellLosses(Blank) {}

std::unique_ptr<TAnalysis> TWellEfficiency::CreateOfSameClass(TTest *ATest) const
{
    return std::make_unique<TWellEfficiency>(ATest);
}

void TWellEfficiency::ReadData(TStream &S)
{
    // The threshold settings precede the coefficients in the record, in the order WriteData stores
    // them.
    FShowThreshold = S.ReadByte() != 0;
    FThresholdQ = S.ReadDouble();
    TSpecCap::ReadData(S);
}

void TWellEfficiency::WriteData(TStream &S) const
{
    S.WriteBool(FShowThreshold);
    S.WriteDouble(FThresholdQ);
    TSpecCap::WriteData(S);
}

// Values that are zero, negative or not finite are ignored without notice and the previous
// threshold stays.
void TWellEfficiency::SetThresholdQ(double v)
{
    if (v > 0 && std::isfinite(v))
        FThresholdQ = v;
}

// Share of the linear losses in the total drawdown, in percent. AQ is in the test's discharge unit
// and is first brought to L³/T, because FAX is used here directly as C in T²/L⁵. With B = 1000, C
// = 50000 and q = 0.005 it is 5 / (5 + 1.25) = 80 %. At AQ = 0 the quotient is 0/0, hence NaN.
double TWellEfficiency::GetEfficiency(double AQ) const
{
    const double q = AQ * DischargeFactor();
    const double b = FBX, c = FAX;
    return b * q / (b * q + c * q * q) * 100;
}

// Inverse of GetEfficiency: for 80 % with B = 1000 and C = 50000, q = 200 / 40000 = 0.005 L³/T,
// then converted to the test's discharge unit. An efficiency of 100 gives 0; an efficiency or C of
// 0 makes the divisor 0, so the result is not finite.
double TWellEfficiency::GetDischargeRate(double AEfficiency) const
{
    // Solving E = B·Q / (B·Q + C·Q²) for Q gives Q = B (1 − e) / (C e), in L³/T.
    const double e = AEfficiency / 100;
    const double q = (FBX - FBX * e) / (FAX * e);
    return q / DischargeFactor();
}

void TWellEfficiency::MakeLineMtx(TMtx *AMtx, double MinQ, double MaxQ) const
{
    if (!AMtx)
        return;
    AMtx->resize(LineRows, 2);
    const double step = (MaxQ - MinQ) / LineRows;
    for (int i = 0; i < LineRows; ++i) {
        // Rows start one step above MinQ and end at MaxQ. A range starting at 0 thus never asks
        // for the efficiency at zero discharge, which is undefined.
        const double q = MinQ + step * (i + 1);
        (*AMtx)(i, 0) = q;
        (*AMtx)(i, 1) = GetEfficiency(q);
    }
}

int TWellEfficiency::DrawTable(TCanvas &ACanvas, int Top, int Left, int)
{
    int height = DrawLossesTable(ACanvas, Top, Left);
    // The threshold line is placed at the height reported by the losses table, and its own height
    // is added so that the caller's layout makes room for it.
    if (FShowThreshold) {
        const QString text = Format(QCoreApplication::translate("TAnalysis", "%.3g %s well efficiency @ %g %s"),
                                    {GetEfficiency(FThresholdQ), QStringLiteral("%"), FThresholdQ, DischargeText()});
        ACanvas.TextOut(Left + 100, Top + height, text);
        height += ACanvas.TextHeight(text) + 12;
    }
    return height;
}

void TWellEfficiency::ConvertLength(TConvType NewLength)
{
    if (!fTest)
        return;
    // FAX holds C in T²/L⁵ here, so it takes the fifth power of the factor, while B in T/L² takes
    // the square.
    const double f = Convert(1, fTest->Unit_L(), NewLength);
    FAX /= std::pow(f, 5);
    FBX /= f * f;
}

void TWellEfficiency::ConvertTime(TConvType NewTime)
{
    if (!fTest)
        return;
    const double f = Convert(1, fTest->Unit_T(), NewTime);
    FBX = Convert(FBX, fTest->Unit_T(), NewTime);
    // C contains T²: from seconds to minutes the factor is 1/60, so C is divided by 3600 and B by
    // 60.
    FAX *= f * f;
}

void TWellEfficiency::ConvertDischarge(TConvType NewDischarge)
{
    // The threshold is a discharge in the test's unit: it follows the unit,
    // so that it keeps naming the same rate.
    if (fTest)
        FThresholdQ = Convert(FThresholdQ, fTest->Unit_Dis(), NewDischarge);
}

QString TWellEfficiency::ChartYAxisName() const
{
    return QStringLiteral(QT_TRANSLATE_NOOP("TAnalysisBar", "Well efficiency axis"));
}

QString TWellEfficiency::DefaultLeftAxisCaption() const
{
    return QCoreApplication::translate("TAnalysis", "Well Efficiency");
}

QString TWellEfficiency::MethodDescription() const
{
    return QCoreApplication::translate("TAnalysis",
                                       "<FONT face=\"Tahoma\">The <B>well efficiency</B> is plotted based on linear "
                                       "head losses B and non-linear well losses C.</FONT>");
}

// Efficiency is a ratio, so the label depends neither on the test's units nor on the unit label
// setting.
QString TWellEfficiency::LeftAxisUnitText() const { return QStringLiteral("[%]"); }

void RegisterStepAnalysisClasses()
{
    RegisterStreamClass<TSpecCap>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
    RegisterStreamClass<TWellLosses>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
    RegisterStreamClass<TWellEfficiency>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
}
