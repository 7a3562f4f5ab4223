#include "pageelements/test_headers.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <cmath>

#include "model/format_float.h"
#include "model/nonvis_module.h"
#include "model/preferences.h"
#include "model/user_fields.h"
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
struct TRowGrid {
    int L, T, W, H, n;
    int x1, x2, x3;
    int Y(int k) const { return T + (k * H) / n; }
    int X2() const { return x2 - tx; }
    int X3() const { return x3 - tx; }
    int tx;
};

TRowGrid MakeGrid(const TAbstractHeader &h, int n)
{
    const int x1 = h.Left() + h.tx;
    return TRowGrid{h.Left(), h.Top(), h.Width(), h.Height(), n, x1, x1 + h.Width() / 3, x1 + (2 * h.Width()) / 3,
                    h.tx};
}

// Draws the user fields of a row, in order, each with its value: the first
// visible one at x1, then at the middle when two are visible, or at the
// second and third column when three are. A field that is not visible is
// still offered the current position and draws nothing.
void DrawUserFieldRow(TCanvas &c, const TRowGrid &g, int y, const std::array<std::pair<int, QString>, 3> &fields)
{
    int visible = 0;
    for (const auto &[index, value] : fields)
        visible += FieldVisible(index) ? 1 : 0;
    int placed = 0;
    const TCanvasFont font = c.Font;
    for (const auto &[index, value] : fields) {
        int x = g.x1;
        if (placed == 1)
            x = visible == 2 ? g.L + g.W / 2 : g.x2;
        else if (placed >= 2)
            x = g.x3;
        if (const TUserField *field = UserField(index)) {
            field->Draw(c, field->Caption() + QStringLiteral(": ") + value, font, x, y);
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

// Sets the default font and the vertical inset that centres text in a row.
void PrepareRows(TAbstractHeader &h, TCanvas &c, int n)
{
    c.Font = ToCanvasFont(h.DefaultFont());
    h.ty = (h.Height() / n - c.TextHeight(QStringLiteral("Xy"))) / 2;
}

QString Labelled(const char *label, const QString &value)
{
    return QLatin1String(label) + QLatin1Char(' ') + value;
}

} // namespace

int TDataHeader::Draw(TCanvas &ACanvas)
{
    const bool fTest = FieldVisible(ufTest), fDis = FieldVisible(ufDischarge), fWl = FieldVisible(ufWaterlevel);
    const bool u = fTest || fDis || fWl;
    const int g = int(fTest) + int(fDis) + int(fWl);
    const int n = (ShowTTest ? 6 : 3) + (u ? 1 : 0);
    FDefaultFont.SetSize(ReportFontSize);
    PrepareRows(*this, ACanvas, n);
    const TRowGrid grid = MakeGrid(*this, n);
    const int rh = FHeight / n;
    SetGridPen(ACanvas);

    ACanvas.TextOut(grid.x1, grid.Y(0) + ty, Labelled("Location:", Location));
    ACanvas.TextOut(grid.x2, grid.Y(0) + ty, Testname);
    ACanvas.TextOut(grid.x3, grid.Y(0) + ty, PumpwellName);
    ACanvas.TextOut(grid.x1, grid.Y(1) + ty, Labelled("Test Conducted by:", PerformedBy));
    ACanvas.TextOut(grid.x2, grid.Y(1) + ty, Labelled("Test Date:", Date));
    ACanvas.TextOut(grid.x3, grid.Y(1) + ty, Discharge);
    ACanvas.TextOut(grid.x1, grid.Y(2) + ty, WellName);
    ACanvas.TextOut(grid.x2, grid.Y(2) + ty, StaticWaterlevel);
    ACanvas.TextOut(grid.x3, grid.Y(2) + ty, DistancePW);
    if (u)
        DrawUserFieldRow(ACanvas, grid, grid.Y(3) + ty,
                         {{{ufTest, UserStrTest}, {ufWaterlevel, UserStrWaterlevel}, {ufDischarge, UserStrDischarge}}});
    if (ShowTTest) {
        const int top = grid.Y(3) + ty / 2 + (u ? rh : 0);
        ACanvas.TextRectWrapped(TRect{grid.x1, top, FLeft + FWidth - tx, top + rh}, TTestText, taLeftJustify, false,
                                false);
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
        UserRowDividers(ACanvas, grid, g, grid.Y(4), rh);
    }
    if (ShowTTest)
        HLine(ACanvas, FLeft, FLeft + FWidth, FTop + FHeight);
    return FHeight;
}

QString TAnalysisHeader::ThicknessText() const
{
    if (Thickness.isEmpty())
        return QStringLiteral("Aquifer Thickness:");
    return QStringLiteral("Aquifer Thickness: ") + Thickness + QLatin1Char(' ') + LengthStr;
}

void TAnalysisHeader::DrawTestRows(TCanvas &ACanvas, int y0, int y1) const
{
    const int x1 = FLeft + tx, x2 = x1 + FWidth / 3, x3 = x1 + (2 * FWidth) / 3;
    ACanvas.TextOut(x1, y0, Labelled("Location:", Location));
    ACanvas.TextOut(x2, y0, Testname);
    ACanvas.TextOut(x3, y0, PumpwellName);
    ACanvas.TextOut(x1, y1, Labelled("Test Conducted by:", PerformedBy));
    ACanvas.TextOut(x3, y1, Labelled("Test Date:", Date));
}

int TAnalysisHeader::Draw(TCanvas &ACanvas)
{
    const bool fTest = FieldVisible(ufTest), fDis = FieldVisible(ufDischarge), fAna = FieldVisible(ufAnalysis);
    const bool u = fTest || fDis || fAna;
    const int g = int(fTest) + int(fDis) + int(fAna);
    const int n = u ? 5 : 4;
    FDefaultFont.SetSize(ReportFontSize);
    PrepareRows(*this, ACanvas, n);
    const TRowGrid grid = MakeGrid(*this, n);
    const int rh = FHeight / n;
    SetGridPen(ACanvas);

    DrawTestRows(ACanvas, grid.Y(0) + ty, grid.Y(1) + ty);
    const int y2 = grid.Y(2) + ty;
    ACanvas.TextOut(grid.x1, y2,
                    QLatin1String(IsPrediction ? "Scenario Performed by" : "Analysis Performed by") +
                        QStringLiteral(": ") + AnalysisCreatedBy);
    ACanvas.TextOut(grid.x2, y2, AnalysisName);
    ACanvas.TextOut(grid.x3, y2,
                    QLatin1String(IsPrediction ? "Scenario Date" : "Analysis Date") + QStringLiteral(": ") +
                        AnalysisDate);
    const int y3 = grid.Y(3) + ty;
    ACanvas.TextOut(grid.x1, y3, ShowLithology ? QStringLiteral("Lithology: ") + Lithology : ThicknessText());
    if (!Discharge.isEmpty())
        ACanvas.TextOut(grid.x2, y3, Discharge);
    if (u)
        DrawUserFieldRow(ACanvas, grid, grid.Y(4) + ty,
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
        UserRowDividers(ACanvas, grid, g, FTop + FHeight, rh);
    }
    return FHeight;
}

int TAnalysisSumHeader::Draw(TCanvas &ACanvas)
{
    const bool fTest = FieldVisible(ufTest), fDis = FieldVisible(ufDischarge);
    const int c = int(fTest) + int(fDis);
    const int n = c > 0 ? 4 : 3;
    FDefaultFont.SetSize(ReportFontSize);
    PrepareRows(*this, ACanvas, n);
    const TRowGrid grid = MakeGrid(*this, n);
    SetGridPen(ACanvas);

    DrawTestRows(ACanvas, grid.Y(0) + ty, grid.Y(1) + ty);
    ACanvas.TextOut(grid.x1, grid.Y(2) + ty, ThicknessText());
    if (!Discharge.isEmpty())
        ACanvas.TextOut(grid.x2, grid.Y(2) + ty, Discharge);
    if (c > 0) {
        const TCanvasFont font = ACanvas.Font;
        const int y = grid.Y(3) + ty;
        if (const TUserField *field = UserField(ufTest))
            field->Draw(ACanvas, field->Caption() + QStringLiteral(": ") + UserStrTest, font, grid.x1, y);
        ACanvas.Font = font;
        if (const TUserField *field = UserField(ufDischarge))
            field->Draw(ACanvas, field->Caption() + QStringLiteral(": ") + UserStrDischarge, font,
                        c == 1 ? grid.x1 : grid.x2, y);
        ACanvas.Font = font;
    }

    for (int k = 1; k <= n; ++k)
        HLine(ACanvas, FLeft, FLeft + FWidth, grid.Y(k));
    VLine(ACanvas, grid.X2(), grid.Y(1), FTop);
    VLine(ACanvas, grid.X3(), grid.Y(2), FTop);
    const int B = FTop + FHeight, row = FHeight / n;
    if (!Discharge.isEmpty()) {
        if (c == 0)
            VLine(ACanvas, grid.X2(), B, B - row);
        else
            VLine(ACanvas, grid.X2(), B - row, B - (2 * FHeight) / n);
    }
    if (c == 2)
        VLine(ACanvas, grid.X2(), B, B - row);
    return FHeight;
}

QImage WellGeometryImage(const QString &name)
{
    if (!NonVisModul)
        return {};
    const TImageCollection &collection = NonVisModul->ImageCollWellGeometry;
    const int index = collection.IndexOf(name);
    if (index < 0 || collection.Item(index).SourceImages.isEmpty())
        return {};
    const QString path = collection.Item(index).SourceImages.first();
    if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QImage(path).convertToFormat(QImage::Format_ARGB32);
    QSvgRenderer renderer(path);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return {};
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

int TMapHeader::Draw(TCanvas &ACanvas)
{
    FDefaultFont.SetSize(ReportFontSize);
    ACanvas.Font = ToCanvasFont(FDefaultFont);
    ty = (50 - ACanvas.TextHeight(QStringLiteral("Xy"))) / 2;
    const int L = FLeft, T = FTop, W = FWidth, H = FHeight, y = T + ty;
    SetGridPen(ACanvas);
    ACanvas.TextOut(L + tx, y, Labelled("Location:", Location));
    if (!DrawLocationOnly) {
        const QString s1 = QStringLiteral("Scale 1:") + Scale;
        const QString s2 = Format("Origin [%s] X: %s  Y: %s", {LengthMapStr, X1, Y1});
        const int xs2 = L + W - ACanvas.TextWidth(s2) - tx;
        const int xs1 = xs2 - ACanvas.TextWidth(s1) - 2 * tx;
        ACanvas.TextOut(xs1, y, s1);
        ACanvas.TextOut(xs2, y, s2);
        VLine(ACanvas, xs1 - tx, T + H, T);
        VLine(ACanvas, xs2 - tx, T + H, T);
    }
    ACanvas.Brush.Style = bsClear;
    ACanvas.Rectangle(L, T, L + W, T + H);
    if (WellImage && DrawLocationOnly) {
        const QImage image = WellGeometryImage(QStringLiteral("VerticalWell"));
        if (!image.isNull()) {
            const double f = image.height() / 500.0;
            const int dw = RoundHalfEven32(image.width() / f), dh = RoundHalfEven32(image.height() / f);
            ACanvas.StretchDraw(TRect{L + 200, T + 100, L + 200 + dw, T + 100 + dh}, image);
        }
    }
    return FHeight;
}
