// Values that analyses derive beside their fitted parameters, checked against
// the formulas worked out by hand: the wellbore storage of Papadopulos and
// Cooper and its split after Agarwal, the conductivity of the
// high-conductivity slug method, the effective casing radius of a drained
// sand pack; the b-value check over all data sets; the advanced settings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/analysis_settings.h"
#include "analysis/slugtest.h"
#include "pumptest_fixture.h"
#include "scripted_analysis_dialogs.h"
#include "solutions/hemker_solution.h"
#include "solutions/multilayer_dialog.h"
#include "support/scripted_prompts.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------
// Papadopulos–Cooper and Agarwal

class PapadopulosTest : public PumptestFixture {
protected:
    // The Papadopulos analysis with one observed well of screen radius rw,
    // casing radius rc and storage S.
    TAnalysisDatalist *Observed(double rw, double rc, double S)
    {
        MakeTest(100, 20, PumpingMethodIndex::Papadopulos);
        TAnalysisDatalist *AL = AddPiezometer("W", 0, {{1, 0.1}, {10, 0.5}});
        TWell *well = Wells.ItemAs<TWell>(Wells.Count() - 1);
        well->SetScreenRadius(rw);
        well->SetCasingRadius(rc);
        Param(AL, 1).SetValue(S);
        return AL;
    }
};

TEST_F(PapadopulosTest, WellboreStorageOfTheWellAndStorage)
{
    // CD(PC) = rc² / (2·rw²·S), worked out by hand.
    const struct {
        double rw, rc, S, CD;
    } cases[] = {
        {0.1, 0.2, 1e-4, 20000},
        {0.1, 0.1, 1e-3, 500},
        {0.1, 0.05, 0.01, 12.5},
        {0.0, 0.05, 0.01, NaN}, // no screen radius: no value, not infinity
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rw);
        Observed(c.rw, c.rc, c.S);
        if (std::isnan(c.CD))
            EXPECT_TRUE(std::isnan(A->GetPapaCD()));
        else
            EXPECT_NEAR(A->GetPapaCD(), c.CD, c.CD * 1e-12);
    }
}

TEST_F(PapadopulosTest, AgarwalSplitOfTheWellboreStorage)
{
    Observed(0.1, 0.2, 1e-4);
    // σ = ln(20000 / 100) / 2 = ln(200) / 2.
    EXPECT_NEAR(A->GetAgarwalSigma(100), 2.649158683274018, 1e-12);
    EXPECT_NEAR(A->GetAgarwalCD(0), 20000, 1e-9);
    for (double sigma : {-5.0, 0.0, 1.5, 20.0})
        EXPECT_NEAR(A->GetAgarwalSigma(A->GetAgarwalCD(sigma)), sigma, 1e-12) << sigma;
}

TEST_F(PapadopulosTest, NoWellboreStorageWithoutThePapadopulosMethodOrADataSet)
{
    MakeTest(100, 20, PumpingMethodIndex::Papadopulos);
    EXPECT_TRUE(std::isnan(A->GetPapaCD()));
    EXPECT_TRUE(std::isnan(A->GetAgarwalSigma(100)));
    EXPECT_TRUE(std::isnan(A->GetAgarwalCD(1)));

    Observed(0.1, 0.2, 1e-4);
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Theis));
    EXPECT_TRUE(std::isnan(A->GetPapaCD()));
    EXPECT_TRUE(std::isnan(A->GetAgarwalSigma(100)));
}

