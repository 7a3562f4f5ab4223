#pragma once
// The tables of the report pages, drawn in 0.1 mm with solid black grid
// lines of width 2 and fixed row heights derived from the report font size
// (one point smaller than the report font). The painters page them with the
// row counts and row heights the tables report.
//
// TDataTable: measured values numbered row by row, in side-by-side blocks.
// TResultsTable: the fitted parameters of an analysis with multi-line
// headings, per-cell number masks, an optional distance column and average
// row. TWellsTable: columns of ready-made texts. TAnalysisSumTable: the
// analysis summary of a test, text columns and numeric columns in
// scientific notation, with an optional average row.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "pageelements/page_element.h"
#include "platform/numeric.h"

class TDataTable : public TAbstractHeader {
public:
    // Sets the table font and ty := 4; the height of a value row.
    virtual int GetRowHeight(TCanvas &ACanvas);
    // Rows per block below the heading row; at least 1.
    virtual int GetRows(TCanvas &ACanvas);
    // The heading row: two text lines, or as many as the longest heading
    // takes when it wraps in its column.
    int HeadingHeight(TCanvas &ACanvas);
    // The rows RangeStart to RangeEnd in up to DataColumns blocks; returns 0.
    int Draw(TCanvas &ACanvas) override;

    QStringList &Header() { return FHeader; }
    int RangeStart() const { return FRangeStart; }
    void SetRangeStart(int v) { FRangeStart = v; }
    int RangeEnd() const { return FRangeEnd; }
    void SetRangeEnd(int v) { FRangeEnd = v; }
    const TMtx *DataMtx() const { return FDataMtx; }
    void SetDataMtx(const TMtx *v) { FDataMtx = v; }
    int DataColumns() const { return FDataColumns; }
    void SetDataColumns(int v) { FDataColumns = v; }

private:
    int ColumnWidth(TCanvas &ACanvas) const;

    int FRangeStart = 0;
    int FRangeEnd = 0;
    QStringList FHeader;
    const TMtx *FDataMtx = nullptr;
    int FDataColumns = 1;
};

class TResultsTable : public TAbstractHeader {
public:
    TResultsTable();

    // Sets the table font; the height of NumLines text lines rounded up,
    // plus 2 × ty.
    virtual int GetRowHeight(TCanvas &ACanvas, double NumLines);
    // The description line, the headings, one row per label; returns the
    // height used.
    int Draw(TCanvas &ACanvas) override;

    // The label column is this wide; value columns are ColWidth wide.
    static constexpr int LabelWidth = 400;
    // The width of a value column: 300, or with AutosizeColWidth the table
    // width shared by the value columns, limited to 100 … 300.
    int ColWidth() const;

    int HeaderRows() const { return FHeaderRows; }
    void SetHeaderRows(int v) { FHeaderRows = v; }
    QStringList &Header() { return FHeader; }
    QStringList &Data() { return FData; }
    QStringList &LastColText() { return FLastColText; }
    const TMtx *DataMtx() const { return FDataMtx; }
    void SetDataMtx(const TMtx *v) { FDataMtx = v; }
    const QString &MethodDescription() const { return FMethodDescription; }
    void SetMethodDescription(const QString &v) { FMethodDescription = v; }
    bool LastColIsDistance() const { return FLastColIsDistance; }
    void SetLastColIsDistance(bool v) { FLastColIsDistance = v; }
    bool LastRowIsAverage() const { return FLastRowIsAverage; }
    void SetLastRowIsAverage(bool v) { FLastRowIsAverage = v; }
    bool AutosizeColWidth() const { return FAutosizeColWidth; }
    void SetAutosizeColWidth(bool v) { FAutosizeColWidth = v; }

    // Number mask of each cell, [row][column]; a missing or empty mask
    // gives "0.00E-0".
    std::vector<QStringList> DisplayMasks;

private:
    QStringList FData;
    QStringList FHeader;
    int FHeaderRows = 2;
    const TMtx *FDataMtx = nullptr;
    QString FMethodDescription;
    bool FLastColIsDistance = false;
    bool FLastRowIsAverage = false;
    bool FAutosizeColWidth = false;
    QStringList FLastColText;

    // The least width of each column at the canvas font: its heading's
    // longest word, its widest value.
    std::vector<int> LeastWidths(TCanvas &ACanvas) const;
    // Points the table's font is set below the table font; FForcedReduction,
    // where not negative, is taken as it is (a block of a split table).
    int FFontReduction = 0;
    int FForcedReduction = -1;
    // Draws the table as blocks of its value columns, one below the other,
    // each with the label column and each as many columns, in their order,
    // as fit the width at their least widths (least, per column); returns
    // the height of all.
    int DrawInBlocks(TCanvas &ACanvas, const std::vector<int> &least);
};

class TWellsTable : public TAbstractHeader {
public:
    TWellsTable();

    // Points the table's font is set below the table font (one point
    // below the report font), where its columns need it.
    int FontReduction() const { return FFontReduction; }
    void SetFontReduction(int v) { FFontReduction = v; }
    // Whether every column gets at least its longest word within the
    // table's width at the table font.
    virtual bool ColumnsFit(TCanvas &ACanvas);

