/*
 * Shows the pages on which a user tells how a logger's text file is to be read: start row,
 * separators, the date, time and data columns, and the time zero with the thinning. The choices
 * live in FLogic; a widget's handler writes its value there and then, as a rule, calls Refresh,
 * which copies the state of FLogic back into the widgets and refills the grids. FUpdating is set
 * during that copying so that the handlers ignore the signals it causes. The file itself is read
 * when the dialog is first shown. The small dialog that names saved settings checks the name
 * before it lets itself be closed with OK.
 */
#include "datapages/wizard_dlg.h"
#include "controls/typed_number_check.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/format_float.h"
#include "platform/prompts.h"
#include "platform/table.h"

// The wizard's grids: the file's lines with their numbers (preview) or the
// split fields with the warning icon on cells that do not read.
class TWizardGridModel : public QAbstractTableModel {
public:
    // Keeps a reference to the logic and no data of its own, so the logic must outlive the model,
    // and a change in the logic reaches the views only after Reset.
    TWizardGridModel(const TLoggerWizardLogic &logic, bool preview, QObject *parent)
        : QAbstractTableModel(parent), FLogic(logic), FPreview(preview)
    {
    }
    int rowCount(const QModelIndex &parent) const override
    {
        // A table has no rows below a cell, so a valid parent answers 0, as Qt expects of table
        // models.
        return parent.isValid() ? 0 : FPreview ? FLogic.LineCount() : FLogic.SplitRowCount();
    }
    int columnCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : FPreview ? 1 : FLogic.ColumnCount();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return FPreview ? FLogic.Line(index.row()) : FLogic.Cell(index.row(), index.column());
        // The preview shows raw lines, which have nothing to mark; only split cells can carry the
        // warning icon.
        if (role == Qt::DecorationRole && !FPreview && FLogic.CellMarked(index.row(), index.column()))
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // Rows are numbered from 1, the same count a click in the preview writes into the start
        // row.
        if (orientation == Qt::Vertical)
            return section + 1;
        return FPreview ? QVariant() : QVariant(FLogic.Header(section));
    }
    // There is nothing stored to clear: the reset alone makes the attached views ask again for
    // counts, headers and cells. It also costs them their selection, which ShowChosenColumn
    // restores.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const TLoggerWizardLogic &FLogic;
    bool FPreview;
};

namespace {

// The grid belongs to its parent, but a Qt view does not take over its model. That is what lets
// the separator, date, time and data pages share one split model.
QTableView *MakeGrid(QAbstractItemModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setWordWrap(false);
    return grid;
}

// The order of the items matters to the callers, since it is the index of a choice, not its text,
// that is handed to the logic.
QComboBox *MakeList(const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

// The symbols of the reference systems: the top of the casing over a well,
// the sea's waves, a benchmark's triangle.
QIcon ReferenceIcon(int index, const QColor &ink)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The ink is the caller's text colour, so the casing and the triangle stay visible on a light
    // or a dark theme; the red and blue parts are fixed.
    p.setPen(QPen(ink, 1.5));
    switch (index) {
    case 0: // the casing and its top
        p.drawLine(QPointF(5, 6), QPointF(5, 15));
        p.drawLine(QPointF(11, 6), QPointF(11, 15));
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.drawLine(QPointF(3, 5), QPointF(13, 5));
        break;
    case 1: { // waves
        p.setPen(QPen(QColor(30, 90, 200), 1.5));
        // Each wave is two S-shaped curves joined at x = 8, running from x = 1 to x = 15; the
        // control points lie 3 above and 3 below its base line.
        for (double y : {5.0, 10.0}) {
            QPainterPath wave(QPointF(1, y));
            wave.cubicTo(QPointF(4, y - 3), QPointF(5, y + 3), QPointF(8, y));
            wave.cubicTo(QPointF(11, y - 3), QPointF(12, y + 3), QPointF(15, y));
            p.drawPath(wave);
        }
        break;
    }
    default: { // a triangle on a line
        const QPointF tri[] = {{8, 3}, {14, 12}, {2, 12}};
        p.setBrush(ink);
        p.drawPolygon(tri, 3);
        p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
        break;
    }
    }
    return QIcon(pixmap);
}

} // namespace

// ---------------------------------------------------------------------------
// TDlgSaveSettings

