#pragma once
// The site-map page of the main window: on the left the list of tests whose
// wells the map shows and the map's controls bar, on the right the map's
// tool bar and the scroll box with the map's paint box. The page shows the
// rows of TMapPage in the bar's widgets and forwards the user's changes to
// it; drawing, zoom, mouse and the tool bar's commands hook in through the
// paint box, the tool bar and the actions below.
#include <QWidget>
#include <functional>

#include "mappage/map_page_logic.h"

class QAction;
class QMouseEvent;
class QLabel;
class QListWidget;
class QMenu;
class QRubberBand;
class QScrollArea;
class QSplitter;
class QToolBar;
class TVXControlsbar;
class TVXControlsPanel;

// The map's paint box: it hands its painting and mouse events to the page.
class TMapPaintBox : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> OnPaint;
    std::function<void(QMouseEvent *)> OnMouseDown, OnMouseMove, OnMouseUp;
    std::function<void()> OnMouseLeave;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

class TMapPageView : public QWidget {
    Q_OBJECT
public:
    // guarded runs a handler and shows an error it raises.
    TMapPageView(TMapPageHooks hooks, std::function<void(const std::function<void()> &)> guarded,
                 QWidget *parent = nullptr);

    TMapPage &Logic() { return FLogic; }
    void SetProject(TProject *project) { FLogic.SetProject(project); }

    // Fills the tests list and the bar from the project.
    void ShowMapSettings();
    // Moves the origin by (-dx, -dy) metres (a mouse drag), repaints and
    // shows the new origin.
    void ShowMapOrigin(double dx, double dy);
    // Sizes the paint box for the map and repaints it.
    void RepaintMap();
    // The project was closed: the list empties.
    void Clear();

    QLabel *AdvPanelTestsInMap = nullptr;
    QListWidget *CLBTestsInMap = nullptr;
    TVXControlsbar *BarMap = nullptr;
    QToolBar *ToolbarMap = nullptr;
    QScrollArea *ScrollBoxMap = nullptr;
    TMapPaintBox *PaintBoxMap = nullptr;
    QRubberBand *ZoomRect = nullptr;
    QMenu *PopupMenuMap = nullptr;
    QAction *ExportGrid = nullptr; // "Export Grid..."
    // The tool bar's commands.
    QAction *BtnMapZoomIn = nullptr, *BtnMapZoomOut = nullptr;
    QAction *FileImportMapImage = nullptr, *ActionDownloadMap = nullptr, *ActionDeleteMapImage = nullptr;
    QAction *ActionMapMoreDetails = nullptr, *ActionMapLessDetails = nullptr;
    QAction *BtnMapRescale = nullptr, *ActionSaveMap = nullptr;
    QAction *ActionSurferScript = nullptr, *ActionSetupSurferScript = nullptr;
    QMenu *PopupMenuMapDetails = nullptr, *PopupMenuSurferScript = nullptr;
    // Enables "Clear Image" and shows "Send to Surfer" as the settings say.
    void UpdateActions();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TMapPageHooks WithViewHooks(TMapPageHooks hooks);
    void CreateToolbar();
    void BuildMapControlsBar();
    // Widens each panel's caption column to its longest caption in the
    // language in force, and keeps the controls room for their values, so
    // that no caption or value is cut off.
    void FitCaptionColumns();
    // The side bar as wide as its rows need (or as the user dragged it),
    // leaving the map at least half of the page.
    void FitSideBar();
    void RetranslateUi();
    // Copies a panel's rows into its widgets, disconnected, so that no change
    // is reported.
    void ShowPanel(int tag);
    void ReadPanel(int tag);
    void OnChangeMapPanel(TVXControlsPanel *panel);
    void OnClickBtnMapPanel(int tag);
    void FillTestsList();
    void PopupMenuMapPopup();

    TMapPage FLogic;
    QWidget *FLeft = nullptr;
    QSplitter *FSplitter = nullptr;
    // The width the side bar takes when the page has room for it.
    int FSideBarWidth = 0;
    bool FSideBarUserSized = false;
    std::function<void(const std::function<void()> &)> FGuarded;
    bool FFilling = false;
};
