// The .xls and Unicode-text writers, checked by reading their files back with
// our readers and, where it is installed, with libfreexl as well.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "platform/exceptions.h"
#include "platform/table_file.h"
#include "platform/text_table_reader.h"
#include "platform/text_table_writer.h"
#include "platform/xls_reader.h"
#include "platform/xls_writer.h"

#include <freexl.h>

namespace {

// The first sheet of a workbook as libfreexl reads it: its name and cells.
struct FreeXlSheet {
    QString Name;
    TTable Cells;
};

// Failures are recorded with ADD_FAILURE and a sheet is still returned, without name or rows if
// the workbook cannot be opened. A caller therefore has to compare what it gets.
FreeXlSheet ReadWithFreeXl(const QString &fileName)
{
    FreeXlSheet sheet;
    const void *handle = nullptr;
    if (freexl_open(fileName.toLocal8Bit().constData(), &handle) != FREEXL_OK) {
        ADD_FAILURE() << "libfreexl cannot open the workbook";
        return sheet;
    }
    unsigned int count = 0;
    const char *name = nullptr;
    unsigned int rows = 0;
    unsigned short cols = 0;
    // The order of the calls matters: libfreexl takes the dimensions and the cell values from the
    // active worksheet, so the sheet is selected before its size is asked for. The || chain stops
    // at the first call that fails.
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count != 1 ||
        freexl_get_worksheet_name(handle, 0, &name) != FREEXL_OK || freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK) {
        ADD_FAILURE() << "libfreexl finds no single readable sheet";
        freexl_close(handle);
        return sheet;
    }
    // The name and the cell texts belong to libfreexl's handle, so they are copied into QStrings
    // before freexl_close.
    sheet.Name = QString::fromUtf8(name);
    for (unsigned int r = 0; r < rows; ++r) {
        sheet.Cells.AddRow();
        // Rows are filled up to the sheet's width; a cell without a value becomes an empty text,
        // so the cells after it keep their column.
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                ADD_FAILURE() << "cell " << r << ", " << c;
            else if (v.type == FREEXL_CELL_DOUBLE)
                sheet.Cells.AddCell(TCell::FromNumber(v.value.double_value));
            else if (v.type == FREEXL_CELL_INT)
                sheet.Cells.AddCell(TCell::FromNumber(v.value.int_value));
            else if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT)
                sheet.Cells.AddTextCell(QString::fromUtf8(v.value.text_value));
            else
                sheet.Cells.AddTextCell(u"");
        }
    }
    freexl_close(handle);
    return sheet;
}

// libfreexl, an independent reader, reads the sheet "Statistics" with the
// same cells as our own reader.
void ExpectFreeXlReadsTheSame(const QString &fileName, const TTable &ours)
{
    const FreeXlSheet theirs = ReadWithFreeXl(fileName);
    EXPECT_EQ(theirs.Name, QStringLiteral("Statistics"));
    // Stops here if the row counts differ, as the loop uses our row numbers on both tables. The
    // width is ours too, so further columns of libfreexl are not compared.
    ASSERT_EQ(theirs.Cells.RowCount(), ours.RowCount());
    for (int r = 0; r < ours.RowCount(); ++r) {
        for (int c = 0; c < ours.ColCount(); ++c) {
            const TCell a = ours.Cell(r, c), b = theirs.Cells.Cell(r, c);
            ASSERT_EQ(a.IsNumber, b.IsNumber) << r << ", " << c;
            if (a.IsNumber)
                ASSERT_EQ(a.Number, b.Number) << r << ", " << c;
            else
                ASSERT_EQ(a.Text, b.Text) << r << ", " << c;
        }
    }
}

