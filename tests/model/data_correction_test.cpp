/*
 * Tests the corrections applied to water level data: the plain formula kinds, the linear trend
 * fitted to reference points and the barometric correction. A correction asks callbacks for its
 * units, and for the barometric efficiency, at the moment it needs them, so the tests set these
 * before converting or editing. Editing goes through a prompts object that records the request and
 * answers in place of the user, after which the correction takes over the fields. The record tests
 * write an object, read it back and compare the bytes of a second write.
 */
#include <gtest/gtest.h>

#include "support/stream_records.h"

#include <cmath>
#include <functional>
#include <vector>

#include "model/data_correction.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/process_values.h"
#include "model/water_level.h"
#include "platform/exceptions.h"
#include "support/scripted_prompts.h"

namespace {

// The comma expression runs InitModelUnits during static initialisation, ahead of the test bodies
// that use the units; the value true is merely something to store.
const bool registered = (InitModelUnits(), true);

// Points are added in the order given and the matrix is not rebuilt here; code that needs it calls
// RefreshMTX afterwards.
void fill(TDatalist &list, std::initializer_list<std::pair<double, double>> points)
{
    for (const auto &[x, y] : points)
        list.AddDatapoint(x, y);
}

// The units are captured by value, so the callbacks stay valid after this returns. They keep
// reporting the same unit even after a conversion.
void setUnits(TDataCorrection &c, TConvType l, TConvType t, TConvType p)
{
    c.SetOnGetUnit_L([l] { return l; });
    c.SetOnGetUnit_T([t] { return t; });
    c.SetOnGetUnit_P([p] { return p; });
}

// Returns an empty string when nothing is thrown, so comparing with a message also proves that the
// exception came. Exceptions of other types pass through.
QString messageOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}


// Prompts whose correction dialogs show the request to the test and answer from it.
class CorrectionDialogPrompts : public ScriptedPrompts {
public:
    // An answer that is not set acts as Cancel: the dialog method returns false and leaves the
    // request untouched.
    std::function<bool(TDataCorrectionEdit &)> AnswerCorrection;
    std::function<bool(TTrendEdit &)> AnswerTrend;
    std::function<bool(TSeriesDataEdit &)> AnswerSeries;
    // The copies are taken before the answer changes the request, so they show what the correction
    // itself filled in.
    std::vector<TDataCorrectionEdit> ShownCorrection;
    std::vector<TTrendEdit> ShownTrend;
    std::vector<TSeriesDataEdit> ShownSeries;
    bool EditDataCorrection(TDataCorrectionEdit &edit) override
    {
        ShownCorrection.push_back(edit);
        return AnswerCorrection ? AnswerCorrection(edit) : false;
    }
    bool EditTrend(TTrendEdit &edit) override
    {
        ShownTrend.push_back(edit);
        return AnswerTrend ? AnswerTrend(edit) : false;
    }
    bool EditSeriesData(TSeriesDataEdit &edit) override
    {
        ShownSeries.push_back(edit);
        return AnswerSeries ? AnswerSeries(edit) : false;
    }
};

// A trend correction with the given reference points, its matrix built.
std::unique_ptr<TTrendCorrection> trendOf(std::initializer_list<std::pair<double, double>> points)
{
    auto trend = std::make_unique<TTrendCorrection>();
    fill(*trend->TrendData(), points);
    trend->TrendData()->RefreshMTX();
    return trend;
}

} // namespace

TEST(DataCorrection, NewCorrections)
{
    TDataCorrection c;
    EXPECT_EQ(c.Name(), "New Data Correction");
    EXPECT_EQ(c.CorrectionType(), ctSimple);
    EXPECT_FALSE(c.Global());
    // NaN marks a coefficient that has not been set; 0 would be a valid value.
    EXPECT_TRUE(std::isnan(c.A()) && std::isnan(c.B()) && std::isnan(c.C()) && std::isnan(c.D()));
    TTrendCorrection t;
    EXPECT_EQ(t.Name(), "Trend Correction");
    EXPECT_EQ(t.CorrectionType(), ctLinear);
    EXPECT_TRUE(t.Global());
    TBarometricCorrection b;
    EXPECT_EQ(b.Name(), "Barometric Correction");
    EXPECT_EQ(b.CorrectionType(), ctLinear);
    EXPECT_TRUE(b.Global());
    EXPECT_EQ(b.InterpolationType(), IntLinear);
    EXPECT_TRUE(std::isnan(b.BE()));
}

