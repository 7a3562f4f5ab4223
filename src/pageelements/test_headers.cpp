#include "pageelements/test_headers.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "canvas/recording_canvas.h"
#include "model/format_float.h"
#include "model/nonvis_module.h"
#include "model/preferences.h"
#include "model/user_fields.h"
#include "pageelements/text_helpers.h"
#include "platform/numeric_guards.h"

namespace {

enum TUserFieldIndex { ufTest = 0, ufDischarge = 1, ufWaterlevel = 2, ufAnalysis = 3 };

const TUserField *UserField(int index)
{
    return index < static_cast<int>(UserFields.size()) ? UserFields[static_cast<size_t>(index)].get() : nullptr;
}

bool FieldVisible(int index)
{
    const TUserField *field = UserField(index);
    return field && field->Visible();
}

// The grid of a test header: n rows over the height, three text columns.
// Each row is its share of the height the header had before its rows grew,
// and what it grew by.
struct TRowGrid {
    int L, T, W, H, n;
    int x1, x2, x3;
    int tx;
    std::vector<int> Growth; // per row; empty when none grew
    int Y(int k) const
    {
        int grown = 0, before = 0;
        for (int j = 0; j < static_cast<int>(Growth.size()); ++j) {
            grown += Growth[static_cast<size_t>(j)];
            if (j < k)
                before += Growth[static_cast<size_t>(j)];
        }
        return T + (k * (H - grown)) / n + before;
    }
    int X2() const { return x2 - tx; }
    int X3() const { return x3 - tx; }
    // The right end of a cell's text when the next text of the row starts
    // at next (or at the frame's right edge).
    int Before(int next) const { return next - 2 * tx; }
    int Right() const { return L + W - tx; }
    // A text in row k between x and right: centred in the row's height,
    // set smaller or wrapped within the row when it is too wide. Drawn by
    // Flush, with the other texts of its row.
    void Cell(TCanvas &c, int k, int x, int right, const QString &text) const;
    // Draws the texts of each row at one size: the smallest that one of
    // them needs in its cell.
    void Flush(TCanvas &c) const;

