/*
 * Implements three modal dialogs and the object through which the model opens them. In each, OK
 * runs a check first, and a refused input brings a message and leaves the dialog open. The range
 * and format dialogs are filled and read from outside, and their texts go back to the caller only
 * after acceptance. The type-curve dialog moves a whole record through Load, the controls and
 * Store, and hands it to a callback on Apply as well as on OK. Its grid, FRows and FHeld are
 * rebuilt together whenever the model changes and must stay aligned: grid row r belongs to entry r
 * - 1.
 */
#include "analysispage/param_editors.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "analysispage/param_editors_logic.h"
#include "controls/gui_helpers.h"
#include "model/format_float.h"
#include "controls/typed_number_check.h"
#include "controls/vx_controlsbar.h"
#include "platform/prompts.h"

// ---------------------------------------------------------------------------
// TDlgParamRange

TDlgParamRange::TDlgParamRange(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Parameter range"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    LblMin = new QLabel(tr("Min"), this);
    LblMax = new QLabel(tr("Max"), this);
    EdtMin = new QLineEdit(this);
    EdtMax = new QLineEdit(this);
    form->addRow(LblMin, EdtMin);
    form->addRow(LblMax, EdtMax);
    layout->addLayout(form);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(Buttons);
    // The layout keeps the dialog at its size hint, so it follows longer labels set after
    // construction and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // OK goes through the check instead of straight to accept, which would close the dialog with
    // unusable texts.
    connect(Buttons, &QDialogButtonBox::accepted, this, [this] {
        if (FormCloseQuery())
            accept();
    });
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TDlgParamRange::FormCloseQuery()
{
    // The parameter's own check first: it names the parameter with the
    // field.
    QString error = Check ? Check(EdtMin->text(), EdtMax->text()) : QString();
    // Runs only when the parameter's own check had no objection or none was set, so the user gets
    // one message at a time. The label texts are passed along so that the message can use the
    // captions shown.
    if (error.isEmpty())
        error = CheckParamRange(EdtMin->text(), EdtMax->text(), LblMin->text(), LblMax->text());
    if (error.isEmpty())
        return true;
    Prompts().MessageDlg(error, TMsgDlgType::mtError, mbOK);
    // The focus goes to the edit at fault, also after a click on OK: the
    // maximum when the minimum reads as a number.
    double min = 0;
    // With "abc" as minimum the focus goes to the minimum; with "5" and "abc", or "5" and "3", it
    // goes to the maximum.
    QLineEdit *fault = TryStrToFloat(EdtMin->text(), min) && !std::isnan(min) ? EdtMax : EdtMin;
    fault->setFocus(Qt::OtherFocusReason);
    fault->selectAll();
    return false;
}

// ---------------------------------------------------------------------------
// TDlgDisplayMask

TDlgDisplayMask::TDlgDisplayMask(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Edit value format"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    EdtValueFormat = new QLineEdit(this);
    EdtValueFormat->setPlaceholderText(QStringLiteral("0.00E-0"));
    form->addRow(tr("Value format"), EdtValueFormat);
    layout->addLayout(form);
    LblSample = new QLabel(this);
    layout->addWidget(LblSample);
    auto *box = new QGroupBox(tr("Build a format:"), this);
    auto *row = new QHBoxLayout(box);
    row->addWidget(new QLabel(tr("Decimals"), box));
    SpinEditDigits = new QSpinBox(box);
    SetSpinRule(SpinEditDigits, "format.decimals");
    row->addWidget(SpinEditDigits);
    BtnScientific = new QPushButton(tr("Scientific"), box);
    BtnNumeric = new QPushButton(tr("Numeric"), box);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could press a
    // builder button and overwrite the typed format.
    BtnScientific->setAutoDefault(false);
    BtnNumeric->setAutoDefault(false);
    row->addWidget(BtnScientific);
    row->addWidget(BtnNumeric);
    layout->addWidget(box);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(Buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(Buttons, &QDialogButtonBox::accepted, this, [this] {
        if (FormCloseQuery())
            accept();
    });
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(BtnNumeric, &QPushButton::clicked, this, [this] { BtnNumericClick(); });
    connect(BtnScientific, &QPushButton::clicked, this, [this] { BtnScientificClick(); });
    // textChanged also fires for setText, so the builder buttons and SetValueFormat refresh the
    // sample without calling ShowExample themselves.
    connect(EdtValueFormat, &QLineEdit::textChanged, this, [this] { Guarded([this] { ShowExample(); }); });
    // No text has changed yet, so the first sample has to be drawn by hand.
    ShowExample();
}

void TDlgDisplayMask::SetExampleValue(double Value)
{
    FExampleValue = Value;
    // A new value does not touch the edit and so sends no signal; the sample would go on showing
    // the old number.
    ShowExample();
}

void TDlgDisplayMask::SetValueFormat(const QString &Format)
{
    EdtValueFormat->setText(Format);
    // This only sets the builder's starting point. Changing the decimals later leaves the format
    // alone until one of the two builder buttons is pressed.
    SpinEditDigits->setValue(ValueFormatDecimals(Format));
}

bool TDlgDisplayMask::FormCloseQuery()
{
    const QString problem = ValueFormatProblem(EdtValueFormat->text());
    if (problem.isEmpty())
        return true;
    Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
    EdtValueFormat->setFocus(Qt::OtherFocusReason);
    EdtValueFormat->selectAll();
    return false;
}

// The builder replaces the whole format; anything typed by hand before is lost.
void TDlgDisplayMask::BtnNumericClick() { EdtValueFormat->setText(BuildValueFormat(SpinEditDigits->value(), false)); }

void TDlgDisplayMask::BtnScientificClick() { EdtValueFormat->setText(BuildValueFormat(SpinEditDigits->value(), true)); }

void TDlgDisplayMask::ShowExample() { LblSample->setText(ValueFormatExample(EdtValueFormat->text(), FExampleValue)); }

// ---------------------------------------------------------------------------
// TDlgTypeCurveProperties

TDlgTypeCurveProperties::TDlgTypeCurveProperties(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Type curve properties"));
    auto *layout = new QVBoxLayout(this);
    auto *model = new QGroupBox(tr("Model function and Curve Appearance"), this);
    auto *modelRow = new QHBoxLayout(model);
    LBModels = new QListWidget(model);
    LBModels->setMinimumWidth(220);
    modelRow->addWidget(LBModels, 1);
    auto *form = new QFormLayout;
    ColorBox1 = new TVXColorBox(model);
    AdvSpinEditLineWidth = new QSpinBox(model);
    SetSpinRule(AdvSpinEditLineWidth, "typeCurve.lineWidth");
    Edit1 = new QLineEdit(model);
    BtnFont = new QPushButton(tr("Font..."), model);
    BtnFont->setAutoDefault(false);
    EditHorzPos = new QLineEdit(model);
    SetFieldRule(EditHorzPos, "typeCurve.labelPosition");
    ComboBoxVertPos = new QComboBox(model);
    ComboBoxVertPos->addItems({tr("above curve"), tr("on curve"), tr("below curve")});
    ComboBoxLineStyle = new QComboBox(model);
    ComboBoxLineStyle->addItems({tr("solid"), tr("dashed"), tr("dotted"), tr("dash-dot"), tr("dash-dot-dot")});
    form->addRow(tr("Color"), ColorBox1);
    form->addRow(tr("Width"), AdvSpinEditLineWidth);
    form->addRow(tr("Label"), Edit1);
    form->addRow(QString(), BtnFont);
    form->addRow(tr("Horz. Position (tD)"), EditHorzPos);
    form->addRow(tr("Vertical Position"), ComboBoxVertPos);
    // The line style is kept but not offered.
    ComboBoxLineStyle->setVisible(false);
    modelRow->addLayout(form);
    layout->addWidget(model);

    auto *params = new QGroupBox(tr("Set the dimensionless curve parameters:"), this);
    auto *paramsLayout = new QVBoxLayout(params);
    GridParam = new QTableWidget(params);
    GridParam->setColumnCount(3);
    // A curve parameter lies inside its own range.
    SetColumnRule(GridParam, 1, "param.insideRange");
    GridParam->horizontalHeader()->setVisible(false);
    GridParam->verticalHeader()->setVisible(false);
    GridParam->setMinimumHeight(110);
    paramsLayout->addWidget(GridParam);
    layout->addWidget(params);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    BtnApply = Buttons->button(QDialogButtonBox::Apply);
    layout->addWidget(Buttons);
    // Fires for keyboard moves as well as clicks, and for changes made by code, which is why Load
    // blocks the list's signals.
    connect(LBModels, &QListWidget::currentRowChanged, this, [this] { LBModelsClick(); });
    // cellChanged reports changes made by code too. Code that fills the grid therefore blocks its
    // signals, and the restoring of a refused text is marked with FRestoring.
    connect(GridParam, &QTableWidget::cellChanged, this,
            [this](int row, int col) { Guarded([&] { GridParamItemChanged(row, col); }); });
    connect(BtnFont, &QPushButton::clicked, this, [this] { BtnFontClick(); });
    // Only Cancel is connected here. Apply and OK need the caller's callback, so Execute connects
    // them for the length of one run.
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // No model is listed yet, so this builds the grid for a null method.
    UpdateUIforModel();
}

void TDlgTypeCurveProperties::Load(const TTypecurveDialogFields &Fields)
{
    // Has to come before UpdateUIforModel, which looks up the selected method in FFields.Models.
    FFields = Fields;
    // Clearing, filling and selecting would otherwise rebuild the grid in between; one explicit
    // rebuild follows once the row is set.
    const QSignalBlocker block(LBModels);
    LBModels->clear();
    for (const TTypecurveModelItem &item : Fields.Models)
        LBModels->addItem(ModelListText(item.Name));
    LBModels->setCurrentRow(Fields.ModelIndex);
    ColorBox1->SetSelected(Fields.Color);
    AdvSpinEditLineWidth->setValue(Fields.LineWidth);
    Edit1->setText(Fields.Label);
    EditHorzPos->setText(Fields.HorzPos);
    ComboBoxVertPos->setCurrentIndex(Fields.VertPos);
    ComboBoxLineStyle->setCurrentIndex(Fields.LineStyle);
    UpdateUIforModel();
    // The type curve's own values, not the method's defaults.
    const QSignalBlocker blockGrid(GridParam);
    // Parameter i goes to grid row i + 1, below the header, and the shorter of the two lists ends
    // the loop: two parameters and a grid of three rows fill rows 1 and 2. Since the grid's
    // signals are blocked, FHeld is updated here by hand; otherwise a refused edit would bring
    // back the method's default instead of the curve's own value.
    for (int i = 0; FGridHasHeader && i < Fields.Params.size() && i + 1 < GridParam->rowCount(); ++i) {
        GridParam->item(i + 1, 1)->setText(Fields.Params[i].Value);
        if (i < FHeld.size())
            FHeld[i] = Fields.Params[i].Value;
    }
}

// A row without an entry in FRows has no range to test against and counts as having no problem.
QString TDlgTypeCurveProperties::ParamProblem(int Row, const QString &Text) const
{
    if (Row < 0 || Row >= FRows.size())
        return {};
    const TTypecurveParamRow &row = FRows[Row];
    // The number comes from a table cell, so there is no edit to name; the row's name serves as
    // the field name.
    TDialogNumber number{nullptr, row.Name};
    number.Range = TNumberRange{row.Min, row.Max, row.MinIncluded, row.MaxIncluded};
    return DialogNumberProblem(number, Text.trimmed());
}

void TDlgTypeCurveProperties::GridParamItemChanged(int Row, int Col)
{
    // Lets through only value cells that have a held value: not the header row, the other columns,
    // a grid without parameters, or the change made while restoring.
    if (FRestoring || !FGridHasHeader || Col != 1 || Row < 1 || Row - 1 >= FHeld.size())
        return;
    QTableWidgetItem *item = GridParam->item(Row, Col);
    if (!item)
        return;
    const QString problem = ParamProblem(Row - 1, item->text());
    if (problem.isEmpty()) {
        // The accepted text becomes the one to return to. It is held trimmed, while the cell keeps
        // what was typed.
        FHeld[Row - 1] = item->text().trimmed();
        return;
    }
    // The cell shows the value it held before, then the message says why.
    {
        // setText sends cellChanged again, and the flag makes that nested call return at once. The
        // block ends before the message opens, so the flag is already down while the message box
        // runs its own event loop.
        const QScopedValueRollback<bool> restoring(FRestoring, true);
        item->setText(FHeld[Row - 1]);
    }
    Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
}

// Goes over the rows again although edits are checked as they happen: Load writes the curve's
// values with signals blocked, so a loaded value outside its range is first noticed here.
bool TDlgTypeCurveProperties::CheckParams()
{
    for (int r = 1; FGridHasHeader && r < GridParam->rowCount(); ++r) {
        const QString problem = ParamProblem(r - 1, GridParam->item(r, 1)->text());
        if (problem.isEmpty())
            continue;
        Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        // Takes the user to the row that the message was about.
        GridParam->setCurrentCell(r, 1);
        return false;
    }
    return true;
}

TTypecurveDialogFields TDlgTypeCurveProperties::Store() const
{
    // Starts from the loaded record because the model list and the font have no control to read
    // them from.
    TTypecurveDialogFields f = FFields;
    f.ModelIndex = LBModels->currentRow();
    f.Color = ColorBox1->Selected();
    f.LineWidth = AdvSpinEditLineWidth->value();
    f.Label = Edit1->text();
    f.HorzPos = EditHorzPos->text();
    f.VertPos = ComboBoxVertPos->currentIndex();
    f.LineStyle = ComboBoxLineStyle->currentIndex();
    // The parameters are taken from the grid alone, so a model without a header row gives an empty
    // list, not the one that was loaded. The items can be read without a null test because
    // UpdateUIforModel puts one in each cell.
    f.Params.clear();
    for (int r = 1; FGridHasHeader && r < GridParam->rowCount(); ++r)
        f.Params.append({GridParam->item(r, 0)->text(), GridParam->item(r, 1)->text(), GridParam->item(r, 2)->text()});
    return f;
}

// Rebuilds the grid for the selected model with that method's own values. Values typed for the
// model shown before are dropped; Load writes the curve's values over the fresh ones afterwards.
void TDlgTypeCurveProperties::UpdateUIforModel()
{
    const int index = LBModels->currentRow();
    // currentRow is -1 when nothing is selected, which leads to a null method instead of an index
    // outside the list.
    const TMethod *method = index >= 0 && index < FFields.Models.size() ? FFields.Models[index].Method : nullptr;
    const TTypecurveGrid grid = TypecurveGrid(method);
    FGridHasHeader = grid.HasHeader;
    FRows = TypecurveParamRows(method);
    // Each held value starts as the row's initial value, so the first refused edit already has
    // something to fall back on.
    FHeld.clear();
    for (const TTypecurveParamRow &row : FRows)
        FHeld.append(row.Value);
    // Setting the items would otherwise send a cellChanged for each of them and run the number
    // check on a half-filled grid.
    const QSignalBlocker blockGrid(GridParam);
    GridParam->clearContents();
    GridParam->setRowCount(int(grid.Rows.size()));
    for (int r = 0; r < grid.Rows.size(); ++r)
        for (int c = 0; c < 3; ++c) {
            // A row with fewer than three texts is padded with empty items, on which the unchecked
            // item accesses in CheckParams and Store rely.
            auto *item = new QTableWidgetItem(c < grid.Rows[r].size() ? grid.Rows[r][c] : QString());
            // Only the values are edited; the header row stays fixed.
            if (!(grid.HasHeader && r > 0 && c == 1))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (grid.HasHeader && r == 0) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            GridParam->setItem(r, c, item);
        }
    GridParam->resizeColumnsToContents();
    // Leaves a few pixels of air beside the longest text of the column.
    for (int c = 0; c < 3; ++c)
        GridParam->setColumnWidth(c, GridParam->columnWidth(c) + 4);
}

void TDlgTypeCurveProperties::LBModelsClick() { UpdateUIforModel(); }

void TDlgTypeCurveProperties::BtnFontClick()
{
    // Edits the font in the dialog's record, from which Store passes it on with the other fields.
    FFields.Font.Edit();
}

bool TDlgTypeCurveProperties::Execute(TTypecurveDialogFields &Fields, const TTypecurveApply &Apply)
{
    Load(Fields);
    // Shared by Apply and OK: checks the numbers, stores the controls and offers the result to the
    // callback. True means that the callback accepted the values.
    auto take = [&] {
        // A label position that does not read, or is not above 0 (it stands
        // on a logarithmic axis), stops Apply and OK with a message; the
        // dialog stays open.
        TDialogNumber position{EditHorzPos, tr("Horz. Position (tD)")};
        position.Range = ValueRule("typeCurve.labelPosition").Range;
        if (!CheckDialogNumbers({position}) || !CheckParams())
            return false;
        // The caller's record is overwritten before the callback decides, so it holds the new
        // values even when they are refused or when Cancel follows an Apply. A false result of
        // Execute therefore does not mean unchanged fields.
        Fields = Store();
        // Stays false when no callback is set or when the guarded call does not reach its end, and
        // OK then leaves the dialog open.
        bool ok = false;
        Guarded([&] { ok = Apply && Apply(Fields); });
        return ok;
    };
    // The result is ignored here, so Apply leaves the dialog open whether or not the values were
    // accepted.
    connect(BtnApply, &QPushButton::clicked, this, take);
    connect(Buttons, &QDialogButtonBox::accepted, this, [&, take] {
        if (take())
            accept();
    });
    const bool ok = exec() == QDialog::Accepted;
    // The handlers refer to this call's parameters, which are gone after the return, and a second
    // Execute would otherwise run the old handlers too. Cancel's connection from the constructor
    // stays.
    disconnect(BtnApply, nullptr, this, nullptr);
    disconnect(Buttons, &QDialogButtonBox::accepted, this, nullptr);
    return ok;
}

// ---------------------------------------------------------------------------
// TQtParamDialogs

bool TQtParamDialogs::ExecuteParamRange(const QString &caption, const QString &minLabel, const QString &maxLabel,
                                        QString &minText, QString &maxText, const TParamRangeCheck &check)
{
    // The dialog lives for one call and opens over the active window; without one it has no
    // parent.
    TDlgParamRange dialog(QApplication::activeWindow());
    dialog.Check = check;
    dialog.setWindowTitle(caption);
    // An empty label keeps the default "Min" or "Max". The label also goes into the check, so it
    // has to be set before the dialog runs.
    if (!minLabel.isEmpty())
        dialog.LblMin->setText(minLabel);
    if (!maxLabel.isEmpty())
        dialog.LblMax->setText(maxLabel);
    dialog.EdtMin->setText(minText);
    dialog.EdtMax->setText(maxText);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after the check on OK, so the caller's texts stay untouched on Cancel and
    // otherwise hold the two checked texts as typed.
    minText = dialog.EdtMin->text();
    maxText = dialog.EdtMax->text();
    return true;
}

bool TQtParamDialogs::ExecuteDisplayMask(double exampleValue, QString &mask)
{
    TDlgDisplayMask dialog(QApplication::activeWindow());
    dialog.SetExampleValue(exampleValue);
    // Setting the format also sets the decimals of the builder, so it starts from the current
    // mask.
    dialog.SetValueFormat(mask);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    mask = dialog.EdtValueFormat->text();
    return true;
}

bool TQtParamDialogs::Execute(TTypecurveDialogFields &fields, const TTypecurveApply &apply)
{
    // A new dialog for each call: what carries over from one opening to the next is what the
    // caller keeps in fields.
    TDlgTypeCurveProperties dialog(QApplication::activeWindow());
    return dialog.Execute(fields, apply);
}
