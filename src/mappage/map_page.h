#pragma once
// The site-map page of the main window: on the left the list of tests whose
// wells the map shows and the map's controls bar, on the right the map's
// tool bar and the scroll box with the map's paint box. The page shows the
// rows of TMapPage in the bar's widgets and forwards the user's changes to
// it; drawing, zoom, mouse and the tool bar's commands hook in through the
// paint box, the tool bar and the actions below.
#include <QWidget>

#include "mappage/map_page_logic.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QScrollArea;
class QToolBar;
class TVXControlsbar;
class TVXControlsPanel;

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
    // The project was closed: the list empties.
    void Clear();

    QLabel *AdvPanelTestsInMap = nullptr;
    QListWidget *CLBTestsInMap = nullptr;
    TVXControlsbar *BarMap = nullptr;
    QToolBar *ToolbarMap = nullptr;
    QScrollArea *ScrollBoxMap = nullptr;
    QWidget *PaintBoxMap = nullptr;
    QMenu *PopupMenuMap = nullptr;
    QAction *ExportGrid = nullptr; // "Export Grid..."

private:
    void BuildMapControlsBar();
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
    std::function<void(const std::function<void()> &)> FGuarded;
    bool FFilling = false;
};
