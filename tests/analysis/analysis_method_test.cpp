// Method and assumption choice of an analysis: which method the assumptions
// select, which parameter values survive a switch, the straight-line kinds
// and the multi-layer synchronisation.
#include <gtest/gtest.h>

#include "analysis/analysis_init.h"
#include "fake_tests.h"
#include "shared_prototypes.h"
#include "model/model_init.h"
#include "model/preferences.h"
#include "model/status.h"
#include "model/well.h"
#include "platform/exceptions.h"
#include "solutions/fracture_methods.h"
#include "solutions/hemker_solution.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"
#include "solutions/multilayer_methods.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

namespace {

// Switches an analysis between methods and checks which parameters, values, limits and locks its
// data sets carry afterwards. The fixture builds a pumping test in minutes and m²/d with two
// observed wells, and an analysis holding the first series; tests set values, change the method,
// the assumptions or the straight-line kind, and read the parameter list again. The multi-layer
// tests go through the layer model, whose values are in SI units and must be synchronised with the
// method and the data sets. The status list, the Neuman preference and the method prototypes are
// shared between tests, so they are restored after each one. Day is the number of seconds that
// converts m²/s to m²/d.
constexpr double Day = 86400;

class AnalysisMethodTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture object is constructed, so the units are registered by
    // the time a test sets or compares them.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    void SetUp() override
    {
        // The global points into this fixture object, so TearDown must clear it before the object
        // is destroyed.
        StatusList = &status;
        test.SetUnit_T(Units::min);
        test.SetUnit_Tra(Units::m2_d);
        for (int i = 0; i < 2; ++i) {
            // These names matter: the multi-layer test expects "OW 2" inside a status message.
            wells[i].SetName(QStringLiteral("OW %1").arg(i + 1));
            series[i] = test.AddSeries(&wells[i], {{1, 0.1}, {10, 0.4}, {100, 0.8}});
        }
        analysis = AddAnalysis(test);
        // Only the first series is added; tests that need a second data set add the other one
        // themselves, at the moment that matters to them.
        analysis->AddData(series[0]);
    }

    // Undoes the changes to global state, including the case of a test that stopped while the
    // Neuman preference was switched off. The prototypes need restoring because a layer model can
    // change the parameter list of the shared Hemker method.
    void TearDown() override
    {
        StatusList = nullptr;
        PreferNeuman = true;
        RestoreSharedPrototypes();
    }

    // Looks the parameter up anew on each call. A method switch can change the list, so a
    // reference should not be held across one.
    TMethodParam &Param(int i, int dataset = 0) const { return *analysis->Datalist(dataset)->Param(i); }
    // The short names in order serve as a fingerprint of the parameter list: one comparison covers
    // the count, the order and the kind of the parameters.
    QStringList ShortNames(int dataset = 0) const
    {
        QStringList names;
        for (int i = 0; i < analysis->Datalist(dataset)->ParamCount(); ++i)
            names << Param(i, dataset).ShortName();
        return names;
    }
    // Gives the method's position in the pumping catalogue, to be compared with the
    // PumpingMethodIndex constants.
    int MethodIndex() const { return PumpingMethods().IndexOf(analysis->Method()); }

    TStatus status;
    ScriptedPrompts prompts;
    FakePumptest test;
    TWell wells[2];
    TTimeWaterlevel *series[2] = {};
    TAnalysis *analysis = nullptr;
};

