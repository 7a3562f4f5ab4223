// The Lugeon test: Lugeon values and conductivities checked against the
// textbook formulas, the interpretation by flow behaviour, step and reading
// counts, unit changes, the test well, the default units in the settings and
// the record.
#include <gtest/gtest.h>

#include <QByteArray>
#include <cmath>
#include <functional>
#include <numbers>

#include "analysis/analysis_init.h"
#include "analysis/lugeon_test.h"
#include "canvas/recording_canvas.h"
#include "model/format_float.h"
#include "model/model_init.h"
#include "model/preferences.h"
#include "platform/exceptions.h"
#include "platform/ini_file.h"
#include "solutions/solutions_init.h"
#include "support/stream_records.h"
#include "support/temp_settings.h"
#include "support/recorded_drawing.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// ρ·g of the program's water density and gravity.
constexpr double RhoGRef = 999.7 * 9.81;

// The textbook Lugeon value: litres per minute and metre of section at a
// pressure of 1 MPa.
double LugeonRef(double qLitresPerSecond, double lengthM, double pressurePa)
{
    return qLitresPerSecond * 60 / lengthM / (pressurePa / 1e6);
}

// Thiem's equation for the section: K = Q ln(R/r) / (2π L H), H in metres of water.
double ThiemRef(double qM3s, double radiusOfInfluence, double radius, double lengthM, double headM)
{
    return qM3s * std::log(radiusOfInfluence / radius) / (2 * std::numbers::pi * lengthM * headM);
}

class LugeonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    // The example of the tests: a section from 10 to 15 m, one step of 10 bar
    // with flow readings 0.5 l/s, the test well of boring radius 0.05 m, and
    // R taken from the section length.
    void SetUp() override
    {
        well.SetBoringRadius(0.05);
        test.SetUnit_L(Units::m);
        test.SetUnit_P(Units::bar);
        test.SetUnit_Dis(Units::l_s);
        test.SetUnit_Vol(Units::l);
        test.SetIntervalTop(10);
        test.SetIntervalBottom(15);
        test.SetNumPressureSteps(1);
        test.AddObsWell(&well);
        setStep(0, 10, {0.5, 0.5, 0.5, 0.5});
    }

    void setStep(int index, double pressure, std::initializer_list<double> readings)
    {
        TPressureStepData *step = test.GetPressureStep(index);
        step->SetPressure(pressure);
        int j = 0;
        for (double v : readings)
            step->SetFlowMeterValue(j++, v);
    }

    TWell well;
    TLugeonTest test;
};

TEST_F(LugeonTest, NewTestTakesTheLugeonDefaults)
{
    const TConvType savedVolume = LugeonUnitVolume, savedMap = LugeonUnitLength2;
    LugeonUnitVolume = Units::USgal;
    LugeonUnitLength2 = Units::ft;
    TLugeonTest fresh;
    LugeonUnitVolume = savedVolume;
    LugeonUnitLength2 = savedMap;

    EXPECT_EQ(fresh.Unit_Vol(), Units::USgal);
    EXPECT_EQ(fresh.Unit_LMap(), Units::ft);
    EXPECT_EQ(fresh.Unit_L(), LugeonUnitLength1);
    EXPECT_EQ(fresh.Unit_P(), Units::bar);
    EXPECT_EQ(fresh.Unit_Dis(), Units::m3_s);
    EXPECT_EQ(fresh.Unit_Conduc(), Units::m_s);
    EXPECT_EQ(fresh.Unit_Conduc2(), Units::m_d);
    ASSERT_EQ(fresh.NumPressureSteps(), 5);
    EXPECT_EQ(fresh.NumFlowReading(), 4);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(std::isnan(fresh.GetPressureStep(i)->Pressure()));
        ASSERT_EQ(fresh.GetPressureStep(i)->NumberOfReadings(), 4);
        EXPECT_TRUE(std::isnan(fresh.GetPressureStep(i)->GetFlowMeterValue(3)));
    }
    EXPECT_THROW(fresh.GetPressureStep(5), EListError);
    EXPECT_THROW(fresh.GetPressureStep(0)->GetFlowMeterValue(4), EListError);
    EXPECT_EQ(fresh.MeasurementPosition(), mpBorehole);
    EXPECT_EQ(fresh.FluxMeasurement(), fmFlux);
    EXPECT_TRUE(fresh.UseLAsRadius());
    EXPECT_TRUE(fresh.UseBoreholeRadius());
    EXPECT_EQ(fresh.DigitsPerm1(), 7);
    EXPECT_EQ(fresh.DigitsPerm2(), 3);
    EXPECT_TRUE(fresh.Perm1Scientific());
    EXPECT_FALSE(fresh.Perm2Scientific());
    EXPECT_EQ(fresh.ProcessedDate(), std::floor(fresh.ProcessedDate()));
    EXPECT_GT(fresh.ProcessedDate(), 45000); // after 2023
    EXPECT_TRUE(std::isnan(fresh.IntervalTop()));
    EXPECT_EQ(fresh.Testwell(), nullptr);
    EXPECT_EQ(fresh.GroupID(), 2);
    EXPECT_EQ(fresh.MaxPressure(), 0);
    EXPECT_EQ(fresh.MaxFlow(), 0);
    EXPECT_TRUE(std::isnan(fresh.AverageLugeons()));
}