TEST(DataCorrection, FormulaValues)
{
    // Coefficients that a kind does not use are NAN, so a formula that read one by mistake would
    // give NaN and miss the expected value.
    struct Case {
        TCorrectionType type;
        double a, b, c, d, t, expected;
    };
    // Expected values of the sine forms by mpmath.
    const Case cases[] = {
        {ctSimple, 0.1, NAN, NAN, NAN, 0, 0.1},
        {ctSimple, 0.1, NAN, NAN, NAN, 50, 0.1},
        {ctLinear, 0.002, NAN, NAN, NAN, 100, 0.2},
        {ctLinear, 0.002, NAN, NAN, NAN, 0, 0},
        {ctLogarithmic, 3, 2, 0.5, NAN, 10, 2.53529412004277049214},
        {ctLogarithmic, 3, 0, 0, NAN, 0, 0}, // exactly 0 at time 0, though log10(0) is −inf
        {ctPeriodic, 2, 0.5, 0.01, 2.4, 100, 1.98999249660044545727},
        {ctPeriodic, 2, 0.5, 0.01, 2.5, 100, 1.98999249660044545727}, // 2.5 rounds to the even 2
        {ctPeriodic, 2, 0.5, 0.01, -1, 100, 2.00502260849344981991},
        {ctPeriodic, 2, 0.5, 0.01, 0, 100, 2},
    };
    // The kinds are A; A·t; A·log10(B + C·t); and A·sin(B + C·t) to the power of D rounded. The
    // logarithmic row at t = 10 gives 3·log10(2 + 0.5·10) = 3·log10(7) = 2.535. The periodic rows
    // have sin(0.5 + 0.01·100) = sin(1.5) = 0.9975: squared and doubled this is 1.98999, with
    // exponent −1 it is 2 / 0.9975 = 2.00502, and with exponent 0 exactly A.
    for (const Case &c : cases) {
        TDataCorrection corr;
        corr.SetCorrectionType(c.type);
        corr.SetA(c.a);
        corr.SetB(c.b);
        corr.SetC(c.c);
        corr.SetD(c.d);
        EXPECT_NEAR(corr.GetValue(c.t), c.expected, 1e-14) << int(c.type) << " t=" << c.t << " d=" << c.d;
    }

    TDataCorrection periodic;
    periodic.SetCorrectionType(ctPeriodic);
    periodic.SetA(1);
    periodic.SetB(0.3);
    periodic.SetC(0.2);
    periodic.SetD(3.5); // rounds to 4
    // The angle is 0.3 + 0.2·1 = 0.5. Halves go to the even neighbour, so 3.5 becomes 4 while 2.5
    // above becomes 2.
    EXPECT_DOUBLE_EQ(periodic.GetValue(1), std::pow(std::sin(0.5), 4));
    periodic.SetD(NAN);
    EXPECT_TRUE(std::isnan(periodic.GetValue(1)));
    // Exponents far beyond the int64 range (a corrupt D) saturate: |sin| < 1
    // to a huge power is 0, its reciprocal infinite.
    periodic.SetD(1e300);
    EXPECT_EQ(periodic.GetValue(1), 0.0);
    periodic.SetD(-1e300);
    EXPECT_EQ(periodic.GetValue(1), INFINITY);

    TDataCorrection log;
    log.SetCorrectionType(ctLogarithmic);
    log.SetA(1);
    log.SetB(-5);
    log.SetC(1);
    // The argument of the logarithm is −5 + 1·2 = −3, so there is no finite result and nothing is
    // thrown.
    EXPECT_FALSE(std::isfinite(log.GetValue(2)));

    // The vector form sizes its output to the times.
    TDataCorrection linear;
    linear.SetCorrectionType(ctLinear);
    linear.SetA(0.5);
    TVec x(3), y;
    x << 0, 1, 4;
    // y comes in empty and is resized by the call; its last element is 0.5·4 = 2.
    linear.GetValue(x, y);
    ASSERT_EQ(y.size(), 3);
    EXPECT_EQ(y[2], 2);
}

