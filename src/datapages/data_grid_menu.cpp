#include "datapages/data_grid_menu.h"

#include <QTimer>

#include "app/language.h"
#include "controls/data_grid.h"
#include "controls/gui_helpers.h"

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
    connect(EditCopy, &QAction::triggered, this, [this] {
        if (FGrid)
            FGrid->CopySelection();
    });
    connect(EditPaste, &QAction::triggered, this, [this] {
        if (FGrid)
            FGrid->PasteFromClipboard();
    });
    connect(EditDelete, &QAction::triggered, this, [this] {
        if (FGrid)
            FGrid->ClearSelection();
    });
    connect(DeleteAll1, &QAction::triggered, this, [this] {
        for (auto &[grid, deleteAll] : FDeleteAll)
            if (grid == FGrid)
                Guarded(deleteAll);
    });
}

void TDataGridMenu::AddImportActions(QAction *dataImport, QAction *loggerImport)
{
    insertSeparator(N8);
    insertActions(N8, {dataImport, loggerImport});
}

void TDataGridMenu::Attach(TDataGrid *grid, std::function<void()> deleteAll)
{
    FDeleteAll.emplace_back(grid, std::move(deleteAll));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &pos) {
        FGrid = grid;
        if (OnPopup)
            OnPopup(grid);
        popup(grid->viewport()->mapToGlobal(pos));
    });
}

void RefillGridLater(TDataGrid *grid, QObject *context, bool &pending, std::function<void()> fill)
{
    if (pending)
        return;
    pending = true;
    QTimer::singleShot(0, context, [grid, &pending, fill = std::move(fill)] {
        pending = false;
        const int col = grid->Col(), row = grid->Row();
        Guarded(fill);
        grid->SetCurrent(col, row);
    });
}