bool AcceptSettingName(const QString &name, const QStringList &existing)
{
    // A free function has no tr(), so the texts are looked up in the context of the dialog that
    // uses them. The checks run in order and the first one that fails ends the call: a name
    // already there, compared without regard to case, needs a Yes to be replaced, and even then it
    // must still pass the tests for an empty name and for forbidden characters.
    const auto Tr = [](const char *text) { return QCoreApplication::translate("TDlgSaveSettings", text); };
    if (existing.contains(name, Qt::CaseInsensitive) &&
        Prompts().MessageDlg(Format(Tr(QT_TRANSLATE_NOOP("TDlgSaveSettings", "<%s> already exists. Replace it?")),
                                    {name}),
                             TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    if (name.isEmpty()) {
        Prompts().MessageDlg(Tr(QT_TRANSLATE_NOOP("TDlgSaveSettings", "Please enter a name for the graph settings.")),
                             TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    if (!TLoggerWizardLogic::ValidSettingName(name)) {
        Prompts().MessageDlg(
            Tr(QT_TRANSLATE_NOOP("TDlgSaveSettings", "A name cannot hold \"[\", \"]\" or line breaks.")),
            TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    return true;
}

TDlgSaveSettings::TDlgSaveSettings(const QStringList &names, QWidget *parent) : QDialog(parent), FNames(names)
{
    setWindowTitle(tr("Save settings"));
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(tr("Save current wizard settings as:"), this);
    layout->addWidget(Label1);
    CmbSettings = new QComboBox(this);
    CmbSettings->setEditable(true);
    CmbSettings->addItems(names);
    // Filling the list makes its first name current. The field is emptied again so that a quick OK
    // does not offer to replace that setting.
    CmbSettings->setCurrentText(QString());
    CmbSettings->setMinimumWidth(260);
    layout->addWidget(CmbSettings);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TDlgSaveSettings::Name() const
{
    return CmbSettings->currentText();
}

// OK and Cancel both end in done(), which makes it the one place to hold the dialog open:
// returning without calling the base class leaves it on screen with the typed name. Cancel skips
// the check.
void TDlgSaveSettings::done(int result)
{
    if (result == QDialog::Accepted && !AcceptSettingName(Name(), FNames))
        return;
    QDialog::done(result);
}

// ---------------------------------------------------------------------------
// TWizardDlg

TWizardDlg::TWizardDlg(QWidget *owner, const QString &pathToSettings, const TImportFormat &locale)
    : QDialog(owner), FLogic(pathToSettings, locale)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(550, 400);
    resize(640, 460);
    // The models come before the pages, because the page builders hand them to their grids.
    FPreviewModel = new TWizardGridModel(FLogic, true, this);
    FSplitModel = new TWizardGridModel(FLogic, false, this);

    // The order of these calls fixes the page numbers. Refresh shows the page whose index
    // FLogic.Page() returns, and wpDate, wpTime and wpData are used below to fetch pages, so a
    // page moved here must move there too.
    Pages = new QStackedWidget(this);
    Pages->addWidget(BuildPreviewPage());
    Pages->addWidget(BuildSeparatorPage());
    Pages->addWidget(BuildColumnPage(DateGrid, tr("Click on Column with the DATE"), nullptr));
    Pages->addWidget(BuildColumnPage(TimeStringGrid, tr("Click on Column with the TIME"), nullptr));
    Pages->addWidget(BuildColumnPage(DataStringGrid, QString(), &DataCaption));
    Pages->addWidget(BuildReadyPage());
    DateGrid->setObjectName(QStringLiteral("DateGrid"));
    TimeStringGrid->setObjectName(QStringLiteral("TimeStringGrid"));
    DataStringGrid->setObjectName(QStringLiteral("DataStringGrid"));

    // Page 3 to 5 controls below their grids.
    auto *datePage = Pages->widget(wpDate);
    auto *dateBox = new QGroupBox(tr("Date format"), datePage);
    auto *dateLayout = new QHBoxLayout(dateBox);
    // The position in this list is the number that SetDateSequence receives and DateSequence
    // returns, so the entries cannot be sorted or extended here alone. The same holds for the
    // separator lists.
    QStringList sequences = {tr("Year Month Day"), tr("Year Day Month"),
                             tr("Day Month Year"), tr("Month Day Year"),
                             tr("Day Year Month"), tr("Month Year Day")};
    CBoxDateFormat = MakeList(sequences, dateBox);
    CBoxDateSep = MakeList({QStringLiteral("/"), QStringLiteral("."), QStringLiteral("-")}, dateBox);
    CBoxDateFormat->setObjectName(QStringLiteral("CBoxDateFormat"));
    CBoxDateSep->setObjectName(QStringLiteral("CBoxDateSep"));
    dateLayout->addWidget(new QLabel(tr("Sequence"), dateBox));
    dateLayout->addWidget(CBoxDateFormat);
    dateLayout->addWidget(new QLabel(tr("Separator"), dateBox));
    dateLayout->addWidget(CBoxDateSep);
    dateLayout->addStretch();
    datePage->layout()->addWidget(dateBox);

    auto *timeRow = new QHBoxLayout;
    CBoxDecimalSep = MakeList({QStringLiteral("."), QStringLiteral(",")}, Pages->widget(wpTime));
    timeRow->addWidget(new QLabel(tr("Decimal separator"), Pages->widget(wpTime)));
    timeRow->addWidget(CBoxDecimalSep);
    timeRow->addStretch();
    // The cast is unchecked and relies on BuildColumnPage giving its pages a QVBoxLayout. The data
    // page below depends on the same thing.
    static_cast<QVBoxLayout *>(Pages->widget(wpTime)->layout())->addLayout(timeRow);

    QWidget *dataPage = Pages->widget(wpData);
    auto *dataRow = new QGridLayout;
    LblUnit = new QLabel(tr("Unit"), dataPage);
    CBoxDataUnit = new QComboBox(dataPage);
    LblCoordinates = new QLabel(tr("Co-ordinate system"), dataPage);
    CBoxCoordinates = MakeList({tr("TOC"), tr("MSNL"), tr("Benchmark")}, dataPage);
    for (int i = 0; i < CBoxCoordinates->count(); ++i)
        CBoxCoordinates->setItemIcon(i, ReferenceIcon(i, palette().color(QPalette::WindowText)));
    LblTOC = new QLabel(dataPage);
    CBoxDecimalSep2 = MakeList({QStringLiteral("."), QStringLiteral(",")}, dataPage);
    CBoxDecimalSep2->setObjectName(QStringLiteral("CBoxDecimalSep2"));
    dataRow->addWidget(LblUnit, 0, 0);
    dataRow->addWidget(CBoxDataUnit, 0, 1);
    dataRow->addWidget(new QLabel(tr("Decimal separator"), dataPage), 0, 2);
    dataRow->addWidget(CBoxDecimalSep2, 0, 3);
    dataRow->addWidget(LblCoordinates, 1, 0);
    dataRow->addWidget(CBoxCoordinates, 1, 1);
    dataRow->addWidget(LblTOC, 1, 2, 1, 2);
    dataRow->setColumnStretch(4, 1);
    static_cast<QVBoxLayout *>(dataPage->layout())->addLayout(dataRow);

    // The buttons.
    BtnSaveSettings = new QToolButton(this);
    BtnSaveSettings->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BtnSaveSettings->setToolTip(tr("Save current wizard settings"));
    CancelBtn = new QPushButton(tr("Cancel"), this);
    PrevBtn = new QPushButton(tr("< &Previous"), this);
    nextBtn = new QPushButton(tr("&Next >"), this);
    ImportBtn = new QPushButton(tr("&Import"), this);
    ImportBtn->setObjectName(QStringLiteral("ImportBtn"));
    nextBtn->setObjectName(QStringLiteral("NextBtn"));
    ImportBtn->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnSaveSettings);
    buttons->addStretch();
    for (QPushButton *b : {CancelBtn, PrevBtn, nextBtn, ImportBtn}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in an edit
        // field would then press one of them, possibly Cancel.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    LblNextHint = new QLabel(this);
    LblNextHint->setObjectName(QStringLiteral("LblNextHint"));
    LblNextHint->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addWidget(LblNextHint);
    layout->addLayout(buttons);

    // The locale's choices.
    CBoxDateFormat->setCurrentIndex(FLogic.DateSequence());
    CBoxDateSep->setCurrentIndex(FLogic.DateSeparatorIndex());
    CBoxDecimalSep->setCurrentIndex(FLogic.DecimalSeparatorIndex());
    CBoxDecimalSep2->setCurrentIndex(FLogic.DecimalSeparatorIndex());
    SetDataLabel(QString());

    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ImportBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(nextBtn, &QPushButton::clicked, this, &TWizardDlg::NextPage);
    connect(PrevBtn, &QPushButton::clicked, this, &TWizardDlg::PrevPage);
    connect(BtnSaveSettings, &QToolButton::clicked, this, &TWizardDlg::SaveSetting);
    connect(CBoxDateFormat, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FUpdating) {
            FLogic.SetDateSequence(i);
            Refresh();
        }
    });
    connect(CBoxDateSep, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FUpdating) {
            FLogic.SetDateSeparatorIndex(i);
            Refresh();
        }
    });
    // Two boxes on two pages show one setting. Whichever is changed writes to the logic, and
    // Refresh brings the other into step.
    for (QComboBox *box : {CBoxDecimalSep, CBoxDecimalSep2})
        connect(box, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (!FUpdating) {
                FLogic.SetDecimalSeparatorIndex(i);
                Refresh();
            }
        });
    // The unit is part of the text beside the thinning by value, so a new unit needs a full
    // Refresh.
    connect(CBoxDataUnit, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FUpdating) {
            FLogic.UnitIndex = i;
            Refresh();
        }
    });
    // An index of -1 means that no entry is selected and is not passed on. Only the label beside
    // the list depends on this choice, so no refill of the grids is needed.
    connect(CBoxCoordinates, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FUpdating && i >= 0) {
            FLogic.CoordinateIndex = i;
            SetTOCLabel();
        }
    });
    // A click on a cell or on the column's header chooses the column.
    for (QTableView *grid : {DateGrid, TimeStringGrid, DataStringGrid}) {
        connect(grid, &QTableView::clicked, this, [this](const QModelIndex &index) { GridClicked(index.column()); });
        connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int column) { GridClicked(column); });
    }
    // Brings widgets, grids and buttons to the state of the logic before the first showing; the
    // handlers are connected by now and are held off by FUpdating.
    Refresh();
}

