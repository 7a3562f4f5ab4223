#include "model/value_rules.h"
#include "model/analysis_value_rules.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/analysis_settings.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "analysis/step_analyses.h"
#include "analysis/test_obj.h"
#include "chart/vx_chart.h"
#include "model/data_correction.h"
#include "maps/contour_map.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/units.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/binary_stream.h"
#include "platform/numeric_guards.h"
#include "solutions/method_param.h"

bool TValueRange::Contains(double value) const
{
    if (std::isnan(value))
        return true;
    const bool aboveMin = MinIncluded ? value >= Min : value > Min;
    const bool belowMax = MaxIncluded ? value <= Max : value < Max;
    return aboveMin && belowMax;
}

TValueRange RangeWithin(const TValueRange &outer, const TValueRange &other)
{
    TValueRange range = outer;
    if (other.Min > range.Min || (other.Min == range.Min && !other.MinIncluded)) {
        range.Min = other.Min;
        range.MinIncluded = other.MinIncluded;
    }
    if (other.Max < range.Max || (other.Max == range.Max && !other.MaxIncluded)) {
        range.Max = other.Max;
        range.MaxIncluded = other.MaxIncluded;
    }
    return range;
}

namespace {

// A limit as a message shows it: a whole number as it is, any other
// rounded to four significant digits towards the inside of the range, so
// that the number shown is one the field takes ("between 0.01667 and
// 1.666E14", not "between 0.0166666666666667 and 166666666666667").
QString LimitText(double limit, bool isMin)
{
    if (!std::isfinite(limit) || (limit == std::trunc(limit) && std::fabs(limit) < 1e10))
        return FloatToStr(limit);
    const double scale = std::pow(10.0, 3 - std::floor(std::log10(std::fabs(limit))));
    const double scaled = limit * scale;
    // A limit that four digits hold already keeps its value.
    const double near = std::round(scaled);
    const double rounded =
        std::fabs(scaled - near) < 1e-9 * std::fabs(scaled) ? near : (isMin ? std::ceil(scaled) : std::floor(scaled));
    return FloatToStrF(rounded / scale, ffGeneral, 4, 0);
}

} // namespace

QString RangeText(const TValueRange &range)
{
    const QString min = LimitText(range.Min, true);
    const QString max = LimitText(range.Max, false);
    const bool hasMin = !std::isinf(range.Min);
    const bool hasMax = !std::isinf(range.Max);
    if (hasMin && hasMax && range.MinIncluded && range.MaxIncluded)
        return QCoreApplication::translate("TypedNumber", "between %1 and %2").arg(min, max);
    QStringList parts;
    if (hasMin)
        parts << (range.MinIncluded ? QCoreApplication::translate("TypedNumber", "at least %1")
                                    : QCoreApplication::translate("TypedNumber", "greater than %1"))
                     .arg(min);
    if (hasMax)
        parts << (range.MaxIncluded ? QCoreApplication::translate("TypedNumber", "at most %1")
                                    : QCoreApplication::translate("TypedNumber", "less than %1"))
                     .arg(max);
    return parts.join(QCoreApplication::translate("TypedNumber", " and "));
}

QString RangeProblem(const QString &field, const QString &text, double value, const TValueRange &range)
{
    if (range.Contains(value))
        return {};
    return QCoreApplication::translate("TypedNumber", "%1: %2 is out of range; the value must be %3.")
        .arg(field, text.trimmed(), RangeText(range));
}

