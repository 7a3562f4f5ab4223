/*
 * Shows a TDataGridModel as a table: its fixed rows and column 0 are painted by two header views,
 * and the other cells go through a delegate. Grid coordinates count the fixed rows and column 0
 * while view coordinates do not, so code crossing between them shifts columns by one and rows by
 * FixedRows(). Clicks on controls, combo choices, pastes, clears and row changes are handed to the
 * model. In return the model's reset, row, header and merge signals bring the header heights, the
 * row header's width and the view's spans up to date.
 */
#include "controls/data_grid.h"
#include "controls/scroll_reveal.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

namespace {

// Cells keep this space between their border and a picture or text.
constexpr int CellMargin = 3;

// A heading as the grid wraps it: a unit in brackets ("[l/s]", "[m³/h]")
// stays on one line, so no break falls after its "/" or on a space in it.
QString WholeUnits(const QString &text)
{
    QString out;
    // Room for four word joiners; a text with more of them only makes the string grow.
    out.reserve(text.size() + 4);
    // Counts open brackets, so a nested pair stays protected until the outermost one closes. A
    // stray "]" is ignored and cannot push the count below zero, and a "[" left open protects the
    // rest of the text.
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']') && depth > 0)
            --depth;
        if (depth > 0 && c == QLatin1Char(' ')) {
            // A no-break space (U+00A0) also survives the split on plain spaces in WidestWord:
            // "Flow [m³ / h]" is measured there as "Flow" and the whole bracket.
            out += QChar(0x00A0);
            continue;
        }
        out += c;
        if (depth > 0 && (c == QLatin1Char('/') || c == QLatin1Char('-')))
            out += QChar(0x2060); // word joiner: no break after it
    }
    return out;
}

// The widest part of a heading that no wrap may split: a word or a unit.
int WidestWord(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    // Measured in the same form that is wrapped and painted, joiners included. An empty text gives
    // 0.
    const QString whole = WholeUnits(text);
    for (const QString &line : whole.split(QLatin1Char('\n')))
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, fm.horizontalAdvance(word));
    return widest;
}

// Drawing, link lookup and height fitting all lay their HTML out through here. A different font,
// margin or width in one of them would wrap the lines at other places than in the rest.
void LayoutHtml(QTextDocument &doc, const QString &html, const QFont &font, int width)
{
    doc.setDefaultFont(font);
    doc.setDocumentMargin(CellMargin);
    doc.setHtml(html);
    // The width includes the document margin on both sides: at 100 pixels the lines wrap at 100 -
    // 2 * 3 = 94.
    doc.setTextWidth(width);
}

// Of the alignment only the vertical centring is used; the horizontal placing comes from the HTML
// itself.
void DrawHtml(QPainter *painter, const QRect &rect, const QString &html, const QFont &font, Qt::Alignment align)
{
    QTextDocument doc;
    LayoutHtml(doc, html, font, rect.width());
    painter->save();
    // Intersecting keeps a clip the caller has set, such as the slice of a merged heading in
    // paintSection. It is set before the translation because rect is in the caller's coordinates.
    painter->setClipRect(rect, Qt::IntersectClip);
    int top = rect.top();
    // A document 20 high in a cell of 30 moves down by 5. One of 40 would give -5, so it starts at
    // the top instead and the clip cuts its end.
    if (align & Qt::AlignVCenter)
        top += std::max(0, (rect.height() - static_cast<int>(doc.size().height())) / 2);
    painter->translate(rect.left(), top);
    doc.drawContents(painter);
    painter->restore();
}

// A picture shrunk into the cell with its aspect kept, left-aligned and
// vertically centred.
void DrawCellImage(QPainter *painter, const QRect &rect, const QImage &image)
{
    const QRect room = rect.adjusted(CellMargin, CellMargin, -CellMargin, -CellMargin);
    QSize size = image.size();
    // A picture is shrunk but not enlarged. One of 200 x 100 in a room of 50 x 40 becomes 50 x 25
    // and starts (40 - 25) / 2 = 7 pixels below the room's top.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.size(), Qt::KeepAspectRatio);
    const QRect target(room.left(), room.top() + (room.height() - size.height()) / 2, size.width(), size.height());
    painter->drawImage(target, image);
}

