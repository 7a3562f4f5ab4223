#include "pageelements/page_header.h"
#include <QCoreApplication>

#include <algorithm>

#include "canvas/recording_canvas.h"
#include "model/preferences.h"
#include "pageelements/text_helpers.h"
#include "platform/numeric_guards.h"

namespace {

QString LabelClient() { return QCoreApplication::translate("TPageHeader", "Client:"); }
QString LabelNumber() { return QCoreApplication::translate("TPageHeader", "Number:"); }
QString LabelProject() { return QCoreApplication::translate("TPageHeader", "Project:"); }

// The vertical offset that centres a text of the canvas font in a quarter
// of the block's height.
int RowTextOffset(TCanvas &ACanvas, int H)
{
    return RoundHalfEven32((H / 4.0 - ACanvas.TextHeight(QStringLiteral("Xy"))) / 2.0);
}

// Draws a value of the title block in its row (the box from line to line):
// on one line at the canvas font, or smaller down to 6 pt; else broken
// between words into the lines the row holds at the largest size from the
// canvas font down to 6 pt; only else fitted smaller still. The canvas
// font is the same afterwards.
void DrawRowValue(TCanvas &ACanvas, const TRect &line, const TRect &row, const QString &text)
{
    constexpr int SixPoints = 21; // 0.1 mm
    const TCanvasFont font = ACanvas.Font;
    const int width = line.Width();
    const int from = std::abs(font.Height);
    const auto sized = [&](int m) { ACanvas.Font.Height = font.Height > 0 ? m : -m; };
    for (int m = from; m >= std::min(SixPoints, from); --m) {
        sized(m);
        if (ACanvas.TextWidth(text) <= width) {
            DrawFittedText(ACanvas, line, text, taLeftJustify);
            ACanvas.Font = font;
            return;
        }
    }
    for (int m = from; m >= std::min(SixPoints, from); --m) {
        sized(m);
        const int lines = FittedLineCount(ACanvas, text, width);
        if (WidestWord(ACanvas, {text}, 1) <= width &&
            lines * ACanvas.TextHeight(QStringLiteral("Hg")) <= row.Height()) {
            DrawFittedText(ACanvas, row, text, taLeftJustify, TTextFit::Lines, true);
            ACanvas.Font = font;
            return;
        }
    }
    ACanvas.Font = font;
    DrawFittedText(ACanvas, row, text, taLeftJustify, TTextFit::Wrap, true);
}

// How a title is set in its row: on one line or broken between words, at
// the largest size from the canvas font down to 6 pt at which it fits the
// row's width and height; Size 0 where no size does.
struct TTitleSetting {
    int Size = 0;
    bool Wrapped = false;
};

constexpr int TitleSixPoints = 21; // 0.1 mm

TTitleSetting TitleSetting(TCanvas &ACanvas, const QString &title, int width, int height)
{
    const TCanvasFont font = ACanvas.Font;
    const int from = std::abs(font.Height);
    const auto sized = [&](int m) { ACanvas.Font.Height = font.Height > 0 ? m : -m; };
    TTitleSetting setting;
    for (int m = from; m >= std::min(TitleSixPoints, from) && setting.Size == 0; --m) {
        sized(m);
        if (ACanvas.TextWidth(title) <= width)
            setting = {m, false};
    }
    for (int m = from; m >= std::min(TitleSixPoints, from) && setting.Size == 0; --m) {
        sized(m);
        if (WidestWord(ACanvas, {title}, 1) <= width &&
            FittedLineCount(ACanvas, title, width) * ACanvas.TextHeight(QStringLiteral("Hg")) <= height)
            setting = {m, true};
    }
    ACanvas.Font = font;
    return setting;
}

} // namespace

