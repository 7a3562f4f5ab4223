/*
 * Turns a table file into wells in three stages: loading it into the data grid, mapping its
 * columns to well fields, and creating a well per checked row. OpenFile does the first and presets
 * the second; after that every call reads the cells, check boxes and mapping as they stand in the
 * grids. CheckMapping and ExistingNames give a caller its questions before ImportWellRows writes
 * to the project. Both grid models are held by reference and must outlive the object. Cells are
 * addressed column first, then row.
 */
#include "datapages/wells_import.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <iterator>
#include <string_view>
#include <limits>

#include "model/format_float.h"
#include "model/project.h"
#include "model/value_rules.h"
#include "model/well.h"
#include "platform/table.h"
#include "platform/table_file.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

QString tr(const char *text)
{
    return QCoreApplication::translate("TWellsImport", text);
}

// The well fields of the mapping rows, in row order.
constexpr const char *FieldTexts[] = {
    QT_TRANSLATE_NOOP("TWellsImport", "Name"),
    QT_TRANSLATE_NOOP("TWellsImport", "X-Coordinate"),
    QT_TRANSLATE_NOOP("TWellsImport", "Y-Coordinate"),
    QT_TRANSLATE_NOOP("TWellsImport", "Elevation (amsl)"),
    QT_TRANSLATE_NOOP("TWellsImport", "Benchmark"),
    QT_TRANSLATE_NOOP("TWellsImport", "Screen radius"),
    QT_TRANSLATE_NOOP("TWellsImport", "Screen Length"),
    QT_TRANSLATE_NOOP("TWellsImport", "Casing radius"),
    QT_TRANSLATE_NOOP("TWellsImport", "Boring radius"),
    QT_TRANSLATE_NOOP("TWellsImport", "b"),
    QT_TRANSLATE_NOOP("TWellsImport", "Gravel Pack Porosity"),
};
// ImportField starts at 1 because row 0 of the mapping is its header, so a field's text sits at
// index field - 1: Y is 3 and reads FieldTexts[2]. With Count at 12 there must be 11 texts.
static_assert(std::size(FieldTexts) == ImportField::Count - 1);

} // namespace

TWellsImport::TWellsImport(TDataGridModel &data, TDataGridModel &mapping) : FData(data), FMapping(mapping)
{
    FData.SetRowCount(1);
    FData.SetColCount(2);
    FMapping.SetColCount(3);
    FMapping.SetRowCount(ImportField::Count);
    FMapping.SetCells(1, 0, tr("Column"));
    FMapping.SetCells(2, 0, tr("Unit"));
    for (int i = 0; i < ImportField::Count - 1; ++i)
        FMapping.SetCells(0, i + 1, tr(FieldTexts[i]));
    LengthUnits = {Units::m, Units::cm, Units::mm, Units::ft, Units::in, Units::yd};
}

bool TWellsImport::OpenFile(const QString &fileName, QString &error)
{
    // The whole file is read before the grid is touched, so a failed read or a table too wide
    // leaves the earlier table, its letters and its mapping in place.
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
    // Shrinks to the header row before the columns change, then grows to the new size. The extra
    // column holds the row numbers and the extra row the letters; a table without columns still
    // gets column 1, where the check boxes go.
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
    // X to BValue are the fields measured as lengths. Name and Porosity get no preset unit.
    for (int row = ImportField::X; row <= ImportField::BValue; ++row)
        FMapping.SetCells(2, row, ConvTypeToDescription(Unit_L));
    FData.EndUpdate();
    // This must precede the preset, which looks for titles only when the grid has more than one
    // fixed row. A file without rows keeps one fixed row and so ends with the B and C preset.
    SetFirstRowHeaders(true);
    PresetMappingFromTitles();
    return true;
}

namespace {

// A column title or field text reduced to its letters and digits in lower
// case, without a unit or remark in brackets: "Elevation (amsl)" and
// "elevation [m]" both become "elevation".
QString TitleKey(QString text)
{
    // Matches from an opening bracket to the next closing one. It has to run before the letters
    // are filtered, or "X [m]" would give "xm" instead of "x".
    static const QRegularExpression brackets(QStringLiteral("[\\(\\[][^\\)\\]]*[\\)\\]]"));
    text.remove(brackets);
    QString key;
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            key += c.toLower();
    return key;
}

} // namespace