struct TempFile {
    QTemporaryDir dir;
    QString Path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// The rows have 2, 2, 0, 4 and 2 cells, so the writers meet uneven lengths and a gap between
// filled rows.
TTable SmallTable()
{
    TTable t;
    t.AddRow();
    t.AddTextCell(u"Observation Well:");
    t.AddTextCell(u"PB 1");
    t.AddRow();
    t.AddTextCell(u"Mean Δs [m]");
    t.AddCell(TCell::FromNumber(-0.125));
    t.AddRow();  // an empty row
    t.AddRow();
    t.AddTextCell(u"");
    // 1e-300 is below the range of a float, so it comes back only if the whole double is stored.
    t.AddCell(TCell::FromNumber(1e-300));
    t.AddCell(TCell::FromNumber(std::numeric_limits<double>::quiet_NaN()));
    t.AddTextCell(u"Sum of squared errors [m²]");
    t.AddRow();
    t.AddTextCell(u"PB 1");  // a repeated shared string
    t.AddCell(TCell::FromNumber(123456789.125));
    return t;
}

}  // namespace

TEST(XlsWriter, SheetReadsBackWithTextsNumbersAndEmptyCells)
{
    TempFile tmp;
    const QString file = tmp.Path("stats.xls");
    SaveXlsFile(file, {QStringLiteral("Statistics"), SmallTable(), [](int r, int c) { return r == 0 && c == 0; }});

    const TTable back = ReadXlsFile(file);
    // The empty third row must be counted, or the rows checked after it would move up.
    ASSERT_EQ(back.RowCount(), 5);
    EXPECT_EQ(back.CellText(0, 0), u"Observation Well:");
    EXPECT_EQ(back.CellText(0, 1), u"PB 1");
    EXPECT_EQ(back.CellText(1, 0), u"Mean Δs [m]");
    ASSERT_TRUE(back.IsNumber(1, 1));
    EXPECT_EQ(back.Cell(1, 1).Number, -0.125);
    EXPECT_TRUE(back.Cell(2, 0).IsEmpty());
    EXPECT_TRUE(back.Cell(3, 0).IsEmpty());
    EXPECT_EQ(back.Cell(3, 1).Number, 1e-300);
    EXPECT_TRUE(back.Cell(3, 2).IsEmpty()) << "NaN is written as an empty cell";
    EXPECT_EQ(back.CellText(3, 3), u"Sum of squared errors [m²]");
    EXPECT_EQ(back.CellText(4, 0), u"PB 1");
    // 123456789.125 needs 30 significant bits, more than a float's 24, and is exact as a double,
    // so plain equality is right.
    EXPECT_EQ(back.Cell(4, 1).Number, 123456789.125);
    EXPECT_FALSE(back.Cell(4, 1).IsDate);

    EXPECT_EQ(TableFileKind(file), TTableFileKind::tfXls);
    ExpectFreeXlReadsTheSame(file, back);
}

