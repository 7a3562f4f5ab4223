// The multi-layer solution against independent values: Theis (Boost's
// exponential integral), the leaky well function by quadrature, the
// decomposition of two equal aquifers into a Theis and a leaky part, the
// late-time limits of storing boundary aquitards, and a three-aquifer system
// inverted at high precision by tests/solutions/gen_multilayer_reference.py.
// Eight Stehfest terms give about three significant digits.
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include <boost/math/quadrature/exp_sinh.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/special_functions/expint.hpp>
#include <gtest/gtest.h>

#include "model/well.h"
#include "platform/exceptions.h"
#include "solutions/hemker_solution.h"
#include "solutions/multilayer_dialog.h"
#include "solutions/vector_record.h"
#include "support/reference_wells.h"

namespace {

constexpr double Pi = std::numbers::pi;

// Eight Stehfest terms: relative 1.5e-3 in the body of a curve (dimensionless
// drawdown sD = s/scale ≥ 1), absolute 1e-3 in sD at early times; scale is
// Q/(4πT) of the pumped aquifer.
double Tolerance(double reference, double scale)
{
    // From sD = 1 upwards the scale cancels and the tolerance is 0.15 % of the reference: 4.31 m
    // with scale 0.796 m gives sD = 5.4 and 0.0065 m. Below that it is fixed at 0.001·scale, here
    // 0.0008 m, so tiny early drawdowns are not held to a relative error.
    const double sD = std::fabs(reference) / scale;
    return (sD >= 1.0 ? 1.5e-3 * sD : 1e-3) * scale;
}

class MultiLayer : public testing::Test {
protected:
    // Google Test runs this once, before the first test of the suite, so the classes are
    // registered before any of these tests builds, reads or edits a model.
    static void SetUpTestSuite() { RegisterMultiLayerClasses(); }
};

// Input of MakeModel. Layers are listed from the top, separating layers at even indices and
// aquifers at odd ones. With n aquifers Concept has 2n + 1 entries, T and S have n, and C and SP
// have n + 1, aquicludes included.
struct TLayers {
    TConceptModel Concept;
    std::vector<double> T, S, C, SP;
};

std::unique_ptr<THemkerSolution> MakeModel(const TLayers &l, double Q)
{
    auto hs = std::make_unique<THemkerSolution>();
    hs->ConcepModel() = l.Concept;
    // The explicit TVec makes a copy that owns its values. Returning the Map itself would leave an
    // expression that points into the caller's std::vector.
    const auto vec = [](const std::vector<double> &v) { return TVec(Eigen::Map<const TVec>(v.data(), v.size())); };
    hs->Transmissivity() = vec(l.T);
    hs->Storage() = vec(l.S);
    hs->AqtResistance() = vec(l.C);
    hs->AqtStorage() = vec(l.SP);
    hs->Discharge() = TVec::Zero(l.T.size());
    // Comes last because it puts Q on the pumped aquifer and prepares the model from the values
    // set above; Drawdown raises if the layers have changed since.
    hs->InitCalculation(Q);
    return hs;
}




// Drawdown vector at (r, t).
TVec At(const THemkerSolution &hs, double r, double t)
{
    // One entry per aquifer, from the top. The check is an EXPECT because the ASSERT macros can be
    // used only in functions that return void.
    TVec s;
    EXPECT_TRUE(hs.Drawdown(r, t, s));
    return s;
}

// Takes ints so that values above 0x7f can be written in the braces without a narrowing error; the
// cast is done once here.
QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

// Returns a marker text if nothing was thrown, so a missing exception shows up as a readable
// difference in EXPECT_EQ. Exceptions of other types pass through and fail the test.
template <class F> QString MessageOf(F &&f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// ---------------------------------------------------------------------------
// Layer model

TEST_F(MultiLayer, DefaultModelPumpsTheLowerAquifer)
{
    auto hs = THemkerSolution::CreateWithData();
    // The same number as the transmissivity of the pumped aquifer, so T/Q is 1 in the
    // dimensionless drawdown and SD(1.0) leaves just 4π.
    const double q = 0.0011574074074074073;
    // Fills the vector with a wrong value first, to show that InitCalculation rewrites both
    // entries: 0 for the unpumped aquifer and q for the pumped one.
    hs->Discharge().setConstant(7.0);
    hs->InitCalculation(q);
    EXPECT_EQ(hs->NumAquifers(), 2);
    EXPECT_EQ(hs->TransOfPumped(), 0.0011574074074074073);
    EXPECT_EQ(hs->StorageOfPumped(), 0.0001);
    EXPECT_EQ(hs->DischargeRate(), q);
    EXPECT_EQ(hs->Discharge(), (TVec{{0.0, q}}));
    EXPECT_EQ(hs->AqtResistance(), (TVec{{8.64e16, 8640000.0, 8.64e16}}));
    EXPECT_EQ(hs->GetParamIndexOfTransPumped(), 4);
    EXPECT_FALSE(hs->TopImprevious());
    EXPECT_FALSE(hs->BottomImprevious());
    // Dimensionless helpers of the pumped aquifer.
    EXPECT_DOUBLE_EQ(hs->SD(1.0), 4 * Pi);
    // T·t/(S·r²) with numbers: 0.00115741·864 = 1, divided by 1e-4 and by 100 gives 100. TDtoT has
    // to undo exactly this.
    EXPECT_DOUBLE_EQ(hs->TimeD(864.0, 10.0), 0.0011574074074074073 * 864.0 / 0.0001 / 100.0);
    EXPECT_DOUBLE_EQ(hs->TDtoT(hs->TimeD(864.0, 10.0), 10.0), 864.0);
}

TEST_F(MultiLayer, WithoutPumpedAquiferDischargesStayZeroAndPumpedValuesKept)
{
    auto hs = THemkerSolution::CreateWithData();
    hs->InitCalculation(1.0);
    // Turns the pumped layer into an ordinary aquifer, so no layer is pumped any more. The
    // transmissivity is changed as well, because otherwise a kept value could not be told from one
    // read again.
    hs->ConcepModel()[3] = alAquifer;
    hs->Transmissivity()[1] = 5.0;
    hs->InitCalculation(2.0);
    EXPECT_EQ(hs->Discharge(), TVec::Zero(2));
    EXPECT_EQ(hs->TransOfPumped(), 0.0011574074074074073);
    EXPECT_EQ(hs->DischargeRate(), 2.0);
    EXPECT_EQ(hs->GetParamIndexOfTransPumped(), -1);
}

TEST_F(MultiLayer, ParamIndexOfTransPumpedCountsLayerParameters)
{
    // The index counts the parameters of the layers above the pumped aquifer: two for an aquifer
    // or a storing aquitard, one for an aquitard without storage, none for an aquiclude. The last
    // case is 2 + 2 + 1 + 2 + 2 = 9. Without a pumped layer the result is -1.
    struct Case {
        TConceptModel Concept;
        int Expected;
    } cases[] = {
        {{}, -1},
        {{alAquiclude, alPumpedAquifer, alAquiclude}, 0},
        {{alAquitardNoS, alPumpedAquifer, alAquiclude}, 1},
        {{alAquitardBounded, alAquifer, alAquitardNoS, alAquifer, alAquitard, alPumpedAquifer, alAquiclude}, 9},
    };
    for (const Case &c : cases) {
        THemkerSolution hs;
        hs.ConcepModel() = c.Concept;
        EXPECT_EQ(hs.GetParamIndexOfTransPumped(), c.Expected) << c.Concept.size() << " layers";
    }
}

TEST_F(MultiLayer, IndexConversions)
{
    // Aquifer k lies at concept index 2k + 1 and separating layer k at 2k, so aquifer 2 is layer 5
    // and layer 4 is aquitard 2.
    EXPECT_EQ(THemkerSolution::AquiferIndexToConceptIndex(2), 5);
    EXPECT_EQ(THemkerSolution::ConceptIndexToAquiferIndex(1), 0);
    EXPECT_EQ(THemkerSolution::ConceptIndexToAquiferIndex(3), 1);
    EXPECT_EQ(THemkerSolution::ConceptIndexToAquitardIndex(0), 0);
    EXPECT_EQ(THemkerSolution::ConceptIndexToAquitardIndex(4), 2);
    // -1 is odd like an aquifer's index, and -2 below is even like an aquitard's, so a test of
    // parity alone would not be enough to reject them.
    for (int k : {0, 2, -1})
        EXPECT_EQ(MessageOf([&] { THemkerSolution::ConceptIndexToAquiferIndex(k); }),
                  QStringLiteral("This layer is not an aquifer!"))
            << k;
    for (int k : {3, -2})
        EXPECT_EQ(MessageOf([&] { THemkerSolution::ConceptIndexToAquitardIndex(k); }),
                  QStringLiteral("This layer is not an aquitard!"))
            << k;
}

TEST_F(MultiLayer, StehfestVectorWeightsAndErrors)
{
    const TVec v = StehfestVector(8);
    const TVec classic{{-1.0 / 3, 145.0 / 3, -906.0, 16394.0 / 3, -43130.0 / 3, 18730.0, -35840.0 / 3, 8960.0 / 3}};
    EXPECT_EQ(v, classic);
    // The sum has to be zero because Stehfest's formula would otherwise turn a constant transform,
    // an impulse at time zero, into a value at later times. The large terms of alternating sign
    // are also why few digits survive.
    EXPECT_EQ(v.sum(), 0.0);
    // The cases fix the order of the checks. 21 is both odd and too large and must report the
    // parity; 0 and -2 are even and so reach the lower limit.
    struct Case {
        int N;
        const char *Message;
    } cases[] = {
        {7, "Number of terms in Stehfest algorithm must be even!"},
        {21, "Number of terms in Stehfest algorithm must be even!"},
        {22, "Number of terms in Stehfest must not exceed 20"},
        {0, "Number of terms in Stehfest must be greater than 1"},
        {-2, "Number of terms in Stehfest must be greater than 1"},
    };
    auto hs = THemkerSolution::CreateWithData();
    hs->InitCalculation(0.01);
    for (const Case &c : cases) {
        EXPECT_EQ(MessageOf([&] { StehfestVector(c.N); }), QString::fromUtf8(c.Message)) << c.N;
        TVec s;
        // The model is prepared and the point is ordinary, so the number of terms is the one thing
        // Drawdown can object to. It must give the same message as StehfestVector.
        EXPECT_EQ(MessageOf([&] { hs->Drawdown(10, 1000, s, c.N); }), QString::fromUtf8(c.Message)) << c.N;
    }
    // A rejected count leaves the weights in force: the next evaluation is unchanged.
    EXPECT_EQ(At(*hs, 10, 1000), At(*hs, 10, 1000));
    // Asked for after the rejected counts, so it also shows that they left no wrong weights behind
    // for eight terms.
    EXPECT_EQ(HemkerStehfestWeights(8), classic);
}

// ---------------------------------------------------------------------------
// Drawdown against independent solutions

TEST_F(MultiLayer, OneConfinedAquiferIsTheis)
{
    auto hs = MakeModel({{alAquiclude, alPumpedAquifer, alAquiclude}, {0.001}, {1e-4}, {1e6, 1e6}, {0, 0}}, 0.01);
    // By hand: u = r²S/(4Tt) = 0.01/4 = 0.0025, W(u) ≈ 5.4168, times Q/(4πT) = 0.79577 gives
    // 4.3105 m.
    EXPECT_NEAR(At(*hs, 10, 1000)[0], 4.3105, 5e-4);
    for (double t : {10.0, 100.0, 1000.0, 1e4, 1e6}) {
        for (double r : {0.1, 10.0, 50.0}) {
            const double ref = ReferenceTheis(0.01, 0.001, 1e-4, r, t);
            EXPECT_NEAR(At(*hs, r, t)[0], ref, Tolerance(ref, 0.01 / (4 * Pi * 0.001))) << "r = " << r << ", t = " << t;
        }
    }
    TVec s;
    // Before and at the start of pumping the call succeeds with zeros, one for each aquifer. The
    // Laplace parameters are proportional to 1/t, so such times cannot go through the inversion.
    for (double t : {0.0, -5.0}) {
        EXPECT_TRUE(hs->Drawdown(10, t, s));
        EXPECT_EQ(s, TVec::Zero(1)) << t;
    }
}

TEST_F(MultiLayer, LeakyTopAquitardWithoutStorageIsHantush)
{
    const double T = 0.001, S = 1e-4, c = 1e7, Q = 0.01;
    auto hs = MakeModel({{alAquitardNoS, alPumpedAquifer, alAquiclude}, {T}, {S}, {c, 1e6}, {0, 0}}, Q);
    // B = √(0.001·1e7) = 100 m, so the two distances give r/B = 0.1 and 1, one with weak and one
    // with strong leakage. The resistance 1e6 below the aquifer belongs to an aquiclude and does
    // not enter the reference.
    const double B = std::sqrt(T * c);
    for (double t : {10.0, 100.0, 1000.0, 1e4, 1e5, 1e7}) {
        for (double r : {10.0, 100.0}) {
            const double ref = ReferenceHantush(Q, T, S, B, r, t);
            EXPECT_NEAR(At(*hs, r, t)[0], ref, Tolerance(ref, Q / (4 * Pi * T))) << "r = " << r << ", t = " << t;
        }
    }
}

// Two equal aquifers joined by an aquitard without storage: the sum of their
// drawdowns is the Theis drawdown, the difference the leaky drawdown with
// B² = T·c/2.
TEST_F(MultiLayer, TwoEqualAquifersSplitIntoTheisAndLeakyParts)
{
    const double T = 0.002, S = 2e-4, c = 5e6, Q = 0.02;
    auto hs = MakeModel({{alAquiclude, alAquifer, alAquitardNoS, alPumpedAquifer, alAquiclude},
                         {T, T},
                         {S, S},
                         {1e6, c, 1e6},
                         {0, 0, 0}},
                        Q);
    // √(0.002·5e6/2) ≈ 70.7 m. The half comes from the difference of the two drawdowns: what one
    // aquifer loses the other gains, so the difference decays twice as fast as in a single leaky
    // aquifer.
    const double B = std::sqrt(T * c / 2);
    for (double t : {100.0, 1e3, 1e4, 1e5, 1e6}) {
        const double r = 20;
        const TVec s = At(*hs, r, t);
        // With s1 + s0 = sum and s1 − s0 = diff, the pumped aquifer has half of the sum of both
        // and the other one half of their difference. Both tolerances are based on the Theis part,
        // since s0 can be much smaller than the two terms it is made of.
        const double sum = ReferenceTheis(Q, T, S, r, t), diff = ReferenceHantush(Q, T, S, B, r, t);
        EXPECT_NEAR(s[1], (sum + diff) / 2, Tolerance(sum, Q / (4 * Pi * T))) << t;
        EXPECT_NEAR(s[0], (sum - diff) / 2, Tolerance(sum, Q / (4 * Pi * T))) << t;
    }
}

// A storing top aquitard: with an impervious top it only adds its storage
// (late times: Theis with S + S'); under a constant head it feeds the aquifer
// (late times: the steady leaky drawdown Q/(2πT)·K0(r/B)). Early on, before
// the aquitard feels its top, both agree.
TEST_F(MultiLayer, TopAquitardImperviousOrConstantHead)
{
    // These values fix the time scale of the aquitard at c·S' = 1000 s. At t = 10 s the smallest
    // Laplace parameter is ln 2/10 = 0.0693, so w = √69.3 ≈ 8.3 and 2·exp(−2w) ≈ 1.2e-7, within
    // the 1e-6 allowed below. At t = 1e7 s the aquitard has long responded in full.
    const double T = 0.001, S = 1e-4, c = 1e6, SP = 1e-3, Q = 0.01, r = 10;
    const TLayers layers{{alAquitardBounded, alPumpedAquifer, alAquiclude}, {T}, {S}, {c, 1e6}, {SP, 0}};
    auto bounded = MakeModel(layers, Q);
    // A copy that differs just in the type of the top layer, so any difference in drawdown comes
    // from the condition at the top of the aquitard.
    TLayers open = layers;
    open.Concept[0] = alAquitard;
    auto leaky = MakeModel(open, Q);
    EXPECT_TRUE(bounded->TopImprevious());
    EXPECT_FALSE(leaky->TopImprevious());

    // tanh(w) and coth(w) differ by about 2·exp(−2w); w ≥ 8 for every Laplace parameter at t = 10 s.
    EXPECT_NEAR(At(*bounded, r, 10)[0], At(*leaky, r, 10)[0], 1e-6 * At(*leaky, r, 10)[0]);
    const double t = 1e7;
    // The storage of the aquitard is ten times that of the aquifer, so the late curve uses 1.1e-3
    // instead of 1e-4. Leaving it out would give a clearly larger drawdown.
    const double storing = ReferenceTheis(Q, T, S + SP, r, t);
    EXPECT_NEAR(At(*bounded, r, t)[0], storing, Tolerance(storing, Q / (4 * Pi * T)));
    // Here B = √(0.001·1e6) ≈ 31.6 m and r/B ≈ 0.32. The factor is Q/(2πT), twice the scale used
    // for the tolerance.
    const double steady = Q / (2 * Pi * T) * boost::math::cyl_bessel_k(0, r / std::sqrt(T * c));
    EXPECT_NEAR(At(*leaky, r, t)[0], steady, Tolerance(steady, Q / (4 * Pi * T)));
}

TEST_F(MultiLayer, ThreeAquifersMatchHighPrecisionInversion)
{
    // One system with four separating layers of three kinds: impervious at the top, storing,
    // without storage, and storing under a constant head at the bottom. The middle aquifer is
    // pumped, so its T = 2e-3 sets the scale for the tolerance of all three.
    auto hs = MakeModel({{alAquitardBounded, alAquifer, alAquitard, alPumpedAquifer, alAquitardNoS, alAquifer,
                          alAquitard},
                         {5e-4, 2e-3, 1e-3},
                         {1e-4, 2e-4, 5e-5},
                         {5e6, 1e6, 2e6, 1e7},
                         {1e-3, 5e-4, 0, 2e-4}},
                        0.01);
    // From gen_multilayer_reference.py: time, drawdown of aquifers 0..2 at r = 30 m.
    const struct {
        double t;
        double s[3];
    } reference[] = {
        {1, {4.22718100367e-73, 1.74635635788e-12, 2.14831195387e-10}},
        {10, {6.11009613611e-14, 0.00786283600137, 0.00110815883137}},
        {100, {0.00914759445073, 0.231847645659, 0.0609613426449}},
        {1000, {0.319822156552, 0.586455672609, 0.269218698342}},
        {10000, {0.764866780121, 0.921387933154, 0.510868665281}},
        {100000, {0.95237354219, 1.08292860123, 0.638604858201}},
        {1e+06, {0.95327199336, 1.08376597226, 0.639302463199}},
    };
    // The scale is 0.398 m, so the earliest rows just have to stay within about 4e-4 m of zero. At
    // 1e5 s the pumped aquifer has sD = 2.7 and a tolerance of 1.6e-3 m.
    for (const auto &row : reference) {
        const TVec s = At(*hs, 30, row.t);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(s[k], row.s[k], Tolerance(row.s[k], 0.01 / (4 * Pi * 2e-3)))
                << "t = " << row.t << ", aquifer " << k;
    }
}

// An aquiclude between two aquifers (possible only in a file) passes no
// water: the unpumped aquifer stays dry and the pumped one is plain Theis.
TEST_F(MultiLayer, InternalAquicludeDecouplesTheAquifers)
{
    // The middle layer carries a finite resistance and a storage, but as an aquiclude it must use
    // neither: the layer's type decides, not its numbers.
    auto hs = MakeModel({{alAquiclude, alAquifer, alAquiclude, alPumpedAquifer, alAquiclude},
                         {0.001, 0.001},
                         {1e-4, 1e-4},
                         {1e6, 1e6, 1e6},
                         {0, 1e-3, 0}},
                        0.01);
    TMtx A;
    // The off-diagonal entries couple the aquifers. They must be exactly zero and not merely
    // small, because the unpumped aquifer is expected to give exactly 0 below.
    hs->SystemMatrix(0.01, A);
    EXPECT_EQ(A(0, 1), 0.0);
    EXPECT_EQ(A(1, 0), 0.0);
    const TVec s = At(*hs, 10, 1000);
    EXPECT_EQ(s[0], 0.0);
    EXPECT_NEAR(s[1], ReferenceTheis(0.01, 0.001, 1e-4, 10, 1000), 5e-4);
}

TEST_F(MultiLayer, UnpreparedOrInconsistentModelRaisesInsteadOfReadingOutOfRange)
{
    auto hs = THemkerSolution::CreateWithData();
    TVec s;
    EXPECT_THROW(hs->Drawdown(10, 100, s), EMathError); // InitCalculation has not run
    hs->InitCalculation(0.01);
    hs->Transmissivity() = TVec{{0.001, 0.001, 0.001}};
    EXPECT_THROW(hs->Drawdown(10, 100, s), EMathError); // values of two aquifers, three transmissivities
    // Makes the sizes of the four layer vectors agree for three aquifers, so that the next failure
    // can be due only to the missing preparation.
    hs->Storage() = TVec{{1e-4, 1e-4, 1e-4}};
    hs->AqtResistance() = TVec{{1e6, 1e6, 1e6, 1e6}};
    hs->AqtStorage() = TVec::Zero(4);
    EXPECT_THROW(hs->Drawdown(10, 100, s), EMathError); // consistent, but not prepared
    // After a change to the layer vectors InitCalculation has to run again before Drawdown will
    // work; the result then has an entry for each of the three aquifers.
    hs->InitCalculation(0.01);
    EXPECT_TRUE(hs->Drawdown(10, 100, s));
    EXPECT_EQ(s.size(), 3);
}

TEST_F(MultiLayer, ConcurrentEvaluationsAgreeWithSequentialOnes)
{
    auto hs = THemkerSolution::CreateWithData();
    hs->InitCalculation(0.01);
    // Computed in one thread before the others start, and through the overload without a
    // workspace, so the two overloads are compared as well.
    std::vector<TVec> expected;
    for (int i = 0; i < 40; ++i)
        expected.push_back(At(*hs, 5.0 + i, 100.0 * (i + 1)));
    // The threads just count differences and the check is made after they have joined. The counter
    // is atomic because all four may add to it.
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k) {
        threads.emplace_back([&] {
            // Each thread has its own workspace and result vector and shares just the prepared
            // model, which must not be changed while they run.
            THemkerWorkspace ws;
            TVec s;
            for (int rep = 0; rep < 5; ++rep)
                for (int i = 0; i < 40; ++i) {
                    hs->Drawdown(5.0 + i, 100.0 * (i + 1), s, HemkerStehfestTerms, ws);
                    // Exact comparison: the same inputs go through the same arithmetic, so even a
                    // difference in the last digit would point to shared scratch data.
                    if (s != expected[static_cast<size_t>(i)])
                        ++mismatches;
                }
        });
    }
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(mismatches.load(), 0);
}

// ---------------------------------------------------------------------------
// Vector record

TEST(VectorRecord, TwoValuesAreSixtyFourBytes)
{
    // The size is eleven singles of 4 bytes, a caption length of 4 bytes and two doubles of 8
    // bytes: 44 + 4 + 16 = 64.
    TMemoryStream s;
    WriteVectorRecord(s, TVec{{1.0, 2.0}});
    const QByteArray expected = Bytes({
        0, 0, 0, 0,          0, 0, 0, 0x40,       0, 0, 0, 0,          0, 0, 0, 0,
        0, 0, 0, 0,          0, 0, 0x07, 0x44,    0, 0, 0, 0x41,       0, 0, 0, 0,
        0, 0x13, 0x7a, 0x47, 0, 0, 0, 0,          0, 0, 0, 0,          0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0xf0, 0x3f,             0, 0, 0, 0, 0, 0, 0, 0x40,
    });
    EXPECT_EQ(s.Data(), expected);
}

TEST(VectorRecord, RoundTripsAndReadsOldRecordsWithoutCaption)
{
    // The values include the smallest positive double and a very large one, and an empty vector is
    // a valid record too. Two records in a row show that reading one stops exactly at the start of
    // the next.
    for (const TVec &v : {TVec(), TVec{{-1.5, 0.0, 1e300, 4.9e-324}}}) {
        TMemoryStream s;
        WriteVectorRecord(s, v);
        WriteVectorRecord(s, v);
        s.SetPosition(0);
        EXPECT_EQ(ReadVectorRecord(s), v);
        EXPECT_EQ(ReadVectorRecord(s), v);
        EXPECT_EQ(s.BytesLeft(), 0);
    }
    // Version 104: no record mark check, no caption; the values follow the header.
    TMemoryStream old;
    // Eleven singles, of which the second is the number of values and the sixth the version. The
    // double follows at once; taking a caption length here would use up half of it.
    for (float h : {0.f, 1.f, 0.f, 0.f, 0.f, 104.f, 8.f, 0.f, 0.f, 0.f, 0.f})
        old.WriteSingle(h);
    old.WriteDouble(3.25);
    old.SetPosition(0);
    EXPECT_EQ(ReadVectorRecord(old), TVec{{3.25}});
    // A caption, when present, is skipped.
    TMemoryStream captioned;
    // The ninth single is the record mark. With this newer version a caption length follows the
    // header, then the caption, then the values.
    for (float h : {0.f, 1.f, 0.f, 0.f, 0.f, 540.f, 8.f, 0.f, 64019.f, 0.f, 0.f})
        captioned.WriteSingle(h);
    captioned.WriteInt32(3);
    captioned.WriteBuffer("abc", 3);
    captioned.WriteDouble(-2.0);
    captioned.SetPosition(0);
    EXPECT_EQ(ReadVectorRecord(captioned), TVec{{-2.0}});
}

TEST(VectorRecord, BadRecordsFailWithMessages)
{
    // Builds a record from a header, an empty caption and a chosen number of doubles, so the
    // announced length and the data present can be made to disagree.
    const auto record = [](std::initializer_list<float> header, int trailingDoubles) {
        TMemoryStream s;
        for (float h : header)
            s.WriteSingle(h);
        s.WriteInt32(0);
        for (int i = 0; i < trailingDoubles; ++i)
            s.WriteDouble(1.0);
        return s.Data();
    };
    // Each built record is wrong in one respect. The complex one brings two doubles for its one
    // value, so it cannot be turned down for lack of data. The short header has 40 of the 44
    // bytes.
    struct Case {
        const char *Name;
        QByteArray Data;
        const char *Message; // prefix of the message
    } cases[] = {
        {"short header", QByteArray(40, '\0'), "Error reading stream!"},
        {"wrong mark", record({0, 1, 0, 0, 0, 540, 8, 0, 64018, 0, 0}, 1), "Wrong file format!"},
        {"length beyond data", record({0, 3, 0, 0, 0, 540, 8, 0, 64019, 0, 0}, 2), "Wrong file format: vector length"},
        {"negative length", record({0, -1, 0, 0, 0, 540, 8, 0, 64019, 0, 0}, 0), "Wrong file format: vector length"},
        {"complex", record({1, 1, 0, 0, 0, 540, 8, 0, 64019, 0, 0}, 2), "Wrong file format: a complex vector"},
        {"single values", record({0, 1, 0, 0, 1, 540, 8, 0, 64019, 0, 0}, 1), "Wrong file format: unsupported"},
    };
    for (const Case &c : cases) {
        TMemoryStream s(c.Data);
        // Stays empty if nothing is thrown, and then the prefix check below fails.
        QString message;
        try {
            ReadVectorRecord(s);
        } catch (const EReadError &e) {
            message = e.Message();
        }
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.Message))) << c.Name << ": " << message.toStdString();
    }
}

