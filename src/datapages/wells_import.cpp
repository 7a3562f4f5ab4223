#include "datapages/wells_import.h"

#include <QCoreApplication>
#include <QSet>
#include <cmath>
#include <limits>

#include "model/format_float.h"
#include "model/project.h"
#include "model/well.h"
#include "platform/table.h"
#include "platform/table_file.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

QString tr(const char *text)
{
    return QCoreApplication::translate("TDlgImportWells", text);
}

} // namespace

TWellsImport::TWellsImport(TDataGridModel &data, TDataGridModel &mapping) : FData(data), FMapping(mapping)
{
    FData.SetRowCount(1);
    FData.SetColCount(2);
    FMapping.SetColCount(3);
    FMapping.SetRowCount(ImportField::Count);
    FMapping.SetCells(1, 0, tr("Column"));
    FMapping.SetCells(2, 0, tr("Unit"));
    const char *const fields[] = {"Name",         "X-Coordinate",  "Y-Coordinate",  "Elevation (amsl)",
                                  "Benchmark",    "Screen radius", "Screen Length", "Casing radius",
                                  "Boring radius", "b",            "Gravel Pack Porosity"};
    for (int i = 0; i < ImportField::Count - 1; ++i)
        FMapping.SetCells(0, i + 1, tr(fields[i]));
    LengthUnits = {Units::m, Units::cm, Units::mm, Units::ft, Units::in, Units::yd};
}

bool TWellsImport::OpenFile(const QString &fileName, QString &error)
{
    TTable table;
    try {
        table = ReadTableFile(fileName);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        return false;
    }
    // Each column is named by one character; a table wider than the
    // characters before the surrogate range cannot be mapped.
    if (table.ColCount() > MaxColumns) {
        error = tr("Cannot read file %1: the table has more than %2 columns.").arg(fileName).arg(MaxColumns);
        return false;
    }
    FData.BeginUpdate();
    FData.SetFixedRows(1);
    FData.SetRowCount(1);
    FData.SetColCount(std::max(table.ColCount(), 1) + 1);
    FData.SetRowCount(table.RowCount() + 1);
    for (int r = 0; r < table.RowCount(); ++r)
        for (int c = 0; c < table.RowLength(r); ++c)
            FData.SetCells(c + 1, r + 1, CellDisplayText(table.Cell(r, c)));
    for (int row = 1; row < FData.RowCountAll(); ++row)
        FData.AddCheckBox(1, row, true);
    ColHeaders.clear();
    for (int c = 1; c < FData.ColCount(); ++c) {
        // Letters follow the character codes: the 27th column gets the
        // character after Z.
        const QString letter(QChar(char16_t(u'A' + c - 1)));
        FData.SetCells(c, 0, letter);
        FData.SetAlignment(c, 0, Qt::AlignCenter);
        ColHeaders << letter;
    }
    FMapping.SetCells(1, ImportField::X, QStringLiteral("B"));
    FMapping.SetCells(1, ImportField::Y, QStringLiteral("C"));
    for (int row = ImportField::X; row <= ImportField::BValue; ++row)
        FMapping.SetCells(2, row, ConvTypeToDescription(Unit_L));
    FData.EndUpdate();
    SetFirstRowHeaders(true);
    return true;
}

void TWellsImport::NumberRows()
{
    for (int row = 1; row < FData.RowCountAll(); ++row)
        FData.SetCells(0, row, row >= FData.FixedRows() ? QString::number(row - FData.FixedRows() + 1) : QString());
}

void TWellsImport::SetFirstRowHeaders(bool headers)
{
    if (FData.RowCountAll() < 2)
        return;
    if (headers) {
        FData.SetFixedRows(2);
        FData.RemoveControl(1, 1);
    } else {
        FData.SetFixedRows(1);
        FData.AddCheckBox(1, 1, true);
    }
    NumberRows();
}

void TWellsImport::SelectAll(bool checked)
{
    for (int row = FData.FixedRows(); row < FData.RowCountAll(); ++row)
        FData.SetChecked(1, row, checked);
}

bool TWellsImport::CheckMapping(QString &message) const
{
    QSet<QString> used;
    for (int row = 1; row < FMapping.RowCountAll(); ++row) {
        const QString column = FMapping.Cells(1, row).trimmed().toUpper();
        if (column.isEmpty())
            continue;
        if (used.contains(column)) {
            message = tr("You have selected duplicate columns for the fields. Please check your mapping settings.");
            return false;
        }
        used.insert(column);
    }
    return true;
}

int TWellsImport::MappedColumn(int mappingRow) const
{
    const int index = ColHeaders.indexOf(FMapping.Cells(1, mappingRow).trimmed().toUpper());
    return index < 0 ? -1 : index + 1;
}

double TWellsImport::ImportedCellValue(int dataRow, int mappingRow, double def, TConvType target) const
{
    const int col = MappedColumn(mappingRow);
    if (col < 0)
        return def;
    double value;
    if (!TryStrToFloat(FData.Cells(col, dataRow), value))
        return def;
    TConvType unit;
    if (!std::isnan(value) && DescriptionToConvType(UnitFamilies::Distance, FMapping.Cells(2, mappingRow), unit))
        value = Convert(value, unit, target);
    return value;
}

int TWellsImport::ImportWellRows(TProject &project) const
{
    using namespace ImportField;
    int count = 0;
    for (int row = FData.FixedRows(); row < FData.RowCountAll(); ++row) {
        if (!FData.Checked(1, row))
            continue;
        TWell *well = project.CreateWell();
        ++count;
        const int nameCol = MappedColumn(Name);
        const QString name = nameCol < 0 ? QString() : FData.Cells(nameCol, row);
        well->SetName(name.isEmpty() ? tr("Imported well %1").arg(count) : name);
        well->SetX(ImportedCellValue(row, X, NaN, Units::m));
        well->SetY(ImportedCellValue(row, Y, NaN, Units::m));
        well->SetAltitude(ImportedCellValue(row, Elevation, NaN, Units::m));
        well->SetBenchmarkAlt(ImportedCellValue(row, Benchmark, NaN, Units::m));
        well->SetScreenRadius(ImportedCellValue(row, ScreenRadius, 0, Units::m));
        well->SetScreenLength(ImportedCellValue(row, ScreenLength, 0, Units::m));
        well->SetCasingRadius(ImportedCellValue(row, CasingRadius, 0, Units::m));
        well->SetBoringRadius(ImportedCellValue(row, BoringRadius, 0, Units::m));
        well->SetBValue(ImportedCellValue(row, BValue, 0, Units::m));
        well->SetGravelPorosity(ImportedCellValue(row, Porosity, 0, Units::m));
    }
    return count;
}