// The box has the style's own indicator size and is centred vertically. With left it stands one
// margin from the border, leaving room for a text; otherwise it is centred: in a cell 64 wide from
// x = 0 the centre is 31, and a box 13 wide starts at 31 - 6 = 25.
QRect IndicatorRect(const QStyle *style, const QRect &cell, TCellControl control, bool left)
{
    const int w = style->pixelMetric(control == TCellControl::Radio ? QStyle::PM_ExclusiveIndicatorWidth
                                                                     : QStyle::PM_IndicatorWidth);
    const int h = style->pixelMetric(control == TCellControl::Radio ? QStyle::PM_ExclusiveIndicatorHeight
                                                                     : QStyle::PM_IndicatorHeight);
    const int x = left ? cell.left() + CellMargin : cell.center().x() - w / 2;
    return {x, cell.center().y() - h / 2, w, h};
}

void DrawIndicator(QPainter *painter, const QStyle *style, const QRect &box, TCellControl control, bool checked,
                   const QWidget *widget)
{
    QStyleOptionButton opt;
    opt.rect = box;
    // The box is marked enabled whatever the state of the widget, and carries exactly one of On
    // and Off.
    opt.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(control == TCellControl::Radio ? QStyle::PE_IndicatorRadioButton
                                                        : QStyle::PE_IndicatorCheckBox,
                         &opt, painter, widget);
}

// Null when the index is invalid or belongs to a model of another class, so callers test the
// result. The cast drops the const that QModelIndex::model() adds, because clicks and choices
// change the model.
TDataGridModel *GridModelOf(const QModelIndex &index)
{
    return qobject_cast<TDataGridModel *>(const_cast<QAbstractItemModel *>(index.model()));
}

} // namespace

bool IsGridHtml(const QString &text)
{
    // A typed "<0.01" stays plain text.
    return text.startsWith(u'<') && text.contains(u'>');
}

// Lays the text out anew on each call. The position counts from the top-left corner of that
// layout, margin included, so callers subtract the cell's corner from the mouse position first.
QString GridAnchorAt(const QString &html, const QFont &font, int width, QPointF pos)
{
    QTextDocument doc;
    LayoutHtml(doc, html, font, width);
    return doc.documentLayout()->anchorAt(pos);
}

// ---------------------------------------------------------------------------
// Headers: the fixed rows above the columns, and column 0 beside the rows.

class TGridHeader : public QHeaderView {
public:
    TGridHeader(Qt::Orientation orientation, TDataGrid *grid) : QHeaderView(orientation, grid), FGrid(grid)
    {
        // A header view made by hand is not clickable by default, unlike those QTableView makes
        // itself; without this a press on a heading would select no column or row.
        setSectionsClickable(true);
        setHighlightSections(false);
    }

    std::vector<int> RowHeights; // of the fixed rows (column header only)