// ---------------------------------------------------------------------------
// Model record, copies, wells and the dialog

// A model with three wells' positions: w0 in aquifer 1, w2 in aquifer 0.
struct TWellFixture {
    TVXObjectList Wells{true};
    TWell *W[3];
    TWellFixture()
    {
        for (int i = 0; i < 3; ++i) {
            W[i] = new TWell;
            W[i]->SetName(QStringLiteral("W%1").arg(i));
            Wells.Add(W[i]);
        }
    }
    std::unique_ptr<THemkerSolution> Model()
    {
        auto hs = THemkerSolution::CreateWithData();
        // The second argument is a concept index: layer 3 is aquifer 1 and layer 1 is aquifer 0.
        // W[1] is left out on purpose, so position 1 holds well 2 and a mix-up of the two
        // numberings shows.
        hs->UsedWells()->Add(std::make_unique<TWellPosition>(W[0], 3));
        hs->UsedWells()->Add(std::make_unique<TWellPosition>(W[2], 1));
        return hs;
    }
};

// The bytes also serve as a snapshot: two models with equal records agree in everything that is
// stored.
QByteArray RecordOf(const THemkerSolution &hs)
{
    TMemoryStream s;
    hs.Write(s);
    return s.Data();
}

TEST_F(MultiLayer, RecordRoundTripsModelAndWellIndices)
{
    TWellFixture f;
    auto hs = f.Model();
    hs->ConcepModel()[0] = alAquitardBounded;
    hs->AqtStorage()[0] = 2e-3;
    // The record holds well indices and no pointers, so they must be looked up from the bound
    // wells before writing.
    hs->UpdateWellIndex(&f.Wells);
    EXPECT_EQ(hs->UsedWell(0)->WellIndex(), 0);
    EXPECT_EQ(hs->UsedWell(1)->WellIndex(), 2);

    const QByteArray data = RecordOf(*hs);
    // The number of layers as a 4-byte integer, then one byte for the type of each layer. The next
    // test relies on these positions when it spoils single bytes.
    EXPECT_EQ(data.left(9), Bytes({5, 0, 0, 0, 3, 4, 2, 5, 0}));
    THemkerSolution back;
    TMemoryStream s(data);
    back.Read(s);
    EXPECT_EQ(s.BytesLeft(), 0);
    EXPECT_EQ(back.ConcepModel(), hs->ConcepModel());
    EXPECT_EQ(back.Transmissivity(), hs->Transmissivity());
    EXPECT_EQ(back.Storage(), hs->Storage());
    EXPECT_EQ(back.AqtResistance(), hs->AqtResistance());
    EXPECT_EQ(back.AqtStorage(), hs->AqtStorage());
    EXPECT_EQ(back.Discharge(), hs->Discharge());
    ASSERT_EQ(back.UsedWells()->Count(), 2);
    EXPECT_EQ(back.UsedWell(1)->ConceptIndex(), 1);
    EXPECT_EQ(back.UsedWell(1)->WellIndex(), 2);
    // Reading restores just the index; the pointer stays null until InitWells looks the index up
    // in a list of wells.
    EXPECT_EQ(back.UsedWell(1)->Well(), nullptr);
    EXPECT_EQ(RecordOf(back), data);

    back.InitWells(&f.Wells);
    EXPECT_EQ(back.UsedWell(1)->Well(), f.W[2]);
    EXPECT_EQ(back.GetAquiferIndexOfWell(f.W[0]), 1);
    EXPECT_EQ(back.GetAquiferIndexOfWell(f.W[2]), 0);
    EXPECT_EQ(back.GetAquiferIndexOfWell(f.W[1]), -1);

    // An empty model round-trips too.
    THemkerSolution empty, emptyBack;
    TMemoryStream e(RecordOf(empty));
    emptyBack.Read(e);
    EXPECT_TRUE(emptyBack.ConcepModel().empty());
}

