/*
 * Imports wells from a table file, with a dialog in which the user maps the file's columns to well
 * fields. ImportWellsExecute asks for the file, loads it into the dialog, and after OK has the
 * dialog's TWellsImport create the wells. That object works on the models of both grids, so what
 * the user ticks and maps there is what the import reads. The dialog closes with OK only when the
 * mapping passes its check and the question about already existing names is answered.
 */
#include "datapages/dlg_import_wells.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/data_grid.h"
#include "controls/frames_ok_cancel.h"
#include "model/project.h"
#include "platform/chosen_folder.h"
#include "platform/prompts.h"

TDlgImportWells::TDlgImportWells(QWidget *parent, const TProject *project) : QDialog(parent), FProject(project)
{
    setObjectName(QStringLiteral("DlgImportWells"));
    setWindowTitle(tr("Import Wells"));
    resize(591, 380);
    setMinimumSize(606, 418);

    GridData = new TDataGrid(this);
    GridData->setObjectName(QStringLiteral("GridData"));
    GridMapping = new TDataGrid(this);
    GridMapping->setObjectName(QStringLiteral("GridMapping"));
    // The import object is handed both grids' models, so the grids have to exist first. As a
    // member it is destroyed before the base class deletes the child grids.
    FImport = std::make_unique<TWellsImport>(GridData->Grid(), GridMapping->Grid());

    CBoxFirstRow = new QCheckBox(tr("&First row contains headers"), this);
    LblMapping = new QLabel(tr("Field mapping"), this);
    BtnAll = new QPushButton(tr("Select &all"), this);
    BtnNone = new QPushButton(tr("Select &none"), this);
    FrameOKCancel1 = new TFrameOKCancel(this);
    FrameOKCancel1->BtnOK->setText(tr("Import"));

    TDataGridModel &mapping = GridMapping->Grid();
    // Row 0 is the heading. Column 1 takes the table column of a field; column 2 takes a length
    // unit, which just rows 2 to 10 have. The editor and paste handlers below repeat these limits
    // and must change with them.
    mapping.CanEditCell = [](int col, int row) { return row > 0 && (col == 1 || (col == 2 && row >= 2 && row <= 10)); };
    mapping.GetEditorType = [this](int col, int row) -> TGridEditor {
        // The list starts with an empty entry, so a field can be left without a column. The
        // headers are read when the editor asks, so they are those of the table loaded by then.
        if (col == 1)
            return {TGridEditor::ComboList, QStringList{QString()} + FImport->ColHeaders};
        if (col == 2 && row >= 2 && row <= 10) {
            QStringList units;
            for (TConvType unit : FImport->LengthUnits)
                units << ConvTypeToDescription(unit);
            return {TGridEditor::ComboList, units};
        }
        return {};
    };
    // A paste keeps the units to their pick list; a column is a letter of
    // the table, written as the list writes it.
    mapping.BeforePasteCell = [this](int col, int row, QString &text) {
        // A pasted " b " becomes "B" in the column cell. In a unit cell the text must match a
        // listed unit apart from case and takes the list's spelling; other text returns false.
        text = text.trimmed();
        if (col == 1) {
            text = text.toUpper();
            return true;
        }
        if (col == 2 && row >= 2 && row <= 10) {
            for (TConvType unit : FImport->LengthUnits)
                if (ConvTypeToDescription(unit).compare(text, Qt::CaseInsensitive) == 0) {
                    text = ConvTypeToDescription(unit);
                    return true;
                }
        }
        return false;
    };
    GridData->Grid().CanEditCell = [](int, int) { return false; };

    connect(CBoxFirstRow, &QCheckBox::toggled, this, [this](bool on) { FImport->SetFirstRowHeaders(on); });
    connect(BtnAll, &QPushButton::clicked, this, [this] { FImport->SelectAll(true); });
    connect(BtnNone, &QPushButton::clicked, this, [this] { FImport->SelectAll(false); });

    auto *right = new QVBoxLayout;
    right->addWidget(CBoxFirstRow);
    right->addWidget(LblMapping);
    right->addWidget(GridMapping, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnAll);
    buttons->addWidget(BtnNone);
    buttons->addStretch();
    right->addLayout(buttons);
    auto *body = new QHBoxLayout;
    body->addWidget(GridData, 1);
    body->addLayout(right);
    auto *page = new QVBoxLayout(this);
    page->addLayout(body, 1);
    page->addWidget(FrameOKCancel1);
    FitMapping();
}

