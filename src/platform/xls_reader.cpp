#include "platform/xls_reader.h"

#include "platform/xls_biff_scan.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <freexl.h>

#include <algorithm>
#include <new>

namespace {

[[noreturn]] void Fail(const QString &reason) { throw ETableReadError(reason); }

QString FreeXLErrorText(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("the file cannot be opened");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("not enough memory");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("the file is not an Excel workbook");
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
        return QStringLiteral("the file is truncated or damaged");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("the workbook's text cannot be decoded");
    default:
        return QStringLiteral("the workbook is damaged (error %1)").arg(code);
    }
}

struct THandle {
    const void *Handle = nullptr;
    ~THandle()
    {
        if (Handle)
            freexl_close(Handle);
    }
};

// Days of the month under the leap-year rule libfreexl applies when it turns
// a date number into text (every fourth year, 1900 included).
int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (month == 2 && year % 4 == 0) ? 29 : kDays[month - 1];
}

// The inverse of libfreexl's date text: the number of days from its base date
// under the same calendar, so every date maps back to the number stored in
// the file. 1900 system: 1900-01-01 is day 1 and 1900-02-29 is day 60; 1904
// system: 1904-01-02 is day 1 there, shifted to the 1900 system here.
bool DateToSerial(int year, int month, int day, bool mode1904, double &serial)
{
    const int baseYear = mode1904 ? 1904 : 1900;
    if (year < baseYear || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    long days = 0;
    for (int y = baseYear; y < year; ++y)
        days += (y % 4 == 0) ? 366 : 365;
    for (int m = 1; m < month; ++m)
        days += DaysInMonth(year, m);
    days += day - 1;
    if (mode1904)
        serial = static_cast<double>(days) + 1462;  // day 0 of the 1904 system is 1904-01-01
    else
        serial = static_cast<double>(days) + 1;
    return true;
}

bool ParseInts(const char *text, int count, const char *separators, int *out)
{
    // Fixed layouts "YYYY-MM-DD", "HH:MM:SS", "YYYY-MM-DD HH:MM:SS".
    const char *p = text;
    for (int i = 0; i < count; ++i) {
        if (*p < '0' || *p > '9')
            return false;
        int v = 0;
        int digits = 0;
        while (*p >= '0' && *p <= '9' && digits < 5) {
            v = v * 10 + (*p - '0');
            ++p;
            ++digits;
        }
        out[i] = v;
        if (i + 1 < count) {
            if (*p != separators[i])
                return false;
            ++p;
        }
    }
    return *p == '\0';
}

TCell DateCell(const FreeXL_CellValue &value, bool mode1904)
{
    const char *text = value.value.text_value ? value.value.text_value : "";
    int f[6] = {};
    double serial = 0;
    bool ok = false;
    switch (value.type) {
    case FREEXL_CELL_DATE:
        ok = ParseInts(text, 3, "--", f) && DateToSerial(f[0], f[1], f[2], mode1904, serial);
        break;
    case FREEXL_CELL_DATETIME:
        ok = ParseInts(text, 6, "-- ::", f) && DateToSerial(f[0], f[1], f[2], mode1904, serial);
        if (ok)
            serial += (f[3] * 3600.0 + f[4] * 60.0 + f[5]) / 86400.0;
        break;
    case FREEXL_CELL_TIME:
        ok = ParseInts(text, 3, "::", f);
        if (ok)
            serial = (f[0] * 3600.0 + f[1] * 60.0 + f[2]) / 86400.0;
        break;
    default:
        break;
    }
    return ok ? TCell::FromNumber(serial, true) : TCell::FromText(QString::fromUtf8(text));
}

// The freexl index of the sheet the scan found active: by name, else by
// position, else the first.
unsigned short ChooseSheet(const void *handle, unsigned int sheets, const TBiffScan &scan)
{
    if (!scan.ActiveSheetName.isEmpty()) {
        for (unsigned int i = 0; i < sheets && i < 0xFFFF; ++i) {
            const char *name = nullptr;
            if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) == FREEXL_OK && name &&
                QString::fromUtf8(name) == scan.ActiveSheetName)
                return static_cast<unsigned short>(i);
        }
    }
    if (scan.ActiveSheetIndex >= 0 && static_cast<unsigned int>(scan.ActiveSheetIndex) < sheets)
        return static_cast<unsigned short>(scan.ActiveSheetIndex);
    return 0;
}

