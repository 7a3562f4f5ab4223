#!/usr/bin/python3
"""Writes the table fixtures of the table reader tests into tests/data/tables.

Every well-formed fixture holds the same small table, so that a test can show
that all readers return the same cells:

    Time  Level  Note
    0     12.5   Pegel ä                 (text with a non-ASCII letter)
    60    12.61  2024-03-15 10:30:00     (a date cell in spreadsheets)
    120   12.73
    180   12.8                           (a formula's cached value in spreadsheets)
    240   12.86

Spreadsheets hold the date as a date-formatted number (serial day 45366.4375).
Text files hold it as the text "2024-03-15 10:30:00".

Needs python3-xlwt (Debian package) for the .xls files. Run it from anywhere:
    /usr/bin/python3 tests/platform/make_table_fixtures.py
"""
import datetime
import os
import struct
import zipfile

import xlwt
import xlwt.BIFFRecords as biff

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "tables")

HEADER = ["Time", "Level", "Note"]
ROWS = [
    (0, 12.5, "Pegel \u00e4"),
    (60, 12.61, datetime.datetime(2024, 3, 15, 10, 30, 0)),
    (120, 12.73, None),
    (180, 12.8, None),
    (240, 12.86, None),
]
FORMULA_ROW = 3  # index into ROWS: the level is a formula with a cached value
DATE_TEXT = "2024-03-15 10:30:00"
DATE_SERIAL = 45366.4375  # days since 1899-12-30


def path(name):
    return os.path.join(OUT, name)


# --- delimited text ---------------------------------------------------------

def text_lines(delimiter):
    lines = [delimiter.join(HEADER)]
    for t, level, note in ROWS:
        if isinstance(note, datetime.datetime):
            note = DATE_TEXT
        cells = [str(t), repr(level)]
        if note is not None:
            cells.append(note)
        lines.append(delimiter.join(cells))
    return lines


def write_text():
    lines = text_lines("\t")
    with open(path("series_utf8.txt"), "wb") as f:
        f.write("\n".join(lines).encode("utf-8") + b"\n")
    with open(path("series_utf16le.txt"), "wb") as f:
        f.write(b"\xff\xfe" + "\r\n".join(lines).encode("utf-16-le") + "\r\n".encode("utf-16-le"))
    with open(path("series_cp1252.txt"), "wb") as f:
        f.write("\r\n".join(lines).encode("cp1252") + b"\r\n")
    # German-style CSV: ';' between fields, decimal commas, a quoted field
    # holding the delimiter and a doubled quote.
    csv = ['Time;Level;Note']
    for t, level, note in ROWS:
        csv.append('%d;%s' % (t, repr(level).replace(".", ",")))
    csv[1] += ';"Pegel \u00e4; ""neu"""'
    with open(path("series_semicolon.csv"), "wb") as f:
        f.write("\r\n".join(csv).encode("utf-8"))  # no line end after the last line


# --- .xls (BIFF8) -------------------------------------------------------------

_cached = {}
_orig_formula_init = biff.FormulaRecord.__init__


def _formula_init(self, row, col, xf_index, rpn, calc_flags=0):
    # xlwt writes no cached result; put in the value a spreadsheet program
    # would have stored after calculating.
    value = _cached[(row, col)]
    self._rec_data = struct.pack('<3HdHL', row, col, xf_index, value, calc_flags & 3, 0) + rpn


biff.FormulaRecord.__init__ = _formula_init


def write_xls(name, huge_dimension=False):
    wb = xlwt.Workbook(encoding="utf-8")
    notes = wb.add_sheet("Notes")
    notes.write(0, 0, "This sheet is not the active one")
    notes.write(1, 0, 99)
    ws = wb.add_sheet("Series")
    date_style = xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss")
    for c, h in enumerate(HEADER):
        ws.write(0, c, h)
    for i, (t, level, note) in enumerate(ROWS):
        r = i + 1
        ws.write(r, 0, t)
        if i == FORMULA_ROW:
            _cached[(r, 1)] = level
            ws.write(r, 1, xlwt.Formula("B%d+0.07" % r))
        else:
            ws.write(r, 1, level)
        if isinstance(note, datetime.datetime):
            ws.write(r, 2, note, date_style)
        elif note is not None:
            ws.write(r, 2, note)
    wb.active_sheet = 1
    if huge_dimension:
        orig = biff.DimensionsRecord.__init__

        def huge(self, *args):
            self._rec_data = struct.pack('<2L3H', 0, 0x7FFFFFFF, 0, 0xFF, 0)
        biff.DimensionsRecord.__init__ = huge
        try:
            wb.save(path(name))
        finally:
            biff.DimensionsRecord.__init__ = orig
    else:
        wb.save(path(name))