TWizardDlg::~TWizardDlg()
{
    // The pages' grids and fields, and the grids' models, refer to FLogic
    // and call back into this dialog: they go while both are whole, not
    // after the members when QObject deletes its children.
    delete Pages;
    // The models go after the pages, since the grids on the pages still point to them until they
    // are destroyed. Deleting them here also takes them off the dialog's list of children, so they
    // are not deleted twice.
    delete FPreviewModel;
    delete FSplitModel;
}

QWidget *TWizardDlg::BuildPreviewPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *top = new QGridLayout;
    CmbLoadSettings = new QComboBox(page);
    // Index 0 is reserved for "no setting", which is why LoadSetting and DeleteSetting ignore any
    // index of 0 or below.
    CmbLoadSettings->addItem(tr("<None>"));
    CmbLoadSettings->addItems(FLogic.SettingNames());
    CmbLoadSettings->setMinimumWidth(200);
    BtnDeleteSettings = new QToolButton(page);
    BtnDeleteSettings->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    BtnDeleteSettings->setToolTip(tr("Delete current selected settings"));
    BtnDeleteSettings->setEnabled(false);
    RowEdit = new QLineEdit(FLogic.StartRowText, page);
    RowEdit->setObjectName(QStringLiteral("RowEdit"));
    SetFieldRule(RowEdit, "import.startRow");
    RowEdit->setMaximumWidth(80);
    top->addWidget(new QLabel(tr("Load Import Settings"), page), 0, 0);
    top->addWidget(new QLabel(tr("Start Import at row"), page), 0, 2);
    top->addWidget(CmbLoadSettings, 1, 0);
    top->addWidget(BtnDeleteSettings, 1, 1);
    top->addWidget(RowEdit, 1, 2);
    top->setColumnStretch(3, 1);
    layout->addLayout(top);
    PreviewLabel = new QLabel(page);
    // A file name may hold characters that look like markup; as plain text they are shown as they
    // are.
    PreviewLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(PreviewLabel);
    SGPreview = MakeGrid(FPreviewModel, page);
    SGPreview->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGPreview->horizontalHeader()->setVisible(false);
    SGPreview->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(SGPreview, 1);

    // The signal activated comes only from the user's choice. DeleteSetting can therefore move the
    // list back to index 0 without setting off a load.
    connect(CmbLoadSettings, &QComboBox::activated, this, &TWizardDlg::LoadSetting);
    connect(BtnDeleteSettings, &QToolButton::clicked, this, &TWizardDlg::DeleteSetting);
    // The signal textEdited is not sent for setText, so neither Refresh nor the click handler
    // below comes back through here.
    connect(RowEdit, &QLineEdit::textEdited, this, [this](const QString &t) { FLogic.StartRowText = t; });
    // Clicking the line shown as 5 has index row 4 and writes "5". The logic is set directly,
    // because the setText on the edit does not report back.
    connect(SGPreview, &QTableView::clicked, this, [this](const QModelIndex &index) {
        FLogic.StartRowText = QString::number(index.row() + 1);
        RowEdit->setText(FLogic.StartRowText);
    });
    return page;
}