    struct TPendingCell {
        int Row, Left, Right;
        QString Text;
    };
    mutable std::vector<TPendingCell> Pending;
};

// While a header measures its rows: the most lines a cell's text needs at
// the rows' font, per row.
std::vector<int> *MeasuredLines = nullptr;

// A text in row k between x and right: centred in the row's height; broken
// between words at the rows' font where the row holds its lines (a header
// grown for them), else set smaller or wrapped within the row. While the
// header measures, the lines the text needs: one where it fits one line at
// the rows' font or smaller down to two thirds of it and not below 6 pt;
// else the lines it takes broken between words, at most three.
void TRowGrid::Cell(TCanvas &c, int k, int x, int right, const QString &text) const
{
    if (MeasuredLines) {
        constexpr int SixPoints = 21; // 0.1 mm
        const int width = right - x;
        if (text.trimmed().isEmpty() || c.TextWidth(text) <= width || k < 0 ||
            k >= static_cast<int>(MeasuredLines->size()))
            return;
        const TCanvasFont font = c.Font;
        const int from = std::abs(font.Height);
        c.Font.Height = (font.Height > 0 ? 1 : -1) * std::min(from, std::max((2 * from + 2) / 3, SixPoints));
        const bool smaller = c.TextWidth(text) <= width;
        c.Font = font;
        int &lines = (*MeasuredLines)[static_cast<size_t>(k)];
        if (!smaller)
            lines = std::max(lines, std::min(3, FittedLineCount(c, text, width)));
        return;
    }
    Pending.push_back({k, x, right, text});
}

void TRowGrid::Flush(TCanvas &c) const
{
    const TCanvasFont font = c.Font;
    std::vector<bool> done(Pending.size(), false);
    for (size_t i = 0; i < Pending.size(); ++i) {
        if (done[i])
            continue;
        const int k = Pending[i].Row;
        // The size of the row: the smallest its texts need, not below
        // 6 pt; a text that needs less even so (a name of many copies) is
        // set smaller alone.
        constexpr int SixPoints = 21; // 0.1 mm
        const int floor = std::min(std::abs(font.Height), SixPoints);
        int height = font.Height;
        for (size_t j = i; j < Pending.size(); ++j) {
            const TPendingCell &cell = Pending[j];
            if (cell.Row != k || cell.Text.trimmed().isEmpty())
                continue;
            c.Font = font;
            const int h = FittedFontHeight(c, TRect{cell.Left, Y(k) + 2, cell.Right, Y(k + 1) - 2}, cell.Text,
                                           TTextFit::Lines);
            if (std::abs(h) < std::abs(height))
                height = (h > 0 ? 1 : -1) * std::max(std::abs(h), floor);
        }
        for (size_t j = i; j < Pending.size(); ++j) {
            const TPendingCell &cell = Pending[j];
            if (cell.Row != k)
                continue;
            done[j] = true;
            c.Font = font;
            c.Font.Height = height;
            DrawFittedText(c, TRect{cell.Left, Y(k) + 2, cell.Right, Y(k + 1) - 2}, cell.Text, taLeftJustify,
                           TTextFit::Lines, true);
        }
    }
    c.Font = font;
    Pending.clear();
}

// The growth of the header's rows while it is valid for its height.
std::vector<int> ValidGrowth(const TAbstractHeader &h, const TRowGrowth &growth, int n)
{
    if (growth.Height != h.Height() || static_cast<int>(growth.Rows.size()) != n)
        return {};
    return growth.Rows;
}

TRowGrid MakeGrid(const TAbstractHeader &h, int n, const TRowGrowth &growth)
{
    const int x1 = h.Left() + h.tx;
    return TRowGrid{h.Left(), h.Top(),  h.Width(), h.Height(), n, x1, x1 + h.Width() / 3, x1 + (2 * h.Width()) / 3,
                    h.tx,     ValidGrowth(h, growth, n), {}};
}

// Draws the user fields of a row, in order, each with its value: the first
// visible one at x1, then at the middle when two are visible, or at the
// second and third column when three are. A field that is not visible is
// still offered the current position and draws nothing.
void DrawUserFieldRow(TCanvas &c, const TRowGrid &g, int k, const std::array<std::pair<int, QString>, 3> &fields)
{
    int visible = 0;
    for (const auto &[index, value] : fields)
        visible += FieldVisible(index) ? 1 : 0;
    // The text positions of the visible fields, in order.
    const auto position = [&](int placed) {
        if (placed == 0)
            return g.x1;
        if (placed == 1)
            return visible == 2 ? g.L + g.W / 2 : g.x2;
        return g.x3;
    };
    int placed = 0;
    const TCanvasFont font = c.Font;
    for (const auto &[index, value] : fields) {
        const int x = position(placed);
        const int right = placed + 1 < visible ? g.Before(position(placed + 1)) : g.Right();
        if (const TUserField *field = UserField(index)) {
            field->DrawFitted(c, field->Caption() + QStringLiteral(": ") + value, font,
                              TRect{x, g.Y(k) + 2, right, g.Y(k + 1) - 2}, g.Right());
            c.Font = font;
            if (field->Visible())
                ++placed;
        }
    }
}

// The dividers of a user-field row from yBottom up by rh.
void UserRowDividers(TCanvas &c, const TRowGrid &g, int visible, int yBottom, int rh)
{
    if (visible == 2) {
        VLine(c, g.L + g.W / 2, yBottom, yBottom - rh);
    } else if (visible == 3) {
        VLine(c, g.X2(), yBottom, yBottom - rh);
        VLine(c, g.X3(), yBottom, yBottom - rh);
    }
}

// Sets a font no higher than a row of the given height holds (the default
// font, smaller where a large report font would cross the row's lines).
void FitFontToRow(TCanvas &c, int rowHeight)
{
    const int room = rowHeight - 4;
    while (c.TextHeight(QStringLiteral("Xy")) > room && std::abs(c.Font.Height) > 1)
        c.Font.Height += c.Font.Height < 0 ? 1 : -1;
}

// The height of the header before its rows grew.
int BaseHeight(const TAbstractHeader &h, const TRowGrowth &growth, int n)
{
    int grown = 0;
    for (const int g : ValidGrowth(h, growth, n))
        grown += g;
    return h.Height() - grown;
}

// Sets the default font, as high as a row of the header's set height
// holds, and the vertical inset that centres text in such a row.
void PrepareRows(TAbstractHeader &h, TCanvas &c, int n, const TRowGrowth &growth)
{
    const int row = BaseHeight(h, growth, n) / n;
    c.Font = ToCanvasFont(h.DefaultFont());
    FitFontToRow(c, row);
    h.ty = (row - c.TextHeight(QStringLiteral("Xy"))) / 2;
}

// Makes each of the header's n rows high enough for the lines its longest
// cell text needs at the rows' font (see TRowGrid::Cell), measured by
// drawing its cells onto a scratch canvas with the printer's metrics; the
// header grows by what its rows grew by. Measured afresh from the height
// set before the rows grew, so that measuring again changes nothing.
template <class TDraw>
void GrowRowsToTheirLines(TAbstractHeader &h, TCanvas &canvas, int rows, TRowGrowth &growth, TDraw draw)
{
    const int base = BaseHeight(h, growth, rows);
    growth = {};
    h.SetHeight(base);
    if (rows <= 0)
        return;
    TRecordingCanvas scratch;
    scratch.PrintedFontMetrics = true;
    scratch.SetMapping(canvas.Mapping());
    std::vector<int> lines(static_cast<size_t>(rows), 1);
    MeasuredLines = &lines;
    const auto done = qScopeGuard([] { MeasuredLines = nullptr; });
    draw(scratch);
    MeasuredLines = nullptr;
    if (std::all_of(lines.begin(), lines.end(), [](int l) { return l <= 1; }))
        return;
    scratch.Font = ToCanvasFont(h.DefaultFont());
    FitFontToRow(scratch, base / rows);
    const int lineHeight = scratch.TextHeight(QStringLiteral("Hg"));
    growth.Rows.assign(static_cast<size_t>(rows), 0);
    int grown = 0;
    for (int k = 0; k < rows; ++k) {
        const int row = ((k + 1) * base) / rows - (k * base) / rows;
        const int extra = lines[static_cast<size_t>(k)] > 1
                              ? std::max(0, lines[static_cast<size_t>(k)] * lineHeight + 6 - row)
                              : 0;
        growth.Rows[static_cast<size_t>(k)] = extra;
        grown += extra;
    }
    h.SetHeight(base + grown);
    growth.Height = h.Height();
}

QString Labelled(const QString &label, const QString &value)
{
    return label + QLatin1Char(' ') + value;
}

} // namespace

