// The example projects that come with Ravelin: the index lists every file,
// every project opens and says that its data are synthetic, and every
// analysis in it fits again to its data from other starting values.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <map>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/lugeon_test.h"
#include "analysis/opt_control.h"
#include "analysis/pumptest.h"
#include "analysis/step_analyses.h"
#include "analysis/analysis_chart.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/well.h"
#include "solutions/slug_methods.h"
#include "solutions/method.h"
#include "analysis/test_obj.h"
#include "app/mru_list.h"
#include "app/startup.h"
#include "model/project.h"
#include "solutions/method_param.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

const QString ExamplesFolder = QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../resources/examples");

class ExampleProjectsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    TempSettings Settings;
    ScriptedPrompts Prompts;
};

// Fits a data set from starting values away from those stored; the fit
// must come back to them. Returns the fitted values of the free parameters.
void RefitFromElsewhere(TTest *test, TAnalysis *A, TAnalysisDatalist *AL, const QString &where)
{
    std::map<int, double> stored;
    for (int i = 0; i < AL->ParamCount(); ++i) {
        TMethodParam *p = AL->Param(i);
        if (!p->Visible() || p->Locked())
            continue;
        stored[i] = p->Value();
        p->SetValue(p->Value() * (i % 2 ? 0.4 : 2.5));
    }
    ASSERT_FALSE(stored.empty()) << where.toStdString();
    TOptControl control;
    ASSERT_TRUE(test->FitData(A, AL, &control)) << where.toStdString();
    EXPECT_EQ(control.StopReason, OptResConverged) << where.toStdString();
    for (const auto &[i, value] : stored)
        EXPECT_NEAR(AL->Param(i)->Value() / value, 1, 0.02) << where.toStdString() << " parameter " << i;
}

} // namespace

TEST_F(ExampleProjectsTest, TheIndexListsEveryExampleOnce)
{
    TExampleFilelist examples;
    examples.Folders = {ExamplesFolder};
    examples.CreateFromRegistry();
    QStringList listed;
    for (int i = 0; i < examples.Count(); ++i)
        listed << QFileInfo(examples.Item(i).Filename).fileName();
    QStringList files = QDir(ExamplesFolder).entryList({"*.rvn"}, QDir::Files);
    listed.sort();
    files.sort();
    EXPECT_EQ(listed, files);
    EXPECT_GE(files.size(), 5);
}

TEST_F(ExampleProjectsTest, EveryExampleOpensAndEveryAnalysisFits)
{
    TExampleFilelist examples;
    examples.Folders = {ExamplesFolder};
    examples.CreateFromRegistry();
    ASSERT_GT(examples.Count(), 0);
    int fitted = 0;
    for (int e = 0; e < examples.Count(); ++e) {
        const TFileListInfo &info = examples.Item(e);
        SCOPED_TRACE(info.Filename.toStdString());
        TProject project;
        QString reason;
        ASSERT_TRUE(project.LoadFromFile(info.Filename, &reason)) << reason.toStdString();
        EXPECT_EQ(project.Name(), info.ProjectName);
        EXPECT_TRUE(project.Name().contains("synthetic"));
        EXPECT_TRUE(project.StrUser().contains("synthetic"));
        EXPECT_FALSE(project.WasOldFileFormat());
        ASSERT_GT(project.Count(), 0);
        for (int t = 0; t < project.Count(); ++t) {
            TTest *test = project.Test(t);
            EXPECT_TRUE(test->StrUser().contains("synthetic"));
            for (int a = 0; a < test->AnalysisList()->Count(); ++a) {
                TAnalysis *A = test->Analysis(a);
                const QString where = info.Filename + " / " + A->Name();
                if (A->Count() == 0) {
                    // The step-test analyses fit their line to the test's pairs.
                    ASSERT_NE(dynamic_cast<TSpecCap *>(A), nullptr) << where.toStdString();
                    TOptControl control;
                    EXPECT_TRUE(test->FitData(A, nullptr, &control)) << where.toStdString();
                    ++fitted;
                    continue;
                }
                for (int d = 0; d < A->Count(); ++d) {
                    RefitFromElsewhere(test, A, A->Datalist(d), where);
                    ++fitted;
                }
            }
        }
    }
    EXPECT_GT(fitted, 0);
}

