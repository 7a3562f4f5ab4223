// The "Map Appearance" dialog's exchange with the contour map: line and
// label settings, levels and colour bounds in the active test's length unit
// (stored in metres), colours and legend.
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "analysis/test_obj.h"
#include "maps/map_dialogs.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/units.h"
#include "model/value_rules.h"

namespace {

QString AutoText() { return QCoreApplication::translate("TDlgMapAppear", "Auto"); }

// A level or bound as the dialog shows it: "Auto" when automatic, else in
// the label format when that reads back as the value, or with all its
// digits when the format would cut it (a distance of 0.0001 in "0.0"), so
// that OK without a change keeps it.
QString LevelText(bool automatic, double metres, TConvType unit, const QString &mask)
{
    if (automatic)
        return AutoText();
    const double value = Convert(metres, Units::m, unit);
    const QString text = FormatFloat(mask, value);
    double back = NaN;
    if (TryStrToFloat(text.trimmed(), back) && std::fabs(back - value) <= 1e-12 * std::fabs(value))
        return text;
    return FloatToStr(value);
}

// Reads a level or bound: a number is handed to store in metres and true
// returned; anything else shows "Auto" and gives false (automatic).
template <class TStore> bool TakeLevel(QString &text, TConvType unit, TStore store)
{
    double v = NaN;
    if (TryStrToFloat(text.trimmed(), v) && std::isfinite(v)) {
        store(Convert(v, unit, Units::m));
        return true;
    }
    text = AutoText();
    return false;
}

// The number a level's text holds, or NaN when it holds none (automatic).
double LevelNumber(const QString &text)
{
    double v = NaN;
    return TryStrToFloat(text.trimmed(), v) && std::isfinite(v) ? v : NaN;
}

} // namespace

QString MapAppearanceProblem(const TMapAppearanceEdit &edit, int &badField)
{
    const QString unit = ConvTypeToDescription(edit.LengthUnit);
    const auto field = [&](const char *caption) {
        return QStringLiteral("%1 [%2]").arg(QCoreApplication::translate("TDlgMapAppear", caption), unit);
    };
    // A word (as "Auto") means the automatic level; a text with digits that
    // reads as no number (a decimal comma where the point is the separator)
    // was meant as a level and is refused rather than turned into "Auto".
    const std::pair<const QString *, const char *> levels[] = {
        {&edit.Min, QT_TRANSLATE_NOOP("TDlgMapAppear", "Minimum")},
        {&edit.Max, QT_TRANSLATE_NOOP("TDlgMapAppear", "Maximum")},
        {&edit.Interval, QT_TRANSLATE_NOOP("TDlgMapAppear", "Distance")},
        {&edit.ColorMin, QT_TRANSLATE_NOOP("TDlgMapAppear", "Color shading, Minimum")},
        {&edit.ColorMax, QT_TRANSLATE_NOOP("TDlgMapAppear", "Color shading, Maximum")}};
    for (int i = 0; i < 5; ++i) {
        const QString text = levels[i].first->trimmed();
        if (std::isnan(LevelNumber(text)) && std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
            badField = i;
            return QCoreApplication::translate("TypedNumber", "%1: \"%2\" is not a valid number.")
                .arg(field(levels[i].second), text);
        }
    }
    // The distance in the unit shown: the rule holds it in metres.
    const double distance = LevelNumber(edit.Interval);
    if (!std::isnan(distance) && !ValueRule("map.contourDistance").Range.Contains(Convert(distance, edit.LengthUnit, Units::m))) {
        badField = 2;
        return RangeProblem(field(QT_TRANSLATE_NOOP("TDlgMapAppear", "Distance")), edit.Interval, distance,
                            ValueRule("map.contourDistance").Range);
    }
    const auto ordered = [&](const QString &minText, const QString &maxText, int minField,
                             const char *minCaption) -> QString {
        const double min = LevelNumber(minText), max = LevelNumber(maxText);
        if (std::isnan(min) || std::isnan(max))
            return {};
        badField = minField;
        return RangeProblem(field(minCaption), minText, min, TValueRange::Between(-std::numeric_limits<double>::infinity(), max));
    };
    if (QString problem = ordered(edit.Min, edit.Max, 0, QT_TRANSLATE_NOOP("TDlgMapAppear", "Minimum"));
        !problem.isEmpty())
        return problem;
    if (QString problem =
            ordered(edit.ColorMin, edit.ColorMax, 3, QT_TRANSLATE_NOOP("TDlgMapAppear", "Color shading, Minimum"));
        !problem.isEmpty())
        return problem;
    // The levels the distance gives between the minimum and the maximum (an
    // automatic one is the grid's): no more than the map draws.
    const double min = std::isnan(LevelNumber(edit.Min)) ? edit.DataMin : LevelNumber(edit.Min);
    const double max = std::isnan(LevelNumber(edit.Max)) ? edit.DataMax : LevelNumber(edit.Max);
    if (!std::isnan(distance) && max > min && std::floor((max - min) / distance) + 1 > MaxContourLevels) {
        badField = 2;
        return QCoreApplication::translate("TDlgMapAppear",
                                           "%1: %2 gives more contour levels between %3 and %4 than the map draws "
                                           "(%5); the distance must be at least %6.")
            .arg(field(QT_TRANSLATE_NOOP("TDlgMapAppear", "Distance")), edit.Interval.trimmed(),
                 FloatToStrF(min, ffGeneral, 4, 0), FloatToStrF(max, ffGeneral, 4, 0), FloatToStr(MaxContourLevels),
                 FloatToStrF(MinContourDistance(min, max), ffGeneral, 4, 0));
    }
    return {};
}