TEST_F(PapadopulosTest, SkinDialogStartsFromTheAnalysisAndStoresOnlyOnOk)
{
    ScriptedAnalysisDialogs dialogs;
    Observed(0.1, 0.2, 1e-4);

    // Cancel after typing changes nothing.
    dialogs.SkinScript = [](TSkinEdit &dlg) {
        dlg.Calculate = pcCalcSkin;
        dlg.CD = QStringLiteral("250");
        dlg.ShowInReport = false;
        return false;
    };
    EXPECT_FALSE(A->ShowMoreParams());
    ASSERT_TRUE(dialogs.SkinOpened);
    const TSkinEdit &opened = *dialogs.SkinOpened;
    EXPECT_EQ(opened.PapaCDLabel, "CD(PC): 2.00E4");
    EXPECT_EQ(opened.Calculate, pcWellboreOnly);
    EXPECT_EQ(opened.CD, "100");
    EXPECT_EQ(opened.SF, "5");
    EXPECT_TRUE(opened.ShowInReport);
    ASSERT_TRUE(opened.GetSigmaValue && opened.GetCDValue);
    EXPECT_NEAR(opened.GetSigmaValue(100), 2.649158683274018, 1e-12);
    EXPECT_NEAR(opened.GetCDValue(0), 20000, 1e-9);
    EXPECT_EQ(A->PapaCalculate(), pcWellboreOnly);
    EXPECT_EQ(A->PapaCDA(), 100);
    EXPECT_TRUE(A->PapaShowInReport());

    // OK: the choice, CD(A) and the flag are taken; a skin factor that is no
    // number keeps the old one.
    dialogs.SkinScript = [](TSkinEdit &dlg) {
        dlg.Calculate = pcCalcWellbore;
        dlg.CD = QStringLiteral("250");
        dlg.SF = QStringLiteral("abc");
        dlg.ShowInReport = false;
        return true;
    };
    EXPECT_TRUE(A->ShowMoreParams());
    EXPECT_EQ(A->PapaCalculate(), pcCalcWellbore);
    EXPECT_EQ(A->PapaCDA(), 250);
    EXPECT_EQ(A->PapaSF(), 5);
    EXPECT_FALSE(A->PapaShowInReport());
}

TEST_F(PapadopulosTest, MethodsWithoutAdvancedSettingsSaySo)
{
    ScriptedAnalysisDialogs dialogs;
    ScriptedPrompts prompts;
    MakeTest(100, 20, PumpingMethodIndex::Theis);
    EXPECT_FALSE(A->ShowMoreParams());
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_EQ(prompts.Messages[0].Text, "For this method no advanced settings available");
    EXPECT_EQ(prompts.Messages[0].Type, TMsgDlgType::mtInformation);
    EXPECT_FALSE(dialogs.SkinOpened);
}

// The layer-model editor: records its opening and doubles every aquifer's
// transmissivity on OK.
class DoublingLayerEditor : public TMultiLayerDialog {
public:
    DoublingLayerEditor() { SetMultiLayerDialog(this); }
    ~DoublingLayerEditor() override { SetMultiLayerDialog(nullptr); }
    bool Execute(const TMultiLayerDialogSettings &settings) override
    {
        ++Openings;
        Wells = settings.WellNames;
        if (!Ok)
            return false;
        settings.HS->Transmissivity() *= 2;
        return true;
    }
    bool Ok = true;
    int Openings = 0;
    QList<TWell *> Wells;
};

TEST_F(PapadopulosTest, LayerModelEditorNeedsAnActiveDataSetAndRebuildsTheDataSetsOnOk)
{
    DoublingLayerEditor editor;
    MakeTest(100, 20, PumpingMethodIndex::Hemker);
    // No active data set: refused before anything is touched.
    A->SetActiveList(nullptr);
    EXPECT_FALSE(A->ShowMoreParams());
    EXPECT_EQ(editor.Openings, 0);

    TAnalysisDatalist *AL = AddPiezometer("H", 50, {{1, 0.1}, {10, 0.5}});
    A->SetActiveList(AL);
    // The data set's transmissivity of the first aquifer (its first
    // parameter, in m²/d) becomes the model's and is doubled by the editor.
    Param(AL, 0).SetValue(30);
    EXPECT_TRUE(A->ShowMoreParams());
    EXPECT_EQ(editor.Openings, 1);
    EXPECT_EQ(editor.Wells.size(), Wells.Count());
    EXPECT_NEAR(Param(AL, 0).Value(), 60, 1e-9);
    EXPECT_NEAR(A->HS()->Transmissivity()[0], Convert(60, Units::m2_d, Units::m2_s), 1e-15);

    editor.Ok = false;
    EXPECT_FALSE(A->ShowMoreParams());
    EXPECT_NEAR(Param(AL, 0).Value(), 60, 1e-9);
}

