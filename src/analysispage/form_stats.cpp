/*
 * Presents a statistics report in a dialog: a text panel with two links on top, a read-only table
 * below it and an OK button. The constructor moves the report into FLogic before it builds the
 * table, and the filling, copying and printing code reads it back from there. Row 0 and column 0
 * of the report are not table cells, so table cell (r, c) shows report cell (r + 1, c + 1). A
 * clicked link arrives as an anchor string, which the logic class turns into an action that ends
 * in its save dialog or in a print.
 */
#include "analysispage/form_stats.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include "controls/finish_editor.h"

namespace {

// Height of the picture row.
constexpr int PictureRowHeight = 450;

// The scatter picture in the merged cell: centred, scaled to the cell with
// its aspect ratio kept.
class TPictureCell : public QWidget {
public:
    TPictureCell(const QByteArray &svg, QWidget *parent) : QWidget(parent), FRenderer(svg) {}
    QSize sizeHint() const override { return {100, PictureRowHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // An SVG that did not load leaves the cell blank.
        if (!FRenderer.isValid())
            return;
        QSizeF size = FRenderer.defaultSize();
        // A size without width or height has no aspect ratio to keep.
        if (size.isEmpty())
            return;
        // A 400 x 400 picture in a 700 x 450 cell becomes 450 x 450, and the centring below then
        // starts it at x = 125.
        size.scale(QSizeF(rect().size()), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(QRectF(rect()).center());
        QPainter painter(this);
        FRenderer.render(&painter, target);
    }

private:
    QSvgRenderer FRenderer;
};

}  // namespace

// Report is moved from here, so the body and all later code must read the report through FLogic.
TFormStats::TFormStats(TStatsReport Report, QWidget *parent) : QDialog(parent), FLogic(std::move(Report))
{
    setWindowTitle(tr("Statistics"));
    resize(720, 640);
    setMinimumSize(520, 420);

    FInfo = new QLabel(TFormStatsLogic::InfoHtml(), this);
    FInfo->setWordWrap(true);
    FInfo->setTextFormat(Qt::RichText);
    FInfo->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    FInfo->setFrameShape(QFrame::StyledPanel);
    FInfo->setMargin(6);
    FInfo->setAutoFillBackground(true);
    FInfo->setBackgroundRole(QPalette::Base);
    // The label does not open links itself, so each click comes here as the bare anchor text.
    connect(FInfo, &QLabel::linkActivated, this, &TFormStats::AdvPanel1AnchorClick);

    FGrid = new QTableWidget(this);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->horizontalHeader()->hide();
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 6);
    auto *copy = new QAction(tr("Copy"), FGrid);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the table itself has the focus.
    copy->setShortcutContext(Qt::WidgetShortcut);
    ConnectCommand(copy, this, [this] { CopySelection(); });
    FGrid->addAction(copy);
    FGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    FillGrid();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FInfo);
    layout->addWidget(FGrid, 1);
    layout->addWidget(buttons);
}

void TFormStats::FillGrid()
{
    // The fixed column of row numbers is the vertical header; the fixed row
    // above the cells holds nothing and is left out.
    const TStatsReport &report = FLogic.Report();
    const int rows = static_cast<int>(report.Rows.size()) - 1;
    const int cols = TStatsReport::ColCount - 1;
    FGrid->setRowCount(rows);
    FGrid->setColumnCount(cols);
    QFont bold = FGrid->font();
    bold.setBold(true);
    for (int r = 0; r < rows; ++r) {
        const TStatsReport::TRow &cells = report.Rows[std::size_t(r) + 1];
        FGrid->setVerticalHeaderItem(r, new QTableWidgetItem(cells[0].Text));
        // The picture row gets its row header but no items; the merged cell set up below covers
        // it.
        if (r + 1 == report.PictureRow)
            continue;
        for (int c = 0; c < cols; ++c) {
            const TStatsCell &cell = cells[std::size_t(c) + 1];
            // Empty cells get no item. Copying is not affected, since it takes its text from the
            // report and not from the items.
            if (cell.Text.isEmpty())
                continue;
            auto *item = new QTableWidgetItem(cell.Text);
            if (cell.Bold)
                item->setFont(bold);
            // A NaN in Number marks a cell that holds plain text; cells with a number are aligned
            // to the right.
            if (!std::isnan(cell.Number))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FGrid->setItem(r, c, item);
        }
    }
    // The widths are measured while the picture row is still empty, so only the texts decide them;
    // each column then gets 5 pixels more.
    FGrid->resizeColumnsToContents();
    for (int c = 0; c < cols; ++c)
        FGrid->setColumnWidth(c, FGrid->columnWidth(c) + 5);
    // PictureRow counts in report rows: 12 there is table row 11 here. A value below 1 or past the
    // last row means no picture row. When the row exists but the picture is empty, it still stays
    // merged and tall.
    const int pictureRow = report.PictureRow - 1;
    if (pictureRow >= 0 && pictureRow < rows) {
        FGrid->setSpan(pictureRow, 0, 1, cols);
        FGrid->setRowHeight(pictureRow, PictureRowHeight);
        if (!report.Picture.isEmpty())
            FGrid->setCellWidget(pictureRow, 0, new TPictureCell(report.Picture, FGrid));
    }
}

void TFormStats::AdvPanel1AnchorClick(const QString &Anchor)
{
    switch (TFormStatsLogic::ActionOf(Anchor)) {
    case TFormStatsLogic::TAction::Save:
        // The returned name is not needed: SaveData shows its own error message, and a cancelled
        // dialog needs none.
        FLogic.SaveData();
        break;
    case TFormStatsLogic::TAction::Print:
        PrintData();
        break;
    case TFormStatsLogic::TAction::None:
        break;
    }
}

void TFormStats::CopySelection()
{
    const QList<QTableWidgetSelectionRange> ranges = FGrid->selectedRanges();
    // Without a selection the clipboard keeps its content. Otherwise the first selected block is
    // copied, so table rows 0 to 2 become report rows 1 to 3.
    if (ranges.isEmpty())
        return;
    const QTableWidgetSelectionRange &range = ranges.first();
    // Grid rows and columns count from 1 behind the fixed ones.
    QGuiApplication::clipboard()->setText(
        FLogic.CellsText(range.topRow() + 1, range.leftColumn() + 1, range.bottomRow() + 1, range.rightColumn() + 1));
}

void TFormStats::PrintData()
{
    // A printer made without a name takes the system's default one, so an empty name here means
    // that there is none. No print dialog is shown.
    QPrinter printer(QPrinter::HighResolution);
    if (printer.printerName().isEmpty()) {
        QMessageBox::warning(this, windowTitle(), tr("No printer is installed."));
        return;
    }
    PrintTo(printer);
}

void TFormStats::PrintTo(QPrinter &printer) const
{
    QTextDocument document;
    const QByteArray &picture = FLogic.Report().Picture;
    if (!picture.isEmpty()) {
        // The picture is drawn at 1200 x 1200 pixels while PrintHtml shows it at 400 x 400, which
        // gives it three times the resolution on paper.
        QImage image(1200, 1200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QSvgRenderer(picture).render(&painter);
        // Drawing must be finished before the image is handed to the document.
        painter.end();
        // The resource carries the name that the img tag of PrintHtml refers to. It is added
        // before setHtml so that the layout finds it.
        document.addResource(QTextDocument::ImageResource, QUrl(TFormStatsLogic::PictureName), image);
    }
    document.setHtml(FLogic.PrintHtml());
    document.print(&printer);
}
