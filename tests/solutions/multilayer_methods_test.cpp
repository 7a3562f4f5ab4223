// The multi-layer methods against independent values: Theis (Boost's
// exponential integral), the leaky well function by quadrature, the split of
// two equal aquifers into a Theis and a leaky part, and two aquifers with a
// storing aquitard inverted at high precision by
// tests/solutions/gen_multilayer_methods_reference.py. Eight Stehfest terms
// give about three significant digits.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include <boost/math/quadrature/exp_sinh.hpp>
#include <boost/math/special_functions/expint.hpp>
#include <gtest/gtest.h>

#include "model/units.h"
#include "model/well.h"
#include "platform/exceptions.h"
#include "solutions/multilayer_methods.h"
#include "theis_fixture.h"
#include "support/reference_wells.h"

using namespace theis_fixture;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Day = 86400.0;

// Eight Stehfest terms: relative 1.5e-3 in the body of a curve (sD = s/scale
// ≥ 1), absolute 1e-3 in sD at early times; scale is Q/(4πT) of the pumped aquifer.
double Tolerance(double reference, double scale)
{
    const double sD = std::fabs(reference) / scale;
    return (sD >= 1.0 ? 1.5e-3 * sD : 1e-3) * scale;
}




TMethAssumption Assumptions;

// ---------------------------------------------------------------------------
// Neuman–Witherspoon

// The catalogue's nine parameters, T in unitT and c in unitC. S(a) may be 0
// here (the catalogue's minimum is 1e-7) for the limit without aquitard storage.
void AddNeumanWitherspoonParams(TVXObjectList &list, double Tp, double Sp, double c, double Sa, double Tup,
                                double Sup, double A, TConvType unitT = Units::m2_s, TConvType unitC = Units::s)
{
    const auto add = [&](const char *name, const char *shortName, double v, double lo, double hi, TConvType unit,
                         bool visible) {
        list.Add(std::make_unique<TMethodParam>(QString::fromUtf8(name), QString::fromUtf8(shortName), v, lo, hi,
                                                unit, visible));
    };
    add("Transmissivity", "T(p)", Tp, 1e-12 * 1e6, 10 * 1e6, unitT, true);
    add("Storage coefficient", "S(p)", Sp, 1e-7, 0.5, CIllegalConvType, true);
    add("Ratio K(v)/K(h)", "KV/KH", 0.1, 0.001, 1, CIllegalConvType, false);
    add("P", "P", 100, 1, 1e6, CIllegalConvType, false);
    add("Hydr. resistance", "c", c, 1e-6, 1e16, unitC, true);
    add("Storage coefficient", "S(a)", Sa, 0, 0.5, CIllegalConvType, true);
    add("Transmissivity", "T(up)", Tup, 1e-12 * 1e6, 10 * 1e6, unitT, true);
    add("Storage coefficient", "S(up)", Sup, 1e-7, 0.5, CIllegalConvType, true);
    add("Aquifer", "A", A, -1e9, 1e9, CIllegalConvType, false);
}

class NeumanWitherspoonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterMultiLayerClasses(); }
    TNeumanWitherspoon NW{QStringLiteral("Neuman && Witherspoon")};

    double At(const TVXObjectList &params, double r, double t, const TMtx &steps) const
    {
        TModel model;
        model.AddPumpingWell(r, steps);
        return NW.Drawdown(t, 0, model.WellData, model.Discharge, params, Assumptions);
    }
};

