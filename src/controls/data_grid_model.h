#pragma once
// The cells of a data grid, addressed as the pages address them: (column,
// row) over the whole grid, where rows 0 .. FixedRows - 1 are header rows and
// column 0 is the fixed column that numbers the rows. The view (TDataGrid)
// shows the header rows as its column header and column 0 as its row header;
// the Qt model indices it sees start at the first data row and column 1.
//
// Cells are stored sparsely. A long series is not copied into cells: a row
// source (TGridRowSource) gives the texts of its rows on demand, and a
// stored text (typed, pasted or written by the page) covers the source's text
// of that cell. Each row keeps its object (the model point it shows) with it
// when rows are inserted or removed.
//
// Every write from code is silent. Only the user's changes (an edit, a paste,
// clearing cells, a removed row) raise CellsChanged, once per action, with
// the rectangle of the cells changed. A pasted text that equals what its
// cell shows changes nothing: the value behind the cell (which may hold more
// digits than it shows) stays as it is, so copying cells and pasting them
// back changes nothing. Within the rectangle reported, ChangedByUser tells
// the cells whose text the action changed.
#include <QAbstractTableModel>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TObject;

// A rectangle of cells, both corners included.
struct TGridRect {
    int Left = 0, Top = 0, Right = -1, Bottom = -1;
    bool IsEmpty() const { return Right < Left || Bottom < Top; }
    bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
    bool operator==(const TGridRect &) const = default;
};

// Roles of the model's data beyond Qt's own, read by the view's delegate.
inline constexpr int GridImageRole = Qt::UserRole + 1;   // QImage of the cell
inline constexpr int GridControlRole = Qt::UserRole + 2; // TCellControl as int
inline constexpr int GridCheckedRole = Qt::UserRole + 3; // bool

// A control drawn in a cell.
enum class TCellControl : unsigned char { None, CheckBox, Radio };

// The editor of a cell: the text editor or a drop-down list of Items that
// accepts list items only.
struct TGridEditor {
    enum Kind { Text, ComboList } Type = Text;
    QStringList Items;
};

// Texts and objects of rows that a model series holds, read on demand.
class TGridRowSource {
public:
    virtual ~TGridRowSource() = default;
    virtual int RowCount() const = 0;
    // Text of column col (1 ..) of source row index.
    virtual QString Text(int col, int index) const = 0;
    // The object of the row (its column-0 object); none by default.
    virtual TObject *Object(int index) const;
};

class TDataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataGridModel(QObject *parent = nullptr);
    ~TDataGridModel() override;

    // --- Shape ---------------------------------------------------------------
    int ColCount() const { return FColCount; }
    int RowCountAll() const { return static_cast<int>(FRows.size()); }
    int FixedRows() const { return FFixedRows; }
    void SetColCount(int count);
    // Rows added at the end are empty; rows removed at the end lose their cells.
    void SetRowCount(int count);
    void SetFixedRows(int count);
    // Rows inserted before row (0 < row ≤ RowCountAll) and removed from row.
    void InsertRows(int row, int count);
    void RemoveRows(int row, int count);
    // Empty rows inserted so that afterwards each of rows (ascending, each
    // from FixedRows to the row count reached) is an empty row, the other
    // rows keeping their order: many rows in one pass.
    void InsertEmptyRows(const std::vector<int> &rows);

    // --- Cells (silent) --------------------------------------------------------
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);
    // The object of a cell; column 0 holds the row's object.
    TObject *Objects(int col, int row) const;
    void SetObjects(int col, int row, TObject *object);
    QColor Colors(int col, int row) const;
    void SetColors(int col, int row, const QColor &color);
    // Colours columns from fromCol to the last one of a row.
    void SetRowColor(int row, const QColor &color, int fromCol = 1);
    // Cells drawn in a bold font (a row of totals).
    bool Bold(int col, int row) const;
    void SetBold(int col, int row, bool bold);
    QImage Image(int col, int row) const;
    void SetImage(int col, int row, const QImage &image);
    Qt::Alignment Alignment(int col, int row) const;
    void SetAlignment(int col, int row, Qt::Alignment alignment);
    TCellControl Control(int col, int row) const;
    bool Checked(int col, int row) const;
    void AddCheckBox(int col, int row, bool checked);
    void AddRadioButton(int col, int row, bool checked);
    void RemoveControl(int col, int row);
    void SetChecked(int col, int row, bool checked);
    // Empties texts, objects, colours, images and controls of the cells of
    // rect (row objects only where column 0 is in rect). Silent.
    void ClearRect(const TGridRect &rect);
    // Every cell that is not fixed.
    void ClearNormalCells();
    // Column 0 of every data row shows its number (1, 2, ...), also of rows
    // added later; a text written into a row's column 0 afterwards shows
    // in its place.
    void NumberRows();

    // Rows firstRow .. firstRow + count - 1 show the source's rows in order,
    // with the source's objects as row objects; their stored cells are
    // dropped. The grid must have those rows. Silent.
    void SetRowSource(std::shared_ptr<const TGridRowSource> source, int firstRow);

    // --- Merged cells ------------------------------------------------------------
    // Joins width × height cells from (col, row); the text, colour and image
    // of the first cell show over all of them.
    void MergeCells(int col, int row, int width, int height);
    void SplitAllCells();
    const std::vector<TGridRect> &Merges() const { return FMerges; }
    // The merge that covers the cell, or an empty rectangle.
    TGridRect MergeAt(int col, int row) const;

    // --- The user's changes ----------------------------------------------------------
    // What pages decide per cell. Unset: every cell that is not fixed can be
    // edited, with the text editor; every pasted cell is taken.
    std::function<bool(int col, int row)> CanEditCell;
    std::function<TGridEditor(int col, int row)> GetEditorType;
    // Asked once before a paste writes its first cell: false refuses the
    // whole paste (the grid has nothing to write its rows into).
    std::function<bool()> CanPaste;
    // May change the text or refuse (false) the cell before a paste writes it.
    std::function<bool(int col, int row, QString &text)> BeforePasteCell;
    // Called once after a paste's last BeforePasteCell, before the pasted
    // cells are announced: what the cells' checks gathered is applied at once.
    std::function<void()> PasteCellsDone;
    // May refuse to delete a row (the user's row deletion).
    std::function<bool(int row)> CanDeleteRow;
    // Pasting beyond the last row adds rows; pasting never adds columns.
    bool ClipboardRowGrow = false;
    // A pasted line without tabs is split as the data Import splits a text
    // file: at semicolons, or else at runs of blanks (the columns of a data
    // series).
    bool PasteSplitsLikeImport = false;

    bool IsEditable(int col, int row) const;
    // A typed text: stored and reported. False when the cell cannot be edited.
    bool EditCell(int col, int row, const QString &text);
    // Tab-separated lines from (col, row) on; cells beyond the last column,
    // beyond the last row (unless ClipboardRowGrow), fixed, not editable and
    // refused cells are passed over, and so are cells that already show the
    // pasted text. Columns for which skipColumn is true (the view's hidden
    // ones) take no field: the next field goes to the next column shown.
    // One CellsChanged with the rectangle of the cells changed (none when
    // no cell changed); returns the rectangle of the block (empty when
    // nothing was pasted).
    TGridRect Paste(const QString &text, int col, int row, const std::function<bool(int col)> &skipColumn = {});
    // The texts of rect as tab-separated lines ("\n" between rows); a
    // link cell gives an empty field. Columns for which skipColumn is true
    // (the view's hidden ones) give no field, as Paste gives them none.
    QString CopyText(const TGridRect &rect, const std::function<bool(int col)> &skipColumn = {}) const;
    // Empties the editable cells of rect that hold a text and may be
    // emptied (CanClearCell), and reports rect; reports nothing when no
    // cell was emptied.
    void ClearCellsByUser(const TGridRect &rect);
    // Whether the Delete key may empty the cell: a cell chosen from a list
    // only when the list holds an empty item.
    bool CanClearCell(int col, int row) const;
    // Whether the user's latest change (the one CellsChanged reports) gave
    // the cell a new text. Cells of the reported rectangle that kept their
    // text (a pasted text equal to the one shown) are false: their values
    // are not read back.
    bool ChangedByUser(int col, int row) const;
    // A check box or radio button clicked: toggled (a radio button turns on
    // and its column's other radio buttons off), then ControlClicked.
    void ClickControl(int col, int row);
    // A row appended by the user (Enter past the last row) or inserted after
    // row; RowAdded reports it.
    int AppendRowByUser();
    int InsertRowByUser(int afterRow);
    // Removes the row when CanDeleteRow allows; RowDeleted reports it.
    bool DeleteRowByUser(int row);
    // A choice in a drop-down list: the text is stored and ComboChanged
    // reports the item's index; then CellsChanged reports the cell.
    void ChooseComboItem(int col, int row, int index);

    // --- QAbstractTableModel ---------------------------------------------------------
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Grid coordinates of a Qt index and back.
    int GridCol(const QModelIndex &index) const { return index.column() + 1; }
    int GridRow(const QModelIndex &index) const { return index.row() + FFixedRows; }
    QModelIndex IndexOf(int col, int row) const { return index(row - FFixedRows, col - 1); }

    // Between BeginUpdate and EndUpdate the views are told of changes once,
    // at the end; calls nest.
    void BeginUpdate();
    void EndUpdate();

signals:
    void CellsChanged(const TGridRect &rect);
    void ControlClicked(int col, int row, bool checked);
    void ComboChanged(int col, int row, int index);
    void RowAdded(int row);
    void RowDeleted(int row);
    // The merges changed; views re-apply their spans.
    void MergesChanged();

private:
    struct TCell {
        QString Text;
        TObject *Object = nullptr;
        QColor Color;
        QImage Image;
        Qt::Alignment Align;
        TCellControl Control = TCellControl::None;
        bool Checked = false;
        bool Bold = false;
        bool HasText = false; // covers the source's text
        unsigned Change = 0;  // the user's change that last gave it a text
    };
    struct TRow {
        TObject *Object = nullptr;
        int SourceIndex = -1;
        std::unique_ptr<std::vector<TCell>> Cells;
    };

    const TCell *CellAt(int col, int row) const;
    TCell &CellRef(int col, int row);
    bool Valid(int col, int row) const;
    void Changed(int col, int row);
    void ChangedRect(const TGridRect &rect);
    void BeginRows(bool insert, int first, int last);
    void EndRows(bool insert);
    // Starts a user's change, and gives a cell its text within it.
    void BeginUserChange();
    void SetTextByUser(int col, int row, QString text);

    int FColCount = 2;
    int FFixedRows = 1;
    std::vector<TRow> FRows;
    std::shared_ptr<const TGridRowSource> FSource;
    std::vector<TGridRect> FMerges;
    bool FNumbered = false;
    int FUpdateLevel = 0;
    bool FPendingReset = false;
    unsigned FUserChange = 0; // number of the user's latest change
};

Q_DECLARE_METATYPE(TGridRect)
