// What the leaky and water-table methods say about themselves: flags,
// dimensionless parameters and default type curves after construction, and
// which parameters are visible under every combination of assumptions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "leaky_unconfined_fixture.h"
#include "solutions/leaky_methods.h"
#include "solutions/unconfined_methods.h"

using namespace leaky_fixture;

namespace {

// Expected name, default and description of one dimensionless parameter. The literals hold UTF-8
// bytes, so the test turns them into QString with fromUtf8; a Latin-1 conversion would garble
// names such as "β" or "σ".
struct TDimless {
    const char *Name;
    double Default;
    const char *Description;
};

// One method with everything its constructor should set, plus the catalogue row its real
// parameters come from. Create is a factory instead of a finished object, so both tests start from
// a new instance and cannot see what the other one changed. Dimless must list the parameters in
// the constructor's order, because they are compared by index.
struct TMethodCase {
    const char *Name;
    std::function<std::unique_ptr<TMethod>()> Create;
    int CatalogueIndex;
    bool UsesWeeks, Predictable;
    std::vector<TDimless> Dimless;
    std::vector<double> DefaultCurves;
};

// Shared by "Hantush" and "Hantush with Storage", whose first dimensionless parameter must carry
// this text to the letter. A change of wording in only one of the two methods makes its row fail.
const char *const LeakageText =
    "Leakage-Factor r/L. Typical range 0.001-2. If L becomes smaller, it approximates the THEIS function.";

const std::vector<TMethodCase> &Cases()
{
    static const std::vector<TMethodCase> cases = {
        {"Hantush",
         [] { return std::make_unique<THantush>(QStringLiteral("Hantush")); },
         PumpingMethodIndex::Hantush,
         true,
         true,
         {{"β", 1, LeakageText}},
         {0.01, 0.05, 0.5, 1, 2, 3, 4, 5, 6}},
        {"Hantush with Storage",
         [] { return std::make_unique<THantushStorage>(QStringLiteral("Hantush with Storage")); },
         PumpingMethodIndex::HantushStorage,
         true,
         true,
         {{"R/B", 1, LeakageText},
          {"β", 1, "Beta controls the storage properties of the aquitard, typical range 0.01 - 10"}},
         {}},
        {"Boulton",
         [] { return std::make_unique<TBoulton>(QStringLiteral("Boulton")); },
         PumpingMethodIndex::Boulton,
         true,
         true,
         {{"σ", 0.01, "Ratio of S/Sy, typical range 0.1-0.0001"},
          {"φ", 0.01, "φ, typical range between 0.01 and 3"}},
         {}},
        {"Neuman",
         [] { return std::make_unique<TNeuman>(QStringLiteral("Neuman")); },
         PumpingMethodIndex::Neuman,
         false,
         true,
         {{"γ", 1e9, "Empirical coefficient, set it at 1E9 for instant release of water from aquitard."},
          {"β", 1, "Typical range 0.001-6"},
          {"σ", 0.01, "Ratio of S/Sy, typical range 0.1-0.0001"},
          {"ZD1", 0, "Bottom of OW Well, use 0 for fully penetrating"},
          {"ZD2", 1, "Top of OW Well, use 1 for fully penetrating"},
          {"DD", 0, "Distance Static WL-Top of Screen for the PW, use 0 for fully penetrating"},
          {"LD", 1, "Screenlength of PW, use 1 for fully penetrating"}},
         {0.001, 0.01, 0.1, 0.4, 1, 2, 4, 6}},
    };
    return cases;
}

TEST(LeakyUnconfinedTables, ConstructorsSetFlagsAndTypeCurves)
{
    for (const TMethodCase &c : Cases()) {
        SCOPED_TRACE(c.Name);
        // Built directly instead of being taken from the catalogue, which is why its parameter
        // list is still empty below while the dimensionless parameters are already there.
        const std::unique_ptr<TMethod> m = c.Create();
        EXPECT_EQ(m->Name(), QString::fromUtf8(c.Name));
        EXPECT_EQ(m->UsesWeeksCorrection(), c.UsesWeeks);
        EXPECT_EQ(m->IsPredictable(), c.Predictable);
        EXPECT_EQ(m->Count(), 0); // the catalogue adds the parameters
        // Stops the test on a wrong count, since the loop below uses the method's count to index
        // c.Dimless.
        ASSERT_EQ(m->DimLessParams.Count(), static_cast<int>(c.Dimless.size()));
        for (int i = 0; i < m->DimLessParams.Count(); ++i) {
            const auto *p = m->DimLessParams.ItemAs<TDimLessParam>(i);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->Name(), QString::fromUtf8(c.Dimless[i].Name));
            EXPECT_EQ(p->Value(), c.Dimless[i].Default);
            EXPECT_EQ(p->Description(), QString::fromUtf8(c.Dimless[i].Description));
        }
        // Compares size, order and values in one step. An empty DefaultCurves row, as for Boulton,
        // therefore demands that the method offers no default curves.
        EXPECT_EQ(m->DefaultTypecurveParams, c.DefaultCurves);

        // Reloading the texts after a language switch keeps them in place.
        m->DimLessParams.ItemAs<TDimLessParam>(0)->SetDescription(QString());
        // The first description was blanked just before, so the comparison below can only pass if
        // this call writes the text again.
        m->TranslateDimlessParams();
        EXPECT_EQ(m->DimLessParams.ItemAs<TDimLessParam>(0)->Description(),
                  QString::fromUtf8(c.Dimless[0].Description));
    }
}

