// Slug-test methods: Cooper–Bredehoeft–Papadopulos against high-precision
// inversions of its Laplace-domain head ratio over the range of their table
// (tests/data/cooper_slug_reference.csv from gen_cooper_slug_reference.py),
// Butler's high-K response against a numerical solution of its oscillator
// equation, and the straight-line methods, which draw no curve.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "method_reference_fixture.h"
#include "platform/exceptions.h"
#include "solutions/slug_methods.h"

using namespace method_reference;

namespace {

constexpr double H0 = 0.5; // initial head change [m]
constexpr double Rw = 0.05;
constexpr double Rc = 0.1;

// The tested well's one-row matrix as the slug test builds it.
TMtx SlugWell(double rw = Rw, double rc = Rc)
{
    TMtx w = TMtx::Zero(1, 6);
    w(0, WellDataCol::ScreenTop) = 2;
    w(0, WellDataCol::ScreenBottom) = 6;
    w(0, WellDataCol::FullyPenetrating) = 0;
    w(0, WellDataCol::Radius) = rw;
    w(0, WellDataCol::CasingRadius) = rc;
    return w;
}

class SlugMethods : public ::testing::Test {
protected:
    TCooperSlug Cooper{QStringLiteral("Cooper-Bredehoeft-Papadopulos")};
    THighK HighK{QStringLiteral("Butler High-K")};
    THvorslev Hvorslev{QStringLiteral("Hvorslev")};
    TBouwerRice BouwerRice{QStringLiteral("Bouwer && Rice")};
    TDagan Dagan{QStringLiteral("Dagan")};
    TMRVObjectlist NoDischarge{true};
    TMethAssumption Assumptions;