namespace {

// A text of the values a file brought, as the user reads it.
QString StoredText(const char *text) { return QCoreApplication::translate("StoredValue", text); }

// Visits a value of every well.
template <typename Get>
auto EachWell(Get get)
{
    return [get](const TProject &project, const TValueVisitor &visit) {
        for (int i = 0; i < project.Wells()->Count(); ++i)
            if (const TWell *well = project.Well(i))
                visit(well->Name(), get(*well), QString());
    };
}

// Visits a length of every Lugeon test in metres (get gives it in the
// test's length unit), with the relation it breaks.
template <typename Get>
auto EachLugeonTest(Get get, std::function<QString(const TLugeonTest &)> relation = {})
{
    return [get, relation](const TProject &project, const TValueVisitor &visit) {
        for (TObject *item : project)
            if (const auto *test = dynamic_cast<const TLugeonTest *>(item))
                visit(test->Name(), Convert(get(*test), test->Unit_L(), Units::m),
                      relation ? relation(*test) : QString());
    };
}

// --- Analyses: method parameters, axis limits, well losses, barometric
// efficiency.

// Visits every test of the project.
template <typename Visit> void ForEachTest(const TProject &project, Visit visit)
{
    for (int i = 0; i < project.Count(); ++i)
        if (const auto *test = dynamic_cast<const TTest *>(project.Items(i)))
            visit(*test);
}

// Visits every analysis of the project.
template <typename Visit> void ForEachAnalysis(const TProject &project, Visit visit)
{
    ForEachTest(project, [&](const TTest &test) {
        for (int i = 0; i < test.AnalysisList()->Count(); ++i)
            if (const TAnalysis *analysis = test.Analysis(i))
                visit(test, *analysis);
    });
}

// The method parameters that have a limit of their own, by their short
// names; a parameter's range lies inside its limit.
struct TParamKind {
    std::string_view Id;
    TValueRange Range;
    std::vector<std::string_view> ShortNames;
};

const std::vector<TParamKind> &ParamKinds()
{
    static const std::vector<TParamKind> kinds{
        {"param.transmissivity", TValueRange::Positive(), {"T", "T(p)", "T(up)"}},
        {"param.conductivity", TValueRange::Positive(), {"K"}},
        // A storage coefficient and a specific yield are volumes of water
        // per volume (or per area and unit of head) of aquifer: at most 1.
        {"param.storage", {0, 1, false, true}, {"S", "S(p)", "S(a)", "S(up)", "S'", "SD", "S (Aquitard)"}},
        {"param.specificYield", {0, 1, false, true}, {"SY"}},
        {"param.resistance", TValueRange::Positive(), {"c"}},
        // The storage of the matrix over that of the fissures: the matrix
        // holds at least as much, so the ratio is 1 or more (1, where both
        // hold alike, is the least of the method catalogue's range).
        {"param.storageRatio", TValueRange::Between(1, std::numeric_limits<double>::infinity()), {"σ"}},
        {"param.ratio", TValueRange::Positive(), {"KV/KH", "SY/S", "λ", "γ", "PHI", "tD/t", "CD"}},
    };
    return kinds;
}

// Visits every method parameter of every data set of every analysis whose
// short name is one of `names`; the parameter's range must lie inside the
// limit too.
auto EachParam(const TParamKind &kind)
{
    return [&kind](const TProject &project, const TValueVisitor &visit) {
        ForEachAnalysis(project, [&](const TTest &test, const TAnalysis &analysis) {
            for (int d = 0; d < analysis.Count(); ++d) {
                const TAnalysisDatalist *set = analysis.Datalist(d);
                for (int i = 0; set && i < set->ParamCount(); ++i) {
                    const TMethodParam *p = set->Param(i);
                    // A hidden parameter is none the user sets (the storage
                    // coefficient Theis's recovery method does not use).
                    if (!p || !p->Visible()
                        || std::find(kind.ShortNames.begin(), kind.ShortNames.end(), p->ShortName().toStdString()) ==
                               kind.ShortNames.end())
                        continue;
                    QString relation;
                    if (!kind.Range.Contains(p->MinValue()) || !kind.Range.Contains(p->MaxValue()))
                        relation = StoredText("its range %1 to %2 leaves its limit")
                                       .arg(FloatToStr(p->MinValue()), FloatToStr(p->MaxValue()));
                    visit(QStringLiteral("%1, %2, %3").arg(test.Name(), analysis.Name(), p->ShortName()), p->Value(),
                          relation);
                }
            }
        });
    };
}

// Visits the limits of the time, drawdown and discharge axes of every
// analysis's stored chart: the minimum, with the reason when the axis
// cannot draw its limits.
void EachAxis(const TProject &project, const TValueVisitor &visit)
{
    ForEachAnalysis(project, [&](const TTest &test, const TAnalysis &analysis) {
        if (analysis.ChartStream().Size() == 0)
            return;
        TVXChart chart;
        try {
            TMemoryStream copy(analysis.ChartStream().Data());
            copy.SetPosition(0);
            chart.LoadFromStream(copy);
        } catch (const std::exception &) {
            return; // a chart that does not read is drawn with its defaults
        }
        const std::pair<const char *, TVXAxis *> axes[] = {
            {"time axis", &chart.TopAxis()}, {"drawdown axis", &chart.LeftAxis()}, {"discharge axis", &chart.QAxis()}};
        for (const auto &[name, axis] : axes) {
            // An automatic limit stored with the chart is the one of its last
            // drawing: only manual ones are held to the rule.
            const double min = axis->MinAuto() ? NaN : axis->Min();
            const double max = axis->MaxAuto() ? NaN : axis->Max();
            const QString problem =
                AxisLimitsProblem(axis->Log(), axis->MinAuto(), min, axis->MaxAuto(), max, QStringLiteral("Minimum"),
                                  QStringLiteral("Maximum"), FloatToStr(min), FloatToStr(max));
            visit(QStringLiteral("%1, %2, %3").arg(test.Name(), analysis.Name(), QLatin1String(name)),
                  min, problem);
        }
    });
}

// Visits B or C of every well-loss and well-efficiency analysis.
template <typename Get> auto EachWellLosses(Get get)
{
    return [get](const TProject &project, const TValueVisitor &visit) {
        ForEachAnalysis(project, [&](const TTest &test, const TAnalysis &analysis) {
            if (const auto *losses = dynamic_cast<const TWellLosses *>(&analysis))
                visit(QStringLiteral("%1, %2").arg(test.Name(), analysis.Name()), get(*losses), QString());
        });
    };
}

void AddAnalysisRules(std::vector<TValueRule> &rules)
{
    for (const TParamKind &kind : ParamKinds())
        rules.push_back({kind.Id, kind.Range, EachParam(kind)});
    // Axis limits: the rule is a relation (see AxisLimitsProblem).
    rules.push_back({"axis.limits", TValueRange{}, EachAxis});
    // The linear and non-linear well-loss coefficients of s/Q = B + C·Q: a
    // negative one would give a drawdown that falls as the discharge rises.
    rules.push_back({"wellLosses.B", TValueRange::NotNegative(),
                     EachWellLosses([](const TWellLosses &a) { return a.GetB(); })});
    rules.push_back({"wellLosses.C", TValueRange::NotNegative(),
                     EachWellLosses([](const TWellLosses &a) { return a.GetC(); })});
    // The share of a change of the air pressure that the water level of a
    // confined aquifer shows.
    rules.push_back({"test.barometricEfficiency", TValueRange::Between(0.1, 0.9),
                     [](const TProject &project, const TValueVisitor &visit) {
                         ForEachTest(project, [&](const TTest &test) { visit(test.Name(), test.BE(), QString()); });
                     }});
}

// --- Step and slug tests, and the site map.

// Visits every test of the project of the kind T.
template <typename T, typename Visit>
void EachTest(const TProject &project, Visit visit)
{
    for (int i = 0; i < project.Count(); ++i)
        if (auto *test = dynamic_cast<T *>(project.Test(i)))
            visit(*test);
}

// The slug test's relation between its level at t = 0 and its static level,
// as the violations list words it.
QString SlugStartRelation(const TSlugtest &test)
{
    const TTimeWaterlevel *series = test.Waterlevel();
    if (!series || SlugStartLevelProblem({}, {}, test.WLt0(), series->StaticWaterlevel()).isEmpty())
        return {};
    return StoredText("the water level at t=0 equals the static water level");
}

// --- Relations between two values.

// The times of the series a correction of the test applies to: every
// water-level series for a global correction, the series that holds it
// for its own.
TCorrectionTimes SeriesTimes(const TTimeWaterlevel &series, TCorrectionTimes times = {})
{
    for (int i = 0; i < series.Count(); ++i)
        if (const TDatapoint *point = series.Point(i))
            times.Add(point->X());
    return times;
}

// Calls visit(series) for every water-level series of the test.
template <typename Visit> void ForEachSeries(const TTest &test, Visit visit)
{
    if (const TMRVObjectlist *list = test.WaterlevelList()) {
        for (int i = 0; i < list->Count(); ++i)
            if (const auto *series = list->ItemAs<TTimeWaterlevel>(i))
                visit(*series);
    } else if (const TTimeWaterlevel *series = test.Waterlevel()) {
        visit(*series);
    }
}

// Calls visit(test, correction, times) for every data correction of the
// project with the times of the data it applies to.
template <typename Visit> void ForEachCorrection(const TProject &project, Visit visit)
{
    ForEachTest(project, [&](const TTest &test) {
        TCorrectionTimes all;
        ForEachSeries(test, [&](const TTimeWaterlevel &series) {
            all = SeriesTimes(series, all);
            const TMRVObjectlist *own = series.Corrections();
            for (int i = 0; own && i < own->Count(); ++i)
                if (const auto *c = own->ItemAs<TDataCorrection>(i))
                    visit(test, *c, SeriesTimes(series));
        });
        const TMRVObjectlist *global = test.GlobalCorrections();
        for (int i = 0; global && i < global->Count(); ++i)
            if (const auto *c = global->ItemAs<TDataCorrection>(i))
                visit(test, *c, all);
    });
}

void AddRelationRules(std::vector<TValueRule> &rules)
{
    // A method parameter's value lies inside its own range (a range set
    // around it moves it inside).
    rules.push_back({"param.insideRange", TValueRange{}, [](const TProject &project, const TValueVisitor &visit) {
                         ForEachAnalysis(project, [&](const TTest &test, const TAnalysis &analysis) {
                             for (int d = 0; d < analysis.Count(); ++d) {
                                 const TAnalysisDatalist *set = analysis.Datalist(d);
                                 for (int i = 0; set && i < set->ParamCount(); ++i)
                                     if (const TMethodParam *p = set->Param(i); p && p->Visible())
                                         visit(QStringLiteral("%1, %2, %3").arg(test.Name(), analysis.Name(),
                                                                                p->ShortName()),
                                               p->Value(),
                                               ParamOutsideRangeProblem(p->ShortName(), p->Value(), p->MinValue(),
                                                                        p->MaxValue()));
                             }
                         });
                     }});
    // A logarithmic correction is defined at every time of the data it
    // applies to: B + C·t > 0.
    rules.push_back({"correction.logArgument", TValueRange{}, [](const TProject &project, const TValueVisitor &visit) {
                         ForEachTest(project, [&](const TTest &test) {
                             const auto check = [&](const TDataCorrection *c, const TCorrectionTimes &times) {
                                 if (c && c->CorrectionType() == ctLogarithmic)
                                     visit(test.Name() + QLatin1String(" / ") + c->Name(), c->C(),
                                           LogCorrectionProblem(QStringLiteral("C"), c->B(), c->C(), times,
                                                                test.StrTime()));
                             };
                             TCorrectionTimes all;
                             ForEachSeries(test, [&](const TTimeWaterlevel &series) {
                                 all = SeriesTimes(series, all);
                                 const TMRVObjectlist *own = series.Corrections();
                                 for (int i = 0; own && i < own->Count(); ++i)
                                     check(own->ItemAs<TDataCorrection>(i), SeriesTimes(series));
                             });
                             const TMRVObjectlist *global = test.GlobalCorrections();
                             for (int i = 0; global && i < global->Count(); ++i)
                                 check(global->ItemAs<TDataCorrection>(i), all);
                         });
                     }});
    // A periodic correction with a negative power D divides by
    // sin(B + C·t), which is not 0 at any time of the data it applies to.
    rules.push_back({"correction.periodicDefined", TValueRange{},
                     [](const TProject &project, const TValueVisitor &visit) {
                         ForEachCorrection(project, [&](const TTest &test, const TDataCorrection &c,
                                                        const TCorrectionTimes &times) {
                             if (c.CorrectionType() == ctPeriodic)
                                 visit(test.Name() + QLatin1String(" / ") + c.Name(), c.D(),
                                       PeriodicCorrectionProblem(QStringLiteral("D"), c.B(), c.C(), c.D(), times,
                                                                 test.StrTime()));
                         });
                     }});
}

// --- The contour map's levels, the regional flow, the tile server, the
// graph templates and the settings file.

// Visits a value of the project's contour map, with the relation it breaks.
template <typename Get> auto EachContourMap(Get get)
{
    return [get](const TProject &project, const TValueVisitor &visit) {
        if (const TVXMapWithStreamLines *map = project.ContourMap())
            get(*map, [&](double value, const QString &relation) {
                visit(StoredText("contour map"), value, relation);
            });
    };
}

// Nothing of a project holds the value (a setting of the program, a value
// of a graph template applied once): its rule is asked where it is read.
void NoProjectValue(const TProject &, const TValueVisitor &) {}

void AddMapAndSettingsRules(std::vector<TValueRule> &rules)
{
    // The spacing of the contour levels, in metres: the levels step upwards
    // from the minimum, a spacing of 0 or below gives none.
    rules.push_back({"map.contourDistance", TValueRange::Positive(),
                     EachContourMap([](const TVXMapWithStreamLines &map, const auto &visit) {
                         visit(map.ZAutoDist() ? NaN : map.ZDist(), QString());
                     })});
    // The lowest and highest contour level, and the bounds of the colour
    // shading: a minimum set by hand lies at or below a maximum set by hand
    // (equal levels give one contour at that value, equal colour bounds a
    // map in the two threshold colours).
    rules.push_back({"map.contourLevels", TValueRange{},
                     EachContourMap([](const TVXMapWithStreamLines &map, const auto &visit) {
                         const bool both = !map.ZAutoMin() && !map.ZAutoMax();
                         visit(map.ZAutoMin() ? NaN : map.ZMin(),
                               both && !(map.ZMin() <= map.ZMax())
                                   ? StoredText("the minimum %1 is above the maximum %2")
                                         .arg(FloatToStr(map.ZMin()), FloatToStr(map.ZMax()))
                                   : QString());
                     })});
    rules.push_back({"map.colorLevels", TValueRange{},
                     EachContourMap([](const TVXMapWithStreamLines &map, const auto &visit) {
                         const bool both = !map.ZColorMinAuto() && !map.ZColorMaxAuto();
                         visit(map.ZColorMinAuto() ? NaN : map.ZColorMin(),
                               both && !(map.ZColorMin() <= map.ZColorMax())
                                   ? StoredText("the colour minimum %1 is above the maximum %2")
                                         .arg(FloatToStr(map.ZColorMin()), FloatToStr(map.ZColorMax()))
                                   : QString());
                     })});
    // The size of the site map on the report page set by hand, in 0.1 mm:
    // at least 10 mm (a smaller number means the automatic size), and at
    // most the room the paper in use gives it (a relation the side bar
    // asks with the paper).
    rules.push_back({"map.size", TValueRange::Between(100, std::numeric_limits<int>::max()),
                     [](const TProject &p, const TValueVisitor &visit) {
                         visit(StoredText("site map width"), p.MapWidthAuto() ? NaN : double(p.MapWidth()), QString());
                         visit(StoredText("site map height"), p.MapHeightAuto() ? NaN : double(p.MapHeight()),
                               QString());
                     }});
    // The contour lines' width in pixels (0 the thinnest line), the least
    // distance between their labels in 0.1 mm (the dialog shows mm), the
    // transparency of the colour shading in percent, and the intervals of
    // the contour grid a side.
    rules.push_back({"map.contourLineWidth", TValueRange::Between(0, 100),
                     EachContourMap([](const TVXMapWithStreamLines &map, const auto &visit) {
                         visit(map.LineWidth(), QString());
                     })});
    rules.push_back({"map.labelDistance", TValueRange::Between(10, 10000),
                     EachContourMap([](const TVXMapWithStreamLines &map, const auto &visit) {
                         visit(map.LineLabelDist(), QString());
                     })});
    rules.push_back({"map.transparency", TValueRange::Between(0, 100),
                     EachContourMap([](const TVXMapWithStreamLines &map, const auto &visit) {
                         visit(map.Transparency(), QString());
                     })});
    rules.push_back({"map.contourGrid", TValueRange::Between(10, 10000), NoProjectValue});
    // A coordinate or a head on the map (a known location of the regional
    // flow, the map's origin, a corner of a map image): any finite number.
    rules.push_back({"map.coordinate", TValueRange{}, NoProjectValue});
    // The map's scale 1:n, and the UTM zone (below 1, as -1 of a new
    // project: none given).
    rules.push_back({"map.scale", TValueRange::Positive(), [](const TProject &p, const TValueVisitor &visit) {
                         visit(StoredText("site map"), p.MapScale(), QString());
                     }});
    rules.push_back({"map.utmZone", TValueRange::Between(-1, 60), [](const TProject &p, const TValueVisitor &visit) {
                         visit(StoredText("site map"), p.UTMZone(), QString());
                     }});
    // The seed points of the stream lines: their distance from a well and
    // how many a well gets.
    rules.push_back({"map.seedDistance", TValueRange::Positive(), NoProjectValue});
    rules.push_back({"map.seedCount", TValueRange::Between(1, 36), NoProjectValue});
    // The regional flow: its direction as an azimuth in degrees (0 = north,
    // clockwise, below a full turn) and the gradient of the groundwater
    // surface along it (a negative one would be the opposite direction).
    rules.push_back({"map.flowDirection", {0, 360, true, false}, [](const TProject &p, const TValueVisitor &visit) {
                         visit(StoredText("regional flow"), p.GWS_Direction(), QString());
                     }});
    rules.push_back({"map.flowGradient", TValueRange::NotNegative(), [](const TProject &p, const TValueVisitor &visit) {
                         visit(StoredText("regional flow"), p.GWS_Gradient(), QString());
                     }});
    // The tile server: the edge of a tile in pixels (tile schemes use 256
    // or 512; a few pixels would ask thousands of tiles for one map) and the
    // zoom levels it offers, those a tile scheme addresses (the levels of
    // "map.tileZoom").
    rules.push_back({"tileServer.tileSize", TValueRange::Between(64, 1024), NoProjectValue});
    rules.push_back({"tileServer.zoom", TValueRange::Between(0, 30), NoProjectValue});
    // A chart of an analysis, as its side bar and a graph template set it:
    // the size of a data set's markers and the width of its lines in
    // points, the chart's margins in 0.1 mm (up to 1 m) and the segments
    // of an axis.
    rules.push_back({"chart.markerSize", TValueRange::Between(0, 100), NoProjectValue});
    rules.push_back({"chart.lineWidth", TValueRange::Between(1, 100), NoProjectValue});
    rules.push_back({"chart.margin", TValueRange::Between(0, 10000), NoProjectValue});
    rules.push_back({"chart.axisSegments", TValueRange::Between(1, 100), NoProjectValue});
    // The discharge chart's share of the analysis chart's height in percent.
    rules.push_back({"chart.dischargeShare", TValueRange::Between(1, 99), NoProjectValue});
    // The discharge from which the well efficiency's chart marks the
    // threshold, as its side bar sets it: a rate, so above 0.
    rules.push_back({"wellEfficiency.thresholdQ", TValueRange::Positive(), NoProjectValue});
    // The skin dialog's dimensionless wellbore storage CD(A) and skin
    // factor, from which it works out the other.
    rules.push_back({"skin.wellboreStorage", TValueRange::Positive(), NoProjectValue});
    rules.push_back({"skin.factor", TValueRange::Between(-5, 20), NoProjectValue});
    // A type curve's line width in pixels and the place of its label on
    // the (logarithmic) tD axis; the number of aquifers of a multi-layer
    // system; the decimals of a display format built in its dialog.
    rules.push_back({"typeCurve.lineWidth", TValueRange::Between(0, 20), NoProjectValue});
    rules.push_back({"typeCurve.labelPosition", TValueRange::Positive(), NoProjectValue});
    rules.push_back({"multiLayer.aquifers", TValueRange::Between(1, 100), NoProjectValue});
    rules.push_back({"format.decimals", TValueRange::Between(0, 15), NoProjectValue});
    // A data correction's coefficients A, B and C (any finite number) and
    // its exponent D.
    rules.push_back({"correction.coefficient", TValueRange{}, NoProjectValue});
    rules.push_back({"correction.exponent", TValueRange::Between(-10, 10), NoProjectValue});
    // A Lugeon test's pressure steps, the flow readings of a step and the
    // decimals its page shows.
    rules.push_back({"lugeon.steps", TValueRange::Between(1, 30), NoProjectValue});
    rules.push_back({"lugeon.readings", TValueRange::Between(1, 15), NoProjectValue});
    rules.push_back({"lugeon.digits", TValueRange::Between(0, 12), NoProjectValue});
    // The Lugeon summary report's layout in 0.1 mm, as the settings keep it
    // (its dialog shows whole mm): the widths of its columns "Test
    // Interval" and "Result" and the height of a row. Each column holds its
    // heading's words and a depth (20 mm at least), a row at least one line
    // of them; the page of the paper in use limits them further, a
    // relation the dialog asks with the paper.
    rules.push_back({"report.lugeonColumn1", TValueRange::Between(200, 1000), NoProjectValue});
    rules.push_back({"report.lugeonColumn3", TValueRange::Between(200, 2000), NoProjectValue});
    rules.push_back({"report.lugeonRowHeight", TValueRange::Between(200, 2500), NoProjectValue});
    // A measured series: a time and a water level (or drawdown) take any
    // finite number. A discharge series's time ends a step of pumping that
    // began at time 0, and its rate is 0 (a pause) or more.
    rules.push_back({"series.time", TValueRange{}, NoProjectValue});
    rules.push_back({"series.level", TValueRange{}, NoProjectValue});
    rules.push_back({"discharge.time", TValueRange::NotNegative(), NoProjectValue});
    rules.push_back({"discharge.rate", TValueRange::NotNegative(), NoProjectValue});
    // A constant discharge rate, the aquifer's thickness: above 0. The
    // position of a horizontal well's observation: any finite number.
    rules.push_back({"discharge.constantRate", TValueRange::Positive(), NoProjectValue});
    rules.push_back({"test.thickness", TValueRange::Positive(), NoProjectValue});
    rules.push_back({"series.horzWellPosition", TValueRange{}, NoProjectValue});
    // The coefficient C of the specific capacity's line: above 0.
    rules.push_back({"specificCapacity.C", TValueRange::Positive(), NoProjectValue});
    // The L-spacing of the derivative's smoothing, in log cycles.
    rules.push_back({"derivative.lSpacing", TValueRange::Between(0, 0.5), NoProjectValue});
    // A font's size in points, as the font dialog takes it and the settings
    // file keeps it: from the smallest print that still reads to a title
    // four times the largest the program draws.
    rules.push_back({"font.size", TValueRange::Between(4, 96), NoProjectValue});
    // A measured value of a series a dialog takes (a time, a pressure, a
    // level): any finite number.
    rules.push_back({"series.value", TValueRange{}, NoProjectValue});
    // A logger import: the first row read, and the least change of the time
    // (s) or of the data between the rows it keeps.
    rules.push_back({"import.startRow", TValueRange::Between(1, std::numeric_limits<int>::max()), NoProjectValue});
    rules.push_back({"import.timeStep", TValueRange::Positive(), NoProjectValue});
    rules.push_back({"import.dataStep", TValueRange::Positive(), NoProjectValue});
    // A Lugeon test's gauge pressure of a step and a reading of its flow
    // meter: neither is below 0. A gauge at the surface adds the column of
    // water down to the water table, so a step at 0 is fed by gravity and
    // has its Lugeon value; a step whose head at the section is not above
    // 0 keeps its readings and the page names it (the Lugeon value divides
    // by that head).
    rules.push_back({"lugeon.pressure", TValueRange::NotNegative(), NoProjectValue});
    rules.push_back({"lugeon.flowReading", TValueRange::NotNegative(), NoProjectValue});
    // The depth to the groundwater and the height of the pressure gauge of
    // a Lugeon test: any finite number (a gauge may stand above ground).
    rules.push_back({"lugeon.depthToWater", TValueRange{}, NoProjectValue});
    rules.push_back({"lugeon.gaugePosition", TValueRange{}, NoProjectValue});
    // The steps of the discharge an extrapolation takes: a line needs two.
    rules.push_back({"extrapolation.steps", TValueRange::Between(2, std::numeric_limits<int>::max()), NoProjectValue});
    // The data filter's steps: the time (in seconds) and the change of the
    // water level (in metres) between points kept, and the points a decade
    // of time keeps.
    rules.push_back({"filter.timeStep", TValueRange::Positive(), NoProjectValue});
    rules.push_back({"filter.drawdownStep", TValueRange::Positive(), NoProjectValue});
    rules.push_back({"filter.pointsPerDecade", TValueRange::Between(1, 10000), NoProjectValue});
    // The constants of the options dialog: the density of water in kg/m³
    // and the gravitational acceleration in m/s² above 0, the confidence
    // of the t-test in percent inside 0 to 100.
    rules.push_back({"settings.waterDensity", TValueRange::Positive(), NoProjectValue});
    rules.push_back({"settings.gravity", TValueRange::Positive(), NoProjectValue});
    rules.push_back({"settings.confidence", {0, 100, false, false}, NoProjectValue});
    // The place of a report user field, in mm from the corner of the
    // page's frame, either way (it may stand in the margin): at most the
    // largest paper's length, A3's 420 mm.
    rules.push_back({"settings.userFieldPosition", TValueRange::Between(-420, 420), NoProjectValue});
    // The settings file, as the options dialog and the report tab offer
    // them: the report's font size 6 to 14 points (the report tab keeps it
    // there).
    rules.push_back({"settings.reportFontSize", TValueRange::Between(6, 14), NoProjectValue});
    // The factor of the report's row heights: the report tab's buttons step
    // it by 0.1 from 0.9 (rows no lower than their text); a row 100 times
    // the height of a line of the report's smallest font (about 2 mm) is as
    // high as half of the largest paper's page (A3), beyond which a table
    // holds no row.
    rules.push_back({"settings.reportRowHeight", TValueRange::Between(0.9, 100), NoProjectValue});
    // The page margins in 0.1 mm: the options spin's 0 to 100 mm. The logo
    // (none, small, large), the report's columns as a bit set of its twelve
    // columns, the data columns of a trend page (1 or 2).
    rules.push_back({"settings.reportMargin", TValueRange::Between(0, 1000), NoProjectValue});
    rules.push_back({"settings.logoStyle", TValueRange::Between(0, 2), NoProjectValue});
    rules.push_back({"settings.reportColumns", TValueRange::Between(0, 4095), NoProjectValue});
    rules.push_back({"settings.dataColumns", TValueRange::Between(1, 2), NoProjectValue});
    // The options spins: autosave every 0 to 60 minutes, 0 to 100 backup
    // files, the parameter factor 1.01 to 2.0.
    rules.push_back({"settings.autoSaveMinutes", TValueRange::Between(0, 60), NoProjectValue});
    rules.push_back({"settings.backupFiles", TValueRange::Between(0, 100), NoProjectValue});
    rules.push_back({"settings.paramFactor", TValueRange::Between(1.01, 2), NoProjectValue});
    // The fit's iteration limit as the options dialog's spin offers it (100
    // to 100000), and as the settings file keeps it: any count from 1 (a
    // file of an earlier version may hold 50; a fit of no iteration never
    // moves).
    rules.push_back({"settings.maxIterations", TValueRange::Between(100, 100000), NoProjectValue});
    rules.push_back({"settings.storedIterations", TValueRange::Between(1, std::numeric_limits<int>::max()),
                     NoProjectValue});
    // The fit's tolerance: any number above 0 (the spread of the simplex
    // is never below 0, so a tolerance of 0 or less never ends a fit).
    rules.push_back({"settings.fitTolerance", TValueRange::Positive(), NoProjectValue});
    // The validity line u of the straight-line methods: the options spin's
    // 0.01 to 0.1. The scatter window's size in pixels: from a window that
    // still shows its chart to one of ten thousand pixels. The factor the
    // map tiles are scaled by: above 0, at most 16 (1 or 2 as the options
    // set it).
    rules.push_back({"settings.cjCondition", TValueRange::Between(0.01, 0.1), NoProjectValue});
    rules.push_back({"settings.windowSize", TValueRange::Between(100, 10000), NoProjectValue});
    rules.push_back({"settings.mapUpscale", {0, 16, false, true}, NoProjectValue});
    // The tile cache's size in MiB above which closing the program offers
    // to delete it: any whole number from 0 (0 offers it whenever tiles are
    // cached).
    rules.push_back({"settings.tileCacheMB", TValueRange::Between(0, std::numeric_limits<int>::max()), NoProjectValue});
    // A colour: every 32-bit value names one (an RGB value, a system colour
    // or none), so its rule holds every number.
    rules.push_back({"settings.colour", TValueRange{}, NoProjectValue});
    // A marker's shape (of the shapes a chart draws), the contouring
    // script's gridding method (1 or 2) and map type (contour plot,
    // wireframe, surface).
    rules.push_back({"settings.markerShape", TValueRange::Between(0, 7), NoProjectValue});
    rules.push_back({"settings.griddingMethod", TValueRange::Between(1, 2), NoProjectValue});
    rules.push_back({"settings.surferMapType", TValueRange::Between(0, 2), NoProjectValue});
    // The size of an analysis chart set by hand, in 0.1 mm: from 1 mm (0 or
    // less in the side bar means the automatic size) up to 1 m, and at most
    // the room the paper in use gives it (a relation the side bar asks with
    // the paper; the report draws a size stored on larger paper at the
    // limit of the paper in use).
    rules.push_back({"chart.size", TValueRange::Between(10, 10000), NoProjectValue});
}

std::vector<TValueRule> MakeRules()
{
    std::vector<TValueRule> rules;
    // The first well and the first Lugeon test, for planting a value.
    const auto firstWell = [](TProject &project) { return project.Wells()->Count() > 0 ? project.Well(0) : nullptr; };
    const auto plantWell = [firstWell](void (TWell::*setter)(double)) {
        return [firstWell, setter](TProject &project, double value) {
            TWell *well = firstWell(project);
            if (well)
                (well->*setter)(value);
            return well != nullptr;
        };
    };
    const auto firstLugeonTest = [](TProject &project) -> TLugeonTest * {
        for (TObject *item : project)
            if (auto *test = dynamic_cast<TLugeonTest *>(item))
                return test;
        return nullptr;
    };
    const auto plantLugeon = [firstLugeonTest](std::function<void(TLugeonTest &, double)> set) {
        return [firstLugeonTest, set](TProject &project, double metres) {
            TLugeonTest *test = firstLugeonTest(project);
            if (test)
                set(*test, Convert(metres, Units::m, test->Unit_L()));
            return test != nullptr;
        };
    };
    // A bore's dip from the vertical: a bore that turns past the horizontal
    // would give the Lugeon section negative vertical depths.
    rules.push_back({"well.dip", {0, 90, true, false}, EachWell([](const TWell &w) { return w.Dip(); }),
                     plantWell(&TWell::SetDip)});
    // A well's elevation and its benchmark are altitudes above mean sea
    // level, in metres: every place of the Earth's surface lies between the
    // deepest ocean trench (about -11 km) and the highest summit (about
    // 8.8 km). A number beyond is a typing or unit mistake (a length in mm,
    // a coordinate in the wrong column) that would set the wells' heads
    // apart by kilometres.
    const TValueRange altitude = TValueRange::Between(-11000, 9000);
    rules.push_back({"well.elevation", altitude, EachWell([](const TWell &w) { return w.Altitude(); }),
                     plantWell(&TWell::SetAltitude)});
    rules.push_back({"well.benchmark", altitude, EachWell([](const TWell &w) { return w.BenchmarkAlt(); }),
                     plantWell(&TWell::SetBenchmarkAlt)});
    // A horizontal well's direction from north, in degrees: an axis, so
    // 0 and 180 are the same line. The well folds every finite direction it
    // is given into [0, 180) (a typed 270 is the line of 90); a project file
    // keeps the direction as it was stored, so an older file may hold one
    // outside, which the walk names. No plant: every setter folds.
    rules.push_back({"well.direction", {0, 180, true, false}, EachWell([](const TWell &w) { return w.Direction(); })});

    // Wells and Lugeon tests: the construction of a well, and the geometry
    // a Lugeon test computes its results from.
    // A well's construction lengths hold 0 where none is given (the wells
    // grid shows them empty): 0 is visited as a missing value.
    const auto given = [](double metres) { return metres == 0 ? std::numeric_limits<double>::quiet_NaN() : metres; };
    rules.push_back({"well.screenRadius", TValueRange::Positive(),
                     EachWell([given](const TWell &w) { return given(w.ScreenRadius()); }), plantWell(&TWell::SetScreenRadius)});
    rules.push_back({"well.screenLength", TValueRange::Positive(),
                     EachWell([given](const TWell &w) { return given(w.ScreenLength()); }), plantWell(&TWell::SetScreenLength)});
    rules.push_back({"well.casingRadius", TValueRange::Positive(),
                     EachWell([given](const TWell &w) { return given(w.CasingRadius()); }), plantWell(&TWell::SetCasingRadius)});
    rules.push_back({"well.boreholeRadius", TValueRange::Positive(),
                     EachWell([given](const TWell &w) { return given(w.BoringRadius()); }), plantWell(&TWell::SetBoringRadius)});
    // b, from the top of the aquifer to the bottom of the screen, may be 0.
    rules.push_back({"well.bValue", TValueRange::NotNegative(), EachWell([](const TWell &w) { return w.BValue(); }),
                     plantWell(&TWell::SetBValue)});
    // The porosity of the gravel pack as a fraction (the grid shows percent).
    rules.push_back({"well.gravelPorosity", TValueRange::Between(0, 1),
                     EachWell([](const TWell &w) { return w.GravelPorosity(); }), plantWell(&TWell::SetGravelPorosity)});
    // A Lugeon test's lengths in use, in metres: the interval is longer than
    // 0, both radii are greater than 0, and the radius of the test section
    // lies inside the radius of influence (the conductivity takes the
    // logarithm of their ratio).
    rules.push_back({"lugeon.intervalLength", TValueRange::Positive(),
                     EachLugeonTest([](const TLugeonTest &t) { return t.Geometry().IntervalLength; }),
                     plantLugeon([](TLugeonTest &t, double v) { t.SetIntervalBottom(t.IntervalTop() + v); })});
    rules.push_back({"lugeon.sectionRadius", TValueRange::Positive(),
                     EachLugeonTest(
                         [](const TLugeonTest &t) { return t.Geometry().SectionRadius; },
                         [](const TLugeonTest &t) {
                             const TLugeonTest::TGeometry g = t.Geometry();
                             return TLugeonTest::GeometryFaults(g) & TLugeonTest::gfSectionNotInside
                                        ? t.GeometryProblem({std::numeric_limits<double>::quiet_NaN(), g.SectionRadius,
                                                             g.RadiusOfInfluence})
                                        : QString();
                         }),
                     plantLugeon([](TLugeonTest &t, double v) {
                         t.SetUseBoreholeRadius(false);
                         t.SetRadiusTestSection(v);
                     })});
    rules.push_back({"lugeon.radiusOfInfluence", TValueRange::Positive(),
                     EachLugeonTest([](const TLugeonTest &t) { return t.Geometry().RadiusOfInfluence; }),
                     plantLugeon([](TLugeonTest &t, double v) {
                         t.SetUseLAsRadius(false);
                         t.SetRadiusOfInfluence(v);
                     })});

    AddAnalysisRules(rules);

    // Step and slug tests, and the site map.
    // The discharge of a discharge - water level pair: the well losses
    // divide the drawdown by it, so a pair is a step of pumping (a pause has
    // no specific drawdown).
    rules.push_back({"discharge.pairs.rate", TValueRange::Positive(), [](const TProject &p, const TValueVisitor &visit) {
                         EachTest<TPumptest>(p, [&](const TPumptest &test) {
                             const TDatalist *pairs = test.DischargeWaterlevel();
                             for (int i = 0; pairs && i < pairs->Count(); ++i)
                                 if (const auto *point = pairs->ItemAs<TDatapoint>(i))
                                     visit(test.Name(), point->X(), QString());
                         });
                     }});
    // A step's interval and point count of the step-test extrapolation: the
    // interval is a time after the step's start, the line needs two points.
    rules.push_back({"extrapolation.interval", TValueRange::Positive(),
                     [](const TProject &p, const TValueVisitor &visit) {
                         EachTest<TPumptest>(p, [&](const TPumptest &test) {
                             const TMRVObjectlist *steps = test.QWLExtrapolate();
                             for (int i = 0; steps && i < steps->Count(); ++i)
                                 if (const auto *point = steps->ItemAs<TDatapoint>(i))
                                     visit(test.Name(), point->X(), QString());
                         });
                     }});
    rules.push_back({"extrapolation.points", TValueRange::Between(2, std::numeric_limits<int>::max()),
                     [](const TProject &p, const TValueVisitor &visit) {
                         EachTest<TPumptest>(p, [&](const TPumptest &test) {
                             const TMRVObjectlist *steps = test.QWLExtrapolate();
                             for (int i = 0; steps && i < steps->Count(); ++i)
                                 if (const auto *point = steps->ItemAs<TDatapoint>(i))
                                     visit(test.Name(), point->Y(), QString());
                         });
                     }});
    // A slug test's water level at t = 0 differs from its static level: the
    // difference is the slug's initial change, which every model scales by.
    rules.push_back({"slug.levelAtStart", TValueRange{}, [](const TProject &p, const TValueVisitor &visit) {
                         EachTest<TSlugtest>(p, [&](const TSlugtest &test) {
                             visit(test.Name(), test.WLt0(), SlugStartRelation(test));
                         });
                     }});
    // The slug volume of the sand-pack estimate.
    rules.push_back({"slug.volume", TValueRange::Positive(), [](const TProject &p, const TValueVisitor &visit) {
                         EachTest<TSlugtest>(p, [&](const TSlugtest &test) {
                             for (int i = 0; i < test.AnalysisList()->Count(); ++i)
                                 if (const TAnalysis *analysis = test.Analysis(i))
                                     if (const TBinkhorstSettings *settings = analysis->BinkhorstSettings())
                                         visit(test.Name() + QLatin1String(" / ") + analysis->Name(),
                                               settings->SlugVol(), QString());
                         });
                     }});
    // The site map's well symbol (its radius) and stream lines (their
    // width), in 0.1 mm: nothing is drawn below 0.1 mm, and beyond 10 cm
    // the symbol or line hides the map. The symbol with its cross lies
    // inside the map's frame, a relation the side bar asks with the map's
    // size (a symbol the frame no longer holds is drawn at the most it
    // holds).
    rules.push_back({"map.symbolSize", TValueRange::Between(1, 1000),
                     [](const TProject &p, const TValueVisitor &visit) {
                         visit(StoredText("site map"), p.MapSymbolSize(), QString());
                     }});
    rules.push_back({"map.streamlineWidth", TValueRange::Between(1, 1000),
                     [](const TProject &p, const TValueVisitor &visit) {
                         visit(StoredText("site map"), p.StreamLineWidth(), QString());
                     }});
    // The zoom level of the map tiles: the levels a tile scheme addresses;
    // the tile server in force offers its own part of them.
    rules.push_back({"map.tileZoom", TValueRange::Between(0, 30), [](const TProject &p, const TValueVisitor &visit) {
                         visit(StoredText("site map"), p.TilesDetailsLevel(), QString());
                     }});
    // The time of the drawdown a contour map shows, in seconds after the
    // start of pumping.
    rules.push_back({"map.contourTime", TValueRange::Positive(), [](const TProject &p, const TValueVisitor &visit) {
                         visit(StoredText("contour map"), p.ContourTime(), QString());
                     }});
    AddRelationRules(rules);
    AddMapAndSettingsRules(rules);
    return rules;
}

} // namespace