void TWellsImport::PresetMappingFromTitles()
{
    // The keys of each field: its text as the mapping shows it, its English
    // text, and the single letters of the coordinates.
    std::vector<QStringList> keys(ImportField::Count);
    // Index 0 stays empty so that field numbers index the lists directly. The English text is a
    // second key, which lets English titles match when the mapping shows another language.
    for (int field = ImportField::Name; field < ImportField::Count; ++field)
        keys[static_cast<size_t>(field)] = {TitleKey(FMapping.Cells(0, field)),
                                            TitleKey(QString::fromLatin1(FieldTexts[field - 1]))};
    keys[ImportField::X] << QStringLiteral("x");
    keys[ImportField::Y] << QStringLiteral("y");
    std::vector<QString> mapped(ImportField::Count);
    bool any = false;
    if (FData.FixedRows() > 1) {
        for (int col = 1; col < FData.ColCount(); ++col) {
            const QString title = TitleKey(FData.Cells(col, 1));
            if (title.isEmpty())
                continue;
            for (int field = ImportField::Name; field < ImportField::Count; ++field) {
                // The first column with a matching title wins: once a field has its column, a
                // later column of the same title does not replace it.
                QString &column = mapped[static_cast<size_t>(field)];
                if (column.isEmpty() && keys[static_cast<size_t>(field)].contains(title)) {
                    column = ColHeaders.value(col - 1);
                    any = true;
                    break;
                }
            }
        }
    }
    // One recognised title is enough to switch this fallback off: a file where only the name is
    // found leaves X and Y unmapped.
    if (!any) {
        mapped[ImportField::X] = QStringLiteral("B");
        mapped[ImportField::Y] = QStringLiteral("C");
    }
    for (int field = ImportField::Name; field < ImportField::Count; ++field)
        FMapping.SetCells(1, field, mapped[static_cast<size_t>(field)]);
}

void TWellsImport::NumberRows()
{
    // With a title row there are two fixed rows, so grid row 2 is numbered 1 and row 1 stays
    // blank; without one, grid row 1 is numbered 1.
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
    // Letters are compared trimmed and in upper case, the way MappedColumn reads them, so "b" and
    // "B " count as one column. Empty cells are unmapped fields and may repeat.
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
    // The position in ColHeaders is one less than the grid column: "C" is at index 2 and gives
    // column 3. An empty cell or a letter the table lacks gives -1, which ImportedCellValue and
    // CheckedRowNames take as unmapped.
    const int index = ColHeaders.indexOf(FMapping.Cells(1, mappingRow).trimmed().toUpper());
    return index < 0 ? -1 : index + 1;
}

double TWellsImport::ImportedCellValue(int dataRow, int mappingRow, double def, TConvType target,
                                       const QString &field, QStringList *refused) const
{
    const int col = MappedColumn(mappingRow);
    if (col < 0)
        return def;
    double value;
    const QString text = FData.Cells(col, dataRow);
    if (!TryStrToFloat(text, value)) {
        // A text that is no number (a decimal comma where the separator
        // is the point, a word) is refused by name, never taken as empty.
        if (!text.trimmed().isEmpty() && refused)
            *refused << QCoreApplication::translate("TypedNumber", "%1: \"%2\" is not a valid number.")
                            .arg(field, text);
        return def;
    }
    TConvType unit;
    // A cell of 250 with the unit cm and metres as target gives 2.5. NaN is passed on as it is,
    // and so is a number whose unit text is not recognised as a length.
    if (!std::isnan(value) && DescriptionToConvType(UnitFamilies::Distance, FMapping.Cells(2, mappingRow), unit))
        value = Convert(value, unit, target);
    return value;
}

std::vector<std::pair<int, QString>> TWellsImport::CheckedRowNames() const
{
    std::vector<std::pair<int, QString>> rows;
    const int nameCol = MappedColumn(ImportField::Name);
    for (int row = FData.FixedRows(); row < FData.RowCountAll(); ++row) {
        if (!FData.Checked(1, row))
            continue;
        const QString name = nameCol < 0 ? QString() : FData.Cells(nameCol, row);
        // The number counts checked rows, named or not: if the third checked row has no name it
        // becomes "Imported well 3", even when it is the tenth row of the file.
        rows.emplace_back(row, name.isEmpty() ? tr("Imported well %1").arg(rows.size() + 1) : name);
    }
    return rows;
}

