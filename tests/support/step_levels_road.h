#pragma once
// The step example's pumping well given water levels as a user gives them:
// the well chosen on the "Water levels" page, its static level 10 typed,
// then twelve levels a step pasted, in which the drawdown of step i is
// 0.5 i + 0.3 log10(t) - it rises less than the discharge.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTest>
#include <cmath>

#include "analysis/pumptest.h"
#include "controls/data_grid.h"
#include "datapages/waterlevel_page.h"
#include "model/data_series.h"
#include "support/grid_typing.h"
#include "support/road_window.h"

// The step example opened: its pumping test, the test's one discharge
// series of steps, the pumping well and the steps' ends (time, discharge).
struct TStepExample {
    TPumptest *Test = nullptr;
    TTimeDischarge *Steps = nullptr;
    TWell *Pumped = nullptr;
    TMtx Ends;
};

inline void OpenStepExample(RoadWindow &road, TStepExample &example)
{
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    example.Test = dynamic_cast<TPumptest *>(road.Frame().Project->ActiveTest());
    ASSERT_TRUE(example.Test && example.Test->DischargeList()->Count() == 1);
    example.Steps = example.Test->DischargeSeries(0);
    example.Pumped = example.Steps->Well();
    ASSERT_NE(example.Pumped, nullptr);
    example.Steps->RefreshMTX();
    example.Ends = example.Steps->MTX();
    ASSERT_GE(example.Ends.rows(), 3);
}

// `ends` holds the steps' end times in its first column; `pasted` gets the
// count of rows pasted.
inline void EnterStepLevels(RoadWindow &road, const QString &pumpedWell, const TMtx &ends, qsizetype *pasted = nullptr)
{
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    TWaterlevelPage *page = road.Window().PageWL;
    QListWidget *wells = page->LBWaterlevels;
    const QList<QListWidgetItem *> line =
        wells->findItems(pumpedWell + QStringLiteral(" (Pumping Well)"), Qt::MatchExactly);
    ASSERT_EQ(line.size(), 1) << "the page lists the pumping well";
    QTest::mouseClick(wells->viewport(), Qt::LeftButton, {}, wells->visualItemRect(line.constFirst()).center());
    RoadWindow::Idle();
    ASSERT_NO_FATAL_FAILURE(FocusOn(page->EditStaticWL));
    QTest::keyClick(page->EditStaticWL, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("10")));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    QStringList rows;
    double start = 0;
    for (Eigen::Index i = 0; i < ends.rows(); ++i) {
        const double end = ends(i, 0);
        for (int k = 1; k <= 12; ++k) {
            const double t = start + (end - start) * k / 12.0;
            const double s = 0.5 * double(i + 1) + 0.3 * std::log10(t);
            rows << QString::number(t, 'g', 10) + QLatin1Char('\t') + QString::number(10 + s, 'g', 10);
        }
        start = end;
    }
    QApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
    ASSERT_NO_FATAL_FAILURE(FocusOn(page->GridWaterlevels));
    page->GridWaterlevels->SetCurrent(1, 1);
    ASSERT_NO_FATAL_FAILURE(road.Trigger("EditPaste"));
    if (pasted)
        *pasted = rows.size();
}