    // Cooper's parameters, T in m²/h.
    static void CooperParams(TVXObjectList &list, double T, double S)
    {
        AddParam(list, "Transmissivity", "T", T * 3600, 1e-12 * 3600, 10 * 3600, Units::m2_h);
        AddParam(list, "Well-bore storage coefficient", "S", S, 1e-35, 0.5);
    }
    static void HighKParams(TVXObjectList &list, double tDPerSecond, double CD)
    {
        AddParam(list, "tD/t", "tD/t", tDPerSecond, 0.1, 10);
        AddParam(list, "CD", "CD", CD, 0.1, 8);
    }
    double Head(const TMethod &m, double t, const TVXObjectList &params, const TMtx &well = SlugWell()) const
    {
        return m.Drawdown(t, H0, well, NoDischarge, params, Assumptions);
    }
};

TEST_F(SlugMethods, ConstructorsSetFlagsAndTypeCurveParameters)
{
    EXPECT_FALSE(Cooper.UsesWeeksCorrection());
    EXPECT_TRUE(Cooper.IsPredictable());
    ASSERT_EQ(Cooper.DimLessParams.Count(), 1);
    const auto *cd = Cooper.DimLessParams.ItemAs<TDimLessParam>(0);
    EXPECT_EQ(cd->Name(), QStringLiteral("CD"));
    EXPECT_EQ(cd->Value(), 100);
    EXPECT_EQ(cd->Description(), QStringLiteral("Typical range 10-100000. Well bore storage coefficient"));
    EXPECT_EQ(Cooper.DefaultTypecurveParams, (std::vector<double>{1, 5, 50, 100000, 1e12, 1e40}));

    for (const TMethod *m : std::initializer_list<const TMethod *>{&HighK, &Hvorslev, &BouwerRice, &Dagan}) {
        EXPECT_TRUE(m->UsesWeeksCorrection()) << m->Name().toStdString();
        EXPECT_TRUE(m->IsPredictable());
        EXPECT_EQ(m->DimLessParams.Count(), 0);
        EXPECT_TRUE(m->DefaultTypecurveParams.empty());
    }
    EXPECT_NE(dynamic_cast<const TBouwerRice *>(&Dagan), nullptr);
}

// H/H0 over α = 1e-1 … 1e-5 and β = 1e-3 … 100 (Cooper, Bredehoeft and
// Papadopulos' variables α = r_w²·S/r_c², β = T·t/r_c²), through the model
// path and as a type curve (TD = β/α, CD = 1/(2α)).
TEST_F(SlugMethods, CooperMatchesHighPrecisionInversion)
{
    // Eight Stehfest terms: most points agree to 5e-4; the largest gap, 1.15e-3,
    // lies on the steep fall of the narrowest curve (α = 1e-5, β = 10).
    const double tol = 1.5e-3;
    const auto rows = ReadReference("cooper_slug_reference.csv", false);
    ASSERT_EQ(rows.size(), 80u);
    const double T = 2e-4;
    for (const TRow &row : rows) {
        const double alpha = row.Values[0], beta = row.Values[1], ref = row.Values[2];
        EXPECT_NEAR(Cooper.DimLessDrawdown(beta / alpha, std::vector<double>{1 / (2 * alpha)}), ref, tol)
            << "α " << alpha << " β " << beta;
        TMRVObjectlist params{true};
        CooperParams(params, T, alpha * Rc * Rc / (Rw * Rw));
        EXPECT_NEAR(Head(Cooper, beta * Rc * Rc / T, params) / H0, ref, tol) << "α " << alpha << " β " << beta;
    }
}

TEST_F(SlugMethods, CooperAtAndBeforeTheSlug)
{
    TMRVObjectlist params{true};
    CooperParams(params, 2e-4, 1e-4);
    // At t = 0 the head is H0 itself, also where the solution could not be
    // evaluated (a radius of 0).
    EXPECT_EQ(Head(Cooper, 0, params), H0);
    EXPECT_EQ(Head(Cooper, 0, params, SlugWell(0, Rc)), H0);
    EXPECT_EQ(Cooper.Drawdown(0, -0.3, SlugWell(), NoDischarge, params, Assumptions), -0.3);
    // Just after it the head starts to fall from H0; before it nothing.
    EXPECT_LT(Head(Cooper, 1e-3, params), H0);
    EXPECT_GT(Head(Cooper, 1e-3, params), 0.95 * H0);
    EXPECT_EQ(Head(Cooper, -1, params), 0);
    // The default type curves (CD up to 1e40) stay between 0 and 1.
    for (double CD : Cooper.DefaultTypecurveParams)
        for (double TD : {1e-2, 1.0, 1e3, 1e8}) {
            const double h = Cooper.DimLessDrawdown(TD, std::vector<double>{CD});
            EXPECT_TRUE(h >= -1e-3 && h <= 1 + 1e-3) << CD << " " << TD << " " << h;
        }
}

TEST_F(SlugMethods, CooperFailuresGiveZero)
{
    TMRVObjectlist params{true};
    CooperParams(params, 2e-4, 1e-4);
    TMRVObjectlist none{true};
    EXPECT_EQ(Head(Cooper, 10, none), 0);
    EXPECT_EQ(Head(Cooper, 0, none), 0);
    EXPECT_EQ(Head(Cooper, 10, params, TMtx()), 0);
    EXPECT_EQ(Head(Cooper, 10, params, SlugWell(std::nan(""), Rc)), 0);
    EXPECT_EQ(Head(Cooper, 10, params, SlugWell(0, Rc)), 0);
    EXPECT_EQ(Cooper.DimLessDrawdown(10, {}), 0);
}

// The normalised head of Butler's model solves h'' + CD·h' + h = 0 with
// h(0) = 1, h'(0) = 0; integrated here by classical Runge–Kutta.
std::vector<double> OscillatorHeads(double CD, double dt, int steps)
{
    std::vector<double> h{1.0};
    std::array<double, 2> y{1.0, 0.0};
    const auto f = [CD](const std::array<double, 2> &v) {
        return std::array<double, 2>{v[1], -CD * v[1] - v[0]};
    };
    for (int i = 0; i < steps; ++i) {
        const auto k1 = f(y);
        const auto k2 = f({y[0] + dt / 2 * k1[0], y[1] + dt / 2 * k1[1]});
        const auto k3 = f({y[0] + dt / 2 * k2[0], y[1] + dt / 2 * k2[1]});
        const auto k4 = f({y[0] + dt * k3[0], y[1] + dt * k3[1]});
        for (int j = 0; j < 2; ++j)
            y[j] += dt / 6 * (k1[j] + 2 * k2[j] + 2 * k3[j] + k4[j]);
        h.push_back(y[0]);
    }
    return h;
}

TEST_F(SlugMethods, HighKFollowsTheOscillatorInAllThreeRegimes)
{
    const double tDPerSecond = 2.5;
    const double dtD = 1e-3;
    const int steps = 20000; // to tD = 20
    for (double CD : {0.3, 1.5, 2.0, 3.5, 8.0}) {
        const std::vector<double> ref = OscillatorHeads(CD, dtD, steps);
        TMRVObjectlist params{true};
        HighKParams(params, tDPerSecond, CD);
        for (int i = 0; i <= steps; i += 500) {
            const double tD = i * dtD;
            EXPECT_NEAR(Head(HighK, tD / tDPerSecond, params), H0 * ref[i], 1e-9) << "CD " << CD << " tD " << tD;
            EXPECT_NEAR(HighK.DimLessDrawdown(tD, std::vector<double>{CD}), ref[i], 1e-9);
        }
    }
    // The regimes show: the underdamped head swings below 0, the others do
    // not.
    TMRVObjectlist under{true}, critical{true};
    HighKParams(under, 1, 0.5);
    HighKParams(critical, 1, 2);
    EXPECT_LT(Head(HighK, 3.5, under), -0.1 * H0);
    EXPECT_GT(Head(HighK, 3.5, critical), 0);
}

TEST_F(SlugMethods, HighKEdges)
{
    TMRVObjectlist params{true};
    HighKParams(params, 1, 0.5);
    EXPECT_EQ(Head(HighK, 0, params), H0);
    // Before the slug the head has not changed, in every regime.
    for (double CD : {0.5, 2.0, 5.0}) {
        TMRVObjectlist p{true};
        HighKParams(p, 1, CD);
        EXPECT_EQ(Head(HighK, -50, p), 0) << CD;
        EXPECT_EQ(HighK.DimLessDrawdown(-50, std::vector<double>{CD}), 0) << CD;
    }
    // The well data are not read.
    EXPECT_EQ(Head(HighK, 2, params, TMtx()), Head(HighK, 2, params));
    // No handler of its own: a missing parameter reaches the caller.
    TMRVObjectlist one{true};
    AddParam(one, "tD/t", "tD/t", 1, 0.1, 10);
    EXPECT_THROW(Head(HighK, 2, one), EListError);
    // The method has no dimensionless parameters: its type curve is 0.
    EXPECT_EQ(HighK.DimLessDrawdown(2, {}), 0);
}

TEST_F(SlugMethods, StraightLineMethodsDrawNoCurve)
{
    TMRVObjectlist params{true};
    AddParam(params, "Hydraulic Conductivity", "K", 1e-4, 1e-12, 10, Units::m_s);
    AddParam(params, "BX", "BX", 0.3, -1e10, 1e10, CIllegalConvType, false);
    TMRVObjectlist none{true};
    for (const TMethod *m : std::initializer_list<const TMethod *>{&Hvorslev, &BouwerRice, &Dagan}) {
        for (double t : {0.0, 10.0, -1.0}) {
            EXPECT_EQ(Head(*m, t, params), 0) << m->Name().toStdString();
            EXPECT_EQ(Head(*m, t, none, TMtx()), 0);
        }
        EXPECT_EQ(m->DimLessDrawdown(1, std::vector<double>{1, 2}), 0);
        EXPECT_EQ(m->DimLessDrawdown(1, {}), 0);
    }
}

} // namespace