    int FixedRowTop(int fixedRow) const
    {
        // An index at or past the end gives the height of all the fixed rows, which sizeHint and
        // the corner's painting rely on. With heights 22 and 40, row 1 starts at 22 and index 2
        // gives 62.
        return std::accumulate(RowHeights.begin(), RowHeights.begin() + std::min<size_t>(fixedRow, RowHeights.size()), 0);
    }
    int FixedRowHeight(int fixedRow) const
    {
        // A fixed row that has no entry yet counts as 22 pixels, the initial value of
        // FFixedRowHeight.
        return fixedRow < static_cast<int>(RowHeights.size()) ? RowHeights[static_cast<size_t>(fixedRow)] : 22;
    }
    // The fixed row at y, or -1.
    int FixedRowAt(int y) const
    {
        // The lower edge belongs to the next row: with heights 22 and 40, y = 21 is row 0, y = 22
        // is row 1 and y = 62 gives -1.
        for (int r = 0, top = 0; r < static_cast<int>(RowHeights.size()); top += RowHeights[static_cast<size_t>(r)], ++r)
            if (y >= top && y < top + RowHeights[static_cast<size_t>(r)])
                return r;
        return -1;
    }
    // The rectangle of header cell (col, fixedRow) in viewport coordinates,
    // spread over its merge.
    QRect CellRect(int col, int fixedRow) const
    {
        const TDataGridModel &m = FGrid->Grid();
        TGridRect span = m.MergeAt(col, fixedRow);
        // A cell outside any merge is treated as a merge of itself, so one calculation serves
        // both.
        if (span.IsEmpty())
            span = {col, fixedRow, col, fixedRow};
        int width = 0;
        // Column 0 has no section in this header, so a merge over columns 0 to 2 is as wide as
        // sections 0 and 1. Hidden sections add nothing, as their size is 0.
        for (int c = std::max(span.Left, 1); c <= span.Right; ++c)
            width += sectionSize(c - 1);
        int height = 0;
        for (int r = span.Top; r <= span.Bottom; ++r)
            height += FixedRowHeight(r);
        // The left edge can lie outside the viewport when the first column of a merge is scrolled
        // away. Each section of the merge still gets the same rectangle, which paintSection needs.
        return {sectionViewportPosition(std::max(span.Left, 1) - 1), FixedRowTop(span.Top), width, height};
    }

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        // The view takes the header's height from this hint, so code that later changes RowHeights
        // follows it with updateGeometry and updateGeometries. Without fixed rows the height is 0.
        if (orientation() == Qt::Horizontal)
            s.setHeight(FixedRowTop(static_cast<int>(RowHeights.size())));
        return s;
    }

    // Paints one header cell: the section's background and its text, rich
    // text or a control.
    static void PaintCell(QPainter *painter, const QWidget *widget, const QRect &rect, const TDataGridModel &m, int col,
                          int row)
    {
        // Static, so that the corner's event filter can paint column 0 with it too: there the
        // painter works on the corner while style, font and palette come from the header passed as
        // widget.
        QStyleOptionHeader opt;
        opt.initFrom(widget);
        opt.rect = rect;
        opt.state |= QStyle::State_Raised;
        widget->style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, widget);
        QRect textRect = rect;
        if (const TCellControl control = m.Control(col, row); control != TCellControl::None) {
            const QRect box = IndicatorRect(widget->style(), rect, control, true);
            DrawIndicator(painter, widget->style(), box, control, m.Checked(col, row), widget);
            textRect.setLeft(box.right() + CellMargin);
        }
        const QString text = m.Cells(col, row);
        Qt::Alignment align = m.Alignment(col, row);
        // A zero alignment from the model is drawn centred both ways.
        if (align == Qt::Alignment())
            align = Qt::AlignCenter;
        if (IsGridHtml(text)) {
            DrawHtml(painter, textRect, text, widget->font(), align);
        } else {
            painter->setPen(widget->palette().color(QPalette::ButtonText));
            // The side margins and the WholeUnits form are those FitHeaderToContents measures
            // with; changed here alone, lines could wrap differently and be cut off.
            painter->drawText(textRect.adjusted(CellMargin, 0, -CellMargin, 0), static_cast<int>(align) | Qt::TextWordWrap,
                              WholeUnits(text));
        }
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        const TDataGridModel &m = FGrid->Grid();
        if (orientation() == Qt::Vertical) {
            // Section 0 of the row header is the first data row, just below the fixed rows.
            const int row = logicalIndex + m.FixedRows();
            // Column 0 of a merged data row belongs to the merge's cells.
            PaintCell(painter, this, rect, m, 0, row);
            return;
        }
        const int col = logicalIndex + 1;
        for (int r = 0; r < m.FixedRows(); ++r) {
            // Qt paints section by section, so a merged heading is drawn once for every section
            // and fixed row it crosses. Each time it is drawn at its full rectangle, with the
            // merge's top-left contents, but clipped to this slice; the slices join into one text.
            const QRect slice(rect.left(), FixedRowTop(r), rect.width(), FixedRowHeight(r));
            painter->save();
            painter->setClipRect(slice);
            const TGridRect span = m.MergeAt(col, r);
            PaintCell(painter, this, CellRect(col, r), m, span.IsEmpty() ? col : span.Left,
                      span.IsEmpty() ? r : span.Top);
            painter->restore();
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const TDataGridModel &m = FGrid->Grid();
        // -1 when the press falls beyond the last section; it then goes to the base class.
        const int section = logicalIndexAt(event->position().toPoint());
        if (section >= 0 && event->button() == Qt::LeftButton) {
            if (orientation() == Qt::Vertical) {
                const int row = section + m.FixedRows();
                // A control in column 0 takes the press for itself: returning before the base
                // class keeps the row from being selected as well.
                if (m.Control(0, row) != TCellControl::None) {
                    FGrid->Grid().ClickControl(0, row);
                    return;
                }
            } else if (const int r = FixedRowAt(event->position().toPoint().y()); r >= 0) {
                // A press anywhere on a merge counts for its top-left cell, the one whose text is
                // painted, and that cell is also the one reported with the link.
                TGridRect span = m.MergeAt(section + 1, r);
                if (span.IsEmpty())
                    span = {section + 1, r, section + 1, r};
                const QString text = m.Cells(span.Left, span.Top);
                if (IsGridHtml(text)) {
                    const QRect cell = CellRect(section + 1, r);
                    const QString anchor =
                        GridAnchorAt(text, font(), cell.width(), event->position() - QPointF(cell.topLeft()));
                    if (!anchor.isEmpty()) {
                        // The base class does not see a press on a link, so it neither selects the
                        // column nor starts a resize.
                        emit FGrid->AnchorClicked(span.Left, span.Top, anchor);
                        return;
                    }
                }
            }
        }
        QHeaderView::mousePressEvent(event);
    }