TEST_F(NeumanWitherspoonTest, StoringAquitardMatchesHighPrecisionInversion)
{
    struct Row {
        double t, upper, lower;
    };
    // Equal aquifers T = 1e-3 m²/s, S = 1e-4, c = 1e6 s, S' = 1e-3, r = 30 m,
    // given in m²/d and days.
    const Row equal[] = {
        {100, 0.00259491230668883, 0.239036280755722},
        {1000, 0.413654006652977, 0.832473228437664},
        {10000, 1.27919778826001, 1.6981128380417},
        {100000, 2.19051367178881, 2.6094287215705},
    };
    // T_u = 5e-4, T_p = 2e-3, S_u = 2e-4, S_p = 5e-5, c = 2e6 s, S' = 5e-4, r = 20 m.
    const Row unequal[] = {
        {10, 1.62481615080968e-16, 0.23770106001376},
        {100, 0.00472909571277545, 0.677988688249455},
        {1000, 0.452740033586978, 1.13511095894821},
        {10000, 1.23930263167124, 1.77823172085874},
        {100000, 1.98147832442439, 2.503118115646},
    };
    const double Q = 0.01;
    for (double A : {0.0, 1.0}) {
        TMRVObjectlist pe, pu;
        AddNeumanWitherspoonParams(pe, 1e-3 * Day, 1e-4, 1e6 / Day, 1e-3, 1e-3 * Day, 1e-4, A, Units::m2_d, Units::d);
        AddNeumanWitherspoonParams(pu, 2e-3, 5e-5, 2e6, 5e-4, 5e-4, 2e-4, A);
        for (const Row &row : equal) {
            const double ref = A == 1 ? row.lower : row.upper;
            EXPECT_NEAR(At(pe, 30, row.t, Steps({{1e15, Q}})), ref, Tolerance(ref, Q / (4 * Pi * 1e-3)))
                << "equal A=" << A << " t=" << row.t;
        }
        for (const Row &row : unequal) {
            const double ref = A == 1 ? row.lower : row.upper;
            EXPECT_NEAR(At(pu, 20, row.t, Steps({{1e15, Q}})), ref, Tolerance(ref, Q / (4 * Pi * 2e-3)))
                << "unequal A=" << A << " t=" << row.t;
        }
    }
}

// Two equal aquifers joined by an aquitard without storage: the sum of their
// drawdowns is the Theis drawdown, the difference the leaky drawdown with
// B² = T·c/2. Through the superposition: pumping stops at 2000 s.
TEST_F(NeumanWitherspoonTest, WithoutAquitardStorageSplitsIntoTheisAndHantush)
{
    const double T = 1e-3, S = 1e-4, c = 1e6, Q = 0.01, r = 30, B = std::sqrt(T * c / 2);
    const TMtx steps = Steps({{2000, Q}, {1e15, 0}});
    for (double t : {300.0, 2000.0, 5000.0, 1e5}) {
        const auto part = [&](auto f) { return f(t) - (t > 2000 ? f(t - 2000) : 0.0); };
        const double sum = part([&](double x) { return ReferenceTheis(Q, T, S, r, x); });
        const double diff = part([&](double x) { return ReferenceHantush(Q, T, S, B, r, x); });
        for (double A : {0.0, 1.0}) {
            TMRVObjectlist params;
            AddNeumanWitherspoonParams(params, T, S, c, 0, T, S, A);
            const double ref = A == 1 ? (sum + diff) / 2 : (sum - diff) / 2;
            EXPECT_NEAR(At(params, r, t, steps), ref, Tolerance(sum, Q / (4 * Pi * T))) << "A=" << A << " t=" << t;
        }
    }
}

TEST_F(NeumanWitherspoonTest, OnlyAnAquiferChoiceOfExactlyOneGivesThePumpedAquifer)
{
    const auto s = [&](double A) {
        TMRVObjectlist params;
        AddNeumanWitherspoonParams(params, 1e-3, 1e-4, 1e6, 1e-3, 1e-3, 1e-4, A);
        return At(params, 30, 1000, Steps({{1e15, 0.01}}));
    };
    const double lower = s(1), upper = s(0);
    EXPECT_NEAR(lower, 0.832473228437664, 2e-3);
    EXPECT_NEAR(upper, 0.413654006652977, 2e-3);
    for (double A : {2.0, 0.999, 1.0000001, -1.0, NaN})
        EXPECT_EQ(s(A), upper) << A;
}

