// Commands of the analysis page that cannot do their work say what they
// cannot do and why, in the window as main() builds it: a time range that
// leaves no data is refused by its dialog, a fit with nothing to fit names
// the data and the reason instead of advising on start values, iterations
// and tolerance, and "Fit settings..." on an analysis of the steps says
// that it has nothing to set.
#include <QLineEdit>
#include <QRadioButton>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"
#include "app/form_main.h"
#include "model/data_series.h"
#include "support/analysis_page_road.h"
#include "support/field_sweep.h"
#include "support/road_window.h"

namespace {

// The latest time of the shown analysis's data.
double LastTime(RoadWindow &road)
{
    double last = 0;
    TAnalysis *A = ActiveAnalysis(road);
    for (int i = 0; A && i < A->Count(); ++i)
        if (const TDatalist *series = A->Datalist(i)->Datalist())
            for (int k = 0; k < series->Count(); ++k)
                last = std::max(last, series->Point(k)->X());
    return last;
}

} // namespace

// "After" a time beyond the last measurement: the dialog says that no data
// remain and stays open; the analysis keeps all its data.
TEST(FitRefusalsRoad, ATimeRangeWithoutDataIsRefusedByItsDialog)
{
    RoadWindow road;
    TMessageAnswerer answers;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = ActiveAnalysis(road);
    ASSERT_NE(A, nullptr);
    const double last = LastTime(road);
    ASSERT_GT(last, 0);
    const struct {
        const char *Button;
        QString First, Second;
    } cases[] = {
        {"After", QString::number(last * 7), {}},
        {"Between", QString::number(last * 2), QString::number(last * 3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Button);
        const qsizetype said = answers.Texts.size();
        bool stayedOpen = false;
        road.AnswerNextDialog([&](QWidget *dialog) {
            for (QRadioButton *radio : dialog->findChildren<QRadioButton *>())
                if (radio->text() == QLatin1String(c.Button))
                    QTest::mouseClick(radio, Qt::LeftButton);
            const bool between = QLatin1String(c.Button) == QLatin1String("Between");
            dialog->findChild<QLineEdit *>(between ? QStringLiteral("Edit3") : QStringLiteral("Edit2"))->setText(c.First);
            if (between)
                dialog->findChild<QLineEdit *>(QStringLiteral("Edit4"))->setText(c.Second);
            QMetaObject::invokeMethod(dialog, "accept");
            RoadWindow::Idle();
            stayedOpen = dialog->isVisible();
            static_cast<QDialog *>(dialog)->reject();
        });
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisTimeRange")));
        EXPECT_TRUE(stayedOpen) << "the dialog took a range without data";
        ASSERT_EQ(answers.Texts.size(), said + 1) << "nothing was said";
        // The data's times in the test's time unit, as the dialog's caption.
        EXPECT_TRUE(answers.Texts.last().contains(QStringLiteral("No data remain")) &&
                    answers.Texts.last().endsWith(QStringLiteral(" %1.").arg(A->Test()->StrTime())))
            << answers.Texts.last().toStdString();
        EXPECT_EQ(A->TimeRange(), trAll);
    }
}

// Theis Recovery on a test whose pumping never stops: Fit says that the
// test has no recovery period, and no fit-failed dialog advises on start
// values.
TEST(FitRefusalsRoad, ARecoveryFitWithoutRecoveryNamesTheReason)
{
    RoadWindow road;
    TMessageAnswerer answers;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("leaky_aquifer.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, QStringLiteral("Theis Recovery")));
    ASSERT_TRUE(WaitForFitEnd(road));
    answers.Texts.clear();
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisFitData")));
    ASSERT_TRUE(WaitForFitEnd(road));
    RoadWindow::Idle();
    ASSERT_EQ(answers.Texts.size(), 1) << answers.Texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(answers.Texts[0].contains(QStringLiteral("Nothing to fit")) &&
                answers.Texts[0].contains(QStringLiteral("recovery period")))
        << answers.Texts[0].toStdString();
}

// "Fit settings..." on the analyses of the steps: a message says why there
// is nothing to set.
TEST(FitRefusalsRoad, FitSettingsOnAnAnalysisOfTheStepsSaysWhyThereIsNothingToSet)
{
    for (const char *action : {"AnalysisWellLosses", "AnalysisSpecificCapacity", "AnalysisWellEfficiency"}) {
        SCOPED_TRACE(action);
        RoadWindow road;
        TMessageAnswerer answers;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QString::fromLatin1(action)));
        ASSERT_TRUE(WaitForFitEnd(road));
        answers.Texts.clear();
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisFitExtended")));
        RoadWindow::Idle();
        ASSERT_EQ(answers.Texts.size(), 1) << answers.Texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(answers.Texts[0].contains(QStringLiteral("nothing to fit")) ||
                    answers.Texts[0].contains(QStringLiteral("no start values")))
            << answers.Texts[0].toStdString();
        // A line through the steps is named as the navigation names it, not
        // after the method of the pumping analyses.
        EXPECT_FALSE(answers.Texts[0].contains(QStringLiteral("Theis"))) << answers.Texts[0].toStdString();
        if (answers.Texts[0].contains(QStringLiteral("no start values"))) {
            EXPECT_TRUE(answers.Texts[0].startsWith(ActiveAnalysis(road)->Name())) << answers.Texts[0].toStdString();
        }
    }
}
