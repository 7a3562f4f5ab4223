#include "chart/vx_axis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <QRegularExpression>

#include "chart/draw_helpers.h"
#include "model/format_float.h"
#include "model/object_stream.h"
#include "platform/exceptions.h"
#include "platform/numeric_guards.h"

namespace {

// The label of a tick of a linear axis: LabelText, with the decimals the
// step between ticks needs where a plain fixed-point format has fewer, so
// that no two ticks read alike ("0 0 0 1").
QString TickLabelText(const TVXAxis &axis, double value)
{
    const QString &format = axis.LabelFormat();
    const double step = (axis.Max() - axis.Min()) / axis.DrawnSegmentCount();
    // Only a plain fixed-point format ("0.#", "#,##0.00") is widened.
    // An empty format is the general one, which prints every digit a value
    // has already.
    static const QRegularExpression plain(QStringLiteral("^[#0,]*(\\.[#0]*)?$"));
    if (format.isEmpty() || !std::isfinite(step) || !(step > 0) || !plain.match(format).hasMatch())
        return axis.LabelText(value);
    const qsizetype dot = format.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(format.size() - dot - 1);
    // The decimals that tell one tick from the next: those of the step.
    // A step without a short decimal form (a third) gets three significant
    // digits.
    const int most = std::clamp(2 - int(std::floor(std::log10(step))), 0, 15);
    int needed = 0;
    for (double scaled = step; needed < most; ++needed, scaled *= 10)
        if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, scaled))
            break;
    if (decimals >= needed)
        return axis.LabelText(value);
    // The format's own kind of decimal (optional '#' or fixed '0') is kept.
    const QChar digit = decimals > 0 ? format.back() : QChar(u'#');
    // A fraction keeps its leading zero ("0.25", not ".25").
    QString whole = dot < 0 ? format : format.left(dot);
    if (!whole.contains(u'0')) {
        if (whole.endsWith(u'#'))
            whole.chop(1);
        whole += u'0';
    }
    return FormatFloat(QString(whole + u'.' + QString(needed, digit)), value);
}