TEST_F(NeumanWitherspoonTest, DimensionlessDrawdown)
{
    // Value form, against the references of the storing aquitard in
    // dimensionless form: x1 = r/√(T_p·c), x2 = r/√(T_u·c), x3 = S_u/S_p,
    // x4 = S'/S_p, tD = T_p·t/(S_p·r²), sD = 4π·T_p·s/Q.
    const double xe = 30 / std::sqrt(1000.0);
    const struct {
        double x1, x2, x3, x4, tOverTD, sDOverS, t, upper, lower;
    } rows[] = {
        {xe, xe, 1, 10, 90, 4 * Pi * 1e-3 / 0.01, 1000, 0.413654006652977, 0.832473228437664},
        {xe, xe, 1, 10, 90, 4 * Pi * 1e-3 / 0.01, 100000, 2.19051367178881, 2.6094287215705},
        {20 / std::sqrt(4000.0), 20 / std::sqrt(1000.0), 4, 10, 10, 4 * Pi * 2e-3 / 0.01, 100, 0.00472909571277545,
         0.677988688249455},
        {20 / std::sqrt(4000.0), 20 / std::sqrt(1000.0), 4, 10, 10, 4 * Pi * 2e-3 / 0.01, 10000, 1.23930263167124,
         1.77823172085874},
    };
    for (const auto &row : rows)
        for (double A : {0.0, 1.0}) {
            const double values[] = {row.x1, row.x2, row.x3, row.x4, A};
            const double ref = row.sDOverS * (A == 1 ? row.lower : row.upper);
            EXPECT_NEAR(NW.DimLessDrawdown(row.t / row.tOverTD, values), ref, Tolerance(ref, 1))
                << row.x2 << " t=" << row.t << " A=" << A;
        }
    // Weak leakage: the pumped aquifer follows the Theis curve W(1/(4·tD)).
    for (double tD : {1.0, 10.0, 100.0}) {
        const double values[] = {1e-6, 0.1, 1, 16, 1};
        const double W = boost::math::expint(1, 1 / (4 * tD));
        EXPECT_NEAR(NW.DimLessDrawdown(tD, values), W, Tolerance(W, 1)) << tD;
    }
    // Too few values for the value form give 0.
    const double four[] = {1, 1, 1, 1};
    EXPECT_EQ(NW.DimLessDrawdown(1, four), 0);

    // Without values the method's own parameters are used: an aquitard of
    // 1e16 s leaves the pumped aquifer a Theis aquifer.
    AddNeumanWitherspoonParams(NW, 1e-3, 1e-4, 1e16, 1e-3, 1e-3, 1e-4, 1);
    for (double tD : {1.0, 10.0, 100.0}) {
        const double W = boost::math::expint(1, 1 / (4 * tD));
        EXPECT_NEAR(NW.DimLessDrawdown(tD, {}), W, Tolerance(W, 1)) << tD;
    }
    MethodParamAt(NW, 8).SetValue(0);
    EXPECT_LT(NW.DimLessDrawdown(10, {}), 1e-3);
}

TEST_F(NeumanWitherspoonTest, DescribesItsTypeCurves)
{
    ASSERT_EQ(NW.DimLessParams.Count(), 5);
    const char *names[] = {"β(unpumped)", "β(pumped)", "S(unpumped)/S(pumped)", "S(aquitard)/S(pumped)", "Aquifer"};
    const double defaults[] = {0.1, 0.1, 1, 16, 1};
    for (int i = 0; i < 5; ++i) {
        const auto *p = NW.DimLessParams.ItemAs<TDimLessParam>(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Name(), QString::fromUtf8(names[i]));
        EXPECT_EQ(p->Value(), defaults[i]);
    }
    EXPECT_TRUE(NW.UsesWeeksCorrection());
    EXPECT_TRUE(NW.IsPredictable());
    EXPECT_EQ(NW.HS().ConcepModel(), (TConceptModel{alAquiclude, alAquifer, alAquitard, alPumpedAquifer, alAquiclude}));
}

// ---------------------------------------------------------------------------
// The general multi-layer method

struct TLayers {
    TConceptModel Concept;
    std::vector<double> T, S, C, SP;
};

