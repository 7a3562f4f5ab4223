// The statistics of a fit as the test shows them.
#include <QCoreApplication>
#include <limits>

#include "analysis/analysis_dialogs.h"
#include "analysis/fit_statistics.h"
#include "analysis/test_obj.h"
#include "model/units.h"
#include "platform/prompts.h"

void TTest::StatisticsDlg(TAnalysis *A, TAnalysisDatalist *AL, TVXChart *AChart)
{
    TVec t, sobs, scals;
    std::optional<TStatsReport> report;
    // What the model says when it has no drawdowns for the data set (a method
    // of the pumped well on another well's data, a missing thickness ...).
    QStringList reasons;
    if (A && AL && GetTimeDrawdowns(A, AL, t, sobs, scals, &reasons))
        report = BuildStatsReport(CollectStatsInput(*this, *A, *AL, t, sobs, scals));
    if (!report) {
        reasons.removeDuplicates();
        Prompts().MessageDlg(reasons.isEmpty()
                                 ? QCoreApplication::translate("TTest", "Not enough data points for statistics!")
                                 : reasons.join(QLatin1Char('\n')),
                             TMsgDlgType::mtError, mbOK);
        return;
    }
    if (AChart) {
        // The largest observed drawdown in the test's length unit; missing values do not count.
        const double maxObserved =
            sobs.array().isNaN().select(-std::numeric_limits<double>::infinity(), sobs).maxCoeff() /
            Convert(1.0, FUnit_L, Units::m);
        // The points are drawn once the axes have their scale; when the test
        // sets the axes itself first, the picture is drawn once more.
        bool again = false;
        auto draw = [&](TCanvas &canvas) { again = DrawScatterData(canvas, *AChart); };
        report->Picture = ScatterPictureSvg(*AChart, maxObserved, StrLength(), draw);
        if (again)
            report->Picture = ScatterPictureSvg(*AChart, maxObserved, StrLength(), draw);
    }
    AnalysisDialogs().ShowStatistics(*report);
}