QWidget *TWizardDlg::BuildSeparatorPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *box = new QGroupBox(tr("Separators"), page);
    auto *row = new QHBoxLayout(box);
    TabCB = new QCheckBox(tr("TAB"), box);
    SemicolonCB = new QCheckBox(tr("Semicolon"), box);
    CommaCB = new QCheckBox(tr("Comma"), box);
    SpaceCB = new QCheckBox(tr("Space"), box);
    OtherCB = new QCheckBox(tr("Others:"), box);
    OtherEdit = new QLineEdit(box);
    OtherEdit->setMaximumWidth(60);
    // The casts give the list one common element type, without which the loop over mixed widgets
    // does not compile.
    for (QWidget *w : {static_cast<QWidget *>(TabCB), static_cast<QWidget *>(SemicolonCB),
                       static_cast<QWidget *>(CommaCB), static_cast<QWidget *>(SpaceCB),
                       static_cast<QWidget *>(OtherCB), static_cast<QWidget *>(OtherEdit)})
        row->addWidget(w);
    row->addStretch();
    layout->addWidget(box);
    TreatCB = new QCheckBox(tr("Treat consecutive delimiters as one"), page);
    layout->addWidget(TreatCB);
    SeperatorGrid = MakeGrid(FSplitModel, page);
    layout->addWidget(SeperatorGrid, 1);
    // One handler serves all the boxes and the edit, reading the full set each time. Unlike
    // textEdited, toggled is also sent when code changes a box, so SeparatorsChanged needs its
    // FUpdating test.
    for (QCheckBox *cb : {TabCB, SemicolonCB, CommaCB, SpaceCB, OtherCB, TreatCB})
        connect(cb, &QCheckBox::toggled, this, &TWizardDlg::SeparatorsChanged);
    connect(OtherEdit, &QLineEdit::textEdited, this, &TWizardDlg::SeparatorsChanged);
    return page;
}