TEST_F(MultiLayer, BadRecordsFailAndLeaveTheModelUnchanged)
{
    TWellFixture f;
    auto good = f.Model();
    good->UpdateWellIndex(&f.Wells);
    const QByteArray data = RecordOf(*good);
    // Offset of the first vector, the transmissivities: 4 bytes of layer count and 5 type bytes
    // come before it.
    const int vectorsAt = 4 + 5;

    // Spoil changes a copy of the good record. Type bytes start at offset 4, so d[6] is concept
    // index 2, which the message counts from one as layer 3; messages about well positions give
    // the stored index itself. The last 8 bytes are the well index and concept index of the last
    // position.
    struct Case {
        const char *Name;
        std::function<void(QByteArray &)> Spoil;
        const char *Message;
    } cases[] = {
        {"layer type byte out of range", [](QByteArray &d) { d[6] = 6; }, "unknown layer type 6"},
        {"aquifer type on a separating layer", [](QByteArray &d) { d[6] = alAquifer; }, "layer 3 has the wrong type"},
        {"aquitard type on an aquifer", [](QByteArray &d) { d[5] = alAquitard; }, "layer 2 has the wrong type"},
        {"even layer count", [](QByteArray &d) { d[0] = 4; d.remove(8, 1); }, "4 layers for 2 aquifers"},
        {"layer count beyond the data", [](QByteArray &d) { d[3] = 0x70; }, "aquifer layers exceed"},
        {"transmissivity vector too long",
         [&](QByteArray &d) {
             // The new vector takes 72 bytes in place of 64, and the record stays readable up to
             // that point. It fails because three aquifers need seven layers and there are five.
             TMemoryStream v;
             WriteVectorRecord(v, TVec{{1.0, 2.0, 3.0}});
             d.replace(vectorsAt, 48 + 16, v.Data());
         },
         "5 layers for 3 aquifers"},
        {"position on a separating layer",
         [&](QByteArray &d) {
             // Concept index of the second position: the last int32 of the record.
             d[d.size() - 4] = 2;
         },
         "layer 2, which is not an aquifer"},
        {"position beyond the layers", [&](QByteArray &d) { d[d.size() - 4] = 7; }, "layer 7, which is not an aquifer"},
        {"negative well index", [&](QByteArray &d) { d.replace(d.size() - 8, 4, Bytes({0xfe, 0xff, 0xff, 0xff})); },
         "well index -2"},
        {"truncated", [&](QByteArray &d) { d.chop(3); }, "bytes requested"},
    };
    for (const Case &c : cases) {
        QByteArray spoilt = data;
        c.Spoil(spoilt);
        auto hs = THemkerSolution::CreateWithData();
        // Makes the target differ from the record, so that a read which failed halfway after
        // taking over the transmissivities would show in the comparison of the bytes.
        hs->Transmissivity()[0] = 42.0;
        const QByteArray before = RecordOf(*hs);
        TMemoryStream s(spoilt);
        try {
            hs->Read(s);
            ADD_FAILURE() << c.Name << " was read";
        } catch (const EReadError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Message))) << c.Name << ": " << e.what();
        }
        EXPECT_EQ(RecordOf(*hs), before) << c.Name;
    }

    // A well index beyond the test's wells fails when the wells are bound.
    QByteArray beyond = data;
    // Changes the low byte of the last position's well index from 2 to 9. Read accepts it because
    // it does not know how many wells there are; the list lookup in InitWells then raises.
    beyond[beyond.size() - 8] = 9;
    THemkerSolution hs;
    TMemoryStream s(beyond);
    hs.Read(s);
    EXPECT_THROW(hs.InitWells(&f.Wells), EListError);
}

