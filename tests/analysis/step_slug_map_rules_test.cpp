// The rules of step-test pairs and extrapolation, slug-test levels and
// volume, and the site map's symbol, lines, tile level and contour time: a
// value outside its rule is found where the project holds it, and a file
// that holds it still loads as it did and keeps it; what the analyses
// compute from such a file stays finite (a pair of discharge 0 has no
// specific drawdown and is left out of the well losses).
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <functional>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/analysis_settings.h"
#include "analysis/pumptest.h"
#include "analysis/shared_prototypes.h"
#include "analysis/slugtest.h"
#include "analysis/step_analyses.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/value_rules.h"
#include "model/water_level.h"
#include "platform/binary_stream.h"
#include "solutions/solutions_init.h"

namespace {

class StepSlugMapRules : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }
    void TearDown() override { RestoreSharedPrototypes(); }

    static QString Example(const char *name)
    {
        return QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../resources/examples/") + QLatin1String(name);
    }
};

TPumptest &StepTest(TProject &p) { return *p.ActivePT(); }
TSlugtest &SlugTest(TProject &p) { return *dynamic_cast<TSlugtest *>(p.ActiveTest()); }

} // namespace

TEST_F(StepSlugMapRules, AValueOutsideItsRuleIsFoundAndAFileHoldingItStillLoads)
{
    const struct {
        const char *File;
        const char *Rule;
        std::function<void(TProject &)> Plant;
    } cases[] = {
        {"step_drawdown_test.rvn", "discharge.pairs.rate",
         [](TProject &p) {
             TDatapoint *first = StepTest(p).DischargeWaterlevel()->ItemAs<TDatapoint>(0);
             first->SetXY(0, first->Y());
         }},
        {"step_drawdown_test.rvn", "extrapolation.points",
         [](TProject &p) { StepTest(p).QWLExtrapolate()->Add(std::make_unique<TDatapoint>(10, 1)); }},
        {"step_drawdown_test.rvn", "extrapolation.interval",
         [](TProject &p) { StepTest(p).QWLExtrapolate()->Add(std::make_unique<TDatapoint>(-5, 5)); }},
        {"slug_test.rvn", "slug.levelAtStart",
         [](TProject &p) { SlugTest(p).SetWLt0(SlugTest(p).Waterlevel()->StaticWaterlevel()); }},
        {"slug_test.rvn", "slug.volume",
         [](TProject &p) { SlugTest(p).Analysis(0)->BinkhorstSettings()->SetSlugVol(-1); }},
        {"pumping_test_recovery.rvn", "map.symbolSize", [](TProject &p) { p.SetMapSymbolSize(-5); }},
        {"pumping_test_recovery.rvn", "map.streamlineWidth", [](TProject &p) { p.SetStreamLineWidth(-3); }},
        {"pumping_test_recovery.rvn", "map.tileZoom", [](TProject &p) { p.SetTilesDetailsLevel(-1); }},
        {"pumping_test_recovery.rvn", "map.contourTime", [](TProject &p) { p.SetContourTime(0); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Rule);
        TProject project;
        QString reason;
        ASSERT_TRUE(project.LoadFromFile(Example(c.File), &reason)) << reason.toStdString();
        ASSERT_EQ(ValueRuleViolations(project).join(QLatin1Char('\n')).toStdString(), "");
        c.Plant(project);
        const QStringList found = ValueRuleViolations(project);
        ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(found.first().startsWith(QLatin1String(c.Rule))) << found.first().toStdString();

        // Written and read again, it loads and keeps what it held.
        TMemoryStream out;
        project.WriteData(out);
        TProject again;
        TMemoryStream in(out.Data());
        ASSERT_TRUE(again.ReadFromStream(in, &reason)) << reason.toStdString();
        EXPECT_EQ(ValueRuleViolations(again), found);
    }
}

// A file that holds a pair of discharge 0: the well losses leave it out, so
// their points, axis ranges and fit stay finite.
TEST_F(StepSlugMapRules, APairWithoutDischargeIsLeftOutOfTheWellLosses)
{
    TProject project;
    QString reason;
    ASSERT_TRUE(project.LoadFromFile(Example("step_drawdown_test.rvn"), &reason)) << reason.toStdString();
    TPumptest &test = StepTest(project);
    TDatalist &pairs = *test.DischargeWaterlevel();
    ASSERT_GE(pairs.Count(), 3);
    TMtx before;
    test.MakeWellLossesMtx(&before);
    ASSERT_EQ(before.rows(), pairs.Count());
    pairs.Add(std::make_unique<TDatapoint>(0.0, 0.5));
    pairs.RefreshMTX();

    TMtx losses;
    test.MakeWellLossesMtx(&losses);
    EXPECT_EQ(losses.rows(), before.rows()) << "the pair of discharge 0 was not left out";
    EXPECT_TRUE(losses.allFinite());
    TWellLosses analysis(&test);
    EXPECT_TRUE(std::isfinite(analysis.MaxDrawdown()));
    EXPECT_TRUE(std::isfinite(analysis.MinDrawdown(false)));
}
