#pragma once
// The water-level page: the water-level series of the active pumping or slug
// test, the static level and user fields of the selected series, its
// computation matrix in a grid (with the columns of its corrections) beside
// the chart, the reference system in which levels are shown and typed, and
// the context menu that the data grids share. The page keeps no data: the
// grid is filled from the model and every edit is written back into it and
// reported by Changed.
#include <QWidget>

#include "datapages/data_grid_menu.h"
#include "datapages/data_page_logic.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;
class QToolButton;
class TDataGrid;
class TProject;
class TTest;
class TTimeWaterlevel;
class TVXChartView;

class TWaterlevelPage : public QWidget {
    Q_OBJECT
public:
    explicit TWaterlevelPage(QWidget *parent = nullptr);

    // The open project; none empties the page. Not owned.
    void SetProject(TProject *project);

    void SetupWaterlevelPage();
    // A series was chosen, or the page shows the model again.
    void LBWaterlevelsClick();
    void SelectSeries(TTimeWaterlevel *series);
    TTimeWaterlevel *ActiveWaterlevelList() const;
    void FillWaterlevelGrid();
    // A level typed in the test's reference system, stored as a depth.
    double WaterlevelToReference(double value, const TTimeWaterlevel &series) const;
    void CheckReferenceSystemItem(TCoordinateSystem cs);
    // The user chose the reference system of the menu item with this tag.
    void ReferenceSystemChosen(int tag);
    // The rows of rect read back (the grid's event; also Edit > Delete).
    void GridWaterlevelsCellsChanged(const TGridRect &rect);
    // The context menu's commands.
    void DataWLSetStaticWlExecute();
    void DataWLSetAst0Execute();
    void DataWLTimeOffsetExecute();
    void DeleteAll();
    // Refresh of the page.
    void BtnRefreshClick() { LBWaterlevelsClick(); }

    QListWidget *LBWaterlevels;
    QLabel *LblStaticWL;
    QLineEdit *EditStaticWL;
    QLabel *LblWLT0;
    QLineEdit *EditWLT0;
    QLabel *LblEditWL;
    QLineEdit *LabeledEditWL;
    QLabel *LblHorzWellPosition;
    QLineEdit *EditHorzWellPosition;
    QToolBar *ToolBarWaterlevel;
    QToolButton *BtnReferenceSystem;
    QMenu *PopupMenuReferenceSystem;
    QAction *imeWaterLevelTOC1, *imeDrawdown1, *imeWaterLevelAMSL1, *imeWaterLevelBench1;
    TDataGrid *GridWaterlevels;
    TVXChartView *VXChartWaterlevel;
    TDataGridMenu *PopupMenuGridDischarge;

signals:
    void Changed();
    // The page shows another series: the navigation follows.
    void SeriesShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TTest *ActiveTest() const;
    TLevelReference Reference(const TTimeWaterlevel &series) const;
    QString LengthName() const;
    void EditStaticWLChange(const QString &text);
    void EditWLT0Change(const QString &text);
    void ShowStaticLevel(const TTimeWaterlevel &series);
    // Shows the missing-altitude message when the view needs an altitude
    // the series' well lacks; true then.
    bool RefusedWithoutDatum(const TTimeWaterlevel &series);
    void UpdatePopup(TDataGrid *grid);
    void RefillAfterRead();
    void ShiftTimes(double offset);

    TProject *FProject = nullptr;
    bool FRefillPending = false;
};