TEST(DataCorrection, UnitConversion)
{
    TDataCorrection c;
    // The callbacks give the unit converted from, the argument the unit converted to. They go on
    // answering min and m, so each call below converts from these again.
    setUnits(c, Units::m, Units::min, Units::mbar);
    c.SetCorrectionType(ctLinear);
    c.SetA(0.6);
    c.ConvertTime(Units::s);
    // For the linear kind A is a length per time: 0.6 m/min is 0.6 / 60 = 0.01 m/s, and in
    // centimetres 0.01·100 = 1.
    EXPECT_DOUBLE_EQ(c.A(), 0.01);
    c.ConvertLength(Units::cm);
    EXPECT_DOUBLE_EQ(c.A(), 1);

    c.SetCorrectionType(ctPeriodic);
    // In the periodic kind C carries the time unit: 0.6 / 60 = 0.01. A is a plain length here and
    // stays at 1.
    c.SetC(0.6);
    c.ConvertTime(Units::s);
    EXPECT_DOUBLE_EQ(c.C(), 0.01);
    EXPECT_DOUBLE_EQ(c.A(), 1);

    // A simple correction does not depend on time, so a time conversion leaves A alone, and C too,
    // although it still holds a value from the periodic kind.
    c.SetCorrectionType(ctSimple);
    c.ConvertTime(Units::h);
    EXPECT_DOUBLE_EQ(c.A(), 1);
    EXPECT_DOUBLE_EQ(c.C(), 0.01);

    // Without a callback the conversion throws instead of assuming a unit.
    TDataCorrection none;
    EXPECT_EQ(messageOf([&] { none.ConvertLength(Units::m); }), "No unit specified for Length");
    EXPECT_EQ(messageOf([&] { none.ConvertTime(Units::s); }), "No unit specified for Time");
    EXPECT_EQ(messageOf([&] { none.Unit_P(); }), "No unit specified for Pressure");
}

TEST(DataCorrection, EditFillsAndReadsTheDialog)
{
    CorrectionDialogPrompts prompts;
    TDataCorrection c;
    setUnits(c, Units::m, Units::h, Units::Pa);
    c.SetCorrectionType(ctPeriodic);
    c.SetA(0.5);
    // A missing coefficient appears in the dialog as an empty text, not as "nan".
    c.SetB(NAN);
    c.SetC(2);
    c.SetD(2.5);

    // Cancel changes nothing.
    EXPECT_FALSE(c.Edit());
    ASSERT_EQ(prompts.ShownCorrection.size(), 1u);
    // This refers to an element of the vector. Do not use it after the next Edit, whose push_back
    // may move the elements.
    const TDataCorrectionEdit &shown = prompts.ShownCorrection[0];
    EXPECT_EQ(shown.Name, "New Data Correction");
    EXPECT_EQ(shown.StrLength, ConvTypeToDescription(Units::m));
    EXPECT_EQ(shown.StrTime, ConvTypeToDescription(Units::h));
    EXPECT_EQ(shown.CorrectionType, ctPeriodic);
    EXPECT_EQ(shown.A, "0.5");
    EXPECT_EQ(shown.B, "");
    EXPECT_EQ(shown.C, "2");
    // The dialog holds a whole exponent, so 2.5 is shown as 2, rounded as in the formula. The
    // correction itself keeps 2.5 after Cancel.
    EXPECT_EQ(shown.D, 2);
    EXPECT_FALSE(shown.AllWells);
    EXPECT_EQ(c.D(), 2.5);

    prompts.AnswerCorrection = [](TDataCorrectionEdit &dlg) {
        dlg.Name = "Drift";
        dlg.AllWells = true;
        dlg.CorrectionType = ctLogarithmic;
        dlg.A = "1.5";
        dlg.B = "1";
        dlg.C = "0.25";
        dlg.D = 7;
        return true;
    };
    EXPECT_TRUE(c.Edit());
    EXPECT_EQ(c.Name(), "Drift");
    EXPECT_TRUE(c.Global());
    EXPECT_EQ(c.CorrectionType(), ctLogarithmic);
    EXPECT_EQ(c.A(), 1.5);
    EXPECT_EQ(c.B(), 1);
    EXPECT_EQ(c.C(), 0.25);
    EXPECT_EQ(c.D(), 2.5); // D belongs to the periodic form only

    // A linear correction shows and reads A only.
    prompts.AnswerCorrection = [](TDataCorrectionEdit &dlg) {
        dlg.CorrectionType = ctLinear;
        dlg.A = "0.002";
        dlg.B = "99";
        return true;
    };
    EXPECT_TRUE(c.Edit());
    EXPECT_EQ(c.CorrectionType(), ctLinear);
    EXPECT_EQ(c.A(), 0.002);
    // The text "99" is ignored because the linear kind does not use B, and the value from the
    // logarithmic edit survives.
    EXPECT_EQ(c.B(), 1);
    // With no answer set the edit is cancelled, but the request is still recorded. B is shown
    // empty although it holds 1.
    prompts.AnswerCorrection = nullptr;
    c.Edit();
    EXPECT_EQ(prompts.ShownCorrection.back().B, "");
}

