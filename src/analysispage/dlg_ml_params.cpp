/*
 * Edits a stack of layers in a table whose content comes entirely from TMLParamsModel. Clicks,
 * typed values, checked wells, locks and the aquifer count are passed to the model, and where this
 * can alter other cells ShowGrid rebuilds the table from it. Model row 0 holds the column titles,
 * so a grid row is always one less than its model row. FShowing is set while the code itself
 * writes to the widgets, which keeps their change signals from being taken for user input. OK
 * closes the dialog only when the model accepts the grid.
 */
#include "analysispage/dlg_ml_params.h"
#include "controls/finish_editor.h"
#include "controls/typed_number_check.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "canvas/canvas.h"
#include "controls/gui_helpers.h"
#include "model/well.h"
#include "platform/prompts.h"

namespace {

// The first role keeps the well pointer on the entries of the check list, the second keeps the
// lock flag on the table's cells, where paint reads it.
const int WellRole = Qt::UserRole + 1;
const int LockRole = Qt::UserRole + 2;

// Edits the wells column with a check list of the test's wells and draws the
// lock marker at the bottom right of a locked cell.
class TWellsDelegate : public QStyledItemDelegate {
public:
    TWellsDelegate(TMLParamsModel &Model, QObject *parent) : QStyledItemDelegate(parent), FModel(Model) {}

    // Columns other than the wells column get the standard editor. For the wells the list is
    // filled here in full, with the cell's present wells checked, and each entry carries its well
    // pointer so that setModelData need not look wells up by name.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        if (index.column() != TMLParamsModel::colWells)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *list = new QListWidget(parent);
        list->setObjectName(QStringLiteral("CheckEditLinkWells"));
        const QList<TWell *> &checked = FModel.CellWells(index.row() + 1);
        for (TWell *well : FModel.Wells()) {
            auto *item = new QListWidgetItem(well->Name(), list);
            item->setData(WellRole, QVariant::fromValue(static_cast<void *>(well)));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(checked.contains(well) ? Qt::Checked : Qt::Unchecked);
        }
        return list;
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        auto *list = qobject_cast<QListWidget *>(editor);
        if (!list)
            return QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        // The list opens below the cell, as tall as its wells need.
        const int rows = std::max(1, list->count());
        const int height = std::min(rows, 8) * list->sizeHintForRow(0) + 2 * list->frameWidth();
        list->setGeometry(option.rect.x(), option.rect.y(), option.rect.width(), std::max(option.rect.height(), height));
    }

    // The check list was already filled by createEditor, so there is nothing to load from the
    // cell's text.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (!qobject_cast<QListWidget *>(editor))
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *list = qobject_cast<QListWidget *>(editor);
        if (!list)
            return QStyledItemDelegate::setModelData(editor, model, index);
        QList<TWell *> wells;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                wells << static_cast<TWell *>(list->item(i)->data(WellRole).value<void *>());
        // The model must take the wells first, because the text written into the cell on the next
        // line is read back from it. That write raises itemChanged, whose handler skips the wells
        // column, so the text is never parsed as a typed value.
        FModel.SetCellWells(index.row() + 1, wells);
        model->setData(index, FModel.Cell(index.row() + 1, TMLParamsModel::colWells));
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!index.data(LockRole).toBool())
            return;
        // A small padlock in the bottom right corner.
        const QRect r = option.rect;
        // With a cell ending at right 99 and bottom 29 the body lies at 89, 22 and is 8 by 6
        // pixels. The shackle is the upper half of an ellipse; Qt counts angles in sixteenths of a
        // degree, hence 180 * 16.
        const QRect body(r.right() - 10, r.bottom() - 7, 8, 6);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Qt::darkGray, 1.2));
        painter->drawArc(QRect(body.x() + 1, body.y() - 5, 6, 9), 0, 180 * 16);
        painter->fillRect(body, Qt::darkGray);
        painter->restore();
    }

private:
    // Held by reference, so the delegate must not outlive the dialog's model.
    TMLParamsModel &FModel;
};

} // namespace