// Chart coordinates are summed in 64 bits and clamped, so that limits and
// tick lengths read from a file cannot overflow.
int C(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

// Round(i * Length / SegmentCount): the product in integers, the division in
// floating point.
std::int64_t TickOffset(std::int64_t i, int length, int segments)
{
    return RoundHalfEven32(double(i * length) / segments);
}

constexpr TColor MinorGridColor = 0x00808080;

// Device units per chart unit along x and y in the canvas's mapping. Ticks,
// grid lines and labels that would stand closer than one device unit are not
// drawn: they would merge into a solid area, and a segment count read from a
// damaged file (tens of thousands or billions) would make every draw take
// seconds or forever.
double DeviceScaleX(const TCanvas &c)
{
    const TCanvasMapping &m = c.Mapping();
    return std::abs(double(m.ViewportExt.width()) / m.WindowExt.width());
}
double DeviceScaleY(const TCanvas &c)
{
    const TCanvasMapping &m = c.Mapping();
    return std::abs(double(m.ViewportExt.height()) / m.WindowExt.height());
}
bool ApartOnDevice(double chartUnits, double scale) { return chartUnits * scale >= 1; }

// The chart units along x (or y) that the device shows. Ticks and grid
// lines are drawn there only, labels also where they reach onto it: a plot
// area that a damaged layout stretches far beyond the chart draws only what
// shows.
std::pair<double, double> DeviceRange(const TCanvas &c, bool horizontal)
{
    const QPoint a = c.DPtoLP(QPoint(0, 0));
    const QPoint b = c.DPtoLP(QPoint(c.HorzRes(), c.VertRes()));
    const double p = horizontal ? a.x() : a.y();
    const double q = horizontal ? b.x() : b.y();
    return {std::min(p, q), std::max(p, q)};
}

// Text smaller than this on the device cannot be read: such labels are
// neither drawn nor measured.
constexpr double MinLabelDeviceUnits = 4;

// The indices from..to of the ticks 0..last, tick i standing at
// `offset(i) = i * length / segments` from the axis start, whose offsets lie
// within [lo, hi].
std::pair<std::int64_t, std::int64_t> TicksWithin(double lo, double hi, int length, int segments, std::int64_t last)
{
    const double perTick = double(length) / segments;
    const double from = std::clamp(std::ceil(lo / perTick), 0.0, double(last) + 1);
    const double to = std::clamp(std::floor(hi / perTick), -1.0, double(last));
    return {static_cast<std::int64_t>(from), static_cast<std::int64_t>(to)};
}

// Every how many ticks a label is drawn on a horizontal axis: the smallest
// stride at which the labels of ticks first, first + stride, ... (those whose
// index is a multiple of the stride), centred on ticks spacing chart units
// apart, leave gap units between each other. width(i) is the width of tick
// i's label.
template <typename Width>
std::int64_t LabelStride(std::int64_t first, std::int64_t last, double spacing, double gap, Width width)
{
    if (!(spacing > 0) || last <= first)
        return 1;
    std::vector<double> widths;
    widths.reserve(std::size_t(last - first + 1));
    for (std::int64_t i = first; i <= last; ++i)
        widths.push_back(width(i));
    const std::int64_t most = last - first + 1;
    for (std::int64_t stride = 1; stride < most; ++stride) {
        bool apart = true;
        double previous = -1;
        for (std::int64_t i = first; i <= last && apart; ++i) {
            if (i % stride != 0)
                continue;
            const double w = widths[std::size_t(i - first)];
            // One unit for the rounding of the tick positions.
            if (previous >= 0 && (previous + w) / 2 + gap + 1 > double(stride) * spacing)
                apart = false;
            previous = w;
        }
        if (apart)
            return stride;
    }
    return most;
}

// Chart units between the ticks of 9 and 10 times a power of ten, the
// closest pair of a logarithmic axis, per chart unit of a decade.
const double ClosestLogTicks = std::log10(10.0 / 9.0);

// The decades from..to (whole numbers, from > to for none) of a logarithmic
// axis from lmin to lmax, k chart units a decade, whose ticks stand at
// offsets within [lo, hi] from the axis start, with the decade before (whose
// minor ticks reach into [lo, hi]). An axis stretched far beyond the device
// visits only the decades on the device, and a range of 600 decades with
// labels hundreds of digits long draws only what shows.
std::pair<double, double> DecadesWithin(double lo, double hi, double lmin, double lmax, double k)
{
    const double first = std::floor(lmin), last = std::floor(lmax);
    auto bounded = [&](double d) { return std::isnan(d) ? first : std::clamp(d, first, last); };
    return {bounded(std::floor(lmin + lo / k)), bounded(std::floor(lmin + hi / k))};
}

// The caption shortened to fit length in the canvas' font: the words
// before its unit ("[m]" at its end) lose letters from their end and take
// "…", the unit stays whole; without a unit the text's end gives way. A
// unit longer than the length stands alone.
QString FittedCaption(TCanvas &canvas, const QString &caption, std::int64_t length)
{
    if (canvas.TextWidth(caption) <= length)
        return caption;
    const qsizetype open = caption.endsWith(QLatin1Char(']')) ? caption.lastIndexOf(QLatin1Char('[')) : -1;
    const QString unit = open > 0 ? caption.mid(open) : QString();
    const QString name = open > 0 ? caption.left(open).trimmed() : caption;
    const QString tail = unit.isEmpty() ? QString() : QStringLiteral(" ") + unit;
    for (qsizetype n = name.size() - 1; n > 0; --n) {
        const QString shortened = name.left(n).trimmed() + QChar(0x2026) + tail;
        if (canvas.TextWidth(shortened) <= length)
            return shortened;
    }
    return unit.isEmpty() ? QString(QChar(0x2026)) : unit;
}

// The caption of a vertical axis as it stands along length. A caption
// longer than its axis (a long title on a low chart) is set smaller until it
// fits, down to 8 pt on a screen (fewer than 150 dots an inch), where a
// smaller one does not read, and 6 pt on paper. Beside the plot (a left-side
// axis, whose room the chart measures) one longer still breaks between its
// words into two lines, its unit on the second where it can, or into three;
// only a caption whose lines do not fit either is shortened with "…" before
// its unit, which stays whole, rather than running out of the chart at both
// ends.
struct TAxisCaption {
    TCanvasFont Font;
    QStringList Lines;
};

TAxisCaption VertAxisCaption(TCanvas &canvas, TCanvasFont font, const QString &caption, std::int64_t length,
                             bool wrap)
{
    canvas.Font = font;
    const bool screen = DeviceScaleY(canvas) * 254 < 150;
    const int MinCaptionHeight = screen ? -28 : -21; // 8 or 6 pt in 0.1 mm
    const std::int64_t full = canvas.TextWidth(caption);
    if (full > length && length > 0 && font.Height < MinCaptionHeight) {
        const double scale = double(length) / double(full);
        font.Height = std::min(MinCaptionHeight, int(std::ceil(font.Height * scale)));
        canvas.Font = font;
    }
    if (length <= 0 || canvas.TextWidth(caption) <= length)
        return {font, {caption}};
    // Broken at the last space where both lines fit: before the unit first.
    for (qsizetype at = caption.lastIndexOf(QLatin1Char(' ')); wrap && at > 0;
         at = caption.lastIndexOf(QLatin1Char(' '), at - 1)) {
        const QString first = caption.left(at).trimmed(), second = caption.mid(at + 1).trimmed();
        if (!first.isEmpty() && !second.isEmpty() && canvas.TextWidth(first) <= length &&
            canvas.TextWidth(second) <= length)
            return {font, {first, second}};
    }
    // Three lines, each with as many words as fit.
    if (wrap) {
        QStringList lines;
        for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!lines.isEmpty() && canvas.TextWidth(lines.last() + QLatin1Char(' ') + word) <= length)
                lines.last() += QLatin1Char(' ') + word;
            else
                lines << word;
        }
        if (lines.size() <= 3 && std::all_of(lines.begin(), lines.end(),
                                             [&](const QString &line) { return canvas.TextWidth(line) <= length; }))
            return {font, lines};
    }
    return {font, {FittedCaption(canvas, caption, length)}};
}

} // namespace

