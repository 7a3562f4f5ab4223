// The statistics of a pumping test's data set as the test shows them: the
// model drawdowns come from the test's own model, the observed ones are those
// drawdowns with known residuals added.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "chart/vx_chart.h"
#include "pumptest_fixture.h"
#include "scripted_analysis_dialogs.h"
#include "support/scripted_prompts.h"

class TestStatistics : public PumptestFixture {};

TEST_F(TestStatistics, ResidualsOfTheModelGiveTheStatisticsAndThePicture)
{
    MakeTest(500, 10, 0);
    // The model's drawdowns at 10 and 100 min, read from a first piezometer.
    TAnalysisDatalist *probe = AddPiezometer("probe", 20, {{10, 0}, {100, 0}});
    TVec t, sobs, model;
    ASSERT_TRUE(Test->GetTimeDrawdowns(A, probe, t, sobs, model));
    ASSERT_TRUE(model.allFinite());
    ASSERT_GT(model[1], model[0]);
    // A second piezometer at the same distance observes them with Δs = 0.1, −0.1.
    TAnalysisDatalist *AL = AddPiezometer("PB 1", 20, {{10, model[0] + 0.1}, {100, model[1] - 0.1}});
    Test->SetActivAnalysis(A);
    A->SetActiveList(AL);

    ScriptedPrompts prompts;
    ScriptedAnalysisDialogs dialogs;
    TVXChart chart;
    Test->StatisticsDlg(A, AL, &chart);
    EXPECT_TRUE(prompts.Messages.empty());
    ASSERT_TRUE(dialogs.StatisticsShown);
    const TStatsReport &report = *dialogs.StatisticsShown;
    EXPECT_EQ(report.Statistics.Count, 2);
    EXPECT_NEAR(report.Statistics.Mean, 0, 1e-12);
    EXPECT_NEAR(report.Statistics.Variance, 0.01, 1e-12);
    EXPECT_NEAR(report.Statistics.StandardDeviation, 0.1, 1e-12);
    EXPECT_NEAR(report.Statistics.SumSquaredErrors, 0.02, 1e-12);
    EXPECT_EQ(report.Rows[1][2].Text, QStringLiteral("PB 1"));
    EXPECT_EQ(report.Rows[2][2].Text, A->GetAnalysisMethodName());
    // Times in seconds in the data rows.
    EXPECT_DOUBLE_EQ(report.Rows[std::size_t(report.FirstDataRow)][1].Number, 600);
    EXPECT_DOUBLE_EQ(report.Rows[std::size_t(report.FirstDataRow) + 1][1].Number, 6000);
    EXPECT_FALSE(report.Picture.isEmpty());
    if (const QByteArray out = qgetenv("RAVELIN_TEST_OUTPUT"); !out.isEmpty()) {
        QFile file(QString::fromLocal8Bit(out) + QStringLiteral("/statistics_scatter.svg"));
        if (file.open(QIODevice::WriteOnly))
            file.write(report.Picture);
    }
    const double top = std::max(model[0] + 0.1, model[1] - 0.1);
    EXPECT_GE(chart.BottomAxis().Max(), top);
    EXPECT_LE(chart.BottomAxis().Max(), 10 * top);
    EXPECT_EQ(chart.LeftAxis().Max(), chart.BottomAxis().Max());
}

TEST_F(TestStatistics, FewerThanTwoRowsInUseGiveTheMessageAndNoWindow)
{
    MakeTest(500, 10, 0);
    TAnalysisDatalist *AL = AddPiezometer("PB 1", 20, {{10, 0.5}});
    ScriptedPrompts prompts;
    ScriptedAnalysisDialogs dialogs;
    Test->StatisticsDlg(A, AL, nullptr);
    EXPECT_FALSE(dialogs.StatisticsShown);
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_EQ(prompts.Messages[0].Text, QStringLiteral("Not enough data points for statistics!"));
    EXPECT_EQ(prompts.Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(prompts.Messages[0].Buttons, TMsgDlgButtons(mbOK));
}

// The model values of the statistics are the curve the chart draws, read at
// the times of the readings, for every kind of model curve.
TEST_F(TestStatistics, ModelValuesAreTheChartsCurveAtTheTimesOfTheReadings)
{
    for (const int method :
         {PumpingMethodIndex::Theis, PumpingMethodIndex::Hantush, PumpingMethodIndex::JacobCorrection}) {
        SCOPED_TRACE(method);
        Test.reset();
        Wells.Clear();
        MakeTest(500, 10, method);
        TAnalysisDatalist *AL = AddPiezometer("PB 1", 20, {{1, 0.1}, {10, 0.3}, {100, 0.6}, {1000, 0.9}});
        Test->SetActivAnalysis(A);
        A->SetActiveList(AL);
        ScriptedPrompts prompts;
        ScriptedAnalysisDialogs dialogs;
        Test->StatisticsDlg(A, AL, nullptr);
        ASSERT_TRUE(dialogs.StatisticsShown);
        const TStatsReport &report = *dialogs.StatisticsShown;
        ASSERT_EQ(report.DataRowCount, 4);
        TMtx curve(4, 2);
        curve.col(0) << 1, 10, 100, 1000;
        ASSERT_TRUE(Test->GetTypeCurveDrawdown(A, AL, &curve, false, true));
        for (int i = 0; i < 4; ++i) {
            const auto &row = report.Rows[std::size_t(report.FirstDataRow + i)];
            EXPECT_DOUBLE_EQ(row[1].Number, 60 * curve(i, 0));
            EXPECT_NEAR(row[3].Number, curve(i, 1), 1e-12 * std::max(1.0, std::fabs(curve(i, 1))));
            EXPECT_GT(row[3].Number, 0);
        }
    }
}
