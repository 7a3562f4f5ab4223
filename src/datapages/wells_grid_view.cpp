#include "datapages/wells_grid_view.h"
#include "controls/typed_number_check.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolTip>

#include "app/language.h"
#include "controls/data_grid.h"
#include "controls/scroll_reveal.h"
#include "platform/prompts.h"

namespace {

double ScaleOf(const QWidget *widget)
{
    return widget->logicalDpiY() / 96.0;
}

// The well-geometry drawing of the language shown (its labels are words),
// 200 pixels high at 96 dpi, its width by the drawing's aspect ratio. A
// language without a drawing of its own shows the English one.
QImage GeometryPicture(double scale)
{
    const QString folder = QStringLiteral(":/images/wellgeometry/%1.svg");
    QSvgRenderer svg(folder.arg(TWellsGridView::tr("WellGeometryEnglish")));
    if (!svg.isValid())
        svg.load(folder.arg(QStringLiteral("WellGeometryEnglish")));
    if (!svg.isValid())
        return {};
    const QSizeF size = svg.defaultSize();
    const int height = qRound(200 * scale);
    const int width = size.height() > 0 ? qRound(height * size.width() / size.height()) : height;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

} // namespace

TWellsGridView::TWellsGridView(TDataGrid *grid, QObject *parent)
    : QObject(parent), FGrid(grid), FLogic(std::make_unique<TWellsGrid>(grid->Grid()))
{
    TDataGridModel &model = FGrid->Grid();
    const double scale = ScaleOf(FGrid);
    // The rule of each column of numbers.
    {
        using namespace WellsCol;
        const std::pair<int, std::string_view> rules[] = {
            {X, "map.coordinate"},           {Y, "map.coordinate"},         {R, "well.screenRadius"},
            {L, "well.screenLength"},        {B_, "well.bValue"},           {r, "well.casingRadius"},
            {BoreB, "well.boreholeRadius"},  {Porosity, "well.gravelPorosity"}, {Dip, "well.dip"},
            {Elevation, "well.elevation"},   {Benchmark, "well.benchmark"}, {Direction, "well.direction"}};
        for (const auto &[col, rule] : rules)
            SetColumnRule(FGrid, col, rule);
    }
    FGrid->SetDefaultRowHeight(21);
    FGrid->SetFixedRowHeight(22);
    const std::pair<int, int> widths[] = {{0, 35}, {1, 75}, {2, 100}, {8, 75}};
    for (const auto &[col, width] : widths)
        FGrid->SetColWidth(col, qRound(width * scale));
    FGrid->SetRowSelect(true);
    FGrid->AllowInsertRow = true;
    FGrid->AllowDeleteRow = true;
    FGrid->AdvanceOnEnter = true;
    // Enter goes on along the well's row and from its end to the next
    // row's name, where the names, the link and the drawing are in view.
    FGrid->AdvanceAlongRow = true;

    model.GetEditorType = [this](int col, int row) { return FLogic->EditorType(col, row); };
    model.CanEditCell = [this](int col, int row) { return col > 0 && FLogic->WellOfRow(row) != nullptr; };
    model.BeforePasteCell = [this](int col, int row, QString &text) {
        bool take = false;
        Guarded([&] { take = FLogic->BeforePasteCell(col, row, text); });
        return take;
    };
    model.PasteCellsDone = [this] { Guarded([&] { FLogic->PasteCellsDone(); }); };
    // The logic deletes the well and builds the grid itself.
    model.CanDeleteRow = [this](int row) {
        Guarded([&] {
            if (FLogic->DeleteRow(row))
                ApplyLayout();
        });
        return false;
    };
    connect(&model, &TDataGridModel::CellsChanged, this,
            [this](const TGridRect &rect) { Guarded([&] { FLogic->CellsChanged(rect); }); });
    // The combo's choice rebuilds the grid: after the model's own signal.
    // By then the key that ended the choice (Tab, Enter) has moved on to
    // another cell and opened its editor; the rebuild resets the grid, so
    // that cell becomes the current one again, with its editor open and
    // the focus in it, and the keys that follow land there.
    connect(
        &model, &TDataGridModel::ComboChanged, this,
        [this](int col, int row, int index) {
            const int currentCol = FGrid->Col(), currentRow = FGrid->Row();
            const bool editing = FGrid->IsEditing();
            QWidget *focus = QApplication::focusWidget();
            const bool focused = focus == FGrid || FGrid->isAncestorOf(focus);
            Guarded([&] {
                FLogic->ComboChange(col, row, index);
                ApplyLayout();
            });
            if (currentRow > 0)
                FGrid->SetCurrent(currentCol, currentRow);
            if (focused)
                FGrid->setFocus(Qt::OtherFocusReason);
            if (editing && FGrid->currentIndex().isValid())
                FGrid->edit(FGrid->currentIndex());
        },
        Qt::QueuedConnection);
    connect(&model, &TDataGridModel::ControlClicked, this, [this](int col, int row, bool checked) {
        Guarded([&] {
            if (col == 0)
                QMetaObject::invokeMethod(
                    this, [this, col, row] { Guarded([&] { FLogic->RadioButtonClick(col, row); ApplyLayout(); }); },
                    Qt::QueuedConnection);
            else
                FLogic->CheckBoxClick(col, row, checked);
        });
    });
    connect(
        &model, &TDataGridModel::RowAdded, this,
        [this](int) {
            Guarded([&] {
                const int row = FLogic->AddWell();
                ApplyLayout();
                FGrid->SetCurrent(1, row);
            });
        },
        Qt::QueuedConnection);
    connect(FGrid, &TDataGrid::AnchorClicked, this, [this](int, int, const QString &anchor) {
        if (anchor != QLatin1String("createwell"))
            return;
        Guarded([&] {
            const int row = FLogic->AddWell();
            ApplyLayout();
            FGrid->SetCurrent(1, row);
        });
    });

    // A paste on the link row makes a new well for each pasted line, as the
    // link makes one, and the lines go into the new wells' rows. A paste on
    // a well's row whose lines reach past the last well makes new wells for
    // the lines beyond it, so that every line is taken.
    FGrid->PasteAt = [this](int col, int row, const QString &text) {
        if (!FLogic->Project())
            return false;
        TWell *const at = FLogic->WellOfRow(row);
        const bool onLink = !at && row == FLogic->WellCount() + 1;
        if (!onLink && !at)
            return false;
        QStringList lines = text.split(u'\n');
        if (lines.size() > 1 && lines.back().isEmpty())
            lines.removeLast();
        // Blank lines at the end (the link and picture rows of a copied
        // grid) make no wells.
        while (lines.size() > 1 && lines.back().trimmed().isEmpty())
            lines.removeLast();
        const int extra = static_cast<int>(lines.size()) - 1;
        if (at && FLogic->WellOfRow(row + extra))
            return false;
        Guarded([&] {
            // The new wells are added in one step, with one rebuild of
            // the grid: after the last well, so the well pasted on keeps
            // its row.
            int first = at ? row : -1;
            if (onLink)
                first = FLogic->AddWells(static_cast<int>(lines.size()));
            else
                FLogic->AddWells(first + extra - FLogic->WellCount());
            if (first < 1)
                return;
            const int startCol = onLink ? 1 : col;
            ApplyLayout();
            FGrid->Grid().Paste(lines.join(u'\n'), startCol, first, [this](int c) { return FGrid->IsColumnHidden(c); });
            ApplyLayout();
            FGrid->SetCurrent(startCol, first);
            // The pasted rows from the first, with the link below them, in
            // sight: in the grid, and on a page that scrolls down to it.
            // Once the page has laid out the rebuilt grid.
            const int linkRow = first + static_cast<int>(lines.size());
            FGrid->scrollTo(FGrid->Grid().IndexOf(1, first), QAbstractItemView::PositionAtTop);
            QTimer::singleShot(0, FGrid, [grid = FGrid, first, linkRow] {
                const QModelIndex firstCell = grid->Grid().IndexOf(1, first);
                grid->scrollTo(firstCell, QAbstractItemView::PositionAtTop);
                const int top = std::max(grid->visualRect(firstCell).top(), 0);
                const QModelIndex link = grid->Grid().IndexOf(1, linkRow);
                const int bottom = link.isValid() ? grid->visualRect(link).bottom() : grid->viewport()->height();
                RevealInScrollAreas(grid->viewport(), QRect(0, top, grid->viewport()->width(), bottom - top + 1));
            });
        });
        return true;
    };

    FLogic->OnChanged = [this] { emit Changed(); };
    FLogic->OnTestGroupsChanged = [this] { emit TestGroupsChanged(); };
    FLogic->OnWellNamesChanged = [this] { emit WellNamesChanged(); };
    FLogic->OnWellAlert = [this](const QString &text) { ShowWellAlert(text); };

    FViewport = FGrid->viewport();
    FViewport->setAcceptDrops(true);
    FViewport->installEventFilter(this);
    // The titles, role texts, link and drawing are texts of the language
    // shown: the grid is built again after every switch of language, and so
    // is the report's wells table that copies it.
    OnLanguageSwitch(this, [this, scale] {
        FLogic->Picture = GeometryPicture(scale);
        BuildWellsGrid();
    });
}

TWellsGridView::~TWellsGridView()
{
    if (FViewport)
        FViewport->removeEventFilter(this);
}

void TWellsGridView::Guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        Prompts().MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
    }
}

