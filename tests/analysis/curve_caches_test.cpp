// Curve caches: lookup keys, the time-grid comparison, capacity and order.
#include "analysis/curve_caches.h"
#include "solutions/theis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The caches only compare method identities; distinct addresses stand in for
// method prototypes and are never dereferenced.
// Two method prototypes: the caches only compare their addresses.
struct FakeMethods {
    TTheis First{QStringLiteral("First")};
    TTheis Second{QStringLiteral("Second")};
    const TMethod *operator[](int i) const { return i == 0 ? &First : &Second; }
};

// Column 0 holds the times and each further column c holds scale·ln(t) + c, so t = 1 gives 1 in
// column 1 and 2 in column 2 whatever the scale. Different scales thus make curves with equal
// times but different values.
TCurveMatrix Curve(std::initializer_list<double> times, double scale = 1.0, int cols = 2)
{
    TCurveMatrix m(static_cast<Eigen::Index>(times.size()), cols);
    Eigen::Index r = 0;
    for (double t : times) {
        m(r, 0) = t;
        for (int c = 1; c < cols; ++c)
            m(r, c) = scale * std::log(t) + c;
        ++r;
    }
    return m;
}

} // namespace

TEST(DimlessCache, Lookup)
{
    FakeMethods methods;
    const TMethod *theis = methods[0], *other = methods[1];
    TDimlessList list;
    const std::vector<double> params{0.01, 2.0};
    const TCurveMatrix grid = Curve({0.1, 1.0, 10.0, 100.0});
    // New items go to the front, so this plain curve ends at index 1 once the derivative is added.
    list.Add(theis, params, grid, false);
    list.Add(theis, params, Curve({0.1, 1.0, 10.0, 100.0}, 2.0, 3), true);

    struct Case {
        const char *name;
        const TMethod *method;
        std::vector<double> params;
        TCurveMatrix times;
        bool derivative;
        const TCurveMatrix *expected;
    };
    // The expected addresses are taken after both Adds, when the indexes are settled.
    // 2.0000000000000004 is the next double above 2.0, so that case shows that parameters are
    // compared exactly, without a tolerance.
    const Case cases[] = {
        {"same key", theis, params, grid, false, &list.Items(1).Data},
        {"derivative is its own item", theis, params, grid, true, &list.Items(0).Data},
        {"other method", other, params, grid, false, nullptr},
        {"other parameter value", theis, {0.01, 2.0000000000000004}, grid, false, nullptr},
        {"fewer parameters", theis, {0.01}, grid, false, nullptr},
        {"more rows", theis, params, Curve({0.1, 1.0, 5.0, 10.0, 100.0}), false, nullptr},
        // Same count and end points, different times in between.
        {"inner times differ", theis, params, Curve({0.1, 2.0, 10.0, 100.0}), false, nullptr},
        {"last time differs", theis, params, Curve({0.1, 1.0, 10.0, 101.0}), false, nullptr},
        {"nan parameter", theis, {NAN, 2.0}, grid, false, nullptr},
    };
    // Comparing pointers proves which item was found, not merely that its values are equal.
    for (const Case &c : cases)
        EXPECT_EQ(list.GetData(c.method, c.params, c.times, c.derivative), c.expected) << c.name;

    // The caller's drawdown columns play no part in the key.
    TCurveMatrix asked = grid;
    asked.col(1).setConstant(-1.0);
    const TCurveMatrix *hit = list.GetData(theis, params, asked, false);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(*hit, grid);
}

TEST(DimlessCache, NanKeysAlwaysMissAndAddNewItems)
{
    FakeMethods methods;
    const TMethod *m = methods[0];
    TDimlessList list;
    // NaN is unequal even to itself, so a key holding one misses although the very same vector is
    // passed again.
    const std::vector<double> params{std::numeric_limits<double>::quiet_NaN()};
    const TCurveMatrix grid = Curve({1.0, 2.0});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.GetData(m, params, grid, false), nullptr);
        list.Add(m, params, grid, false);
    }
    EXPECT_EQ(list.Count(), 3);
    // A NaN time never matches either.
    const TCurveMatrix nanGrid = Curve({1.0, std::numeric_limits<double>::quiet_NaN()});
    // The parameter is an ordinary 1.0 here, so only the NaN time can cause the miss.
    list.Add(m, {1.0}, nanGrid, false);
    EXPECT_EQ(list.GetData(m, {1.0}, nanGrid, false), nullptr);
}

TEST(DimlessCache, HoldsFiftyNewestFirst)
{
    FakeMethods methods;
    const TMethod *m = methods[0];
    TDimlessList list;
    const TCurveMatrix grid = Curve({1.0, 2.0, 3.0});
    // 51 items are one more than the list holds, so the last pass pushes out the item with
    // parameter 0.
    for (int i = 0; i < 51; ++i) {
        list.Add(m, {double(i)}, grid, false);
        // A hit does not move an item to the front.
        if (i > 0) {
            // The two sides must differ: up to i = 49 the item is found, giving false against
            // true, and at i = 50 it is missing, giving true against false. Looking it up on every
            // pass would keep it alive if hits refreshed an item's place.
            ASSERT_NE(list.GetData(m, {0.0}, grid, false) == nullptr, i < 50) << i;
        }
    }
    EXPECT_EQ(list.Count(), MaxDimlessBufferItems);
    EXPECT_EQ(list.GetData(m, {0.0}, grid, false), nullptr); // the first is gone
    EXPECT_EQ(list.Items(0).MParams, std::vector<double>{50.0});
    EXPECT_EQ(list.Items(49).MParams, std::vector<double>{1.0});
    EXPECT_NE(list.GetData(m, {1.0}, grid, false), nullptr);
}

TEST(DimlessCache, ItemKeepsItsOwnCopy)
{
    FakeMethods methods;
    const TMethod *m = methods[0];
    TDimlessList list;
    std::vector<double> params{3.0};
    TCurveMatrix data = Curve({1.0, 2.0});
    list.Add(m, params, data, false);
    // Both the key and the curve are changed after Add, so a list that kept references would miss
    // the lookup below or return 99.
    params[0] = 4.0;
    data(0, 1) = 99.0;
    const TCurveMatrix *hit = list.GetData(m, {3.0}, Curve({1.0, 2.0}), false);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(*hit, Curve({1.0, 2.0}));
}

TEST(DrawdownCache, DigestLookupAndCapacity)
{
    TBufferList list;
    // The low byte of i goes into the last digest byte and the next one into the first. For the
    // numbers used here, up to 50, the digests differ only in the last byte, so a comparison that
    // stopped short of it would mix them up.
    auto digest = [](int i) {
        TDigest d{};
        d[15] = static_cast<std::uint8_t>(i);
        d[0] = static_cast<std::uint8_t>(i >> 8);
        return d;
    };
    // The scale marks each curve with its number, so comparing with scale 7 below proves that
    // digest 7 returns its own curve.
    for (int i = 0; i < 51; ++i)
        list.Add(digest(i), Curve({1.0, 2.0}, double(i)));
    EXPECT_EQ(list.Count(), MaxBufferItems);
    EXPECT_EQ(list.GetData(digest(0)), nullptr);
    ASSERT_NE(list.GetData(digest(7)), nullptr);
    EXPECT_EQ(*list.GetData(digest(7)), Curve({1.0, 2.0}, 7.0));
    EXPECT_EQ(list.Items(0).Digest, digest(50));
    // Differs from a stored digest in one middle byte only, so a match on the two ends is not
    // enough for a hit.
    TDigest near = digest(7);
    near[8] = 1;
    EXPECT_EQ(list.GetData(near), nullptr);
}