TEST_F(AnalysisMethodTest, TheisToNeumanKeepsTransmissivityAndStorageValue)
{
    // 86.4 m²/d equals 0.001 m²/s; a value left in the wrong unit would differ by a factor of
    // 86400.
    Param(0).SetValue(86.4);
    Param(1).SetValue(2e-3);
    analysis->ChangeMethod(PumpingMethod(PumpingMethodIndex::Neuman));

    EXPECT_EQ(MethodIndex(), PumpingMethodIndex::Neuman);
    EXPECT_EQ(analysis->MethAssumption()->AquiferType(), atUnconfined);
    EXPECT_EQ(analysis->MethAssumption()->AquiferIsotropy(), aiAnisotropicVertical);
    EXPECT_EQ(ShortNames(), QStringList({"T", "SY", "KV/KH", "SY/S", "P"}));
    EXPECT_DOUBLE_EQ(Param(0).Value(), 86.4);
    EXPECT_EQ(Param(0).ValueUnit(), Units::m2_d);
    // The storage value stays under the name of Neuman's specific yield.
    EXPECT_DOUBLE_EQ(Param(1).Value(), 2e-3);
    EXPECT_EQ(Param(1).Name(), PumpingMethod(PumpingMethodIndex::Neuman)->Param(1)->Name());
    // Parameters that Theis does not share with this meaning start from the defaults of the new
    // method.
    EXPECT_DOUBLE_EQ(Param(2).Value(), 0.01);
    EXPECT_DOUBLE_EQ(Param(3).Value(), 100);

    // The values kept stand within the limits of the method in force, not
    // of the method before: a storage coefficient fitted under double
    // porosity (down to 1e-30) is bounded by Theis's 1e-7 again.
    for (const int method : {PumpingMethodIndex::DoublePorosity, PumpingMethodIndex::Theis, PumpingMethodIndex::Neuman}) {
        // Set again in every round, because the switch to double porosity drops the lock along
        // with the storage value. Leaving double porosity for Theis, and Theis for Neuman, keeps
        // both.
        Param(1).SetLocked(true);
        analysis->ChangeMethod(PumpingMethod(method));
        const TMethodParam &own = *PumpingMethod(method)->Param(1);
        EXPECT_DOUBLE_EQ(Param(1).MinValue(), own.MinValue()) << method;
        EXPECT_DOUBLE_EQ(Param(1).MaxValue(), own.MaxValue()) << method;
        // The catalogue's lower limit is in m²/s and must arrive converted: 1e-12 m²/s is 8.64e-8
        // m²/d.
        EXPECT_DOUBLE_EQ(Param(0).MinValue(), Convert(1e-12, Units::m2_s, Units::m2_d)) << method;
        EXPECT_DOUBLE_EQ(Param(0).Value(), 86.4) << method;
        // What the user fixed stays fixed where the value stays (double
        // porosity keeps only transmissivity).
        EXPECT_EQ(Param(1).Locked(), method != PumpingMethodIndex::DoublePorosity) << method;
    }
}

TEST_F(AnalysisMethodTest, HantushLeakageIsKeptOnlyBetweenTheHantushMethods)
{
    analysis->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hantush));
    // Choosing a method also sets the assumptions that go with it, here the leaky aquifer.
    EXPECT_EQ(analysis->MethAssumption()->AquiferType(), atLeaky);
    ASSERT_EQ(ShortNames(), QStringList({"T", "S", "KV/KH", "P", "c"}));
    // The default resistance of 1e7 s in the test's minutes.
    EXPECT_EQ(Param(4).ValueUnit(), Units::min);
    EXPECT_NEAR(Param(4).Value(), 1e7 / 60, 1e-6);

    Param(1).SetValue(3e-4);
    Param(4).SetValue(5000);
    // The variant with storage appends S' after c, so c stays at index 4 and can be compared
    // directly.
    analysis->ChangeMethod(PumpingMethod(PumpingMethodIndex::HantushStorage));
    ASSERT_EQ(ShortNames(), QStringList({"T", "S", "KV/KH", "P", "c", "S'"}));
    EXPECT_DOUBLE_EQ(Param(1).Value(), 3e-4);
    EXPECT_DOUBLE_EQ(Param(4).Value(), 5000);

    analysis->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hantush));
    EXPECT_DOUBLE_EQ(Param(4).Value(), 5000);

    // Through another method the leakage starts afresh.
    analysis->ChangeMethod(PumpingMethod(PumpingMethodIndex::Theis));
    analysis->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hantush));
    EXPECT_NEAR(Param(4).Value(), 1e7 / 60, 1e-6);
}