TEST_F(MultiLayer, AssignCopiesLayersAndAssignWithUsedWellsAlsoPositions)
{
    TWellFixture f;
    auto src = f.Model();
    src->Transmissivity()[1] = 0.5;
    src->ConcepModel()[4] = alAquitardNoS;
    src->UsedWell(1)->SetWellIndex(2);
    // Gives the source a discharge vector and pumped values that are not zero, so the checks below
    // can tell which of them a copy takes along.
    src->InitCalculation(3.0);

    THemkerSolution plain;
    plain.Assign(src.get());
    EXPECT_EQ(plain.ConcepModel(), src->ConcepModel());
    EXPECT_EQ(plain.Transmissivity(), src->Transmissivity());
    EXPECT_EQ(plain.Discharge(), src->Discharge());
    EXPECT_EQ(plain.UsedWells()->Count(), 0);
    // The pumped values are not part of Assign, so a plain copy needs its own InitCalculation
    // before it is used for drawdowns.
    EXPECT_EQ(plain.TransOfPumped(), 0.0);

    auto withWells = THemkerSolution::CreateWithData();
    // A position that is there beforehand must be replaced and not kept; a copy that appended
    // would end with three.
    withWells->UsedWells()->Add(std::make_unique<TWellPosition>(f.W[1], 1));
    withWells->AssignWithUsedWells(src.get());
    ASSERT_EQ(withWells->UsedWells()->Count(), 2);
    // The position objects are copied, so each model has its own, while both refer to the same
    // well.
    EXPECT_NE(withWells->UsedWell(1), src->UsedWell(1));
    EXPECT_EQ(withWells->UsedWell(1)->Well(), f.W[2]);
    EXPECT_EQ(withWells->UsedWell(1)->WellIndex(), 2);
    EXPECT_EQ(withWells->UsedWell(1)->ConceptIndex(), 1);
    // Assigning a model to itself must keep both positions, so its list may not be emptied before
    // it has been read.
    withWells->AssignWithUsedWells(withWells.get());
    EXPECT_EQ(withWells->UsedWells()->Count(), 2);
}

