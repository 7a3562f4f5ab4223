// The printed data table of a Lugeon test: one row per pressure step with
// its readings, the average flow, the conductivity in two units and the
// Lugeon value, and a last row with the averages.
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/lugeon_test.h"
#include "canvas/canvas.h"
#include "model/format_float.h"
#include "model/units.h"
#include "pageelements/page_element.h"
#include "pageelements/text_helpers.h"
#include "platform/numeric_guards.h"

namespace {

// Column widths in page units.
// A number keeps 1 mm from its cell's lines beyond the row gap.
constexpr int NumberMargin = 10, MinReadingWidth = 100;
constexpr int RowGap = 12, StepWidth = 100, PressureWidth = 200, LugeonWidth = 130, ConducWidth = 160,
              AverageWidth = 220, FallbackReadingWidth = 20;

enum class TCellAlign { Centre, CentreWrapped, Right };

// A text in the cell from (left, top) to (right, bottom), top at top + RowGap / 2,
// set smaller (or, where it may wrap, broken into lines) to stay inside its cell.
void CellText(TCanvas &c, int left, int top, int right, int bottom, const QString &text, TCellAlign align)
{
    const int y = top + RowGap / 2;
    const int inset = RowGap / 2;
    switch (align) {
    case TCellAlign::Centre:
        DrawFittedText(c, TRect{left + inset, y, right - inset, bottom}, text, taCenter);
        break;
    case TCellAlign::CentreWrapped:
        // In the middle of the cell's height, a margin from its lines above
        // and below.
        DrawFittedText(c, TRect{left + inset, y, right - inset, bottom - RowGap / 2}, text, taCenter, TTextFit::Lines,
                       true);
        break;
    case TCellAlign::Right:
        DrawFittedText(c, TRect{left + inset, y, right, bottom}, text, taRightJustify);
        break;
    }
}

// A conductivity cell: with the scientific flag the number is drawn with a
// raised exponent, centred in the cell; otherwise the display text centred.
// Either keeps all its digits and is set smaller when the cell is too narrow.
// How far a raised exponent stands above its number's top: a third of
// the height of the smaller font it is set in.
int ExponentRaise(TCanvas &c)
{
    const int height = c.Font.Height;
    c.Font.Height = RoundHalfEven32(height / 1.5);
    const int raise = c.TextHeight(QStringLiteral("X")) / 3;
    c.Font.Height = height;
    return raise;
}

void ConductivityCell(TCanvas &c, int left, int top, int right, int bottom, double value, int digits,
                      bool scientific)
{
    const QString text = FloatToDisplayText(value, digits, scientific);
    if (scientific && !text.isEmpty()) {
        const QString mask = ScientificMask(digits);
        const QString shown = FormatFloat(mask, value).replace(QLatin1Char('E'), QStringLiteral(" \u00D7 10"));
        const int w = c.TextWidth(shown) - 5;
        const int x = static_cast<int>(std::trunc((left + right - w) / 2.0));
        const TRect cell{left + RowGap / 2, top + RowGap / 2, right - RowGap / 2, bottom};
        if (x >= cell.Left && x + ScientificNumberWidth(c, value, mask) <= cell.Right) {
            // The number as low as its exponent needs to stay in the row.
            c.PushClipRect(TRect{cell.Left, top, cell.Right, bottom});
            DrawScientificNumber(c, x, top + RowGap / 2 + ExponentRaise(c), value, mask);
            c.PopClipRect();
        } else {
            DrawFittedScientificNumber(c, cell, value, mask, taCenter);
        }
    } else {
        CellText(c, left, top, right, bottom, text, TCellAlign::Centre);
    }
}

} // namespace