TEST(TrendCorrection, FitOnAStraightLine)
{
    // The points lie on y = 1 + 0.5·x, so A is the slope and B the intercept.
    std::unique_ptr<TTrendCorrection> trend = trendOf({{0, 1}, {1, 1.5}, {2, 2}, {3, 2.5}, {4, 3}});
    trend->FitTrend();
    EXPECT_NEAR(trend->A(), 0.5, 1e-14);
    EXPECT_NEAR(trend->B(), 1, 1e-14);
    // Student's t quantile 0.025 with 3 degrees of freedom and the critical
    // correlation coefficient, by mpmath: −3.18244630528370959, 0.878339448159805293.
    EXPECT_EQ(trend->TTestResult(), "t-Test Result: Trend is significant\r\n"
                                    "Confidence Interval for t-Test [%]: 95\r\n"
                                    "Degrees of Freedom: 3\r\n"
                                    "t-Test Result: -3.1824463\r\n"
                                    "Critical Value: 0.87833945\r\n"
                                    "Pearson Correlation Coefficient: 1");
    // The correction removes the trend.
    EXPECT_NEAR(trend->GetValue(10), -5, 1e-13);
    TVec x(2), y;
    x << 0, 4;
    trend->GetValue(x, y);
    EXPECT_NEAR(y[1], -2, 1e-14);

    // The values swing evenly about their mean, so slope and correlation are 0 and stay below the
    // critical value.
    std::unique_ptr<TTrendCorrection> flat = trendOf({{1, 0}, {2, 1}, {3, 0}, {4, 1}, {5, 0}});
    flat->FitTrend();
    EXPECT_NEAR(flat->A(), 0, 1e-15);
    EXPECT_TRUE(flat->TTestResult().startsWith("t-Test Result: Trend is not significant\r\n"));
}

TEST(TrendCorrection, TwoPointsGiveTheLineWithoutATest)
{
    // The slope is (5 − 3) / (6 − 2) = 0.5 and the intercept 3 − 0.5·2 = 2. Two points leave no
    // degree of freedom, so the report holds a reason in place of figures.
    std::unique_ptr<TTrendCorrection> trend = trendOf({{2, 3}, {6, 5}});
    trend->FitTrend();
    EXPECT_DOUBLE_EQ(trend->A(), 0.5);
    EXPECT_DOUBLE_EQ(trend->B(), 2);
    EXPECT_EQ(trend->TTestResult(), "t-Test Result: No t-test possible with only 2 data points");

    // One point: nothing is fitted.
    std::unique_ptr<TTrendCorrection> single = trendOf({{2, 3}});
    // A is set beforehand to show that a fit with too few points leaves the coefficient as it was,
    // without an error.
    single->SetA(7);
    single->FitTrend();
    EXPECT_EQ(single->A(), 7);
    EXPECT_EQ(single->TTestResult(), "");
}

