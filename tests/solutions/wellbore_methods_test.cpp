// Papadopulos–Cooper and Agarwal skin through the model path: parameters in
// their units, the pumped well's radii from the well data, the first pumping
// well's rate steps; checked against high-precision inversions of their
// Laplace-domain functions (tests/data/laplace_reference.csv) and the exact
// Theis solution.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>
#include <boost/math/special_functions/expint.hpp>
#include <cmath>
#include <numbers>

#include "method_reference_fixture.h"
#include "solutions/fracture_methods.h"
#include "solutions/slug_methods.h"
#include "solutions/wellbore_methods.h"

using namespace method_reference;

namespace {

constexpr double Q = 0.01;      // m³/s
constexpr double T = 1e-3;      // m²/s, stored as 86.4 m²/d
constexpr double SD = 1e-4;     // well-bore storage coefficient
constexpr double Rw = 0.1;      // screen radius [m]
constexpr double Scale = Q / (4 * std::numbers::pi * T);

// The casing radius that gives CD = r_c²/(2·S·r_w²).
double CasingRadiusFor(double CD) { return Rw * std::sqrt(2 * SD * CD); }
// The time at which T·t/(S·r_w²) = tD.
double TimeFor(double tD) { return tD * SD * Rw * Rw / T; }

// The pumped well observed in itself (row 0) and pumping (row 1) at a
// constant rate; both screens through 20 m.
struct TWellboreModel {
    TMtx WellData = TMtx::Zero(2, WellDataCol::Count);
    TMRVObjectlist Discharge{true};
    TMRVObjectlist Params{true};
    TMethAssumption Assumptions;