int TDataHeader::FitHeight(TCanvas &ACanvas)
{
    const int n = (ShowTTest ? 6 : 3) + (FieldVisible(ufTest) || FieldVisible(ufDischarge) || FieldVisible(ufWaterlevel) ? 1 : 0);
    FDefaultFont.SetSize(ReportFontSize);
    GrowRowsToTheirLines(*this, ACanvas, n, FGrowth, [this](TCanvas &c) { TDataHeader::Draw(c); });
    return FHeight;
}

int TDataHeader::Draw(TCanvas &ACanvas)
{
    const bool fTest = FieldVisible(ufTest), fDis = FieldVisible(ufDischarge), fWl = FieldVisible(ufWaterlevel);
    const bool u = fTest || fDis || fWl;
    const int g = int(fTest) + int(fDis) + int(fWl);
    const int n = (ShowTTest ? 6 : 3) + (u ? 1 : 0);
    FDefaultFont.SetSize(ReportFontSize);
    PrepareRows(*this, ACanvas, n, FGrowth);
    const TRowGrid grid = MakeGrid(*this, n, FGrowth);
    SetGridPen(ACanvas);

    const int end1 = grid.Before(grid.x2), end2 = grid.Before(grid.x3), end3 = grid.Right();
    grid.Cell(ACanvas, 0, grid.x1, end1, Labelled(QCoreApplication::translate("TTestHeaders", "Location:"), Location));
    grid.Cell(ACanvas, 0, grid.x2, end2, Testname);
    grid.Cell(ACanvas, 0, grid.x3, end3, PumpwellName);
    grid.Cell(ACanvas, 1, grid.x1, end1, Labelled(QCoreApplication::translate("TTestHeaders", "Test Conducted by:"), PerformedBy));
    grid.Cell(ACanvas, 1, grid.x2, end2, Labelled(QCoreApplication::translate("TTestHeaders", "Test Date:"), Date));
    grid.Cell(ACanvas, 1, grid.x3, end3, Discharge);
    grid.Cell(ACanvas, 2, grid.x1, end1, WellName);
    grid.Cell(ACanvas, 2, grid.x2, end2, StaticWaterlevel);
    grid.Cell(ACanvas, 2, grid.x3, end3, DistancePW);
    grid.Flush(ACanvas);
    if (u)
        DrawUserFieldRow(ACanvas, grid, 3,
                         {{{ufTest, UserStrTest}, {ufWaterlevel, UserStrWaterlevel}, {ufDischarge, UserStrDischarge}}});
    if (ShowTTest) {
        const int top = grid.Y(u ? 4 : 3) + ty / 2;
        DrawFittedText(ACanvas, TRect{grid.x1, top, end3, FTop + FHeight - 2}, TTestText, taLeftJustify,
                       TTextFit::Wrap);
    }

    for (int k = 1; k <= 3; ++k)
        HLine(ACanvas, FLeft, FLeft + FWidth, grid.Y(k));
    VLine(ACanvas, grid.X2(), grid.Y(1), FTop);
    VLine(ACanvas, grid.X3(), grid.Y(1), FTop);
    VLine(ACanvas, grid.X3(), grid.Y(2), grid.Y(1));
    VLine(ACanvas, grid.X2(), grid.Y(3), grid.Y(2));
    VLine(ACanvas, grid.X3(), grid.Y(3), grid.Y(2));
    if (u) {
        HLine(ACanvas, FLeft, FLeft + FWidth, grid.Y(4));
        UserRowDividers(ACanvas, grid, g, grid.Y(4), grid.Y(4) - grid.Y(3));
    }
    if (ShowTTest)
        HLine(ACanvas, FLeft, FLeft + FWidth, FTop + FHeight);
    return FHeight;
}

