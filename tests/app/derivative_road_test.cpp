// The derivative setting on the road: Analysis > Derivative... with the
// diagnostic graph shown changes the data set's derivative column and draws
// the graph anew, for each method that smooths.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysispage/analysis_page.h"
#include "analysispage/analysis_page_logic.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "support/paint_counter.h"
#include "support/road_window.h"

TEST(DerivativeRoad, ASmoothedDerivativeSettingRedrawsTheDiagnosticGraphWithTheNewDerivative)
{
    // The methods of the dialog's list that smooth over L = 0.5.
    const std::pair<int, const char *> methods[] = {{1, "Bourdet"}, {2, "Regressive"}};
    // Each method gets its own window and a freshly opened example, so the second does not start
    // from the first one's setting and the dialog count below begins again at zero.
    for (const auto &[method, name] : methods) {
        SCOPED_TRACE(name);
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("leaky_aquifer.rvn")));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        auto *tabs = road.Find<QTabWidget>(QStringLiteral("PageControlAnalysis"));
        ASSERT_NE(tabs, nullptr);
        // The first tab must be in front, since a hidden chart gets no paint events to count.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        RoadWindow::Idle();
        TAnalysis *A = road.Window().TabSheetAna->Logic().ActiveAnalysis();
        ASSERT_TRUE(A && A->Count() > 0);
        // A copy, not a reference: the command may rewrite the data set's matrix in place, and the
        // comparison would then see no difference.
        const TMtx before = A->Datalist(0)->Mtx();
        ASSERT_GT(before.rows(), 4);

        PaintCounter counter;
        road.Window().TabSheetAna->VXChartDiagnostic->PaintBox()->installEventFilter(&counter);
        // Queued before the trigger, because a modal dialog holds up the triggering call until it
        // is closed. The init-capture is there because C++17 lambdas cannot capture a structured
        // binding directly.
        road.AnswerNextDialog([method = method](QWidget *dialog) {
            dialog->findChildren<QComboBox *>().constFirst()->setCurrentIndex(method);
            auto *spacing = dialog->findChild<QLineEdit *>(QStringLiteral("EditLSpacing"));
            spacing->selectAll();
            QTest::keyClicks(spacing, QStringLiteral("0.5"));
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisDerivative")));
        ASSERT_EQ(road.Dialogs().size(), 1u);
        EXPECT_TRUE(road.Dialogs().back().Answered);

        const TMtx &after = A->Datalist(0)->Mtx();
        ASSERT_EQ(after.rows(), before.rows());
        // Column 2 is compared without its first and last rows: with 10 rows, rows 1 to 8. One
        // interior value that moves by more than 1e-3 is enough.
        EXPECT_GT(
            (after.col(2).segment(1, after.rows() - 2) - before.col(2).segment(1, before.rows() - 2)).cwiseAbs().maxCoeff(),
            1e-3);
        EXPECT_GT(counter.Paints, 0) << "the diagnostic graph is drawn anew";
    }
}