TTable ReadSheet(const void *handle, qint64 fileSize, const TBiffScan &scan)
{
    unsigned int mode = 0;
    freexl_get_info(handle, FREEXL_BIFF_DATEMODE, &mode);
    const bool mode1904 = mode == FREEXL_BIFF_DATEMODE_1904;

    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        Fail(QStringLiteral("the workbook holds no worksheet that can be read"));
    int rc = freexl_select_active_worksheet(handle, ChooseSheet(handle, sheets, scan));
    if (rc != FREEXL_OK)
        Fail(FreeXLErrorText(rc));
    unsigned int rows = 0;
    unsigned short cols = 0;
    rc = freexl_worksheet_dimensions(handle, &rows, &cols);
    if (rc != FREEXL_OK)
        Fail(FreeXLErrorText(rc));
    const qint64 places = static_cast<qint64>(rows) * cols;
    const qint64 allowed = std::min<qint64>(TTable::MaxCells, std::max<qint64>(qint64(1) << 20, 64 * fileSize));
    if (rows > static_cast<unsigned int>(TTable::MaxRows) || places > allowed)
        Fail(QStringLiteral("the sheet claims %1 rows and %2 columns, more than can be read").arg(rows).arg(cols));

    // Formula cells, which freexl leaves empty, get their cached results.
    QHash<qint64, const TCell *> formulas;
    for (const auto &f : scan.Formulas)
        formulas.insert((static_cast<qint64>(f.Row) << 16) | f.Col, &f.Value);

    TTable table;
    int pendingEmptyRows = 0;  // empty rows are added only when a later row has cells
    std::vector<TCell> row;
    for (unsigned int r = 0; r < rows; ++r) {
        row.clear();
        int last = -1;
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue value;
            rc = freexl_get_cell_value(handle, r, c, &value);
            if (rc != FREEXL_OK)
                Fail(FreeXLErrorText(rc));
            TCell cell;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell = TCell::FromNumber(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                cell = TCell::FromNumber(value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell = TCell::FromText(QString::fromUtf8(value.value.text_value ? value.value.text_value : ""));
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cell = DateCell(value, mode1904);
                break;
            default:
                if (!formulas.isEmpty()) {
                    const auto found = formulas.constFind((static_cast<qint64>(r) << 16) | c);
                    if (found != formulas.cend())
                        cell = **found;
                }
                break;
            }
            if (!cell.IsEmpty())
                last = c;
            row.push_back(std::move(cell));
        }
        if (last < 0) {
            ++pendingEmptyRows;
            continue;
        }
        for (; pendingEmptyRows > 0; --pendingEmptyRows)
            table.AddRow();
        table.AddRow();
        for (int c = 0; c <= last; ++c)
            table.AddCell(std::move(row[static_cast<std::size_t>(c)]));
    }
    return table;
}

} // namespace

TTable ReadXlsFile(const QString &fileName)
{
    try {
        const QFileInfo info(fileName);
        if (!info.isFile())
            Fail(QStringLiteral("the file does not exist"));
        if (info.size() == 0)
            Fail(QStringLiteral("the file is empty"));
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            Fail(file.errorString());
        constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;
        if (info.size() > kMaxFileSize)
            Fail(QStringLiteral("the file is larger than %1 MB").arg(kMaxFileSize / (1024 * 1024)));
        const TBiffScan scan = ScanBiffWorkbook(file.read(kMaxFileSize));
        THandle handle;
        const QByteArray path = QFile::encodeName(fileName);
        const int rc = freexl_open(path.constData(), &handle.Handle);
        if (rc != FREEXL_OK)
            Fail(FreeXLErrorText(rc));
        return ReadSheet(handle.Handle, info.size(), scan);
    } catch (const ETableReadError &e) {
        throw ETableReadError(QStringLiteral("Cannot read spreadsheet file %1: %2").arg(fileName, e.Message()));
    } catch (const std::bad_alloc &) {
        throw ETableReadError(QStringLiteral("Cannot read spreadsheet file %1: not enough memory").arg(fileName));
    }
}
