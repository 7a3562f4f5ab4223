// The method catalogue: both lists in their stored order with the
// parameters, assumptions and type-curve defaults of every prototype, a
// single build at start-up, and renaming after a language switch.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>
#include <cmath>
#include <span>
#include <vector>

#include "model/units.h"
#include "platform/exceptions.h"
#include "solutions/method_catalogue.h"
#include "solutions/multilayer_methods.h"
#include "solutions/solutions_init.h"

namespace {

// Expected state of one catalogue parameter, in the order short name, name, default, minimum,
// maximum, unit, visibility. The rows are plain aggregates, so swapping two of the numbers still
// compiles and only shows as a failed comparison.
struct TParam {
    const char *ShortName;
    const char *Name;
    double Default, Min, Max;
    TConvType Unit;
    bool Visible;
};

// Expected state of one prototype. An empty Params does not mean that the method has none: it
// tells ExpectList to leave the parameters unchecked.
struct TEntry {
    const char *ClassName;
    const char *Name;
    std::vector<TParam> Params;
    TAquiferType AquiferType;
    int DimlessCount;
    size_t DefaultCurves;
};

// The unit expected of parameters that are plain numbers.
constexpr TConvType None = CIllegalConvType;

// Rows shared by several methods; editing one changes what is expected of every entry that names
// it. A method that deviates in a single number spells out its own row instead, as Neuman does for
// "KV/KH" with minimum 0.00001 and visible from the start.
const TParam T{"T", "Transmissivity", 0.001, 1e-12, 10, Units::m2_s, true};
const TParam S7{"S", "Storage coefficient", 0.0001, 1e-7, 0.5, None, true};
// Differs from S7 only in the minimum, 1e-30 instead of 1e-7. Which of the two an entry uses is
// therefore part of what is checked.
const TParam S30{"S", "Storage coefficient", 0.0001, 1e-30, 0.5, None, true};
const TParam KvKh{"KV/KH", "Ratio K(v)/K(h)", 0.1, 0.001, 1, None, false};
const TParam P{"P", "P", 100, 1, 1000000, None, false};
const TParam C{"c", "Hydr. resistance", 10000000, 1, 1e12, Units::s, true};
const TParam SY{"SY", "Specific Yield", 0.1, 1e-20, 0.5, None, true};
const TParam SYS{"SY/S", "Ratio Sy/S", 100, 10, 1000000, None, true};
const TParam SD{"SD", "Well-bore storage coefficient", 0.0001, 1e-30, 0.5, None, true};
const TParam K{"K", "Hydraulic Conductivity", 0.001, 1e-12, 10, Units::m_s, true};
// Hidden, and the only shared row with a negative minimum. The test on negative minimums leaves it
// out by its short name.
const TParam BX{"BX", "BX", 0, -1e10, 1e10, None, false};

// The lists as stored files index them.
const std::vector<TEntry> &PumpingTable()
{
    // The position of a row is the index under test, so a row inserted in the middle shifts all
    // later ones and no longer agrees with stored files. The doubled ampersands belong to the
    // names and are compared as they stand.
    static const std::vector<TEntry> t = {
        {"TTheis", "Theis", {T, S7, KvKh, P}, atConfined, 0, 0},
        {"THantush", "Hantush", {T, S7, KvKh, P, C}, atConfined, 1, 9},
        {"TJacobCorrection", "Theis with Jacob Correction", {T, S7, KvKh, P}, atUnconfined, 0, 0},
        {"TNeuman",
         "Neuman",
         {T, SY, {"KV/KH", "Ratio K(v)/K(h)", 0.01, 0.00001, 1, None, true}, SYS, P},
         atConfined,
         7,
         8},
        {"TPapadopulos", "Papadopulos && Cooper", {T, SD}, atConfined, 1, 0},
        {"TDoublePorosity",
         "Double Porosity",
         {T, S30, {"σ", "Sigma", 100, 1, 100000, None, true}, {"λ", "Lambda", 0.1, 1e-15, 10, None, true}},
         atConfined,
         2,
         0},
        {"TBoulton",
         "Boulton",
         {T, SY, {"PHI", "Drainage factor", 0.01, 0.00001, 3, None, true}, SYS, P},
         atConfined,
         2,
         0},
        {"TMoenchDoublePorosity",
         "Moench Fracture Flow",
         {T,
          S30,
          {"σ", "Sigma", 100, 1, 100000, None, true},
          {"γ", "Gamma", 0.1, 1e-15, 10, None, true},
          {"SF", "SF", 1, 1e-7, 1000, None, true}},
         atConfined,
         4,
         0},
        {"THantushStorage",
         "Hantush with Storage",
         {T, S30, KvKh, P, C, {"S'", "Storage coefficient of the aquitard", 0.00001, 1e-26, 0.5, None, true}},
         atConfined,
         2,
         0},
        {"TAgarwalSkin", "Agarwal skin", {T, SD, {"SF", "Skin factor", 1, -5, 20, None, true}}, atConfined, 2, 0},
        {"TClontsRamey",
         "Clonts && Ramey",
         {T, S30, {"KV/KH", "Ratio K(v)/K(h)", 1, 0.001, 1, None, true}},
         atConfined,
         5,
         0},
        {"TNeumanWitherspoon",
         "Neuman && Witherspoon",
         {{"T(p)", "Transmissivity", 0.001, 1e-12, 10, Units::m2_s, true},
          {"S(p)", "Storage coefficient", 0.0001, 1e-7, 0.5, None, true},
          KvKh,
          P,
          {"c", "Hydr. resistance", 10000000, 1, 1e16, Units::s, true},
          {"S(a)", "Storage coefficient", 0.0001, 1e-7, 0.5, None, true},
          {"T(up)", "Transmissivity", 0.001, 1e-12, 10, Units::m2_s, true},
          {"S(up)", "Storage coefficient", 0.0001, 1e-7, 0.5, None, true},
          {"A", "Aquifer", 1, 0, 1, None, false}},
         atConfined,
         5,
         0},
        {"THemker", "Multilayer", {}, atConfined, 0, 0},
    };
    return t;
}

const std::vector<TEntry> &SlugTable()
{
    // Indexed separately from the pumping list, again from 0, so an index only has a meaning
    // together with the kind of list it belongs to.
    static const std::vector<TEntry> t = {
        {"TCooperSlug",
         "Cooper-Bredehoeft-Papadopulos",
         {T, {"S", "Well-bore storage coefficient", 0.0001, 1e-35, 0.5, None, true}},
         atConfined,
         1,
         6},
        {"THvorslev", "Hvorslev", {K, BX}, atConfined, 0, 0},
        {"TBouwerRice", "Bouwer && Rice", {K, BX}, atConfined, 0, 0},
        {"THighK",
         "Butler High-K",
         {{"tD/t", "tD/t", 1, 0.1, 10, None, true}, {"CD", "CD", 1, 0.1, 8, None, true}},
         atConfined,
         0,
         0},
        {"TDagan", "Dagan", {K, BX}, atConfined, 0, 0},
    };
    return t;
}

class MethodCatalogue : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The tests read the catalogue without creating
    // it themselves, so this call has to come first.
    static void SetUpTestSuite() { InitSolutionUnits(); }