void TWellsGridView::BuildWellsGrid()
{
    FLogic->Build();
    ApplyLayout();
}

void TWellsGridView::ApplyLayout()
{
    const TWellsLayout layout = FLogic->Layout();
    for (int col = 1; col < WellsCol::Count; ++col)
        FGrid->SetColumnHidden(col, layout.HiddenColumns.count(col) > 0);
    FGrid->SetRowSelect(layout.RowSelect);
    const int rows = FGrid->Grid().RowCountAll();
    for (int row = 1; row < rows; ++row) {
        FGrid->SetRowHidden(row, false);
        FGrid->setRowHeight(row - FGrid->Grid().FixedRows(), FGrid->verticalHeader()->defaultSectionSize());
    }
    const int pictureRow = rows - 1;
    FGrid->SetRowHidden(pictureRow, layout.PictureRowHidden);
    const int pictureHeight = FLogic->Picture.isNull() ? qRound(200 * ScaleOf(FGrid)) : FLogic->Picture.height();
    FGrid->setRowHeight(pictureRow - FGrid->Grid().FixedRows(), pictureHeight + 6);
    // Column 0 holds the row numbers (and a Lugeon test's radio buttons)
    // under the title of the test bore's column.
    const QString corner = FGrid->Grid().Cells(0, 0);
    FGrid->SetColWidth(0, std::max(qRound(35 * ScaleOf(FGrid)),
                                   FGrid->horizontalHeader()->fontMetrics().horizontalAdvance(corner) + 12));
    // Columns without a set width are at least as wide as the longest
    // word of their title.
    const QFontMetrics metrics = FGrid->fontMetrics();
    for (int col = 3; col < WellsCol::Count; ++col) {
        if (col == WellsCol::Penetration)
            continue;
        int width = FGrid->horizontalHeader()->defaultSectionSize();
        for (const QString &word : FGrid->Grid().Cells(col, 0).split(QLatin1Char(' ')))
            width = std::max(width, metrics.horizontalAdvance(word) + 10);
        FGrid->SetColWidth(col, width);
    }
    // The role and penetration columns hold every choice of their lists
    // whole, with room for the list's drop-down arrow.
    const int arrow = FGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 10;
    const struct {
        int Col, DesignWidth;
        QStringList Items;
    } lists[] = {{WellsCol::Type, 100, WellTypeList() + SlugWellTypes()}, {WellsCol::Penetration, 75, PartialList()}};
    for (const auto &[col, designWidth, items] : lists) {
        int width = qRound(designWidth * ScaleOf(FGrid));
        for (const QString &item : items)
            width = std::max(width, metrics.horizontalAdvance(item) + arrow);
        FGrid->SetColWidth(col, width);
    }
    FGrid->FitHeaderToContents();
}

