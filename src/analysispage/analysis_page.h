#pragma once
// The analysis page of the main window: the header of the shown analysis
// with its data-set list and method description, and two tabs, the
// diagnostic graph and the analysis graph with the method list. The widgets
// show TAnalysisPage's state and forward the user's actions to it.
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "analysispage/analysis_chart_view.h"
#include "analysispage/analysis_page_logic.h"
#include "platform/required_hook.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QDateEdit;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class QTreeWidgetItem;
class TAnalysisDatalist;
class TVXChartView;
class TChartMatching;
class TVXControlsbar;
class TAnalysisBarView;
class TParamPanels;

// What the page needs of the main window.
struct TAnalysisPageWindow {
    TRequiredHook<TProject *()> Project{"TAnalysisPageWindow::Project"};
    TRequiredHook<void()> SetChanged{"TAnalysisPageWindow::SetChanged"};
    TRequiredHook<void()> UpdateActionStates{"TAnalysisPageWindow::UpdateActionStates"};
    TRequiredHook<void(TAnalysis *)> UpdateNavCaption{"TAnalysisPageWindow::UpdateNavCaption"};
    // The analysis page is the window's active page.
    TRequiredHook<bool()> PageShown{"TAnalysisPageWindow::PageShown"};
    // Empties the first panel of the window's status bar.
    TRequiredHook<void()> ClearStatusPanel{"TAnalysisPageWindow::ClearStatusPanel"};
    // The window's "Derivative..." and "Add type curve..." commands, which
    // the analysis bar's rows of the same names run.
    TRequiredHook<void()> AnalysisDerivative{"TAnalysisPageWindow::AnalysisDerivative"};
    TRequiredHook<void()> AddTypecurve{"TAnalysisPageWindow::AddTypecurve"};
    // The room the paper in use gives a chart on the printed analysis page,
    // in 0.1 mm (see AnalysisChartRoom); unset: no paper known.
    std::function<QSize()> ChartRoom;
};

class TAnalysisPageView : public QWidget, public TAnalysisPageHost {
    Q_OBJECT
public:
    TAnalysisPageView(TAnalysisPageWindow window, QWidget *parent = nullptr);
    ~TAnalysisPageView() override;

    TAnalysisPage &Logic() { return *FLogic; }
    // Rebuilds the data-set list's marker images from the project's marker
    // styles; the number of images.
    int BuildMarkerImages();
    // After a fit of the data set: its parameter panel is opened and kept in
    // view in the bar.
    void ShowFittedValues(TAnalysisDatalist *DataSet);

    // TAnalysisPageHost
    TProject *Project() const override;
    void SetChanged() override;
    void UpdateActionStates() override;
    void UpdateNavCaption(TAnalysis *A) override;
    bool AnalysisPageShown() const override;
    bool DiagnosticTabShown() const override;
    void ShowAnalysisTab() override;
    void LayoutAnalysisChart() override;
    void LayoutDiagnosticChart() override;
    // Both are the one notification NotifyAnalysisChanged.
    void RepaintAnalysisChart() override;
    void RepaintScatterDiagram() override;
    void ShowState() override;
    int SelectMethod(const TMethodList &Entries) override;

    // The controls (named as the window's fields).
    QToolButton *PanelAnaTopCaption = nullptr;
    QScrollArea *PanelAnaTop = nullptr;
    QLineEdit *EditAnaName = nullptr, *EditAnaEvalBy = nullptr, *EditAnaEnc = nullptr;
    QLineEdit *LabeledEditAnalysisUser = nullptr;
    QLabel *LabelAnalysisUser = nullptr;
    QDateEdit *DTAna = nullptr;
    QCheckBox *CBoxRecoveryOnly = nullptr;
    QTreeWidget *LVAnaData = nullptr;
    QGroupBox *AdvPanelMethod = nullptr;
    QLabel *LabelMethod = nullptr;
    QTabWidget *PageControlAnalysis = nullptr;
    QWidget *TabSheetDiagnostic = nullptr, *TabSheetAnalysis = nullptr;
    TVXChartView *VXChartDiagnostic = nullptr;
    TAnalysisChartView *VXChartAnalysis = nullptr;
    QToolBar *ToolBarDiagnostic = nullptr, *ToolBarAnalysis = nullptr;
    QAction *IsometricLayout = nullptr;
    QToolButton *BtnFlowRegime = nullptr, *BtnVariableQ = nullptr, *BtnIncludeRecovery = nullptr;
    QMenu *PopupMenuFlowState = nullptr;
    QRadioButton *RBDiagLogLog = nullptr, *RBDiagLinLog = nullptr;
    QListWidget *ListViewDiag = nullptr;
    QWidget *PanelUserHint = nullptr;
    QLabel *LabelHint2 = nullptr;
    QWidget *PanelAnalysisControls = nullptr;
    QToolButton *LblAnalysisMethod = nullptr;
    QListWidget *LBMethod = nullptr;
    TVXControlsbar *BarAnalysis = nullptr;
    // The fixed panels of BarAnalysis.
    TAnalysisBarView *AnalysisBar = nullptr;
    // The fit command (run by the window) with its drop-down "Fit
    // settings...", and the chart's three mouse modes.
    QAction *AnalysisFitData = nullptr, *AnalysisFitExtended = nullptr;
    QToolButton *BtnFit = nullptr;
    QAction *AnalysisChartStdView = nullptr, *AnalysisChartZoomView = nullptr, *AnalysisChartPanView = nullptr;