TDlgImportWells::~TDlgImportWells() = default;

// Makes the mapping grid wide enough for its row headings and two value columns. With headings of
// 120, a frame of 1 and columns of 80 and 60 pixels, the minimum is 120 + 2 + 4 + 140 = 266.
void TDlgImportWells::FitMapping()
{
    GridMapping->FitColumnsToContents(8, 40);
    int width = std::max(GridMapping->verticalHeader()->width(), GridMapping->verticalHeader()->sizeHint().width()) +
                2 * GridMapping->frameWidth() + 4;
    for (int col = 1; col < 3; ++col)
        width += GridMapping->ColWidth(col);
    GridMapping->setMinimumWidth(width);
}

bool TDlgImportWells::OpenFile(const QString &fileName)
{
    setWindowTitle(tr("Import wells from %1").arg(QFileInfo(fileName).fileName()));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = FImport->OpenFile(fileName, error);
    // Restored before the error message, so the user does not answer it under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!ok) {
        Prompts().MessageDlg(error, TMsgDlgType::mtError, mbOK);
        return false;
    }
    {
        // Blocked so that ticking the box does not run SetFirstRowHeaders on the table just
        // loaded.
        const QSignalBlocker block(CBoxFirstRow);
        CBoxFirstRow->setChecked(true);
    }
    GridData->FitColumnsToContents(8, 30);
    // The first column's texts follow the rows' check boxes.
    GridData->SetColWidth(1, GridData->ColWidth(1) + style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6);
    FitMapping();
    return true;
}

// Each early return leaves the dialog open for a correction. The mapping is checked first, since
// the question about existing wells needs the names read through it.
void TDlgImportWells::accept()
{
    QString message;
    if (!FImport->CheckMapping(message)) {
        Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK);
        return;
    }
    if (!AskAboutExistingWells())
        return;
    QDialog::accept();
}

bool TDlgImportWells::AskAboutExistingWells()
{
    // Reset on each attempt, so an answer given before the user went back to the dialog does not
    // carry over.
    FSkipExisting = false;
    const QStringList names = FProject ? FImport->ExistingNames(*FProject) : QStringList();
    if (names.isEmpty())
        return true;
    // A long list names its first wells and counts the others.
    constexpr int Shown = 10;
    // With 13 names the text lists the first 10 and adds "and 3 more".
    QString list = QStringList(names.mid(0, Shown)).join(QStringLiteral(", "));
    if (names.size() > Shown)
        list += QLatin1Char(' ') + tr("and %1 more").arg(names.size() - Shown);
    const int answer = Prompts().MessageDlg(
        tr("The project already has wells with these names: %1.\n\nSkip these rows? \"No\" imports them as further "
           "wells with the same names.")
            .arg(list),
        TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel);
    if (answer == mrCancel)
        return false;
    // Any answer other than Cancel and Yes counts as No: the rows are imported under the same
    // names.
    FSkipExisting = answer == mrYes;
    return true;
}

bool ImportWellsExecute(QWidget *parent, TProject &project, const QList<TConvType> &lengthUnits)
{
    TFileChoice choice;
    choice.Caption = QObject::tr("Import Wells from file...");
    choice.Filter = QObject::tr("All supported file formats (*.xls *.xlsx *.txt *.csv *.asc *.XLS *.XLSX *.TXT *.CSV "
                                "*.ASC);;Spreadsheet file (*.xls *.xlsx *.XLS *.XLSX);;Text file (*.txt *.csv *.asc "
                                "*.TXT *.CSV *.ASC)");
    if (!AskForFile(choice))
        return false;
    TDlgImportWells dialog(parent, &project);
    // Set before the file is opened and the dialog shown; an empty list keeps the import's own
    // units.
    if (!lengthUnits.isEmpty())
        dialog.Import().LengthUnits = lengthUnits;
    if (!dialog.OpenFile(choice.FileName) || dialog.exec() != QDialog::Accepted)
        return false;
    QStringList refused;
    // The dialog object outlives its window, so the mapping and the ticked rows can still be read
    // here.
    const int imported = dialog.Import().ImportWellRows(project, dialog.SkipExisting(), &refused);
    // Numbers outside their rules were left out: the user learns which.
    if (!refused.isEmpty())
        Prompts().MessageDlg(QObject::tr("These values were not imported:") + QLatin1Char('\n') + refused.join(QLatin1Char('\n')),
                             TMsgDlgType::mtWarning, mbOK);
    // False is also possible after OK, when no row became a well.
    return imported > 0;
}
