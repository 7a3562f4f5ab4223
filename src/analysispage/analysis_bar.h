#pragma once
// The analysis controls bar's widgets: the fixed panels of TAnalysisBar
// shown in a TVXControlsbar. Filling copies the rows into the widgets while
// the panels are disconnected, so no change is reported; a change copies
// the panel's widgets back into the rows and lets TAnalysisBar write them.
#include <QObject>
#include <QSize>
#include <functional>

#include "analysispage/analysis_bar_logic.h"
#include "platform/required_hook.h"

class QLabel;
class QMenu;
class QAction;
class QWidget;
class TAnalysis;
class TObject;
class TTypecurve;
class TVXChart;
class TVXControlsbar;
class TVXControlsPanel;
class TVXCtrlRow;

// What the bar needs of the page.
struct TAnalysisBarHost {
    std::function<TAnalysis *()> ActiveAnalysis;
    std::function<TVXChart &()> Chart;
    // Sizes the chart to its window and repaints it.
    std::function<void()> LayoutChart;
    // Writes the chart into the analysis's chart stream.
    std::function<void(TAnalysis *)> StoreChart;
    std::function<void(TAnalysis *)> SyncAnalysisControls;
    std::function<void()> SetChanged;
    // The room the paper in use gives a chart on the printed analysis page,
    // in 0.1 mm; unset or empty: no paper known.
    std::function<QSize()> ChartRoom;
    // The window's commands that the rows "Derivative..." and "Add type
    // curve..." run.
    TRequiredHook<void()> AnalysisDerivative{"TAnalysisBarHost::AnalysisDerivative"};
    TRequiredHook<void()> AddTypecurve{"TAnalysisBarHost::AddTypecurve"};
    // Runs a handler, showing an error as a message.
    std::function<void(const std::function<void()> &)> Guarded;
};

class TAnalysisBarView : public QObject {
    Q_OBJECT
public:
    TAnalysisBarView(TVXControlsbar *Bar, TAnalysisBarHost Host, QObject *parent = nullptr);

    TAnalysisBar &Model() { return FModel; }
    TVXControlsbar *Bar() const { return FBar; }

    // Adds the seven panels, sets up their rows and binds their events.
    void BuildAnalysisControlsBar();
    // Fills the panels from A and the chart.
    void SyncAnalysisBar(TAnalysis *A);

    // Handlers (the panels' events and the type-curve rows' menu).
    void OnChangeAnalysisPanel(TVXControlsPanel *Panel);
    void OnChangeModelAssPanel(TVXControlsPanel *Panel);
    void OnClickBtnAnalysisPanel(int Tag);
    void OnClickBtnViewPanel(int Tag);
    void OnClickBtnTypecurvePanel(void *ChangedObject, int Tag);
    void OnContextPopupTypeCurve(QLabel *Label);
    void Delete4Click();
    void TypeCurveUpdateAdd(TObject *Sender);

    // The "Delete" entry of the type-curve rows' menu.
    QMenu *PopupMenuAnalysisBar = nullptr;
    QAction *Delete4 = nullptr;
    // The type curve the "Delete" entry acts on.
    TTypecurve *ItemToDelete = nullptr;

    // What the window gave it (the wiring test reads it).
    const TAnalysisBarHost &Host() const { return FHost; }

private:
    void RetranslateUi();
    // Copies one model panel into its widget panel, disconnected, and
    // connects it to A afterwards (the type curves keep their own objects).
    void ShowPanel(const TAnalysisBarPanel &P, TAnalysis *A);
    void WatchThresholdRow(TVXControlsPanel *Panel, TVXCtrlRow *Row);
    void ReadPanel(TAnalysisBarPanel &P);
    void SetupTypecurveRow(int Index, TAnalysisBarRow &R);
    void Redraw(TAnalysis *A);

    TVXControlsbar *FBar;
    TAnalysisBarHost FHost;
    TAnalysisBar FModel;
};