// ---------------------------------------------------------------------------
// TVXAxis

TVXAxis::TVXAxis()
{
    FFont.SetFontName(QStringLiteral("Arial"));
    FFont.SetSize(8);
    FCaptionFont.SetFontName(QStringLiteral("Arial"));
    FCaptionFont.SetSize(10);
    FCaptionFont.SetBold(true);
}

TVXAxis::~TVXAxis() = default;

void TVXAxis::SetSegmentCount(std::int32_t value)
{
    if (value > 0) {
        FSegmentCount = value;
        FAutoSegmentCount = 0;
    }
}

void TVXAxis::SetLog(bool value)
{
    if (value && !(FMin > 0 && FMax > 0)) {
        if (FMin <= 0 && FMax > 0)
            FMin = FMax / 100;
        else
            FMin = 0.01;
        if (FMax <= 0 || FMax <= FMin)
            FMax = FMin * 10;
    }
    FLog = value;
}

bool TVXAxis::LogRangeUsable() const
{
    // Infinite limits would give a scale of 0 units per decade, and the
    // decade loop would never reach the end of the axis.
    return std::isfinite(FMin) && std::isfinite(FMax) && FMin > 0 && FMax > 0 && FMin < FMax;
}

QString TVXAxis::LabelText(double value) const
{
    return FormatFloat(QStringView(FLabelFormat), value);
}

QString TVXAxis::DecadeLabelText(double decade) const
{
    const double value = std::pow(10.0, decade);
    // A fixed-point format with fewer decimals than the decade needs would
    // show 0.001 as "0.00": such a label gets the decimals of its decade.
    if (decade >= 0 || FLabelFormat.contains(u'E', Qt::CaseInsensitive))
        return LabelText(value);
    int decimals = 0;
    const qsizetype dot = FLabelFormat.indexOf(u'.');
    if (dot >= 0)
        for (qsizetype i = dot + 1; i < FLabelFormat.size() && (FLabelFormat[i] == u'0' || FLabelFormat[i] == u'#'); ++i)
            ++decimals;
    const int needed = int(-decade);
    if (decimals >= needed)
        return LabelText(value);
    return FormatFloat(QString(QStringLiteral("0.") + QString(needed, u'0')), value);
}

void TVXAxis::WriteToStream(TStream &S) const
{
    S.WriteBool(FVisible);
    S.WriteDouble(FMin);
    S.WriteDouble(FMax);
    S.WriteBool(FMinAuto);
    S.WriteBool(FMaxAuto);
    S.WriteInt32(FSegmentCount);
    S.WriteInt32(FTickLen);
    S.WriteBool(FShowLabels);
    S.WriteBool(FLog);
    S.WriteBool(FMinGrid);
    S.WriteBool(FMainGrid);
    S.WriteBool(FShowCaption);
    S.WriteBool(FInvert);
    S.WriteBool(FLabelsMinMaxOnly);
    FFont.Store(S);
    FCaptionFont.Store(S);
    WriteStreamString(S, FCaption);
    WriteStreamString(S, FLabelFormat);
}