    // Compares a whole list with its table, row by row. A failed ASSERT leaves only this function,
    // not the calling test, so a mismatch in the pumping list does not keep the slug list from
    // being checked.
    static void ExpectList(const TMRVObjectlist &list, const std::vector<TEntry> &table)
    {
        // Must hold before the loop, which runs to the list's count and uses it to index the
        // table.
        ASSERT_EQ(list.Count(), static_cast<int>(table.size()));
        for (int i = 0; i < list.Count(); ++i) {
            const TEntry &e = table[static_cast<size_t>(i)];
            SCOPED_TRACE(testing::Message() << "index " << i << " " << e.Name);
            const auto *m = list.ItemAs<TMethod>(i);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->ClassName(), QString::fromUtf8(e.ClassName));
            EXPECT_EQ(m->Name(), QString::fromUtf8(e.Name));
            EXPECT_EQ(m->Assumption().AquiferType(), e.AquiferType);
            EXPECT_EQ(m->Assumption().AquiferExtent(), aeInfinite);
            EXPECT_EQ(m->DimLessParams.Count(), e.DimlessCount);
            EXPECT_EQ(m->DefaultTypecurveParams.size(), e.DefaultCurves);
            // Taken by "Multilayer", whose parameters are compared with a newly built instance in
            // a test of their own.
            if (e.Params.empty())
                continue; // a method that builds its own parameters
            ASSERT_EQ(m->Count(), static_cast<int>(e.Params.size()));
            for (int k = 0; k < m->Count(); ++k) {
                const TParam &p = e.Params[static_cast<size_t>(k)];
                SCOPED_TRACE(p.ShortName);
                const TMethodParam *mp = m->Param(k);
                ASSERT_NE(mp, nullptr);
                EXPECT_EQ(mp->ShortName(), QString::fromUtf8(p.ShortName));
                EXPECT_EQ(mp->Name(), QString::fromUtf8(p.Name));
                // Exact comparison of doubles is intended here: default and bounds must be the
                // very literals of the table, so even the rounding of a unit conversion would be
                // noticed.
                EXPECT_EQ(mp->Value(), p.Default);
                EXPECT_EQ(mp->MinValue(), p.Min);
                EXPECT_EQ(mp->MaxValue(), p.Max);
                EXPECT_EQ(mp->ValueUnit(), p.Unit);
                EXPECT_EQ(mp->Visible(), p.Visible);
                EXPECT_EQ(mp->DisplayMask(), QStringLiteral("0.00E-0"));
                EXPECT_FALSE(mp->Locked());
            }
        }
    }
};