const std::vector<TValueRule> &ValueRules()
{
    static const std::vector<TValueRule> rules = MakeRules();
    return rules;
}

const TValueRule &ValueRule(std::string_view id)
{
    for (const TValueRule &rule : ValueRules())
        if (rule.Id == id)
            return rule;
    qFatal("no value rule \"%.*s\"", static_cast<int>(id.size()), id.data());
}

QString ValueRuleProblem(std::string_view id, const QString &field, const QString &text, double value)
{
    return RangeProblem(field, text, value, ValueRule(id).Range);
}

const TValueRule *MethodParamRule(const QString &shortName)
{
    const std::string name = shortName.toStdString();
    for (const TParamKind &kind : ParamKinds())
        if (std::find(kind.ShortNames.begin(), kind.ShortNames.end(), name) != kind.ShortNames.end())
            return &ValueRule(kind.Id);
    return nullptr;
}

std::string_view MethodParamFieldRule(const QString &shortName)
{
    const TValueRule *rule = MethodParamRule(shortName);
    return rule ? rule->Id : std::string_view("param.insideRange");
}

QString AxisLimitsProblem(bool log, bool minAuto, double min, bool maxAuto, double max, const QString &minField,
                          const QString &maxField, const QString &minText, const QString &maxText, bool maxChanged)
{
    if (log && !minAuto)
        if (QString problem = RangeProblem(minField, minText, min, TValueRange::Positive()); !problem.isEmpty())
            return problem;
    if (log && !maxAuto)
        if (QString problem = RangeProblem(maxField, maxText, max, TValueRange::Positive()); !problem.isEmpty())
            return problem;
    if ((minAuto && maxAuto) || std::isnan(min) || std::isnan(max))
        return {};
    if (maxChanged && !maxAuto)
        return RangeProblem(maxField, maxText, max, TValueRange::Above(min));
    if (!minAuto)
        return RangeProblem(minField, minText, min, TValueRange::Below(max));
    return RangeProblem(maxField, maxText, max, TValueRange::Above(min));
}