    // The chart's standard (analysing) mode.
    void AnalysisChartStdViewExecute();
    // Repaints the analysis chart and marks the project changed.
    void AnalysisChartRefresh();
    // The window's refresh command on this page: the analysis chart repaints,
    // or, while the diagnostic graph is shown, that graph is drawn anew from
    // the active analysis's data sets.
    void RefreshView();
    TChartMatching &Matching() { return *FMatching; }
    // The parameter panels of BarAnalysis.
    TParamPanels *ParamPanels = nullptr;
    // The analysis shown changed in something its views show: its method,
    // its parameters (typed, fitted, matched on the chart), its data sets,
    // the data set chosen, the language. The analysis chart is repainted and
    // AnalysisChanged raised, which every other view derived from the
    // analysis (the scatter diagram, ...) follows. Every path that changes
    // the analysis ends here, so a view connected once follows every act.
    void NotifyAnalysisChanged();
    // A prediction's page: the header's labels speak of scenarios, the
    // tabs, the fit command and "Recovery period only" are hidden and the
    // analysis graph shows. False gives the pumping test's page back.
    void ShowPredictionControls(bool prediction);
    bool PredictionControlsShown() const { return FPrediction; }
    // The header's labels.
    QLabel *LblAnaName = nullptr, *LblAnaEvalBy = nullptr, *LblAnaDate = nullptr, *LblAnaData = nullptr;

    // What the window gave it (the wiring test reads it).
    const TAnalysisPageWindow &Window() const { return FWindow; }

signals:
    // See NotifyAnalysisChanged.
    void AnalysisChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sets the analysis bar's width for its labels and the page's width.
    void FitAnalysisBar();
    QWidget *CreateHeader();
    QWidget *CreateDiagnosticTab();
    QWidget *CreateAnalysisTab();
    void BuildAnalysisBar();
    void BuildAnalysisToolBar();
    void RetranslateUi();
    void ShowDiagnosticPictures();
    void SetHeaderExpanded(bool expanded);
    // A page too low for the header and a chart that reads folds the header
    // to its caption, which opens it again. A header the user folded stays
    // folded at every height; one the user opened on a low page stays open
    // until the page changes between low and high.
    void FoldHeaderForHeight();
    // Shows the bar of the graph tabs only where there is a choice.
    void ShowGraphTabs();
    bool FHeaderFoldedByUser = false, FHeaderLow = false;
    void ToggleMethodList();
    void ShowMethodListState();
    // Lays out the header for the page's width and height.
    void ArrangeHeader();
    // Shares the height of the controls column between the method list and
    // the bar, and keeps the fitted values in view.
    void LayoutControlsColumn();
    // The texts of the header's labels, by FPrediction.
    void RetranslateHeaderLabels();
    void RetranslateTabs();
    // The hint of the method list's entry under pos of its viewport.
    QString MethodListHint(const QPoint &pos) const;
    // Runs a user action; an error becomes a message.
    void Guarded(const std::function<void()> &action);

    TAnalysisPageWindow FWindow;
    std::unique_ptr<TAnalysisPage> FLogic;
    std::unique_ptr<TChartMatching> FMatching;
    std::vector<QIcon> FMarkerImages;
    bool FShowing = false; // the widgets are being filled: no feedback
    // The method under the mouse press was chosen as the press moved the
    // list's current row; the click that ends the press chooses it no more.
    bool FMethodChosenByPress = false;
    // A mouse button is down on the method list: a change of its highlight
    // is the user's click, not a key.
    bool FMethodListPressed = false;
    bool FPrediction = false;
    // The method list as the user left it with its label: open or closed.
    bool FMethodListOpen = true;
    QGridLayout *FHeaderGrid = nullptr;
    QFormLayout *FHeaderForm = nullptr;
    // How the header's fields, data sets and method panel stand: side by
    // side, the method under the other two, or each under the one before.
    enum class THeaderArrangement { Row, MethodBelow, Column };
    THeaderArrangement FHeaderArrangement = THeaderArrangement::Row;
    QVBoxLayout *FHeaderData = nullptr; // the data sets' label and list
    // The parameter panel of the data set fitted last, kept in view.
    QPointer<QWidget> FFittedPanel;
    // The tool bar's entries of BtnFit and of the separator after it.
    std::vector<QAction *> FFitButtons;
};
