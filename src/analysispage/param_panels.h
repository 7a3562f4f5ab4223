#pragma once
// The parameter panels of the analysis controls bar: one panel per data set
// of the shown analysis with a row per visible parameter (and the rows some
// methods add), or one panel with the coefficients B and C of a step-test
// analysis. Edits in the rows and in the parameters window are written into
// the model here; refreshing the rows from the model never feeds back.
#include <QObject>
#include <functional>
#include <utility>
#include <vector>

#include "controls/vx_controlsbar.h"

class QAction;
class QMenu;
class TAnalysis;
class TAnalysisDatalist;
class TFrameParam;
class TMethodParam;
class TVXChart;

// What the panels need of the page.
struct TParamPanelsHost {
    std::function<TAnalysis *()> ActiveAnalysis;
    std::function<TVXChart &()> Chart;
    // Repaints the analysis chart and marks the project changed.
    std::function<void()> RefreshChart;
    // Writes the chart into the analysis's chart stream.
    std::function<void(TAnalysis *)> StoreChart;
    // Repaints the scatter diagram when it is shown (optional).
    std::function<void()> RepaintScatter;
    // Shows the extra parameters of the active analysis (optional); run
    // after the click that asked for it has ended.
    std::function<void()> ShowMoreParams;
    // Runs a handler, showing an error as a message.
    std::function<void(const std::function<void()> &)> Guarded;
};

// Row tags of the parameter panels.
namespace ParamRowTag {
inline constexpr int MoreParams = 33;   // "Skin factor" / "Conceptual model" button
inline constexpr int PumpedAquifer = 854; // check box of the Neuman–Witherspoon method
} // namespace ParamRowTag

class TParamPanels : public QObject {
    Q_OBJECT
public:
    TParamPanels(TVXControlsbar *Bar, TParamPanelsHost Host, QObject *parent = nullptr);

    // A panel with tag 0 or above the fixed panels' tags 1 to 20.
    static bool IsParameterPanel(const TVXControlsPanel *Panel);

    void BuildParameterPanels(TAnalysis *A);
    // Builds the panels for the active analysis again.
    void RebuildParameterPanels();
    // The panel showing a data set; none when no panel shows it.
    TVXControlsPanel *PanelOfDataSet(const TAnalysisDatalist *DataSet) const;
    // The step-test panel of the last build; none without one.
    TVXControlsPanel *StepTestPanel() const { return FStepPanel; }

    // Value-changed events of a data-set panel and of the step-test panel.
    void OnChangeAnalysisParam(TVXControlsPanel *Panel, TItemObject ChangedObject);
    void OnChangeCPanelParam(TVXControlsPanel *Panel, TItemObject ChangedObject);
    // A change in the parameters window: the frame's value and lock go into
    // its parameter.
    void OnParamChanged(TFrameParam *Frame);
    // A parameter changed elsewhere (its display format, ...).
    void OnParamChanged(TMethodParam *P);
    // Shows a parameter's value in the parameters window when it is shown.
    void ShowMethodParam(TMethodParam *P);
    // Rewrites the rows of a data set's panel from the model.
    void ShowMethodParams(TAnalysisDatalist *DataSet);
    // Takes the chart's straight fit line into the active analysis and
    // rewrites the rows it changed.
    void ShowWellLossParams();
    void OnClickBtnParamPanel(TItemObject ChangedObject, int Tag);
    // A context menu was asked for on a control of a parameter row.
    void OnContextPopupMethParam(const QWidget *Control);
    void Range2Click();
    void Displayformat2Click();

    QMenu *PopupMenuParams = nullptr;
    QAction *Range2 = nullptr, *Displayformat2 = nullptr;
    // The parameter of the row whose context menu was opened last.
    TMethodParam *TheMethParam = nullptr;

    // What the window gave it (the wiring test reads it).
    const TParamPanelsHost &Host() const { return FHost; }

private:
    void RetranslateUi();
    void FillDataSetPanel(TVXControlsPanel *Panel, TAnalysis *A, TAnalysisDatalist *DataSet, bool &Filled);
    void ClearPanel(TVXControlsPanel *Panel, TAnalysis *A);
    void FillStepTestPanel(TVXControlsPanel *Panel, TAnalysis *A);
    // Writes the rows of the step-test panel from the analysis.
    void ShowStepTestRows(TVXControlsPanel *Panel, TAnalysis *A);
    // Writes a parameter's value into its edit row without a change event.
    void ShowParamRow(TMethodParam *P);
    void InstallParamMenu(QWidget *Control);

    TVXControlsbar *FBar;
    TParamPanelsHost FHost;
    std::vector<std::pair<TVXControlsPanel *, TAnalysisDatalist *>> FDataSetPanels;
    TVXControlsPanel *FStepPanel = nullptr;
};
