#pragma once
#include <functional>
// "Extrapolate Discharge -  water level data": the step-test extrapolation
// dialog. It shows the pumping well's water levels with the straight line of
// each pumping step (drawdown against log time) and the table of increments
// and cumulative drawdowns that ComputeQWLSteps works out from the step
// count, intervals and point counts the user enters.
#include <QDialog>
#include <vector>

#include "analysis/qwl_dialog.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class TCanvas;
class TDataGrid;
struct TGridRect;
class TVXChartView;

class TDlgQWL : public QDialog {
    Q_OBJECT
public:
    explicit TDlgQWL(QWidget *parent = nullptr);

    // Takes the opener's inputs: series, captions, headers, step range and
    // the stored columns 5 and 6.
    void Load(const TQWLEdit &edit);
    // Shrinks the dialog to the room its screen has, and centres it on the
    // window that opened it.
    void FitIntoScreen();
    // Hands back the step count and the grid.
    void Store(TQWLEdit &edit) const;

    // Axis ranges from the data, then a repaint.
    void SetChartRanges();
    // Recomputes the table from the inputs (as a repaint of the chart does).
    void Recompute();
    // "Set as column value": the current cell's text in every data row of its column.
    void SetColumnValue();
    // "Set line width": asks for the width of the drawn lines.
    void SetLineWidth();

    int LineWidth = 3;

    QLabel *AdvPanel1;
    // Why the chart is empty (TQWLEdit::Notice); hidden when it has data.
    QLabel *LblNotice;
    TVXChartView *VXChart;
    QSpinBox *EditNumberQ;
    QCheckBox *CBoxDeltaS, *CBoxDeltaT;
    QPushButton *BtnRefresh;
    TDataGrid *GridData;
    QDialogButtonBox *FrameOKCancel1;
    QMenu *PopupMenuChart, *PopupMenuGrid;
    QAction *Setlinewidth1, *Setcolumn1;

    // Asked on OK with the computed table (TQWLEdit::Check).
    std::function<QString(const QList<QStringList> &grid)> Check;

    // OK: the table is computed from the last inputs; a step the opener
    // cannot take keeps the dialog open with a message.
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void VXChartAfterDrawChart(TCanvas &canvas);
    void Repaint();
    // Typed Δt and point counts in rect that cannot be used: a message
    // names them, and their cells show the values computed with.
    void RefuseUnusableCells(const TGridRect &rect);
    // The grid's cells as the computation sees them, and back.
    QList<QStringList> ReadGrid() const;
    void WriteGrid(const QList<QStringList> &grid);

    TQWLData FData;
    std::vector<TQWLStep> FSteps;
    // The last Δt and point count taken, by row: a refused cell shows them again.
    QList<QStringList> FHeld;
};

// Why the text in column col (5: Δt, 6: # data points) of step row of the
// extrapolation table cannot be taken, by the values' rules: Δt lies within
// its step, a point count is a whole number from 2 to the water levels the
// step holds. Empty when it can, or when the cell is empty (the table
// computes with its default then).
QString QWLCellProblem(const TQWLData &data, const QList<QStringList> &grid, int col, int row);

// Shows TDlgQWL for the pumping test's extrapolation; installed at start-up.
class TQtQWLDialog : public TQWLDialog {
public:
    bool Execute(TQWLEdit &edit) override;
};
