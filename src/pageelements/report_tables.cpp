#include "pageelements/report_tables.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "chart/draw_helpers.h"
#include "model/date_text.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "pageelements/text_helpers.h"
#include "platform/numeric_guards.h"

namespace {

constexpr int TableFontDelta = -1; // tables print one point below the report font
constexpr int RowPad = 4;          // the least room above and below a line of a table row

int Rows(const TMtx *m) { return m ? static_cast<int>(m->rows()) : 0; }
int Cols(const TMtx *m) { return m ? static_cast<int>(m->cols()) : 0; }

// The height of the lines that a text takes in a column width wide, as a
// fitted text sets them in a box that holds them: at the canvas font,
// broken between words (a table's heading and its long values stay as
// large as the table's other texts; a column is at least as wide as its
// longest word).
int LinesHeight(TCanvas &c, const QString &text, int width)
{
    return FittedLineCount(c, text, width) * c.TextHeight(QStringLiteral("Hg"));
}

} // namespace

// ---------------------------------------------------------------------------
// TDataTable

int TDataTable::GetRowHeight(TCanvas &ACanvas)
{
    ApplyDefaultFont(ACanvas, TableFontDelta);
    ty = 4;
    return 2 * ty + ACanvas.TextHeight(QStringLiteral("Xy"));
}

int TDataTable::ColumnWidth(TCanvas &ACanvas) const
{
    const int nc = std::max(1, static_cast<int>(FHeader.size()));
    const int nw = 2 * tx + ACanvas.TextWidth(QStringLiteral("99999"));
    const int dataColumns = std::max(1, FDataColumns);
    return std::min(300, (FWidth - nw * dataColumns) / (nc * dataColumns));
}

int TDataTable::HeadingHeight(TCanvas &ACanvas)
{
    const int rh = GetRowHeight(ACanvas);
    // Two lines at least; more where a heading wraps in its column.
    int hh = 2 * rh - 2 * ty;
    const int cw = ColumnWidth(ACanvas);
    for (const QString &text : FHeader)
        hh = std::max(hh, ACanvas.TextRectWrapped(TRect{0, 0, cw - 2 * tx, 0}, text, taCenter, true) + 2 * ty);
    return hh;
}

int TDataTable::GetRows(TCanvas &ACanvas)
{
    const int hh = HeadingHeight(ACanvas);
    const int rh = GetRowHeight(ACanvas);
    // A height without room for a row still gives one, so that callers
    // dividing by the rows per block never divide by zero.
    return std::max(1, (FHeight - hh) / rh);
}

