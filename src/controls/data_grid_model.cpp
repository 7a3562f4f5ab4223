/*
 * Keeps a grid's rows of sparsely stored cells and translates between grid coordinates and Qt's
 * model indices. Reads go through CellAt, which allocates nothing; writes go through CellRef,
 * which makes the storage, and then through Changed or ChangedRect, which tell the views unless an
 * update is open. Changes of shape alter FRows and FMerges together, inside BeginRows and EndRows
 * or inside BeginUpdate and EndUpdate. A change of text by the user first takes a new number from
 * BeginUserChange, stamps its cells through SetTextByUser, notifies the views and emits
 * CellsChanged last, so that listeners read the finished state.
 */
#include "controls/data_grid_model.h"

#include "controls/data_grid.h"

#include <QFont>
#include <QRegularExpression>

#include <algorithm>
#include <climits>

#include <iterator>

#include "model/format_float.h"

TObject *TGridRowSource::Object(int) const { return nullptr; }

TDataGridModel::TDataGridModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Lets signals that carry a TGridRect pass through queued connections, which need the type
    // registered.
    qRegisterMetaType<TGridRect>();
    // One header row and one data row, matching FFixedRows = 1.
    FRows.resize(2);
}

TDataGridModel::~TDataGridModel() = default;

// ---------------------------------------------------------------------------
// Shape

void TDataGridModel::BeginUpdate()
{
    // Only the outermost call opens the reset; nested calls just raise the level.
    if (FUpdateLevel++ == 0)
        beginResetModel();
}

void TDataGridModel::EndUpdate()
{
    // A call without an open BeginUpdate is ignored. The level is already 0 when the reset ends,
    // so changes made by slots that react to it are announced normally.
    if (FUpdateLevel == 0 || --FUpdateLevel > 0)
        return;
    endResetModel();
    // A reset may have moved or cut merges, so views are asked to apply their spans again after
    // it, whether or not a merge changed.
    emit MergesChanged();
}

void TDataGridModel::SetColCount(int count)
{
    // The fixed column 0 must remain.
    count = std::max(count, 1);
    if (count == FColCount)
        return;
    BeginUpdate();
    FColCount = count;
    // Only shrinking touches stored cells. After growing, CellAt treats the missing columns as
    // empty and CellRef extends a row when it is next written.
    for (TRow &r : FRows)
        if (r.Cells && static_cast<int>(r.Cells->size()) > count)
            r.Cells->resize(count);
    // Merges that start beyond the last column are dropped and those reaching over it are cut:
    // with count 4, a merge over columns 2..5 becomes 2..3.
    std::erase_if(FMerges, [count](const TGridRect &m) { return m.Left >= count; });
    for (TGridRect &m : FMerges)
        m.Right = std::min(m.Right, count - 1);
    EndUpdate();
}

void TDataGridModel::SetRowCount(int count)
{
    // The header rows cannot be removed this way.
    count = std::max(count, FFixedRows);
    const int old = RowCountAll();
    if (count == old)
        return;
    const bool insert = count > old;
    // Qt must hear of the range before FRows changes. Going from 5 to 8 rows or from 8 to 5 both
    // give grid rows 5..7.
    BeginRows(insert, std::min(old, count), std::max(old, count) - 1);
    FRows.resize(count);
    std::erase_if(FMerges, [count](const TGridRect &m) { return m.Top >= count; });
    for (TGridRect &m : FMerges)
        m.Bottom = std::min(m.Bottom, count - 1);
    EndRows(insert);
}

// Views keep their current cell and selection over rows added or removed
// outside an update.
void TDataGridModel::BeginRows(bool insert, int first, int last)
{
    // Inside an update the reset already covers the change, and Qt does not allow row signals to
    // be nested in it.
    if (FUpdateLevel > 0)
        return;
    // Qt counts data rows only, so with one header row the grid rows 5..7 are announced as 4..6.
    if (insert)
        beginInsertRows({}, first - FFixedRows, last - FFixedRows);
    else
        beginRemoveRows({}, first - FFixedRows, last - FFixedRows);
}

void TDataGridModel::EndRows(bool insert)
{
    // Must see the same update level as the matching BeginRows, or Qt's begin and end calls would
    // not pair up.
    if (FUpdateLevel > 0)
        return;
    if (insert)
        endInsertRows();
    else
        endRemoveRows();
    emit MergesChanged();
}