// Settings.HS is dereferenced at once and must not be null. The model is created in the
// initializer list because the grid's delegate below needs it.
TDlgMLParams::TDlgMLParams(const TMultiLayerDialogSettings &Settings, QWidget *parent)
    : QDialog(parent),
      FModel(std::make_unique<TMLParamsModel>(*Settings.HS, Settings.UnitTime, Settings.UnitTra, Settings.WellNames))
{
    setObjectName(QStringLiteral("DlgMLParams"));
    setWindowTitle(tr("Settings - Multilayer solution "));
    auto *layout = new QVBoxLayout(this);
    InfoPanel = NewInfoPanel(tr("Setup the multilayer aquifer system"),
                             tr("First specify the number of  aquifers. Click a layer in the first column to "
                                "change its kind: aquiclude, aquitard with or without storage, aquifer or "
                                "pumped aquifer. In the last column select the wells screened in the aquifer."),
                             this);
    layout->addWidget(InfoPanel);

    auto *row = new QHBoxLayout;
    auto *label = new QLabel(tr("Number of Aquifers"), this);
    SpinEditNumAquifers = new QSpinBox(this);
    SpinEditNumAquifers->setObjectName(QStringLiteral("SpinEditNumAquifers"));
    SpinEditNumAquifers->setRange(TMLParamsModel::MinAquifers, TMLParamsModel::MaxAquifers);
    SetFieldRule(SpinEditNumAquifers, "multiLayer.aquifers");
    // A typed number takes effect when it is complete, so typing 12 does not
    // cut the stack down to one aquifer on the way.
    SpinEditNumAquifers->setKeyboardTracking(false);
    label->setBuddy(SpinEditNumAquifers);
    row->addWidget(label);
    row->addWidget(SpinEditNumAquifers);
    row->addStretch();
    layout->addLayout(row);

    GridParams = new QTableWidget(this);
    GridParams->setObjectName(QStringLiteral("GridParams"));
    GridParams->setColumnCount(TMLParamsModel::ColCount);
    GridParams->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The layer texts keep their lines; the value columns share the rest.
    GridParams->horizontalHeader()->setSectionResizeMode(TMLParamsModel::colLayer, QHeaderView::ResizeToContents);
    GridParams->verticalHeader()->hide();
    GridParams->setItemDelegate(new TWellsDelegate(*FModel, GridParams));
    GridParams->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    GridParams->setSelectionMode(QAbstractItemView::SingleSelection);
    GridParams->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(GridParams, 1);

    PopupMenu1 = new QMenu(this);
    Lock1 = PopupMenu1->addAction(tr("Lock"));
    // The command acts on the current cell and does nothing when there is none, in which case row
    // or column is -1. The grid is redrawn because the padlock is drawn from a flag that ShowGrid
    // stores in the cells.
    ConnectCommand(Lock1, this, [this] {
        const int r = GridParams->currentRow(), c = GridParams->currentColumn();
        if (r < 0 || c < 0)
            return;
        FModel->ToggleLock(r + 1, c);
        ShowGrid();
    });
    // The position arrives in viewport coordinates, so it is mapped from the viewport and not from
    // the table, whose header would shift the menu.
    connect(GridParams, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(GridParams->viewport()->mapToGlobal(pos)); });

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TDlgMLParams::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TDlgMLParams::reject);

    connect(GridParams, &QTableWidget::cellClicked, this, &TDlgMLParams::GridParamsClickCell);
    // This signal comes for every change of an item, including those made by code. The guard
    // covers the refills, and the wells column is left out because the delegate has already stored
    // its wells.
    connect(GridParams, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (FShowing || item->column() == TMLParamsModel::colWells)
            return;
        const int row = item->row() + 1;
        // A value that cannot be taken is refused at once: the cell shows
        // the value it held, and a message names the text.
        if (const QString problem = FModel->TypedCellProblem(row, item->column(), item->text()); !problem.isEmpty()) {
            // Putting the old text back raises itemChanged again, so the flag is set around it.
            FShowing = true;
            item->setText(QString(FModel->Cell(row, item->column())).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            FShowing = false;
            // The message waits for the event loop, so that the cell editor can finish its commit
            // before a modal box opens. The text is captured by value because the local string is
            // gone by then, and with the dialog as context the call is dropped if the dialog is
            // destroyed first.
            QTimer::singleShot(0, this, [problem] { Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK); });
            return;
        }
        FModel->SetCell(row, item->column(), item->text());
    });
    // ShowGrid sets this spin box too, and the guard keeps that from changing the model again.
    connect(SpinEditNumAquifers, &QSpinBox::valueChanged, this, [this](int n) {
        if (FShowing)
            return;
        FModel->SetNumAquifers(n);
        ShowGrid();
    });
    setMinimumSize(560, 380);
    resize(680, 480);
}