    explicit TWellboreModel(double CD, bool skin = false, double SF = 1)
    {
        for (int k = 0; k < 2; ++k) {
            WellData(k, WellDataCol::Distance) = Rw;
            WellData(k, WellDataCol::ScreenBottom) = 20;
        }
        // The radii are read from the observation row; the pumping row holds
        // other values so that a mix-up shows.
        WellData(0, WellDataCol::Radius) = Rw;
        WellData(0, WellDataCol::CasingRadius) = CasingRadiusFor(CD);
        WellData(1, WellDataCol::Radius) = 3 * Rw;
        WellData(1, WellDataCol::CasingRadius) = 2 * CasingRadiusFor(CD);
        Discharge.Add(std::make_unique<TMtxObject>(ConstantRate(Q)));
        AddParam(Params, "Transmissivity", "T", 86.4, 1e-12 * 86400, 10 * 86400, Units::m2_d);
        AddParam(Params, "Well-bore storage coefficient", "SD", SD, 1e-30, 0.5);
        if (skin)
            AddParam(Params, "Skin factor", "SF", SF, -5, 20);
    }
    // Adds a second pumping well close by with a large rate.
    void AddSecondWell()
    {
        WellData.conservativeResize(3, Eigen::NoChange);
        WellData.row(2) = WellData.row(1);
        WellData(2, WellDataCol::Distance) = 5;
        Discharge.Add(std::make_unique<TMtxObject>(ConstantRate(10 * Q)));
    }
    double s(const TMethod &m, double t, double b = 20) const
    {
        return m.Drawdown(t, b, WellData, Discharge, Params, Assumptions);
    }
};

class WellboreMethods : public ::testing::Test {
protected:
    TPapadopulos Papadopulos{QStringLiteral("Papadopulos && Cooper")};
    TAgarwalSkin Agarwal{QStringLiteral("Agarwal skin")};
};

TEST_F(WellboreMethods, ConstructorsSetFlagsAndTypeCurveParameters)
{
    EXPECT_TRUE(Papadopulos.UsesWeeksCorrection());
    EXPECT_FALSE(Papadopulos.IsPredictable());
    EXPECT_FALSE(Agarwal.UsesWeeksCorrection());
    EXPECT_FALSE(Agarwal.IsPredictable());
    EXPECT_TRUE(Papadopulos.DefaultTypecurveParams.empty());
    EXPECT_TRUE(Agarwal.DefaultTypecurveParams.empty());
    EXPECT_EQ(Papadopulos.Count(), 0); // the catalogue adds the parameters

    ASSERT_EQ(Papadopulos.DimLessParams.Count(), 1);
    const auto *cd = Papadopulos.DimLessParams.ItemAs<TDimLessParam>(0);
    EXPECT_EQ(cd->Name(), QStringLiteral("CD"));
    EXPECT_EQ(cd->Value(), 100);
    EXPECT_EQ(cd->Description(), QStringLiteral("Typical range 10-100000. Well bore storage coefficient"));
    ASSERT_EQ(Agarwal.DimLessParams.Count(), 2);
    EXPECT_EQ(Agarwal.DimLessParams.ItemAs<TDimLessParam>(0)->Name(), QStringLiteral("CD"));
    const auto *sf = Agarwal.DimLessParams.ItemAs<TDimLessParam>(1);
    EXPECT_EQ(sf->Name(), QStringLiteral("SF"));
    EXPECT_EQ(sf->Value(), 1);
    EXPECT_EQ(sf->Description(), QStringLiteral("Skin factor"));
}

TEST_F(WellboreMethods, PapadopulosTendsToTheisForSmallStorage)
{
    // Late in time the storage of the casing is spent: W(1/(4·tD)).
    const double W = boost::math::expint(1, 1 / (4 * 1e6)); // 14.6246
    EXPECT_NEAR(W, 14.6246, 1e-4);
    EXPECT_NEAR(Papadopulos.DimLessDrawdown(1e6, std::vector<double>{100}), W, 0.01);
    // A casing no wider than the screen (CD = 1/(2S) is still large here, so
    // compare at late time) follows Theis at r_w through the model path.
    TWellboreModel m(100);
    for (double tD : {1e5, 1e6, 1e7})
        EXPECT_NEAR(m.s(Papadopulos, TimeFor(tD)), Scale * boost::math::expint(1, 1 / (4 * tD)),
                    2e-3 * Scale * boost::math::expint(1, 1 / (4 * tD)))
            << tD;
}

TEST_F(WellboreMethods, MatchHighPrecisionInversion)
{
    const auto papa = LaplaceReference("Papadopulos");
    const auto agarwal = LaplaceReference("AgarwalSkin");
    ASSERT_GE(papa.size(), 20u);
    ASSERT_GE(agarwal.size(), 40u);
    for (const auto &r : papa) {
        const double tD = r[0], CD = r[1], ref = r[5];
        EXPECT_NEAR(Papadopulos.DimLessDrawdown(tD, std::vector<double>{CD}), ref, DrawdownTolerance(ref));
        TWellboreModel m(CD);
        EXPECT_NEAR(m.s(Papadopulos, TimeFor(tD)) / Scale, ref, DrawdownTolerance(ref)) << "tD " << tD << " CD " << CD;
    }
    for (const auto &r : agarwal) {
        const double tD = r[0], CD = r[1], SF = r[2], ref = r[5];
        EXPECT_NEAR(Agarwal.DimLessDrawdown(tD, std::vector<double>{CD, SF}), ref, DrawdownTolerance(ref));
        TWellboreModel m(CD, true, SF);
        EXPECT_NEAR(m.s(Agarwal, TimeFor(tD)) / Scale, ref, DrawdownTolerance(ref))
            << "tD " << tD << " CD " << CD << " SF " << SF;
    }
}

TEST_F(WellboreMethods, AgarwalWithoutSkinIsPapadopulos)
{
    TWellboreModel plain(1000);
    TWellboreModel noSkin(1000, true, 0);
    for (double tD : {1.0, 30.0, 1e3, 1e5})
        EXPECT_NEAR(noSkin.s(Agarwal, TimeFor(tD)), plain.s(Papadopulos, TimeFor(tD)),
                    1e-9 * plain.s(Papadopulos, TimeFor(tD)))
            << tD;
}

TEST_F(WellboreMethods, OnlyTheFirstPumpingWellCounts)
{
    TWellboreModel one(100, true, 2);
    TWellboreModel two(100, true, 2);
    two.AddSecondWell();
    for (double t : {1.0, 100.0, 1e4}) {
        EXPECT_EQ(two.s(Papadopulos, t), one.s(Papadopulos, t)) << t;
        EXPECT_EQ(two.s(Agarwal, t), one.s(Agarwal, t)) << t;
    }
}

TEST_F(WellboreMethods, RecoveryIsTheSuperposedNegativeStep)
{
    TWellboreModel pumping(100, true, 2);
    TWellboreModel stopped(100, true, 2);
    TMtx steps(2, 2);
    steps << 1000, Q, 2000, 0;
    static_cast<TMtxObject *>(stopped.Discharge.Items(0))->Mtx = steps;
    for (const TMethod *m : {static_cast<const TMethod *>(&Papadopulos), static_cast<const TMethod *>(&Agarwal)}) {
        EXPECT_EQ(stopped.s(*m, 1000), pumping.s(*m, 1000));
        EXPECT_NEAR(stopped.s(*m, 1500), pumping.s(*m, 1500) - pumping.s(*m, 500), 1e-12);
        EXPECT_GT(stopped.s(*m, 1500), 0);
    }
}

// Partial penetration: Papadopulos adds Hantush's term for the distance of
// the first pumping well, only with isotropy; Agarwal declines the case.
TEST_F(WellboreMethods, PartialPenetration)
{
    TWellboreModel m(100);
    const double t = TimeFor(1e4);
    const double full = m.s(Papadopulos, t);
    ASSERT_GT(full, 0);
    m.Assumptions.SetWellPenetrating(wpPartial);
    m.WellData(0, WellDataCol::ScreenTop) = 5;
    m.WellData(0, WellDataCol::ScreenBottom) = 25;
    m.WellData(1, WellDataCol::ScreenTop) = 10;
    m.WellData(1, WellDataCol::ScreenBottom) = 30;

    // Drawdown in the pumped well itself (its distance equals the observation
    // well's own radius) takes no term.
    EXPECT_NEAR(m.s(Papadopulos, t, 40), full, 1e-12);
    // Seen from 10 m, b = 40 m, a = 0.25: the term summed in high precision.
    m.WellData(1, WellDataCol::Distance) = 10;
    EXPECT_NEAR(m.s(Papadopulos, t, 40), full + Scale * 0.22302713462157145, 1e-5);
    m.Assumptions.SetWellPenetrating(wpPiezo);
    m.WellData(0, WellDataCol::ScreenBottom) = 5; // a piezometer at 5 m: another term
    EXPECT_GT(std::fabs(m.s(Papadopulos, t, 40) - full), 1e-3);
    // Vertical anisotropy needs "KV/KH", which the method does not have.
    m.Assumptions.SetAquiferIsotropy(aiAnisotropicVertical);
    EXPECT_EQ(m.s(Papadopulos, t, 40), 0);
    m.WellData(1, WellDataCol::Distance) = Rw;
    EXPECT_EQ(m.s(Papadopulos, t, 40), 0);
    // No thickness: the term has no value, and the answer is 0, not NaN.
    m.Assumptions.SetAquiferIsotropy(aiIsotropic);
    m.WellData(1, WellDataCol::Distance) = 10;
    EXPECT_EQ(m.s(Papadopulos, t, 0), 0);

    TWellboreModel skin(100, true, 2);
    ASSERT_GT(skin.s(Agarwal, t), 0);
    for (TWellPenetrating wp : {wpPartial, wpPiezo}) {
        skin.Assumptions.SetWellPenetrating(wp);
        for (double time : {1.0, t, 1e6})
            EXPECT_EQ(skin.s(Agarwal, time, 40), 0);
    }
}

TEST_F(WellboreMethods, FailuresGiveZero)
{
    const double t = 100;
    {
        TWellboreModel m(100, true, 2);
        m.Params.Clear();
        EXPECT_EQ(m.s(Papadopulos, t), 0);
        EXPECT_EQ(m.s(Agarwal, t), 0);
    }
    {
        TWellboreModel m(100, true, 2); // no pumping well
        m.WellData.conservativeResize(1, Eigen::NoChange);
        m.Discharge.Clear();
        EXPECT_EQ(m.s(Papadopulos, t), 0);
        EXPECT_EQ(m.s(Agarwal, t), 0);
    }
    {
        TWellboreModel m(100, true, 2); // a well matrix too narrow for the radii
        m.WellData.conservativeResize(Eigen::NoChange, 4);
        EXPECT_EQ(m.s(Papadopulos, t), 0);
        EXPECT_EQ(m.s(Agarwal, t), 0);
    }
    {
        TWellboreModel m(100, true, 2); // missing casing radius: not a number
        m.WellData(0, WellDataCol::CasingRadius) = std::nan("");
        EXPECT_EQ(m.s(Papadopulos, t), 0);
        EXPECT_EQ(m.s(Agarwal, t), 0);
    }
    {
        TWellboreModel m(100, true, 2); // a transmissivity in a unit of another family
        m.Params.Clear();
        AddParam(m.Params, "Transmissivity", "T", 1e-3, 0, 10, Units::m_s);
        AddParam(m.Params, "Well-bore storage coefficient", "SD", SD, 1e-30, 0.5);
        AddParam(m.Params, "Skin factor", "SF", 2, -5, 20);
        EXPECT_EQ(m.s(Papadopulos, t), 0);
        EXPECT_EQ(m.s(Agarwal, t), 0);
    }
    // Type curves with too few values.
    EXPECT_EQ(Papadopulos.DimLessDrawdown(100, {}), 0);
    EXPECT_EQ(Agarwal.DimLessDrawdown(100, std::vector<double>{100}), 0);
}

// A translator that marks every text of the method context, standing in for
// a language switch.
class TMarkingTranslator : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        if (QByteArrayView(context) == "TMethod")
            return QStringLiteral("[x] ") + QString::fromUtf8(sourceText);
        return {};
    }
    bool isEmpty() const override { return false; }
};