TEST_F(MethodCatalogue, ListsHoldEveryMethodInStoredOrder)
{
    ExpectList(PumpingMethods(), PumpingTable());
    ExpectList(SlugMethods(), SlugTable());
    // A stored pumping index 3 is Neuman, slug index 0 Cooper-Bredehoeft-Papadopulos.
    EXPECT_EQ(PumpingMethod(3)->ClassName(), QStringLiteral("TNeuman"));
    // Plain numbers are used here instead of the index constants, because stored files hold
    // numbers. Renumbering the constants together with the lists would otherwise go unnoticed.
    EXPECT_EQ(SlugMethod(0)->ClassName(), QStringLiteral("TCooperSlug"));
    // Count is one past the last valid index and -1 lies just before the first, so both ends of
    // the range are shown to throw instead of returning a null pointer.
    EXPECT_THROW(PumpingMethod(PumpingMethodIndex::Count), EListError);
    EXPECT_THROW(SlugMethod(-1), EListError);
}

TEST_F(MethodCatalogue, OnlyTheSkinFactorHasANegativeMinimum)
{
    // Collects every offender as "method/parameter" instead of failing at the first, so a failure
    // prints the complete list.
    std::vector<QString> negative;
    for (const TMRVObjectlist *list : {&PumpingMethods(), &SlugMethods()})
        for (int i = 0; i < list->Count(); ++i) {
            const auto *m = list->ItemAs<TMethod>(i);
            for (int k = 0; k < m->Count(); ++k)
                if (m->Param(k)->MinValue() < 0 && m->Param(k)->ShortName() != QStringLiteral("BX"))
                    negative.push_back(m->Name() + QLatin1Char('/') + m->Param(k)->ShortName());
        }
    // Comparing the whole vector works both ways: another parameter with a negative minimum fails,
    // and so does a skin factor that loses its minimum of -5.
    EXPECT_EQ(negative, std::vector<QString>{QStringLiteral("Agarwal skin/SF")});
}

