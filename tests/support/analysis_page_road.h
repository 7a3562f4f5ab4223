#pragma once
// Clicks on the analysis page of a RoadWindow, as a user makes them: a line
// of the data-set list, an entry of the method list.
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/step_analyses.h"
#include "analysispage/analysis_page.h"
#include "analysispage/fit_command.h"
#include "analysispage/param_frame.h"
#include "controls/vx_controlsbar.h"
#include "solutions/method_param.h"
#include "support/road_window.h"

// Clicks the line of the analysis page's data-set list that names well.
inline void ChooseDataSet(RoadWindow &road, const QString &well)
{
    auto *list = road.Find<QTreeWidget>(QStringLiteral("LVAnaData"));
    ASSERT_NE(list, nullptr);
    const QList<QTreeWidgetItem *> found = list->findItems(well, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << well.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.constFirst()).center());
    RoadWindow::Idle();
}

// Opens the method list when it is folded away and clicks the entry whose
// text is method.
inline void ChooseMethod(RoadWindow &road, const QString &method)
{
    TAnalysisPageView *page = road.Window().TabSheetAna;
    if (!page->LBMethod->isVisible())
        QTest::mouseClick(page->LblAnalysisMethod, Qt::LeftButton);
    ASSERT_TRUE(page->LBMethod->isVisible());
    const QList<QListWidgetItem *> found = page->LBMethod->findItems(method, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << method.toStdString();
    page->LBMethod->scrollToItem(found.constFirst());
    QTest::mouseClick(page->LBMethod->viewport(), Qt::LeftButton, {},
                      page->LBMethod->visualItemRect(found.constFirst()).center());
    RoadWindow::Idle();
}

// The values of the active data set's parameters, or none without one.
inline std::vector<double> Values(TAnalysis *A)
{
    std::vector<double> out;
    if (A && A->ActiveList())
        for (int i = 0; i < A->ActiveList()->ParamCount(); ++i)
            out.push_back(A->ActiveList()->Param(i)->Value());
    return out;
}

// The parameter frames of the parameters window (View > Parameters).
inline QList<TFrameParam *> Frames()
{
    QList<TFrameParam *> shown;
    // A tool window is a child of the main window too: each frame is
    // counted with its own window only.
    for (QWidget *top : QApplication::topLevelWidgets())
        for (TFrameParam *frame : top->findChildren<TFrameParam *>())
            if (frame->window() == top && frame->isVisible() && frame->Item())
                shown << frame;
    return shown;
}

// The parameters window shown (View > Parameters as a user ticks it) and
// its first frame of the parameter with this short name; null if none.
inline TFrameParam *ParameterFrame(RoadWindow &road, const QString &shortName)
{
    if (!road.Action(QStringLiteral("ViewParameters"))->isChecked())
        road.Trigger(QStringLiteral("ViewParameters"));
    for (TFrameParam *frame : Frames())
        if (frame->Item()->ShortName() == shortName)
            return frame;
    return nullptr;
}

// Waits until no fit thread runs; false when one still runs.
inline bool WaitForFitEnd(RoadWindow &road)
{
    // The fit's end is posted to the window: Idle delivers it (and opens
    // the dialog it shows) once the thread has ended.
    const bool ended = QTest::qWaitFor([&road] { return !road.Window().FitCommand().Running(); }, 60000);
    road.Idle();
    return ended;
}

// The analysis shown on the analysis page.
inline TAnalysis *ActiveAnalysis(RoadWindow &road) { return road.Window().TabSheetAna->Logic().ActiveAnalysis(); }

// The step example on the analysis page with a Well Efficiency analysis
// added through the Analysis menu, as a user adds it.
inline void AddWellEfficiency(RoadWindow &road, TWellEfficiency *&efficiency)
{
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisWellEfficiency")));
    efficiency = dynamic_cast<TWellEfficiency *>(ActiveAnalysis(road));
    ASSERT_NE(efficiency, nullptr);
}

// A visible row of the analysis side bar by the start of its caption, in
// the visible panel whose header starts with panelCaption.
inline TVXCtrlRow *BarRow(RoadWindow &road, const QString &panelCaption, const QString &caption)
{
    auto *bar = road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"));
    if (!bar)
        return nullptr;
    for (int p = 0; p < bar->Panels().Count(); ++p) {
        TVXControlsPanel *panel = bar->Panels().Items(p);
        if (!panel->Visible() || !panel->Header()->text().startsWith(panelCaption))
            continue;
        for (int r = 0; r < panel->CtrlRows().Count(); ++r)
            if (TVXCtrlRow *row = panel->CtrlRows().Items(r); row->Visible() && row->CtrlLabel()->text().startsWith(caption))
                return row;
    }
    return nullptr;
}