void Load(THemker &method, const TLayers &l)
{
    method.ChangeModel([&](THemkerSolution &hs) {
        const auto vec = [](const std::vector<double> &v) { return TVec(Eigen::Map<const TVec>(v.data(), v.size())); };
        hs.ConcepModel() = l.Concept;
        hs.Transmissivity() = vec(l.T);
        hs.Storage() = vec(l.S);
        hs.AqtResistance() = vec(l.C);
        hs.AqtStorage() = vec(l.SP);
        hs.Discharge() = TVec::Zero(static_cast<Eigen::Index>(l.T.size()));
    });
}

// Bounded top aquitard, aquifer 0, aquitard without storage, pumped aquifer 1,
// storing aquitard, aquifer 2, aquiclude.
const TLayers ThreeAquifers{
    {alAquitardBounded, alAquifer, alAquitardNoS, alPumpedAquifer, alAquitard, alAquifer, alAquiclude},
    {5e-4, 2e-3, 1e-3},
    {1e-4, 2e-4, 5e-5},
    {5e6, 1e6, 2e6, 1e7},
    {1e-3, 0, 5e-4, 0},
};
const TLayers OneConfinedAquifer{{alAquiclude, alPumpedAquifer, alAquiclude}, {1e-3}, {1e-4}, {1e30, 1e30}, {0, 0}};
const TLayers LeakyTop{{alAquitardNoS, alPumpedAquifer, alAquiclude}, {1e-3}, {1e-4}, {1e6, 1e30}, {0, 0}};

class HemkerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterMultiLayerClasses(); }
    THemker Method{QStringLiteral("Multilayer")};

    // The data set's parameter list of the loaded model in m²/s and seconds,
    // with "A" set.
    std::unique_ptr<TMRVObjectlist> Params(double A)
    {
        auto params = std::make_unique<TMRVObjectlist>(true);
        Method.CreateParamsFromConceptModel(params.get(), Units::m2_s, Units::s);
        TMethodParam &a = MethodParamAt(*params, params->Count() - 1);
        a.SetMinValue(std::min(A, 0.0)); // a negative value as the test's model sets it, past the bounds
        a.SetValue(A);
        return params;
    }
    double At(const TVXObjectList &params, double t, TModel &model) const
    {
        return Method.Drawdown(t, 0, model.WellData, model.Discharge, params, Assumptions);
    }
    TVec Transmissivity() const
    {
        return Method.ReadModel([](const THemkerSolution &hs) { return hs.Transmissivity(); });
    }
};

TEST_F(HemkerTest, DefaultModelGivesItsParameterList)
{
    const char *shortNames[] = {"T", "S", "S (Aquitard)", "c", "T", "S", "A"};
    ASSERT_EQ(Method.Count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Method.Param(i)->ShortName(), QString::fromUtf8(shortNames[i])) << i;
    const int pumpedT = Method.ReadModel([](const THemkerSolution &hs) { return hs.GetParamIndexOfTransPumped(); });
    EXPECT_EQ(pumpedT, 4);
    EXPECT_EQ(Method.Param(4)->Value(), 0.0011574074074074073);
    EXPECT_EQ(Method.Param(4)->ValueUnit(), Units::m2_s);
    EXPECT_EQ(Method.Param(3)->Value(), 8640000.0);
    EXPECT_EQ(Method.Param(3)->ValueUnit(), Units::s);
    EXPECT_EQ(Method.DimLessParams.Count(), 0);
    EXPECT_TRUE(Method.UsesWeeksCorrection());
    EXPECT_TRUE(Method.IsPredictable());
}