int TDataTable::Draw(TCanvas &ACanvas)
{
    if (FHeader.isEmpty())
        return 0;
    const int nc = static_cast<int>(FHeader.size());
    const int rh = GetRowHeight(ACanvas);
    const int hh = HeadingHeight(ACanvas);
    const int rows = GetRows(ACanvas);
    const int nw = 2 * tx + ACanvas.TextWidth(QStringLiteral("99999"));
    const int dataColumns = std::max(1, FDataColumns);
    const int count = FRangeEnd - FRangeStart + 1;
    const int blocks = std::min(count / rows + (count % rows ? 1 : 0), dataColumns);
    const int cw = ColumnWidth(ACanvas);
    const int bw = nc * cw + nw;
    const int L = FLeft, T = FTop;
    SetGridPen(ACanvas);
    for (int i = 0; i < blocks; ++i) {
        const int x0 = L + i * bw;
        VLine(ACanvas, x0 + nw, T + hh, T);
        for (int j = 0; j < nc; ++j) {
            const TRect r{x0 + nw + j * cw + tx, T + ty, x0 + nw + (j + 1) * cw - tx, T + hh - ty};
            DrawFittedText(ACanvas, r, FHeader[j], taCenter, TTextFit::Lines);
            VLine(ACanvas, r.Right + tx, T + hh, T);
        }
        HLine(ACanvas, x0, x0 + bw, T + hh);
        HLine(ACanvas, x0, x0 + bw, T);
        for (int k = 0; k < rows; ++k) {
            const int d = i * rows + FRangeStart + k;
            if (d > FRangeEnd)
                break;
            const int ry = T + hh + k * rh;
            DrawFittedText(ACanvas, TRect{x0 + tx, ry + ty, x0 + nw - tx, ry + rh - ty}, QString::number(d + 1),
                           taRightJustify, TTextFit::Number);
            VLine(ACanvas, x0 + nw, ry + rh, ry);
            for (int j = 0; j < nc; ++j) {
                // A missing value leaves its cell empty.
                if (d >= 0 && d < Rows(FDataMtx) && j < Cols(FDataMtx) && !std::isnan((*FDataMtx)(d, j))) {
                    // Decimal separators aligned on the column's middle; a
                    // value too wide for that is set smaller within its cell.
                    const QString text = FormatFloat(j == 0 ? "0.####" : "0.00##", (*FDataMtx)(d, j));
                    const int left = x0 + nw + j * cw + tx, right = x0 + nw + (j + 1) * cw - tx;
                    const TRect cell{left, ry + ty, right, ry + rh - ty};
                    const qsizetype p = text.indexOf(CurrentDecimalSeparator());
                    const int middle = x0 + nw + j * cw + cw / 2;
                    const int head = ACanvas.TextWidth(p < 0 ? text : text.left(p));
                    const int tail = p < 0 ? 0 : ACanvas.TextWidth(text.mid(p));
                    if (middle - head >= left && middle + tail <= right) {
                        ACanvas.PushClipRect(cell);
                        DecimalAlignedTextOut(ACanvas, text, middle, ry + ty);
                        ACanvas.PopClipRect();
                    } else {
                        DrawFittedText(ACanvas, cell, text, taCenter, TTextFit::Number);
                    }
                }
                VLine(ACanvas, x0 + nw + (j + 1) * cw, ry + rh, ry);
            }
            HLine(ACanvas, x0, x0 + bw, ry + rh);
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// TResultsTable

TResultsTable::TResultsTable() { FDefaultFont.SetSize(ReportFontSize + TableFontDelta); }

int TResultsTable::GetRowHeight(TCanvas &ACanvas, double NumLines)
{
    ApplyDefaultFont(ACanvas, TableFontDelta - FFontReduction);
    return static_cast<int>(std::ceil(ACanvas.TextHeight(QStringLiteral("Xy")) * NumLines)) + 2 * ty;
}

int TResultsTable::ColWidth() const
{
    const int nc = FHeaderRows > 0 ? static_cast<int>(FHeader.size()) / FHeaderRows : 0;
    // A table with the label column alone has no value column to share the
    // width among; it keeps the fixed width.
    if (!FAutosizeColWidth || nc < 2)
        return 300;
    return std::clamp((FWidth - LabelWidth) / (nc - 1), 100, 300);
}

std::vector<int> TResultsTable::LeastWidths(TCanvas &ACanvas) const
{
    const int C = Cols(FDataMtx);
    const int nc = FHeaderRows > 0 ? std::max(static_cast<int>(FHeader.size()) / FHeaderRows, C + 1) : C + 1;
    const auto maskAt = [this](int r, int j) {
        return r < static_cast<int>(DisplayMasks.size()) ? DisplayMasks[static_cast<size_t>(r)].value(j) : QString();
    };
    std::vector<int> least(static_cast<size_t>(nc), 0);
    for (int c = 0; c < nc && FHeaderRows > 0; ++c)
        least[static_cast<size_t>(c)] =
            WidestWord(ACanvas, FHeader.mid(static_cast<qsizetype>(c) * FHeaderRows, FHeaderRows), FHeaderRows) + 2 * tx;
    least[0] = std::max(least[0], WidestWord(ACanvas, FData, FData.size()) + 2 * tx);
    const int valueCols = FLastColIsDistance ? C - 1 : C;
    for (int r = 0; r < Rows(FDataMtx); ++r)
        for (int j = 0; j < C && j + 1 < nc; ++j) {
            const double v = (*FDataMtx)(r, j);
            if (std::isnan(v))
                continue;
            const QString mask = maskAt(r, j);
            const int w = j < valueCols ? ScientificNumberWidth(ACanvas, v, mask.isEmpty() ? QStringLiteral("0.00E-0") : mask)
                                        : ACanvas.TextWidth(FormatFloat("0.0#", v));
            least[static_cast<size_t>(j) + 1] = std::max(least[static_cast<size_t>(j) + 1], w + 2 * tx);
        }
    if (!FLastColText.isEmpty() && nc > C + 1)
        least[static_cast<size_t>(C) + 1] =
            std::max(least[static_cast<size_t>(C) + 1], WidestWord(ACanvas, FLastColText, FLastColText.size()) + 2 * tx);
    return least;
}

int TResultsTable::Draw(TCanvas &ACanvas)
{
    const int L = FLeft, T = FTop, W = FWidth;
    // The table font, or a smaller one down to 6 pt where the columns do
    // not fit the width at their least widths (each its longest word or
    // value); where even 6 pt does not, the value columns are drawn in
    // blocks at 6 pt (see DrawInBlocks). A block keeps the size of its
    // table.
    if (FForcedReduction >= 0) {
        FFontReduction = FForcedReduction;
    } else {
        FFontReduction = 0;
        constexpr int SmallestSize = 6; // pt
        for (;;) {
            ApplyDefaultFont(ACanvas, TableFontDelta - FFontReduction);
            long long sum = 0;
            for (const int w : LeastWidths(ACanvas))
                sum += w;
            if (sum <= W || ReportFontSize + TableFontDelta - FFontReduction <= SmallestSize)
                break;
            ++FFontReduction;
        }
    }
    ApplyDefaultFont(ACanvas, TableFontDelta - FFontReduction);
    ACanvas.Brush.Color = clWhite;
    ACanvas.Brush.Style = bsClear;
    const int rh = GetRowHeight(ACanvas, ReportRowHeight);
    DrawFittedText(ACanvas, TRect{L + tx, T + ty, L + W - tx, T + rh}, FMethodDescription, taLeftJustify);

    const int C = Cols(FDataMtx);
    const int nc = FHeaderRows > 0 ? std::max(static_cast<int>(FHeader.size()) / FHeaderRows, C + 1) : C + 1;
    // The columns: the labels', the values' (ColWidth each) and, where the
    // table has one, the text column after the values (the wells of a
    // layer model) taking the rest. Where
    // that is wider than the table, or a column is narrower than the longest
    // word of its heading or its widest value, the columns are fitted to
    // the table's width, so that headings break between words and values
    // keep their size.
    std::vector<int> widths(static_cast<size_t>(nc), ColWidth());
    widths[0] = LabelWidth;
    // The display mask of value j of row r; empty where the row has none.
    const auto maskAt = [this](int r, int j) {
        return r < static_cast<int>(DisplayMasks.size()) ? DisplayMasks[static_cast<size_t>(r)].value(j) : QString();
    };
    const std::vector<int> least = LeastWidths(ACanvas);
    const int valueCols = FLastColIsDistance ? C - 1 : C;
    if (!FLastColText.isEmpty() && nc > C + 1) {
        int used = 0;
        for (int c = 0; c < nc; ++c)
            used += c == C + 1 ? 0 : widths[static_cast<size_t>(c)];
        widths[static_cast<size_t>(C) + 1] = std::max(W - used, least[static_cast<size_t>(C) + 1]);
    }
    // Where the columns do not fit the width at their least widths, the
    // value columns are drawn in blocks rather than set smaller.
    {
        long long sumLeast = 0;
        for (const int w : least)
            sumLeast += w;
        if (sumLeast > W && nc > 2)
            return DrawInBlocks(ACanvas, least);
    }
    int given = 0;
    for (const int w : widths)
        given += w;
    // Room the columns leave free goes to the labels' column, as far as its
    // longest label needs it: a long well name takes fewer lines.
    if (given < W && !FData.isEmpty()) {
        int longest = 0;
        for (const QString &label : FData)
            longest = std::max(longest, ACanvas.TextWidth(label) + 2 * tx);
        const int more = std::clamp(longest - widths[0], 0, W - given);
        widths[0] += more;
        given += more;
    }
    bool fitted = false;
    for (size_t c = 0; c < widths.size(); ++c)
        fitted = fitted || widths[c] < least[c];
    if (given > W || fitted) {
        const int total = std::min(given, W);
        if (given > total) {
            int scaled = 0;
            for (int &w : widths)
                scaled += (w = static_cast<int>(static_cast<long long>(w) * total / std::max(given, 1)));
            widths.back() += total - scaled;
        }
        widths = FitColumns(widths, least, total);
    }
    // The left edge of each column, and the right edge of the last.
    std::vector<int> xs{L};
    for (const int w : widths)
        xs.push_back(xs.back() + w);
    const auto left = [&](int c) { return xs[static_cast<size_t>(std::min(c, nc))]; };

    int sum = 0;
    if (!FHeader.isEmpty() && FHeaderRows > 0) {
        std::vector<int> hr(static_cast<size_t>(FHeaderRows), rh);
        for (int c = 0; c < nc; ++c)
            for (int j = 0; j < FHeaderRows && c * FHeaderRows + j < FHeader.size(); ++j) {
                const int width = left(c + 1) - left(c) - 2 * tx;
                const int h = ACanvas.TextRectWrapped(TRect{0, 0, width, 0}, FHeader[c * FHeaderRows + j],
                                                      taLeftJustify, true);
                // The row holds the lines with a margin above and below.
                hr[static_cast<size_t>(j)] = std::max(hr[static_cast<size_t>(j)], h + 2 * ty);
            }
        for (int c = 0; c < nc; ++c) {
            const int x = left(c) + tx;
            const int width = left(c + 1) - left(c) - 2 * tx;
            int y = T + ty + rh;
            for (int j = 0; j < FHeaderRows && c * FHeaderRows + j < FHeader.size(); ++j) {
                DrawFittedText(ACanvas, TRect{x, y, x + width, y + hr[static_cast<size_t>(j)] - ty},
                               FHeader[c * FHeaderRows + j], taLeftJustify, TTextFit::Lines);
                y += hr[static_cast<size_t>(j)];
            }
        }
        for (const int h : hr)
            sum += h;
    }
    const int hb = sum + rh + ty;
    const int labels = static_cast<int>(FData.size());

    // A row is as high as its label's lines (a long well name broken
    // between words) or its text's at the table's font, at least rh; the
    // top of each row below the headings.
    const int rowCount = std::max({labels, static_cast<int>(FLastColText.size()), Rows(FDataMtx)});
    std::vector<int> tops{T + hb};
    for (int r = 0; r < rowCount; ++r) {
        int h = rh;
        const int labelWidth = left(1) - tx - (L + tx), textWidth = L + W - tx - (left(C + 1) + tx);
        if (r < labels && labelWidth > 0 && ACanvas.TextWidth(FData[r]) > labelWidth)
            h = std::max(h, LinesHeight(ACanvas, FData[r], labelWidth) + 2 * ty);
        if (r < FLastColText.size() && textWidth > 0 && ACanvas.TextWidth(FLastColText[r]) > textWidth)
            h = std::max(h, LinesHeight(ACanvas, FLastColText[r], textWidth) + 2 * ty);
        tops.push_back(tops.back() + h);
    }
    const auto rowTop = [&tops](int r) { return tops[static_cast<size_t>(r)]; };

    for (int r = 0; r < labels; ++r) {
        const int y = rowTop(r) + ty;
        DrawFittedText(ACanvas, TRect{L + tx, y, left(1) - tx, rowTop(r + 1) - ty}, FData[r], taLeftJustify,
                       TTextFit::Lines);
    }
    const int total = rowTop(labels) - T;
    for (int r = 0; r < FLastColText.size(); ++r) {
        const int y = rowTop(r) + ty;
        DrawFittedText(ACanvas, TRect{left(C + 1) + tx, y, L + W - tx, rowTop(r + 1) - ty}, FLastColText[r],
                       taLeftJustify, TTextFit::Lines);
    }

    for (int r = 0; r < Rows(FDataMtx); ++r) {
        const int y = rowTop(r) + ty;
        for (int j = 0; j < valueCols; ++j) {
            const double v = (*FDataMtx)(r, j);
            if (std::isnan(v))
                continue;
            // A cell without a mask, or with an empty one, takes the default.
            const QString mask = maskAt(r, j);
            const int x = left(j + 1) + tx;
            // The cell from line to line: the raised exponent stays in it.
            const int top = rowTop(r);
            DrawFittedScientificNumber(ACanvas, TRect{x, top + 2, left(j + 2) - tx, top + rh - 2}, v,
                                       mask.isEmpty() ? QStringLiteral("0.00E-0") : mask, taLeftJustify);
        }
        if (FLastColIsDistance && C > 0) {
            const double d = (*FDataMtx)(r, C - 1);
            const bool averageRow = FLastRowIsAverage && r == Rows(FDataMtx) - 1;
            if (d > 0 && !averageRow)
            {
                const int x = left(C) + tx;
                DrawFittedText(ACanvas, TRect{x, y, std::min(left(C + 1), L + W) - tx, y + rh - 2 * ty},
                               FormatFloat("0.0#", d), taLeftJustify, TTextFit::Number);
            }
        }
    }

    ACanvas.Brush.Style = bsClear;
    SetGridPen(ACanvas);
    const QPoint frame[] = {{L, T}, {L + W - 1, T}, {L + W - 1, T + total}, {L, T + total}};
    ACanvas.Polygon(frame);
    HLine(ACanvas, L, L + W, T + rh);
    HLine(ACanvas, L, L + W, T + hb);
    for (int k = 1; k < labels; ++k)
        HLine(ACanvas, L, L + W, rowTop(k));
    for (int c = 1; c <= C + 1; ++c)
        VLine(ACanvas, left(c), T + total, T + rh);
    return total;
}

int TResultsTable::DrawInBlocks(TCanvas &ACanvas, const std::vector<int> &least)
{
    const int nc = static_cast<int>(least.size());
    const int C = Cols(FDataMtx);
    // The value columns (1 .. nc - 1) of each block.
    std::vector<std::vector<int>> blocks;
    int used = least[0];
    for (int c = 1; c < nc; ++c) {
        if (blocks.empty() || used + least[static_cast<size_t>(c)] > FWidth) {
            blocks.emplace_back();
            used = least[0];
        }
        blocks.back().push_back(c);
        used += least[static_cast<size_t>(c)];
    }
    int y = FTop;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const std::vector<int> &columns = blocks[b];
        TResultsTable block;
        block.SetLeft(FLeft);
        block.SetTop(y);
        block.SetWidth(FWidth);
        block.DefaultFont() = FDefaultFont;
        block.tx = tx;
        block.ty = ty;
        block.SetHeaderRows(FHeaderRows);
        block.SetAutosizeColWidth(FAutosizeColWidth);
        block.SetLastRowIsAverage(FLastRowIsAverage);
        block.FForcedReduction = FFontReduction;
        // The description stands in the first block's top row, drawn already.
        block.SetMethodDescription(QString());
        block.Data() = FData;
        const auto heading = [this](int c) {
            return FHeader.mid(static_cast<qsizetype>(c) * FHeaderRows, FHeaderRows);
        };
        block.Header() << heading(0);
        // The matrix columns of the block (column c shows matrix column
        // c - 1) and, where the block ends the table, its text column.
        std::vector<int> matrixColumns;
        bool text = false;
        for (const int c : columns) {
            block.Header() << heading(c);
            if (c - 1 < C)
                matrixColumns.push_back(c - 1);
            else
                text = true;
        }
        TMtx values(FDataMtx ? FDataMtx->rows() : 0, static_cast<Eigen::Index>(matrixColumns.size()));
        for (size_t k = 0; k < matrixColumns.size(); ++k)
            values.col(static_cast<Eigen::Index>(k)) = FDataMtx->col(matrixColumns[k]);
        block.SetDataMtx(&values);
        block.SetLastColIsDistance(FLastColIsDistance && !matrixColumns.empty() && matrixColumns.back() == C - 1);
        if (text)
            block.LastColText() = FLastColText;
        for (const QStringList &masks : DisplayMasks) {
            QStringList row;
            for (const int j : matrixColumns)
                row << masks.value(j);
            block.DisplayMasks.push_back(row);
        }
        y += block.Draw(ACanvas);
    }
    return y - FTop;
}

// ---------------------------------------------------------------------------
// TWellsTable

TWellsTable::TWellsTable() { FDefaultFont.SetSize(ReportFontSize + TableFontDelta); }

int TWellsTable::GetRowHeight(TCanvas &ACanvas)
{
    // The rows are as high as the most lines a value needs in its column
    // (a long well name broken between words), so that every value stays
    // at the table's font; the pages hold rows of one height.
    const std::vector<int> widths = ColumnWidths(ACanvas);
    ApplyDefaultFont(ACanvas, TableFontDelta - FFontReduction);
    const int h = ACanvas.TextHeight(QStringLiteral("Xy"));
    int lines = h;
    for (int c = 0; c < ColStrings.size() && c < static_cast<int>(widths.size()); ++c) {
        const QStringList &list = *ColStrings[c];
        const int width = widths[static_cast<size_t>(c)] - 2 * tx;
        // The grid's last two rows (its link and picture) are not printed.
        for (qsizetype r = 1; width > 0 && r < list.size() - 2; ++r)
            if (ACanvas.TextWidth(list[r]) > width)
                lines = std::max(lines, LinesHeight(ACanvas, list[r], width));
    }
    const int rh = std::max(55, lines + 2 * RowPad);
    ty = (rh - h) / 2;
    return rh;
}

std::vector<int> TWellsTable::ColumnWidths(TCanvas &ACanvas)
{
    const int n = static_cast<int>(ColStrings.size()) - 1;
    const int W = FWidth;
    std::vector<int> widths;
    if (FFirstColNumbers) {
        // The numbers' column: 7 mm, or as wide as the longest word of its
        // heading and its widest number at the table's font, so that the
        // heading breaks between words only.
        int first = 70;
        if (!ColStrings.isEmpty()) {
            const TCanvasFont saved = ACanvas.Font;
            ApplyDefaultFont(ACanvas, TableFontDelta - FFontReduction);
            const QStringList &column = *ColStrings[0];
            // The grid's last two rows (its link and picture) are not printed.
            for (qsizetype r = 0; r < column.size() - 2; ++r)
                for (const QString &word : column[r].split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    first = std::max(first, ACanvas.TextWidth(word) + 2 * tx);
            ACanvas.Font = saved;
        }
        first = std::min(first, std::max(W / 4, 70));
        widths.push_back(first);
        if (n >= 1)
            widths.push_back(350);
        for (int k = 2; k <= n; ++k)
            widths.push_back((W - 350 - first) / (n - 1));
    } else {
        widths.push_back(350);
        for (int k = 1; k <= n; ++k)
            widths.push_back((W - 350) / n);
    }
    // Each column at least as wide as its longest word, the heading's and
    // its values' (the grid's last two rows, its link and picture, are not
    // printed). A column whose values do not fit its share whole (long
    // names) takes what they need from the columns that have room to
    // spare; where the width cannot hold every value whole, the room
    // beyond the longest words goes to the columns whose values need it.
    const std::vector<int> least = LeastWidths(ACanvas, static_cast<int>(widths.size()));
    const std::vector<int> whole = WholeWidths(ACanvas, static_cast<int>(widths.size()));
    const size_t count = std::min({widths.size(), least.size(), whole.size()});
    long long sumLeast = 0, sumWhole = 0;
    for (size_t i = 0; i < count; ++i) {
        sumLeast += least[i];
        sumWhole += std::max(whole[i], least[i]);
    }
    if (sumWhole <= W) {
        std::vector<int> wanted(count);
        for (size_t i = 0; i < count; ++i)
            wanted[i] = std::max(whole[i], least[i]);
        return FitColumns(widths, wanted, W);
    }
    if (sumLeast >= W || count == 0)
        return FitColumns(widths, least, W);
    const long long spare = W - sumLeast, need = sumWhole - sumLeast;
    int given = 0;
    for (size_t i = 0; i < count; ++i) {
        widths[i] = least[i] + static_cast<int>((std::max(whole[i], least[i]) - least[i]) * spare / need);
        given += widths[i];
    }
    widths[count - 1] += W - given;
    return widths;
}

std::vector<int> TWellsTable::WholeWidths(TCanvas &ACanvas, int columns)
{
    const TCanvasFont saved = ACanvas.Font;
    ApplyDefaultFont(ACanvas, TableFontDelta - FFontReduction);
    std::vector<int> whole;
    for (int c = 0; c < columns && c < ColStrings.size(); ++c) {
        const QStringList &list = *ColStrings[c];
        // The heading breaks between its words; the values stay whole.
        int widest = WidestWord(ACanvas, list, std::min<qsizetype>(1, list.size()));
        // The numbers' column keeps the width worked out for it.
        if (!(c == 0 && FFirstColNumbers))
            for (qsizetype r = 1; r < list.size() - 2; ++r)
                widest = std::max(widest, ACanvas.TextWidth(list[r].trimmed()));
        whole.push_back(widest + 2 * tx + 2);
    }
    ACanvas.Font = saved;
    return whole;
}

std::vector<int> TWellsTable::LeastWidths(TCanvas &ACanvas, int columns)
{
    const TCanvasFont saved = ACanvas.Font;
    ApplyDefaultFont(ACanvas, TableFontDelta - FFontReduction);
    std::vector<int> least;
    for (int c = 0; c < columns && c < ColStrings.size(); ++c)
        least.push_back(WidestWord(ACanvas, *ColStrings[c], ColStrings[c]->size() - 2) + 2 * tx + 2);
    ACanvas.Font = saved;
    return least;
}

bool TWellsTable::ColumnsFit(TCanvas &ACanvas)
{
    long long sum = 0;
    for (const int w : LeastWidths(ACanvas, static_cast<int>(ColStrings.size())))
        sum += w;
    return sum <= FWidth;
}

int TWellsTable::HeadingHeight(TCanvas &ACanvas)
{
    const int rh = GetRowHeight(ACanvas);
    const std::vector<int> widths = ColumnWidths(ACanvas);
    int hh = rh;
    for (int c = 0; c < ColStrings.size() && c < static_cast<int>(widths.size()); ++c) {
        if (ColStrings[c]->isEmpty() || ColStrings[c]->first().trimmed().isEmpty())
            continue;
        const int width = std::max(widths[static_cast<size_t>(c)] - 2 * tx, 1);
        hh = std::max(hh, LinesHeight(ACanvas, ColStrings[c]->first(), width) + 2 * RowPad);
    }
    return hh;
}

int TWellsTable::RowsPerPage(TCanvas &ACanvas, int height)
{
    const int rh = std::max(GetRowHeight(ACanvas), 1);
    return std::max(1, 1 + (height - HeadingHeight(ACanvas)) / rh);
}

int TWellsTable::RowTop(int i, int rh, int hh) const
{
    const int extra = FRangeStart <= 0 && i > 0 ? hh - rh : 0;
    return FTop + i * rh + extra;
}

void TWellsTable::DrawColumn(TCanvas &ACanvas, const QStringList &List, int Last, int x, int width, int rh, int hh,
                             bool Rules)
{
    const int last = std::min(FRangeEnd, Last);
    for (int r = std::max(0, FRangeStart), i = r - FRangeStart; r <= last; ++r, ++i) {
        const int top = RowTop(i, rh, hh);
        if (Rules && i > 0)
            HLine(ACanvas, FLeft, FLeft + FWidth, top);
        // The heading may take the lines of its row; a value is set
        // smaller, then broken into the lines its row holds (a long name),
        // and cut short only when even they cannot hold it.
        const int bottom = r == 0 ? top + hh : top + rh;
        const TRect cell{x, top + 2, x + width - 2 * tx, bottom - 2};
        if (r == 0)
            DrawFittedText(ACanvas, cell, List[r], taLeftJustify, TTextFit::Lines, true);
        else if (ACanvas.TextWidth(List[r]) <= cell.Width())
            DrawFittedText(ACanvas, TRect{cell.Left, top + ty, cell.Right, cell.Bottom}, List[r], taLeftJustify);
        else
            DrawFittedText(ACanvas, cell, List[r], taLeftJustify, TTextFit::Lines, true);
    }
}

int TWellsTable::Draw(TCanvas &ACanvas)
{
    if (ColStrings.isEmpty())
        return 0;
    const int hh = HeadingHeight(ACanvas);
    ApplyDefaultFont(ACanvas, TableFontDelta - FFontReduction);
    ACanvas.Brush.Color = clWhite;
    ACanvas.Brush.Style = bsClear;
    const int rh = GetRowHeight(ACanvas);
    const int result = rh * FHeaderRows;
    const int n = static_cast<int>(ColStrings.size()) - 1;
    const int L = FLeft, T = FTop, W = FWidth;
    const std::vector<int> widths = ColumnWidths(ACanvas);
    const int entries0 = static_cast<int>(ColStrings[0]->size());
    const int rows = std::min(entries0 - 2, FRangeEnd + 1) - FRangeStart;
    FHeight = rows > 0 ? RowTop(rows, rh, hh) - T : 0;
    SetGridPen(ACanvas);
    int x = L + tx;
    for (int c = 0; c <= n; ++c) {
        const QStringList &list = *ColStrings[c];
        if (c > 0)
            VLine(ACanvas, x - tx, T, T + FHeight);
        DrawColumn(ACanvas, list, static_cast<int>(list.size()) - 3, x, widths[static_cast<size_t>(c)], rh, hh,
                   c == 0);
        x += widths[static_cast<size_t>(c)];
    }
    ACanvas.Brush.Style = bsClear;
    ACanvas.Rectangle(L, T, L + W, T + FHeight);
    return result;
}

// ---------------------------------------------------------------------------
// TAnalysisSumTable

TAnalysisSumTable::TWidths TAnalysisSumTable::Widths(TCanvas &ACanvas) const
{
    TWidths w;
    const int N = static_cast<int>(ColStrings.size());
    const int C = std::min(Cols(FDataMtx), N);
    w.Numbers = C;
    int t = N - C;
    int nw = ACanvas.TextWidth(QStringLiteral("0.00 \u00D7 10-3"));
    for (int c = N - C; c < N; ++c)
        if (!ColStrings[c]->isEmpty())
            nw = std::max(nw, ACanvas.TextWidth(ColStrings[c]->first()));
    w.Numeric = nw + 2 * tx;
    if (FDateCol >= 0 && FDateCol < N) {
        // As wide as a date and the longest word of the heading, which
        // breaks into lines: the text columns keep the rest.
        const QString heading = ColStrings[FDateCol]->isEmpty() ? QString() : ColStrings[FDateCol]->first();
        int word = 0;
        for (const QString &part : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            word = std::max(word, ACanvas.TextWidth(part));
        const QString date = ShortDateText(QDate(2004, 12, 31));
        w.Date = 2 * tx + std::max(word, ACanvas.TextWidth(date));
        --t;
    }
    int rest = FWidth - C * w.Numeric;
    if (FFirstColNumbers) {
        rest -= 70;
        --t;
    }
    rest -= w.Date;
    w.Text = t > 0 ? rest / t : rest;
    return w;
}

std::vector<int> TAnalysisSumTable::ColumnWidths(TCanvas &ACanvas)
{
    std::vector<int> widths, least;
    Columns(ACanvas, widths, least);
    return FitColumns(widths, least, FWidth);
}

bool TAnalysisSumTable::ColumnsFit(TCanvas &ACanvas)
{
    const TCanvasFont font = ACanvas.Font;
    ApplyDefaultFont(ACanvas, TableFontDelta - FFontReduction);
    std::vector<int> widths, least;
    Columns(ACanvas, widths, least);
    ACanvas.Font = font;
    long long sum = 0;
    for (const int w : least)
        sum += w;
    return sum <= FWidth;
}

void TAnalysisSumTable::Columns(TCanvas &ACanvas, std::vector<int> &widths, std::vector<int> &least) const
{
    const TWidths w = Widths(ACanvas);
    const int N = static_cast<int>(ColStrings.size());
    // A number as the table prints it: its mantissa, "× 10" and a raised
    // exponent.
    const int number = ScientificNumberWidth(ACanvas, 1.23e-4, QStringLiteral("0.00E-0"));
    for (int c = 0; c < N; ++c) {
        if (c >= N - w.Numbers)
            widths.push_back(w.Numeric);
        else if (c == 0 && FFirstColNumbers)
            widths.push_back(70);
        else
            widths.push_back(c == FDateCol ? w.Date : w.Text);
        // At least as wide as the column's longest word, a number's or a
        // date's width.
        const QStringList &column = *ColStrings[c];
        int word = WidestWord(ACanvas, column, column.size());
        if (c >= N - w.Numbers)
            word = std::max(word, number);
        least.push_back(std::max(word + 2 * tx + 2, c == FDateCol ? w.Date : 0));
    }
}

int TAnalysisSumTable::GetRowHeight(TCanvas &ACanvas)
{
    ApplyDefaultFont(ACanvas, TableFontDelta - FFontReduction);
    const int h = ACanvas.TextHeight(QStringLiteral("Xy"));
    // A number with its exponent raised by a third of the smaller font.
    const int height = ACanvas.Font.Height;
    ACanvas.Font.Height = RoundHalfEven32(height / 1.5);
    const int raise = ACanvas.TextHeight(QStringLiteral("X")) / 3;
    ACanvas.Font.Height = height;
    const int rh = std::max(60, h + raise + 2 * RowPad);
    ty = (rh - h) / 2;
    return rh;
}

std::vector<int> TAnalysisSumTable::RowHeights(TCanvas &ACanvas, int MaxRow)
{
    if (ColStrings.isEmpty())
        return {};
    const int hh = HeadingHeight(ACanvas);
    const int rh = GetRowHeight(ACanvas);
    // A row, however long its texts, stays inside a page below the
    // headings: what its cell cannot hold is cut inside it.
    const int cap = MaxRow > 0 ? std::max(rh, MaxRow) : std::numeric_limits<int>::max();
    const int entries0 = static_cast<int>(ColStrings[0]->size());
    std::vector<int> heights(static_cast<size_t>(std::max(entries0, 1)) + 1, rh);
    heights[0] = hh;
    const std::vector<int> widths = ColumnWidths(ACanvas);
    const int texts = static_cast<int>(ColStrings.size()) - Widths(ACanvas).Numbers;
    for (int c = 0; c < texts && c < static_cast<int>(widths.size()); ++c) {
        const int width = std::max(widths[static_cast<size_t>(c)] - 2 * tx, 1);
        const QStringList &column = *ColStrings[c];
        for (int r = 1; r < entries0 && r < column.size(); ++r)
            if (ACanvas.TextWidth(column[r]) > width) {
                int &row = heights[static_cast<size_t>(r)];
                row = std::min(cap, std::max(row, LinesHeight(ACanvas, column[r], width) + 2 * RowPad));
            }
    }
    return heights;
}

void TAnalysisSumTable::DrawRows(TCanvas &ACanvas, const QStringList &List, int x, int width, int rh,
                                 const std::vector<int> &Tops, bool Rules)
{
    const int first = std::max(0, FRangeStart);
    const int last = std::min(FRangeEnd, static_cast<int>(List.size()) - 1);
    for (int r = first, i = 0; r <= last && i + 1 < static_cast<int>(Tops.size()); ++r, ++i) {
        const int top = Tops[static_cast<size_t>(i)], bottom = Tops[static_cast<size_t>(i) + 1];
        if (Rules && i > 0)
            HLine(ACanvas, FLeft, FLeft + FWidth, top);
        // The heading takes the lines of its row; a value that fits stands
        // on one line in the middle of its row, as the numbers do; a longer
        // one is broken between words into the lines its row was made high
        // enough for, and set smaller or cut short only in a row that a
        // page cannot hold whole.
        const TRect cell{x, top + 2, x + width - 2 * tx, bottom - 2};
        if (r == 0)
            DrawFittedText(ACanvas, cell, List[r], taLeftJustify, TTextFit::Lines, true);
        else if (ACanvas.TextWidth(List[r]) <= cell.Width()) {
            const int line = top + std::max(0, bottom - top - rh) / 2;
            DrawFittedText(ACanvas, TRect{cell.Left, line + ty, cell.Right, std::max(cell.Bottom, line + rh - 2)},
                           List[r], taLeftJustify);
        } else {
            DrawFittedText(ACanvas, cell, List[r], taLeftJustify, TTextFit::Lines, true);
        }
    }
}

int TAnalysisSumTable::Draw(TCanvas &ACanvas)
{
    if (ColStrings.isEmpty())
        return 0;
    const int entries0 = static_cast<int>(ColStrings[0]->size());
    const std::vector<int> heights = FRowHeights.size() == static_cast<size_t>(std::max(entries0, 1)) + 1
                                         ? FRowHeights
                                         : RowHeights(ACanvas, FHeight);
    ApplyDefaultFont(ACanvas, TableFontDelta - FFontReduction);
    ACanvas.Brush.Color = clWhite;
    ACanvas.Brush.Style = bsSolid;
    const int rh = GetRowHeight(ACanvas);
    const int result = rh * FHeaderRows;
    const int L = FLeft, T = FTop, W = FWidth;
    const int N = static_cast<int>(ColStrings.size());
    const TWidths widths = Widths(ACanvas);
    const int C = widths.Numbers;

    // The average row is the list row after the last data row: it stands
    // on the page whose range holds it, on the next one when the data rows
    // fill a page exactly.
    const int dataRows = Rows(FDataMtx);
    const bool average =
        AnalysesAverage && dataRows > 1 && FRangeStart <= dataRows + 1 && dataRows + 1 <= FRangeEnd;
    if (average) {
        TMtx &m = *FDataMtx;
        m.conservativeResize(dataRows + 1, Eigen::NoChange);
        for (Eigen::Index c = 0; c < m.cols(); ++c) {
            double s = 0;
            int k = 0;
            for (int r = 0; r < dataRows; ++r)
                if (const double v = m(r, c); !std::isnan(v) && v > 0) {
                    s += v;
                    ++k;
                }
            m(dataRows, c) = k > 0 ? s / k : 0;
        }
    }

    // The tops of the page's rows, list row RangeStart first, down to the
    // bottom of the average row.
    const int start = std::max(0, FRangeStart);
    std::vector<int> tops{T};
    for (int r = start; r <= std::min(FRangeEnd, entries0) && r < static_cast<int>(heights.size()); ++r)
        tops.push_back(tops.back() + heights[static_cast<size_t>(r)]);
    const int shown = std::min(entries0, FRangeEnd + 1) - start;
    FHeight = shown > 0 ? tops[static_cast<size_t>(std::min(shown, static_cast<int>(tops.size()) - 1))] - T : 0;
    SetGridPen(ACanvas);
    const std::vector<int> columns = ColumnWidths(ACanvas);
    ApplyDefaultFont(ACanvas, TableFontDelta - FFontReduction);
    std::vector<int> xs;
    int x = L + tx;
    for (int c = 0; c < N; ++c) {
        if (c > 0)
            VLine(ACanvas, x - tx, T, T + FHeight);
        xs.push_back(x);
        const int w = columns[static_cast<size_t>(c)];
        DrawRows(ACanvas, *ColStrings[c], x, w, rh, tops, c == 0);
        x += w;
    }
    const int nx0 = N - C < N ? xs[static_cast<size_t>(N - C)] : x;

    // List rows count the heading as row 0, matrix rows do not: matrix row
    // m is list row m + 1, drawn in the page's row m + 1 − RangeStart.
    const int rows = Rows(FDataMtx);
    const int first = std::max(start - 1, 0);
    const int last = std::min(rows - 1, FRangeEnd - 1);
    int yb = T, averageTop = T;
    for (int c = 0; c < C; ++c)
        for (int r = first; r <= last; ++r) {
            const int i = r + 1 - start;
            if (i < 0 || i + 1 >= static_cast<int>(tops.size()))
                continue;
            const int top = tops[static_cast<size_t>(i)], bottom = tops[static_cast<size_t>(i) + 1];
            const double v = (*FDataMtx)(r, c);
            if (!std::isnan(v) && v > 0) {
                const int x0 = xs[static_cast<size_t>(N - C + c)];
                const int w = columns[static_cast<size_t>(N - C + c)];
                DrawFittedScientificNumber(ACanvas, TRect{x0, top + 2, x0 + w - 2 * tx, bottom - 2}, v,
                                           QStringLiteral("0.00E-0"), taLeftJustify);
            }
            if (bottom > yb) {
                yb = bottom;
                averageTop = top;
            }
        }
    if (average) {
        HLine(ACanvas, L, L + W, yb);
        for (int c = 0; c < C; ++c)
            VLine(ACanvas, xs[static_cast<size_t>(N - C + c)] - tx, yb, T);
        DrawFittedText(ACanvas, TRect{L + tx, averageTop + ty, nx0 - 2 * tx, yb - ty},
                       QCoreApplication::translate("TAnalysisSumTable", "Average"), taRightJustify);
    }
    ACanvas.Brush.Style = bsClear;
    ACanvas.Rectangle(L, T, L + W, T + FHeight);
    return result;
}
