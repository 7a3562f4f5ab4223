#pragma once
// The Lugeon data page: the counts of steps and readings, the analyst and
// the analysis date, the display digits in a collapsible panel, the data
// grid with its computed columns, the three diagrams in closable panels with
// the interpretation buttons, and the interpretation text. The page keeps
// no data: everything is read from and written to the project's active
// Lugeon test, and each edit reports Changed.
#include <QWidget>
#include <array>

#include "analysis/lugeon_diagrams.h"
#include "datapages/lugeon_page_logic.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class TDataGrid;
class TProject;
class TVXChartView;

class TLugeonPage : public QWidget {
    Q_OBJECT
public:
    explicit TLugeonPage(QWidget *parent = nullptr);

    // The open project; none closes it. Not owned.
    void SetProject(TProject *project);
    TLugeonTest *ActiveTest() const;
    const TLugeonPageLogic &Logic() const { return FLogic; }

    // Rebuilds the page from the active Lugeon test (silently).
    void FillLugeonGrid();
    // The computed columns and the average row, then the diagrams' axes and
    // repaints.
    void FillLugeonResults();

    // The diagram panels that the View menu shows and hides.
    QWidget *DiagramPanel(TLugeonDiagram kind) const;
    void ToggleDiagram(TLugeonDiagram kind);
    TVXChartView *Diagram(TLugeonDiagram kind) const;
    // "Delete All" of the data grids' menu: every step of the active test is
    // cleared and the page rebuilt.
    void DeleteAllData();
    // Copies a diagram with its data to the clipboard.
    void CopyDiagram(TLugeonDiagram kind);

    QSpinBox *SpinEditNumSteps, *SpinEditNumFlow;
    QLineEdit *EdtWDAnaylsisPerf;
    QDateEdit *WdAnalysisDate;
    QToolButton *AdvPanelDigitsCaption;
    QFrame *AdvPanelDigits;
    QSpinBox *SEditDigitsPressure, *SEditDigitsVolume, *SEditDigitsConduc1, *SEditDigitsCondu2, *SEditDigitsLugeon,
        *SEditDigitsLength;
    QLabel *LabelVolumeDigits;
    QCheckBox *CBoxSFconduc1, *CBoxSFconduc2;
    TDataGrid *GridData;
    // Why results of the grid are blank (a value the results need is
    // missing or breaks its rule); hidden while every result can be computed.
    QLabel *LblResultsProblem;
    QPlainTextEdit *MemoLugeonTestInterpretation;

signals:
    // The active test changed (the window's IsChanged).
    void Changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The reason of blank results under the counts, or none.
    void ShowResultsProblem();
    // Where the page has less room than the three diagrams side by side
    // need, the fields stand in one column and the diagrams one below the other, so
    // that the page scrolls down only; at the full width, two columns of
    // fields and a row of diagrams.
    void ArrangeForWidth(int room);
    QWidget *MakeDiagramPanel(TLugeonDiagram kind, const char *caption, bool withButtons);
    void RetranslateUi();
    void GridDataCellsChanged(const TGridRect &rect);
    void CountChanged();
    void DigitsChanged();
    void Interpret(int behaviour);
    void SetColumnWidths();
    // The grid no higher than its rows need, and ending above the page's
    // lower edge where the page scrolls down: a grid that scrolls its
    // columns sideways shows its scroll bar under its rows, in sight.
    void FitGridHeight();
    void RepaintDiagrams();

    TProject *FProject = nullptr;
    TLugeonPageLogic FLogic;
    std::array<TVXChartView *, 3> FCharts{};
    std::array<QWidget *, 3> FPanels{};
    QGridLayout *FCounts = nullptr, *FDiagrams = nullptr;
    // The row of the digits panel's caption.
    QHBoxLayout *FDigitsCaption = nullptr;
    QWidget *FBody = nullptr, *FScroll = nullptr;
    // The fields of the two columns: the label and its field per row.
    std::array<QWidget *, 4> FCountLabels{}, FCountFields{};
    bool FStacked = false;
    bool FFilling = false;
};