// A scripted multi-layer dialog: edits the working copy, presses Apply as
// often as told, then answers OK or Cancel.
class ScriptedMultiLayerDialog : public TMultiLayerDialog {
public:
    // Installs itself for as long as the object lives and takes itself out in the destructor, so
    // no pointer to a destroyed dialog remains after a test.
    ScriptedMultiLayerDialog() { SetMultiLayerDialog(this); }
    ~ScriptedMultiLayerDialog() override { SetMultiLayerDialog(nullptr); }
    bool Execute(const TMultiLayerDialogSettings &settings) override
    {
        // Keeps the settings for checks after Edit has returned. The working copy is gone by then,
        // so Seen.HS may be compared as an address but not followed.
        Seen = settings;
        // Changes a layer value and the well positions, because taking over the copy must bring
        // both along. All wells offered go to layer 3, so position 1 changes from W[2] to W[1].
        settings.HS->Transmissivity()[0] = 0.25;
        settings.HS->UsedWells()->Clear();
        for (TWell *w : settings.WellNames)
            settings.HS->UsedWells()->Add(std::make_unique<TWellPosition>(w, 3));
        for (int i = 0; i < Applies; ++i)
            settings.OnApply();
        return Ok;
    }
    TMultiLayerDialogSettings Seen;
    bool Ok = true;
    int Applies = 0;
};