TPageHeader::TPageHeader()
    : FLblClient(LabelClient()), FLblProjectNo(LabelNumber()), FLblProject(LabelProject()),
      FCompanyName{QStringLiteral("Osterby Fluvial, Inc."), QStringLiteral("1200 Riverbend Drive"),
                   QStringLiteral("Millbrook, ON L0A 1G0"), QStringLiteral("Phone +1 705 555 0142")}
{
    FTitleFont.SetBold(true);
}

void TPageHeader::ApplyReportSettings()
{
    SetLogoFilename(LogoFile);
    FCompanyName = CompanyLines;
    FUseLogo = LogoStyle != 0;
    FSmallLogo = LogoStyle == 1;
}

void TPageHeader::SetLogo(const QImage &v)
{
    FLogo = v;
    if (!FLogo.isNull())
        FLogoBMP = FLogo;
}

void TPageHeader::SetLogoFilename(const QString &v)
{
    FLogoFilename = v;
    FLogo = QImage();
    FLogoBMP = QImage();
    if (v.isEmpty())
        return;
    // A file that is missing or not a picture leaves both null.
    FLogo.load(v);
    FLogoBMP = FLogo;
}

TRect TPageHeader::FitToPicture(const TRect &r, int graphicWidth, int graphicHeight)
{
    const int rw = r.Width(), rh = r.Height();
    if (rw <= 0 || rh <= 0 || graphicWidth <= 0 || graphicHeight <= 0)
        return r;
    const double ra = static_cast<double>(rw) / rh;
    const double ga = static_cast<double>(graphicWidth) / graphicHeight;
    if (ra > ga) {
        const int f = RoundHalfEven32((ra - ga) * rh / 2.0);
        return TRect{r.Left + f, r.Top, r.Right - f, r.Bottom};
    }
    if (ra < ga) {
        const int f = RoundHalfEven32((rh - rw / ga) / 2.0);
        return TRect{r.Left, r.Top + f, r.Right, r.Bottom - f};
    }
    return r;
}

int TPageHeader::Draw(TCanvas &ACanvas)
{
    ACanvas.Brush.Color = clWhite;
    ACanvas.Brush.Style = bsClear;
    FLblProject = LabelProject();
    FLblProjectNo = LabelNumber();
    FLblClient = LabelClient();
    if (FLayout == hlOFI)
        DrawOFIBox(ACanvas);
    return FHeight;
}

void TPageHeader::FitHeight(const TCanvasMapping &mapping)
{
    FHeight -= FTitleExtra + FRowExtra[0] + FRowExtra[1] + FRowExtra[2];
    FTitleExtra = 0;
    std::fill(std::begin(FRowExtra), std::end(FRowExtra), 0);
    if (FLayout != hlOFI)
        return;
    TRecordingCanvas scratch;
    scratch.PrintedFontMetrics = true;
    scratch.SetMapping(mapping);
    const int q = FHeight / 4;
    // The lines of a text that its row cannot hold at any size down to
    // 6 pt, at two thirds of the font, not below 6 pt (nor above the font),
    // at a size whose longest word fits the row: the height they need
    // beyond the row's.
    const auto extra = [&](const QString &text, int width) {
        if (text.trimmed().isEmpty() || width <= 0 || TitleSetting(scratch, text, width, q - 6).Size > 0)
            return 0;
        const TCanvasFont font = scratch.Font;
        const int from = std::abs(font.Height);
        int m = std::min(from, std::max((2 * from + 2) / 3, TitleSixPoints));
        const auto sized = [&](int size) { scratch.Font.Height = font.Height > 0 ? size : -size; };
        sized(m);
        while (m > TitleSixPoints && WidestWord(scratch, {text}, 1) > width)
            sized(--m);
        const int needed = FittedLineCount(scratch, text, width) * scratch.TextHeight(QStringLiteral("Hg")) + 6;
        scratch.Font = font;
        return std::max(0, needed - q);
    };
    {
        scratch.Font = ToCanvasFont(FDefaultFont);
        const int lw = std::max({scratch.TextWidth(LabelClient()), scratch.TextWidth(LabelProject()),
                                 scratch.TextWidth(LabelNumber())});
        const int width = (FLeft + FWidth - tx) - (FLeft + FWidth / 2 + tx + lw + 10);
        const QString *values[3] = {&FProject, &FProjectNo, &FClient};
        for (int k = 0; k < 3; ++k) {
            FRowExtra[k] = extra(*values[k], width);
            FHeight += FRowExtra[k];
        }
    }
    if (FTitle.trimmed().isEmpty())
        return;
    const int width = TitleRight(scratch) - (FLeft + FWidth / 2 + tx);
    scratch.Font = ToCanvasFont(FTitleFont);
    if (width <= 0 || TitleSetting(scratch, FTitle, width, q - 6).Size > 0)
        return;
    // The lines at two thirds of the title's font, not below 6 pt (nor
    // above the font), at a size whose longest word fits the row.
    const int from = std::abs(scratch.Font.Height);
    int m = std::min(from, std::max((2 * from + 2) / 3, TitleSixPoints));
    const auto sized = [&](int size) { scratch.Font.Height = scratch.Font.Height > 0 ? size : -size; };
    sized(m);
    while (m > TitleSixPoints && WidestWord(scratch, {FTitle}, 1) > width)
        sized(--m);
    const int needed = FittedLineCount(scratch, FTitle, width) * scratch.TextHeight(QStringLiteral("Hg")) + 6;
    FTitleExtra = std::max(0, needed - q);
    FHeight += FTitleExtra;
}