// Hands the new grid back through the reference, which is how DateGrid, TimeStringGrid and
// DataStringGrid get their values. The caption label is returned only if the caller asks for it,
// as the data page does to change its text later.
QWidget *TWizardDlg::BuildColumnPage(QTableView *&grid, const QString &caption, QLabel **label)
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *l = new QLabel(caption, page);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    if (label)
        *label = l;
    layout->addWidget(l);
    grid = MakeGrid(FSplitModel, page);
    grid->setSelectionBehavior(QAbstractItemView::SelectColumns);
    layout->addWidget(grid, 1);
    return page;
}

QWidget *TWizardDlg::BuildReadyPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *zero = new QGroupBox(tr("Time at t=0"), page);
    auto *zl = new QGridLayout(zero);
    ZeroDateEdit = new QLineEdit(zero);
    ZeroDateEdit->setObjectName(QStringLiteral("ZeroDateEdit"));
    ZeroTimeEdit = new QLineEdit(zero);
    ZeroTimeEdit->setObjectName(QStringLiteral("ZeroTimeEdit"));
    LblDateFormat = new QLabel(FLogic.LocaleDateHint(), zero);
    LblDateFormat->setObjectName(QStringLiteral("LblDateFormat"));
    zl->addWidget(new QLabel(tr("Date:"), zero), 0, 0);
    zl->addWidget(ZeroDateEdit, 0, 1);
    zl->addWidget(new QLabel(tr("Format :"), zero), 0, 2);
    zl->addWidget(LblDateFormat, 0, 3);
    zl->addWidget(new QLabel(tr("Time:"), zero), 1, 0);
    zl->addWidget(ZeroTimeEdit, 1, 1);
    zl->setColumnStretch(4, 1);
    layout->addWidget(zero);
    auto *imp = new QGroupBox(tr("Import"), page);
    auto *il = new QGridLayout(imp);
    AllDataRB = new QRadioButton(tr("All Data"), imp);
    TimeChangeRB = new QRadioButton(tr("By change in time [s]"), imp);
    ChangeDataRB = new QRadioButton(imp);
    ChangeTimeEdit = new QLineEdit(imp);
    ChangeDataEdit = new QLineEdit(imp);
    SetFieldRule(ChangeTimeEdit, "import.timeStep");
    SetFieldRule(ChangeDataEdit, "import.dataStep");
    // Checked before the signals are connected further down, so ReadyChanged does not run while
    // the page is still being built.
    AllDataRB->setChecked(true);
    il->addWidget(AllDataRB, 0, 0);
    il->addWidget(TimeChangeRB, 1, 0);
    il->addWidget(ChangeTimeEdit, 1, 1);
    il->addWidget(ChangeDataRB, 2, 0);
    il->addWidget(ChangeDataEdit, 2, 1);
    il->setColumnStretch(2, 1);
    layout->addWidget(imp);
    layout->addStretch();
    // The buttons exclude each other, so one new choice toggles two of them and runs the handler
    // for both. That is harmless because it reads the state of the buttons instead of relying on
    // which one sent the signal.
    for (QRadioButton *rb : {AllDataRB, TimeChangeRB, ChangeDataRB})
        connect(rb, &QRadioButton::toggled, this, &TWizardDlg::ReadyChanged);
    for (QLineEdit *e : {ZeroDateEdit, ZeroTimeEdit, ChangeTimeEdit, ChangeDataEdit})
        connect(e, &QLineEdit::textEdited, this, &TWizardDlg::ReadyChanged);
    return page;
}