QString TAnalysisHeader::ThicknessText() const
{
    if (Thickness.isEmpty())
        return QCoreApplication::translate("TTestHeaders", "Aquifer Thickness:");
    return QCoreApplication::translate("TTestHeaders", "Aquifer Thickness:") + QLatin1Char(' ') + Thickness + QLatin1Char(' ') + LengthStr;
}

void TAnalysisHeader::DrawTestRows(TCanvas &ACanvas, int rows) const
{
    const TRowGrid g = MakeGrid(*this, rows, FGrowth);
    g.Cell(ACanvas, 0, g.x1, g.Before(g.x2), Labelled(QCoreApplication::translate("TTestHeaders", "Location:"), Location));
    g.Cell(ACanvas, 0, g.x2, g.Before(g.x3), Testname);
    g.Cell(ACanvas, 0, g.x3, g.Right(), PumpwellName);
    g.Cell(ACanvas, 1, g.x1, g.Before(g.x3), Labelled(QCoreApplication::translate("TTestHeaders", "Test Conducted by:"), PerformedBy));
    g.Cell(ACanvas, 1, g.x3, g.Right(), Labelled(QCoreApplication::translate("TTestHeaders", "Test Date:"), Date));
    g.Flush(ACanvas);
}

int TAnalysisHeader::Draw(TCanvas &ACanvas)
{
    const bool fTest = FieldVisible(ufTest), fDis = FieldVisible(ufDischarge), fAna = FieldVisible(ufAnalysis);
    const bool u = fTest || fDis || fAna;
    const int g = int(fTest) + int(fDis) + int(fAna);
    const int n = u ? 5 : 4;
    FDefaultFont.SetSize(ReportFontSize);
    if (!MeasuredLines && GrowRows)
        GrowRowsToTheirLines(*this, ACanvas, n, FGrowth, [this](TCanvas &c) { TAnalysisHeader::Draw(c); });
    else if (!MeasuredLines)
        FGrowth = {};
    PrepareRows(*this, ACanvas, n, FGrowth);
    const TRowGrid grid = MakeGrid(*this, n, FGrowth);
    SetGridPen(ACanvas);

    DrawTestRows(ACanvas, n);
    grid.Cell(ACanvas, 2, grid.x1, grid.Before(grid.x2),
              (IsPrediction ? QCoreApplication::translate("TTestHeaders", "Scenario Performed by") : QCoreApplication::translate("TTestHeaders", "Analysis Performed by")) + QStringLiteral(": ") +
                  AnalysisCreatedBy);
    grid.Cell(ACanvas, 2, grid.x2, grid.Before(grid.x3), AnalysisName);
    grid.Cell(ACanvas, 2, grid.x3, grid.Right(),
              (IsPrediction ? QCoreApplication::translate("TTestHeaders", "Scenario Date") : QCoreApplication::translate("TTestHeaders", "Analysis Date")) + QStringLiteral(": ") + AnalysisDate);
    grid.Cell(ACanvas, 3, grid.x1, Discharge.isEmpty() ? grid.Right() : grid.Before(grid.x2),
              ShowLithology ? Labelled(QCoreApplication::translate("TTestHeaders", "Lithology:"), Lithology) : ThicknessText());
    if (!Discharge.isEmpty())
        grid.Cell(ACanvas, 3, grid.x2, grid.Right(), Discharge);
    grid.Flush(ACanvas);
    if (u)
        DrawUserFieldRow(ACanvas, grid, 4,
                         {{{ufTest, UserStrTest}, {ufAnalysis, UserStrAnalysis}, {ufDischarge, UserStrDischarge}}});

    for (int k = 1; k <= n; ++k)
        HLine(ACanvas, FLeft, FLeft + FWidth, grid.Y(k));
    VLine(ACanvas, grid.X2(), grid.Y(1), FTop);
    VLine(ACanvas, grid.X2(), grid.Y(3), grid.Y(2));
    VLine(ACanvas, grid.X3(), grid.Y(3), FTop);
    if (!Discharge.isEmpty())
        VLine(ACanvas, grid.X2(), grid.Y(3), grid.Y(4));
    if (u) {
        HLine(ACanvas, FLeft, FLeft + FWidth, FTop + FHeight);
        UserRowDividers(ACanvas, grid, g, FTop + FHeight, grid.Y(n) - grid.Y(n - 1));
    }
    return FHeight;
}