TEST_F(LugeonTest, LugeonValueAndConductivityOfTheExample)
{
    const double h = 1e6 / RhoGRef;
    EXPECT_NEAR(test.GetAverageFlowRate(0), 0.5, 1e-15);
    EXPECT_NEAR(test.GetLugeons(0), LugeonRef(0.5, 5, 1e6), 1e-12);
    EXPECT_NEAR(test.GetLugeons(0), 6.0, 1e-12);
    EXPECT_NEAR(test.RadiusOfInfluence(), 5, 1e-15);
    EXPECT_NEAR(test.RadiusTestSection(), 0.05, 1e-15);
    EXPECT_NEAR(test.GetConductivity(0), ThiemRef(0.5e-3, 5, 0.05, 5, h), 1e-20);
    EXPECT_NEAR(test.GetConductivity(0), 7.188e-7, 0.0005e-7);
    EXPECT_NEAR(Convert(test.GetConductivity(0), Units::m_s, Units::m_d), 0.0621, 0.00005);

    // Cumulative volumes one minute apart: 30 l per minute is 0.5 l/s.
    test.SetFluxMeasurement(fmVolume);
    setStep(0, 10, {100, 130, 160, 190});
    EXPECT_NEAR(test.GetAverageFlowRate(0), 30, 1e-12);
    EXPECT_NEAR(test.GetLugeons(0), 6.0, 1e-12);
    EXPECT_NEAR(test.GetConductivity(0), ThiemRef(0.5e-3, 5, 0.05, 5, h), 1e-20);

    // Gauge at the surface: 11 m of water are added to the pressure.
    test.SetFluxMeasurement(fmFlux);
    setStep(0, 10, {0.5, 0.5, 0.5, 0.5});
    test.SetMeasurementPosition(mpSurface);
    test.SetDepthToGW(10);
    test.SetGaugePosition(1);
    EXPECT_NEAR(test.HydraulicHeadToPressure(11), 107878, 1);
    EXPECT_NEAR(test.GetLugeons(0), LugeonRef(0.5, 5, 1e6 + 11 * RhoGRef), 1e-12);
    EXPECT_NEAR(test.GetLugeons(0), 5.42, 0.005);
    EXPECT_NEAR(test.GetConductivity(0), ThiemRef(0.5e-3, 5, 0.05, 5, h + 11), 1e-20);
    EXPECT_NEAR(test.GetConductivity(0), 6.488e-7, 0.0005e-7);
}

