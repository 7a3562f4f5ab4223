#pragma once
// The logic of the analysis page: which analysis is shown, the method lists
// with the mapping between list position and straight-line kind, the list
// of data sets, the header fields and the two charts' settings. It holds no
// widget: it works on the model, the two charts (plain TVXChart objects)
// and a state record that the page's widgets show; the window's other parts
// come in through TAnalysisPageHost.
#include <QString>
#include <functional>
#include <type_traits>
#include <vector>

#include "analysis/diagnostic_chart.h"
#include "model/mrv_types.h"
#include "platform/required_hook.h"

class TAnalysis;
class TDatalist;
class TMethod;
class TProject;
class TTest;
class TVXChart;

// One entry of a method list: its text and the catalogue's prototype (none
// for the time-drawdown view and the straight-line analyses).
struct TMethodEntry {
    QString Text;
    TMethod *Method = nullptr;
};
using TMethodList = std::vector<TMethodEntry>;

// The three method lists; the prototypes are the catalogue's, owned there.
struct TMethodLists {
    TMethodList Pumptest, Slugtests, Prediction;
};
TMethodLists BuildMethodLists();

// The straight-line kind of the entry at Index of a pumping-test list of
// Count entries: the last four entries are the straight-line analyses
// (650 to 653), every other entry gives 0.
int LegacyMethodIdAt(int Index, int Count);
// The position of a straight-line kind in such a list.
int LegacyMethodIndex(int Id, int Count);
// The entries the select-method dialog offers: those of Shown that carry a
// method.
TMethodList SelectableMethods(const TMethodList &Shown);

// One item of the data-set list.
struct TDataSetItem {
    QString Caption;
    TDatalist *Series = nullptr;
    bool Checked = false;
    int Image = -1; // marker image index; -1 none
};

// What the page's widgets show.
struct TAnalysisPageState {
    bool HasAnalysis = false;
    // Header.
    QString Name, MadeBy, Enclosure, User;
    TDateTime Date = 0;
    bool RecoveryOnly = false;
    bool RecoveryEnabled = false;
    bool TimeRangeEnabled = false;
    // Method label and list.
    bool MethodLabelVisible = true;
    bool MethodListVisible = true;
    QString MethodCaption;
    const TMethodList *Methods = nullptr;
    int MethodIndex = -1;
    bool MethodPanelVisible = true;
    QString MethodHtml;
    // Data sets.
    std::vector<TDataSetItem> DataSets;
    bool DataSetsEnabled = true;
    int SelectedDataSet = -1;
    // Tabs and the analysis chart's hint panel.
    bool DiagnosticTabVisible = true;
    bool UserHintVisible = false;
    bool CalculateReVisible = false;
};

// The window as the page sees it.
class TAnalysisPageHost {
public:
    virtual ~TAnalysisPageHost() = default;
    virtual TProject *Project() const = 0;
    virtual void SetChanged() = 0;
    virtual void UpdateActionStates() = 0;
    // Renames the analysis's entry in the navigation list.
    virtual void UpdateNavCaption(TAnalysis *A) = 0;
    // Whether the main page control shows the analysis page, and which of
    // its two tabs is shown.
    virtual bool AnalysisPageShown() const = 0;
    virtual bool DiagnosticTabShown() const = 0;
    virtual void ShowAnalysisTab() = 0;
    // Sizes the chart to its window and repaints it.
    virtual void LayoutAnalysisChart() = 0;
    virtual void LayoutDiagnosticChart() = 0;
    virtual void RepaintAnalysisChart() = 0;
    // Repaints the scatter diagram, which shows the active data set.
    virtual void RepaintScatterDiagram() = 0;
    // The widgets show the state again.
    virtual void ShowState() = 0;
    // The select-method dialog: the chosen entry's index in Entries, -1 on
    // Cancel.
    virtual int SelectMethod(const TMethodList &Entries) = 0;
};

