/*
 * Lets the user tick wells in a grouped tree and shows the groundwater flow result worked out from
 * the ticked ones. The constructor builds the tree from the edit data and pairs each well's row
 * with its record. From then on the tree holds the current choice: ticks are copied into the
 * records before the logic object runs, and its text is then put in the result label.
 */
#include "mappage/dlg_calculate_gradient.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/frames_ok_cancel.h"
#include "platform/prompts.h"

TDialogCalculateGradient::TDialogCalculateGradient(TCalculateGradientEdit &edit, QWidget *parent)
    : QDialog(parent), FEdit(edit), FLogic(edit)
{
    setObjectName(QStringLiteral("DialogCalculateGradient"));
    setWindowTitle(tr("Calculate regional groundwater flow"));
    resize(520, 420);
    setMinimumSize(400, 300);

    auto *layout = new QVBoxLayout(this);
    AdvPanel1 = new QLabel(tr("Select three wells. The regional flow is taken as the plane through their "
                              "groundwater levels: it flows down the plane's steepest slope."),
                           this);
    AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
    AdvPanel1->setWordWrap(true);
    AdvPanel1->setFrameShape(QFrame::StyledPanel);
    AdvPanel1->setMargin(6);
    layout->addWidget(AdvPanel1);

    LVData = new QTreeWidget(this);
    LVData->setObjectName(QStringLiteral("LVData"));
    LVData->setHeaderLabels(QStringList{tr("Name")} + edit.Columns);
    LVData->setRootIsDecorated(false);
    LVData->setItemsExpandable(false);
    LVData->setUniformRowHeights(true);
    for (TGradientGroup &group : FEdit.Groups) {
        auto *header = new QTreeWidgetItem(LVData, QStringList{group.Header});
        header->setFirstColumnSpanned(true);
        // Enabled only, so a group row can be neither selected nor ticked.
        header->setFlags(Qt::ItemIsEnabled);
        QFont bold = header->font(0);
        bold.setBold(true);
        header->setFont(0, bold);
        for (TGradientWell &well : group.Wells) {
            auto *item = new QTreeWidgetItem(header, QStringList{well.Name} + well.SubItems);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(0, well.Checked ? Qt::Checked : Qt::Unchecked);
            for (int c = 1; c < item->columnCount(); ++c)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            // Keeps the address of the well record, so the groups and their well lists must not be
            // resized or reordered while the dialog exists.
            FItems.emplace_back(item, &well);
        }
    }
    LVData->expandAll();
    for (int c = 0; c < LVData->columnCount(); ++c)
        LVData->resizeColumnToContents(c);
    LVData->header()->setStretchLastSection(false);
    LVData->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Connected only after the rows are filled: setting a check state emits itemChanged, and
    // ShowResults would then use LblResults before it is created.
    connect(LVData, &QTreeWidget::itemChanged, this, [this] { ShowResults(); });
    connect(LVData, &QTreeWidget::itemClicked, this, [this] { ShowResults(); });
    layout->addWidget(LVData, 1);

    LblResults = new QLabel(this);
    LblResults->setObjectName(QStringLiteral("LblResults"));
    LblResults->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(LblResults);

    FrameOKCancel1 = new TFrameOKCancel(this);
    layout->addWidget(FrameOKCancel1);
    ShowResults();
}

// Overwrites every Checked flag from the tree, so a flag changed elsewhere after construction is
// lost at the next call.
void TDialogCalculateGradient::TakeTicks()
{
    for (auto &[item, well] : FItems)
        well->Checked = item->checkState(0) == Qt::Checked;
}

bool TDialogCalculateGradient::ShowResults()
{
    TakeTicks();
    const bool ok = FLogic.ShowResults();
    LblResults->setText(FLogic.ResultText());
    return ok;
}

void TDialogCalculateGradient::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ShowResults();
}

// The label is updated before the result is tested, because any result other than mrOk or mrCancel
// leaves the dialog open with that text showing.
void TDialogCalculateGradient::accept()
{
    TakeTicks();
    const int result = FLogic.CloseQuery();
    LblResults->setText(FLogic.ResultText());
    if (result == mrOk)
        QDialog::accept();
    else if (result == mrCancel)
        QDialog::reject();
}