void TWizardDlg::SetDataLabel(const QString &label)
{
    // The caption is built from the label the logic returns, not from the argument, so both always
    // show the same name.
    FLogic.SetDataLabel(label);
    DataCaption->setText(Format(tr("Click on Column with the %s"), {FLogic.DataLabel().toUpper()}));
}

void TWizardDlg::ShowCoordinateChoice(bool on)
{
    // Only the visibility changes; the chosen index stays in the list and in the logic.
    for (QWidget *w : {static_cast<QWidget *>(CBoxCoordinates), static_cast<QWidget *>(LblCoordinates),
                       static_cast<QWidget *>(LblTOC)})
        w->setVisible(on);
}

void TWizardDlg::ShowUnitChoice(bool on)
{
    LblUnit->setVisible(on);
    CBoxDataUnit->setVisible(on);
}

// Copies the list's choice into the logic before asking for the label, since the label is taken
// from the logic. With nothing selected, both the logic and the old text stay as they are.
void TWizardDlg::SetTOCLabel()
{
    if (CBoxCoordinates->currentIndex() < 0)
        return;
    FLogic.CoordinateIndex = CBoxCoordinates->currentIndex();
    LblTOC->setText(FLogic.TOCLabel());
}

bool TWizardDlg::LoadPreview()
{
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FLogic.LoadFile(FFilename);
        QApplication::restoreOverrideCursor();
    } catch (const ETableReadError &e) {
        // The wait cursor is taken off before the message appears, or the user would face the box
        // with a busy pointer. Override cursors stack up, so each path must restore exactly once.
        QApplication::restoreOverrideCursor();
        Prompts().MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
        return false;
    }
    // Set only after a successful read. A failed one leaves it false, which makes showEvent close
    // the wizard.
    FLoaded = true;
    PreviewLabel->setText(Format(tr("Preview of File %s"), {FFilename}));
    Refresh();
    SGPreview->resizeColumnToContents(0);
    return true;
}