// Members are destroyed before the QDialog base deletes its child widgets. Left to that order, the
// model would be gone while the grid still had a delegate referring to it.
TDlgMLParams::~TDlgMLParams()
{
    // The grid's delegate and an open editor use the model: they go first.
    delete GridParams;
}

void TDlgMLParams::UpdateUI(bool SetWellNames)
{
    FModel->UpdateUI(SetWellNames);
    ShowGrid();
}

// Rebuilds every cell, so it may be called after any change to the model. Everything between the
// two settings of FShowing raises change signals that must not write back into the model.
void TDlgMLParams::ShowGrid()
{
    FShowing = true;
    const TMLParamsModel &model = *FModel;
    SpinEditNumAquifers->setValue(model.NumAquifers());
    // Spans stay with the table when its cells are replaced, so those of the former layers are
    // removed before new ones are set.
    GridParams->clearSpans();
    GridParams->setRowCount(std::max(0, model.RowCount() - 1));
    QStringList header;
    for (int c = 0; c < TMLParamsModel::ColCount; ++c)
        header << model.Cell(0, c);
    GridParams->setHorizontalHeaderLabels(header);
    for (int r = 1; r < model.RowCount(); ++r) {
        const QColor colour = ColorToQColor(model.RowColor(r));
        for (int c = 0; c < TMLParamsModel::ColCount; ++c) {
            // The table owns the item once it is set and deletes the one it replaces. Line breaks
            // are reduced to a single newline, as in the handler that restores a refused value.
            auto *item = new QTableWidgetItem(QString(model.Cell(r, c)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            item->setTextAlignment(Qt::AlignCenter);
            item->setBackground(colour);
            item->setForeground(QColor(Qt::black));
            item->setData(LockRole, model.Locked(r, c));
            // A cell that is not editable keeps just the enabled flag: it is drawn normally, but
            // no edit trigger opens an editor in it.
            Qt::ItemFlags flags = Qt::ItemIsEnabled;
            if (model.CellEditable(r, c))
                flags |= Qt::ItemIsSelectable | Qt::ItemIsEditable;
            item->setFlags(flags);
            GridParams->setItem(GridRow(r), c, item);
            // Qt warns about a span of a single cell, so just the wider ones are set.
            if (model.ColumnSpan(r, c) > 1)
                GridParams->setSpan(GridRow(r), c, 1, model.ColumnSpan(r, c));
        }
    }
    // Layer texts can have several lines, so the heights are fitted after all cells are filled.
    GridParams->resizeRowsToContents();
    FShowing = false;
}

// The model decides whether the click means anything, and the grid is rebuilt only when it reports
// a change.
void TDlgMLParams::GridParamsClickCell(int Row, int Col)
{
    if (FModel->ClickCell(Row + 1, Col))
        ShowGrid();
}

void TDlgMLParams::accept()
{
    // Starts as false, so the dialog stays open unless GridToSolution runs to its end and returns
    // true.
    bool valid = false;
    Guarded([this, &valid] { valid = FModel->GridToSolution(); });
    if (valid) {
        QDialog::accept();
        return;
    }
    const auto [row, col] = FModel->ErrorCell();
    // A row below 1 names no cell of the grid, since model row 0 is the header. Otherwise the
    // faulty cell becomes current: model row 3 is grid row 2, with the column unchanged.
    if (row >= 1) {
        GridParams->setCurrentCell(GridRow(row), col);
        GridParams->setFocus();
    }
}