QString SlugStartLevelProblem(const QString &field, const QString &text, double levelAtStart, double staticLevel)
{
    if (std::isnan(levelAtStart) || std::isnan(staticLevel) || levelAtStart != staticLevel)
        return {};
    return QCoreApplication::translate("TypedNumber", "%1: %2 makes the water level at t=0 equal to the "
                                                      "static water level; the two must differ by the change the slug "
                                                      "made.")
        .arg(field, text.trimmed());
}

QStringList ValueRuleViolations(const TProject &project)
{
    QStringList lines;
    for (const TValueRule &rule : ValueRules()) {
        const QString id = QString::fromLatin1(rule.Id.data(), static_cast<qsizetype>(rule.Id.size()));
        rule.Each(project, [&](const QString &where, double value, const QString &relation) {
            if (!rule.Range.Contains(value))
                lines << QStringLiteral("%1 at %2: %3 is not %4")
                             .arg(id, where, FloatToStr(value), RangeText(rule.Range));
            else if (!relation.isEmpty())
                lines << QStringLiteral("%1 at %2: %3").arg(id, where, relation);
        });
    }
    return lines;
}

void TCorrectionTimes::Add(double t)
{
    if (!std::isnan(t))
        Times.push_back(t);
    if (t == 0)
        AtZero = true;
    if (t == 0 || std::isnan(t))
        return;
    if (!(First <= t))
        First = t;
    if (!(Last >= t))
        Last = t;
}