void TWizardDlg::showEvent(QShowEvent *event)
{
    // When the file cannot be read, the reject is queued: the dialog is still in the middle of
    // being shown, and the closing has to wait until that is over and the event loop runs.
    QDialog::showEvent(event);
    // The file is read on the first showing only: the wizard keeps its page
    // when it becomes active again (after the save dialog, say).
    if (!FLoaded && !LoadPreview())
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TWizardDlg::NextPage()
{
    // The logic decides whether the page may be left and moves on by itself; a false answer means
    // the page has not changed.
    if (FLogic.Next()) {
        Refresh();
        return;
    }
    // A start row that is no row of the file: the page stays, the message
    // names the field and the text, and the edit has the focus.
    if (FLogic.Page() != wpPreview)
        return;
    if (const QString problem = FLogic.StartRowProblem(); !problem.isEmpty()) {
        Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        RowEdit->setFocus(Qt::OtherFocusReason);
        RowEdit->selectAll();
    }
}

void TWizardDlg::PrevPage()
{
    if (FLogic.Prev())
        Refresh();
}

void TWizardDlg::GridClicked(int column)
{
    // A column the logic refuses gives a beep and no message; the buttons and grids are still
    // brought up to date from whatever the logic now holds.
    if (!FLogic.ClickColumn(column))
        QApplication::beep();
    // This can be done at once, since it touches buttons and the hint but no grid model.
    UpdateButtons();
    // The click comes from inside the grid's (or its header's) own mouse
    // handling, which goes on with its indexes after this returns: the
    // grids are refilled once it has finished, not under its feet.
    if (FRefreshPending)
        return;
    // Several clicks before the timer fires share one refill. The timer is bound to this dialog,
    // so it does not fire once the dialog is gone.
    FRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        FRefreshPending = false;
        Refresh();
    });
}

void TWizardDlg::SeparatorsChanged()
{
    // Without this test Refresh would undo itself. Suppose the logic has Comma on and Tab off
    // while the boxes show the opposite: clearing the Tab box would call this handler, which would
    // read the Comma box, not yet updated, and write off into the logic.
    if (FUpdating)
        return;
    FLogic.Tab = TabCB->isChecked();
    FLogic.Semicolon = SemicolonCB->isChecked();
    FLogic.Comma = CommaCB->isChecked();
    FLogic.Space = SpaceCB->isChecked();
    FLogic.Others = OtherCB->isChecked();
    FLogic.OtherText = OtherEdit->text();
    FLogic.TreatConsecutive = TreatCB->isChecked();
    // The lines are split again only after all the separators are stored, and before Refresh, so
    // that the grids show the result of the full set.
    FLogic.SplitPreview();
    Refresh();
}

void TWizardDlg::ReadyChanged()
{
    if (FUpdating)
        return;
    FLogic.ZeroDate = ZeroDateEdit->text();
    FLogic.ZeroTime = ZeroTimeEdit->text();
    FLogic.ChangeTime = ChangeTimeEdit->text();
    FLogic.ChangeData = ChangeDataEdit->text();
    // With neither of the two thinning buttons checked, all data are taken.
    FLogic.Thinning = TimeChangeRB->isChecked() ? thTime : ChangeDataRB->isChecked() ? thValue : thAll;
    // Validation follows the storing of every field, because it works on the logic's values and
    // not on the widgets. Refresh then shows the outcome in the buttons and the hint.
    FLogic.ValidateReadyPage();
    Refresh();
}

void TWizardDlg::LoadSetting(int index)
{
    // Choosing "<None>" does not reset anything: the values already in the logic stay.
    if (index <= 0)
        return;
    FLogic.ReadSettingsSection(CmbLoadSettings->itemText(index));
    BtnDeleteSettings->setEnabled(true);
    Refresh();
    // Comes after Refresh, which has just put the loaded coordinate index into the list;
    // SetTOCLabel reads it from there and would otherwise write the old choice back into the
    // logic.
    SetTOCLabel();
    // Enables the button whatever Refresh decided. The move itself still depends on FLogic.Next()
    // when the button is pressed.
    nextBtn->setEnabled(true);
}

void TWizardDlg::SaveSetting()
{
    // The dialog gets the names as they are now for its question about replacing one. An accepted
    // name has passed AcceptSettingName in done(), so it is written without another check.
    TDlgSaveSettings dlg(FLogic.SettingNames(), this);
    if (dlg.exec() == QDialog::Accepted)
        FLogic.WriteSettingsSection(dlg.Name());
}

void TWizardDlg::DeleteSetting()
{
    const int index = CmbLoadSettings->currentIndex();
    if (index <= 0)
        return;
    // The name is read from the list before its entry is removed. Only the stored setting goes;
    // values loaded from it earlier remain in the wizard.
    FLogic.DeleteSettingsSection(CmbLoadSettings->itemText(index));
    CmbLoadSettings->removeItem(index);
    CmbLoadSettings->setCurrentIndex(0);
    BtnDeleteSettings->setEnabled(false);
}