private:
    TDataGrid *FGrid;
};

// ---------------------------------------------------------------------------
// Cells: pictures, controls, rich text and the drop-down editor.

namespace {

// Painting reads the control, its check state, the picture and the text through the index's roles
// and needs no cast to the model. Clicks and the drop-down list go through GridModelOf, because
// they need grid coordinates and the model's own methods.
class TGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const auto control = static_cast<TCellControl>(index.data(GridControlRole).toInt());
        const QImage image = index.data(GridImageRole).value<QImage>();
        const QString text = opt.text;
        if (control == TCellControl::None && image.isNull() && !IsGridHtml(text)) {
            // The base class gets the untouched option, as it fills in its own copy from the
            // index.
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        // With the text gone the style draws the background and selection but not the raw markup
        // or a second copy of the text, which would show under what is drawn below.
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        if (!image.isNull())
            DrawCellImage(painter, opt.rect, image);
        // A control goes before rich text: a cell holding both shows only its centred box. A
        // picture has been drawn by now and lies beneath either.
        if (control != TCellControl::None && !text.isEmpty() && !IsGridHtml(text)) {
            // A control with a text: the box at the left, the text after it.
            const QRect box = IndicatorRect(style, opt.rect, control, true);
            DrawIndicator(painter, style, box, control, index.data(GridCheckedRole).toBool(), widget);
            QRect textRect = opt.rect;
            textRect.setLeft(box.right() + CellMargin);
            painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                 : QPalette::Text));
            painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
        } else if (control != TCellControl::None)
            DrawIndicator(painter, style, IndicatorRect(style, opt.rect, control, false), control,
                          index.data(GridCheckedRole).toBool(), widget);
        else if (IsGridHtml(text))
            DrawHtml(painter, opt.rect, text, opt.font, Qt::AlignVCenter);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // The whole cell is the target, not only the box, and the click counts on release. The
        // event is consumed even for a model of another class, so the base class does not act on
        // it too.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && static_cast<TCellControl>(index.data(GridControlRole).toInt()) != TCellControl::None) {
            if (TDataGridModel *m = GridModelOf(index))
                m->ClickControl(m->GridCol(index), m->GridRow(index));
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TDataGridModel *m = GridModelOf(index);
        // The callback is optional. Without it, or for a type other than ComboList, the cell gets
        // the standard editor.
        if (m && m->GetEditorType) {
            const TGridEditor editor = m->GetEditorType(m->GridCol(index), m->GridRow(index));
            if (editor.Type == TGridEditor::ComboList) {
                auto *combo = new QComboBox(parent);
                // The callback's order must be kept, because setModelData reports a choice by its
                // index in this list.
                combo->addItems(editor.Items);
                return combo;
            }
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // A cell text that is not among the items gives -1 and leaves the list without a
            // choice; setModelData then sends nothing until the user picks one.
            combo->setCurrentIndex(combo->findText(index.data().toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            TDataGridModel *m = GridModelOf(index);
            // No choice, or the text the cell already shows, is not reported, so opening and
            // closing the list changes nothing. The model gets the item's index, not its text.
            if (m && combo->currentIndex() >= 0 && combo->currentText() != index.data().toString())
                m->ChooseComboItem(m->GridCol(index), m->GridRow(index), combo->currentIndex());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The grid

TDataGrid::TDataGrid(QWidget *parent) : QTableView(parent), FModel(new TDataGridModel(this))
{
    FColumnHeader = new TGridHeader(Qt::Horizontal, this);
    FRowHeader = new TGridHeader(Qt::Vertical, this);
    setHorizontalHeader(FColumnHeader);
    setVerticalHeader(FRowHeader);
    setModel(FModel);
    // A view does not own its delegate; the grid as parent deletes it.
    setItemDelegate(new TGridDelegate(this));
    // One height to start with; a model reset makes the list as long as the number of fixed rows.
    FColumnHeader->RowHeights = {FFixedRowHeight};
    FRowHeader->setSectionResizeMode(QHeaderView::Fixed);
    FRowHeader->setDefaultSectionSize(21);
    FRowHeader->setMinimumWidth(35);
    FColumnHeader->setDefaultSectionSize(64);
    setWordWrap(false);
    // Typing on a cell opens its editor, so keyPressEvent has to take its own keys before the base
    // class sees them.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    // One block at a time, which lets Selection() describe it by a single rectangle.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(FModel, &TDataGridModel::MergesChanged, this, &TDataGrid::ApplyMerges);
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] {
        // Rows that remain keep their heights, fitted ones included, and added rows get the
        // standard height. The list must match FixedRows(), as FitHeaderToContents indexes it
        // unchecked.
        FColumnHeader->RowHeights.resize(static_cast<size_t>(FModel->FixedRows()), FFixedRowHeight);
        FColumnHeader->updateGeometry();
        updateGeometries();
    });
    // Column 0 is as wide as its widest row number.
    connect(FModel, &QAbstractItemModel::modelReset, this, &TDataGrid::ScheduleFitRowHeader);
    // Added or removed rows can change the widest number, as when the count goes from 99 to 100.
    connect(FModel, &QAbstractItemModel::rowsInserted, this, &TDataGrid::ScheduleFitRowHeader);
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, &TDataGrid::ScheduleFitRowHeader);
    // Column 0 is the vertical header, so changes to horizontal header data cannot alter its
    // width.
    connect(FModel, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation orientation) {
        if (orientation == Qt::Vertical)
            ScheduleFitRowHeader();
    });
    // The corner above the row numbers shows the fixed cells of column 0.
    if (auto *corner = findChild<QAbstractButton *>())
        corner->installEventFilter(this);
    // A click on the corner then does not select the whole table; the button only serves as a
    // surface to paint on.
    setCornerButtonEnabled(false);
}

