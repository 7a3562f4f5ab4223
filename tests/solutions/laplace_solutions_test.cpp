// Stehfest weights and the Laplace-domain solutions against independent
// values: the exact Theis solution (Boost's exponential integral), the leaky
// well function by quadrature, and high-precision inversions of the same
// Laplace-domain functions made by tests/solutions/gen_laplace_reference.py.
//
// Eight Stehfest terms give about three significant digits. Tolerances by
// region of a drawdown curve sD(tD):
//   sD ≥ 1 (the body of the curve):        relative 1.5e-3
//   sD < 1 (early times, the steep rise):   absolute 1e-3
// and for slug-test heads (normalised to 1): absolute 1e-3 throughout.
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <boost/math/quadrature/exp_sinh.hpp>
#include <boost/math/special_functions/expint.hpp>
#include <gtest/gtest.h>

#include "solutions/laplace_solutions.h"
#include "support/reference_wells.h"

namespace {

const double NaNv = std::numeric_limits<double>::quiet_NaN();

double DrawdownTolerance(double reference)
{
    const double r = std::fabs(reference);
    return r >= 1.0 ? 1.5e-3 * r : 1e-3;
}

constexpr double SlugHeadTolerance = 1e-3;

TEST(StehfestWeights, EightTermsAreTheExactFractions)
{
    const TStehfestWeights &v = StehfestWeights();
    const double expected[] = {-1.0 / 3, 145.0 / 3, -906.0, 16394.0 / 3,
                               -43130.0 / 3, 18730.0, -35840.0 / 3, 8960.0 / 3};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v[i], expected[i]) << "V_" << i + 1;
    for (int i = 8; i < 20; ++i)
        EXPECT_EQ(v[i], 0.0);
    double sum = 0;
    for (double w : v)
        sum += w;
    EXPECT_NEAR(sum, 0.0, 1e-11);
}

// Inverting F = 1 must give 0 (Σ V_i = 0) and inverting F = 1/p must give 1
// (Σ V_i/i = 1), for every admissible number of terms.
TEST(StehfestWeights, InvertConstantsForEveryEvenCount)
{
    for (int n = 2; n <= 20; n += 2) {
        const TStehfestWeights v = ComputeStehfestWeights(n);
        double sum = 0, sumOverI = 0, scale = 0;
        for (int i = 1; i <= n; ++i) {
            sum += v[i - 1];
            sumOverI += v[i - 1] / i;
            scale = std::max(scale, std::fabs(v[i - 1]));
        }
        EXPECT_NEAR(sum, 0.0, 1e-14 * scale) << "N = " << n;
        EXPECT_NEAR(sumOverI, 1.0, 1e-14 * scale) << "N = " << n;
        for (int i = n; i < 20; ++i)
            EXPECT_EQ(v[i], 0.0);
    }
    EXPECT_THROW(ComputeStehfestWeights(7), std::invalid_argument);
    EXPECT_THROW(ComputeStehfestWeights(22), std::invalid_argument);
}

TEST(TheisDimlessDrawdown, MatchesExponentialIntegral)
{
    for (double lt = -2.0; lt <= 8.0 + 1e-9; lt += 0.25) {
        const double tD = std::pow(10.0, lt);
        const double exact = boost::math::expint(1, 1.0 / (4.0 * tD));
        EXPECT_NEAR(TheisDimlessDrawdown(tD), exact, DrawdownTolerance(exact)) << "tD = " << tD;
    }
    EXPECT_NEAR(TheisDimlessDrawdown(1.0), 1.0440, 5e-5);
    EXPECT_NEAR(TheisDimlessDrawdown(100.0), 5.4166, 5e-5);
}


TEST(HantushDimlessDrawdown, MatchesLeakyWellFunctionByQuadrature)
{
    for (double rB : {0.01, 0.1, 0.5, 1.0, 2.0}) {
        for (double lt = -1.0; lt <= 6.0 + 1e-9; lt += 0.5) {
            const double tD = std::pow(10.0, lt);
            const double w = LeakyW(1.0 / (4.0 * tD), rB);
            EXPECT_NEAR(HantushDimlessDrawdown(tD, rB), w, DrawdownTolerance(w))
                << "tD = " << tD << ", r/B = " << rB;
        }
    }
    EXPECT_EQ(HantushDimlessDrawdown(30.0, 0.0), TheisDimlessDrawdown(30.0));
}

struct ReferenceRow {
    std::string routine;
    double tD;
    double a[4];
    double value;
};

double ParseNumber(const std::string &cell)
{
    if (cell.empty())
        return NaNv;
    double v = NaNv;
    const auto res = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    if (res.ec != std::errc() || res.ptr != cell.data() + cell.size())
        ADD_FAILURE() << "bad number '" << cell << "'";
    return v;
}

std::vector<ReferenceRow> ReadReference()
{
    std::ifstream in(std::string(RAVELIN_TEST_DATA_DIR) + "/laplace_reference.csv");
    std::vector<ReferenceRow> rows;
    std::string line;
    if (!std::getline(in, line))
        return rows;
    while (std::getline(in, line)) {
        std::stringstream ss(line);
        std::string cell[7];
        for (std::string &c : cell)
            std::getline(ss, c, ',');
        ReferenceRow r;
        r.routine = cell[0];
        r.tD = ParseNumber(cell[1]);
        for (int i = 0; i < 4; ++i)
            r.a[i] = ParseNumber(cell[2 + i]);
        r.value = ParseNumber(cell[6]);
        rows.push_back(r);
    }
    return rows;
}

using Routine = std::function<double(double, const double *)>;