TEST_F(AnalysisMethodTest, DoublePorosityKeepsOnlyTransmissivity)
{
    Param(0).SetValue(50);
    Param(1).SetValue(2e-3);
    analysis->ChangeMethod(PumpingMethod(PumpingMethodIndex::DoublePorosity));
    ASSERT_EQ(ShortNames(), QStringList({"T", "S", "σ", "λ"}));
    EXPECT_DOUBLE_EQ(Param(0).Value(), 50);
    // The default replaces the 2e-3 set above, although both methods call the parameter S.
    EXPECT_DOUBLE_EQ(Param(1).Value(), 1e-4);
    EXPECT_DOUBLE_EQ(Param(1).MinValue(), 1e-30);

    // The same assumptions again with variant 0 only store the pumping rate.
    Param(2).SetValue(555);
    // A reference to the live assumptions: it supplies the arguments below and shows the new
    // pumping rate after the call.
    const TMethAssumption &now = *analysis->MethAssumption();
    analysis->ChangeAssumption(atFracture, now.AquiferExtent(), now.AquiferIsotropy(), prVariable,
                               now.WellPenetrating(), {}, 0);
    EXPECT_EQ(now.Pumprate(), prVariable);
    EXPECT_EQ(MethodIndex(), PumpingMethodIndex::DoublePorosity);
    // A value far from the default: had the method been applied again, the parameter would have
    // been reset.
    EXPECT_DOUBLE_EQ(Param(2).Value(), 555);
}

TEST_F(AnalysisMethodTest, AssumptionsSelectTheMethod)
{
    struct Case {
        int Start;
        TAquiferType Type;
        TAquiferIsotropy Isotropy;
        TWellPenetrating Penetration;
        int Variant;
        // Decides only where the assumptions leave Neuman and Boulton open, as for the anisotropic
        // aquifer with a fully penetrating well. With partial penetration, variants 1 and 2 pick
        // Neuman and Boulton even against the preference.
        bool PreferNeuman;
        int Expected;
    };
    using namespace PumpingMethodIndex;
    // The variant picks among the methods of one aquifer type. A variant without a method of its
    // own falls back in different ways: leaky with 4 gives Hantush, leaky with 9 leaves Boulton,
    // and unconfined with 7 leaves Theis. Confined with 0 keeps Papadopulos when it is already
    // chosen, while 1 returns to Theis.
    const Case cases[] = {
        {Theis, atConfined, aiIsotropic, wpFully, 0, true, Theis},
        {Theis, atConfined, aiIsotropic, wpFully, 4, true, ClontsRamey},
        {Theis, atConfined, aiIsotropic, wpFully, 2, true, AgarwalSkin},
        {Theis, atConfined, aiIsotropic, wpFully, 5, true, Papadopulos},
        {Papadopulos, atConfined, aiIsotropic, wpPartial, 0, true, Papadopulos},
        {Papadopulos, atConfined, aiIsotropic, wpPartial, 1, true, Theis},
        {Theis, atUnconfined, aiIsotropic, wpFully, 1, true, JacobCorrection},
        {Theis, atUnconfined, aiIsotropic, wpPiezo, 2, true, JacobCorrection},
        {Theis, atUnconfined, aiAnisotropicVertical, wpFully, 0, true, Neuman},
        {Theis, atUnconfined, aiAnisotropicVertical, wpFully, 0, false, Boulton},
        {Theis, atUnconfined, aiIsotropic, wpPartial, 1, false, Neuman},
        {Theis, atUnconfined, aiIsotropic, wpPartial, 2, true, Boulton},
        {Theis, atUnconfined, aiIsotropic, wpPartial, 7, true, Theis},
        {Theis, atLeaky, aiIsotropic, wpFully, 0, true, Hantush},
        {Theis, atLeaky, aiIsotropic, wpFully, 4, true, Hantush},
        {Theis, atLeaky, aiIsotropic, wpFully, 1, true, HantushStorage},
        {Theis, atLeaky, aiIsotropic, wpFully, 2, true, NeumanWitherspoon},
        {Theis, atLeaky, aiIsotropic, wpFully, 3, true, Hemker},
        {Boulton, atLeaky, aiIsotropic, wpFully, 9, true, Boulton},
        {Theis, atFracture, aiIsotropic, wpFully, 3, true, DoublePorosity},
        {Theis, atFractureSkin, aiIsotropic, wpFully, 0, true, MoenchDoublePorosity},
        {Neuman, atUnkown, aiIsotropic, wpFully, 0, true, Neuman},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.Start << ", type " << int(c.Type) << ", variant "
                                        << c.Variant << " -> " << c.Expected);
        // A fresh analysis per case, so that no assumption of the previous case can influence the
        // choice.
        TAnalysis *a = AddAnalysis(test);
        a->AddData(series[0]);
        a->ChangeMethod(PumpingMethod(c.Start));
        // Set after the starting method and before the assumptions change, since that is the call
        // whose choice it has to steer.
        PreferNeuman = c.PreferNeuman;
        a->ChangeAssumption(c.Type, aeInfinite, c.Isotropy, prConstant, c.Penetration, {}, c.Variant);
        EXPECT_EQ(PumpingMethods().IndexOf(a->Method()), c.Expected);
        // The type is stored even where the method does not follow it: the case starting from
        // Boulton ends as leaky and still Boulton.
        EXPECT_EQ(a->MethAssumption()->AquiferType(), c.Type);
        EXPECT_EQ(a->MethAssumption()->WellPenetrating(), c.Penetration);
        // Every data set carries the parameters of the chosen method.
        EXPECT_EQ(a->Datalist(0)->ParamCount(), a->Method()->Count());
        PreferNeuman = true;
    }
}