// ---------------------------------------------------------------------------
// The b-value check over all data sets

TEST_F(PapadopulosTest, BValueCheckStopsAtTheFirstFailingDataSet)
{
    const QString isZero = QStringLiteral("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at "
                                          "%1 is 0. Enter a b value in the <Pumping Test> tab.");
    const QString tooDeep = QStringLiteral("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) "
                                           "at %1 is greater than the aquifer thickness.");
    const QString noThickness = QStringLiteral(
        "[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug Test) tab.");
    const struct {
        const char *name;
        double thickness;
        TConvType unitL;
        double b1, b2;
        QString message; // empty: passes
    } cases[] = {
        {"both inside", 10, Units::m, 5, 10, {}},
        {"second too deep", 10, Units::m, 5, 12, tooDeep.arg("O2")},
        {"first too deep, second zero", 10, Units::m, 12, 0, tooDeep.arg("O1")},
        {"first zero, second too deep", 10, Units::m, 0, 12, isZero.arg("O1")},
        {"thickness in feet", 30, Units::ft, 5, 9.2, tooDeep.arg("O2")}, // 30 ft = 9.144 m
        {"no thickness", NaN, Units::m, 5, 5, noThickness},
        {"zero thickness", 0, Units::m, 5, 5, noThickness},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MakeTest(100, c.thickness, PumpingMethodIndex::Theis);
        Test->SetUnit_L(c.unitL);
        AddPiezometer("O1", 10, {{1, 0.1}});
        Wells.ItemAs<TWell>(Wells.Count() - 1)->SetBValue(c.b1);
        AddPiezometer("O2", 20, {{1, 0.1}});
        Wells.ItemAs<TWell>(Wells.Count() - 1)->SetBValue(c.b2);
        QString message = QStringLiteral("untouched");
        EXPECT_EQ(A->CheckWellBValues(message), c.message.isEmpty());
        EXPECT_EQ(message, c.message.isEmpty() ? QStringLiteral("untouched") : c.message);
    }
}

// ---------------------------------------------------------------------------
// Slug tests: high-conductivity method and drained sand pack

class SlugValuesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    void SetUp() override
    {
        Well = Wells.Add(std::make_unique<TWell>());
        Well->SetName(QStringLiteral("B1"));
        Well->SetCasingRadius(0.05);
        Well->SetScreenRadius(0.1);
        Well->SetBoringRadius(0.3);
        Well->SetScreenLength(2);
        Well->SetBValue(8);
        Well->SetFullyPenetrating(false);
        Test = std::make_unique<TSlugtest>();
        Test->SetWellList(&Wells);
        Test->SetWellType(Well, wtPumpwell);
        Test->SetThickness(30);
        Test->SetUnit_L(Units::m);
        Test->SetUnit_Tra(Units::m2_d);
        Test->SetUnit_Dis(Units::l_s);
    }

    TAnalysis *A() const { return Test->Analysis(0); }
    TAnalysisDatalist *Data() const { return A()->Datalist(0); }

    // The high-conductivity method with tD/t = 2 /s and CD = 1.5.
    void UseHighK(TAquiferType type)
    {
        A()->ChangeMethod(SlugMethod(SlugMethodIndex::HighK));
        A()->MethAssumption()->SetAquiferType(type);
        Data()->Param(0)->SetValue(2);
        Data()->Param(1)->SetValue(1.5);
    }

    TVXObjectList Wells{true};
    TWell *Well = nullptr;
    std::unique_ptr<TSlugtest> Test;
};

TEST_F(SlugValuesTest, HighConductivityOfAConfinedAquifer)
{
    UseHighK(atConfined);
    // K = (tD/t)·rc²·ln(x + √(x² + 1)) / (2·L·CD) with x = L/(2·rw) = 10:
    // 2·0.0025·2.998222950297976 / 6 m/s = 215.87205242 m/d.
    EXPECT_NEAR(A()->GetHighKValue(), 215.8720524214539, 1e-9);
    EXPECT_EQ(A()->GetHighK(), "K [m/d] = 2.16E2");
    Test->SetUnit_Tra(Units::m2_s);
    EXPECT_NEAR(A()->GetHighKValue(), 0.002498519125248309, 1e-17);
}