TEST(MethodTexts, DescriptionsFollowALanguageSwitch)
{
    TPapadopulos papadopulos(QStringLiteral("P"));
    TAgarwalSkin agarwal(QStringLiteral("A"));
    TDoublePorosity doublePorosity(QStringLiteral("D"));
    TMoenchDoublePorosity moench(QStringLiteral("M"));
    TCooperSlug cooper(QStringLiteral("C"));
    TMethod *methods[] = {&papadopulos, &agarwal, &doublePorosity, &moench, &cooper};

    TMarkingTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    for (TMethod *m : methods)
        m->TranslateDimlessParams();
    QCoreApplication::removeTranslator(&translator);

    int checked = 0;
    for (TMethod *m : methods)
        for (int i = 0; i < m->DimLessParams.Count(); ++i, ++checked)
            EXPECT_TRUE(m->DimLessParams.ItemAs<TDimLessParam>(i)->Description().startsWith(QStringLiteral("[x] ")))
                << m->Name().toStdString() << " " << i;
    EXPECT_EQ(checked, 1 + 2 + 2 + 4 + 1);
    // Back in the original language.
    moench.TranslateDimlessParams();
    EXPECT_EQ(moench.DimLessParams.ItemAs<TDimLessParam>(3)->Description(),
              QStringLiteral("Dimensionless Distance r/rw (>=1)"));
}

} // namespace