std::vector<bool> TWellsImport::NamesTaken(const TProject &project, const std::vector<std::pair<int, QString>> &rows)
{
    // With "MW-1" in the project, the rows "mw-1", "P2" and "p2" give true, false, true. Each name
    // is added after its own test, so a row collides with earlier rows but not with itself.
    QSet<QString> names;
    for (int i = 0; i < project.Wells()->Count(); ++i)
        if (const TWell *well = project.Well(i))
            names.insert(well->Name().toCaseFolded());
    std::vector<bool> taken;
    taken.reserve(rows.size());
    for (const auto &[row, name] : rows) {
        const QString key = name.toCaseFolded();
        taken.push_back(names.contains(key));
        names.insert(key);
    }
    return taken;
}

QStringList TWellsImport::ExistingNames(const TProject &project) const
{
    // Goes through the same helpers as ImportWellRows, so the names listed are those of the rows
    // it would skip, as long as the grids and the project do not change in between.
    const std::vector<std::pair<int, QString>> rows = CheckedRowNames();
    const std::vector<bool> taken = NamesTaken(project, rows);
    QStringList names;
    for (size_t i = 0; i < rows.size(); ++i)
        if (taken[i])
            names << rows[i].second;
    return names;
}

int TWellsImport::ImportWellRows(TProject &project, bool skipExisting, QStringList *refused) const
{
    using namespace ImportField;
    const std::vector<std::pair<int, QString>> rows = CheckedRowNames();
    const std::vector<bool> taken = skipExisting ? NamesTaken(project, rows) : std::vector<bool>(rows.size(), false);
    // The new wells are created at once: one pass over the names taken.
    std::vector<size_t> created;
    created.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        if (!taken[i])
            created.push_back(i);
    const std::vector<TWell *> wells = project.CreateWells(static_cast<int>(created.size()));
    const int count = static_cast<int>(wells.size());
    // The k-th well belongs to the k-th entry of created, which relies on CreateWells returning as
    // many wells as it was asked for.
    for (size_t k = 0; k < created.size(); ++k) {
        const size_t i = created[k];
        const int row = rows[i].first;
        TWell *well = wells[k];
        // The name comes first because fieldName reads it back from the well for the messages, as
        // in "MW-1, X-Coordinate".
        well->SetName(rows[i].second);
        const auto fieldName = [&](int field) {
            return well->Name() + QStringLiteral(", ") + tr(FieldTexts[field - 1]);
        };
        well->SetX(ImportedCellValue(row, X, NaN, Units::m, fieldName(X), refused));
        well->SetY(ImportedCellValue(row, Y, NaN, Units::m, fieldName(Y), refused));
        struct TRuled {
            int Field;
            std::string_view Rule;
            void (TWell::*Setter)(double);
        };
        // The altitudes ask their rules, as the wells grid does; an empty
        // cell is an altitude not given.
        for (const auto &[field, id, setter] : {TRuled{Elevation, "well.elevation", &TWell::SetAltitude},
                                                 TRuled{Benchmark, "well.benchmark", &TWell::SetBenchmarkAlt}}) {
            const double metres = ImportedCellValue(row, field, NaN, Units::m, fieldName(field), refused);
            const QString problem =
                ValueRuleProblem(id, fieldName(field), FData.Cells(MappedColumn(field), row), metres);
            if (problem.isEmpty())
                (well->*setter)(metres);
            else if (refused)
                *refused << problem;
        }
        // The construction asks the rules of the well's values, as the
        // wells grid does; 0 is a length not given.
        for (const auto &[field, id, setter] : {TRuled{ScreenRadius, "well.screenRadius", &TWell::SetScreenRadius},
                                                 TRuled{ScreenLength, "well.screenLength", &TWell::SetScreenLength},
                                                 TRuled{CasingRadius, "well.casingRadius", &TWell::SetCasingRadius},
                                                 TRuled{BoringRadius, "well.boreholeRadius", &TWell::SetBoringRadius},
                                                 TRuled{BValue, "well.bValue", &TWell::SetBValue},
                                                 TRuled{Porosity, "well.gravelPorosity", &TWell::SetGravelPorosity}}) {
            // With 0 as the default, an unmapped, empty or unreadable cell skips the rule, so
            // unreadable text is reported once, by ImportedCellValue, and not a second time here.
            const double value = ImportedCellValue(row, field, 0, Units::m, fieldName(field), refused);
            const QString problem =
                value == 0 ? QString()
                           : ValueRuleProblem(id, fieldName(field), FData.Cells(MappedColumn(field), row), value);
            if (problem.isEmpty())
                (well->*setter)(value);
            else if (refused)
                *refused << problem;
        }
    }
    return count;
}