TEST(TrendCorrection, EditReplacesSortsAndFits)
{
    CorrectionDialogPrompts prompts;
    TTrendCorrection trend;
    setUnits(trend, Units::cm, Units::d, Units::Pa);
    // This point is to vanish: an accepted edit replaces the data and does not add to them.
    fill(*trend.TrendData(), {{0, 9}});
    trend.SetWellNames({"B1", "B2"});
    trend.SetObservedAt("B2");
    trend.SetA(3);

    EXPECT_FALSE(trend.Edit());
    ASSERT_EQ(prompts.ShownTrend.size(), 1u);
    EXPECT_EQ(prompts.ShownTrend[0].UnitL, Units::cm);
    EXPECT_EQ(prompts.ShownTrend[0].UnitT, Units::d);
    EXPECT_EQ(prompts.ShownTrend[0].ColumnX, QStringList{"0"});
    EXPECT_EQ(prompts.ShownTrend[0].WellNames, (QStringList{"B1", "B2"}));
    EXPECT_EQ(prompts.ShownTrend[0].ObservedAt, "B2");
    EXPECT_EQ(trend.A(), 3);

    prompts.AnswerTrend = [](TTrendEdit &dlg) {
        dlg.ColumnX = QStringList{"3", "1", "x", "2", "1", "4"};
        dlg.ColumnY = QStringList{"2.5", "7", "5", "2", "1.5", "3"};
        dlg.StartTime = "2024-03-01";
        dlg.ObservedAt = "B1";
        return true;
    };
    EXPECT_TRUE(trend.Edit());
    EXPECT_EQ(trend.StartTime(), "2024-03-01");
    EXPECT_EQ(trend.ObservedAt(), "B1");
    // Sorted by time, the row that does not convert skipped, of two equal times the later row kept.
    const TTimeWaterlevel &data = *trend.TrendData();
    ASSERT_EQ(data.Count(), 4);
    EXPECT_EQ(data.Point(0)->Y(), 1.5);
    // The edit also rebuilds the matrix and fits anew, which is why A is no longer 3.
    EXPECT_EQ(data.MTX().rows(), 4);
    EXPECT_NEAR(trend.A(), 0.5, 1e-14);
    EXPECT_NEAR(trend.B(), 1, 1e-14);
}

TEST(TrendCorrection, ConversionAndRecordRefitsOnLoad)
{
    std::unique_ptr<TTrendCorrection> trend = trendOf({{0, 1}, {1, 1.5}, {2, 2}, {4, 3}});
    setUnits(*trend, Units::m, Units::min, Units::Pa);
    trend->FitTrend();
    trend->ConvertTime(Units::s);
    EXPECT_NEAR(trend->A(), 0.5 / 60, 1e-16);
    // The points are converted along with the slope, 4 min to 240 s, and the matrix has to follow
    // or the next fit would use the old times.
    EXPECT_DOUBLE_EQ(trend->TrendData()->Point(3)->X(), 240);
    EXPECT_DOUBLE_EQ(trend->TrendData()->MTX()(3, 0), 240);
    trend->ConvertLength(Units::cm);
    EXPECT_NEAR(trend->A(), 50.0 / 60, 1e-14);
    EXPECT_EQ(trend->TrendData()->Point(3)->Y(), 300);
    EXPECT_EQ(trend->B(), 1); // not converted; the next fit recomputes it

    // B has to be fitted again before writing. Reading fits the stored data, so a stale B would
    // come back as 100 and the second record would differ from the first.
    trend->FitTrend();
    const QByteArray bytes = recordOf(*trend);
    std::unique_ptr<TTrendCorrection> back = readBack<TTrendCorrection>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(recordOf(*back), bytes);
    EXPECT_NEAR(back->B(), 100, 1e-12);
    EXPECT_TRUE(back->TTestResult().startsWith("t-Test Result: Trend is significant"));

    // The stored coefficients give way to the fit of the stored data.
    trend->SetA(123);
    trend->SetB(456);
    std::unique_ptr<TTrendCorrection> refit = readBack<TTrendCorrection>(recordOf(*trend));
    ASSERT_TRUE(refit);
    EXPECT_NEAR(refit->A(), 50.0 / 60, 1e-14);
    EXPECT_NEAR(refit->B(), 100, 1e-12);
    EXPECT_TRUE(refit->WellNames().isEmpty());
}

