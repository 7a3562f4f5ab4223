#pragma once
// Binds the wells grid's logic (TWellsGrid) to its view on the test page:
// the grid's signals reach the logic, the logic's layout reaches the view,
// photos dropped on a row and the column hints.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "datapages/wells_grid.h"

class QMessageBox;
class TDataGrid;

class TWellsGridView : public QObject {
    Q_OBJECT
public:
    TWellsGridView(TDataGrid *grid, QObject *parent = nullptr);
    ~TWellsGridView() override;

    TWellsGrid &Logic() { return *FLogic; }
    TDataGrid *Grid() const { return FGrid; }

    // Rebuilds the grid from the model and lays out the view.
    void BuildWellsGrid();
    // Makes the well's row the current one.
    void SelectWellRow(const TWell *well);
    // One warning in the alert window (replacing the one shown).
    void ShowWellAlert(const QString &text);

signals:
    void Changed();
    void TestGroupsChanged();
    void WellNamesChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyLayout();
    void Guarded(const std::function<void()> &action);

    TDataGrid *FGrid;
    // The grid's viewport, which this object filters. The filter compares
    // against this pointer and touches the grid only for its own events:
    // while the grid is destroyed its viewport still sends events here.
    QPointer<QWidget> FViewport;
    std::unique_ptr<TWellsGrid> FLogic;
    QPointer<QMessageBox> FAlert;
};