int TAnalysisSumHeader::Draw(TCanvas &ACanvas)
{
    const bool fTest = FieldVisible(ufTest), fDis = FieldVisible(ufDischarge);
    const int c = int(fTest) + int(fDis);
    const int n = c > 0 ? 4 : 3;
    FDefaultFont.SetSize(ReportFontSize);
    if (!MeasuredLines && GrowRows)
        GrowRowsToTheirLines(*this, ACanvas, n, FGrowth, [this](TCanvas &k) { TAnalysisSumHeader::Draw(k); });
    else if (!MeasuredLines)
        FGrowth = {};
    PrepareRows(*this, ACanvas, n, FGrowth);
    const TRowGrid grid = MakeGrid(*this, n, FGrowth);
    SetGridPen(ACanvas);

    DrawTestRows(ACanvas, n);
    grid.Cell(ACanvas, 2, grid.x1, Discharge.isEmpty() ? grid.Right() : grid.Before(grid.x2), ThicknessText());
    if (!Discharge.isEmpty())
        grid.Cell(ACanvas, 2, grid.x2, grid.Right(), Discharge);
    grid.Flush(ACanvas);
    if (c > 0) {
        const TCanvasFont font = ACanvas.Font;
        const TRect first{grid.x1, grid.Y(3) + 2, c == 2 ? grid.Before(grid.x2) : grid.Right(), grid.Y(4) - 2};
        const TRect second{grid.x2, grid.Y(3) + 2, grid.Right(), grid.Y(4) - 2};
        if (const TUserField *field = UserField(ufTest))
            field->DrawFitted(ACanvas, field->Caption() + QStringLiteral(": ") + UserStrTest, font, first,
                              grid.Right());
        ACanvas.Font = font;
        if (const TUserField *field = UserField(ufDischarge))
            field->DrawFitted(ACanvas, field->Caption() + QStringLiteral(": ") + UserStrDischarge, font,
                              fTest ? second : first, grid.Right());
        ACanvas.Font = font;
    }

    for (int k = 1; k <= n; ++k)
        HLine(ACanvas, FLeft, FLeft + FWidth, grid.Y(k));
    VLine(ACanvas, grid.X2(), grid.Y(1), FTop);
    VLine(ACanvas, grid.X3(), grid.Y(2), FTop);
    const int B = FTop + FHeight;
    if (!Discharge.isEmpty()) {
        if (c == 0)
            VLine(ACanvas, grid.X2(), B, grid.Y(n - 1));
        else
            VLine(ACanvas, grid.X2(), grid.Y(n - 1), grid.Y(n - 2));
    }
    if (c == 2)
        VLine(ACanvas, grid.X2(), B, grid.Y(n - 1));
    return FHeight;
}