TEST_F(HemkerTest, ThreeAquiferParameterListInTheTestsUnits)
{
    Load(Method, ThreeAquifers);
    TMRVObjectlist params;
    params.Add(std::make_unique<TMethodParam>()); // replaced
    Method.CreateParamsFromConceptModel(&params, Units::m2_d, Units::d);
    const int none = CIllegalConvType;
    const struct {
        const char *Name, *ShortName;
        double Value, Min, Max;
        int Unit;
        bool Visible;
    } expected[] = {
        {"Storage coefficient", "S (Aquitard)", 1e-3, 1e-7, 0.5, none, true},
        {"Hydr. resistance", "c", 5e6 / Day, 1 / Day, 1e16 / Day, Units::d, true},
        {"Transmissivity", "T", 5e-4 * Day, 1e-12 * Day, 10 * Day, Units::m2_d, true},
        {"Storage coefficient", "S", 1e-4, 1e-7, 0.5, none, true},
        {"Hydr. resistance", "c", 1e6 / Day, 1 / Day, 1e16 / Day, Units::d, true},
        {"Transmissivity", "T", 2e-3 * Day, 1e-12 * Day, 10 * Day, Units::m2_d, true},
        {"Storage coefficient", "S", 2e-4, 1e-7, 0.5, none, true},
        {"Storage coefficient", "S (Aquitard)", 5e-4, 1e-7, 0.5, none, true},
        {"Hydr. resistance", "c", 2e6 / Day, 1 / Day, 1e16 / Day, Units::d, true},
        {"Transmissivity", "T", 1e-3 * Day, 1e-12 * Day, 10 * Day, Units::m2_d, true},
        {"Storage coefficient", "S", 5e-5, 1e-7, 0.5, none, true},
        {"Aquifer", "A", 0, 0, 1000, none, false},
    };
    ASSERT_EQ(params.Count(), 12);
    for (int i = 0; i < 12; ++i) {
        const auto &e = expected[i];
        const TMethodParam &p = MethodParamAt(params, i);
        EXPECT_EQ(p.Name(), QString::fromUtf8(e.Name)) << i;
        EXPECT_EQ(p.ShortName(), QString::fromUtf8(e.ShortName)) << i;
        EXPECT_NEAR(p.Value(), e.Value, 1e-12 * e.Value) << i;
        EXPECT_NEAR(p.MinValue(), e.Min, 1e-12 * e.Min) << i;
        EXPECT_NEAR(p.MaxValue(), e.Max, 1e-12 * e.Max) << i;
        EXPECT_EQ(p.ValueUnit(), e.Unit) << i;
        EXPECT_EQ(p.Visible(), e.Visible) << i;
    }
    EXPECT_EQ(Method.ReadModel([](const THemkerSolution &hs) { return hs.GetParamIndexOfTransPumped(); }), 5);
    Method.CreateParamsFromConceptModel(nullptr, Units::m2_d, Units::d); // nothing to fill
}

TEST_F(HemkerTest, ParameterValuesGoToTheirLayers)
{
    Load(Method, ThreeAquifers);
    const auto snapshot = [&] {
        return Method.ReadModel([](const THemkerSolution &hs) {
            return std::vector<TVec>{hs.Transmissivity(), hs.Storage(), hs.AqtResistance(), hs.AqtStorage()};
        });
    };
    const auto before = snapshot();
    // The list just built leaves the model unchanged up to the conversions.
    TMRVObjectlist params;
    Method.CreateParamsFromConceptModel(&params, Units::m2_min, Units::h);
    Method.SetConceptModelFromParamslist(&params);
    const auto after = snapshot();
    for (size_t v = 0; v < before.size(); ++v)
        EXPECT_TRUE(after[v].isApprox(before[v], 1e-13)) << v;

    // Every value lands in its own layer.
    const double values[] = {0.011, 11, 0.012, 0.013, 14, 0.015, 0.016, 0.017, 18, 0.019, 0.021};
    for (int i = 0; i < 11; ++i)
        MethodParamAt(params, i).SetValue(values[i]);
    Method.SetConceptModelFromParamslist(&params);
    const auto set = snapshot();
    EXPECT_TRUE(set[0].isApprox(TVec{{0.012, 0.015, 0.019}} / 60, 1e-13)) << set[0].transpose();
    EXPECT_TRUE(set[1].isApprox(TVec{{0.013, 0.016, 0.021}}, 1e-13)) << set[1].transpose();
    EXPECT_TRUE(set[2].isApprox(TVec{{11.0 * 3600, 14.0 * 3600, 18.0 * 3600, 1e7}}, 1e-13)) << set[2].transpose();
    EXPECT_TRUE(set[3].isApprox(TVec{{0.011, 0, 0.017, 0}}, 1e-13)) << set[3].transpose();
}