bool TDataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The corner's own painting is replaced altogether: returning true stops the event before the
    // button draws itself.
    if (event->type() == QEvent::Paint && qobject_cast<QAbstractButton *>(watched)) {
        auto *corner = static_cast<QWidget *>(watched);
        QPainter painter(corner);
        for (int r = 0; r < FModel->FixedRows(); ++r) {
            // A merge down the fixed rows paints once, over all of them.
            const TGridRect span = FModel->MergeAt(0, r);
            if (!span.IsEmpty() && span.Top < r)
                continue;
            // A merge that reaches into the data rows is cut at the last fixed row. With heights
            // 22 and 40, a merge over rows 0 and 1 is painted FixedRowTop(2) - 0 = 62 high.
            const int last = span.IsEmpty() ? r : std::min(span.Bottom, FModel->FixedRows() - 1);
            const int top = FColumnHeader->FixedRowTop(r);
            // The corner button is disabled; the cells take the header's looks.
            TGridHeader::PaintCell(&painter, FColumnHeader,
                                   QRect(0, top, corner->width(), FColumnHeader->FixedRowTop(last + 1) - top),
                                   *FModel, 0, r);
        }
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

int TDataGrid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? FModel->GridCol(i) : 0;
}

int TDataGrid::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? FModel->GridRow(i) : 0;
}

void TDataGrid::SetCurrent(int col, int row)
{
    // Column 0 is no cell of the view, so it becomes column 1. A position without a valid index
    // leaves the current cell where it is.
    const QModelIndex i = FModel->IndexOf(std::max(col, 1), row);
    if (i.isValid())
        setCurrentIndex(i);
}

TGridRect TDataGrid::Selection() const
{
    const QItemSelection ranges = selectionModel()->selection();
    if (ranges.isEmpty()) {
        const int col = Col(), row = Row();
        // Row() is 0 when there is no current cell; the result is then a default TGridRect.
        return row > 0 ? TGridRect{col, row, col, row} : TGridRect{};
    }
    // Starts inside out, so that the first range sets all four edges.
    TGridRect r{INT_MAX, INT_MAX, -1, -1};
    for (const QItemSelectionRange &range : ranges) {
        // With one fixed row, view columns 0 to 2 and view rows 4 to 5 become grid columns 1 to 3
        // and grid rows 5 to 6.
        r.Left = std::min(r.Left, range.left() + 1);
        r.Right = std::max(r.Right, range.right() + 1);
        r.Top = std::min(r.Top, range.top() + FModel->FixedRows());
        r.Bottom = std::max(r.Bottom, range.bottom() + FModel->FixedRows());
    }
    return r;
}

void TDataGrid::SetColWidth(int col, int width)
{
    if (col == 0) {
        // Kept as the least width for later fits. Zero or less turns the fitting off and leaves
        // the header's present width alone.
        FRowHeaderWidth = width;
        FitRowHeader();
    } else
        setColumnWidth(col - 1, width);
}

