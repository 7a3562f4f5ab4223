#pragma once
// The discharge page: the pumping wells of the active pumping test, the
// rate choice of the selected well, and its time–discharge series (or the
// test's discharge–water-level pairs) in a grid beside a chart. The page
// keeps no data: the grid is filled from the model and every edit is written
// back into it and reported by Changed.
#include <QWidget>

#include "datapages/data_page_logic.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;
class TDataGrid;
class TDatalist;
class TProject;
class TPumptest;
class TTimeDischarge;
class TVXChartView;
class TCanvas;

class TDischargePage : public QWidget {
    Q_OBJECT
public:
    explicit TDischargePage(QWidget *parent = nullptr);

    // The open project; none empties the page. Not owned.
    void SetProject(TProject *project);

    // Entering the page: the wells list, then the selected series.
    void SetupDischargePage();
    // The data type or the pumping well was chosen: the grid shows the series.
    void ComboDischargeDataTypeClick();
    // Selects the line of a series and shows it.
    void SelectSeries(TTimeDischarge *series);
    // Shows the rates of series with the focus where the user corrects
    // them: the rate of its point at index in the grid, or, with index -1,
    // its constant rate or the grid's first empty row.
    void FocusRate(TTimeDischarge *series, int index);

    TTimeDischarge *ActiveDischargeList() const;
    bool DischargeWaterlevelShown() const;
    TDatalist *ActiveDischargeWaterlevel() const;
    TCoordinateSystem DischargeReferenceSystem() const;
    // A level typed in the reference system, stored as a depth.
    double DischargeLevelToReference(TCoordinateSystem cs, double value) const;
    void FillDischargeGrid(TDatalist *series);
    // A row of the grid shows a value typed but holds no point (its other
    // value missing): refused as a value not yet taken, with the row named
    // and the focus in its empty cell (no message when quiet). False then.
    bool RefuseIncompleteRow(bool quiet);
    bool ShowsIncompleteRow() const;
    // The rows of rect read back into the shown series (the grid's event;
    // also the Edit > Delete command's).
    void GridDischargeCellsChanged(const TGridRect &rect);
    // "Delete All": the shown series emptied.
    void DeleteAll();
    // The chart recomputes its size and repaints (Refresh).
    // The left column as wide as its texts need, as far as the page allows.
    void FitLeftColumn();
    void RefreshChart();
    // "When creating new analyses, treat as" for the page guard.
    bool StepTestChoiceEnabled() const;
    bool StepTestChosen() const;

    QListWidget *LBDischargeWells = nullptr;
    QGroupBox *GBoxDischargeType = nullptr;
    QRadioButton *RBConstantRate = nullptr, *RBVariableRate = nullptr;
    QLineEdit *EditConstantRate = nullptr;
    QLabel *LblEditDischarge = nullptr;
    QLineEdit *EditDischarge = nullptr;
    QGroupBox *GBoxTreatAs = nullptr;
    QRadioButton *RBasStepTest = nullptr, *RBasConstantRate = nullptr;
    QLabel *LblTreatAsHint = nullptr;
    QLabel *LblAverageRate = nullptr;
    QLabel *LblTreatAs = nullptr, *LblPumpingWells = nullptr;
    QWidget *Panel5 = nullptr;
    QComboBox *ComboDischargeDataType = nullptr, *ComboAltDis = nullptr;
    QLabel *LblStaticDis = nullptr;
    QLineEdit *LblEditStaticDis = nullptr;
    QToolButton *BtnInterpolateQWL = nullptr;
    TDataGrid *GridDischarge = nullptr;
    TVXChartView *VXChartDischarge = nullptr;

signals:
    void Changed();
    // The page shows another series: the navigation follows.
    void SeriesShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The grid's columns as wide as their texts, narrower captions when the
    // grid has no room for them side by side.
    void FitGridColumns();

private:
    TPumptest *ActivePT() const;
    TLevelReference Reference() const;
    void InitDischargeChart();
    void RetranslateUi();
    // The views of a project just opened: time-discharge, stored levels,
    // new analyses as step test.
    void ResetViews();
    // The rate group shows a well's series (none: variable, empty).
    void ShowRate(const TTimeDischarge *series);
    // Enables the controls of a constant or a variable rate.
    void ShowRateKind();
    void RBConstantRateClick();
    // What the incomplete-row texts call the grid shown and its columns.
    TRowWords RowWords() const;
    // Before the switch to a constant rate greys the grid: a row of it
    // that holds one value only is cleared after the user's Yes. False
    // when the user keeps the variable rates.
    bool ClearIncompleteRowsForConstant();
    void ComboAltDisClick(int index);
    // The static level of the discharge-water-level series, typed in the
    // view's reference system (NaN: missing).
    void StoreStaticLevel(double value);
    // The chart's limits and drawing after the constant rate or the rate's
    // kind changed.
    void RefreshConstantRate();
    void BtnInterpolateQWLClick();
    void SetAxisMaxima(const TDatalist &series);
    void AfterDrawChart(TCanvas &canvas);
    void RefillAfterRead();

    TProject *FProject = nullptr;
    // The test and the series the page shows, to tell a new one from a
    // refill of the same.
    const TPumptest *FShownTest = nullptr;
    const TDatalist *FShownSeries = nullptr;
    int FAltIndex = 0;
    bool FRefillPending = false;
    // Set by a paste until its cells are read back.
    bool FPasted = false;
    // The line of the wells list whose series the grid shows.
    int FShownLine = -1;
    // The view of the data-type choice the grid shows.
    int FShownView = 0;
};