namespace {

// The words of the sketches, for the translation file; the sketches carry
// them in English.
[[maybe_unused]] const char *const SketchWords[] = {
    QT_TRANSLATE_NOOP("TWellSketch", "water level"),   QT_TRANSLATE_NOOP("TWellSketch", "casing"),
    QT_TRANSLATE_NOOP("TWellSketch", "screen"),        QT_TRANSLATE_NOOP("TWellSketch", "aquifer"),
    QT_TRANSLATE_NOOP("TWellSketch", "ground"),        QT_TRANSLATE_NOOP("TWellSketch", "test interval"),
    QT_TRANSLATE_NOOP("TWellSketch", "rock"),
};

} // namespace

TWellSketch WellSketch(const QString &name)
{
    if (!NonVisModul)
        return {};
    const TImageCollection &collection = NonVisModul->ImageCollWellGeometry;
    const int index = collection.IndexOf(name);
    if (index < 0 || collection.Item(index).SourceImages.isEmpty())
        return {};
    const QString path = collection.Item(index).SourceImages.first();
    TWellSketch sketch;
    if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        sketch.Picture = QImage(path).convertToFormat(QImage::Format_ARGB32);
        sketch.Extent = sketch.Picture.size();
        return sketch;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString svg = QString::fromUtf8(file.readAll());
    // The words leave the picture and become labels.
    static const QRegularExpression text(QStringLiteral("<text\\b([^>]*)>([^<]*)</text>"));
    static const QRegularExpression x(QStringLiteral("\\bx=\"([-0-9.]+)\"")), y(QStringLiteral("\\by=\"([-0-9.]+)\"")),
        size(QStringLiteral("\\bfont-size=\"([0-9.]+)\""));
    for (const QRegularExpressionMatch &m : text.globalMatch(svg)) {
        const QString attributes = m.captured(1);
        TWellSketchLabel label;
        label.X = x.match(attributes).captured(1).toDouble();
        label.Baseline = y.match(attributes).captured(1).toDouble();
        label.Size = size.match(attributes).hasMatch() ? size.match(attributes).captured(1).toDouble() : 10.0;
        label.Text = m.captured(2).trimmed();
        if (!label.Text.isEmpty())
            sketch.Labels << label;
    }
    svg.remove(text);
    QSvgRenderer renderer(svg.toUtf8());
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return {};
    sketch.Extent = renderer.viewBoxF().isEmpty() ? QSizeF(renderer.defaultSize()) : renderer.viewBoxF().size();
    sketch.Picture = QImage(renderer.defaultSize(), QImage::Format_ARGB32);
    sketch.Picture.fill(Qt::transparent);
    QPainter painter(&sketch.Picture);
    renderer.render(&painter);
    return sketch;
}