TEST_F(AnalysisMethodTest, StraightLineKindsReshapeTheParameters)
{
    // Starts from a method with five parameters, so the straight line has to drop three of them as
    // well as replace the second.
    analysis->ChangeMethod(PumpingMethod(PumpingMethodIndex::Neuman));
    Param(0).SetValue(42);
    analysis->SetLegayMethodID(LegacyMethod::TheisRecovery);
    EXPECT_TRUE(analysis->IsLegacy());
    ASSERT_EQ(ShortNames(), QStringList({"T", "S"}));
    EXPECT_DOUBLE_EQ(Param(0).Value(), 42);
    // Neuman's specific yield is no storage coefficient: a new one replaces it.
    EXPECT_EQ(Param(1).Name(), "Storage coefficient");
    EXPECT_DOUBLE_EQ(Param(1).Value(), 1e-4);
    // The second value is kept but hidden, and its limits are opened to plus and minus 1e30 so
    // that a negative value is possible too.
    EXPECT_FALSE(Param(1).Visible());
    EXPECT_DOUBLE_EQ(Param(1).MinValue(), -1e30);
    EXPECT_DOUBLE_EQ(Param(1).MaxValue(), 1e30);

    // The recovery line's second value is an intercept of t/t', no storage
    // coefficient: the next line starts from its own.
    Param(1).SetValue(5);
    analysis->SetLegayMethodID(LegacyMethod::CooperJacob1);
    EXPECT_EQ(analysis->LegayMethodID(), 650);
    ASSERT_EQ(ShortNames(), QStringList({"T", "S"}));
    EXPECT_TRUE(Param(1).Visible());
    // The lower limit is tiny but above 0, so unlike under the recovery line the value can no
    // longer be zero or negative.
    EXPECT_DOUBLE_EQ(Param(1).MinValue(), 1e-29);
    EXPECT_DOUBLE_EQ(Param(1).MaxValue(), 0.5);
    EXPECT_DOUBLE_EQ(Param(1).Value(), 1e-4);
    EXPECT_DOUBLE_EQ(Param(0).Value(), 42);

    // Between the other lines the storage coefficient itself stays.
    Param(1).SetValue(0.003);
    // This line adds a third parameter, the time, which starts at 100 in the test's minutes.
    analysis->SetLegayMethodID(LegacyMethod::CooperJacob2);
    ASSERT_EQ(ShortNames(), QStringList({"T", "S", "t"}));
    EXPECT_DOUBLE_EQ(Param(1).Value(), 0.003);
    EXPECT_EQ(Param(2).Name(), "Time");
    EXPECT_DOUBLE_EQ(Param(2).Value(), 100);
    EXPECT_DOUBLE_EQ(Param(2).MaxValue(), 1e30);
    EXPECT_EQ(Param(2).ValueUnit(), Units::min);
}