TEST_F(LugeonTest, MissingDataGiveNaN)
{
    struct Case {
        const char *what;
        std::function<void()> change;
        bool lugeonNaN, conductivityNaN;
    };
    const std::vector<Case> cases = {
        {"no section bottom", [this] { test.SetIntervalBottom(NaN); }, true, true},
        {"gauge at the surface without its position",
         [this] {
             test.SetMeasurementPosition(mpSurface);
             test.SetDepthToGW(10);
         },
         true, true},
        {"no test well for r", [this] { test.SetTestwell(nullptr); }, false, true},
        {"no usable pair of volumes",
         [this] {
             test.SetFluxMeasurement(fmVolume);
             setStep(0, 10, {NaN, 130, NaN, 190});
         },
         true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test.SetMeasurementPosition(mpBorehole);
        test.SetFluxMeasurement(fmFlux);
        test.SetIntervalBottom(15);
        test.SetDepthToGW(NaN);
        test.SetGaugePosition(NaN);
        test.SetTestwell(&well);
        setStep(0, 10, {0.5, 0.5, 0.5, 0.5});
        c.change();
        EXPECT_EQ(std::isnan(test.GetLugeons(0)), c.lugeonNaN);
        EXPECT_EQ(std::isnan(test.GetConductivity(0)), c.conductivityNaN);
    }
    // Steps that do not exist and a section without a test well.
    EXPECT_TRUE(std::isnan(test.GetAverageFlowRate(1)));
    EXPECT_TRUE(std::isnan(test.GetLugeons(-1)));
    EXPECT_TRUE(std::isnan(test.GetConductivity(7)));
    test.SetTestwell(nullptr);
    EXPECT_TRUE(std::isnan(test.VerticalIntervalTop()));
    EXPECT_TRUE(std::isnan(test.VerticalIntervalBottom()));
    well.SetDip(60);
    test.SetTestwell(&well);
    EXPECT_NEAR(test.VerticalIntervalTop(), 5, 1e-12);
    EXPECT_NEAR(test.VerticalIntervalBottom(), 7.5, 1e-12);
}

// A geometry that breaks its rule (a borehole radius of 0, which the wells
// grid stores for an emptied cell, or one at or beyond the radius of
// influence, or an interval of no length) gives no conductivity, never an
// infinite or negative one, and the test says why; a step's Lugeon value
// needs only the interval.
TEST_F(LugeonTest, AGeometryOutsideItsRuleGivesNoConductivityAndSaysWhy)
{
    struct Case {
        const char *what;
        std::function<void()> change;
        bool lugeonNaN;
        const char *reason; // a word of the reason
    };
    const std::vector<Case> cases = {
        {"borehole radius 0 (an emptied cell)", [this] { well.SetBoringRadius(0); }, false, "missing"},
        {"borehole radius beyond R", [this] { well.SetBoringRadius(10); }, false, "not less than"},
        {"borehole radius equal to R", [this] { well.SetBoringRadius(5); }, false, "not less than"},
        {"negative borehole radius", [this] { well.SetBoringRadius(-0.05); }, false, "not greater than 0"},
        {"section radius of its own beyond R",
         [this] {
             test.SetUseBoreholeRadius(false);
             test.SetRadiusTestSection(6);
         },
         false, "not less than"},
        {"no test bore", [this] { test.SetTestwell(nullptr); }, false, "no test bore"},
        {"interval upside down", [this] { test.SetIntervalBottom(9); }, true, "does not lie below"},
        {"radius of influence 0 of its own",
         [this] {
             test.SetUseLAsRadius(false);
             test.SetRadiusOfInfluence(0);
         },
         false, "not greater than 0"},
        // 10 bar are 102 m of water; a gauge 110 m below the surface with
        // the water table 2 m deep leaves -6 m.
        {"gauge below the water table",
         [this] {
             test.SetMeasurementPosition(mpSurface);
             test.SetDepthToGW(2);
             test.SetGaugePosition(-110);
         },
         true, "head at the test section is not greater than 0 in step 1 (-6"},
        {"no pressure at the section", [this] { setStep(0, 0, {0.5, 0.5, 0.5, 0.5}); }, true, "in step 1 (0"},
        {"volume readings that fall",
         [this] {
             test.SetFluxMeasurement(fmVolume);
             setStep(0, 10, {10, 8, 6, 4});
         },
         true, "average flow rate is negative in step 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test.SetMeasurementPosition(mpBorehole);
        test.SetFluxMeasurement(fmFlux);
        setStep(0, 10, {0.5, 0.5, 0.5, 0.5});
        test.SetUseBoreholeRadius(true);
        test.SetUseLAsRadius(true);
        test.SetTestwell(&well);
        test.SetIntervalBottom(15);
        well.SetBoringRadius(0.05);
        ASSERT_TRUE(test.ConductivityProblem().isEmpty()) << test.ConductivityProblem().toStdString();
        ASSERT_GT(test.GetConductivity(0), 0);
        c.change();
        EXPECT_TRUE(std::isnan(test.GetConductivity(0))) << test.GetConductivity(0);
        EXPECT_TRUE(std::isnan(test.AverageConductivity()));
        EXPECT_EQ(std::isnan(test.GetLugeons(0)), c.lugeonNaN);
        const QString why = test.ConductivityProblem() + test.StepsProblem();
        EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << why.toStdString();
    }
}

// The rule of the geometry as the paths that set its values ask it: a
// change is refused only for a fault it brings; a fault the test already
// has (a file held it) does not block changes that leave it as it is.
TEST_F(LugeonTest, OnlyAFaultAChangeBringsIsNew)
{
    using G = TLugeonTest::TGeometry;
    struct Case {
        G geometry;
        unsigned faults;
    };
    for (const Case &c : {Case{{5, 0.05, 5}, TLugeonTest::gfNone}, Case{{NaN, NaN, NaN}, TLugeonTest::gfNone},
                          Case{{0, 0.05, NaN}, TLugeonTest::gfIntervalLength},
                          Case{{5, 5, 5}, TLugeonTest::gfSectionNotInside},
                          Case{{5, -1, 5}, TLugeonTest::gfSectionRadius},
                          Case{{-1, 0.05, -1}, TLugeonTest::gfIntervalLength | TLugeonTest::gfRadiusOfInfluence}})
        EXPECT_EQ(TLugeonTest::GeometryFaults(c.geometry), c.faults)
            << c.geometry.IntervalLength << " " << c.geometry.SectionRadius << " " << c.geometry.RadiusOfInfluence;

    // The bore: a well whose radius reaches R cannot become the test bore;
    // one without a radius can (its results are blank with the reason).
    TWell wide, bare;
    wide.SetName(QStringLiteral("Wide"));
    wide.SetBoringRadius(10);
    EXPECT_TRUE(test.TestBoreProblem(&wide).contains(QLatin1String("Wide")));
    EXPECT_TRUE(test.TestBoreProblem(&bare).isEmpty());
    // Not using the borehole radius, any bore will do.
    test.SetUseBoreholeRadius(false);
    test.SetRadiusTestSection(0.05);
    EXPECT_TRUE(test.TestBoreProblem(&wide).isEmpty());

    // A test that holds r beyond R already: a change of the interval keeps
    // that fault and brings no new one.
    test.SetUseLAsRadius(false);
    test.SetRadiusOfInfluence(0.01);
    G changed = test.Geometry();
    changed.IntervalLength = 7;
    EXPECT_EQ(test.NewGeometryFaults(changed), TLugeonTest::gfNone);
    changed.IntervalLength = -7;
    EXPECT_EQ(test.NewGeometryFaults(changed), TLugeonTest::gfIntervalLength);
}

TEST_F(LugeonTest, AveragesMaximaAndInterpretationPickTheirSteps)
{
    // Step i at 2·(i + 1) bar with 0.5 l/s: Lugeon value 30 / (5 · 0.2 · (i + 1)).
    auto fill = [this](int steps) {
        test.SetNumPressureSteps(steps);
        for (int i = 0; i < steps; ++i)
            setStep(i, 2.0 * (i + 1), {0.5, 0.5, 0.5, 0.5});
    };
    auto lugeonOfStep = [](int i) { return LugeonRef(0.5, 5, 2e5 * (i + 1)); };

    struct Case {
        int steps, behaviour, step; // step −1: the mean, −2: the largest
    };
    const Case cases[] = {{5, 0, -1}, {5, 1, 1}, {4, 1, 0}, {7, 1, 2}, {1, 1, 0}, {5, 2, 0},
                          {5, 3, -2}, {5, 4, 4}, {3, 4, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps, behaviour " << c.behaviour);
        fill(c.steps);
        double sum = 0;
        for (int i = 0; i < c.steps; ++i)
            sum += lugeonOfStep(i);
        const double expected = c.step == -1 ? sum / c.steps : c.step == -2 ? lugeonOfStep(0) : lugeonOfStep(c.step);
        double k1 = NaN, k2 = NaN, lu = NaN;
        test.Interpretation(c.behaviour, k1, k2, lu);
        EXPECT_NEAR(lu, expected, 1e-12);
        // The conductivity follows the same choice: K is proportional to the
        // Lugeon value only at constant pressure, so compare with the step.
        const double k = c.step == -1   ? test.AverageConductivity()
                         : c.step == -2 ? test.MaxConductivity()
                                        : test.GetConductivity(c.step);
        EXPECT_NEAR(k1, k, 1e-20);
        EXPECT_NEAR(k2, k * 86400, 1e-12);
    }

    // A pressure of 0 gives no Lugeon value (not an infinite one), and the
    // averages skip the step.
    fill(3);
    setStep(2, 0, {0.5, 0.5, 0.5, 0.5});
    EXPECT_TRUE(std::isnan(test.GetLugeons(2)));
    EXPECT_NEAR(test.AverageLugeons(), (lugeonOfStep(0) + lugeonOfStep(1)) / 2, 1e-12);
    EXPECT_NEAR(test.MaxLugeons(), lugeonOfStep(0), 1e-12);
    EXPECT_NEAR(test.MaxPressure(), 4, 0);
    EXPECT_NEAR(test.MaxFlow(), 0.5, 1e-15);

    // Behaviours outside 0 .. 4 and a test without steps give NaN.
    double k1 = 0, k2 = 0, lu = 0;
    test.Interpretation(5, k1, k2, lu);
    EXPECT_TRUE(std::isnan(k1) && std::isnan(k2) && std::isnan(lu));
    EXPECT_TRUE(test.FlowRegime(5).isEmpty());
    test.SetNumPressureSteps(0);
    for (int behaviour = 0; behaviour < 5; ++behaviour) {
        test.Interpretation(behaviour, k1, k2, lu);
        EXPECT_TRUE(std::isnan(lu)) << behaviour;
        EXPECT_TRUE(std::isnan(k1)) << behaviour;
    }
}

TEST_F(LugeonTest, InterpretationText)
{
    test.SetDigitsLugeon(2);
    test.SetDigitsPerm1(3);
    test.SetDigitsPerm2(4);
    test.SetPerm1Scientific(true);
    test.SetPerm2Scientific(false);
    EXPECT_EQ(test.GetInterpretationString(2), QStringLiteral("Dilation\r\nLugeon: 6.00\r\n"
                                                              "Hydraulic Conductivity: 7.188E-7 m/s\r\n"
                                                              "Hydraulic Conductivity: 0.0621 m/d"));
    test.SetNumPressureSteps(0);
    EXPECT_EQ(test.GetInterpretationString(4),
              QStringLiteral("Void filling\r\nLugeon: \r\nHydraulic Conductivity:  m/s\r\nHydraulic Conductivity:  m/d"));
    EXPECT_EQ(test.PressureString(), QStringLiteral("Pressure [bar]"));
    EXPECT_EQ(test.StrVolume(), QStringLiteral("l"));
}

TEST_F(LugeonTest, CountsOfStepsAndReadings)
{
    test.SetNumPressureSteps(5);
    setStep(1, 3, {1, 2, 3, 4});
    setStep(4, 7, {1, 1, 1, 1});
    test.SetNumPressureSteps(3);
    ASSERT_EQ(test.NumPressureSteps(), 3);
    EXPECT_THROW(test.GetPressureStep(3), EListError);
    test.SetNumPressureSteps(5);
    EXPECT_TRUE(std::isnan(test.GetPressureStep(4)->Pressure()));
    EXPECT_EQ(test.GetPressureStep(4)->NumberOfReadings(), 4);

    test.SetNumFlowReading(6);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(test.GetPressureStep(i)->NumberOfReadings(), 6);
    EXPECT_EQ(test.GetPressureStep(1)->GetFlowMeterValue(3), 4);
    EXPECT_TRUE(std::isnan(test.GetPressureStep(1)->GetFlowMeterValue(4)));
    test.SetNumFlowReading(-1);
    test.SetNumPressureSteps(-1);
    EXPECT_EQ(test.NumFlowReading(), 6);
    EXPECT_EQ(test.NumPressureSteps(), 5);

    test.ClearDataAndTestSection();
    EXPECT_TRUE(std::isnan(test.IntervalTop()));
    EXPECT_TRUE(std::isnan(test.IntervalBottom()));
    EXPECT_TRUE(std::isnan(test.GetPressureStep(1)->Pressure()));
    EXPECT_TRUE(std::isnan(test.GetPressureStep(1)->GetFlowMeterValue(0)));
    EXPECT_EQ(test.NumFlowReading(), 6);
}

TEST_F(LugeonTest, UnitChangesKeepThePhysicalValues)
{
    test.SetMeasurementPosition(mpSurface);
    test.SetDepthToGW(10);
    test.SetGaugePosition(1);
    test.SetRadiusOfInfluence(20);
    test.SetRadiusTestSection(0.1);
    test.SetThickness(30);
    const double lu = test.GetLugeons(0), k = test.GetConductivity(0);

    test.ConvertLength(Units::cm);
    test.ConvertPressure(Units::psi);
    test.ConvertDischarge(Units::m3_h);
    test.ConvertVolume(Units::USgal);
    EXPECT_EQ(test.Unit_L(), Units::cm);
    EXPECT_NEAR(test.IntervalTop(), 1000, 1e-9);
    EXPECT_NEAR(test.GaugePosition(), 100, 1e-12);
    EXPECT_NEAR(test.DepthToGW(), 1000, 1e-9);
    EXPECT_NEAR(test.Thickness(), 3000, 1e-9);
    EXPECT_NEAR(test.GetPressureStep(0)->Pressure(), 1e6 / 6894.8, 1e-9);
    EXPECT_NEAR(test.GetPressureStep(0)->GetFlowMeterValue(0), 1.8, 1e-12);
    EXPECT_NEAR(test.GetLugeons(0), lu, 1e-12);
    EXPECT_NEAR(test.GetConductivity(0), k, 1e-20);

    // The stored radii are converted themselves, not replaced by the section
    // length and the borehole radius that are in use.
    test.SetUseLAsRadius(false);
    test.SetUseBoreholeRadius(false);
    EXPECT_NEAR(test.RadiusOfInfluence(), 2000, 1e-9);
    EXPECT_NEAR(test.RadiusTestSection(), 10, 1e-12);
}

TEST_F(LugeonTest, ReadingsFollowOnlyTheUnitOfTheirKind)
{
    // Flow-rate readings are no volumes, and volume readings no rates.
    test.ConvertVolume(Units::m3);
    EXPECT_EQ(test.Unit_Vol(), Units::m3);
    EXPECT_EQ(test.GetPressureStep(0)->GetFlowMeterValue(0), 0.5);

    test.SetFluxMeasurement(fmVolume);
    setStep(0, 10, {100, 130, 160, 190});
    test.SetUnit_Vol(Units::l);
    test.ConvertDischarge(Units::m3_s);
    EXPECT_EQ(test.Unit_Dis(), Units::m3_s);
    EXPECT_EQ(test.GetPressureStep(0)->GetFlowMeterValue(1), 130);
    test.ConvertVolume(Units::m3);
    EXPECT_NEAR(test.GetPressureStep(0)->GetFlowMeterValue(1), 0.13, 1e-15);
    EXPECT_NEAR(test.GetLugeons(0), 6.0, 1e-12);

    // The plain setters change only the unit.
    test.SetUnit_Vol(Units::l);
    EXPECT_NEAR(test.GetPressureStep(0)->GetFlowMeterValue(1), 0.13, 1e-15);
}

TEST_F(LugeonTest, TestWellAndGroup)
{
    TWell other;
    TVXObjectList wells(false);
    wells.Add(&other);
    wells.Add(&well);
    test.InitWells(&wells);
    EXPECT_EQ(test.Testwell(), &well); // a new test has no stored index to bind
    EXPECT_EQ(test.GroupID(), 4);
    EXPECT_TRUE(test.WellIsUsed(&well));
    EXPECT_FALSE(test.WellIsUsed(&other));
    EXPECT_FALSE(test.WellIsUsed(nullptr));

    test.SetWellType(&other, wtObsWell);
    EXPECT_EQ(test.Testwell(), &well);
    test.SetWellType(&well, wtNotUsed);
    EXPECT_EQ(test.Testwell(), nullptr);
    EXPECT_EQ(test.GroupID(), 2);
    test.SetWellType(&other, wtPumpwell);
    EXPECT_EQ(test.GroupID(), 3);
    test.DeleteWellObjects(&well);
    EXPECT_EQ(test.Testwell(), &other);
    test.DeleteWellObjects(&other);
    EXPECT_EQ(test.Testwell(), nullptr);
    EXPECT_EQ(test.AddObsWell(&well), nullptr);
    EXPECT_EQ(test.Testwell(), &well);

    TWell stranger;
    test.SetTestwell(&stranger);
    EXPECT_EQ(test.GroupID(), 2);
    EXPECT_THROW(test.GetWellType(&well), Exception);
}

TEST_F(LugeonTest, DefaultUnitsInTheSettings)
{
    TempSettings settings;
    test.SetUnit_Conduc(Units::cm_s);
    test.SetUnit_Conduc2(Units::ft_d);
    test.SetUnit_LMap(Units::ft);
    test.SaveUnitsToReg();
    EXPECT_EQ(LugeonUnitK1, Units::cm_s);
    EXPECT_EQ(LugeonUnitFlow, Units::l_s);
    EXPECT_EQ(LugeonUnitLength2, Units::ft);

    const TIniFile ini(settings.UserFile);
    const std::pair<const char *, const char *> written[] = {
        {"WDUnitVolume", "l"},     {"WDUnitConduc", "cm/s"}, {"WDUnitConduc2", "ft/d"}, {"WDUnitFlux", "l/s"},
        {"WDUnitPressure", "bar"}, {"WDUnitLength", "m"},    {"WDUnitMap", "ft"},
    };
    for (const auto &[key, value] : written)
        EXPECT_EQ(ini.ReadString(QStringLiteral("Environment"), QLatin1String(key), QString()), QLatin1String(value))
            << key;

    // Reading: case is ignored; a text of another family or of no unit keeps the default.
    TIniFile edit(settings.UserFile);
    edit.WriteString(QStringLiteral("Environment"), QStringLiteral("WDUnitConduc"), QStringLiteral("M/D"));
    edit.WriteString(QStringLiteral("Environment"), QStringLiteral("WDUnitFlux"), QStringLiteral("m"));
    edit.WriteString(QStringLiteral("Environment"), QStringLiteral("WDUnitPressure"), QStringLiteral("furlong"));
    edit.UpdateFile();
    InitPreferences();
    TLugeonTest::ReadUnitsFromReg();
    EXPECT_EQ(LugeonUnitK1, Units::m_d);
    EXPECT_EQ(LugeonUnitK2, Units::ft_d);
    EXPECT_EQ(LugeonUnitVolume, Units::l);
    EXPECT_EQ(LugeonUnitFlow, Units::m3_s);
    EXPECT_EQ(LugeonUnitPressure, Units::bar);
    EXPECT_EQ(LugeonUnitLength2, Units::ft);
}

// --- Record -----------------------------------------------------------------

class LugeonRecord : public LugeonTest {
protected:
    void SetUp() override
    {
        LugeonTest::SetUp();
        test.SetNumPressureSteps(2);
        setStep(1, 5, {0.25, NaN, 0.75, 1});
        test.SetComment(QStringLiteral("Laminar"));
        test.SetLithology(QStringLiteral("Granite, fractured"));
        test.SetProcessedBy(QStringLiteral("A. Muster"));
        test.SetProcessedDate(45000);
        test.SetUnit_Conduc2(Units::cm_s);
        test.SetDigitsLength(2);
        test.SetRadiusOfInfluence(12);
        test.SetUseLAsRadius(false);
        test.SetMeasurementPosition(mpSurface);
        test.SetDepthToGW(3);
        test.SetGaugePosition(0.5);
        wells.Add(&other);
        wells.Add(&well);
        test.InitWells(&wells);
    }

    TWell other;
    TVXObjectList wells{false};
};

TEST_F(LugeonRecord, RoundTripsByteForByte)
{
    TMemoryStream s;
    test.Write(s);
    const QByteArray bytes = s.Data();

    TMemoryStream base;
    test.TTest::Write(base);
    const qsizetype o = base.Data().size();
    auto word = [&](qsizetype at) { return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8); };
    // Six doubles, two counts, two flags, then the three unit codes.
    EXPECT_EQ(bytes.mid(o + 48, 8), QByteArray("\x04\0\0\0\x02\0\0\0", 8));
    EXPECT_EQ(bytes.mid(o + 56, 2), QByteArray("\0\x01", 2));
    EXPECT_EQ(word(o + 58), Units::l);
    EXPECT_EQ(word(o + 60), Units::m_s);
    EXPECT_EQ(word(o + 62), Units::cm_s);
    EXPECT_EQ(bytes[o + 64], '\0'); // gauge at the surface

    TMemoryStream in(bytes);
    TLugeonTest copy(Blank);
    copy.Read(in);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(copy.Testwell(), nullptr); // bound by InitWells
    copy.InitWells(&wells);
    EXPECT_EQ(copy.Testwell(), &well);
    EXPECT_EQ(copy.Lithology(), test.Lithology());
    EXPECT_EQ(copy.NumPressureSteps(), 2);
    EXPECT_EQ(copy.GetPressureStep(1)->GetFlowMeterValue(3), 1);
    EXPECT_EQ(copy.GetLugeons(0), test.GetLugeons(0));
    EXPECT_FALSE(std::isnan(copy.GetLugeons(0)));
    TMemoryStream again;
    copy.Write(again);
    EXPECT_EQ(again.Data(), bytes);

    // Through the object stream, by class name.
    auto loaded = readBack<TLugeonTest>(recordOf(test));
    ASSERT_NE(loaded, nullptr);
    loaded->InitWells(&wells);
    EXPECT_EQ(recordOf(*loaded), recordOf(test));
}

TEST_F(LugeonRecord, WellIndexOfTheFile)
{
    auto indexInRecord = [](const QByteArray &bytes, qsizetype listStart) {
        const char *p = bytes.constData() + listStart - 4;
        return static_cast<std::int32_t>(static_cast<std::uint8_t>(p[0]) | static_cast<std::uint8_t>(p[1]) << 8 |
                                         static_cast<std::uint8_t>(p[2]) << 16 | static_cast<std::uint8_t>(p[3]) << 24);
    };
    // The step list is the last field: owns byte, count, the steps.
    auto stepListStart = [this](const QByteArray &bytes) {
        TMemoryStream steps;
        TMRVObjectlist list(false);
        for (int i = 0; i < test.NumPressureSteps(); ++i)
            list.Add(test.GetPressureStep(i));
        list.WriteData(steps);
        return bytes.size() - steps.Data().size();
    };

    TMemoryStream s;
    test.Write(s);
    EXPECT_EQ(indexInRecord(s.Data(), stepListStart(s.Data())), 1);

    // Without a test well, or with one outside the list, −1 is stored and the
    // loaded test has none.
    TWell stranger;
    for (TWell *w : {static_cast<TWell *>(nullptr), &stranger}) {
        test.SetTestwell(w);
        TMemoryStream out;
        test.Write(out);
        EXPECT_EQ(indexInRecord(out.Data(), stepListStart(out.Data())), -1);
        TMemoryStream in(out.Data());
        TLugeonTest copy(Blank);
        copy.Read(in);
        copy.InitWells(&wells);
        EXPECT_EQ(copy.Testwell(), nullptr);
    }

    // A stored index that names no well of the list: no test well.
    test.SetTestwell(&well);
    TMemoryStream out;
    test.Write(out);
    QByteArray bytes = out.Data();
    const qsizetype at = stepListStart(bytes) - 4;
    for (std::int32_t index : {2, 1000, -7}) {
        for (int b = 0; b < 4; ++b)
            bytes[at + b] = static_cast<char>((static_cast<std::uint32_t>(index) >> (8 * b)) & 0xFF);
        TMemoryStream in(bytes);
        TLugeonTest copy(Blank);
        copy.Read(in);
        copy.InitWells(&wells);
        EXPECT_EQ(copy.Testwell(), nullptr) << index;
        EXPECT_EQ(copy.GroupID(), 2);
    }
}

TEST_F(LugeonRecord, DamagedRecordsFailWithAReadError)
{
    TMemoryStream base;
    test.TTest::Write(base);
    const qsizetype o = base.Data().size();
    TMemoryStream s;
    test.Write(s);
    const QByteArray good = s.Data();

    auto put32 = [](QByteArray bytes, qsizetype at, std::int32_t v) {
        for (int b = 0; b < 4; ++b)
            bytes[at + b] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * b)) & 0xFF);
        return bytes;
    };
    auto put8 = [](QByteArray bytes, qsizetype at, std::uint8_t v) {
        bytes[at] = static_cast<char>(v);
        return bytes;
    };
    // The first reading count of the step records: after the list's owns
    // byte and count, the class name and the pressure.
    TMemoryStream steps;
    WriteStreamString(steps, QStringLiteral("TPressureStepData"));
    const qsizetype name = steps.Data().size();
    const qsizetype firstCount = good.size() - 2 * (name + 8 + 4 + 32) + name + 8;

    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"more readings announced than stored", put32(good, o + 48, 5)},
        {"negative readings per step", put32(good, o + 48, -4)},
        {"fewer steps announced than stored", put32(good, o + 52, 1)},
        {"a volume code that is a length", put8(put8(good, o + 58, Units::m), o + 59, 0)},
        {"a conductivity code of no unit", put8(put8(good, o + 60, 0xFF), o + 61, 0x7F)},
        {"gauge position 2", put8(good, o + 64, 2)},
        {"a step with a huge reading count", put32(good, firstCount, 0x7FFFFFFF)},
        {"a step with a negative reading count", put32(good, firstCount, -1)},
        {"a truncated record", good.left(good.size() - 3)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TMemoryStream in(c.bytes);
        TLugeonTest copy(Blank);
        EXPECT_THROW(copy.Read(in), EReadError);
    }
    // The unchanged record reads.
    TMemoryStream in(good);
    TLugeonTest copy(Blank);
    EXPECT_NO_THROW(copy.Read(in));
}

} // namespace