def write_xls_strings(name):
    # Enough shared strings, 8-bit and UTF-16 ones, to run into CONTINUE
    # records, with texts split across them; integers (RK records) and
    # Booleans beside them.
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet("Strings")
    for r in range(400):
        ws.write(r, 0, "%d:" % r + ("\u00e4" if r % 2 else "\u03a9") * (r % 97 + 20))
        ws.write(r, 1, r * 3)
        ws.write(r, 2, r % 3 == 0)
    wb.save(path(name))


# --- .xlsx ----------------------------------------------------------------------

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
</Types>"""

ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""

WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr{date1904}/>
<bookViews><workbookView xWindow="0" yWindow="0"{active}/></bookViews>
<sheets><sheet name="Notes" sheetId="1" r:id="rId7"/><sheet name="Series" sheetId="2" r:id="rId8"/></sheets>
</workbook>"""

# The series sheet is reached through an absolute target, the notes sheet
# through a relative one.
WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/notes.xml"/>
<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/series.xml"/>
<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
<Relationship Id="rId10" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>"""

# Shared strings: plain, rich runs (with a phonetic run that is not part of
# the text), and the header names.
SHARED_STRINGS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="4">
<si><t>Time</t></si>
<si><r><t>Le</t></r><r><rPr><b/></rPr><t>vel</t></r><rPh sb="0" eb="1"><t>xx</t></rPh></si>
<si><t xml:space="preserve">Note</t></si>
<si><r><t xml:space="preserve">Pegel </t></r><r><rPr><i/></rPr><t>\u00e4</t></r></si>
</sst>"""

# cellXfs: 0 general, 1 built-in date-time format 22, 2 a custom date format,
# 3 a custom number format that is not a date.
STYLES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="2"><numFmt numFmtId="164" formatCode="yyyy\\-mm\\-dd hh:mm:ss"/><numFmt numFmtId="165" formatCode="0.00&quot; m&quot;"/></numFmts>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="22" applyNumberFormat="1"/><xf numFmtId="164" applyNumberFormat="1"/><xf numFmtId="165" applyNumberFormat="1"/></cellXfs>
</styleSheet>"""

NOTES_SHEET = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>This sheet is not the active one</t></is></c></row>
<row r="2"><c r="A2"><v>99</v></c></row></sheetData>
</worksheet>"""


def series_sheet(date_value):
    # Mixed forms on purpose: a row without r, cells without r, an inline
    # string, a formula with a cached value, a number in a custom format.
    return """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<dimension ref="A1:C6"/>
<sheetData>
<row r="1" spans="1:3"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>
<row r="2"><c r="A2"><v>0</v></c><c r="B2" s="3"><v>12.5</v></c><c r="C2" t="s"><v>3</v></c></row>
<row><c><v>60</v></c><c t="n"><v>12.61</v></c><c s="2"><v>%s</v></c></row>
<row r="4"><c r="A4"><v>120</v></c><c r="B4"><v>12.73</v></c></row>
<row r="5"><c r="A5"><v>180</v></c><c r="B5"><f>B4+0.07</f><v>12.8</v></c></row>
<row r="6"><c r="A6" t="inlineStr"><is><t>240</t></is></c><c r="B6"><v>12.86</v></c></row>
</sheetData>
</worksheet>""" % date_value


def write_xlsx_parts(name, parts):
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED) as z:
        for part, data in parts:
            z.writestr(part, data.encode("utf-8"))


def xlsx_parts(date1904=False, active=True, sheet=None):
    date_value = repr(DATE_SERIAL - 1462) if date1904 else repr(DATE_SERIAL)
    return [
        ("[Content_Types].xml", CONTENT_TYPES),
        ("_rels/.rels", ROOT_RELS),
        ("xl/workbook.xml", WORKBOOK.format(
            date1904=' date1904="1"' if date1904 else "",
            active=' activeTab="1"' if active else "")),
        ("xl/_rels/workbook.xml.rels", WORKBOOK_RELS),
        ("xl/strings.xml", SHARED_STRINGS),
        ("xl/styles.xml", STYLES),
        ("xl/worksheets/notes.xml", NOTES_SHEET),
        ("xl/worksheets/series.xml", sheet if sheet is not None else series_sheet(date_value)),
    ]