void TVXAxis::LoadFromStream(TStream &S) { ReadRecord(S, false); }

void TVXAxis::LoadLegacy(TStream &S) { ReadRecord(S, true); }

void TVXAxis::ReadRecord(TStream &S, bool legacy)
{
    // Straight into the fields: the stored values are kept as they are.
    FVisible = S.ReadBool();
    FMin = S.ReadDouble();
    FMax = S.ReadDouble();
    FMinAuto = S.ReadBool();
    FMaxAuto = S.ReadBool();
    FSegmentCount = S.ReadInt32();
    FAutoSegmentCount = 0;
    FTickLen = S.ReadInt32();
    FShowLabels = S.ReadBool();
    FLog = S.ReadBool();
    FMinGrid = S.ReadBool();
    FMainGrid = S.ReadBool();
    FShowCaption = S.ReadBool();
    FInvert = S.ReadBool();
    FLabelsMinMaxOnly = S.ReadBool();
    if (legacy) {
        FFont.LoadShortString(S);
        FCaptionFont.LoadShortString(S);
        FCaption = ReadProjectAnsiString(S);
        FLabelFormat = ReadProjectAnsiString(S);
    } else {
        FFont.Load(S);
        FCaptionFont.Load(S);
        FCaption = ReadStreamString(S);
        FLabelFormat = ReadStreamString(S);
    }
}

void TVXAxis::RangeValues(Eigen::VectorXd *TheValues, int Length, int Accuracy) const
{
    if (TheValues == nullptr || Length <= 0 || Accuracy <= 0)
        return;
    const int n = Length / Accuracy;
    TheValues->resize(Eigen::Index(n) + 1);
    Eigen::VectorXd &v = *TheValues;
    v(0) = FMin;
    if (!FLog) {
        const double step = (FMax - FMin) / n;
        for (int i = 1; i <= n; ++i)
            v(i) = v(i - 1) + step;
        return;
    }
    if (!(FMin > 0 && FMax > 0)) {
        v.setConstant(NaN);
        return;
    }
    const double lmin = std::log10(FMin);
    const double dl = (std::log10(FMax) - lmin) / n;
    for (int i = 1; i <= n; ++i)
        v(i) = std::pow(10.0, lmin + dl * i);
}

// ---------------------------------------------------------------------------
// TVXHorzAxis

TVXHorzAxis::TVXHorzAxis()
{
    FLabelPos = lpUp;
}

void TVXHorzAxis::WriteToStream(TStream &S) const
{
    TVXAxis::WriteToStream(S);
    S.WriteByte(FLabelPos);
}

namespace {

THorzLabelPos ReadLabelPos(TStream &S)
{
    const std::uint8_t b = S.ReadByte();
    if (b > lpdown)
        throw EReadError(QStringLiteral("Stream read error: invalid axis label position %1").arg(b));
    return static_cast<THorzLabelPos>(b);
}

} // namespace

void TVXHorzAxis::LoadFromStream(TStream &S)
{
    TVXAxis::LoadFromStream(S);
    FLabelPos = ReadLabelPos(S);
}

void TVXHorzAxis::LoadLegacy(TStream &S)
{
    TVXAxis::LoadLegacy(S);
    FLabelPos = ReadLabelPos(S);
}