int TLugeonTest::DrawDataTable(TCanvas &ACanvas, int Top, int Left, int Width) const
{
    const int T = Top, X = Left, R = Left + Width;
    const int N = FNumPressureSteps;
    // A test without readings has no reading columns.
    const int M = std::max(0, FNumFlowReading);
    // A row holds a line of text and, with a conductivity in scientific
    // notation, its raised exponent.
    const int rh = ACanvas.TextHeight(QStringLiteral("Xy")) + RowGap +
                   (FPerm1Scientific || FPerm2Scientific ? ExponentRaise(ACanvas) : 0);
    // The conductivity columns as wide as their widest number at the
    // table's font (at least 16 mm), so that no value is set smaller; the
    // readings share what is left.
    // On narrow paper the readings keep their room before the numbers
    // keep their margin.
    int margin = NumberMargin;
    const auto conductivityWidth = [&](TConvType unit, int digits, bool scientific) {
        int w = ConducWidth;
        for (int i = 0; i <= N; ++i) {
            const double v = Convert(i < N ? GetConductivity(i) : AverageConductivity(), Units::m_s, unit);
            const QString text = FloatToDisplayText(v, digits, scientific);
            if (text.isEmpty())
                continue;
            const int needed = scientific ? ScientificNumberWidth(ACanvas, v, ScientificMask(digits))
                                          : ACanvas.TextWidth(text);
            w = std::max(w, needed + 2 * RowGap + 2 * margin);
        }
        return w;
    };
    int kw1 = conductivityWidth(FUnit_Conduc, FDigitsPerm1, FPerm1Scientific);
    int kw2 = conductivityWidth(FUnit_Conduc2, FDigitsPerm2, FPerm2Scientific);
    if (M > 0 && (Width - StepWidth - PressureWidth - LugeonWidth - kw1 - kw2 - AverageWidth) / M < MinReadingWidth) {
        margin = 0;
        kw1 = conductivityWidth(FUnit_Conduc, FDigitsPerm1, FPerm1Scientific);
        kw2 = conductivityWidth(FUnit_Conduc2, FDigitsPerm2, FPerm2Scientific);
    }
    int rw = M > 0 ? (Width - StepWidth - PressureWidth - LugeonWidth - kw1 - kw2 - AverageWidth) / M : 0;
    if (rw <= 0)
        rw = FallbackReadingWidth;
    const bool volume = FFluxMeasurement == fmVolume;
    const QString average =
        volume ? Format(QCoreApplication::translate("TLugeonTest", "Average Flow Rate [%s/min]"), {StrVolume()})
               : Format(QCoreApplication::translate("TLugeonTest", "Average Flow Rate [%s]"), {StrDischarge()});
    const QString readings = Format(QCoreApplication::translate("TLugeonTest", "Flow Meter Readings [%s]"),
                                    {volume ? StrVolume() : StrDischarge()});
    const QString conductivity = QCoreApplication::translate("TLugeonTest", "Hydraulic Conductivity");
    const QString stepHeading = QCoreApplication::translate("TLugeonTest", "Step");
    const QString lugeonHeading = QCoreApplication::translate("TLugeonTest", "Lugeon");
    // On narrow paper every column keeps the room of its longest word and
    // of its values, so that a heading breaks between words and no value
    // is set smaller: the columns of set widths give up what they have
    // beyond that first.
    std::vector<int> widths;
    {
        QStringList steps{stepHeading, QString::number(N)}, pressures{PressureString()}, flows, averages{average},
            lugeons{lugeonHeading};
        for (int i = 0; i < N; ++i) {
            const TPressureStepData *step = GetPressureStep(i);
            pressures << FloatToDisplayText(step->Pressure(), FDigitsPressure, false);
            for (int j = 0; j < step->NumberOfReadings() && j < M; ++j)
                flows << FloatToDisplayText(step->GetFlowMeterValue(j), FDigitsFlow, false);
            averages << FloatToDisplayText(GetAverageFlowRate(i), FDigitsFlow, false);
            lugeons << FloatToDisplayText(GetLugeons(i), FDigitsLugeon, false);
        }
        lugeons << FloatToDisplayText(AverageLugeons(), FDigitsLugeon, false);
        averages << QCoreApplication::translate("TLugeonTest", "Average");
        const auto least = [&](const QStringList &texts) {
            return WidestWord(ACanvas, texts, texts.size()) + 2 * RowGap + 2;
        };
        widths = {StepWidth, PressureWidth};
        std::vector<int> leasts{least(steps), least(pressures)};
        const int reading = least(flows << QString::number(M));
        for (int j = 0; j < M; ++j) {
            widths.push_back(rw);
            leasts.push_back(reading);
        }
        widths.insert(widths.end(), {AverageWidth, kw1, kw2, LugeonWidth});
        leasts.insert(leasts.end(), {least(averages), least({conductivity}) / 2, least({conductivity}) / 2,
                                     least(lugeons)});
        leasts[leasts.size() - 3] = std::max(leasts[leasts.size() - 3], kw1 - 2 * margin);
        leasts[leasts.size() - 2] = std::max(leasts[leasts.size() - 2], kw2 - 2 * margin);
        int sum = 0;
        for (const int w : widths)
            sum += w;
        // The set widths' slack (rounding of the readings' share) stays
        // with the last reading.
        if (M > 0)
            widths[1 + static_cast<size_t>(M)] += Width - sum;
        else
            widths[1] += Width - sum;
        widths = FitColumns(widths, leasts, Width);
        kw1 = widths[widths.size() - 3];
        kw2 = widths[widths.size() - 2];
    }
    const int stepWidth = widths[0], pressureWidth = widths[1];
    const int xr = X + stepWidth + pressureWidth; // first reading column
    std::vector<int> rx{xr}; // the left of each reading column, and the right of the last
    for (int j = 0; j < M; ++j)
        rx.push_back(rx.back() + widths[2 + static_cast<size_t>(j)]);
    const int xl = R - widths.back(), xk2 = xl - kw2, xk1 = xk2 - kw1, xa = xk1 - widths[widths.size() - 4];
    const int averageWidth = xk1 - xa;
    // The heading is two rows high, higher where the lines of its two-row
    // cells need it with a margin above and below; its second row (the
    // units of the conductivity, the numbers of the readings) keeps a
    // row's height.
    const int lineHeight = ACanvas.TextHeight(QStringLiteral("Xy"));
    const auto needed = [&](const QString &text, int width) {
        return FittedLineCount(ACanvas, text, width - RowGap) * lineHeight + 2 * RowGap;
    };
    const int hh = std::max({2 * rh, needed(average, averageWidth), needed(PressureString(), pressureWidth),
                             needed(stepHeading, stepWidth), M > 0 ? needed(readings, rx.back() - xr) + rh : 0,
                             needed(conductivity, R - xk1) + rh});
    auto row = [&](int k) { return k == 0 ? T : k == 1 ? T + hh - rh : T + hh + (k - 2) * rh; };

    // Header.
    CellText(ACanvas, X, row(0), X + stepWidth, row(2), stepHeading, TCellAlign::CentreWrapped);
    CellText(ACanvas, X + stepWidth, row(0), xr, row(2), PressureString(), TCellAlign::CentreWrapped);
    CellText(ACanvas, xk1, row(0), R, row(1), conductivity, TCellAlign::CentreWrapped);
    CellText(ACanvas, xl, row(1), R, row(2), lugeonHeading, TCellAlign::CentreWrapped);
    CellText(ACanvas, xk2, row(1), xl, row(2), Format("[%s]", {ConvTypeToDescription(FUnit_Conduc2)}),
             TCellAlign::CentreWrapped);
    CellText(ACanvas, xk1, row(1), xk2, row(2), Format("[%s]", {ConvTypeToDescription(FUnit_Conduc)}),
             TCellAlign::CentreWrapped);
    CellText(ACanvas, xa, row(0), xk1, row(2), average, TCellAlign::CentreWrapped);
    if (M > 0) {
        CellText(ACanvas, xr, row(0), rx.back(), row(1), readings, TCellAlign::CentreWrapped);
        for (int j = 1; j <= M; ++j)
            CellText(ACanvas, rx[j - 1], row(1), rx[j], row(2), QString::number(j), TCellAlign::Centre);
    }

    // Step rows.
    for (int i = 1; i <= N; ++i) {
        const int top = row(i + 1), bottom = row(i + 2);
        const TPressureStepData *step = GetPressureStep(i - 1);
        CellText(ACanvas, X, top, X + stepWidth, bottom, QString::number(i), TCellAlign::Centre);
        CellText(ACanvas, X + stepWidth, top, xr, bottom, FloatToDisplayText(step->Pressure(), FDigitsPressure, false),
                 TCellAlign::Centre);
        for (int j = 1; j <= M; ++j) {
            const double v = j - 1 < step->NumberOfReadings() ? step->GetFlowMeterValue(j - 1)
                                                              : std::numeric_limits<double>::quiet_NaN();
            CellText(ACanvas, rx[j - 1], top, rx[j], bottom, FloatToDisplayText(v, FDigitsFlow, false),
                     TCellAlign::Centre);
        }
        CellText(ACanvas, xa, top, xk1, bottom, FloatToDisplayText(GetAverageFlowRate(i - 1), FDigitsFlow, false),
                 TCellAlign::Centre);
        const double K = GetConductivity(i - 1);
        ConductivityCell(ACanvas, xk1, top, xk2, bottom, Convert(K, Units::m_s, FUnit_Conduc), FDigitsPerm1,
                         FPerm1Scientific);
        ConductivityCell(ACanvas, xk2, top, xl, bottom, Convert(K, Units::m_s, FUnit_Conduc2), FDigitsPerm2,
                         FPerm2Scientific);
        CellText(ACanvas, xl, top, R, bottom, FloatToDisplayText(GetLugeons(i - 1), FDigitsLugeon, false),
                 TCellAlign::Centre);
    }

    // Average row.
    const int top = row(N + 2), bottom = row(N + 3);
    CellText(ACanvas, xa, top, xk1 - RowGap, bottom, QCoreApplication::translate("TLugeonTest", "Average"), TCellAlign::Right);
    CellText(ACanvas, xl, top, R, bottom, FloatToDisplayText(AverageLugeons(), FDigitsLugeon, false),
             TCellAlign::Centre);
    const double K = AverageConductivity();
    ConductivityCell(ACanvas, xk1, top, xk2, bottom, Convert(K, Units::m_s, FUnit_Conduc), FDigitsPerm1,
                     FPerm1Scientific);
    ConductivityCell(ACanvas, xk2, top, xl, bottom, Convert(K, Units::m_s, FUnit_Conduc2), FDigitsPerm2,
                     FPerm2Scientific);

    // Rules.
    const int height = row(N + 3) - T;
    SetGridPen(ACanvas);
    ACanvas.Brush.Style = bsClear;
    const QPoint outline[] = {{X, T}, {R, T}, {R, T + height}, {X, T + height}};
    ACanvas.Polygon(outline);
    ACanvas.Pen.Width = 1;
    VLine(ACanvas, X + stepWidth, T, row(N + 2));
    VLine(ACanvas, xr, T, row(N + 2));
    HLine(ACanvas, X, R, row(2));
    for (int i = 1; i <= N; ++i)
        HLine(ACanvas, X, R, row(i + 2));
    HLine(ACanvas, xk1, R, row(1));
    VLine(ACanvas, xk1, T, T + height);
    VLine(ACanvas, xk2, row(1), T + height);
    VLine(ACanvas, xl, row(1), T + height);
    VLine(ACanvas, xa, T, row(N + 2));
    HLine(ACanvas, xr, xa, row(1));
    for (int j = 1; j < M; ++j)
        VLine(ACanvas, rx[j], row(1), row(N + 2));
    return height;
}
