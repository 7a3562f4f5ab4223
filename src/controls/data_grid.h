#pragma once
// The data grid of the pages: a table view over TDataGridModel. Its column
// header shows the grid's fixed rows (with merged cells, rich text and
// clickable links), its row header shows column 0 (row numbers, a radio
// button or a check box). Keys: the standard Copy and Paste keys copy and
// paste tab-separated text, Delete clears the selected cells, Ctrl+Delete
// deletes the current row and Insert inserts one after it when allowed, and
// Enter moves down, past the last row appending one when allowed.
#include <functional>
#include <QPointer>
#include <QTableView>

#include "controls/data_grid_model.h"

class TGridHeader;

class TDataGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDataGrid(QWidget *parent = nullptr);

    TDataGridModel &Grid() { return *FModel; }
    const TDataGridModel &Grid() const { return *FModel; }

    // Current cell in grid coordinates; row 0 and column 0 when none.
    int Col() const;
    int Row() const;
    void SetCurrent(int col, int row);
    // The selection's bounding rectangle in grid coordinates (the current
    // cell when nothing is selected).
    TGridRect Selection() const;

    // Column 0 is the row header; other columns are view columns. A width
    // set for column 0 is its least: it grows to the widest row number.
    void SetColWidth(int col, int width);
    int ColWidth(int col) const;
    void SetColumnHidden(int col, bool hidden);
    bool IsColumnHidden(int col) const;
    void SetRowHidden(int row, bool hidden);
    void SetDefaultRowHeight(int height);
    // Height of one fixed row, and the header fitted to its texts.
    void SetFixedRowHeight(int height);
    void FitHeaderToContents();
    // Data columns fitted to their texts, at least minWidth.
    void FitColumnsToContents(int margin = 4, int minWidth = 0);
    // Whole rows are selected by the mouse.
    void SetRowSelect(bool on);
    // A cell's editor is open.
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

    bool AdvanceOnEnter = true;
    // Enter moves along the row, from its last cell to the first of the
    // next row, in place of down the column.
    bool AdvanceAlongRow = false;
    // Enter on the last row appends a row (the model's RowAdded).
    bool AppendOnEnter = false;
    bool AllowInsertRow = false;
    bool AllowDeleteRow = false;
    // A paste at the current cell that the grid's owner takes over (the
    // rows it lands on are made first); true when it was handled.
    std::function<bool(int col, int row, const QString &text)> PasteAt;

    // Clipboard and keys, callable from commands of the window.
    void CopySelection();
    void PasteFromClipboard();
    void ClearSelection();

signals:
    // A link in a cell or a header cell was clicked.
    void AnchorClicked(int col, int row, const QString &anchor);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyMerges();
    void MoveDown();
    void MoveAlongRow();
    // Column 0 at the width set for it, or wider for its widest text.
    void FitRowHeader();
    void ScheduleFitRowHeader();

    TDataGridModel *FModel;
    TGridHeader *FColumnHeader;
    TGridHeader *FRowHeader;
    int FFixedRowHeight = 22;
    int FRowHeaderWidth = 0; // set by SetColWidth(0, ...); 0: the header's own
    bool FRowHeaderFitPending = false;
};

// True when a cell's text is rich text: it starts with '<' and holds a
// '>'. Cells, headers and the delegate share this rule.
bool IsGridHtml(const QString &text);
// The target of the link at pos in HTML text laid out at width; empty when
// there is none.
QString GridAnchorAt(const QString &html, const QFont &font, int width, QPointF pos);
