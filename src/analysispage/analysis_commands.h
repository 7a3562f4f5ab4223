#pragma once
// The analysis page's commands: creating and duplicating analyses (also the
// step-test analyses of specific capacity, well losses and well
// efficiency), the rules that enable them when a menu opens, the
// dimensionless and recovery-only views with their graph templates,
// applying, saving and deleting graph templates, the small commands that
// hand the shown analysis to one of its dialogs, and the data of the
// scatter diagram. A plain class: the window gives it its navigation list,
// dialogs and other pages through TAnalysisCommandsHost, tests give it
// fakes.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TAnalysis;
class TAnalysisAppearance;
class TAnalysisPage;
class TCanvas;
class TObject;
class TProject;
class TTest;
class TVXChart;

// The choice of the "No data available" dialog of the well-loss command.
enum class TNoDataChoice { Cancel, Enter, Extrapolate };

struct TAnalysisCommandsHost {
    std::function<TProject *()> Project;
    // The window's changed flag.
    std::function<void()> SetChanged;
    // Shows the analysis page (with the window's page-change handling) when
    // it is not shown.
    std::function<void()> ShowAnalysisPage;
    // Appends the analysis's entry to the navigation list; the list selects
    // the entry of what is shown.
    std::function<void(TAnalysis *)> AddNavEntry;
    std::function<void()> SyncNavSelection;
    // The focus goes to the name edit when the header is expanded.
    std::function<void()> FocusName;
    // The discharge page's "treat as" choice is "Step Test".
    std::function<bool()> StepTestChosen;
    // The fit command.
    std::function<void()> RunFit;
    // The "No data available" dialog of the well-loss command.
    std::function<TNoDataChoice()> NoDataDialog;
    // Leads to the discharge-water-level data of the test's first discharge
    // list: Enter focuses the static-level edit, Extrapolate runs the
    // interpolation.
    std::function<void(TTest *, TNoDataChoice)> ShowDischargeWaterlevel;
    // The window's Refresh (the analysis's redraw callback) and the analysis
    // chart's repaint with the changed flag.
    std::function<void()> Refresh, ChartRefresh;
    // The analysis chart is painted again.
    std::function<void()> RepaintChart;
    // The parameter panels of the analysis are built anew, and the
    // analysis's request to rebuild them.
    std::function<void(TAnalysis *)> BuildParameterPanels;
    std::function<void()> RebuildParameterPanels;
    // The type-curve panel's refresh after a curve was added.
    std::function<void(TObject *)> TypeCurveUpdateAdd;
    // The chart's fit line is applied to the analysis's parameters again.
    std::function<void()> ShowWellLossParams;
    // The template menu: one entry appended; filled anew from the names.
    std::function<void(const QString &)> AddTemplateMenuItem;
    std::function<void(const QStringList &)> FillTemplateMenu;
    // The scatter diagram's chart (statistics picture); none without it.
    std::function<TVXChart *()> ScatterChart;
};

class TAnalysisCommands {
public:
    TAnalysisCommands(TAnalysisPage &Page, TVXChart &Chart, TAnalysisAppearance &Appearance,
                      TAnalysisCommandsHost Host);

    TAnalysisAppearance &Appearance() { return FAppearance; }

    // Adds A to the navigation list and, with UpdateGUI, shows it.
    void AddAnalysisToBar(TAnalysis *A, bool UpdateGUI);

    // The creating commands.
    void CreateAnalysisExecute();
    void AnalysisDuplicateExecute();
    void AnalysisWellEffectsExecute();
    void AnalysisSpecificCapacityExecute();
    void AnalysisWellLossesExecute();
    void AnalysisWellEfficiencyExecute();

    // Enabling rules of the Analysis menu and the chart's context menu.
    // The active test is a pumping test with exactly one discharge list.
    bool StepTestCommandsEnabled() const;
    bool CanShowStatistics() const;
    // The fit entry of the two menus: a specific-capacity analysis
    // (well-efficiency analyses included) or one with an active data set,
    // not in the time-drawdown view.
    bool MenuFitEnabled() const;

    // The dimensionless view: the new check state of the command.
    bool AnalysisDimlessExecute(bool Checked);
    void ApplyDimlessTemplate();
    // Graph templates.
    void ApplyGraphTemplate(const QString &SettingsName);
    // Saves the template of the shown analysis under Name (asked and
    // checked by the caller's dialog); a new name gets a menu entry.
    void SaveTemplate(const QString &Name);
    // Deletes the templates, then fills the menu anew.
    void DeleteTemplates(const QStringList &Names);
    // The template names of the file, in file order (read anew).
    QStringList TemplateNames();

    void CBoxRecoveryOnlyClick(bool Checked);

    // The dialog commands.
    void AnalysisTimeRangeExecute();
    void OnRedrawTimeRange();
    void AnalysisExcludeDataExecute();
    void OnRedrawExcludeRules();
    void AnalysisEditCommentExecute();
    void AnalysisDerivativeExecute();
    void AnalysisShowStatsExecute();
    // The new state of the default type curves.
    bool AnalysisShowTypecurvesExecute();
    void AnalysisAddTypecurveExecute();
    void AnalysisApplyPanZoomExecute();
    void AnalysisCalculateReExecute();
    void AnalysisShowMoreParamsExecute();

    // The scatter diagram's data on AChart: the observed against the
    // calculated drawdown of the active data set, drawn by its test. Nothing
    // without an analysis with an active data set or for a straight-line
    // analysis.
    struct TScatterDrawing {
        bool Drawn = false;
        QString WellName;     // the data set's well, for the window caption
        bool Repaint = false; // the axes took new limits: paint again
        std::vector<double> Observed, Calculated; // the points drawn
    };
    TScatterDrawing DrawScatterPoints(TCanvas &ACanvas, TVXChart &AChart);

    // What the window gave it (the wiring test reads it).
    const TAnalysisCommandsHost &Host() const { return FHost; }

private:
    TAnalysis *Active() const;
    TTest *ActiveTest() const;
    // W of the step-test commands: the pumping well of the only discharge
    // list, or none when the test is not a pumping test with one list.
    QString SinglePumpingWellName() const;
    // Adds a step-test analysis with its default axis texts, named
    // Format(NameFormat, W's name), shows it and starts the fit.
    void AddStepAnalysis(std::unique_ptr<TAnalysis> A, const char *NameFormat);

    TAnalysisPage &FPage;
    TVXChart &FChart;
    TAnalysisAppearance &FAppearance;
    TAnalysisCommandsHost FHost;
};