    // Sets the table font and centres text in a row 55 high, or as high as
    // a line of a large font needs; returns that height.
    virtual int GetRowHeight(TCanvas &ACanvas);
    // The height of the headings' row: a row, or more where a heading
    // breaks into lines in its column (up to three).
    int HeadingHeight(TCanvas &ACanvas);
    // The list rows a page of the given height holds, the headings' row
    // counted as one; at least one.
    int RowsPerPage(TCanvas &ACanvas, int height);
    // The list rows RangeStart to RangeEnd of every column; returns the
    // row height × HeaderRows, 0 without columns.
    int Draw(TCanvas &ACanvas) override;

    int HeaderRows() const { return FHeaderRows; }
    void SetHeaderRows(int v) { FHeaderRows = v; }
    int RangeStart() const { return FRangeStart; }
    void SetRangeStart(int v) { FRangeStart = v; }
    int RangeEnd() const { return FRangeEnd; }
    void SetRangeEnd(int v) { FRangeEnd = v; }
    bool FirstColNumbers() const { return FFirstColNumbers; }
    void SetFirstColNumbers(bool v) { FFirstColNumbers = v; }

    // One text list per column (not owned): entry 0 the heading, entry r
    // the text of list row r.
    QList<const QStringList *> ColStrings;

protected:
    // The widths of the columns, in the order of ColStrings.
    virtual std::vector<int> ColumnWidths(TCanvas &ACanvas);
    // The least width of the first columns: each its longest word, the
    // heading's and its values' (the grid's last two rows, its link and
    // picture, are not printed).
    std::vector<int> LeastWidths(TCanvas &ACanvas, int columns);
    // The width of the first columns that shows each value whole: its
    // widest value or the heading's longest word (the numbers' column: its
    // longest word).
    std::vector<int> WholeWidths(TCanvas &ACanvas, int columns);
    // The top of the i-th row drawn: rows are rh high, the headings' row
    // (list row 0, when RangeStart shows it) hh.
    int RowTop(int i, int rh, int hh) const;
    // The list rows from RangeStart to the smaller of RangeEnd and Last of
    // one column at x, width wide, the i-th at RowTop(i), fitted into its
    // cell; with Rules a line above every row but the first.
    void DrawColumn(TCanvas &ACanvas, const QStringList &List, int Last, int x, int width, int rh, int hh,
                    bool Rules);

    int FHeaderRows = 1;
    int FRangeEnd = 0;
    int FRangeStart = 0;
    bool FFirstColNumbers = true;
    int FFontReduction = 0;
};

class TAnalysisSumTable : public TWellsTable {
public:
    // Sets the table font and centres text in a row 60 high, or as high as
    // a number with its raised exponent needs in a large font; returns that
    // height, the height of a row whose texts fit their columns.
    int GetRowHeight(TCanvas &ACanvas) override;
    // The height of every list row: entry 0 the headings' row, entry r list
    // row r, and one more entry for the average row after the last. A row
    // is GetRowHeight high, or as high as the lines of a text too wide for
    // its column need, but at most MaxRow (a longer text is cut inside its
    // cell). Measures every row: callers that draw many pages keep the
    // result and hand it to SetRowHeights.
    std::vector<int> RowHeights(TCanvas &ACanvas, int MaxRow);
    // The heights Draw uses (as RowHeights returns them); without them, or
    // when they do not match the lists, Draw measures the rows itself, each
    // at most Height high.
    void SetRowHeights(std::vector<int> Heights) { FRowHeights = std::move(Heights); }
    // Text columns, numeric columns from the matrix and, with the setting
    // "AnalysesAverage", an average row below the frame; each row as high
    // as its texts need. May append the average row to the matrix; returns
    // the row height × HeaderRows, 0 without columns.
    int Draw(TCanvas &ACanvas) override;

    // Whether every column gets at least its longest word (a number's or a
    // date's width) within the table's width at the table font.
    bool ColumnsFit(TCanvas &ACanvas) override;

    TMtx *DataMtx() const { return FDataMtx; }
    void SetDataMtx(TMtx *v) { FDataMtx = v; }
    int DateCol() const { return FDateCol; }
    void SetDateCol(int v) { FDateCol = v; }

protected:
    std::vector<int> ColumnWidths(TCanvas &ACanvas) override;

private:
    // The widths of a numeric, the date and a text column, and the number
    // of numeric columns.
    struct TWidths {
        int Numeric = 0, Date = 0, Text = 0, Numbers = 0;
    };
    TWidths Widths(TCanvas &ACanvas) const;
    // The widths the columns are given and the least each needs.
    void Columns(TCanvas &ACanvas, std::vector<int> &widths, std::vector<int> &least) const;
    // The list rows RangeStart to the smaller of RangeEnd and the list's
    // last of one column at x, width wide, the i-th from Tops[i] to
    // Tops[i + 1], fitted into its cell; with Rules a line above every row
    // but the first.
    void DrawRows(TCanvas &ACanvas, const QStringList &List, int x, int width, int rh, const std::vector<int> &Tops,
                  bool Rules);

    TMtx *FDataMtx = nullptr;
    int FDateCol = -1;
    std::vector<int> FRowHeights;
};