void TWizardDlg::UpdateButtons()
{
    nextBtn->setEnabled(FLogic.NextEnabled());
    // The hint under the pages explains why Next is blocked and takes no room when there is no
    // reason to give.
    const QString reason = FLogic.NextBlockedReason();
    LblNextHint->setText(reason);
    LblNextHint->setVisible(!reason.isEmpty());
    PrevBtn->setEnabled(FLogic.PrevEnabled());
    ImportBtn->setEnabled(FLogic.ImportEnabled());
    BtnSaveSettings->setVisible(FLogic.SaveVisible());
}

void TWizardDlg::Refresh()
{
    // A plain flag, not a counter: a Refresh started from inside this one would clear it early.
    // The handlers that test it return before they could do so.
    FUpdating = true;
    setWindowTitle(FLogic.Caption());
    Pages->setCurrentIndex(FLogic.Page());
    RowEdit->setText(FLogic.StartRowText);
    TabCB->setChecked(FLogic.Tab);
    SemicolonCB->setChecked(FLogic.Semicolon);
    CommaCB->setChecked(FLogic.Comma);
    SpaceCB->setChecked(FLogic.Space);
    OtherCB->setChecked(FLogic.Others);
    OtherEdit->setText(FLogic.OtherText);
    TreatCB->setChecked(FLogic.TreatConsecutive);
    CBoxDateFormat->setCurrentIndex(FLogic.DateSequence());
    CBoxDateSep->setCurrentIndex(FLogic.DateSeparatorIndex());
    CBoxDecimalSep->setCurrentIndex(FLogic.DecimalSeparatorIndex());
    CBoxDecimalSep2->setCurrentIndex(FLogic.DecimalSeparatorIndex());
    // An index outside the list, as with a list still empty, leaves the current entry alone.
    if (FLogic.UnitIndex >= 0 && FLogic.UnitIndex < CBoxDataUnit->count())
        CBoxDataUnit->setCurrentIndex(FLogic.UnitIndex);
    CBoxCoordinates->setCurrentIndex(FLogic.CoordinateIndex);
    ZeroDateEdit->setText(FLogic.ZeroDate);
    ZeroTimeEdit->setText(FLogic.ZeroTime);
    ChangeTimeEdit->setText(FLogic.ChangeTime);
    ChangeDataEdit->setText(FLogic.ChangeData);
    // Checking the chosen button clears the other two. Below, only the edit that belongs to the
    // chosen thinning can be typed in, and with all data chosen neither can.
    AllDataRB->setChecked(FLogic.Thinning == thAll);
    TimeChangeRB->setChecked(FLogic.Thinning == thTime);
    ChangeDataRB->setChecked(FLogic.Thinning == thValue);
    ChangeTimeEdit->setEnabled(FLogic.Thinning == thTime);
    ChangeDataEdit->setEnabled(FLogic.Thinning == thValue);
    // Must follow the setting of the unit list, whose current text it uses: the label "level" and
    // the unit "m" give "By change in level [m]".
    ChangeDataRB->setText(Format(tr("By change in %s [%s]"), {FLogic.DataLabel(), CBoxDataUnit->currentText()}));
    FUpdating = false;
    // The resets drop the selections in the grids, so the chosen columns can only be marked after
    // them.
    FPreviewModel->Reset();
    FSplitModel->Reset();
    ShowChosenColumn();
    UpdateButtons();
}

void TWizardDlg::ShowChosenColumn()
{
    // The grids lose their selection with every refill: the chosen column of
    // the page is selected again, so that it stays marked.
    const std::pair<QTableView *, int> pages[] = {
        {DateGrid, FLogic.DateCol()}, {TimeStringGrid, FLogic.TimeCol()}, {DataStringGrid, FLogic.DataCol()}};
    for (const auto &[grid, column] : pages) {
        // A column may be not chosen yet or, after a change of separators, no longer there: with
        // column 3 chosen and only 2 columns left the test fails and nothing is marked. Selecting
        // by code does not send clicked, so GridClicked is not called from here.
        if (column >= 0 && column < FSplitModel->columnCount(QModelIndex()))
            grid->selectColumn(column);
        else
            grid->clearSelection();
    }
}