TEST_F(HemkerTest, ListThatDoesNotFitTheModelRaisesAndChangesNothing)
{
    TMRVObjectlist defaultList;
    Method.CreateParamsFromConceptModel(&defaultList, Units::m2_s, Units::s); // 7 parameters
    Load(Method, ThreeAquifers);
    const TVec before = Transmissivity();
    EXPECT_THROW(Method.SetConceptModelFromParamslist(&defaultList), EListError);
    TModel model;
    model.AddPumpingWell(30, Steps({{1e15, 0.01}}));
    EXPECT_THROW(At(defaultList, 1000, model), EListError);

    // An aquifer given two storage coefficients (no transmissivity).
    const auto swapped = Params(0);
    MethodParamAt(*swapped, 2).SetValueUnit(CIllegalConvType);
    EXPECT_THROW(Method.SetConceptModelFromParamslist(swapped.get()), EListError);
    EXPECT_EQ(Transmissivity(), before);

    // Fewer than two parameters, or none, change nothing.
    TMRVObjectlist one;
    one.Add(std::make_unique<TMethodParam>(QStringLiteral("Aquifer"), QStringLiteral("A"), 0, 0, 1000,
                                           CIllegalConvType, false));
    Method.SetConceptModelFromParamslist(&one);
    Method.SetConceptModelFromParamslist(nullptr);
    EXPECT_EQ(Transmissivity(), before);
}

// A layer model whose values do not fit its layers is refused before any
// value is read by layer index; a model without layers has only "A".
TEST_F(HemkerTest, LayerModelThatDoesNotFitItsLayersIsRefused)
{
    TLayers broken = ThreeAquifers;
    broken.C.pop_back();
    Load(Method, broken);
    TMRVObjectlist params;
    params.Add(std::make_unique<TMethodParam>());
    EXPECT_THROW(Method.CreateParamsFromConceptModel(&params, Units::m2_s, Units::s), EMathError);
    EXPECT_EQ(params.Count(), 1);
    TLayers misplaced = ThreeAquifers;
    std::swap(misplaced.Concept[1], misplaced.Concept[2]);
    Load(Method, misplaced);
    EXPECT_THROW(Method.CreateParamsFromConceptModel(&params, Units::m2_s, Units::s), EMathError);

    Load(Method, TLayers{});
    Method.CreateParamsFromConceptModel(&params, Units::m2_s, Units::s);
    ASSERT_EQ(params.Count(), 1);
    EXPECT_EQ(MethodParamAt(params, 0).ShortName(), QStringLiteral("A"));
    TModel model;
    model.AddPumpingWell(30, Steps({{1e15, 0.01}}));
    EXPECT_THROW(At(params, 1000, model), EMathError);
}

TEST_F(HemkerTest, OneAquiferBetweenAquicludesIsTheis)
{
    Load(Method, OneConfinedAquifer);
    const double T = 1e-3, S = 1e-4, r = 10, Q = 0.01, scale = Q / (4 * Pi * T);
    const auto params = Params(0);
    {
        TModel model;
        model.AddPumpingWell(r, Steps({{1e15, Q}}));
        const double ref = ReferenceTheis(Q, T, S, r, 1000);
        EXPECT_NEAR(ref, 4.3105105577457355, 1e-12);
        EXPECT_NEAR(At(*params, 1000, model), ref, Tolerance(ref, scale));
    }
    // Rate steps: a rise, then pumping stops; recovery by superposition.
    TModel model;
    model.AddPumpingWell(r, Steps({{200, Q / 2}, {600, Q}, {1e15, 0}}));
    for (double t : {100.0, 200.0, 400.0, 600.0, 2000.0}) {
        double ref = ReferenceTheis(Q / 2, T, S, r, t);
        if (t > 200)
            ref += ReferenceTheis(Q / 2, T, S, r, t - 200);
        if (t > 600)
            ref -= ReferenceTheis(Q, T, S, r, t - 600);
        EXPECT_NEAR(At(*params, t, model), ref, Tolerance(ReferenceTheis(Q, T, S, r, t), scale)) << t;
    }
}