QString LogCorrectionProblem(const QString &field, double B, double C, const TCorrectionTimes &times,
                             const QString &timeUnit)
{
    if (times.Empty() || std::isnan(B) || std::isnan(C))
        return {};
    const auto argument = [&](double t) { return B + C * t; };
    if (argument(times.First) > 0 && argument(times.Last) > 0)
        return {}; // a line above 0 at both ends is above 0 between them
    // The times where B + C·t is 0 or less: one end of the span, up to the
    // time where the line crosses 0.
    double from = times.First, to = times.Last;
    if (C > 0)
        to = std::min(to, -B / C);
    else if (C < 0)
        from = std::max(from, -B / C);
    const QString unit = timeUnit.isEmpty() ? QString() : QLatin1Char(' ') + timeUnit;
    return QCoreApplication::translate("TypedNumber",
                                       "%1: with B = %2 and C = %3, B + C·t is 0 or less at the data's times from "
                                       "%4 to %5%6, where the logarithm has no value. B + C·t must be greater than 0 "
                                       "at every time of the data (%7 to %8%6).")
        .arg(field, FloatToStr(B), FloatToStr(C), FormatFloat(QStringLiteral("0.###"), from),
             FormatFloat(QStringLiteral("0.###"), to), unit, FormatFloat(QStringLiteral("0.###"), times.First),
             FormatFloat(QStringLiteral("0.###"), times.Last));
}