void TVXHorzAxis::Draw(TCanvas &ACanvas, int X, int Y, int Length, int Width, bool /*DrawLast*/)
{
    if (!FVisible || Length <= 0)
        return;
    if (FLog && !LogRangeUsable())
        return;
    const std::int32_t segments = DrawnSegmentCount();

    const bool up = FLabelPos == lpUp;
    const std::int64_t x0 = X, y0 = Y, tick = FTickLen;
    const int gridEnd = C(up ? y0 + Width : y0 - Width);
    const int tickStart = C(up ? y0 - tick : y0 + tick);
    const int minorTickStart = C(up ? y0 - tick / 2 : y0 + tick / 2);

    ACanvas.Brush.Style = bsClear;
    if (FShowLabels)
        ACanvas.Font = ToCanvasFont(FFont);

    auto digitWidth = [&] { return ACanvas.TextWidth(QStringLiteral("0")); };
    auto drawLabel = [&](int x, const QString &text) {
        const int h = ACanvas.TextHeight(text);
        const int top = C(up ? y0 - tick - h - 5 : y0 + tick + 5);
        AlignedTextOut(ACanvas, text, x, top, taCenter);
    };

    if (!FLog) {
        const double step = (FMax - FMin) / segments;
        const double scale = DeviceScaleX(ACanvas);
        // Labels side by side stand apart when at least a digit fits between
        // two ticks; with the end labels only, when it fits the axis.
        const bool labels = FShowLabels &&
                            (FLabelsMinMaxOnly ? double(Length) : double(Length) / segments) >= digitWidth() &&
                            ACanvas.TextHeight(QStringLiteral("0")) * DeviceScaleY(ACanvas) >= MinLabelDeviceUnits;
        // Labels centred on their ticks reach no further than the widest of
        // the end labels or twenty digits.
        const double reach = labels ? std::max({ACanvas.TextWidth(TickLabelText(*this, FMin)),
                                                ACanvas.TextWidth(TickLabelText(*this, FMax)), 20 * digitWidth()})
                                    : 0;
        const auto [lo, hi] = DeviceRange(ACanvas, true);
        const auto [first, last] = TicksWithin(lo - reach - double(x0), hi + reach - double(x0), Length, segments,
                                               ApartOnDevice(double(Length) / segments, scale) ? segments : -1);
        // Labels wider than their ticks' spacing are thinned: every stride-th
        // tick from the first is labelled, so that no two labels touch.
        const std::int64_t stride =
            labels && !FLabelsMinMaxOnly
                ? LabelStride(first, last, double(Length) / segments, digitWidth() / 2.0,
                              [&](std::int64_t i) { return double(ACanvas.TextWidth(TickLabelText(*this, FMin + double(i) * step))); })
                : 1;
        for (std::int64_t i = first; i <= last; ++i) {
            const int x = C(x0 + TickOffset(i, Length, segments));
            ACanvas.MoveTo(x, tickStart);
            ACanvas.LineTo(x, Y);
            if (FMainGrid)
                ACanvas.LineTo(x, gridEnd);
            if (labels && (FLabelsMinMaxOnly ? i == 0 || i == segments : i % stride == 0))
                drawLabel(x, TickLabelText(*this, FMin + double(i) * step));
        }
    } else {
        const double lmin = std::log10(FMin);
        const double k = Length / (std::log10(FMax) - lmin);
        const std::int64_t end = x0 + Length;
        const double scale = DeviceScaleX(ACanvas);
        const bool decades = ApartOnDevice(k, scale);
        const bool minors = ApartOnDevice(k * ClosestLogTicks, scale);
        const bool labels = FShowLabels && k >= digitWidth() &&
                            ACanvas.TextHeight(QStringLiteral("0")) * DeviceScaleY(ACanvas) >= MinLabelDeviceUnits;
        // Labels centred on their ticks reach no further than the widest of
        // the labels of the end decades (the longest texts) or twenty digits.
        const double lmax = std::log10(FMax);
        const double reach = labels ? std::max({ACanvas.TextWidth(DecadeLabelText(std::ceil(lmin))),
                                                ACanvas.TextWidth(DecadeLabelText(std::floor(lmax))),
                                                20 * digitWidth()})
                                    : 0;
        const auto [lo, hi] = DeviceRange(ACanvas, true);
        const auto [from, to] = DecadesWithin(lo - reach - double(x0), hi + reach - double(x0), lmin, lmax, k);
        // Decades too narrow for their labels are thinned: only the decades
        // that are a multiple of the stride are labelled (1, 100, 10000 ...),
        // so that no two labels touch.
        const std::int64_t stride =
            labels && from <= to
                ? LabelStride(std::int64_t(from), std::int64_t(to), k, digitWidth() / 2.0,
                              [&](std::int64_t d) { return double(ACanvas.TextWidth(DecadeLabelText(double(d)))); })
                : 1;
        const auto labelled = [stride](double d) { return std::int64_t(d) % stride == 0; };
        double d = from;
        std::int64_t x9;
        if (decades && from <= to) do {
            const std::int64_t x = x0 + RoundHalfEven32(k * (d - lmin));
            if (x >= x0 && x <= end) {
                ACanvas.MoveTo(C(x), tickStart);
                ACanvas.LineTo(C(x), FMainGrid ? gridEnd : Y);
                if (labels && labelled(d))
                    drawLabel(C(x), DecadeLabelText(d));
            }
            x9 = end;
            for (int m = 2; m <= 9; ++m) {
                const std::int64_t xm = x0 + RoundHalfEven32(k * (std::log10(m * std::pow(10.0, d)) - lmin));
                if (m == 9)
                    x9 = xm;
                if (!minors || xm < x0 || xm > end)
                    continue;
                ACanvas.MoveTo(C(xm), minorTickStart);
                ACanvas.LineTo(C(xm), Y);
                if (FMinGrid) {
                    ACanvas.Pen.Color = MinorGridColor;
                    ACanvas.LineTo(C(xm), gridEnd);
                    ACanvas.Pen.Color = clBlack;
                }
            }
            d += 1;
        } while (x9 < end && d <= to);
    }

    if (FShowCaption && !FCaption.isEmpty()) {
        ACanvas.Font = ToCanvasFont(FCaptionFont);
        const std::int64_t h = ACanvas.TextHeight(FCaption);
        std::int64_t top;
        if (up)
            top = FShowLabels ? y0 - tick - 2 * h - 5 : y0 - tick - h - 5;
        else
            top = FShowLabels ? y0 + tick + h + 5 : y0 + tick + 5;
        AlignedTextOut(ACanvas, FCaption, C(x0 + Length / 2), C(top), taCenter);
    }
}