// ---------------------------------------------------------------------------
// The printed data table (recording canvas: a font of height -30 measures
// 30 high and 15 wide per character; the row height is 30 + 12)

TEST_F(LugeonTest, DataTableReadingColumnsAndHeight)
{
    struct Case {
        int width, readings, steps;
        bool setWidths; // wide enough for the columns' set widths
    };
    const int X = 100;
    const Case cases[] = {{1770, 4, 1, true}, {1180, 4, 5, false}, {1770, 0, 2, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        TRecordingCanvas canvas;
        canvas.Font.Height = -30;
        test.SetNumFlowReading(c.readings);
        test.SetNumPressureSteps(c.steps);
        // A row holds a line and the raised exponent of a conductivity in
        // scientific form: a third of the 20-high smaller font.
        const int rh = 30 + 12 + 20 / 3;
        const int height = test.DrawDataTable(canvas, 50, X, c.width);
        // A heading of at least two rows (higher where its lines need it),
        // a row per step and the average row; the height returned is the
        // table's drawn height.
        EXPECT_GE(height - (c.steps + 1) * rh, 2 * rh);
        int bottom = 50;
        for (const TCanvasCall &line : canvas.CallsOf(TCanvasOp::Line))
            bottom = std::max({bottom, line.Points[0].y(), line.Points[1].y()});
        EXPECT_EQ(bottom - 50, height);
        const int R = X + c.width;
        const QList<int> xs = VerticalLineXs(canvas);
        // On wide paper the step column and the Lugeon column keep their
        // set widths, and the pressure column too where readings take the
        // room between (without readings it takes that room).
        if (c.setWidths) {
            for (const int x : {X + 100, R - 130})
                EXPECT_TRUE(xs.contains(x)) << x;
            EXPECT_EQ(xs.contains(X + 300), c.readings > 0);
        }
        const auto calls = canvas.CallsOf(TCanvasOp::Text);
        for (int i = 0; i < calls.size(); ++i) {
            const TCanvasCall &t = calls[i];
            // Every text at the table's font (the exponents at theirs),
            // inside the table, no text cut.
            if (const bool exponent = i > 0 && calls[i - 1].Text.contains(u'\u00D7'); !exponent) {
                EXPECT_EQ(t.Font.Height, -30) << t.Text.toStdString();
            }
            EXPECT_GE(t.DeviceBox.Left, X) << t.Text.toStdString();
            EXPECT_LE(t.DeviceBox.Right, R) << t.Text.toStdString();
            EXPECT_FALSE(t.Text.contains(QChar(0x2026))) << t.Text.toStdString();
            // The conductivity numbers each with its exponent between two
            // rules.
            if (t.Text.contains(u'\u00D7') && i + 1 < calls.size()) {
                const auto right = std::lower_bound(xs.begin(), xs.end(), calls[i + 1].DeviceBox.Right);
                ASSERT_TRUE(right != xs.begin() && right != xs.end());
                EXPECT_LE(*(right - 1), t.DeviceBox.Left) << t.Text.toStdString();
            }
        }
        // The heading over the reading columns only where there are readings.
        const QStringList texts = canvas.Texts();
        EXPECT_EQ(std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.startsWith("Flow"); }),
                  c.readings > 0);
        EXPECT_EQ(canvas.Font.Height, -30);
    }
}