void DrawWellSketch(TCanvas &Canvas, const TWellSketch &Sketch, const TRect &R, int LabelRight)
{
    if (Sketch.IsNull() || Sketch.Extent.isEmpty())
        return;
    Canvas.StretchDraw(R, Sketch.Picture);
    const TCanvasFont font = Canvas.Font;
    const double sx = R.Width() / Sketch.Extent.width(), sy = R.Height() / Sketch.Extent.height();
    const int right = LabelRight >= 0 ? LabelRight : R.Right - 5;
    Canvas.Brush.Style = bsClear;
    for (const TWellSketchLabel &label : Sketch.Labels) {
        Canvas.Font = font;
        const QString text = QCoreApplication::translate("TWellSketch", label.Text.toUtf8().constData());
        const int left = R.Left + RoundHalfEven32(label.X * sx);
        // Scaled with the picture, but never below 6 pt, where a small
        // picture would leave its words unreadable; set smaller, down to
        // 6 pt, where the word would run past its room.
        constexpr int SixPoints = 21; // 0.1 mm
        Canvas.Font.Height = -std::max(SixPoints, RoundHalfEven32(label.Size * sy));
        while (-Canvas.Font.Height > SixPoints && left + Canvas.TextWidth(text) > right)
            ++Canvas.Font.Height;
        const int h = Canvas.TextHeight(QStringLiteral("Xy"));
        // The picture's y is the baseline; a text is drawn from its top.
        const int top = R.Top + RoundHalfEven32(label.Baseline * sy) - RoundHalfEven32(0.8 * h);
        DrawFittedText(Canvas, TRect{left, top, right, top + h}, text, taLeftJustify);
    }
    Canvas.Font = font;
}

void TMapHeader::ApplyRowFont(TCanvas &ACanvas) const
{
    TStreamFont font = FDefaultFont;
    font.SetSize(ReportFontSize);
    ACanvas.Font = ToCanvasFont(font);
    FitFontToRow(ACanvas, 50);
}

int TMapHeader::LocationRight(TCanvas &ACanvas, int *xs1, int *xs2, bool above) const
{
    const int L = FLeft, W = FWidth;
    if (DrawLocationOnly)
        return L + W - tx;
    const QString s1 = QCoreApplication::translate("TTestHeaders", "Scale 1:") + Scale;
    const QString s2 = Format(QCoreApplication::translate("TTestHeaders", "Origin [%s] X: %s  Y: %s"), {LengthMapStr, X1, Y1});
    // Scale and origin keep their digits; the location gives way (in
    // their row of their own they take what they need).
    const int x2 = std::max(L + W - ACanvas.TextWidth(s2) - tx, above ? L + W / 3 : L + W / 2);
    const int x1 = std::max(x2 - ACanvas.TextWidth(s1) - 2 * tx, above ? L + 2 * tx : L + W / 3);
    if (xs1)
        *xs1 = x1;
    if (xs2)
        *xs2 = x2;
    return x1 - 2 * tx;
}

int TMapHeader::MeasureLocationRow() const
{
    TRecordingCanvas scratch;
    scratch.PrintedFontMetrics = true;
    ApplyRowFont(scratch);
    const QString text = Labelled(QCoreApplication::translate("TTestHeaders", "Location:"), Location);
    const int beside = LocationRight(scratch) - (FLeft + tx);
    if (beside > 0 && scratch.TextWidth(text) <= beside)
        return 50;
    // Set smaller, down to two thirds of its size and not below 6 pt, it
    // may still stand on one line beside them.
    constexpr int SixPoints = 21; // 0.1 mm
    const TCanvasFont font = scratch.Font;
    const int from = std::abs(font.Height);
    scratch.Font.Height = (font.Height > 0 ? 1 : -1) * std::min(from, std::max((2 * from + 2) / 3, SixPoints));
    const bool smaller = beside > 0 && scratch.TextWidth(text) <= beside;
    scratch.Font = font;
    if (smaller)
        return 50;
    // Too long to stand beside the scale and origin: the location takes
    // the header's width, broken into lines, above them.
    const int width = FWidth - 2 * tx;
    if (width <= 0)
        return 50;
    const int lines = std::min(3, FittedLineCount(scratch, text, width));
    return std::max(51, lines * scratch.TextHeight(QStringLiteral("Hg")) + 10);
}