TEST_F(HemkerTest, LeakyAquiferIsHantushThroughTheSuperposition)
{
    Load(Method, LeakyTop);
    const double T = 1e-3, S = 1e-4, B = std::sqrt(T * 1e6), Q = 0.01, scale = Q / (4 * Pi * T);
    const auto params = Params(0);
    // Two pumping wells, one with three rate steps.
    TModel model;
    model.AddPumpingWell(20, Steps({{300, Q}, {800, 2 * Q}, {1e15, Q / 2}}));
    model.AddPumpingWell(50, Steps({{1e15, Q}}));
    for (double t : {150.0, 500.0, 1000.0, 1e4}) {
        double ref = ReferenceHantush(Q, T, S, B, 20, t) + ReferenceHantush(Q, T, S, B, 50, t);
        if (t > 300)
            ref += ReferenceHantush(Q, T, S, B, 20, t - 300);
        if (t > 800)
            ref -= ReferenceHantush(1.5 * Q, T, S, B, 20, t - 800);
        EXPECT_NEAR(At(*params, t, model), ref, 2 * Tolerance(ref, scale)) << t;
    }
}

TEST_F(HemkerTest, AquiferNumberRoundsHalfToEvenAndIsChecked)
{
    Load(Method, ThreeAquifers);
    TModel model;
    model.AddPumpingWell(30, Steps({{1e15, 0.01}}));
    const auto s = [&](double A) { return At(*Params(A), 1000, model); };
    const double s0 = s(0), s1 = s(1), s2 = s(2);
    EXPECT_NE(s0, s1);
    EXPECT_NE(s1, s2);
    const struct {
        double A, Expected;
    } valid[] = {{2.5, s2}, {1.5, s2}, {0.5, s0}, {2.4999, s2}, {0.5001, s1}, {-0.4, s0}, {-0.6, 0}, {-1, 0}};
    for (const auto &c : valid)
        EXPECT_EQ(s(c.A), c.Expected) << c.A;
    for (double A : {3.0, 2.5001, 3.5, 1000.0, 1e300, NaN})
        EXPECT_THROW(s(A), EMathError) << A;

    // The same rule for the type curve, where a negative number has no meaning.
    const double v25[] = {30, 2.5}, v2[] = {30, 2};
    EXPECT_EQ(Method.DimLessDrawdown(10, v25), Method.DimLessDrawdown(10, v2));
    for (double A : {3.0, -1.0, NaN}) {
        const double v[] = {30, A};
        EXPECT_THROW(Method.DimLessDrawdown(10, v), EMathError) << A;
    }
    // Too few values give 0 (a type curve of the method, which has no
    // dimensionless parameters of its own, draws the axis).
    const double rOnly[] = {30};
    EXPECT_EQ(Method.DimLessDrawdown(10, rOnly), 0);
    EXPECT_EQ(Method.DimLessDrawdown(10, {}), 0);
}

TEST_F(HemkerTest, DimensionlessDrawdownOfOneAquiferIsTheisAndLeavesTheModel)
{
    Load(Method, OneConfinedAquifer);
    Method.ChangeModel([](THemkerSolution &hs) { hs.Discharge() = TVec{{0.25}}; });
    for (double tD : {1.0, 10.0, 100.0}) {
        const double values[] = {10, 0};
        const double W = boost::math::expint(1, 1 / (4 * tD));
        EXPECT_NEAR(Method.DimLessDrawdown(tD, values), W, Tolerance(W, 1)) << tD;
    }
    EXPECT_EQ(Method.ReadModel([](const THemkerSolution &hs) { return hs.Discharge(); }), TVec{{0.25}});
}