TEST_F(LugeonTest, DataTableConductivityInScientificForm)
{
    test.SetUnit_Conduc(Units::m_s);
    test.SetPerm1Scientific(true);
    test.SetDigitsPerm1(3);
    TRecordingCanvas canvas;
    canvas.Font.Height = -30;
    const int X = 0, W = 1770, R = X + W;
    test.DrawDataTable(canvas, 0, X, W);
    const double K = test.GetConductivity(0);
    ASSERT_FALSE(std::isnan(K));
    // The mantissa and the raised exponent, centred in the cell R - 450 .. R - 290.
    const QString mantissa = FormatFloat("0.000E-0", K).section('E', 0, 0) + " \u00D7 10";
    const QStringList texts = canvas.Texts();
    const qsizetype at = texts.indexOf(mantissa);
    ASSERT_GE(at, 0) << texts.join('|').toStdString();
    EXPECT_EQ(texts[at + 1], FormatFloat("0.000E-0", K).section('E', 1));
    // At its full size (10 × 15 + 2 × 10 = 170) it would cross the rules of
    // a column 160 wide: the column widens to hold it, at its full size,
    // the one right of it keeping its place.
    const TCanvasCall &head = canvas.CallsOf(TCanvasOp::Text)[static_cast<int>(at)];
    const TCanvasCall &exponent = canvas.CallsOf(TCanvasOp::Text)[static_cast<int>(at) + 1];
    EXPECT_EQ(head.Font.Height, -30);
    const QList<int> xs = VerticalLineXs(canvas);
    const auto right = std::lower_bound(xs.begin(), xs.end(), exponent.DeviceBox.Right);
    ASSERT_TRUE(right != xs.begin() && right != xs.end());
    EXPECT_LE(*(right - 1), head.DeviceBox.Left);
    EXPECT_LT(*(right - 1), R - 450) << "wider than 160";
    // The average row's label ends 12 before the conductivity columns.
    EXPECT_TRUE(texts.contains("Average"));
}