TEST(BarometricCorrection, PressureRiseLowersTheLevel)
{
    // Test units: minutes, millibar, centimetres. 10 mbar = 1000 Pa.
    TBarometricCorrection baro;
    setUnits(baro, Units::cm, Units::min, Units::mbar);
    baro.SetOnGetBE([] { return 0.5; });
    fill(*baro.AtmData(), {{100, 1010}, {0, 1000}}); // out of time order on purpose

    // −BE·Δp/(ρg) = −0.5·1000/(999.7·9.81) m, by mpmath.
    const double expectedCm = -5.0983694700663002163;
    TVec x(4), y;
    x << 0, 50, 100, 200;
    baro.GetValue(x, y);
    ASSERT_EQ(y.size(), 4);
    EXPECT_EQ(y[0], 0);
    EXPECT_NEAR(y[1], expectedCm / 2, 1e-13);
    EXPECT_NEAR(y[2], expectedCm, 1e-13);
    EXPECT_NEAR(y[3], expectedCm, 1e-13); // the last pressure holds beyond the data
    EXPECT_NEAR(baro.GetValue(100), expectedCm, 1e-13);

    // The density and gravity in force count.
    const double rho = WaterDensity;
    WaterDensity = 1000;
    // −0.5·1000 / (1000·9.81) m, times 100 for centimetres, is −500 / 9.81 / 10.
    EXPECT_NEAR(baro.GetValue(100), -500.0 / 9.81 / 10, 1e-13);
    WaterDensity = rho;

    // Without a barometric efficiency the values are missing.
    baro.SetOnGetBE(nullptr);
    EXPECT_TRUE(std::isnan(baro.GetValue(100)));

    // The cubic kind needs three pressures.
    baro.SetOnGetBE([] { return 0.5; });
    baro.SetInterpolationType(IntCubic);
    EXPECT_THROW(baro.GetValue(100), EMathError);
    // The third pressure continues the straight line, so the cubic curve equals it, and a rise of
    // 20 mbar gives twice the value for 10.
    baro.AtmData()->AddDatapoint(200, 1020);
    EXPECT_NEAR(baro.GetValue(200), 2 * expectedCm, 1e-12);
}

TEST(BarometricCorrection, FewerThanTwoPressuresCorrectNothing)
{
    TTimeWaterlevel w;
    w.SetStaticWaterlevel(10);
    fill(w, {{0, 10}, {5, 10.5}, {9, 11}});
    TVXObjectList global(true);
    // The list takes ownership; the plain pointer returned is good only as long as the list lives.
    auto *baro = global.Add(std::make_unique<TBarometricCorrection>());
    baro->SetOnGetBE([] { return 0.5; });
    baro->AtmData()->AddDatapoint(0, 1000);

    // y starts with the wrong size and a value other than 0, so the call has to both resize and
    // clear it.
    TVec x(3), y = TVec::Constant(1, 99.0);
    x << 0, 5, 9;
    baro->GetValue(x, y);
    EXPECT_EQ(y, TVec::Zero(3));
    // No units were set. The zero is therefore returned before they are asked for, otherwise this
    // would throw.
    EXPECT_EQ(baro->GetValue(5), 0);

    w.RefreshMTX(&global);
    ASSERT_EQ(w.MTX().cols(), 5);
    // Column 3 holds the global correction and column 4 the corrected level, which equals column 2
    // as the correction is 0.
    EXPECT_EQ(w.MTX().col(3), TVec::Zero(3));
    EXPECT_EQ(w.MTX().col(4), w.MTX().col(2));
}