TEST_F(SlugValuesTest, HighConductivityOfOtherAquifersUsesTheBouwerRiceShape)
{
    UseHighK(atUnconfined);
    const double F = Test->GetBouwerRiceValue();
    ASSERT_TRUE(std::isfinite(F));
    EXPECT_NEAR(A()->GetHighKValue(), 2 * 0.0025 * F / (2 * 2 * 1.5) * 86400, 1e-9);
}

TEST_F(SlugValuesTest, NoHighConductivityForOtherMethodsOrMissingGeometry)
{
    A()->ChangeMethod(SlugMethod(SlugMethodIndex::Hvorslev));
    EXPECT_TRUE(std::isnan(A()->GetHighKValue()));
    EXPECT_EQ(A()->GetHighK(), "");
    UseHighK(atConfined);
    Well->SetScreenLength(0);
    EXPECT_TRUE(std::isnan(A()->GetHighKValue()));
    EXPECT_EQ(A()->GetHighK(), "");
}

TEST_F(SlugValuesTest, EffectiveRadiusAndItsComment)
{
    TBinkhorstSettings &b = *A()->BinkhorstSettings();
    double Sy = NaN;
    // Without the effective radius the screen radius stands and Sy is not set.
    EXPECT_EQ(A()->GetBinkhorstEffectiveRadius(Sy), 0.1);
    EXPECT_TRUE(std::isnan(Sy));

    // 10 l slug, head intercept 0.1 m: h = 0.01 / (π·0.1²) = 0.3183 m,
    // Sy = 0.1²·(h − 0.1) / ((0.3² − 0.1²)·0.1) = 0.27289, effective radius
    // √(0.1² + Sy·0.08) = 0.17841 m.
    b.SetUseRadiusEffec(true);
    b.SetSlugVol(10);
    b.SetBX(-1);
    EXPECT_NEAR(A()->GetBinkhorstEffectiveRadius(Sy), 0.1784124116152771, 1e-12);
    EXPECT_NEAR(Sy, 0.2728873577297384, 1e-12);
    EXPECT_EQ(A()->GetBinkhorstComment(), "Effective casing radius: 0.178 m   Specific yield: 27.29 %");
    b.SetUseBoreholeRadius(true);
    EXPECT_EQ(A()->GetBinkhorstComment(),
              "Effective casing radius: 0.178 m   Specific yield: 27.29 %   Intake radius: 0.3 m");

    // A slug that causes exactly the fitted head: nothing drained.
    b.SetBX(0); // 1 m
    b.SetSlugVol(std::numbers::pi * 0.01 * 1000);
    EXPECT_NEAR(A()->GetBinkhorstEffectiveRadius(Sy), 0.1, 1e-12);
    EXPECT_NEAR(Sy, 0, 1e-12);

    // Missing inputs give no radius and no comment.
    b.SetSlugVol(NaN);
    EXPECT_TRUE(std::isnan(A()->GetBinkhorstEffectiveRadius(Sy)));
    EXPECT_EQ(A()->GetBinkhorstComment(), "");
}

TEST_F(SlugValuesTest, CommentStatesLengthsInTheTestsUnit)
{
    Test->SetUnit_L(Units::ft);
    TBinkhorstSettings &b = *A()->BinkhorstSettings();
    b.SetUseRadiusEffec(true);
    b.SetUseBoreholeRadius(true);
    b.SetSlugVol(10);
    b.SetBX(std::log10(0.1 / 0.3048)); // 0.1 m in feet
    // 0.17841 m = 0.585 ft; 0.3 m = 0.984 ft.
    EXPECT_EQ(A()->GetBinkhorstComment(),
              "Effective casing radius: 0.585 ft   Specific yield: 27.29 %   Intake radius: 0.984 ft");
}

} // namespace
