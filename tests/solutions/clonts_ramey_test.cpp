// The horizontal-well pressure ClontsRameyPD against independent values:
// the closed form of the uniform-flux plane source (the limit of an infinitely
// thin layer), its late-time logarithm, and a direct 30-digit quadrature of
// the source-function integral made by tests/solutions/gen_clonts_ramey_reference.py.
//
// The arguments are the program's full-length ones: tD = T·t/(S·L²),
// xD, yD, zD over the full screen length L, LD = L/h. Published values are
// given in half-length variables (tD based on L/2), so tD(half) = 4·tD here.
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <boost/math/special_functions/expint.hpp>
#include <gtest/gtest.h>

#include "solutions/well_functions.h"

namespace {

const double NaNv = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Uniform-flux plane source seen at its centre, half-length time th:
// √(π·th)·erf(1/(2√th)) + ½·E1(1/(4·th)).
double PlaneSourceAtCentre(double th)
{
    return std::sqrt(M_PI * th) * std::erf(0.5 / std::sqrt(th))
           + 0.5 * boost::math::expint(1, 0.25 / th);
}

TEST(ClontsRameyPD, ThinLayerLimitIsThePlaneSourceClosedForm)
{
    // The published figures 1.444703 (th = 1) and 3.707541 (th = 100) belong
    // to half-length time; with the full-length time they are at tD = th/4.
    EXPECT_NEAR(ClontsRameyPD(0.25, 0, 0, 0, 0.5, Inf), 1.444703, 1e-6);
    EXPECT_NEAR(ClontsRameyPD(25.0, 0, 0, 0, 0.5, Inf), 3.707541, 1e-6);
    for (double tD : {1e-4, 1e-2, 0.3, 7.0, 1e3, 1e6}) {
        const double expected = PlaneSourceAtCentre(4.0 * tD);
        EXPECT_NEAR(ClontsRameyPD(tD, 0, 0, 0, 0.5, Inf), expected, 1e-7 * expected) << "tD " << tD;
    }
    // A very long well in a thin layer, seen from mid-height half a thickness
    // away (the pressure is nearly uniform over the height long before the
    // well's ends are felt).
    const double tD = 1.0;
    const double LD = 1e4;
    EXPECT_NEAR(ClontsRameyPD(tD, 0, 0, 0.5 / LD, 0.5, LD), PlaneSourceAtCentre(4.0 * tD), 1e-3);
}

TEST(ClontsRameyPD, LateTimeGrowsAsTheRadialLogarithm)
{
    // Thin layer: exactly ½(ln th + 2.80907) once the ends are far behind.
    for (double tD : {1e4, 1e6}) {
        const double expected = 0.5 * (std::log(4.0 * tD) + 2.80907869621835776);
        EXPECT_NEAR(ClontsRameyPD(tD, 0, 0, 0, 0.5, Inf), expected, 1e-4) << "tD " << tD;
    }
    // A finite layer adds a constant pseudo-skin: the excess over the
    // logarithm is the same at every late time, and it is positive (the
    // convergence of flow onto a line).
    struct Case { double yD, zD, zwD, LD; };
    for (const Case c : {Case{5e-4, 0, 0.5, 0.5}, Case{1e-3, 0.02, 0.1, 2}, Case{1e-3, 0, 0.5, 10}}) {
        auto excess = [&](double tD) {
            return ClontsRameyPD(tD, 0, c.yD, c.zD, c.zwD, c.LD)
                   - 0.5 * (std::log(4.0 * tD) + 2.80907869621835776);
        };
        const double skin = excess(1e4);
        EXPECT_GT(skin, 0.0);
        EXPECT_NEAR(excess(1e5), skin, 1e-4) << "LD " << c.LD;
        EXPECT_NEAR(excess(1e7), skin, 1e-4) << "LD " << c.LD;
    }
}

struct TReferenceRow {
    double tD, xD, yD, zD, zwD, LD, pD;
};

std::vector<TReferenceRow> ReadReference()
{
    std::vector<TReferenceRow> rows;
    std::ifstream in(std::string(RAVELIN_TEST_DATA_DIR) + "/clonts_ramey_reference.csv");
    std::string line;
    if (!std::getline(in, line))
        return rows;
    while (std::getline(in, line)) {
        std::stringstream ss(line);
        double v[7];
        int n = 0;
        for (std::string cell; n < 7 && std::getline(ss, cell, ',');) {
            const auto res = std::from_chars(cell.data(), cell.data() + cell.size(), v[n]);
            if (res.ec != std::errc())
                break;
            ++n;
        }
        if (n == 7)
            rows.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    }
    return rows;
}

TEST(ClontsRameyPD, AgreesWithHighPrecisionQuadrature)
{
    const auto rows = ReadReference();
    ASSERT_GE(rows.size(), 30u) << "reference file missing or short";
    for (const auto &r : rows) {
        const double v = ClontsRameyPD(r.tD, r.xD, r.yD, r.zD, r.zwD, r.LD);
        EXPECT_NEAR(v, r.pD, 1e-6 * r.pD + 1e-12)
            << "tD " << r.tD << " xD " << r.xD << " yD " << r.yD << " zD " << r.zD << " zwD " << r.zwD
            << " LD " << r.LD;
    }
}

TEST(ClontsRameyPD, SymmetriesOfTheLayerAndTheWell)
{
    const double base = ClontsRameyPD(3.0, 0.3, 0.01, 0.05, 0.2, 2.0);
    // Mirror image along the well axis and across it.
    EXPECT_DOUBLE_EQ(ClontsRameyPD(3.0, -0.3, 0.01, 0.05, 0.2, 2.0), base);
    EXPECT_DOUBLE_EQ(ClontsRameyPD(3.0, 0.3, -0.01, 0.05, 0.2, 2.0), base);
    // Turning the layer upside down: the well at 0.8 and the point below it.
    EXPECT_NEAR(ClontsRameyPD(3.0, 0.3, 0.01, -0.05, 0.8, 2.0), base, 1e-12 * base);
    // Far away along the axis or across it nothing has arrived yet.
    EXPECT_EQ(ClontsRameyPD(1e-3, 5.0, 0, 0, 0.5, 1.0), 0.0);
    EXPECT_EQ(ClontsRameyPD(1e-3, 0, 5.0, 0, 0.5, 1.0), 0.0);
}

TEST(ClontsRameyPD, BadInputGivesAValueAndNeverThrows)
{
    struct Case { double tD, xD, yD, zD, zwD, LD; double expected; const char *what; };
    const Case cases[] = {
        {0.0, 0, 5e-4, 0, 0.5, 0.5, 0.0, "tD = 0"},
        {-1.0, 0, 5e-4, 0, 0.5, 0.5, 0.0, "tD < 0"},
        {-Inf, 0, 5e-4, 0, 0.5, 0.5, 0.0, "tD = -inf"},
        {NaNv, 0, 5e-4, 0, 0.5, 0.5, NaNv, "tD NaN"},
        {1.0, NaNv, 5e-4, 0, 0.5, 0.5, NaNv, "xD NaN"},
        {1.0, 0, NaNv, 0, 0.5, 0.5, NaNv, "yD NaN"},
        {1.0, 0, 5e-4, NaNv, 0.5, 0.5, NaNv, "zD NaN"},
        {1.0, 0, 5e-4, 0, NaNv, 0.5, NaNv, "zwD NaN"},
        {1.0, 0, 5e-4, 0, 0.5, NaNv, NaNv, "LD NaN"},
        {-1.0, 0, 5e-4, 0, 0.5, NaNv, NaNv, "NaN wins over tD <= 0"},
        {1.0, 0, 5e-4, 0, 0.5, 0.0, NaNv, "LD = 0"},
        {1.0, 0, 5e-4, 0, 0.5, -2.0, NaNv, "LD < 0"},
        {1.0, 0, 5e-4, Inf, 0.5, 0.5, NaNv, "zD infinite"},
        {1.0, Inf, 5e-4, 0, 0.5, 0.5, 0.0, "xD infinite"},
        {1.0, 0, -Inf, 0, 0.5, 0.5, 0.0, "yD infinite"},
        {Inf, 0, 5e-4, 0, 0.5, 0.5, Inf, "tD infinite"},
        {1.0, 0, 0, 0, 0.5, 0.5, Inf, "on the line source"},
        {1.0, 1e300, 1e300, 0, 0.5, 0.5, 0.0, "huge distance"},
    };
    for (const Case &c : cases) {
        double v = 0;
        EXPECT_NO_THROW(v = ClontsRameyPD(c.tD, c.xD, c.yD, c.zD, c.zwD, c.LD)) << c.what;
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(v)) << c.what << " gave " << v;
        else
            EXPECT_EQ(v, c.expected) << c.what;
    }
    // Close to the line source the pressure is that of a line source in
    // three dimensions, falling with the logarithm of the distance:
    // dpD/d ln yD = −1/LD (the two erf terms together give 2, and
    // LDh = LD/2). Down to distances whose square underflows.
    const double LD = 0.5;
    const double near = ClontsRameyPD(1.0, 0, 1e-100, 0, 0.5, LD);
    for (double yD : {1e-12, 1e-200, 1e-300}) {
        const double expected = -std::log(yD / 1e-100) / LD;
        EXPECT_NEAR(ClontsRameyPD(1.0, 0, yD, 0, 0.5, LD) - near, expected, 1e-6 * std::fabs(expected))
            << "yD " << yD;
    }
    for (double LD : {1e-6, 1e6}) {
        const double v = ClontsRameyPD(1.0, 0, 1e-3, 0, 0.5, LD);
        EXPECT_TRUE(std::isfinite(v) && v > 0.0) << "LD " << LD << " gave " << v;
    }
    const double v = ClontsRameyPD(1e12, 0, 1e-3, 0, 0.5, 0.5);
    EXPECT_TRUE(std::isfinite(v) && v > 0.0) << "tD 1e12 gave " << v;
}

} // namespace