QString PeriodicCorrectionProblem(const QString &field, double B, double C, double D, const TCorrectionTimes &times,
                                  const QString &timeUnit)
{
    if (std::isnan(B) || std::isnan(C) || std::isnan(D) || RoundHalfEven(D) >= 0 || (times.Empty() && !times.AtZero))
        return {};
    // The data's times, 0 included where the data hold it.
    double first = times.Empty() ? 0.0 : times.First, last = times.Empty() ? 0.0 : times.Last;
    if (times.AtZero) {
        first = std::min(first, 0.0);
        last = std::max(last, 0.0);
    }
    // The correction has a value at every reading where the sine is not 0
    // (the sine may pass 0 between two readings). A sine within the rounding
    // of B + C·t of 0 (sin(π) is 1.2E-16 in doubles) counts as 0, as does
    // one whose power overflows. The first reading where it has none is
    // named.
    const double power = double(RoundHalfEven(D));
    const auto undefinedAt = [&](double t) {
        const double x = B + C * t, sine = std::sin(x);
        const bool zero = std::fabs(sine) <= 8 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(x));
        return zero || !std::isfinite(std::pow(sine, power));
    };
    const QString unit = timeUnit.isEmpty() ? QString() : QLatin1Char(' ') + timeUnit;
    // Every corrected drawdown is counted from the correction's value at
    // time 0, whether or not the data hold a reading there: without a value
    // at 0 each reading of the series would lose its value.
    if (!times.AtZero && undefinedAt(0))
        return QCoreApplication::translate("TypedNumber",
                                           "%1: with B = %2 and D = %3, sin(B + C·t) is 0 at the time 0, where the "
                                           "power D of it has no value; every corrected drawdown is counted from the "
                                           "correction's value at the time 0. With a negative D, sin(B) must not be "
                                           "0.")
            .arg(field, FloatToStr(B), QString::number(RoundHalfEven(D)));
    double at = NaN;
    for (const double t : times.Times)
        if (undefinedAt(t) && !(at <= t))
            at = t;
    if (std::isnan(at))
        return {};
    return QCoreApplication::translate("TypedNumber",
                                       "%1: with B = %2, C = %3 and D = %4, sin(B + C·t) is 0 at the data's time "
                                       "%5%6, where the power D of it has no value. With a negative D, sin(B + C·t) "
                                       "must not be 0 at any time of the data (%7 to %8%6).")
        .arg(field, FloatToStr(B), FloatToStr(C), QString::number(RoundHalfEven(D)),
             FormatFloat(QStringLiteral("0.###"), at), unit, FormatFloat(QStringLiteral("0.###"), first),
             FormatFloat(QStringLiteral("0.###"), last));
}

