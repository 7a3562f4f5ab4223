#pragma once
// The water-level page: the water-level series of the active pumping or slug
// test, the static level and user fields of the selected series, its
// computation matrix in a grid (with the columns of its corrections) beside
// the chart, the reference system in which levels are shown and typed, and
// the context menu that the data grids share. The page keeps no data: the
// grid is filled from the model and every edit is written back into it and
// reported by Changed. Its tool bar adds, edits and deletes the corrections
// shown as grid columns, switches and sets up the series' data filter, and
// sets the chart's mouse mode; a click on a drawn point selects its row.
#include <optional>
#include <QWidget>

#include "chart/chart_mouse.h"
#include "datapages/data_grid_menu.h"
#include "datapages/data_page_logic.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;
class QToolButton;
class TCanvas;
class TDataCorrection;
class TDropZoneGroup;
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
    // Shows the series after an import and says when it lacks its static
    // level, without which its drawdowns stay empty.
    void ShowImported();
    void SelectSeries(TTimeWaterlevel *series);
    TTimeWaterlevel *ActiveWaterlevelList() const;
    // The pumping well chosen in the list while it has no series yet: its
    // levels can be typed, and the first value entered creates its series.
    TWell *PendingWell() const;
    void FillWaterlevelGrid();
    // A level typed in the test's reference system, stored as a depth.
    double WaterlevelToReference(double value, const TTimeWaterlevel &series) const;
    void CheckReferenceSystemItem(TCoordinateSystem cs);
    // The user chose the reference system of the menu item with this tag.
    void ReferenceSystemChosen(int tag);
    // A row of the grid shows a value typed but holds no point (its other
    // value missing): refused as a value not yet taken, with the row named
    // and the focus in its empty cell (no message when quiet). False then.
    // What the incomplete-row texts call the grid and its columns.
    TRowWords RowWords() const;
    bool RefuseIncompleteRow(bool quiet);
    // The value being typed is taken and no row lacks its other value (else
    // the user is told, see RefuseIncompleteRow): a command may then
    // refill the grid or change the series.
    bool RowsTaken();
    bool ShowsIncompleteRow() const;
    // The rows of rect read back (the grid's event; also Edit > Delete).
    void GridWaterlevelsCellsChanged(const TGridRect &rect);
    // The context menu's commands.
    void DataWLSetStaticWlExecute();
    void DataWLSetAst0Execute();
    void DataWLTimeOffsetExecute();
    void DeleteAll();
    // Refresh of the page.
    void BtnRefreshClick() { LBWaterlevelsClick(); }

    // Corrections and the data filter.
    void AddDataCorrectionExecute();
    void AddTrendCorrectionExecute();
    void AddBarometricCorrectionExecute();
    void DeleteCorrectionExecute();
    // Edits the correction of a column (a double click, or its name link).
    void GridWaterlevelsClickCell(int col, int row);
    void GridWaterlevelsAnchorClick(int col, int row, const QString &anchor);
    void DataWLFilterExecute();
    void DataWLEditfilterExecute();
    void OnRedrawFilterData();

    // The chart.
    void InitWaterlevelChart();
    void RetranslateUi();
    void SetWaterlevelAxisLimits();
    void UpdateWaterlevelChartHint();
    void ChartWLStdViewExecute(TChartState state);
    // A mouse press at a paint-box position: the row of the point there.
    void VXChartWaterlevelSubPaintBoxMouseDown(int x, int y);
    void ChartWLAutoscaleExecute();
    void ChartWlCopyExecute();

    QListWidget *LBWaterlevels;
    QLabel *LblStaticWL;
    QLineEdit *EditStaticWL;
    QLabel *LblWLT0;
    QLineEdit *EditWLT0;
    QLabel *LblEditWL;
    QLineEdit *LabeledEditWL;
    QLabel *LblHorzWellPosition;
    QLabel *LblWells;
    QLineEdit *EditHorzWellPosition;
    QToolBar *ToolBarWaterlevel;
    QToolButton *BtnReferenceSystem;
    QMenu *PopupMenuReferenceSystem;
    QAction *imeWaterLevelTOC1, *imeDrawdown1, *imeWaterLevelAMSL1, *imeWaterLevelBench1;
    TDataGrid *GridWaterlevels;
    TVXChartView *VXChartWaterlevel;
    TDataGridMenu *PopupMenuGridDischarge;
    // "Import data..." with the logger import in its drop-down menu; the
    // main window gives it its actions.
    QToolButton *BtnDataImport;
    // The logger drop zones at the page's right edge.
    TDropZoneGroup *DropZoneGroup;
    QAction *AddDataCorrection, *AddTrendCorrection, *AddBarometricCorrection, *DeleteCorrection;
    QAction *DataWLFilter, *DataWLEditfilter;
    QToolButton *BtnDataCorrection, *BtnFilterData, *BtnFilterSettings;
    QMenu *MenuDataCorrection;
    QAction *ChartWLStdView, *ChartWLZoomView, *ChartWLPanView, *ChartWLAutoscale, *ChartWlCopy;
    QToolButton *BtnPointChartWL, *BtnZoomChartWL, *BtnPanChartWL;
    QMenu *PopupMenuChartWL;

signals:
    void Changed();
    // The page shows another series: the navigation follows.
    void SeriesShown();
    // The test's barometric efficiency may have changed.
    void BarometricEfficiencyChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The grid's columns as wide as their texts, narrower captions when the
    // grid has no room for them side by side.
    void FitGridColumns();

private:
    TTest *ActiveTest() const;
    TLevelReference Reference(const TTimeWaterlevel &series) const;
    QString LengthName() const;
    // The static level and the slug test's level at t = 0, typed in the
    // view's reference system (NaN: missing).
    void StoreStaticLevel(double value);
    void StoreLevelAtStart(double value);
    // Gives the static level typed for the pending pumping well to its new
    // series when it differs from the level offered.
    void TakePendingStatic();
    // The series a value entered now goes into: the series shown, or the
    // new series of the pending pumping well, created now. None when there
    // is nothing to hold the value (or the view needs an altitude the well
    // lacks; the message then said so).
    TTimeWaterlevel *SeriesToWrite();
    // The static level offered for the pending pumping well: the one the
    // discharge page holds for the test's single pumping well.
    double PendingStaticLevel() const;
    std::optional<double> PendingShownStatic() const;
    // Grid and chart of the series shown, after a change of its levels.
    void ShowSeriesData();
    void ShowStaticLevel(const TTimeWaterlevel &series);
    // Shows the missing-altitude message when the view needs an altitude
    // the series' well lacks; true then.
    bool RefusedWithoutDatum(const TTimeWaterlevel &series);
    void UpdatePopup(TDataGrid *grid);
    void RefillAfterRead();
    void ShiftTimes(double offset);
    // The correction of the grid's current column, or none.
    TDataCorrection *CurrentColumnCorrection() const;
    // Marks the project changed and shows the corrections and filter again.
    void CorrectionsChanged();
    void ShowFilterState();
    void DrawWaterlevelChart(TCanvas &canvas);

    TProject *FProject = nullptr;
    // The series the grid shows, to tell another series from a refill.
    const TTimeWaterlevel *FShownSeries = nullptr;
    // The static level typed for the pending pumping well, in the view's
    // reference system: held while it is typed, and given to the well's new
    // series only when the edit finishes with it (a refused text creates
    // no series).
    std::optional<double> FPendingStatic;
    QWidget *FLeftColumn = nullptr;
    bool FRefillPending = false;
    // Set by a paste until its cells are read back.
    bool FPasted = false;
    // The line of the series list whose series the grid shows.
    int FShownLine = -1;
};
