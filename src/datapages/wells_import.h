#pragma once
// The wells import without widgets: a table file loaded into the data grid
// (column 0 numbers the rows, row 0 holds the column letters, column 1 a
// check box per data row), the field mapping of the mapping grid (field,
// column letter, length unit) and the creation of one well per chosen row.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "controls/data_grid_model.h"
#include "model/units.h"

class TProject;

// Rows of the mapping grid.
namespace ImportField {
enum : int { Name = 1, X, Y, Elevation, Benchmark, ScreenRadius, ScreenLength, CasingRadius, BoringRadius, BValue,
             Porosity, Count };
}

class TWellsImport {
public:
    TWellsImport(TDataGridModel &data, TDataGridModel &mapping);

    // The widest table that can be loaded.
    static constexpr int MaxColumns = 0xD7FF - 'A' + 1;

    // The length unit preset in the Unit column; metres at first.
    TConvType Unit_L = Units::m;
    // The column letters of the loaded table: "A" for data column 1, ...
    QStringList ColHeaders;
    // The length units offered in the Unit column.
    QList<TConvType> LengthUnits;

    // Loads the file and presets the mapping. False with the reason in error
    // when the file cannot be read as a table.
    bool OpenFile(const QString &fileName, QString &error);
    // The first table row as title row (checked) or as data row.
    void SetFirstRowHeaders(bool headers);
    // Checks or unchecks every data row.
    void SelectAll(bool checked);
    // False with the message when two fields are mapped to one column.
    bool CheckMapping(QString &message) const;
    // The names of the checked data rows that a well of the project, or an
    // earlier checked row, already has (letter case ignored), in row order.
    QStringList ExistingNames(const TProject &project) const;
    // One well per checked data row, without the rows ExistingNames lists
    // when skipExisting; returns how many were created. A number outside
    // the rule of its well value is not taken (the well keeps the value a
    // new well has) and its refusal, naming the well, the field and the
    // range, is added to refused.
    int ImportWellRows(TProject &project, bool skipExisting = false, QStringList *refused = nullptr) const;
    // The mapped number of a data row converted into the target unit; def
    // when the field is unmapped or the cell is no number.
    // A text that is no number gives def; with refused, a message naming
    // field and the text is added to it.
    double ImportedCellValue(int dataRow, int mappingRow, double def, TConvType target, const QString &field = {},
                             QStringList *refused = nullptr) const;

    TDataGridModel &Data() { return FData; }
    TDataGridModel &Mapping() { return FMapping; }

private:
    int MappedColumn(int mappingRow) const;
    // The columns whose title (the first table row) names a well field are
    // mapped to it; without any such title X and Y keep columns B and C.
    void PresetMappingFromTitles();
    // The well names of the checked data rows: the mapped name, or
    // "Imported well %d" with the row's place among the checked rows.
    std::vector<std::pair<int, QString>> CheckedRowNames() const;
    // For each of rows, whether its name is taken by a well of the project
    // or by an earlier row.
    static std::vector<bool> NamesTaken(const TProject &project, const std::vector<std::pair<int, QString>> &rows);
    void NumberRows();

    TDataGridModel &FData;
    TDataGridModel &FMapping;
};