QString ParamOutsideRangeProblem(const QString &shortName, double value, double min, double max)
{
    if (std::isnan(value) || (value >= min && value <= max))
        return {};
    return QCoreApplication::translate("StoredValue", "%1 = %2 lies outside its range %3 to %4")
        .arg(shortName, FloatToStr(value), FloatToStr(min), FloatToStr(max));
}

void CorrectionTimesOf(const TTest &test, const TTimeWaterlevel *series, TCorrectionTimes &own,
                       TCorrectionTimes &all)
{
    own = series ? SeriesTimes(*series) : TCorrectionTimes{};
    all = {};
    ForEachSeries(test, [&](const TTimeWaterlevel &each) { all = SeriesTimes(each, all); });
}

const std::vector<TSettingsKeyRule> &SettingsKeyRules()
{
    static const std::vector<TSettingsKeyRule> keys{
        {"Report", "Fontsize", "settings.reportFontSize"},
        {"Report", "RowHeight", "settings.reportRowHeight"},
        {"Report", "MarginLeft", "settings.reportMargin"},
        {"Report", "MarginTop", "settings.reportMargin"},
        {"Report", "MarginRight", "settings.reportMargin"},
        {"Report", "MarginBottom", "settings.reportMargin"},
        {"Report", "LogoStyle", "settings.logoStyle"},
        {"Report", "WellColumns", "settings.reportColumns"},
        {"Report", "AnalysesColumns", "settings.reportColumns"},
        {"Report", "TrendDataColumns", "settings.dataColumns"},
        {"Report", "AtmDataColumns", "settings.dataColumns"},
        {"Report", "WDCol1", "report.lugeonColumn1"},
        {"Report", "WDCol3", "report.lugeonColumn3"},
        {"Report", "WDRowHeight", "report.lugeonRowHeight"},
        {"Environment", "AutoSaveTimer", "settings.autoSaveMinutes"},
        {"Environment", "LocalBackupFiles", "settings.backupFiles"},
        {"Environment", "ColorPW", "settings.colour"},
        {"Environment", "ColorOW", "settings.colour"},
        {"Environment", "TimeMarkerColor", "settings.colour"},
        {"Environment", "ParamFactor", "settings.paramFactor"},
        {"Environment", "ScatterFormWidth", "settings.windowSize"},
        {"Environment", "ScatterFormHeight", "settings.windowSize"},
        {"Environment", "MapUpscale", "settings.mapUpscale"},
        {"Constants", "MaxIterations", "settings.storedIterations"},
        {"Constants", "FitTolerance", "settings.fitTolerance"},
        {"Constants", "CJCondition", "settings.cjCondition"},
        {"TileServers", "TileServerBufferSize", "settings.tileCacheMB"},
        {"TileServer", "TileSize", "tileServer.tileSize"},
        {"TileServer", "zMin", "tileServer.zoom"},
        {"TileServer", "zMax", "tileServer.zoom"},
        {"User", "*PosX", "settings.userFieldPosition"},
        {"User", "*PosY", "settings.userFieldPosition"},
        {"Fonts", "*Size", "font.size"},
        {"Fonts", "*Color", "settings.colour"},
        {"User\\Fonts", "*Size", "font.size"},
        {"User\\Fonts", "*Color", "settings.colour"},
        {"Pointers", "Color*", "settings.colour"},
        {"Pointers", "Size*", "chart.markerSize"},
        {"Pointers", "Style*", "settings.markerShape"},
        {"Surfer", "GriddingMethod", "settings.griddingMethod"},
        {"Surfer", "MapType", "settings.surferMapType"},
    };
    return keys;
}