TEST_F(HemkerTest, WellParameterTakesTheWellsAquifer)
{
    Load(Method, ThreeAquifers);
    TWell inTop, inBottom, nowhere, onAquitard;
    Method.ChangeModel([&](THemkerSolution &hs) {
        hs.UsedWells()->Add(std::make_unique<TWellPosition>(&inTop, 1));
        hs.UsedWells()->Add(std::make_unique<TWellPosition>(&inBottom, 5));
        hs.UsedWells()->Add(std::make_unique<TWellPosition>(&onAquitard, 2));
    });
    const auto params = Params(7);
    TMethodParam &A = MethodParamAt(*params, params->Count() - 1);
    Method.UpdateWellParam(&A, &inBottom);
    EXPECT_EQ(A.Value(), 2);
    Method.UpdateWellParam(&A, &inTop);
    EXPECT_EQ(A.Value(), 0);
    A.SetValue(2);
    Method.UpdateWellParam(&A, &nowhere); // −1, clamped into 0..1000
    EXPECT_EQ(A.Value(), 0);
    Method.UpdateWellParam(&A, nullptr);
    Method.UpdateWellParam(nullptr, &inTop);
    EXPECT_EQ(A.Value(), 0);
    EXPECT_THROW(Method.UpdateWellParam(&A, &onAquitard), EMathError);
}

// ---------------------------------------------------------------------------
// Threads: the fit thread and a chart evaluate one prototype at once, each
// with its own parameters, and each writes them into the shared model first
// as the test's model does. Every result must equal its sequential value.

TEST_F(HemkerTest, ConcurrentEvaluationsWithDifferentParametersAgreeWithSequentialOnes)
{
    Load(Method, ThreeAquifers);
    const std::unique_ptr<TMRVObjectlist> lists[2] = {Params(0), Params(1)};
    MethodParamAt(*lists[1], 2).SetValue(2e-4); // T of aquifer 0
    MethodParamAt(*lists[1], 1).SetValue(3e5);  // c of the top aquitard
    TModel model;
    model.AddPumpingWell(30, Steps({{400, 0.01}, {1e15, 0.02}}));
    const double times[] = {50, 300, 1000, 1e4};

    double expected[2][4];
    for (int l = 0; l < 2; ++l)
        for (int i = 0; i < 4; ++i)
            expected[l][i] = At(*lists[l], times[i], model);
    ASSERT_NE(expected[0][2], expected[1][2]);
    // The result depends on the parameters given, not on what another caller
    // last wrote into the shared model.
    Method.SetConceptModelFromParamslist(lists[1].get());
    EXPECT_EQ(At(*lists[0], times[2], model), expected[0][2]);

    TNeumanWitherspoon nw{QStringLiteral("Neuman && Witherspoon")};
    TMRVObjectlist nwLists[2];
    AddNeumanWitherspoonParams(nwLists[0], 1e-3, 1e-4, 1e6, 1e-3, 1e-3, 1e-4, 1);
    AddNeumanWitherspoonParams(nwLists[1], 2e-3, 5e-5, 2e6, 5e-4, 5e-4, 2e-4, 0);
    double nwExpected[2];
    for (int l = 0; l < 2; ++l)
        nwExpected[l] = nw.Drawdown(1000, 0, model.WellData, model.Discharge, nwLists[l], Assumptions);

    std::atomic<int> mismatches{0}, evaluations{0};
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k) {
        threads.emplace_back([&, k] {
            const int l = k % 2;
            for (int rep = 0; rep < 10; ++rep)
                for (int i = 0; i < 4; ++i) {
                    Method.SetConceptModelFromParamslist(lists[l].get());
                    if (At(*lists[l], times[i], model) != expected[l][i])
                        ++mismatches;
                    if (nw.Drawdown(1000, 0, model.WellData, model.Discharge, nwLists[l], Assumptions) !=
                        nwExpected[l])
                        ++mismatches;
                    ++evaluations;
                }
        });
    }
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(evaluations.load(), 160);
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