def one_cell_sheet(cells):
    return ("""<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>%s</sheetData></worksheet>""" % cells)


def write_xlsx():
    write_xlsx_parts("series.xlsx", xlsx_parts())
    write_xlsx_parts("series_1904.xlsx", xlsx_parts(date1904=True))
    write_xlsx_parts("no_active_tab.xlsx", xlsx_parts(active=False))
    # Booleans, errors, formula strings, sparse placement.
    write_xlsx_parts("cell_types.xlsx", xlsx_parts(sheet=one_cell_sheet(
        '<row r="2"><c r="B2" t="b"><v>1</v></c><c r="C2" t="b"><v>0</v></c>'
        '<c r="D2" t="e"><v>#DIV/0!</v></c><c r="E2" t="str"><f>"a"&amp;"b"</f><v>ab</v></c>'
        '<c r="F2" t="s"><v>3</v></c></row>'
        '<row r="7"><c r="C7"><v>-1.5E-3</v></c></row>')))
    # Measurements with gaps, as a spreadsheet writes them: an empty cell is
    # not written at all. A level without its time above the first full row,
    # a time without its level, a level without its time.
    write_xlsx_parts("gaps.xlsx", xlsx_parts(sheet=one_cell_sheet(
        '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>'
        '<row r="2"><c r="B2"><v>12.4</v></c></row>'
        '<row r="3"><c r="A3"><v>0</v></c><c r="B3"><v>12.5</v></c></row>'
        '<row r="4"><c r="A4"><v>60</v></c></row>'
        '<row r="5"><c r="A5"><v>120</v></c><c r="B5"><v>12.7</v></c></row>'
        '<row r="6"><c r="B6"><v>12.8</v></c></row>'
        '<row r="7"><c r="A7"><v>240</v></c><c r="B7"><v>12.86</v></c></row>')))
    # Damaged workbooks.
    write_xlsx_parts("bad_row_ref.xlsx", xlsx_parts(sheet=one_cell_sheet(
        '<row r="1048577"><c r="A1048577"><v>1</v></c></row>')))
    write_xlsx_parts("bad_col_ref.xlsx", xlsx_parts(sheet=one_cell_sheet(
        '<row r="1"><c r="XFE1"><v>1</v></c></row>')))
    write_xlsx_parts("huge_span.xlsx", xlsx_parts(sheet=one_cell_sheet(
        '<row r="1"><c r="XFD1"><v>1</v></c></row>'
        '<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>')))
    write_xlsx_parts("bad_sst_index.xlsx", xlsx_parts(sheet=one_cell_sheet(
        '<row r="1"><c r="A1" t="s"><v>4</v></c></row>')))
    write_xlsx_parts("bad_xml.xlsx", xlsx_parts(sheet=one_cell_sheet(
        '<row r="1"><c r="A1"><v>1</v></row>')))
    write_xlsx_parts("missing_sheet.xlsx", [p for p in xlsx_parts() if p[0] != "xl/worksheets/series.xml"])
    # A truncated archive: the first half of a good one.
    with open(path("series.xlsx"), "rb") as f:
        data = f.read()
    with open(path("truncated.xlsx"), "wb") as f:
        f.write(data[: len(data) // 2])


def write_corrupt():
    with open(path("empty.xls"), "wb"):
        pass
    with open(path("binary.txt"), "wb") as f:
        f.write(bytes(range(256)) * 4)
    # An .xls whose first BIFF record in the workbook stream is damaged: the
    # BOF record's length is patched to run past the stream.
    with open(path("series.xls"), "rb") as f:
        data = bytearray(f.read())
    bof = data.find(b"\x09\x08\x10\x00\x00\x06\x05\x00")
    assert bof > 0
    data[bof + 2:bof + 4] = struct.pack("<H", 0xFFF0)
    with open(path("bad_record.xls"), "wb") as f:
        f.write(data)
    # Not a spreadsheet at all, named .xls and .xlsx.
    with open(path("text_named.xls"), "wb") as f:
        f.write(b"Time\tLevel\n0\t1\n")
    with open(path("text_named.xlsx"), "wb") as f:
        f.write(b"Time\tLevel\n0\t1\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write_text()
    write_xls("series.xls")
    write_xls("huge_dimension.xls", huge_dimension=True)
    write_xls_strings("strings.xls")
    write_xlsx()
    write_corrupt()


if __name__ == "__main__":
    main()