const TValueRule *SettingsKeyRule(const QString &section, const QString &key)
{
    // A tile server's keys are read from its own section, "TileServer" or
    // a preset's "TileServers\<name>".
    const QString kind = section.startsWith(QLatin1String("TileServers\\")) ? QStringLiteral("TileServer") : section;
    for (const TSettingsKeyRule &k : SettingsKeyRules()) {
        const QLatin1String keySection(k.Section.data(), qsizetype(k.Section.size()));
        const QLatin1String keyName(k.Key.data(), qsizetype(k.Key.size()));
        // "*Size" stands for every key ending in "Size" (a font's, a user
        // field's named after it).
        // "Color*" for every key starting with "Color" (a marker style's,
        // numbered).
        const bool keyMatches = keyName.startsWith(QLatin1Char('*'))  ? key.endsWith(keyName.mid(1), Qt::CaseInsensitive)
                                : keyName.endsWith(QLatin1Char('*')) ? key.startsWith(keyName.chopped(1), Qt::CaseInsensitive)
                                                                      : key.compare(keyName, Qt::CaseInsensitive) == 0;
        if (keyMatches && kind.compare(keySection, Qt::CaseInsensitive) == 0)
            return &ValueRule(k.Rule);
    }
    return nullptr;
}

QString SettingsKeyProblem(const QString &section, const QString &key, double value)
{
    const TValueRule *rule = SettingsKeyRule(section, key);
    if (!rule)
        return {};
    return RangeProblem(QStringLiteral("[%1] %2").arg(section, key), FloatToStr(value), value, rule->Range);
}

namespace {

// The field that sets a value a project holds, as the user knows it, and
// the factor from the rule's unit to the one the field shows (the site
// map's lengths are held in 0.1 mm and shown in mm).
struct TStoredField {
    std::string_view Id;
    const char *Caption;
    double Factor = 1;
};

const std::vector<TStoredField> &StoredFields()
{
    static const std::vector<TStoredField> fields{
        {"well.dip", QT_TRANSLATE_NOOP("StoredValue", "Dip [°]")},
        {"well.screenRadius", QT_TRANSLATE_NOOP("StoredValue", "Screen radius [m]")},
        {"well.screenLength", QT_TRANSLATE_NOOP("StoredValue", "Screen length [m]")},
        {"well.casingRadius", QT_TRANSLATE_NOOP("StoredValue", "Casing radius [m]")},
        {"well.boreholeRadius", QT_TRANSLATE_NOOP("StoredValue", "Borehole radius [m]")},
        {"well.bValue", QT_TRANSLATE_NOOP("StoredValue", "b [m]")},
        {"well.gravelPorosity", QT_TRANSLATE_NOOP("StoredValue", "Gravel pack porosity [%]"), 100},
        {"lugeon.intervalLength", QT_TRANSLATE_NOOP("StoredValue", "Length of the test interval [m]")},
        {"lugeon.sectionRadius", QT_TRANSLATE_NOOP("StoredValue", "Radius of the test section [m]")},
        {"lugeon.radiusOfInfluence", QT_TRANSLATE_NOOP("StoredValue", "Radius of influence [m]")},
        {"wellLosses.B", "B"},
        {"wellLosses.C", "C"},
        {"test.barometricEfficiency", QT_TRANSLATE_NOOP("StoredValue", "Barometric efficiency")},
        {"discharge.pairs.rate", QT_TRANSLATE_NOOP("StoredValue", "Discharge of a discharge - water level pair")},
        {"extrapolation.interval", QT_TRANSLATE_NOOP("StoredValue", "Extrapolation interval")},
        {"extrapolation.points", QT_TRANSLATE_NOOP("StoredValue", "Extrapolation points")},
        {"slug.levelAtStart", QT_TRANSLATE_NOOP("StoredValue", "Water level at t=0")},
        {"slug.volume", QT_TRANSLATE_NOOP("StoredValue", "Slug volume")},
        {"map.symbolSize", QT_TRANSLATE_NOOP("StoredValue", "Symbol size [mm]"), 0.1},
        {"map.streamlineWidth", QT_TRANSLATE_NOOP("StoredValue", "Stream line width [mm]"), 0.1},
        {"map.tileZoom", QT_TRANSLATE_NOOP("StoredValue", "Zoom level")},
        {"map.contourTime", QT_TRANSLATE_NOOP("StoredValue", "Time [s]")},
        {"map.contourDistance", QT_TRANSLATE_NOOP("StoredValue", "Contour Settings, Distance [m]")},
        {"map.contourLevels", QT_TRANSLATE_NOOP("StoredValue", "Contour Settings, Minimum [m]")},
        {"map.colorLevels", QT_TRANSLATE_NOOP("StoredValue", "Color shading, Minimum [m]")},
        {"map.size", QT_TRANSLATE_NOOP("StoredValue", "Size [mm]"), 0.1},
        {"map.contourLineWidth", QT_TRANSLATE_NOOP("StoredValue", "Line width")},
        {"map.labelDistance", QT_TRANSLATE_NOOP("StoredValue", "Label distance [mm]"), 0.1},
        {"map.transparency", QT_TRANSLATE_NOOP("StoredValue", "Transparency [%]")},
        {"map.scale", QT_TRANSLATE_NOOP("StoredValue", "Scale 1:")},
        {"map.utmZone", QT_TRANSLATE_NOOP("StoredValue", "UTM zone")},
        {"map.flowDirection", QT_TRANSLATE_NOOP("StoredValue", "Regional flow, Direction [°]")},
        {"map.flowGradient", QT_TRANSLATE_NOOP("StoredValue", "Regional flow, Gradient")},
    };
    return fields;
}

// The rules whose values the place of use replaces and names itself: an
// axis limit that cannot be drawn falls back to automatic with the side
// bar's note, a tile zoom level the tile server does not offer gives way
// to one it does with the row's note.
bool ToldWhereUsed(std::string_view id) { return id == "axis.limits" || id == "map.tileZoom"; }

} // namespace

std::vector<std::string_view> ContourValueRules(bool withRegionalFlow)
{
    std::vector<std::string_view> ids{"map.contourDistance", "map.contourLevels", "map.colorLevels"};
    if (withRegionalFlow) {
        ids.push_back("map.flowDirection");
        ids.push_back("map.flowGradient");
    }
    return ids;
}

QStringList StoredValueProblems(const TProject &project, const std::vector<std::string_view> &ids)
{
    QStringList lines;
    for (const TValueRule &rule : ValueRules()) {
        if (ids.empty() ? ToldWhereUsed(rule.Id) : std::find(ids.begin(), ids.end(), rule.Id) == ids.end())
            continue;
        // The field's caption and the unit it shows; a method parameter's
        // value is named by the parameter (its "where").
        QString caption = QCoreApplication::translate("StoredValue", "Value");
        double factor = 1;
        for (const TStoredField &field : StoredFields())
            if (field.Id == rule.Id) {
                caption = QCoreApplication::translate("StoredValue", field.Caption);
                factor = field.Factor;
            }
        TValueRange shown = rule.Range;
        shown.Min *= factor;
        shown.Max *= factor;
        rule.Each(project, [&](const QString &where, double value, const QString &relation) {
            if (!rule.Range.Contains(value))
                lines << QStringLiteral("%1: %2").arg(
                             where, RangeProblem(caption, FloatToStr(value * factor), value * factor, shown));
            else if (!relation.isEmpty())
                lines << QStringLiteral("%1: %2").arg(where, relation);
        });
    }
    return lines;
}

QString StoredValueStatusLine(const QString &problem) { return QStringLiteral("[Warning] ") + problem; }