const std::map<std::string, Routine> &Routines()
{
    static const std::map<std::string, Routine> routines = {
        {"HantushStorage", [](double t, const double *a) { return HantushStorageDimlessDrawdown(t, a[0], a[1]); }},
        {"Boulton", [](double t, const double *a) { return BoultonDimlessDrawdown(t, a[0], a[1]); }},
        {"DoublePorosity", [](double t, const double *a) { return DoublePorosityDimlessDrawdown(t, a[0], a[1]); }},
        {"Papadopulos", [](double t, const double *a) { return PapadopulosDimlessDrawdown(t, a[0]); }},
        {"AgarwalSkin", [](double t, const double *a) { return AgarwalSkinDimlessDrawdown(t, a[0], a[1]); }},
        {"CooperSlug", [](double t, const double *a) { return CooperSlugDimlessHead(t, a[0]); }},
        {"MoenchSlabTransient",
         [](double t, const double *a) { return MoenchSlabTransientDimlessDrawdown(t, a[0], a[1], a[2], a[3]); }},
        {"MoenchSphereTransient",
         [](double t, const double *a) { return MoenchSphereTransientDimlessDrawdown(t, a[0], a[1], a[2], a[3]); }},
        {"MoenchSlabSteady",
         [](double t, const double *a) { return MoenchSlabSteadyDimlessDrawdown(t, a[0], a[1], a[2], a[3]); }},
        {"MoenchSphereSteady",
         [](double t, const double *a) { return MoenchSphereSteadyDimlessDrawdown(t, a[0], a[1], a[2], a[3]); }},
    };
    return routines;
}

TEST(LaplaceSolutions, MatchHighPrecisionInversion)
{
    const std::vector<ReferenceRow> rows = ReadReference();
    ASSERT_FALSE(rows.empty()) << "reference file missing";
    std::map<std::string, int> checked;
    for (const ReferenceRow &r : rows) {
        const auto it = Routines().find(r.routine);
        ASSERT_NE(it, Routines().end()) << r.routine;
        const double got = it->second(r.tD, r.a);
        const double tol = r.routine == "CooperSlug" ? SlugHeadTolerance : DrawdownTolerance(r.value);
        EXPECT_NEAR(got, r.value, tol) << r.routine << " tD = " << r.tD << " args " << r.a[0] << ", " << r.a[1]
                                       << ", " << r.a[2] << ", " << r.a[3];
        ++checked[r.routine];
    }
    // Every routine is covered by the file.
    for (const auto &[name, routine] : Routines())
        EXPECT_GE(checked[name], 10) << name;
}

TEST(HantushStorageDimlessDrawdown, WithoutAquitardStorageIsPlainLeaky)
{
    // β = 0 makes the leakage term 0·coth(0); its limit is (r/B)².
    for (double tD : {0.5, 10.0, 1e4}) {
        EXPECT_EQ(HantushStorageDimlessDrawdown(tD, 0.0, 0.3), HantushDimlessDrawdown(tD, 0.3));
        EXPECT_EQ(HantushStorageDimlessDrawdown(tD, 0.0, 0.0), TheisDimlessDrawdown(tD));
    }
}

// x·coth(x) − 1 of the spherical blocks is evaluated without cancellation:
// for small x = √(σp)/γ the transient exchange equals the pseudo-steady one,
// and blocks without storage (σ = 0, x = 0) leave the plain Theis solution.
TEST(MoenchSphereTransientDimlessDrawdown, SmallBlockArgument)
{
    for (double tD : {1.0, 100.0, 1e4}) {
        const double transient = MoenchSphereTransientDimlessDrawdown(tD, 1.0, 10.0, 1e7, 0.0);
        const double steady = MoenchSphereSteadyDimlessDrawdown(tD, 1.0, 10.0, 1e7, 0.0);
        EXPECT_NEAR(transient, steady, 1e-9 * steady) << "tD = " << tD;
        EXPECT_EQ(MoenchSphereTransientDimlessDrawdown(tD, 1.0, 0.0, 0.1, 1.0), TheisDimlessDrawdown(tD));
    }
}

TEST(AgarwalSkinDimlessDrawdown, NegativeSkinIsAnEffectiveRadius)
{
    const double f = std::exp(-2.0);
    for (double tD : {10.0, 1e3, 1e5})
        EXPECT_EQ(AgarwalSkinDimlessDrawdown(tD, 100.0, -1.0), AgarwalSkinDimlessDrawdown(tD * f, 100.0 * f, 0.0));
}

TEST(CooperSlugDimlessHead, NoHeadBeforeTheSlug)
{
    EXPECT_EQ(CooperSlugDimlessHead(-1.0, 10.0), 0.0);
    EXPECT_EQ(CooperSlugDimlessHead(NaNv, 10.0), 0.0);
}

// At very early times √p exceeds the range of K0 and K1 in double precision.
// Capped arguments keep the well-bore storage forms finite (an uncapped K0 and
// K1 of 0 would give 0/0) with drawdown near 0 and slug head near 1.
TEST(LaplaceSolutions, VeryEarlyTimesStayFinite)
{
    const double tD = 1e-6;
    EXPECT_NEAR(CooperSlugDimlessHead(tD, 10.0), 1.0, 1e-3);
    EXPECT_NEAR(PapadopulosDimlessDrawdown(tD, 10.0), 0.0, 1e-3);
    EXPECT_NEAR(AgarwalSkinDimlessDrawdown(tD, 10.0, 5.0), 0.0, 1e-3);
    EXPECT_NEAR(TheisDimlessDrawdown(tD), 0.0, 1e-3);
    EXPECT_NEAR(MoenchSphereTransientDimlessDrawdown(tD, 1.0, 10.0, 0.1, 1.0), 0.0, 1e-3);
}

} // namespace