int TPageHeader::TitleRight(TCanvas &ACanvas)
{
    const int R = FLeft + FWidth, M = FLeft + FWidth / 2;
    QString s = FEnclosure;
    if (!FPageText.isEmpty())
        s += QLatin1Char(' ') + FPageText;
    if (s.isEmpty())
        return R - tx;
    const TCanvasFont font = ACanvas.Font;
    ACanvas.Font = ToCanvasFont(FDefaultFont);
    const int sw = std::min(ACanvas.TextWidth(s), (R - M) / 2 - 2 * tx);
    ACanvas.Font = font;
    return R - tx - sw - 2 * tx;
}

void TPageHeader::DrawOFIBox(TCanvas &ACanvas)
{
    // The title row is FTitleExtra higher than the others; the rows keep
    // the places a box of the set height gives them below it.
    // The rows of project, number and client are each as much higher as
    // FitHeight found their values need.
    const int X0 = FRowExtra[0], X1 = FRowExtra[1], X2 = FRowExtra[2];
    const int L = FLeft, T = FTop, W = FWidth, H = FHeight, G = FTitleExtra, H0 = H - G - X0 - X1 - X2;
    const int R = L + W, M = L + W / 2, B = T + H, q = H0 / 4;
    // Where the texts of row k start (1 project, 2 number, 3 client; 4 the
    // end of the client's).
    const int rowTop[5] = {T, T + G + q, T + G + 2 * q + X0, T + G + 3 * q + X0 + X1, T + G + 4 * q + X0 + X1 + X2};

    SetGridPen(ACanvas, 4);
    ACanvas.Rectangle(L, T, R, B);
    SetGridPen(ACanvas);
    VLine(ACanvas, M, T, B);
    HLine(ACanvas, M, R, T + G + q);
    HLine(ACanvas, M, R, T + G + H0 / 2 + X0);
    HLine(ACanvas, M, R, B - q - X2);

    // The enclosure and page count at the right of the title row; the title
    // takes the rest of the row, each value the rest of its row right of
    // the labels. Too long a text is set smaller or cut, never across the
    // frame.
    ACanvas.Font = ToCanvasFont(FDefaultFont);
    const int e = RowTextOffset(ACanvas, H0);
    const int lw = std::max({ACanvas.TextWidth(FLblClient), ACanvas.TextWidth(FLblProject),
                             ACanvas.TextWidth(FLblProjectNo)});
    QString s = FEnclosure;
    if (!FPageText.isEmpty())
        s += QLatin1Char(' ') + FPageText;
    const int titleRight = TitleRight(ACanvas);
    if (!s.isEmpty()) {
        const int sw = std::min(ACanvas.TextWidth(s), (R - M) / 2 - 2 * tx);
        DrawFittedText(ACanvas, TRect{R - tx - sw, T + G / 2 + e, R - tx, T + G / 2 + e + ACanvas.TextHeight(s)}, s,
                       taRightJustify);
    }
    const QString *rows[3][2] = {{&FLblProject, &FProject}, {&FLblProjectNo, &FProjectNo}, {&FLblClient, &FClient}};
    for (int k = 1; k <= 3; ++k) {
        const int y = rowTop[k] + e;
        const int h = ACanvas.TextHeight(QStringLiteral("Xy"));
        DrawFittedText(ACanvas, TRect{M + tx, y, M + tx + lw, y + h}, *rows[k - 1][0], taLeftJustify);
        DrawRowValue(ACanvas, TRect{M + tx + lw + 10, y, R - tx, y + h},
                     TRect{M + tx + lw + 10, rowTop[k] + 3, R - tx, rowTop[k + 1] - 3}, *rows[k - 1][1]);
    }

    // A title too wide for its row is set smaller, down to 6 pt, or broken
    // between words into the lines its row holds (grown for them by
    // FitHeight), centred in the row's height.
    ACanvas.Font = ToCanvasFont(FTitleFont);
    const int te = RowTextOffset(ACanvas, H0);
    const TRect titleRow{M + tx, T + 3, titleRight, T + G + q - 3};
    const TTitleSetting setting = TitleSetting(ACanvas, FTitle, titleRow.Width(), titleRow.Height());
    if (ACanvas.TextWidth(FTitle) <= titleRight - M - tx) {
        DrawFittedText(ACanvas, TRect{M + tx, T + G / 2 + te, titleRight, T + G / 2 + te + ACanvas.TextHeight(FTitle)},
                       FTitle, taLeftJustify);
    } else if (setting.Size > 0) {
        const TCanvasFont font = ACanvas.Font;
        ACanvas.Font.Height = font.Height > 0 ? setting.Size : -setting.Size;
        DrawFittedText(ACanvas, titleRow, FTitle, taLeftJustify,
                       setting.Wrapped ? TTextFit::Lines : TTextFit::Line, true);
        ACanvas.Font = font;
    } else {
        DrawFittedText(ACanvas, titleRow, FTitle, taLeftJustify, TTextFit::Wrap, true);
    }

    int o = 0;
    if (FUseLogo) {
        o = H;
        if (!FLogoBMP.isNull()) {
            const TRect r = FSmallLogo ? TRect{L + 2, T + 2, L + H - 3, T + H - 3} : TRect{L + 2, T + 2, M - 3, T + H - 3};
            ACanvas.StretchDraw(FitToPicture(r, FLogo.width(), FLogo.height()), FLogoBMP);
        }
    }
    if (!FUseLogo || FSmallLogo) {
        int y = 0;
        ACanvas.Font = ToCanvasFont(CompanyFont);
        // The company lines share the left half's height: a smaller font
        // when there are more lines than the box holds at the font's size.
        const int lines = static_cast<int>(FCompanyName.size());
        const int room = H - 2 * ty;
        const int lh = ACanvas.TextHeight(QStringLiteral("Xy"));
        if (lines > 0 && lines * lh > room && ACanvas.Font.Height != 0)
            ACanvas.Font.Height = ACanvas.Font.Height * room / (lines * lh);
        for (const QString &line : FCompanyName) {
            const int h = ACanvas.TextHeight(QStringLiteral("Xy"));
            DrawFittedText(ACanvas, TRect{L + tx + o, T + ty + y, M - tx, T + ty + y + h}, line, taLeftJustify);
            y += h;
        }
    }
}