// The examples recover the aquifer parameters they were made with (written
// here as the generator's inputs), within their noise.
TEST_F(ExampleProjectsTest, TheFittedParametersAreThoseTheDataWereMadeWith)
{
    auto open = [](const char *name) {
        auto project = std::make_unique<TProject>();
        QString reason;
        EXPECT_TRUE(project->LoadFromFile(ExamplesFolder + "/" + name, &reason)) << reason.toStdString();
        return project;
    };
    auto param = [](TProject &p, int analysis, int datalist, int index) {
        return p.Test(0)->Analysis(analysis)->Datalist(datalist)->Param(index);
    };
    {
        auto p = open("pumping_test_recovery.rvn");
        for (int d = 0; d < 2; ++d) {
            EXPECT_NEAR(param(*p, 0, d, 0)->ValueAs(Units::m2_s) / 4e-3, 1, 0.03);
            EXPECT_NEAR(param(*p, 0, d, 1)->Value() / 2e-4, 1, 0.05);
        }
    }
    {
        auto p = open("leaky_aquifer.rvn");
        EXPECT_NEAR(param(*p, 0, 0, 0)->ValueAs(Units::m2_s) / 1.5e-3, 1, 0.05);
        EXPECT_NEAR(param(*p, 0, 0, 1)->Value() / 5e-4, 1, 0.1);
        EXPECT_NEAR(param(*p, 0, 0, 4)->ValueAs(Units::s) / 1e6, 1, 0.1);
    }
    {
        auto p = open("slug_test.rvn");
        EXPECT_NEAR(param(*p, 0, 0, 0)->ValueAs(Units::m2_s) / 2e-4, 1, 0.05);
    }
    {
        // s/Q = B + C·Q with B = 250 s/m² and C = 1.5e4 s²/m⁵, which is
        // 1.5e4 / 60² min²/m⁵ in the test's minutes.
        auto p = open("step_drawdown_test.rvn");
        auto *losses = dynamic_cast<TWellLosses *>(p->Test(0)->Analysis(1));
        ASSERT_NE(losses, nullptr);
        EXPECT_NEAR(losses->GetC() / (1.5e4 / 3600), 1, 0.1);
    }
    {
        auto p = open("lugeon_test.rvn");
        auto *test = dynamic_cast<TLugeonTest *>(p->Test(0));
        ASSERT_NE(test, nullptr);
        EXPECT_NEAR(test->AverageLugeons(), 5, 0.1);
    }
}

// What a newcomer sees first: every analysis in its method's view with the
// default captions and a stored graph (logarithmic time for the type-curve
// methods, a logarithmic head for the straight line of a slug test), the
// slug test's type-curve analysis with T and S, the step test's drawdowns of
// a real well, and every well inside the site map with a margin.
TEST_F(ExampleProjectsTest, ExamplesShowWhatAHydrogeologistExpects)
{
    for (const QString &file : QDir(ExamplesFolder).entryList({"*.rvn"}, QDir::Files)) {
        SCOPED_TRACE(file.toStdString());
        TProject project;
        QString reason;
        ASSERT_TRUE(project.LoadFromFile(ExamplesFolder + "/" + file, &reason)) << reason.toStdString();
        // 5 mm (50 map units) between every well in use and the map's edge.
        for (int w = 0; w < project.Wells()->Count(); ++w) {
            const TWell *well = project.Well(w);
            SCOPED_TRACE(well->Name().toStdString());
            const int x = project.WorldToMapX(well->X()), y = project.WorldToMapY(well->Y());
            EXPECT_GE(x, 50);
            EXPECT_LE(x, project.MapWidth() - 50);
            EXPECT_GE(y, 50);
            EXPECT_LE(y, project.MapHeight() - 50);
        }
        for (int t = 0; t < project.Count(); ++t) {
            TTest *test = project.Test(t);
            for (int a = 0; a < test->AnalysisList()->Count(); ++a) {
                TAnalysis *A = test->Analysis(a);
                SCOPED_TRACE(A->Name().toStdString());
                EXPECT_FALSE(A->TimeDrawdown());
                EXPECT_EQ(A->LeftAxisText(), MethodLeftAxisText(A));
                EXPECT_FALSE(A->LeftAxisText().isEmpty());
                EXPECT_EQ(A->TopAxisText(), A->DefaultTopAxisCaption());
                ASSERT_GT(A->ChartStream().Size(), 0);
                TVXChart chart;
                A->ChartStream().SetPosition(0);
                chart.LoadFromStream(A->ChartStream());
                const bool typeCurve = A->Count() > 0 && !A->IsLegacy() &&
                                       !dynamic_cast<const THvorslev *>(A->Method()) &&
                                       !dynamic_cast<const TBouwerRice *>(A->Method());
                if (typeCurve) {
                    EXPECT_TRUE(chart.TopAxis().Log());
                }
                if (test->IsSlugtest() && !typeCurve) {
                    EXPECT_TRUE(chart.LeftAxis().Log());
                }
            }
        }
    }

    TProject slug;
    QString reason;
    ASSERT_TRUE(slug.LoadFromFile(ExamplesFolder + "/slug_test.rvn", &reason)) << reason.toStdString();
    TAnalysis *cbp = slug.Test(0)->Analysis(0);
    ASSERT_NE(dynamic_cast<const TCooperSlug *>(cbp->Method()), nullptr);
    ASSERT_GE(cbp->Count(), 1);
    EXPECT_EQ(cbp->Datalist(0)->Param(0)->ShortName(), QStringLiteral("T"));
    EXPECT_EQ(cbp->Datalist(0)->Param(1)->ShortName(), QStringLiteral("S"));

    TProject step;
    ASSERT_TRUE(step.LoadFromFile(ExamplesFolder + "/step_drawdown_test.rvn", &reason)) << reason.toStdString();
    auto *pumping = dynamic_cast<TPumptest *>(step.Test(0));
    ASSERT_NE(pumping, nullptr);
    const TDischargeWaterlevel *pairs = pumping->DischargeWaterlevel();
    ASSERT_NE(pairs, nullptr);
    ASSERT_GE(pairs->Count(), 3);
    for (int i = 0; i < pairs->Count(); ++i) {
        const double s = pairs->Point(i)->Y() - pairs->StaticWaterlevel();
        EXPECT_GE(s, 0.1) << i;
        EXPECT_LE(s, 20) << i;
    }
}