TEST_F(MultiLayer, EditTakesTheCopyOnOkAndApplyRightAway)
{
    TWellFixture f;
    const QList<TWell *> wells{f.W[0], f.W[1]};
    {
        auto hs = f.Model();
        EXPECT_FALSE(hs->Edit(Units::m2_d, Units::d, wells)); // no dialog installed
    }
    ScriptedMultiLayerDialog dialog;
    // OK takes the copy without any Apply, Cancel drops it, and Cancel after an Apply keeps what
    // was applied. Edit returns just the OK answer, so false does not mean that the model is
    // unchanged.
    struct Case {
        bool Ok;
        int Applies;
        bool Changed;
    } cases[] = {{true, 0, true}, {false, 0, false}, {false, 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "ok " << c.Ok << ", applies " << c.Applies);
        auto hs = f.Model();
        int applied = 0;
        // Counts the notifications. The first case expects none, so OK by itself does not call the
        // handler.
        hs->SetOnApply([&](TObject *) { ++applied; });
        dialog.Ok = c.Ok;
        dialog.Applies = c.Applies;
        EXPECT_EQ(hs->Edit(Units::m2_d, Units::d, wells), c.Ok);
        EXPECT_NE(dialog.Seen.HS, hs.get());
        EXPECT_EQ(dialog.Seen.UnitTra, Units::m2_d);
        EXPECT_EQ(dialog.Seen.UnitTime, Units::d);
        EXPECT_EQ(applied, c.Applies);
        EXPECT_EQ(hs->Transmissivity()[0], c.Changed ? 0.25 : 0.0011574074074074073);
        ASSERT_EQ(hs->UsedWells()->Count(), 2);
        EXPECT_EQ(hs->UsedWell(1)->Well(), c.Changed ? f.W[1] : f.W[2]);
        // Apply after the dialog closed takes nothing from a freed copy.
        hs->ApplyDialog(nullptr);
        // The handler still runs once for this late call, hence one more than the number of
        // Applies.
        EXPECT_EQ(applied, c.Applies + 1);
    }
}

} // namespace