int TVXHorzAxis::OuterHeight(TCanvas &ACanvas) const
{
    if (!FVisible || (FLog && !LogRangeUsable()))
        return 0;
    const TCanvasFont saved = ACanvas.Font;
    std::int64_t outer = FTickLen;
    if (FShowLabels) {
        ACanvas.Font = ToCanvasFont(FFont);
        outer += 5 + ACanvas.TextHeight(QStringLiteral("0"));
    }
    if (FShowCaption && !FCaption.isEmpty()) {
        ACanvas.Font = ToCanvasFont(FCaptionFont);
        const std::int64_t h = ACanvas.TextHeight(FCaption);
        outer = std::max<std::int64_t>(outer, std::int64_t(FTickLen) + 5 + (FShowLabels ? 2 * h : h));
    }
    ACanvas.Font = saved;
    return C(outer);
}

// ---------------------------------------------------------------------------
// TVXVertAxis

TVXVertAxis::TVXVertAxis()
{
    FLeftside = true;
}

TVXVertAxis::TLinearTicks TVXVertAxis::LinearTicks(const TCanvas &ACanvas, int Y, int Length, bool DrawLast,
                                                   int labelHeight) const
{
    const std::int32_t segments = DrawnSegmentCount();
    const std::int64_t n = !ApartOnDevice(double(Length) / segments, DeviceScaleY(ACanvas)) ? -1
                           : DrawLast                                                      ? segments
                                                                                           : std::int64_t(segments) - 1;
    // Labels one above the other stand apart when a label's height fits
    // between two ticks; with the end labels only, when it fits the axis.
    // A label less than MinLabelDeviceUnits high on the device cannot be
    // read and is not drawn.
    const double room = FLabelsMinMaxOnly ? double(Length) : double(Length) / segments;
    const bool readable = labelHeight * DeviceScaleY(ACanvas) >= MinLabelDeviceUnits;
    bool apart = FShowLabels && room >= labelHeight && readable;
    // Ticks closer than a label's height, but at least a quarter of it,
    // keep every second to fourth label, from the first tick with a text,
    // rather than none: an axis keeps numbers.
    std::int64_t stride = 1, anchor = 0;
    if (FShowLabels && readable && !apart && !FLabelsMinMaxOnly && 4 * room >= labelHeight) {
        stride = std::int64_t(std::ceil(labelHeight / room));
        apart = stride <= segments;
        const double step = (FMax - FMin) / segments;
        for (std::int64_t i = 0; apart && i < std::min<std::int64_t>(stride, segments); ++i) {
            const double value = FMin + double(i) * step;
            const QString text = FOnGetDepthString ? FOnGetDepthString(FLabelFormat, value) : TickLabelText(*this, value);
            if (!text.trimmed().isEmpty()) {
                anchor = i;
                break;
            }
        }
    }
    // The ticks on the device, and those whose labels reach onto it. Offsets
    // run down from the top, or up from the bottom when inverted.
    const double reach = apart ? labelHeight : 0;
    const auto [lo, hi] = DeviceRange(ACanvas, false);
    const double top = double(Y);
    const double bottom = double(Y) + Length;
    const auto [first, last] = FInvert ? TicksWithin(bottom - hi - reach, bottom - lo + reach, Length, segments, n)
                                       : TicksWithin(lo - reach - top, hi + reach - top, Length, segments, n);
    return {first, last, apart, stride, anchor};
}