void TDataGrid::FitRowHeader()
{
    // Cleared before the early return; otherwise no later change could schedule a fit again.
    FRowHeaderFitPending = false;
    if (FRowHeaderWidth <= 0)
        return;
    // The widest texts of column 0 (the row numbers grow downwards): only
    // the rows near the top and the bottom are measured, so that a long
    // series fits at once.
    const QFontMetrics fm = FRowHeader->fontMetrics();
    const int first = FModel->FixedRows(), rows = FModel->RowCountAll();
    int width = FRowHeaderWidth;
    // With one fixed row and 1000 rows in all, rows 1 to 201 and 800 to 999 are measured. The test
    // for more than 400 data rows makes sure the jump goes forward; on a shorter grid it could go
    // back and the loop would not end.
    for (int row = first; row < rows; row = (row == first + 200 && rows - first > 400) ? rows - 200 : row + 1)
        width = std::max(width, fm.horizontalAdvance(FModel->Cells(0, row)) + 4 * CellMargin);
    // An unchanged width costs no new layout. The minimum is compared too, since the header may
    // happen to have the right width without being fixed at it.
    if (FRowHeader->width() != width || FRowHeader->minimumWidth() != width) {
        FRowHeader->setFixedWidth(width);
        // The cells start where the row numbers end: the view lays its
        // viewport out anew at once, not at its next resize.
        updateGeometries();
    }
}

void TDataGrid::ScheduleFitRowHeader()
{
    // Many changes of column 0 in a row (numbering a table) fit once.
    if (FRowHeaderFitPending || FRowHeaderWidth <= 0)
        return;
    // Stays set until FitRowHeader runs, so further changes before that add no second timer.
    FRowHeaderFitPending = true;
    // Runs once control is back in the event loop, when the whole batch of changes is in the
    // model. With the grid as context the call is dropped if the grid is destroyed first.
    QTimer::singleShot(0, this, [this] { FitRowHeader(); });
}

int TDataGrid::ColWidth(int col) const
{
    // For column 0 this is the fitted width, which can be larger than the one given to
    // SetColWidth.
    return col == 0 ? FRowHeader->width() : columnWidth(col - 1);
}

void TDataGrid::SetColumnHidden(int col, bool hidden)
{
    // Column 0 is the row header and is not hidden this way; a call for it does nothing, and
    // IsColumnHidden(0) answers false.
    if (col > 0)
        setColumnHidden(col - 1, hidden);
}

bool TDataGrid::IsColumnHidden(int col) const
{
    return col > 0 && isColumnHidden(col - 1);
}

void TDataGrid::SetRowHidden(int row, bool hidden)
{
    // Fixed rows belong to the column header, so calls for them are ignored.
    if (row >= FModel->FixedRows())
        setRowHidden(row - FModel->FixedRows(), hidden);
}

void TDataGrid::SetDefaultRowHeight(int height)
{
    FRowHeader->setDefaultSectionSize(height);
}

void TDataGrid::SetFixedRowHeight(int height)
{
    FFixedRowHeight = height;
    // Replaces fitted heights as well, so FitHeaderToContents has to come after this call. The
    // height set here is then the least one it gives a row.
    FColumnHeader->RowHeights.assign(static_cast<size_t>(FModel->FixedRows()), height);
    FColumnHeader->updateGeometry();
    updateGeometries();
}

void TDataGrid::FitHeaderToContents()
{
    for (int r = 0; r < FModel->FixedRows(); ++r) {
        int height = FFixedRowHeight;
        for (int col = 1; col < FModel->ColCount(); ++col) {
            const QString text = FModel->Cells(col, r);
            if (text.isEmpty() || isColumnHidden(col - 1))
                continue;
            // A word or unit wider than its column widens the column.
            if (!IsGridHtml(text) && FModel->MergeAt(col, r).IsEmpty()) {
                // A widest word of 60 pixels needs 60 + 6 + 2 = 68; painting takes off both
                // margins and leaves 62, two to spare. Merged headings are left out because their
                // text spreads over several columns.
                const int least = WidestWord(fontMetrics(), text) + 2 * CellMargin + 2;
                if (columnWidth(col - 1) < least)
                    setColumnWidth(col - 1, least);
            }
            // Read after the widening above, so the text is wrapped at the new width. A merged
            // cell gives the width of its whole merge.
            const int width = FColumnHeader->CellRect(col, r).width();
            QRect bounds;
            if (IsGridHtml(text)) {
                QTextDocument doc;
                LayoutHtml(doc, text, font(), width);
                bounds.setHeight(static_cast<int>(doc.size().height()));
            } else {
                // The height of 10000 is only room to wrap in; the result is as high as the
                // wrapped lines.
                bounds = fontMetrics().boundingRect(QRect(0, 0, width - 2 * CellMargin, 10000),
                                                    Qt::TextWordWrap | Qt::AlignCenter, WholeUnits(text));
                // Plain text gets its upper and lower margin here; the height of an HTML document
                // already includes them.
                bounds.setHeight(bounds.height() + 2 * CellMargin);
            }
            height = std::max(height, bounds.height());
        }
        FColumnHeader->RowHeights[static_cast<size_t>(r)] = height;
    }
    FColumnHeader->updateGeometry();
    updateGeometries();
    // Widths and texts may call for a repaint even where the header's size stayed the same.
    FColumnHeader->viewport()->update();
}