// The multi-layer prototype keeps the list its constructor builds from the
// default layer model; the catalogue adds nothing.
TEST_F(MethodCatalogue, MultiLayerPrototypeHasOnlyItsModelParameters)
{
    const THemker fresh(QStringLiteral("Multilayer"));
    const TMethod *m = PumpingMethod(PumpingMethodIndex::Hemker);
    // The count comes from a new instance and not from a literal, so the test follows a change of
    // the default layer model. Only counts and short names are compared, not values.
    ASSERT_EQ(m->Count(), fresh.Count());
    for (int k = 0; k < m->Count(); ++k)
        EXPECT_EQ(m->Param(k)->ShortName(), fresh.Param(k)->ShortName());
}

// Every type curve with one value fewer than its method's dimensionless
// parameters gives 0 instead of reading beyond the values.
TEST_F(MethodCatalogue, TooFewTypeCurveValuesGiveZero)
{
    for (const TMRVObjectlist *list : {&PumpingMethods(), &SlugMethods()})
        for (int i = 0; i < list->Count(); ++i) {
            const auto *m = list->ItemAs<TMethod>(i);
            const int n = m->DimLessParams.Count();
            // Without dimensionless parameters there is no value to leave out.
            if (n == 0)
                continue;
            // Takes the defaults of all parameters but the last. Neuman with seven parameters gets
            // six values, and a method with a single parameter, such as Hantush, gets an empty
            // vector.
            std::vector<double> values;
            for (int k = 0; k + 1 < n; ++k)
                values.push_back(m->DimLessParams.ItemAs<TDimLessParam>(k)->Value());
            EXPECT_EQ(m->DimLessDrawdown(1, values), 0) << m->Name().toStdString();
        }
}

TEST_F(MethodCatalogue, IsBuiltOnceAtStartUp)
{
    ASSERT_TRUE(MethodCatalogueCreated());
    const TMRVObjectlist *pumping = &PumpingMethods();
    // Remembers the address of the first prototype. If the list object stayed but was refilled,
    // comparing the list's address alone would not notice it.
    const TObject *theis = pumping->Items(0);
    // Both entry points are called a second time, since either could rebuild or extend the lists.
    // Appending the prototypes again would double the counts checked below.
    InitSolutionUnits();
    CreateMethodCatalogue();
    EXPECT_EQ(&PumpingMethods(), pumping);
    EXPECT_EQ(PumpingMethods().Items(0), theis);
    EXPECT_EQ(PumpingMethods().Count(), PumpingMethodIndex::Count);
    EXPECT_EQ(SlugMethods().Count(), SlugMethodIndex::Count);
}

// A translator that knows a few words of the catalogue.
class TFakeTranslator : public QTranslator {
public:
    QHash<QString, QString> Words;
    // Looks up "context|source text", so the same word in another context stays untranslated. For
    // an unknown key the hash returns a null QString, which Qt takes as "no translation" and
    // answers with the source text.
    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        const QString key = QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(sourceText);
        return Words.value(key);
    }
    // The base class reports a translator without a loaded file as empty, and installTranslator
    // returns false for an empty one, which would stop the test at its ASSERT.
    bool isEmpty() const override { return false; }
};