TEST_F(AnalysisMethodTest, ChoosingAMethodEndsAStraightLineAnalysis)
{
    analysis->ChangeMethod(PumpingMethod(PumpingMethodIndex::JacobCorrection));
    // Leaves the data set with the line's three parameters T, S and t, while the method's
    // assumptions stay in place.
    analysis->SetLegayMethodID(LegacyMethod::CooperJacob2);
    // The assumptions of the method are those the analysis already has: its
    // data sets still get the method's parameters back.
    analysis->ChangeMethod(PumpingMethod(PumpingMethodIndex::JacobCorrection));
    // 0 means that no straight-line kind is set.
    EXPECT_EQ(analysis->LegayMethodID(), 0);
    EXPECT_EQ(ShortNames(), QStringList({"T", "S", "KV/KH", "P"}));
}

TEST_F(AnalysisMethodTest, ChangeMethodRefusesAMethodOutsideThePumpingCatalogue)
{
    // The slug method is not in the pumping catalogue, so the lookup fails with a list error. The
    // analysis must still hold its old method afterwards.
    EXPECT_THROW(analysis->ChangeMethod(SlugMethod(0)), EListError);
    EXPECT_EQ(MethodIndex(), PumpingMethodIndex::Theis);
}

TEST_F(AnalysisMethodTest, SlugMethodIsTakenDirectly)
{
    FakeSlugtest slug;
    slug.SetAquiferType(atLeaky);
    TAnalysis *a = AddAnalysis(slug);
    a->AddData(slug.Series.get());
    // These display options are switched on only to show that choosing a slug method turns them
    // off again.
    a->SetDimless(true);
    a->SetViewDataDerivation(true);
    a->SetViewTypecurveDerivation(true);
    // Reaches the analysis through the global status list; a message left from before must be gone
    // after the switch.
    status.Add(QStringLiteral("[Error] old"));

    a->ChangeMethod(SlugMethod(SlugMethodIndex::Hvorslev));
    EXPECT_EQ(a->Method(), SlugMethod(SlugMethodIndex::Hvorslev));
    EXPECT_FALSE(a->Dimless());
    EXPECT_FALSE(a->ViewDataDerivation());
    EXPECT_FALSE(a->ViewTypecurveDerivation());
    EXPECT_EQ(status.Count(), 0);
    ASSERT_EQ(a->Datalist(0)->ParamCount(), 2);
    EXPECT_EQ(a->Datalist(0)->Param(0)->ShortName(), "K");

    a->ChangeMethod(SlugMethod(SlugMethodIndex::HighK));
    // The type comes from the test: its leaky aquifer is taken as unconfined, a confined one stays
    // confined.
    EXPECT_EQ(a->MethAssumption()->AquiferType(), atUnconfined);
    slug.SetAquiferType(atConfined);
    // Choosing the method already in force is not skipped: it reads the test's aquifer type again.
    a->ChangeMethod(SlugMethod(SlugMethodIndex::HighK));
    EXPECT_EQ(a->MethAssumption()->AquiferType(), atConfined);
    EXPECT_EQ(a->Datalist(0)->ParamCount(), SlugMethod(SlugMethodIndex::HighK)->Count());
}