void TDataGrid::FitColumnsToContents(int margin, int minWidth)
{
    const QFontMetrics fm = fontMetrics();
    // Only the rows near the top and the bottom are measured, so a long
    // series fits at once.
    const int rows = FModel->RowCountAll();
    for (int col = 1; col < FModel->ColCount(); ++col) {
        int width = minWidth;
        // Fixed rows count too, so headings are measured unwrapped. Of 1000 rows, 0 to 200 and 800
        // to 999 are read; the jump needs more than 400 rows so that it goes forward.
        for (int row = 0; row < rows; row = (row == 200 && rows > 400) ? rows - 200 : row + 1) {
            const QString text = FModel->Cells(col, row);
            // Markup would be measured with its tags, and a merged text has more than this column
            // to spread over. An empty cell still asks for both margins, 8 pixels by default.
            if (!IsGridHtml(text) && FModel->MergeAt(col, row).IsEmpty())
                width = std::max(width, fm.horizontalAdvance(text) + 2 * margin);
        }
        setColumnWidth(col - 1, width);
    }
}

void TDataGrid::SetRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TDataGrid::ApplyMerges()
{
    // The model's list is complete, so spans of merges that are gone must not stay behind.
    clearSpans();
    for (const TGridRect &m : FModel->Merges()) {
        // Merges that start in the fixed rows are left to the header's painting, and those within
        // column 0 are skipped. With one fixed row, a merge over columns 0 to 2 and rows 3 to 4
        // loses column 0 and becomes setSpan(2, 0, 2, 2).
        const int left = std::max(m.Left, 1), top = m.Top;
        if (top < FModel->FixedRows() || m.Right < left)
            continue;
        setSpan(top - FModel->FixedRows(), left - 1, m.Bottom - top + 1, m.Right - left + 1);
    }
    FColumnHeader->viewport()->update();
}

void TDataGrid::CopySelection()
{
    const TGridRect r = Selection();
    // An empty selection leaves the clipboard as it was. The model is told which columns are
    // hidden, in grid coordinates.
    if (!r.IsEmpty())
        QApplication::clipboard()->setText(FModel->CopyText(r, [this](int col) { return IsColumnHidden(col); }));
}

void TDataGrid::PasteFromClipboard()
{
    const QString text = QApplication::clipboard()->text();
    // Over a selection of more than one cell the paste starts at its
    // top-left cell, as spreadsheets paste, wherever the current cell lies
    // in it: Select All, Copy, Paste puts every cell back where it came
    // from. A grid that selects whole rows keeps the current cell's column
    // while one row is selected.
    int col = std::max(Col(), 1), row = Row();
    const TGridRect selected = Selection();
    const bool rows = selectionBehavior() == QAbstractItemView::SelectRows;
    // Where whole rows are selected, a single row already spans many columns, so there only
    // several rows count as a block.
    if (!selected.IsEmpty() && selected.Top >= FModel->FixedRows() &&
        (selected.Bottom > selected.Top || (!rows && selected.Right > selected.Left))) {
        col = std::max(selected.Left, 1);
        row = selected.Top;
    }
    // Row() is 0 without a current cell, so with fixed rows present nothing is pasted then.
    if (text.isEmpty() || row < FModel->FixedRows())
        return;
    // The owner gets the final start cell, after the selection has been taken into account; when
    // it answers false the model pastes as usual.
    if (PasteAt && PasteAt(col, row, text))
        return;
    FModel->Paste(text, col, row, [this](int c) { return IsColumnHidden(c); });
}

// Clears the contents of the selected cells, not the marking, which is what Qt's clearSelection()
// removes.
void TDataGrid::ClearSelection()
{
    FModel->ClearCellsByUser(Selection());
}