TEST(XlsWriter, LargeSheetNeedsStringContinuationsAndFatIndexSectors)
{
    // 60000 rows of eight numbers make a workbook of more than 109 FAT sectors (the
    // header's own index), and 3000 distinct texts plus one of 20000
    // characters (cut to 8000) overflow the shared-string record into
    // CONTINUE records, one string across two of them.
    TTable t;
    const QString longText = QString(20000, u'ä') + QStringLiteral("end");
    for (int r = 0; r < 60000; ++r) {
        t.AddRow();
        t.AddCell(TCell::FromNumber(r + 0.5));
        t.AddCell(TCell::FromNumber(-r * 1e-3));
        t.AddCell(TCell::FromNumber(r * 7.0));
        // Columns 3 to 7 hold their own number. Column 8 has a text in rows 0 to 2999, and row
        // 1500 has the long text in column 9.
        for (int c = 3; c < 8; ++c)
            t.AddCell(TCell::FromNumber(c));
        if (r < 3000)
            t.AddTextCell(QStringLiteral("text %1").arg(r));
        if (r == 1500)
            t.AddTextCell(longText);
    }
    const QByteArray bytes = BuildXlsWorkbook({QStringLiteral("Statistics"), t, {}});
    // A 512-byte FAT sector holds 128 entries of four bytes, one for each sector of the file, and
    // so covers 65536 bytes. 109 of them cover 7143424 bytes; a larger workbook needs index
    // entries outside the header.
    ASSERT_GT(bytes.size(), 109 * 128 * 512) << "the test must reach the extra FAT index";

    TempFile tmp;
    const QString file = tmp.Path("big.xls");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    const TTable back = ReadXlsFile(file);
    ASSERT_EQ(back.RowCount(), 60000);
    for (int r : {0, 1, 2999, 3000, 40000, 59999}) {
        EXPECT_EQ(back.Cell(r, 0).Number, r + 0.5) << r;
        EXPECT_EQ(back.Cell(r, 1).Number, -r * 1e-3) << r;
        EXPECT_EQ(back.Cell(r, 2).Number, r * 7.0) << r;
    }
    // Rows 1499 and 1501 surround the long string; if the place in the string table were lost
    // there, the text after it would come back wrong.
    for (int r : {0, 1, 1499, 1501, 2999})
        EXPECT_EQ(back.CellText(r, 8), QStringLiteral("text %1").arg(r)) << r;
    EXPECT_EQ(back.CellText(1500, 9), longText.left(8000));
    EXPECT_EQ(back.Cell(59999, 7).Number, 7);
    // Row 3000 has eight cells, so column 8 lies past its end and reads as empty.
    EXPECT_TRUE(back.Cell(3000, 8).IsEmpty());
    ExpectFreeXlReadsTheSame(file, back);
}

TEST(XlsWriter, RefusesMoreRowsThanASheetHolds)
{
    TTable t;
    // With <= the loop adds XlsMaxRows + 1 rows, one more than the limit.
    for (int r = 0; r <= XlsMaxRows; ++r) {
        t.AddRow();
        t.AddCell(TCell::FromNumber(r));
    }
    EXPECT_THROW(BuildXlsWorkbook({QStringLiteral("Statistics"), t, {}}), EWriteError);
}

TEST(UnicodeTextWriter, TabSeparatedUtf16WithBomRoundTrips)
{
    TTable t;
    t.AddRow();
    t.AddTextCell(u"t [s]");
    t.AddTextCell(u"Δs [m]");
    t.AddTextCell(u"");
    t.AddTextCell(u"\"quoted\"");
    t.AddRow();
    // A tab inside a text would read as a column break, so a space is expected in its place.
    t.AddTextCell(u"a\tb");
    t.AddCell(TCell::FromNumber(0.5));
    t.AddRow();

    const QByteArray bytes = BuildUnicodeText(t);
    // The text is decoded from behind the two-byte mark with a size reduced by 2, so a shorter
    // result must end the test first.
    ASSERT_GE(bytes.size(), 4);
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    // The empty third cell shows as two tabs in a row, the quotes stay as they are, and the row
    // without cells is a bare line end.
    const QString expected = QStringLiteral("t [s]\tΔs [m]\t\t\"quoted\"\r\na b\t0.5\r\n\r\n");
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2),
              expected);

    TempFile tmp;
    const QString file = tmp.Path("stats.txt");
    SaveUnicodeTextFile(file, t);
    const TTable back = ReadTextTableFile(file, u'\t');
    ASSERT_EQ(back.RowCount(), 3);
    EXPECT_EQ(back.CellText(0, 0), u"t [s]");
    EXPECT_EQ(back.CellText(0, 1), u"Δs [m]");
    EXPECT_TRUE(back.Cell(0, 2).IsEmpty());
    EXPECT_EQ(back.RowLength(0), 4);
    EXPECT_EQ(back.CellText(1, 0), u"a b");
    EXPECT_EQ(back.CellText(1, 1), u"0.5");
    EXPECT_EQ(back.RowLength(2), 0);
}
