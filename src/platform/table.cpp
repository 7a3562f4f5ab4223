#include "platform/table.h"

#include "model/format_float.h"

TCell TCell::FromText(QString text)
{
    TCell cell;
    cell.Text = std::move(text);
    return cell;
}

TCell TCell::FromNumber(double value, bool isDate)
{
    TCell cell;
    cell.Number = value;
    cell.IsNumber = true;
    cell.IsDate = isDate;
    return cell;
}

bool CellToFloat(const TCell &cell, double &value)
{
    return CellToFloat(cell, value, FormatSettings());
}

bool CellToFloat(const TCell &cell, double &value, const TFormatSettings &settings)
{
    if (cell.IsNumber) {
        value = cell.Number;
        return true;
    }
    if (cell.Text.isEmpty())
        return false;
    return TryStrToFloat(cell.Text, value, settings);
}

QString CellDisplayText(const TCell &cell)
{
    return cell.IsNumber ? FloatToStr(cell.Number) : cell.Text;
}

int TTable::RowLength(int r) const
{
    if (r < 0 || r >= RowCount())
        return 0;
    return static_cast<int>(FRowStart[r + 1] - FRowStart[r]);
}

const TCell &TTable::Cell(int r, int c) const
{
    static const TCell empty;
    if (r < 0 || r >= RowCount() || c < 0)
        return empty;
    const std::int64_t index = FRowStart[r] + c;
    if (index >= FRowStart[r + 1])
        return empty;
    return FCells[static_cast<std::size_t>(index)];
}

bool TTable::CellFloat(int r, int c, double &value) const
{
    return CellToFloat(Cell(r, c), value);
}

void TTable::AddRow()
{
    if (RowCount() >= MaxRows)
        throw ETableReadError(QStringLiteral("the table has more than %1 rows").arg(MaxRows));
    FRowStart.push_back(static_cast<std::int64_t>(FCells.size()));
}

void TTable::AddCell(TCell cell)
{
    if (RowCount() == 0)
        AddRow();
    if (static_cast<std::int64_t>(FCells.size()) >= MaxCells)
        throw ETableReadError(QStringLiteral("the table has more than %1 cells").arg(MaxCells));
    FCells.push_back(std::move(cell));
    const std::int64_t length = ++FRowStart.back() - FRowStart[FRowStart.size() - 2];
    if (length > FColCount)
        FColCount = static_cast<int>(length);
}

void TTable::Reserve(std::int64_t rows, std::int64_t cells)
{
    FRowStart.reserve(static_cast<std::size_t>(std::min<std::int64_t>(rows, MaxRows) + 1));
    FCells.reserve(static_cast<std::size_t>(std::min<std::int64_t>(cells, MaxCells)));
}