void TDataGrid::MoveAlongRow()
{
    const int row = Row();
    int col = std::max(Col(), 1) + 1;
    // With columns 0 to 4 and column 3 hidden, a move from 2 goes to 4; from 4 the count is
    // reached and the move goes on to the next row.
    while (col < FModel->ColCount() && IsColumnHidden(col))
        ++col;
    if (col < FModel->ColCount()) {
        SetCurrent(col, row);
    } else if (row + 1 < FModel->RowCountAll()) {
        // The next row from its start: the view scrolls back to the first
        // columns, with the row just finished at its top and the rows after
        // it below, as far as the grid scrolls.
        SetCurrent(1, row + 1);
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
        // From a fixed row, or with no current cell, there is no finished row to bring to the top.
        if (row >= FModel->FixedRows()) {
            // Must follow SetCurrent, which scrolls by itself to show the new cell and could move
            // the view again.
            scrollTo(FModel->IndexOf(1, row), QAbstractItemView::PositionAtTop);
            // A page that scrolls down to the grid shows that row and the
            // rows after it too.
            const int top = std::max(visualRect(FModel->IndexOf(1, row)).top(), 0);
            // The area runs from the finished row to the bottom of the viewport: with that row at
            // 40 in a viewport 300 high, it is 260 high.
            RevealInScrollAreas(viewport(), QRect(0, top, viewport()->width(), viewport()->height() - top));
        }
    } else if (AppendOnEnter) {
        // The row must exist before it can become current, so the model appends it first and
        // returns its number.
        SetCurrent(1, FModel->AppendRowByUser());
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    }
}

void TDataGrid::MoveDown()
{
    // Enter on a cell and Enter in an editor both come through here, so one switch sets the
    // direction for both.
    if (AdvanceAlongRow) {
        MoveAlongRow();
        return;
    }
    const int col = std::max(Col(), 1), row = Row();
    // On the last row the current cell stays unless AppendOnEnter is set.
    if (row + 1 < FModel->RowCountAll()) {
        SetCurrent(col, row + 1);
    } else if (AppendOnEnter) {
        const int added = FModel->AppendRowByUser();
        SetCurrent(col, added);
    }
}

void TDataGrid::keyPressEvent(QKeyEvent *event)
{
    // While an editor is open these keys are not handled here, so Delete or Paste cannot act on
    // the selected cells behind it.
    if (state() != QAbstractItemView::EditingState) {
        if (event->matches(QKeySequence::Copy)) {
            CopySelection();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            PasteFromClipboard();
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            // Ctrl+Delete is consumed even when deleting rows is not allowed; it does not fall
            // back to clearing cells.
            if (event->modifiers() & Qt::ControlModifier) {
                if (AllowDeleteRow)
                    FModel->DeleteRowByUser(Row());
            } else {
                // The key clears what is selected, as in a spreadsheet; it
                // never removes a row, a series or a well. Where a click
                // selects its whole row, the one row a click selected stands
                // for the cell clicked: the key clears that cell alone, and a
                // block the user drew over several rows is cleared whole.
                const TGridRect selected = Selection();
                // With row 4 selected by a click in column 2, only that cell is cleared; with rows
                // 4 to 6 selected, the block is cleared whole.
                if (selectionBehavior() == QAbstractItemView::SelectRows && selected.Top == selected.Bottom &&
                    Row() == selected.Top && Col() >= 1)
                    FModel->ClearCellsByUser(TGridRect{Col(), Row(), Col(), Row()});
                else
                    ClearSelection();
            }
            return;
        }
        // Insert with a modifier is left alone, as Ctrl+Insert and Shift+Insert are copy and paste
        // keys on some platforms.
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && AllowInsertRow) {
            const int row = FModel->InsertRowByUser(Row());
            // The column is kept, and the row the model reports becomes current.
            SetCurrent(std::max(Col(), 1), row);
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && AdvanceOnEnter) {
            MoveDown();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TDataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in the editor commits the cell and, like Enter outside it,
    // moves down.
    const bool advance = hint == QAbstractItemDelegate::SubmitModelCache && AdvanceOnEnter;
    // The editor is closed before the move, so MoveDown starts from a grid that is no longer
    // editing. Other endings, such as Tab or Escape, keep their hint and Qt's own handling.
    QTableView::closeEditor(editor, advance ? QAbstractItemDelegate::NoHint : hint);
    if (advance)
        MoveDown();
}

void TDataGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const QString text = index.data().toString();
        if (IsGridHtml(text)) {
            // For a merged cell this is the rectangle of the whole span, the width its text is
            // laid out in.
            const QRect cell = visualRect(index);
            const QString anchor =
                GridAnchorAt(text, font(), cell.width(), event->position() - QPointF(cell.topLeft()));
            if (!anchor.isEmpty()) {
                // The view finishes its own handling of the release first, so a receiver that
                // opens a dialog or rebuilds the grid does not interrupt it.
                QTableView::mouseReleaseEvent(event);
                emit AnchorClicked(FModel->GridCol(index), FModel->GridRow(index), anchor);
                return;
            }
        }
    }
    QTableView::mouseReleaseEvent(event);
}