bool TMapHeader::LocationAbove() const { return !DrawLocationOnly && LocationRow > 50; }

int TMapHeader::MeasureHeight()
{
    LocationRow = MeasureLocationRow();
    return LocationAbove() ? LocationRow + 50 : LocationRow;
}

int TMapHeader::Draw(TCanvas &ACanvas)
{
    FDefaultFont.SetSize(ReportFontSize);
    ApplyRowFont(ACanvas);
    const bool above = LocationAbove() && FHeight >= LocationRow + 50;
    const int row = above ? LocationRow : std::max(50, std::min(LocationRow, FHeight));
    ty = (50 - ACanvas.TextHeight(QStringLiteral("Xy"))) / 2;
    const int L = FLeft, T = FTop, W = FWidth, H = FHeight;
    SetGridPen(ACanvas);
    const int h = ACanvas.TextHeight(QStringLiteral("Xy"));
    int xs1 = 0, xs2 = 0;
    int locationRight = LocationRight(ACanvas, &xs1, &xs2, above);
    if (above)
        locationRight = L + W - tx;
    const TRect locationBox{L + tx, T + 2, locationRight, T + std::max(row, 50) - 2};
    const QString location = Labelled(QCoreApplication::translate("TTestHeaders", "Location:"), Location);
    if (!DrawLocationOnly) {
        // The scale and origin at the right of the location's row, or of a
        // row of their own below a long location; the texts of a row at
        // one size, the smallest one of them needs.
        const int top = above ? T + row : T;
        const int y = top + ty;
        const QString s1 = QCoreApplication::translate("TTestHeaders", "Scale 1:") + Scale;
        const QString s2 = Format(QCoreApplication::translate("TTestHeaders", "Origin [%s] X: %s  Y: %s"), {LengthMapStr, X1, Y1});
        const TRect box1{xs1, y, xs2 - 2 * tx, y + h}, box2{xs2, y, L + W - tx, y + h};
        const TCanvasFont font = ACanvas.Font;
        int size = std::abs(font.Height);
        size = std::min(size, std::abs(FittedFontHeight(ACanvas, box1, s1, TTextFit::Number)));
        size = std::min(size, std::abs(FittedFontHeight(ACanvas, box2, s2, TTextFit::Number)));
        if (!above)
            size = std::min(size, std::abs(FittedFontHeight(ACanvas, locationBox, location, TTextFit::Lines)));
        ACanvas.Font.Height = font.Height > 0 ? size : -size;
        DrawFittedText(ACanvas, box1, s1, taLeftJustify, TTextFit::Number);
        DrawFittedText(ACanvas, box2, s2, taLeftJustify, TTextFit::Number);
        if (above)
            ACanvas.Font = font;
        VLine(ACanvas, xs1 - tx, T + H, top);
        VLine(ACanvas, xs2 - tx, T + H, top);
        if (above)
            HLine(ACanvas, L, L + W, top);
    }
    // A location too long for one line is broken between its words into
    // the lines of its row.
    DrawFittedText(ACanvas, locationBox, location, taLeftJustify, TTextFit::Lines, true);
    ACanvas.Brush.Style = bsClear;
    ACanvas.Rectangle(L, T, L + W, T + H);
    if (WellImage && DrawLocationOnly) {
        const TWellSketch sketch = WellSketch(QStringLiteral("VerticalWell"));
        if (!sketch.IsNull()) {
            const double f = sketch.Picture.height() / 500.0;
            const int dw = RoundHalfEven32(sketch.Picture.width() / f), dh = RoundHalfEven32(sketch.Picture.height() / f);
            // Only a header high enough for it shows the sketch (a wells
            // page that lists the wells below the location alone).
            const int top = T + row + 50;
            if (top + dh <= T + H)
                DrawWellSketch(ACanvas, sketch, TRect{L + 200, top, L + 200 + dw, top + dh});
        }
    }
    return FHeight;
}