void TDataGridModel::SetFixedRows(int count)
{
    // At least one header row stays, as headerData reads the column titles from row 0.
    count = std::max(count, 1);
    if (count == FFixedRows)
        return;
    // Every Qt row index shifts when the number of header rows changes, so this is a reset. The
    // rows themselves are not moved: a data row simply becomes a header row, or the reverse.
    BeginUpdate();
    FFixedRows = count;
    if (RowCountAll() < count)
        FRows.resize(count);
    EndUpdate();
}

void TDataGridModel::InsertRows(int row, int count)
{
    // A row equal to RowCountAll appends; a position among the header rows or past the end is
    // ignored.
    if (count <= 0 || row < FFixedRows || row > RowCountAll())
        return;
    BeginRows(true, row, row + count - 1);
    // A TRow owns its cells through a unique_ptr and cannot be copied, so empty rows are built
    // here and moved in.
    std::vector<TRow> added(static_cast<size_t>(count));
    FRows.insert(FRows.begin() + row, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    // Merges at or below the insertion point travel with their cells: two rows inserted at 5 move
    // a merge over rows 6..7 to 8..9.
    for (TGridRect &m : FMerges)
        if (m.Top >= row) {
            m.Top += count;
            m.Bottom += count;
        }
    EndRows(true);
}

// Rebuilds the row list in one pass instead of shifting the tail for each insertion. The numbers
// are positions in the result: with a header H, data A, B, C and rows {2, 4}, the outcome is H, A,
// empty, B, empty, C.
void TDataGridModel::InsertEmptyRows(const std::vector<int> &rows)
{
    if (rows.empty())
        return;
    BeginUpdate();
    std::vector<TRow> old = std::move(FRows);
    FRows.clear();
    FRows.reserve(old.size() + rows.size());
    size_t next = 0;
    for (const int row : rows) {
        // Header positions are skipped, and so are positions already filled, which covers
        // duplicates and numbers out of order.
        if (row < FFixedRows || row < static_cast<int>(FRows.size()))
            continue;
        while (static_cast<int>(FRows.size()) < row && next < old.size())
            FRows.push_back(std::move(old[next++]));
        // The old rows have run out before this position, so the gap is filled with empty rows.
        if (static_cast<int>(FRows.size()) < row)
            FRows.resize(static_cast<size_t>(row));
        FRows.emplace_back();
        // Earlier insertions have already moved the merges, so their rows and the position
        // compared here are in the same numbering.
        for (TGridRect &m : FMerges)
            if (m.Top >= row) {
                ++m.Top;
                ++m.Bottom;
            }
    }
    for (; next < old.size(); ++next)
        FRows.push_back(std::move(old[next]));
    EndUpdate();
}

void TDataGridModel::RemoveRows(int row, int count)
{
    if (row < FFixedRows || row >= RowCountAll())
        return;
    // A count reaching past the end is cut to the rows that exist; zero or less removes nothing.
    count = std::min(count, RowCountAll() - row);
    if (count <= 0)
        return;
    BeginRows(false, row, row + count - 1);
    FRows.erase(FRows.begin() + row, FRows.begin() + row + count);
    // Merges starting in the removed rows go before the others are shifted. In the opposite order,
    // removing rows 3..4 would move a merge at 5 up to 3 and then delete it as well.
    std::erase_if(FMerges, [row, count](const TGridRect &m) { return m.Top >= row && m.Top < row + count; });
    for (TGridRect &m : FMerges)
        if (m.Top >= row + count) {
            m.Top -= count;
            m.Bottom -= count;
        }
    EndRows(false);
}

// ---------------------------------------------------------------------------
// Cells

bool TDataGridModel::Valid(int col, int row) const
{
    // Covers the whole grid, header rows and column 0 included.
    return col >= 0 && col < FColCount && row >= 0 && row < RowCountAll();
}

// Null means that nothing is stored there, either because the coordinates are outside the grid or
// because the row has no cell that far. The getters turn it into their defaults, so reading never
// allocates.
const TDataGridModel::TCell *TDataGridModel::CellAt(int col, int row) const
{
    if (!Valid(col, row))
        return nullptr;
    const TRow &r = FRows[static_cast<size_t>(row)];
    if (!r.Cells || col >= static_cast<int>(r.Cells->size()))
        return nullptr;
    return &(*r.Cells)[static_cast<size_t>(col)];
}

// The coordinates must be valid; callers check them first. A row gets cells for all columns at its
// first write, and the reference holds only until that row's cells are resized or dropped.
TDataGridModel::TCell &TDataGridModel::CellRef(int col, int row)
{
    TRow &r = FRows[static_cast<size_t>(row)];
    if (!r.Cells)
        r.Cells = std::make_unique<std::vector<TCell>>();
    if (static_cast<int>(r.Cells->size()) <= col)
        r.Cells->resize(static_cast<size_t>(FColCount));
    return (*r.Cells)[static_cast<size_t>(col)];
}

void TDataGridModel::Changed(int col, int row)
{
    if (FUpdateLevel > 0)
        return;
    // Header sections count from column 1, so column 3 is section 2. The corner cell has no
    // section of its own and falls to section 0.
    if (row < FFixedRows)
        emit headerDataChanged(Qt::Horizontal, std::max(col - 1, 0), std::max(col - 1, 0));
    else if (col == 0)
        emit headerDataChanged(Qt::Vertical, row - FFixedRows, row - FFixedRows);
    else {
        const QModelIndex i = IndexOf(col, row);
        emit dataChanged(i, i);
    }
}

void TDataGridModel::ChangedRect(const TGridRect &rect)
{
    if (FUpdateLevel > 0 || rect.IsEmpty())
        return;
    // Splits the rectangle into header, row header and data parts. With one header row, columns
    // 0..3 by rows 0..4 give horizontal sections 0..2, vertical sections 0..3 and data cells (1,
    // 1) to (3, 4).
    const int top = std::max(rect.Top, FFixedRows), left = std::max(rect.Left, 1);
    if (rect.Top < FFixedRows)
        emit headerDataChanged(Qt::Horizontal, left - 1, rect.Right - 1);
    if (rect.Left == 0 && rect.Bottom >= top)
        emit headerDataChanged(Qt::Vertical, top - FFixedRows, rect.Bottom - FFixedRows);
    if (rect.Bottom >= top && rect.Right >= left)
        emit dataChanged(IndexOf(left, top), IndexOf(rect.Right, rect.Bottom));
}

// Looks for a stored text first, then the row number, then the source. HasText decides, not
// whether the text is empty, so a cell the user emptied stays empty instead of showing the
// source's text again.
QString TDataGridModel::Cells(int col, int row) const
{
    if (const TCell *c = CellAt(col, row); c && c->HasText)
        return c->Text;
    // Counts from the first data row: with two header rows, grid row 2 shows 1.
    if (col == 0 && FNumbered && row >= FFixedRows && row < RowCountAll())
        return QString::number(row - FFixedRows + 1);
    if (Valid(col, row) && col > 0 && FSource) {
        const int index = FRows[static_cast<size_t>(row)].SourceIndex;
        if (index >= 0)
            return FSource->Text(col, index);
    }
    return {};
}

void TDataGridModel::SetCells(int col, int row, const QString &text)
{
    if (!Valid(col, row))
        return;
    TCell &c = CellRef(col, row);
    c.Text = text;
    c.HasText = true;
    Changed(col, row);
}

TObject *TDataGridModel::Objects(int col, int row) const
{
    if (!Valid(col, row))
        return nullptr;
    // The row's object lives in the row itself, so reading or setting it needs no stored cells.
    if (col == 0)
        return FRows[static_cast<size_t>(row)].Object;
    const TCell *c = CellAt(col, row);
    return c ? c->Object : nullptr;
}

// Keeps the bare pointer and never deletes it, so the owner must outlive its use here. No view is
// notified, as data has no role that shows objects.
void TDataGridModel::SetObjects(int col, int row, TObject *object)
{
    if (!Valid(col, row))
        return;
    if (col == 0)
        FRows[static_cast<size_t>(row)].Object = object;
    else
        CellRef(col, row).Object = object;
}

QColor TDataGridModel::Colors(int col, int row) const
{
    const TCell *c = CellAt(col, row);
    return c ? c->Color : QColor();
}

bool TDataGridModel::Bold(int col, int row) const
{
    const TCell *c = CellAt(col, row);
    return c && c->Bold;
}

void TDataGridModel::SetBold(int col, int row, bool bold)
{
    // Leaving early when nothing changes also avoids storing cells just to record that a cell is
    // not bold.
    if (!Valid(col, row) || Bold(col, row) == bold)
        return;
    CellRef(col, row).Bold = bold;
    Changed(col, row);
}

void TDataGridModel::SetColors(int col, int row, const QColor &color)
{
    if (!Valid(col, row))
        return;
    CellRef(col, row).Color = color;
    Changed(col, row);
}

void TDataGridModel::SetRowColor(int row, const QColor &color, int fromCol)
{
    if (!Valid(0, row))
        return;
    // Stores a cell for every column coloured, even where it has no text. An invalid colour
    // removes the background, since data then gives none.
    for (int col = std::max(fromCol, 0); col < FColCount; ++col)
        CellRef(col, row).Color = color;
    ChangedRect({fromCol, row, FColCount - 1, row});
}

QImage TDataGridModel::Image(int col, int row) const
{
    const TCell *c = CellAt(col, row);
    return c ? c->Image : QImage();
}

void TDataGridModel::SetImage(int col, int row, const QImage &image)
{
    if (!Valid(col, row))
        return;
    CellRef(col, row).Image = image;
    Changed(col, row);
}

Qt::Alignment TDataGridModel::Alignment(int col, int row) const
{
    const TCell *c = CellAt(col, row);
    return c ? c->Align : Qt::Alignment();
}

void TDataGridModel::SetAlignment(int col, int row, Qt::Alignment alignment)
{
    if (!Valid(col, row))
        return;
    CellRef(col, row).Align = alignment;
    Changed(col, row);
}

TCellControl TDataGridModel::Control(int col, int row) const
{
    const TCell *c = CellAt(col, row);
    return c ? c->Control : TCellControl::None;
}

bool TDataGridModel::Checked(int col, int row) const
{
    const TCell *c = CellAt(col, row);
    return c && c->Checked;
}

void TDataGridModel::AddCheckBox(int col, int row, bool checked)
{
    if (!Valid(col, row))
        return;
    TCell &c = CellRef(col, row);
    c.Control = TCellControl::CheckBox;
    c.Checked = checked;
    Changed(col, row);
}

void TDataGridModel::AddRadioButton(int col, int row, bool checked)
{
    if (!Valid(col, row))
        return;
    TCell &c = CellRef(col, row);
    c.Control = TCellControl::Radio;
    c.Checked = checked;
    Changed(col, row);
}

void TDataGridModel::RemoveControl(int col, int row)
{
    // Tested before CellRef, so that a cell never stored is not created only to be reset.
    if (CellAt(col, row)) {
        TCell &c = CellRef(col, row);
        c.Control = TCellControl::None;
        c.Checked = false;
        Changed(col, row);
    }
}

void TDataGridModel::SetChecked(int col, int row, bool checked)
{
    // Coordinates outside the grid also report None, so CellRef below gets a valid cell.
    if (Control(col, row) == TCellControl::None)
        return;
    CellRef(col, row).Checked = checked;
    Changed(col, row);
}

void TDataGridModel::ClearRect(const TGridRect &rect)
{
    // The rectangle may reach past the grid; only the part inside it is cleared.
    const int right = std::min(rect.Right, FColCount - 1), bottom = std::min(rect.Bottom, RowCountAll() - 1);
    for (int row = std::max(rect.Top, 0); row <= bottom; ++row) {
        TRow &r = FRows[static_cast<size_t>(row)];
        // With column 0 included, the row also loses its link to the source, and with it the
        // source's texts.
        if (rect.Left <= 0) {
            r.Object = nullptr;
            r.SourceIndex = -1;
        }
        if (!r.Cells)
            continue;
        // A row's stored cells can be fewer than the grid's columns after the grid has grown.
        for (int col = std::max(rect.Left, 0); col <= right && col < static_cast<int>(r.Cells->size()); ++col)
            (*r.Cells)[static_cast<size_t>(col)] = TCell{};
        // A row cleared over its full width gives its storage back.
        if (rect.Left <= 0 && right >= FColCount - 1)
            r.Cells.reset();
    }
    ChangedRect({std::max(rect.Left, 0), std::max(rect.Top, 0), right, bottom});
}

void TDataGridModel::ClearNormalCells()
{
    BeginUpdate();
    // Without a source, emptying the stored cells cannot bring the source's texts back into view.
    FSource.reset();
    ClearRect({1, FFixedRows, FColCount - 1, RowCountAll() - 1});
    // The rectangle above starts at column 1 to keep the texts of column 0, so ClearRect left the
    // row objects and source links; they are dropped here.
    for (size_t row = static_cast<size_t>(FFixedRows); row < FRows.size(); ++row) {
        FRows[row].Object = nullptr;
        FRows[row].SourceIndex = -1;
    }
    EndUpdate();
}

void TDataGridModel::NumberRows()
{
    // The numbers are made when asked for; texts written into column 0
    // before give way to them.
    FNumbered = true;
    // Where cells are stored, element 0 exists, because CellRef sizes a row to the full column
    // count and that is at least 1.
    for (size_t row = static_cast<size_t>(FFixedRows); row < FRows.size(); ++row)
        if (FRows[row].Cells)
            (*FRows[row].Cells)[0].HasText = false;
    if (FUpdateLevel == 0 && RowCountAll() > FFixedRows)
        emit headerDataChanged(Qt::Vertical, 0, RowCountAll() - FFixedRows - 1);
}

void TDataGridModel::SetRowSource(std::shared_ptr<const TGridRowSource> source, int firstRow)
{
    BeginUpdate();
    // There is one source at a time, so links to the previous one must go before the new one is
    // set. A null source just leaves all rows unlinked.
    for (TRow &r : FRows)
        r.SourceIndex = -1;
    FSource = std::move(source);
    if (FSource) {
        // Limited to the rows the grid has: a source of 100 rows placed at row 1 of a 51-row grid
        // shows its first 50. A negative result makes the loop do nothing.
        const int count = std::min(FSource->RowCount(), RowCountAll() - std::max(firstRow, FFixedRows));
        for (int i = 0; i < count; ++i) {
            TRow &r = FRows[static_cast<size_t>(firstRow + i)];
            r.SourceIndex = i;
            // Objects are fetched once, here, while texts are asked for at each read; a source
            // whose objects change has to be set again.
            r.Object = FSource->Object(i);
            r.Cells.reset();
        }
    }
    EndUpdate();
}

// ---------------------------------------------------------------------------
// Merged cells

void TDataGridModel::MergeCells(int col, int row, int width, int height)
{
    if (!Valid(col, row) || width < 1 || height < 1)
        return;
    // Trimmed to the grid: width 5 from column 8 of 10 gives columns 8..9.
    const TGridRect m{col, row, std::min(col + width, FColCount) - 1, std::min(row + height, RowCountAll()) - 1};
    // An existing merge that shares even one cell with the new one is dropped whole.
    std::erase_if(FMerges, [&m](const TGridRect &o) {
        return o.Left <= m.Right && m.Left <= o.Right && o.Top <= m.Bottom && m.Top <= o.Bottom;
    });
    FMerges.push_back(m);
    if (FUpdateLevel == 0)
        emit MergesChanged();
}

void TDataGridModel::SplitAllCells()
{
    FMerges.clear();
    if (FUpdateLevel == 0)
        emit MergesChanged();
}

TGridRect TDataGridModel::MergeAt(int col, int row) const
{
    for (const TGridRect &m : FMerges)
        if (m.Contains(col, row))
            return m;
    return {};
}

// ---------------------------------------------------------------------------
// The user's changes

bool TDataGridModel::IsEditable(int col, int row) const
{
    // A cell with a control is changed by clicking, not by typing. CanEditCell is asked last, so
    // it only sees cells inside the grid that are not fixed.
    if (!Valid(col, row) || col == 0 || row < FFixedRows || Control(col, row) != TCellControl::None)
        return false;
    return !CanEditCell || CanEditCell(col, row);
}

// Gives the coming action its own number. Cells stamped by earlier actions then stop counting as
// changed without being visited.
void TDataGridModel::BeginUserChange()
{
    // 0 stands for no change: a cell written only from code never counts.
    if (++FUserChange == 0)
        ++FUserChange;
}

// Needs a valid cell and a preceding BeginUserChange, and announces nothing: the caller notifies
// once for the whole action.
void TDataGridModel::SetTextByUser(int col, int row, QString text)
{
    TCell &c = CellRef(col, row);
    c.Text = std::move(text);
    c.HasText = true;
    c.Change = FUserChange;
}

bool TDataGridModel::ChangedByUser(int col, int row) const
{
    const TCell *c = CellAt(col, row);
    // Before the first user action both numbers are 0, and without the test every stored cell
    // would count as changed.
    return c && FUserChange != 0 && c->Change == FUserChange;
}

bool TDataGridModel::EditCell(int col, int row, const QString &text)
{
    if (!IsEditable(col, row))
        return false;
    BeginUserChange();
    SetTextByUser(col, row, text);
    Changed(col, row);
    emit CellsChanged({col, row, col, row});
    return true;
}

namespace {

// Semicolons keep empty fields, so "1;;3" gives three; runs of blanks do not, so "  10   20 "
// gives two and a blank line gives none.
QStringList SplitPastedLine(const QString &line, bool likeImport)
{
    if (!likeImport)
        return line.split(u'\t');
    // Semicolons separate fields with a decimal comma, as in Import.
    if (line.contains(u';')) {
        QStringList fields = line.split(u';');
        for (QString &field : fields)
            field = field.trimmed().replace(u',', FormatSettings().DecimalSeparator);
        return fields;
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return line.trimmed().split(blanks, Qt::SkipEmptyParts);
}

} // namespace

TGridRect TDataGridModel::Paste(const QString &text, int col, int row, const std::function<bool(int col)> &skipColumn)
{
    // The lines are read in place, one after the other: a logger's million
    // lines are not copied into a list of lines first. A last line break
    // ends the last line; it does not start an empty one.
    const QStringView all(text);
    // "a\nb\n" holds two breaks, which makes three, less one for the closing break: two lines.
    qsizetype lineCount = all.count(u'\n') + 1;
    if (lineCount > 1 && all.endsWith(u'\n'))
        --lineCount;
    if (!Valid(col, row) || col == 0 || row < FFixedRows)
        return {};
    // Two lines pasted at row 3 end at row 4. The cap keeps lastRow + 1 within int.
    const int lastRow = static_cast<int>(std::min<qsizetype>(row + lineCount - 1, INT_MAX - 1));
    if (ClipboardRowGrow && lastRow >= RowCountAll())
        SetRowCount(lastRow + 1);
    if (CanPaste && !CanPaste())
        return {};
    BeginUserChange();
    // The block reached by the paste: it starts one column wide, grows with the fields and is what
    // the method returns. It includes cells that refuse their text, unlike the rectangle of
    // changed cells below.
    TGridRect rect{col, row, col, std::min(lastRow, RowCountAll() - 1)};
    // The cells whose text changed.
    TGridRect changed;
    QStringList splitFields;
    qsizetype from = 0;
    for (int r = row; r <= rect.Bottom; ++r) {
        // The loop never runs past the last line, because rect.Bottom was limited by the line
        // count; so from still lies within the text here.
        qsizetype to = all.indexOf(u'\n', from);
        if (to < 0)
            to = all.size();
        QStringView line = all.sliced(from, to - from);
        from = to + 1;
        // Text with "\r\n" line ends would otherwise leave a carriage return in the last field.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // A line without a tab is split as Import splits a text file: at
        // semicolons, or else at runs of blanks. Each line on its own, so
        // that tab-, blank- and semicolon-separated lines mix in one paste.
        const bool tabs = !PasteSplitsLikeImport || line.contains(u'\t');
        if (!tabs)
            splitFields = SplitPastedLine(line.toString(), true);
        qsizetype fieldFrom = 0, index = 0;
        // The fields go to the columns the user sees, one after the other:
        // a skipped (hidden) column takes none.
        int target = col;
        for (;; ++target, ++index) {
            QStringView field;
            if (tabs) {
                // Greater than, not equal, so that a closing tab yields a last empty field: "a\t"
                // has size 2, gives "a", then an empty field at 2, and stops at 3.
                if (fieldFrom > line.size())
                    break;
                qsizetype fieldTo = line.indexOf(u'\t', fieldFrom);
                if (fieldTo < 0)
                    fieldTo = line.size();
                field = line.sliced(fieldFrom, fieldTo - fieldFrom);
                fieldFrom = fieldTo + 1;
            } else {
                if (index >= splitFields.size())
                    break;
                field = splitFields[index];
            }
            // With column 3 hidden, two fields pasted at column 2 go to columns 2 and 4.
            while (skipColumn && target < FColCount && skipColumn(target))
                ++target;
            if (target >= FColCount)
                break;
            rect.Right = std::max(rect.Right, target);
            // A cell the user cannot edit (a link, a computed value, a
            // check box) keeps its text.
            if (!IsEditable(target, r))
                continue;
            // A cell that already shows the pasted text keeps its value,
            // which may hold more digits than it shows.
            if (field == Cells(target, r))
                continue;
            QString value = field.toString();
            if (BeforePasteCell && !BeforePasteCell(target, r, value))
                continue;
            // Compared again because BeforePasteCell may have turned the text into the one already
            // shown.
            if (value == Cells(target, r))
                continue;
            SetTextByUser(target, r, std::move(value));
            // The first changed cell has to set the rectangle: taking the minimum with the initial
            // Left and Top of 0 would stretch it to the grid's corner.
            if (changed.IsEmpty())
                changed = {target, r, target, r};
            changed = {std::min(changed.Left, target), std::min(changed.Top, r), std::max(changed.Right, target),
                       std::max(changed.Bottom, r)};
        }
    }
    // Called even when no cell took a new text.
    if (PasteCellsDone)
        PasteCellsDone();
    ChangedRect(rect);
    if (!changed.IsEmpty())
        emit CellsChanged(changed);
    return rect;
}

QString TDataGridModel::CopyText(const TGridRect &rect, const std::function<bool(int col)> &skipColumn) const
{
    QStringList lines;
    // The empty rows kept below the data for typing are no data: a copy
    // ends with the last row that holds a text.
    qsizetype used = 0;
    for (int row = rect.Top; row <= rect.Bottom; ++row) {
        QStringList fields;
        bool any = false;
        // A link (a command such as "create a new well") is no data: it
        // is copied as an empty field, so that a paste makes nothing of it.
        for (int col = rect.Left; col <= rect.Right; ++col) {
            if (skipColumn && skipColumn(col))
                continue;
            const QString text = Cells(col, row);
            fields << (IsGridHtml(text) ? QString() : text);
            any = any || !fields.back().isEmpty();
        }
        lines << fields.join(u'\t');
        if (any)
            used = lines.size();
    }
    // Only trailing empty rows are cut; an empty row between filled ones stays, so the rows below
    // keep their distance. One line is left at least, so a block without texts copies as empty
    // lines' worth of nothing but its first row.
    lines.resize(std::max<qsizetype>(used, 1));
    return lines.join(u'\n');
}

bool TDataGridModel::CanClearCell(int col, int row) const
{
    // A cell chosen from a list holds one of the list's items: an empty text
    // is a choice only where the list offers it. Else the key leaves the
    // cell as it is, as the value behind it (a well's role, its
    // penetration) has no empty state.
    if (!GetEditorType)
        return true;
    const TGridEditor editor = GetEditorType(col, row);
    // Qt treats a null and an empty QString as equal, so an item "" is found too.
    return editor.Type != TGridEditor::ComboList || editor.Items.contains(QString());
}

void TDataGridModel::ClearCellsByUser(const TGridRect &rect)
{
    if (rect.IsEmpty())
        return;
    BeginUserChange();
    bool cleared = false;
    // Header rows, column 0 and anything outside the grid are left out of the clearing.
    for (int row = std::max(rect.Top, FFixedRows); row <= rect.Bottom && row < RowCountAll(); ++row)
        for (int col = std::max(rect.Left, 1); col <= rect.Right && col < FColCount; ++col)
            if (IsEditable(col, row) && !Cells(col, row).isEmpty() && CanClearCell(col, row)) {
                // Stored as an empty text, not removed, so that it still covers the source's text.
                SetTextByUser(col, row, QString());
                cleared = true;
            }
    // Cells that were empty already: nothing changed, nothing to report.
    if (!cleared)
        return;
    // The whole rectangle is reported; ChangedByUser picks out the cells actually emptied.
    ChangedRect(rect);
    emit CellsChanged(rect);
}

void TDataGridModel::ClickControl(int col, int row)
{
    const TCellControl control = Control(col, row);
    if (control == TCellControl::None)
        return;
    if (control == TCellControl::Radio) {
        // All radio buttons in the data rows of a column form one group. Those switched off raise
        // no ControlClicked of their own.
        for (int r = FFixedRows; r < RowCountAll(); ++r)
            if (r != row && Control(col, r) == TCellControl::Radio && Checked(col, r))
                SetChecked(col, r, false);
        // Set, not toggled: clicking a radio button that is on leaves it on.
        SetChecked(col, row, true);
    } else {
        SetChecked(col, row, !Checked(col, row));
    }
    emit ControlClicked(col, row, Checked(col, row));
}

int TDataGridModel::AppendRowByUser()
{
    const int row = RowCountAll();
    SetRowCount(row + 1);
    emit RowAdded(row);
    return row;
}

int TDataGridModel::InsertRowByUser(int afterRow)
{
    // An afterRow among the header rows inserts before the first data row, and one past the end
    // appends.
    const int row = std::clamp(afterRow + 1, FFixedRows, RowCountAll());
    InsertRows(row, 1);
    emit RowAdded(row);
    return row;
}

bool TDataGridModel::DeleteRowByUser(int row)
{
    if (row < FFixedRows || row >= RowCountAll() || (CanDeleteRow && !CanDeleteRow(row)))
        return false;
    RemoveRows(row, 1);
    // Sent after the removal: the number now belongs to the row that followed, if there is one,
    // and the removed row's object can no longer be read from the model.
    emit RowDeleted(row);
    return true;
}

void TDataGridModel::ChooseComboItem(int col, int row, int index)
{
    if (!IsEditable(col, row) || !GetEditorType)
        return;
    const TGridEditor editor = GetEditorType(col, row);
    // The index is checked against the list as GetEditorType gives it now.
    if (index < 0 || index >= editor.Items.size())
        return;
    BeginUserChange();
    SetTextByUser(col, row, editor.Items[index]);
    Changed(col, row);
    emit ComboChanged(col, row, index);
    emit CellsChanged({col, row, col, row});
}

// ---------------------------------------------------------------------------
// QAbstractTableModel

int TDataGridModel::rowCount(const QModelIndex &parent) const
{
    // Cells of a table have no children, so a valid parent gives 0. Header rows are not counted.
    return parent.isValid() ? 0 : RowCountAll() - FFixedRows;
}

int TDataGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FColCount - 1;
}

QVariant TDataGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = GridCol(index), row = GridRow(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Cells(col, row);
    case Qt::BackgroundRole:
        // An invalid colour means none was set; the empty result leaves the background to the
        // view.
        if (const QColor c = Colors(col, row); c.isValid())
            return c;
        return {};
    case Qt::FontRole:
        if (Bold(col, row)) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (const Qt::Alignment a = Alignment(col, row); a != Qt::Alignment())
            return QVariant::fromValue(a);
        return {};
    case GridImageRole:
        if (const TCell *c = CellAt(col, row); c && !c->Image.isNull())
            return c->Image;
        return {};
    case GridControlRole:
        return static_cast<int>(Control(col, row));
    case GridCheckedRole:
        return Checked(col, row);
    default:
        return {};
    }
}

bool TDataGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int col = GridCol(index), row = GridRow(index);
    // Closing an editor without altering the text succeeds but is no user change, so a source's
    // text is not replaced by a stored copy and nothing is reported.
    if (Cells(col, row) == value.toString())
        return true;
    return EditCell(col, row, value.toString());
}

Qt::ItemFlags TDataGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells that cannot be edited can still be selected.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (IsEditable(GridCol(index), GridRow(index)))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TDataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // With one header row, section 0 is grid row 1. Horizontal titles come from row 0 alone, even
    // when there are more header rows.
    if (orientation == Qt::Vertical)
        return Cells(0, section + FFixedRows);
    return Cells(section + 1, 0);
}