std::pair<double, double> TVXVertAxis::LogDecades(const TCanvas &ACanvas, int Y, int Length, double reach) const
{
    const double lmin = std::log10(FMin), lmax = std::log10(FMax);
    const double k = Length / (lmax - lmin);
    // Offsets run down from the top, or up from the bottom when inverted.
    const auto [lo, hi] = DeviceRange(ACanvas, false);
    const double top = double(Y);
    const double bottom = double(Y) + Length;
    return FInvert ? DecadesWithin(bottom - hi - reach, bottom - lo + reach, lmin, lmax, k)
                   : DecadesWithin(lo - reach - top, hi + reach - top, lmin, lmax, k);
}

bool TVXVertAxis::LinearLabelShown(std::int64_t i, const TLinearTicks &ticks) const
{
    return FShowLabels && ticks.LabelsApart &&
           (FLabelsMinMaxOnly ? i == 0 || i == DrawnSegmentCount() : (i - ticks.Anchor) % ticks.Stride == 0);
}

int TVXVertAxis::OuterWidth(TCanvas &ACanvas, int Y, int Length, bool DrawLast) const
{
    if (!FVisible || (FLog && !LogRangeUsable()))
        return 0;
    const TCanvasFont saved = ACanvas.Font;
    std::int64_t w = 0;
    if (FShowLabels && Length > 0) {
        ACanvas.Font = ToCanvasFont(FFont);
        const int labelHeight = ACanvas.TextHeight(QStringLiteral("0"));
        auto measure = [&](const QString &text) { w = std::max<std::int64_t>(w, ACanvas.TextWidth(text)); };
        if (!FLog) {
            const TLinearTicks ticks = LinearTicks(ACanvas, Y, Length, DrawLast, labelHeight);
            const double step = (FMax - FMin) / DrawnSegmentCount();
            for (std::int64_t i = ticks.First; ticks.LabelsApart && i <= ticks.Last; ++i) {
                if (!LinearLabelShown(i, ticks))
                    continue;
                const double value = FMin + double(i) * step;
                measure(FOnGetDepthString ? FOnGetDepthString(FLabelFormat, value) : TickLabelText(*this, value));
            }
        } else {
            // The decades within the range and on the device (at most some
            // 600 for doubles), when their labels stand apart as Draw shows
            // them.
            const double lmin = std::log10(FMin);
            const double k = Length / (std::log10(FMax) - lmin);
            const double scale = DeviceScaleY(ACanvas);
            if (ApartOnDevice(k, scale) && k >= labelHeight && labelHeight * scale >= MinLabelDeviceUnits) {
                const auto [from, to] = LogDecades(ACanvas, Y, Length, labelHeight);
                for (double d = from; d <= to && d <= std::log10(FMax); d += 1)
                    if (std::pow(10.0, d) >= FMin)
                        measure(DecadeLabelText(d));
            }
        }
    }
    std::int64_t outer = std::int64_t(FTickLen) + (FShowLabels ? 5 + w : 0);
    if (FShowCaption && !FCaption.isEmpty()) {
        const TAxisCaption caption = VertAxisCaption(ACanvas, ToCanvasFont(FCaptionFont), FCaption, Length, FLeftside);
        outer = std::int64_t(FTickLen) + w + ACanvas.TextHeight(FCaption) * caption.Lines.size() + 30;
    }
    ACanvas.Font = saved;
    return C(outer);
}