double MinContourDistance(double min, double max)
{
    // Rounded up to four digits, so that the distance named is one taken.
    const double least = (max - min) / (MaxContourLevels - 1);
    if (!(least > 0) || !std::isfinite(least))
        return least;
    const double scale = std::pow(10.0, 3 - std::floor(std::log10(least)));
    return std::ceil(least * scale * (1 - 1e-12)) / scale;
}

bool TProject::EditMapAppearance(TMapAppearanceEdit &edit)
{
    const TVXMapWithStreamLines &map = *F.ContourMap;
    const TTest *test = ActiveTest();
    edit = TMapAppearanceEdit();
    edit.OnApply = [this](TMapAppearanceEdit &e) { OnClickApplyInMapAppearance(e); };
    edit.LengthUnit = test ? test->Unit_L() : Units::m;
    for (Eigen::Index k = 0; k < map.Data().size(); ++k)
        if (const double v = Convert(map.Data().data()[k], Units::m, edit.LengthUnit); std::isfinite(v)) {
            edit.DataMin = std::isnan(edit.DataMin) ? v : std::min(edit.DataMin, v);
            edit.DataMax = std::isnan(edit.DataMax) ? v : std::max(edit.DataMax, v);
        }
    edit.IntervalsCaption = QCoreApplication::translate("TDlgMapAppear", "Intervals [%1]")
                                .arg(test ? test->StrLength() : ConvTypeToDescription(Units::m));
    edit.ShowLine = map.ShowContours();
    edit.LineColor = map.LineColor();
    edit.LineWidth = map.LineWidth();
    edit.ShowLabels = map.LineLabels();
    edit.LblDistance = map.LineLabelDist() / 10;
    edit.LblFormat = map.LineLabelFormat();
    edit.Font = map.LineLabelFont();
    edit.DeleteLabelBackground = map.LineLabelDeleteBackground();
    // Without levels the bounds of the last preparation mean nothing yet;
    // levels set by hand that their rule refuses (a file may hold them) are
    // shown as held, so that OK names them instead of passing them for
    // automatic ones.
    const bool noLevels = map.Z().size() == 0 &&
                          StoredValueProblems(*this, {"map.contourDistance", "map.contourLevels"}).isEmpty();
    edit.Min = LevelText(map.ZAutoMin() || noLevels, map.ZMin(), edit.LengthUnit, edit.LblFormat);
    edit.Max = LevelText(map.ZAutoMax() || noLevels, map.ZMax(), edit.LengthUnit, edit.LblFormat);
    edit.Interval = LevelText(map.ZAutoDist() || noLevels, map.ZDist(), edit.LengthUnit, edit.LblFormat);
    edit.ShowColors = map.ShowColors();
    edit.Transparency = map.Transparency();
    edit.ColorMin = LevelText(map.ZColorMinAuto(), map.ZColorMin(), edit.LengthUnit, edit.LblFormat);
    edit.ColorMax = LevelText(map.ZColorMaxAuto(), map.ZColorMax(), edit.LengthUnit, edit.LblFormat);
    edit.MinThresColor = map.MinThresColor();
    edit.MinColor = map.MinColor();
    edit.MaxColor = map.MaxColor();
    edit.MaxThresColor = map.MaxThresColor();
    edit.Legend = int(map.LegendPos());
    return MapDialogs().ExecuteMapAppearance(edit);
}

void TProject::GetMapAppearanceSettings(TMapAppearanceEdit &edit)
{
    TVXMapWithStreamLines &map = *F.ContourMap;
    map.SetShowContours(edit.ShowLine);
    map.SetLineColor(edit.LineColor);
    map.SetLineWidth(edit.LineWidth);
    map.SetLineLabels(edit.ShowLabels);
    map.SetLineLabelDist(edit.LblDistance * 10);
    map.SetLineLabelFormat(edit.LblFormat);
    map.LineLabelFont() = edit.Font;
    map.SetLineLabelDeleteBackground(edit.DeleteLabelBackground);

    const TConvType unit = edit.LengthUnit;
    // Levels their rule refuses are not taken: the map keeps the levels it
    // draws with (the dialog said why and stays open).
    int bad = 0;
    const bool levelsTaken = MapAppearanceProblem(edit, bad).isEmpty();
    if (levelsTaken) {
        map.SetZAutoMin(!TakeLevel(edit.Min, unit, [&](double v) { map.SetZMin(v); }));
        map.SetZAutoMax(!TakeLevel(edit.Max, unit, [&](double v) { map.SetZMax(v); }));
        map.SetZAutoDist(!TakeLevel(edit.Interval, unit, [&](double v) { map.SetZDist(v); }));
    }

    map.SetShowColors(edit.ShowColors);
    map.SetTransparency(edit.Transparency);
    if (levelsTaken) {
        map.SetZColorMinAuto(!TakeLevel(edit.ColorMin, unit, [&](double v) { map.SetZColorMin(v); }));
        map.SetZColorMaxAuto(!TakeLevel(edit.ColorMax, unit, [&](double v) { map.SetZColorMax(v); }));
    }

    map.SetMinThresColor(edit.MinThresColor);
    map.SetMaxThresColor(edit.MaxThresColor);
    map.SetMinColor(edit.MinColor);
    map.SetMaxColor(edit.MaxColor);
    map.SetLegendPos(edit.Legend >= lpNone && edit.Legend <= lpTop ? TLegendPos(edit.Legend) : lpNone);
}

void TProject::OnClickApplyInMapAppearance(TMapAppearanceEdit &edit)
{
    GetMapAppearanceSettings(edit);
    if (DoDrawMap)
        DoDrawMap(this);
}