// Operations of the window's other parts that the page calls; each is set
// by its part: the page view the bar's, the window the commands'.
struct TAnalysisPageHooks {
    TRequiredHook<void(TAnalysis *)> BuildParameterPanels{"TAnalysisPageHooks::BuildParameterPanels"};
    TRequiredHook<void(TAnalysis *)> SyncAnalysisBar{"TAnalysisPageHooks::SyncAnalysisBar"};
    TRequiredHook<void()> OrderPanels{"TAnalysisPageHooks::OrderPanels"};
    // The chart's standard mode.
    TRequiredHook<void()> ChartStdView{"TAnalysisPageHooks::ChartStdView"};
    // The fit command.
    TRequiredHook<void()> FitData{"TAnalysisPageHooks::FitData"};
    // The multi-layer method's extra parameters.
    TRequiredHook<void()> ShowExtraParams{"TAnalysisPageHooks::ShowExtraParams"};
    // The window's parameters window is shown.
    TRequiredHook<bool()> ParamsWindowVisible{"TAnalysisPageHooks::ParamsWindowVisible"};
};

class TAnalysisPage {
public:
    TAnalysisPage(TAnalysisPageHost &Host, TVXChart &AnalysisChart, TVXChart &DiagnosticChart);

    TAnalysisPageHooks Hooks;
    const TAnalysisPageState &State() const { return FState; }
    const TMethodLists &MethodLists() const { return FLists; }
    TDiagnosticView &DiagnosticView() { return FView; }

    // The active test's active analysis; none without a project or test.
    TAnalysis *ActiveAnalysis() const;
    // Fills the three method lists from the catalogue.
    void BuildMethodLists();
    // Makes A the shown analysis.
    void SetGUIAnalysis(TAnalysis *A);
    // Brings the method list, the method panel and the charts in line with A.
    void SyncAnalysisControls(TAnalysis *A, bool ResetMethodList);

    // User actions.
    // OpenEditor false chooses the method without its editor (the
    // multi-layer model's dialog): the list's highlight moved by the keys.
    void MethodClicked(int Index, bool OpenEditor = true);
    // The method description's link: opens the select-method dialog.
    void MethodLinkActivated(const QString &Anchor);
    void DataSetChecked(int Item, bool Checked);
    void DataSetSelected(int Item, bool Selected);
    void SelectAnalysisDatalist(TDatalist *Series);
    void TabChanged();
    // Header edits.
    void SetName(const QString &Value);
    void SetDate(TDateTime Value);
    void SetMadeBy(const QString &Value);
    void SetEnclosure(const QString &Value);
    void SetUser(const QString &Value);

    // The diagnostic tab's commands.
    void SetDiagnosticAxes();
    // Superposition plot on or off; a refusal leaves it off with a message.
    void SetVariableQ(bool Down);
    void SetIncludeRecovery(bool Down);
    void SetIsometric(bool Checked);
    void SetDiagnosticLog(bool Log);
    // Chooses a flow regime (a TFlowRegime value); "Custom..." asks for the
    // slope. False when the user cancelled.
    bool ChooseFlowRegime(int Regime);
    // Writes the analysis chart into A's chart stream, from its start.
    void StoreChart(TAnalysis *A);
    // The regime of the shown analysis (frNone without one).
    int FlowRegime() const;

private:
    // The line of the data-set list highlighted after Item was ticked or
    // unticked; -1 when no ticked line is left.
    int ShownDataSetAfterCheck(int Item, bool Checked) const;
    // Writes a header field into the shown analysis and the state; the
    // analysis, none without one.
    template <class V>
    TAnalysis *EditHeader(void (TAnalysis::*Set)(V), std::remove_cvref_t<V> TAnalysisPageState::*Field,
                          std::type_identity_t<V> Value);
    void FillDataSets(TAnalysis *A);
    void LoadChart(TAnalysis *A);
    // Limits of the loaded chart that its axes cannot draw become
    // automatic, with a note naming each; the chart is then stored.
    void KeepDrawableLimits(TAnalysis *A);
    bool MethodRunsFitAtOnce(const TAnalysis *A) const;
    // Says in the status list why model curves stay away from the chart: a
    // solution of the pumped well's own drawdown beside another well's data,
    // wells the multi-layer model has not placed in an aquifer.
    void ReportMissingCurves(TAnalysis *A);
    TTest *ActiveTest() const;

    TAnalysisPageHost &FHost;
    TVXChart &FChart;
    TVXChart &FDiagnostic;
    TMethodLists FLists;
    TAnalysisPageState FState;
    TDiagnosticView FView;
};
