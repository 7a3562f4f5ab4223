/*
 * Gives several data grids one shared context menu, and holds the helpers that refill a grid and
 * refuse bad input in it. A right click on an attached grid makes it the current one, and the edit
 * commands then act on that grid. Refills are put off to the event loop and merged, and they
 * restore the cell, focus and editor the user had. The refusal helpers build their message from
 * the grid's model and show it with the grid as message owner.
 */
#include "datapages/data_grid_menu.h"
#include "controls/finish_editor.h"
#include "controls/qt_prompts.h"

#include <QApplication>
#include <QTimer>

#include "app/language.h"
#include "controls/data_grid.h"
#include "controls/gui_helpers.h"
#include "datapages/data_page_logic.h"
#include "datapages/grid_cell_field.h"
#include "platform/prompts.h"

TDataGridMenu::TDataGridMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("PopupMenuGridDischarge"));
    EditCopy = addAction(QString());
    EditCopy->setShortcut(QKeySequence::Copy);
    EditPaste = addAction(QString());
    EditPaste->setShortcut(QKeySequence::Paste);
    EditDelete = addAction(QString());
    EditDelete->setShortcut(QKeySequence::Delete);
    DeleteAll1 = addAction(QString());
    N8 = addSeparator();
    DeleteCorrection = addAction(QString());
    N9 = addSeparator();
    DataWLSetStaticWl = addAction(QString());
    DataWLSetAst0 = addAction(QString());
    DataWLTimeOffset = addAction(QString());
    // The actions are created without captions; setting them in this callback lets a language
    // switch set them again.
    OnLanguageSwitch(this, [this] {
        EditCopy->setText(tr("&Copy"));
        EditPaste->setText(tr("&Paste"));
        EditDelete->setText(tr("Delete..."));
        DeleteAll1->setText(tr("Delete All"));
        DeleteCorrection->setText(tr("Delete correction..."));
        DataWLSetStaticWl->setText(tr("Set as static water level"));
        DataWLSetAst0->setText(tr("Set as start time"));
        DataWLSetAst0->setToolTip(tr("Subtracts the time value from data points"));
        DataWLTimeOffset->setText(tr("Time shift..."));
    });
    ConnectCommand(EditCopy, this, [this] {
        if (FGrid)
            FGrid->CopySelection();
    });
    ConnectCommand(EditPaste, this, [this] {
        if (FGrid)
            FGrid->PasteFromClipboard();
    });
    ConnectCommand(EditDelete, this, [this] {
        if (FGrid)
            FGrid->ClearSelection();
    });
    ConnectCommand(DeleteAll1, this, [this] {
        // Each grid brought its own delete-all function when it was attached; the one stored for
        // the current grid is run.
        for (auto &[grid, deleteAll] : FDeleteAll)
            if (grid == FGrid)
                Guarded(deleteAll);
    });
}

void TDataGridMenu::AddImportActions(QAction *dataImport, QAction *loggerImport)
{
    // Everything is inserted before N8, so the new separator comes first, then the two import
    // actions, then N8 itself.
    insertSeparator(N8);
    insertActions(N8, {dataImport, loggerImport});
}

void TDataGridMenu::Attach(TDataGrid *grid, std::function<void()> deleteAll)
{
    FDeleteAll.emplace_back(grid, std::move(deleteAll));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &pos) {
        // The grid is noted before OnPopup runs, so the handler and the commands chosen afterwards
        // refer to the same grid.
        FGrid = grid;
        if (OnPopup)
            OnPopup(grid);
        // For a scroll area Qt reports the position in viewport coordinates, so the viewport does
        // the mapping; the grid's own mapping would miss the offset of its headers.
        popup(grid->viewport()->mapToGlobal(pos));
    });
}

void RefillGridLater(TDataGrid *grid, QObject *context, bool &pending, std::function<void()> fill)
{
    // Several requests before the event loop runs give one refill, and it uses the fill of the
    // first request. The flag is held by reference, so it must live as long as context.
    if (pending)
        return;
    pending = true;
    QTimer::singleShot(0, context, [grid, &pending, fill = std::move(fill)] {
        // Cleared before the fill, so that a request made during it schedules another run instead
        // of being dropped.
        pending = false;
        const int col = grid->Col(), row = grid->Row();
        // Tab opens the next cell's editor before the refill, which closes
        // it: the grid keeps the focus and the editor opens again, so that
        // what the user types next goes into that cell.
        const bool editing = grid->IsEditing();
        QWidget *focus = QApplication::focusWidget();
        // An open editor is a child of the grid and holds the focus itself, so the grid's
        // descendants count as well.
        const bool focused = focus && (focus == grid || grid->isAncestorOf(focus));
        Guarded(fill);
        // The cell is restored before the editor opens, because edit works on the current index.
        grid->SetCurrent(col, row);
        if (focused && !grid->hasFocus())
            grid->setFocus();
        if (editing && !grid->IsEditing())
            grid->edit(grid->currentIndex());
    });
}

// Without field, a cell is named by its row number and its column's header.
void RefuseCells(TDataGrid *grid, const std::vector<TRefusedCell> &cells, const std::function<QString(int, int)> &field,
                 const QString &more)
{
    if (cells.empty() && more.isEmpty())
        return;
    const TDataGridModel &model = grid->Grid();
    QString message =
        cells.empty() ? QString()
                      : RefusedCellsMessage(cells, field ? field : [&model](int col, int row) {
                            return GridCellField(model, col, row);
                        });
    // With refused cells, the extra text follows after an empty line; without them it is the whole
    // message.
    if (!more.isEmpty())
        message += (message.isEmpty() ? QString() : QStringLiteral("\n\n")) + more;
    const TMessageOwner owner(grid);
    Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK);
}

bool RefuseIncompleteRow(TDataGrid *grid, const TRowWords &words, bool quiet)
{
    const TIncompleteRow row = FirstIncompleteRow(grid->Grid());
    // A negative row means that no row is incomplete. The quiet case below still returns false, so
    // the caller learns of the incomplete row without a message or a change of focus.
    if (row.Row < 0)
        return true;
    // Quiet (a command the user did not give): the user goes on where he
    // is typing.
    if (quiet)
        return false;
    {
        const TMessageOwner owner(grid);
        Prompts().MessageDlg(IncompleteRowMessage(row, words), TMsgDlgType::mtError, mbOK);
    }
    // The user is taken to the cell to fill; a refill still due keeps it.
    if (grid->isVisible()) {
        grid->SetCurrent(row.EmptyCol, row.Row);
        grid->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

bool ShowsIncompleteRow(const TDataGrid *grid)
{
    return FirstIncompleteRow(grid->Grid()).Row >= 0;
}