TEST(BarometricCorrection, ConversionEditAndRecord)
{
    CorrectionDialogPrompts prompts;
    TBarometricCorrection baro;
    setUnits(baro, Units::m, Units::min, Units::mbar);
    baro.SetObservedAt("airport");
    fill(*baro.AtmData(), {{0, 1000}, {2, 1001}});
    baro.ConvertTime(Units::s);
    baro.ConvertPressure(Units::Pa);
    // 2 min become 120 s and 1001 mbar become 100100 Pa, in the points and in the matrix alike.
    EXPECT_DOUBLE_EQ(baro.AtmData()->Point(1)->X(), 120);
    EXPECT_DOUBLE_EQ(baro.AtmData()->Point(1)->Y(), 100100);
    EXPECT_DOUBLE_EQ(baro.AtmData()->MTX()(1, 1), 100100);

    prompts.AnswerSeries = [](TSeriesDataEdit &dlg) {
        dlg.Text = "station";
        dlg.ColumnX = QStringList{"0", "60"};
        dlg.ColumnY = QStringList{"1000", "1002"};
        return true;
    };
    EXPECT_TRUE(baro.Edit());
    ASSERT_EQ(prompts.ShownSeries.size(), 1u);
    EXPECT_EQ(prompts.ShownSeries[0].Dialog, TSeriesDataDialog::AtmosphericPressure);
    // The dialog gets its units from the callbacks, which still report minutes and millibar after
    // the conversions above.
    EXPECT_EQ(prompts.ShownSeries[0].UnitX, Units::min);
    EXPECT_EQ(prompts.ShownSeries[0].UnitY, Units::mbar);
    EXPECT_EQ(prompts.ShownSeries[0].Text, "airport");
    EXPECT_EQ(baro.ObservedAt(), "station");
    EXPECT_EQ(baro.AtmData()->Count(), 2);

    baro.SetInterpolationType(IntCubic);
    const QByteArray bytes = recordOf(baro);
    std::unique_ptr<TBarometricCorrection> back = readBack<TBarometricCorrection>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(recordOf(*back), bytes);
    // The interpolation kind does not come back from the record: a cubic correction is linear
    // again after loading. The equal bytes above do not reveal this.
    EXPECT_EQ(back->InterpolationType(), IntLinear);
    EXPECT_EQ(back->ObservedAt(), "station");
    EXPECT_EQ(back->AtmData()->MTX().rows(), 2);
    // Loaded corrections wait for their callbacks.
    back->AtmData()->AddDatapoint(120, 1003);
    // The callbacks are not part of the record and have to be set again after loading; until then
    // a value cannot be computed and the call throws.
    EXPECT_EQ(messageOf([&] { back->GetValue(60); }), "No unit specified for Time");
}

TEST(DataCorrection, RecordRoundTripOldVersionAndBadType)
{
    TDataCorrection c;
    // The umlaut shows that the name is stored with its full character set; D is left unset so
    // that a NaN makes the trip too.
    c.SetName(QString::fromUtf8("Gezeiten ä"));
    c.SetCorrectionType(ctLogarithmic);
    c.SetA(1);
    c.SetB(2);
    c.SetC(3);
    c.SetGlobal(true);
    c.SetObservedAt("pier");
    c.SetStartTime("noon");
    const QByteArray bytes = recordOf(c);
    std::unique_ptr<TDataCorrection> back = readBack<TDataCorrection>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(recordOf(*back), bytes);
    EXPECT_EQ(back->Name(), c.Name());
    EXPECT_TRUE(std::isnan(back->D()));
    EXPECT_EQ(back->StartTime(), "noon");

    // Version 5.3: 8-bit name, no place and no start time.
    {
        TFileVersionGuard version(5, 3);
        TMemoryStream s;
        // The old layout is the length of the name, its bytes, the doubles A to D, one byte for
        // the kind and one for the global flag.
        s.WriteInt32(5);
        s.WriteBuffer("Drift", 5);
        for (double v : {0.25, 1.0, 2.0, 3.0})
            s.WriteDouble(v);
        s.WriteByte(ctLinear);
        s.WriteByte(1);
        TMemoryStream in(s.Data());
        TDataCorrection old(Blank);
        old.ReadData(in);
        // Nothing may be left over or missing: the reader has to stop after the flag and not look
        // for the place and the start time.
        EXPECT_EQ(in.BytesLeft(), 0);
        EXPECT_EQ(old.Name(), "Drift");
        EXPECT_EQ(old.A(), 0.25);
        EXPECT_EQ(old.D(), 3);
        EXPECT_EQ(old.CorrectionType(), ctLinear);
        EXPECT_TRUE(old.Global());
        EXPECT_EQ(old.ObservedAt(), "");
    }

    TMemoryStream plain;
    c.WriteData(plain);
    QByteArray bad = plain.Data();
    // The kind follows the 4-byte length, two bytes per character and four doubles: 4 + 2·10 + 32
    // = 56. The ASSERT checks this offset first, so a change of layout fails there and does not
    // spoil some other byte.
    const int typeOffset = 4 + 2 * c.Name().size() + 32;
    ASSERT_EQ(bad[typeOffset], char(ctLogarithmic));
    bad[typeOffset] = 4;
    TMemoryStream in(bad);
    TDataCorrection fromBad(Blank);
    // An unknown kind stops the reading with an exception and is not taken over as a number.
    EXPECT_THROW(fromBad.ReadData(in), EReadError);
}