// On the catalogue's lists: "KV/KH" is shown exactly under vertical
// anisotropy, "P" exactly in a bounded aquifer, and every other parameter
// keeps its flag, whatever the aquifer type and penetration.
TEST(LeakyUnconfinedTables, ParameterVisibilityForEveryAssumption)
{
    for (const TMethodCase &c : Cases()) {
        // One instance serves every combination of the loops below, so anything UpdateMethParams
        // kept from an earlier combination would show up as a wrong flag in a later one.
        const std::unique_ptr<TMethod> m = c.Create();
        for (int extent = 0; extent < AquiferExtentCount; ++extent)
            for (int iso = 0; iso < AquiferIsotropyCount; ++iso)
                for (int pen = 0; pen < WellPenetratingCount; ++pen)
                    for (int type = 0; type < AquiferTypeCount; ++type)
                        for (bool startVisible : {false, true}) {
                            SCOPED_TRACE(testing::Message() << c.Name << " extent " << extent << " isotropy " << iso
                                                            << " penetration " << pen << " type " << type
                                                            << " start " << startVisible);
                            // A new list for each combination, because UpdateMethParams changes
                            // the flags in the list it is given. AddParams moves its copies into
                            // this list, so the catalogue's prototypes keep their own flags.
                            TMRVObjectlist params{true};
                            AddParams(params, c.CatalogueIndex);
                            // Gives every parameter the same known flag in place of the
                            // catalogue's. Running with both false and true separates a flag that
                            // is left alone from one that is set to a fixed value.
                            for (int i = 0; i < params.Count(); ++i)
                                MethodParamAt(params, i).SetVisible(startVisible);
                            TMethAssumption a;
                            a.SetAquiferExtent(static_cast<TAquiferExtent>(extent));
                            a.SetAquiferIsotropy(static_cast<TAquiferIsotropy>(iso));
                            a.SetWellPenetrating(static_cast<TWellPenetrating>(pen));
                            a.SetAquiferType(static_cast<TAquiferType>(type));
                            m->UpdateMethParams(params, a);
                            for (int i = 0; i < params.Count(); ++i) {
                                // Parameters are recognised by short name because their positions
                                // differ: "P" is at index 3 for Hantush but at index 4 for Neuman
                                // and Boulton, and Boulton has no "KV/KH" at all.
                                const QString name = MethodParamAt(params, i).ShortName();
                                // Starting from true with an isotropic, infinite aquifer, "KV/KH"
                                // and "P" must end hidden while "T" stays visible. Starting from
                                // false with vertical anisotropy, "KV/KH" must become visible and
                                // "T" must stay hidden.
                                bool expected = startVisible;
                                if (name == QStringLiteral("KV/KH"))
                                    expected = iso == aiAnisotropicVertical;
                                else if (name == QStringLiteral("P"))
                                    expected = extent != aeInfinite;
                                EXPECT_EQ(MethodParamAt(params, i).Visible(), expected)
                                    << MethodParamAt(params, i).ShortName().toStdString();
                            }
                        }
    }
}

} // namespace