void TWellsGridView::SelectWellRow(const TWell *well)
{
    const int row = FLogic->RowOfWell(well);
    if (row > 0)
        FGrid->SetCurrent(1, row);
}

void TWellsGridView::ShowWellAlert(const QString &text)
{
    if (text.isEmpty())
        return;
    if (!FAlert) {
        FAlert = new QMessageBox(QMessageBox::Warning, tr("Notification"), QString(), QMessageBox::Ok, FGrid);
        FAlert->setModal(false);
    }
    FAlert->hide();
    FAlert->setText(text);
    FAlert->show();
}

bool TWellsGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (!FViewport || watched != FViewport.data())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QList<QUrl> urls = drop->mimeData()->urls();
        if (urls.size() == 1 && urls.first().isLocalFile()) {
            const int viewRow = FGrid->rowAt(drop->position().toPoint().y());
            if (viewRow >= 0) {
                const int row = viewRow + FGrid->Grid().FixedRows();
                Guarded([&] { FLogic->DropPhoto(row, urls.first().toLocalFile()); });
            }
            drop->acceptProposedAction();
        }
        return true;
    }
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const int viewCol = FGrid->columnAt(help->pos().x());
        const QString hint = viewCol >= 0 ? FLogic->Hint(viewCol + 1) : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, FGrid->viewport());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