TEST_F(MethodCatalogue, LanguageSwitchRenamesThePrototypesInPlace)
{
    TFakeTranslator german;
    // Two contexts are in play: "Methods" for the names of methods and parameters, "TMethod" for
    // the descriptions of dimensionless parameters. Texts without an entry, such as "Gamma", show
    // the fallback to the source language.
    german.Words = {
        {QStringLiteral("Methods|Theis"), QStringLiteral("Theis (de)")},
        {QStringLiteral("Methods|Transmissivity"), QStringLiteral("Transmissivität")},
        {QStringLiteral("Methods|Storage coefficient"), QStringLiteral("Speicherkoeffizient")},
        {QStringLiteral("Methods|Ratio K(v)/K(h)"), QStringLiteral("Verhältnis K(v)/K(h)")},
        {QStringLiteral("Methods|P"), QStringLiteral("P (de)")},
        {QStringLiteral("Methods|Boulton"), QStringLiteral("Boulton (de)")},
        {QStringLiteral("Methods|Drainage factor"), QStringLiteral("Entwässerungsfaktor")},
        {QStringLiteral("Methods|Bouwer && Rice"), QStringLiteral("Bouwer && Rice (de)")},
        {QStringLiteral("TMethod|Typical range 10-100000. Well bore storage coefficient"),
         QStringLiteral("Brunnenspeicher")},
    };
    TMethod *theis = PumpingMethod(PumpingMethodIndex::Theis);
    // An analysis's copy of a parameter is not touched.
    TMethodParam copy;
    // The copy takes the English name before the switch and must still have it at the end, when
    // copy.Name() is compared.
    copy.Assign(theis->Param(0));

    // From here until the second TranslateMethodCatalogue the shared prototypes carry German
    // names. The results are therefore only collected into locals and compared after everything
    // has been put back.
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    TranslateMethodCatalogue();
    const QString theisName = theis->Name();
    const QStringList theisParams = {theis->Param(0)->Name(), theis->Param(1)->Name(), theis->Param(2)->Name(),
                                     theis->Param(3)->Name()};
    const TMethod *boulton = PumpingMethod(PumpingMethodIndex::Boulton);
    const QString boultonName = boulton->Name(), drainage = boulton->Param(2)->Name();
    const QString slugName = SlugMethod(SlugMethodIndex::BouwerRice)->Name();
    const QString cdText = SlugMethod(SlugMethodIndex::CooperSlug)->DimLessParams.ItemAs<TDimLessParam>(0)->Description();
    const QString fixedName = PumpingMethod(PumpingMethodIndex::NeumanWitherspoon)->Name();
    const QString gamma = PumpingMethod(PumpingMethodIndex::MoenchDoublePorosity)->Param(3)->Name();
    QCoreApplication::removeTranslator(&german);
    // Removing the translator does not change names already stored in the prototypes; only this
    // second pass brings the source texts back, also for the tests that run later.
    TranslateMethodCatalogue();

    EXPECT_EQ(theisName, QStringLiteral("Theis (de)"));
    EXPECT_EQ(theisParams, (QStringList{QStringLiteral("Transmissivität"), QStringLiteral("Speicherkoeffizient"),
                                        QStringLiteral("Verhältnis K(v)/K(h)"), QStringLiteral("P (de)")}));
    EXPECT_EQ(boultonName, QStringLiteral("Boulton (de)"));
    EXPECT_EQ(drainage, QStringLiteral("Entwässerungsfaktor"));
    EXPECT_EQ(slugName, QStringLiteral("Bouwer && Rice (de)"));
    EXPECT_EQ(cdText, QStringLiteral("Brunnenspeicher"));
    // Neither this name nor "Gamma" has an entry in Words, so both must come through the switch
    // unchanged instead of turning empty.
    EXPECT_EQ(fixedName, QStringLiteral("Neuman && Witherspoon"));
    EXPECT_EQ(gamma, QStringLiteral("Gamma"));
    EXPECT_EQ(copy.Name(), QStringLiteral("Transmissivity"));
    // Back in the source language, and still the same objects.
    EXPECT_EQ(PumpingMethod(PumpingMethodIndex::Theis), theis);
    // Read through the pointer fetched before the switch, which shows that the renaming happened
    // in the existing object.
    EXPECT_EQ(theis->Name(), QStringLiteral("Theis"));
    EXPECT_EQ(theis->Param(0)->Name(), QStringLiteral("Transmissivity"));
    EXPECT_EQ(boulton->Name(), QStringLiteral("Boulton"));
}

} // namespace