void TVXVertAxis::Draw(TCanvas &ACanvas, int X, int Y, int Length, int Width, bool DrawLast)
{
    if (!FVisible || Length <= 0)
        return;
    if (FLog && !LogRangeUsable())
        return;
    const std::int32_t segments = DrawnSegmentCount();

    const std::int64_t x0 = X, y0 = Y, tick = FTickLen;
    const int tickStart = C(FLeftside ? x0 - tick : x0 + tick);
    const int minorTickStart = C(FLeftside ? x0 - tick / 2 : x0 + tick / 2);
    const int gridEnd = C(FLeftside ? x0 + Width : x0 - Width);
    int w = 0; // widest label so far

    ACanvas.Brush.Style = bsClear;
    if (FShowLabels)
        ACanvas.Font = ToCanvasFont(FFont);

    auto drawLabel = [&](int y, const QString &text) {
        const int h = ACanvas.TextHeight(text);
        const int top = C(std::int64_t(y) - h / 2);
        if (FLeftside)
            AlignedTextOut(ACanvas, text, C(x0 - tick - 5), top, taRightJustify);
        else
            AlignedTextOut(ACanvas, text, C(x0 + tick + 5), top, taLeftJustify);
        w = std::max(w, ACanvas.TextWidth(text));
    };

    if (!FLog) {
        const double step = (FMax - FMin) / segments;
        const int labelHeight = FShowLabels ? ACanvas.TextHeight(QStringLiteral("0")) : 0;
        const TLinearTicks ticks = LinearTicks(ACanvas, Y, Length, DrawLast, labelHeight);
        for (std::int64_t i = ticks.First; i <= ticks.Last; ++i) {
            const std::int64_t off = TickOffset(i, Length, segments);
            const int y = C(FInvert ? y0 + Length - off : y0 + off);
            ACanvas.MoveTo(tickStart, y);
            ACanvas.LineTo(X, y);
            if (FMainGrid)
                ACanvas.LineTo(gridEnd, y);
            if (LinearLabelShown(i, ticks)) {
                const double value = FMin + double(i) * step;
                drawLabel(y, FOnGetDepthString ? FOnGetDepthString(FLabelFormat, value) : TickLabelText(*this, value));
            }
        }
    } else {
        const double lmin = std::log10(FMin);
        const double k = Length / (std::log10(FMax) - lmin);
        const std::int64_t end = y0 + Length;
        auto mirrored = [&](std::int64_t p) { return C(FInvert ? 2 * y0 + Length - p : p); };
        const double scale = DeviceScaleY(ACanvas);
        const bool decades = ApartOnDevice(k, scale);
        const bool minors = ApartOnDevice(k * ClosestLogTicks, scale);
        const int labelHeight = ACanvas.TextHeight(QStringLiteral("0"));
        const bool labels = FShowLabels && k >= labelHeight && labelHeight * scale >= MinLabelDeviceUnits;
        const auto [from, to] = LogDecades(ACanvas, Y, Length, labels ? labelHeight : 0);
        double d = from;
        std::int64_t p9;
        if (decades && from <= to) do {
            const std::int64_t p = y0 + RoundHalfEven32(k * (d - lmin));
            if (p >= y0 && p <= end) {
                const int y = mirrored(p);
                ACanvas.MoveTo(tickStart, y);
                ACanvas.LineTo(FMainGrid ? gridEnd : X, y);
                if (labels)
                    drawLabel(y, DecadeLabelText(d));
            }
            p9 = end;
            for (int m = 2; m <= 9; ++m) {
                const std::int64_t pm = y0 + RoundHalfEven32(k * (std::log10(m * std::pow(10.0, d)) - lmin));
                if (m == 9)
                    p9 = pm;
                if (!minors || pm < y0 || pm > end)
                    continue;
                const int y = mirrored(pm);
                ACanvas.MoveTo(minorTickStart, y);
                ACanvas.LineTo(X, y);
                if (FMinGrid) {
                    ACanvas.Pen.Color = MinorGridColor;
                    ACanvas.LineTo(gridEnd, y);
                    ACanvas.Pen.Color = clBlack;
                }
            }
            d += 1;
        } while (p9 < end && d <= to);
    }

    if (FShowCaption && !FCaption.isEmpty()) {
        const TAxisCaption caption = VertAxisCaption(ACanvas, ToCanvasFont(FCaptionFont), FCaption, Length, FLeftside);
        const std::int64_t hc = ACanvas.TextHeight(FCaption);
        const auto lines = static_cast<std::int64_t>(caption.Lines.size());
        // The lines read upwards, the first farthest from the plot.
        std::int64_t x = FLeftside ? x0 - tick - w - lines * hc - 30 : x0 + tick + w + 15;
        for (const QString &line : caption.Lines) {
            const std::int64_t wc = ACanvas.TextWidth(line);
            const std::int64_t y = y0 + Length / 2 + wc / 2;
            RotatedTextOut(ACanvas, caption.Font, C(x), C(y), 90, line);
            x += hc;
        }
    }
}