TEST_F(AnalysisMethodTest, MultiLayerModelFeedsTheDataSets)
{
    analysis->AddData(series[1]);
    // Well 1 screened in the lower, pumped aquifer; well 2 in none.
    analysis->HS()->UsedWells()->Add(std::make_unique<TWellPosition>(&wells[0], 3));
    // The layer model holds the resistance in seconds, so 2 days must show up as 2880 in the
    // test's minutes.
    analysis->HS()->AqtResistance()[1] = 2 * Day;
    analysis->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hemker));
    EXPECT_EQ(MethodIndex(), PumpingMethodIndex::Hemker);
    EXPECT_EQ(analysis->MethAssumption()->AquiferType(), atLeaky);
    // Two aquifers with T and S each, the aquitard's storage and resistance between them, and
    // finally A, the aquifer in which the well is screened.
    const QStringList layers({"T", "S", "S (Aquitard)", "c", "T", "S", "A"});
    ASSERT_EQ(ShortNames(0), layers);
    ASSERT_EQ(ShortNames(1), layers);

    // Copies the layer model's values into every data set, converted to the test's units, with A
    // taken from each well's position.
    analysis->SyncLayers();
    EXPECT_NEAR(Param(0).Value(), 100, 1e-9);         // 100 m²/d in m²/d
    EXPECT_DOUBLE_EQ(Param(2).Value(), 1e-3);         // aquitard storage
    EXPECT_NEAR(Param(3).Value(), 2 * 24 * 60, 1e-9); // 2 days in minutes
    EXPECT_DOUBLE_EQ(Param(6).Value(), 1);            // the lower aquifer
    EXPECT_DOUBLE_EQ(Param(6, 1).Value(), 0);         // no aquifer, clamped by "A"

    int redraws = 0, rebuilds = 0;
    analysis->SetOnRedrawChart([&](TObject *) { ++redraws; });
    analysis->SetOnRebuildPanels([&](TObject *) { ++rebuilds; });
    // Applying the layer settings must redraw and rebuild once each, and report the well that has
    // no position in the model.
    analysis->OnApplyMLSettings(nullptr);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(rebuilds, 1);
    ASSERT_EQ(status.Count(), 1);
    EXPECT_EQ(status[0], "Well \"OW 2\" is not yet assigned to an aquifer in the concept model.");

    // Leaving the multi-layer method keeps the pumped aquifer's values.
    analysis->HS()->Transmissivity()[1] = 0.002;
    analysis->HS()->Storage()[1] = 3e-4;
    // Brings the method in line with the values just edited in the model; this has to happen
    // before the switch, which then carries them over to Theis.
    analysis->SyncMLMethod(false);
    analysis->ChangeMethod(PumpingMethod(PumpingMethodIndex::Theis));
    ASSERT_EQ(ShortNames(), QStringList({"T", "S", "KV/KH", "P"}));
    EXPECT_NEAR(Param(0).Value(), 0.002 * Day, 1e-9);
    EXPECT_EQ(Param(0).ValueUnit(), Units::m2_d);
    EXPECT_DOUBLE_EQ(Param(1).Value(), 3e-4);
    // The storage value comes from the layer model but has to go under the name Theis uses.
    EXPECT_EQ(Param(1).Name(), PumpingMethod(PumpingMethodIndex::Theis)->Param(1)->Name());
}

TEST_F(AnalysisMethodTest, LayersOfAnotherModelAreRebuiltBeforeTheyAreSet)
{
    analysis->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hemker));
    // Another analysis loads a three-aquifer model into the shared prototype.
    TAnalysis *other = AddAnalysis(test);
    THemkerSolution &hs = *other->HS();
    // Seven layers from top to bottom: three aquifers, the middle one pumped, and four confining
    // layers around them. The vectors below must match, with three values per aquifer quantity and
    // four per confining layer quantity.
    hs.ConcepModel() = {alAquiclude, alAquifer, alAquitardNoS, alPumpedAquifer, alAquitardNoS, alAquifer,
                        alAquiclude};
    hs.Transmissivity() = TVec{{0.01, 0.02, 0.03}};
    hs.Storage() = TVec{{1e-4, 1e-4, 1e-4}};
    hs.Discharge() = TVec{{0, 0.01, 0}};
    hs.AqtStorage() = TVec{{0, 0, 0, 0}};
    hs.AqtResistance() = TVec{{1, 1e5, 1e5, 1}};
    other->SyncMLMethod(false);
    // Three aquifers with T and S make 6, two aquitards without storage add one resistance each,
    // and A makes 9. This confirms that the prototype no longer fits the first analysis, whose
    // model needs 7.
    ASSERT_EQ(PumpingMethod(PumpingMethodIndex::Hemker)->Count(), 9);

    // The new data set copies the prototype's list of that model; the
    // layers of this analysis's own model replace it.
    analysis->AddData(series[1]);
    EXPECT_EQ(ShortNames(1), QStringList({"T", "S", "S (Aquitard)", "c", "T", "S", "A"}));
    // 100 m²/d is this analysis's own lower aquifer; the other model's transmissivities would show
    // as 864, 1728 or 2592.
    EXPECT_NEAR(Param(4, 1).Value(), 100, 1e-9);
}

} // namespace
