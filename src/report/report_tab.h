#pragma once
// The report tab of the main window: the print preview. On the left the
// check tree of the project's pages under the printer label; on the right
// two tool bars over the scroll box with the paint box on which the selected
// page is drawn. The logic lives in TReportPreview; this widget shows it and
// forwards the user's actions.
#include <QWidget>
#include <functional>

class QSplitter;

#include "platform/required_hook.h"
#include "report/report_preview.h"

class InstanceBus;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QScrollArea;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TPrintInfo;
class TProject;
class TReportTab;

// The paint box: draws the page and passes the mouse to the tab.
class TReportPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TReportPaintBox(TReportTab &tab, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TReportTab &FTab;
};

// What the tab asks of the main window.
struct TReportTabHost {
    TRequiredHook<TProject *()> Project{"TReportTabHost::Project"};
    // The project's file name; empty for a project never saved.
    TRequiredHook<QString()> ProjectFile{"TReportTabHost::ProjectFile"};
    // A report title was edited: the project has changed.
    TRequiredHook<void()> SetChanged{"TReportTabHost::SetChanged"};
    // "Page Header...": the options dialog.
    TRequiredHook<void()> ExecuteOptionsDialog{"TReportTabHost::ExecuteOptionsDialog"};
    // Other running instances are told of a moved user field.
    InstanceBus *Bus = nullptr;
};

class TReportTab : public QWidget {
    Q_OBJECT
public:
    TReportTab(TPrintInfo &printInfo, TReportTabHost host, QWidget *parent = nullptr);
    ~TReportTab() override;

    TReportPreview &Logic() { return FLogic; }
    TPrintInfo &PrintInfo() { return FPrintInfo; }

    // Rebuilds the tree from the project (the tab was entered) and selects
    // the node of the page shown last.
    void BuildReportTree();
    // The project is gone: empty tree, nothing remembered.
    void ClearReportTree();
    // The object of the selected node; none without a selection.
    TObject *SelectedObject() const;
    // Recomputes the mapping and repaints the page.
    void RefreshPage();
    // The printer was chosen anew: its name on the label, the page again.
    void PrinterChanged();

    // The tree's object of a node.
    static TObject *NodeObject(const QTreeWidgetItem *item);

    QLabel *LabelPrinter = nullptr;
    QTreeWidget *ReportTree = nullptr;
    QToolBar *ToolBarZoom = nullptr;
    QToolBar *ToolBarLayout = nullptr;
    QScrollArea *ScrollBoxReport = nullptr;
    TReportPaintBox *PBReport = nullptr;
    QToolButton *BtnZoomReport = nullptr;
    QToolButton *BtnLayout = nullptr;
    QMenu *PopupMenuZoom = nullptr;
    QMenu *PopupMenuLayout = nullptr;
    QMenu *PopupMenuReportTree = nullptr;
    QMenu *ReportTitles = nullptr;
    QActionGroup *ZoomGroup = nullptr;
    QAction *ZoomActions[TReportPreview::ZoomItems] = {};
    QAction *BtnViewFullPage = nullptr, *BtnViewZoomPageWidth = nullptr;
    QAction *BtnPrevPage = nullptr, *BtnNextPage = nullptr;
    QAction *BtnFontSizeIncrease = nullptr, *BtnFontSizeDecrease = nullptr;
    QAction *BtnIncreaseRowHeight = nullptr, *BtnDecreaseRowHeight = nullptr;
    QAction *PageHeader1 = nullptr, *Wells1 = nullptr, *TrendAnalysis1 = nullptr, *Barometriceffects1 = nullptr,
            *Analyses1 = nullptr, *Analysis3 = nullptr, *LugeonTestsSummary1 = nullptr;
    QAction *ChangeAnalysisReportTitle = nullptr, *ChangeWLReportTitle = nullptr,
            *ChangeDischargeReportTitle = nullptr;
    QAction *Expandall1 = nullptr, *Collapseall1 = nullptr, *Selectall1 = nullptr, *Selectnone1 = nullptr;

    // What the window gave it (the wiring test reads it).
    const TReportTabHost &Host() const { return FHost; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The project the tree was built for: its ticks are kept by a rebuild.
    TProject *FTreeProject = nullptr;
    friend class TReportPaintBox;
    void CreateActions();
    void CreateControls();
    void RetranslateUi();
    void PBReportPaint(QPaintEvent *event);
    void PBReportMouseMove(QPoint pixel);
    void PBReportMouseDown(QPoint pixel);
    void PBReportMouseUp(QPoint pixel);
    void ReportTreeChange();
    void SetAllChecks(Qt::CheckState state);
    void UpdatePageButtons();
    TReportDevice ScreenDevice() const;
    // The tree pane is widened so that the nodes' names show in full, up to
    // two fifths of the tab; narrower, the tree scrolls sideways.
    void FitTreeWidth();
    // Runs a handler guarded, then repaints the page.
    template <typename F> void RunAndRefresh(F &&handler);

    TPrintInfo &FPrintInfo;
    QSplitter *FSplitter = nullptr;
    TReportTabHost FHost;
    TReportPreview FLogic;
    bool FPaintErrorPending = false;
};
