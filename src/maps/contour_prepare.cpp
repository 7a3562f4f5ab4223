// The project's contour map from a pumping test: the grid over the map
// window filled with an analysis's drawdown (or the regional head), its
// levels, the background under it, and the "Contour lines" dialog that
// chooses test, analysis, data set, time and grid size.
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <new>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"
#include "analysis/step_analyses.h"
#include "maps/flow_element.h"
#include "maps/map_dialogs.h"
#include "maps/map_value_text.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/units.h"
#include "model/value_rules.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/prompts.h"
#include "solutions/method.h"

namespace {

QString GridTooLargeText(double nx, double ny)
{
    return QCoreApplication::translate("TProject",
                                       "A contour grid of %1 × %2 nodes is too large to compute. Choose fewer rows "
                                       "or columns.")
        .arg(nx)
        .arg(ny);
}

// The smallest and largest finite values; false when there is none.
bool FiniteRange(const TMtx &data, double &lo, double &hi)
{
    bool any = false;
    for (Eigen::Index k = 0; k < data.size(); ++k) {
        const double v = data.data()[k];
        if (!std::isfinite(v))
            continue;
        lo = any ? std::min(lo, v) : v;
        hi = any ? std::max(hi, v) : v;
        any = true;
    }
    return any;
}

QString TrProject(const char *text) { return QCoreApplication::translate("TProject", text); }

// Why the chosen source gives the map no drawdown, before it is computed;
// empty when it may give one.
QString SourceNote(const TPumptest *test, const TAnalysis *analysis, const TAnalysisDatalist *datalist)
{
    // An analysis that gives none says why, also when it has no data set
    // to choose.
    if (test && analysis)
        if (const QString note = ContourAnalysisNote(*analysis); !note.isEmpty())
            return note + QLatin1Char(' ') + TrProject("Choose another analysis under \"Data Series...\".");
    if (!test || !analysis || !datalist)
        return TrProject("No analysis is chosen for the contours: choose a pumping test, an analysis and a well "
                         "under \"Data Series...\".");
    return QString();
}

} // namespace

QString ContourMethodName(const TAnalysis &analysis)
{
    // The step-test analyses keep a method only as a default; what they are
    // is their kind.
    if (dynamic_cast<const TWellEfficiency *>(&analysis))
        return QCoreApplication::translate("TAnalysisReportPages", "Well efficiency");
    if (dynamic_cast<const TWellLosses *>(&analysis))
        return QCoreApplication::translate("TAnalysisReportPages", "Well losses");
    if (dynamic_cast<const TSpecCap *>(&analysis))
        return QCoreApplication::translate("TAnalysisReportPages", "Specific capacity");
    return analysis.GetAnalysisMethodName();
}

QString ContourAnalysisNote(const TAnalysis &analysis)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("TDlgContourLines", text); };
    if (dynamic_cast<const TSpecCap *>(&analysis))
        return tr("A step-test analysis (%1) relates drawdown to discharge at the pumped well: it gives no drawdown "
                  "over the map.")
            .arg(ContourMethodName(analysis));
    if (analysis.TimeDrawdown())
        return tr("A time-drawdown plot has no method and no fitted parameters: it gives no drawdown over the map.");
    if (analysis.LegayMethodID() == LegacyMethod::TheisRecovery)
        return tr("The straight line %1 gives a transmissivity but no storage coefficient: it gives no drawdown "
                  "over the map.")
            .arg(ContourMethodName(analysis));
    // A straight line keeps the method chosen before it without using it.
    if (const TMethod *method = analysis.MethodInForce(); method && method->PumpedWellOnly())
        return tr("The method %1 describes the drawdown in the pumped well only: it gives no drawdown away from the "
                  "pumped well, so the map has none to show.")
            .arg(ContourMethodName(analysis));
    if (analysis.Count() == 0)
        return tr("The analysis has no data sets: it gives no drawdown over the map.");
    return QString();
}

void TProject::PrepareContourMap()
{
    TVXMapWithStreamLines &map = *F.ContourMap;
    TMtx &data = map.Data();
    TVec &xs = map.X();
    TVec &ys = map.Y();
    FContourNote.clear();
    FContourGridEmpty = true;
    if ((!map.ShowContours() && !map.ShowColors()) || xs.size() == 0 || ys.size() == 0) {
        data.setZero();
        map.TheLines.clear();
        return;
    }
    // A single node a side has no spacing; the dialog never makes one.
    const Eigen::Index nx = xs.size(), ny = ys.size();
    const double dx = nx > 1 ? MapWidthMeters() / double(nx - 1) : 0;
    if (!(dx > 0))
        return;
    const double dy = ny > 1 ? MapHeightMeters() / double(ny - 1) : 0;
    if (!(dy > 0))
        return;
    // A grid too large to compute leaves the map empty, with a message.
    const auto refuse = [&] {
        data.resize(0, 0);
        map.Z().resize(0);
        map.Streamlines.clear();
        map.Colors.clear();
        map.PrepareMap(nullptr, QRect());
        Prompts().MessageDlg(GridTooLargeText(double(nx), double(ny)), TMsgDlgType::mtError, mbOK);
    };
    if (double(nx) * double(ny) > MaxContourGridNodes) {
        refuse();
        return;
    }
    // Levels, a time or a regional flow that its rule refuses (a file may
    // hold one) give no contours and no shading: the value is kept as it
    // was read, and the map's note names it with its range.
    if (const QStringList refused = StoredValueProblems(*this, ContourValueRules(F.Show_GWS)); !refused.isEmpty()) {
        data.resize(0, 0);
        map.Z().resize(0);
        map.Streamlines.clear();
        map.Colors.clear();
        map.PrepareMap(nullptr, QRect());
        FContourNote = TrProject("The map draws no contours and no color shading:") + QLatin1Char('\n') +
                       refused.join(QLatin1Char('\n'));
        return;
    }
    for (Eigen::Index i = 0; i < nx; ++i)
        xs[i] = F.MapXOrigin + double(i) * dx;
    for (Eigen::Index j = 0; j < ny; ++j)
        ys[j] = F.MapYOrigin + double(j) * dy;

    // A source that cannot give a drawdown over the map (its wells are lines
    // of zero radius there) is not asked: its grid would be zeros that look
    // like a result.
    QString note = SourceNote(F.ContourPumptest, F.ContourAnalysis, F.ContourAnalysisDatalist);
    bool computed = true;
    try {
        if (note.isEmpty())
            computed = F.ContourPumptest->GenerateDrawdownGrid(&data, &xs, &ys, F.ContourAnalysis,
                                                               F.ContourAnalysisDatalist, F.ContourTime);
        else
            data.setZero(ny, nx);
    } catch (const std::bad_alloc &) {
        refuse();
        return;
    }
    if (note.isEmpty()) {
        // A drawdown is a number other than 0 somewhere on the grid.
        bool drawdown = false;
        for (Eigen::Index k = 0; k < data.size() && !drawdown; ++k)
            drawdown = std::isfinite(data.data()[k]) && data.data()[k] != 0;
        // The grid model refuses only an aquifer whose assumptions need a
        // thickness the test does not give.
        if (!computed)
            note = TrProject("The drawdown of the analysis \"%1\" cannot be computed over the map: its assumptions "
                             "need the aquifer thickness. Enter it in the Pumping Test tab.")
                       .arg(F.ContourAnalysis->Name());
        else if (!drawdown)
            note = TrProject("The analysis \"%1\" gives no drawdown over the map at the time chosen.")
                       .arg(F.ContourAnalysis->Name());
    }
    // With the regional head shown, a map without a chosen source shows the
    // plane alone, as intended.
    if (!(F.Show_GWS && !(F.ContourPumptest && F.ContourAnalysis && F.ContourAnalysisDatalist)))
        FContourNote = note;

    // Drawdown below the regional plane gives the hydraulic head.
    if (F.Show_GWS) {
        TVec normal(3);
        RegionalFlowNormal(F.GWS_Direction, F.GWS_Gradient, normal);
        const TVec reference{{F.GWS_X, F.GWS_Y, F.GWS_HH}};
        for (Eigen::Index i = 0; i < nx; ++i)
            for (Eigen::Index j = 0; j < ny; ++j)
                data(j, i) = PlaneHeadAt(reference, normal, xs[i], ys[j]) - data(j, i);
    }

    map.SetConvertPointFunc([this](const TContourPoint &p) { return PointToMap(p); });
    map.SetConvertVecsProc([this](TVec &x, TVec &y) { VectorsToMap(x, y); });

    // The map prints its values in the label format, in the test's unit.
    const TTest *test = ActiveTest();
    map.SetLabelFactor(test ? Convert(1, Units::m, test->Unit_L()) : 1);

    // Levels. Automatic bounds come from the finite values only.
    double lo = NaN, hi = NaN;
    const bool anyValue = FiniteRange(data, lo, hi);
    // A grid of one value has no contours and nothing to shade. Values that
    // differ are contoured however close they lie: their labels and the
    // legend take the decimals that tell them apart.
    FContourGridEmpty = !anyValue || !(hi > lo);
    // A source whose drawdown is the same over the whole map window (the
    // window lies far from the wells) would leave the map blank without a
    // word.
    if (FContourGridEmpty && FContourNote.isEmpty() && note.isEmpty() && F.ContourAnalysis)
        FContourNote = TrProject("The analysis \"%1\" gives the same drawdown everywhere in the map's window: there "
                                 "is nothing to contour or shade. Move the map or enlarge it to take in the wells.")
                           .arg(F.ContourAnalysis->Name());
    if (map.ZAutoMin())
        map.SetZMin(anyValue ? lo : NaN);
    if (map.ZAutoMax())
        map.SetZMax(anyValue ? hi : NaN);
    double levels = 0;
    if (map.ZAutoDist()) {
        map.SetZDist((map.ZMax() - map.ZMin()) / 10);
        // Ten levels of one value would trace the flat grid itself.
        levels = map.ZMax() > map.ZMin() ? 10 : 0;
    } else {
        levels = std::floor((map.ZMax() - map.ZMin()) / map.ZDist()) + 1;
    }
    // Undefined bounds or spacing give no levels.
    if (!(levels > 0) || !std::isfinite(levels) || !std::isfinite(map.ZMin()) || !std::isfinite(map.ZDist()))
        levels = 0;
    // A spacing that gives more levels than the map draws (a file may hold
    // one, or the grid's range grew under it) draws no contour lines rather
    // than the first thousand of them, and the note says why.
    if (levels > MaxContourLevels) {
        levels = 0;
        const double factor = test ? Convert(1, Units::m, test->Unit_L()) : 1;
        const QString unit = test ? test->StrLength() : ConvTypeToDescription(Units::m);
        const QString said =
            TrProject("The contour distance %1 %2 gives more levels between %3 and %4 %2 than the map draws (%5): "
                      "the map draws no contour lines. Choose a distance of at least %6 %2 under \"Contour "
                      "Settings...\".")
                .arg(FloatToStr(map.ZDist() * factor), unit, FloatToStrF(map.ZMin() * factor, ffGeneral, 4, 0),
                     FloatToStrF(map.ZMax() * factor, ffGeneral, 4, 0), FloatToStr(MaxContourLevels),
                     FloatToStrF(MinContourDistance(map.ZMin() * factor, map.ZMax() * factor), ffGeneral, 4, 0));
        FContourNote = FContourNote.isEmpty() ? said : FContourNote + QLatin1Char('\n') + said;
    }
    TVec &z = map.Z();
    z.resize(Eigen::Index(levels));
    for (Eigen::Index k = 0; k < z.size(); ++k)
        z[k] = map.ZMin() + double(k) * map.ZDist();
    // Levels set by hand of which none lies within the map's values draw
    // no contour line: the note says so rather than leave a blank map (a
    // single level, minimum = maximum, set beside the drawdowns).
    if (z.size() > 0 && !FContourGridEmpty && !(map.ZAutoMin() && map.ZAutoMax()) &&
        [&z, lo, hi] {
            for (Eigen::Index k = 0; k < z.size(); ++k)
                if (z[k] >= lo && z[k] <= hi)
                    return false;
            return true;
        }()) {
        const double factor = test ? Convert(1, Units::m, test->Unit_L()) : 1;
        const QString unit = test ? test->StrLength() : ConvTypeToDescription(Units::m);
        const QString values = FloatToStrF(lo * factor, ffGeneral, 4, 0), upTo = FloatToStrF(hi * factor, ffGeneral, 4, 0);
        const QString said =
            z.size() == 1
                ? TrProject("The contour level %1 %2 lies outside the map's values %3 to %4 %2: the map draws no "
                            "contour line. Choose levels between them under \"Contour Settings...\".")
                      .arg(FloatToStr(z[0] * factor), unit, values, upTo)
                : TrProject("The contour levels %1 to %2 %3 lie outside the map's values %4 to %5 %3: the map "
                            "draws no contour line. Choose levels between them under \"Contour Settings...\".")
                      .arg(FloatToStr(z[0] * factor), FloatToStr(z[z.size() - 1] * factor), unit, values, upTo);
        FContourNote = FContourNote.isEmpty() ? said : FContourNote + QLatin1Char('\n') + said;
    }

    QRect dest;
    QImage bitmap;
    MapImageUnderGrid(bitmap, dest);

    // Stream lines run down the slope of the grid, which follows the
    // groundwater flow only while the grid holds heads: traced on drawdown
    // they would run away from the wells, against the flow, and off the map.
    // Without the regional surface the map has no stream lines.
    map.Streamlines.clear();
    if (F.Show_GWS)
        AutoSeedStreamlines();
    map.PrepareMap(bitmap.isNull() ? nullptr : &bitmap, dest);

    // The labels take the decimals that tell neighbouring levels apart.
    std::vector<double> shown(static_cast<std::size_t>(z.size()));
    for (Eigen::Index k = 0; k < z.size(); ++k)
        shown[static_cast<std::size_t>(k)] = z[k] * map.LabelFactor();
    const QString labelMask = MapDistinctMask(map.LineLabelFormat(), shown);
    for (const std::unique_ptr<TContourLine> &line : map.TheLines) {
        line->Font() = map.LineLabelFont();
        line->SetLabelMask(labelMask);
        line->SetLabelDistance(map.LineLabelDist());
        line->SetShowLabels(map.LineLabels());
        line->SetColor(map.LineColor());
        line->SetWidth(map.LineWidth());
        line->SetDeleteBackground(map.LineLabelDeleteBackground());
    }
    map.SetLabelFactor(test ? Convert(1, Units::m, test->Unit_L()) : 1);
}

void TProject::MapImageUnderGrid(QImage &bitmap, QRect &dest) const
{
    dest = QRect(0, 0, 2, 2);
    bitmap = QImage();
    if (!F.MapImage || !F.MapShowImage)
        return;
    const double xEnd = F.MapXOrigin + MapWidthMeters(), yEnd = F.MapYOrigin + MapHeightMeters();
    const double x1 = std::max(F.MapXOrigin, F.MapImgXMin), x2 = std::min(F.MapImgXMax, xEnd);
    const double y1 = std::max(F.MapYOrigin, F.MapImgYMin), y2 = std::min(F.MapImgYMax, yEnd);
    const QRect source = MapImageSourceRect(x1, y2, x2, y1);
    const int left = WorldToMapX(x1), bottom = WorldToMapY(y1);
    dest = QRect(left, bottom, WorldToMapX(x2) - left, WorldToMapY(y2) - bottom);
    if (source.width() > 0 && source.height() > 0)
        bitmap = F.MapBMP.copy(source).mirrored(false, true);
}

// ---------------------------------------------------------------------------
// The "Contour lines" dialog

void TContourLinesLogic::ComboPTChange()
{
    FEdit.Analyses.clear();
    FEdit.AnalysisNames.clear();
    FEdit.AnalysisIndex = -1;
    if (FEdit.TestIndex >= 0 && FEdit.TestIndex < int(FEdit.Tests.size())) {
        const TPumptest *test = FEdit.Tests[std::size_t(FEdit.TestIndex)];
        for (int i = 0; i < test->AnalysisList()->Count(); ++i) {
            FEdit.Analyses.push_back(test->Analysis(i));
            FEdit.AnalysisNames << test->Analysis(i)->Name();
        }
        if (!FEdit.Analyses.empty())
            FEdit.AnalysisIndex = 0;
    }
    LBAnalysisClick();
}

void TContourLinesLogic::LBAnalysisClick()
{
    FEdit.Datalists.clear();
    FEdit.DatalistNames.clear();
    FEdit.DatalistIndex = -1;
    // The labels speak of the selected analysis only.
    FEdit.MethodText.clear();
    FEdit.ParamText.clear();
    FEdit.SourceNote.clear();
    if (FEdit.AnalysisIndex < 0 || FEdit.AnalysisIndex >= int(FEdit.Analyses.size()))
        return;
    const TAnalysis *analysis = FEdit.Analyses[std::size_t(FEdit.AnalysisIndex)];
    for (int i = 0; i < analysis->Count(); ++i) {
        TAnalysisDatalist *datalist = analysis->Datalist(i);
        const TWell *well = datalist->Datalist() ? datalist->Datalist()->Well() : nullptr;
        FEdit.Datalists.push_back(datalist);
        FEdit.DatalistNames << (well ? well->Name() : QString());
    }
    if (!FEdit.Datalists.empty())
        FEdit.DatalistIndex = 0;
    FEdit.MethodText = QCoreApplication::translate("TDlgContourLines", "Method: %1").arg(ContourMethodName(*analysis));
    FEdit.SourceNote = ContourAnalysisNote(*analysis);
    LBAnalysisDatalistClick();
}

void TContourLinesLogic::LBAnalysisDatalistClick()
{
    FEdit.ParamText.clear();
    if (FEdit.DatalistIndex < 0 || FEdit.DatalistIndex >= int(FEdit.Datalists.size()))
        return;
    FEdit.ParamText = QCoreApplication::translate("TDlgContourLines", "Aquifer Parameter: %1")
                          .arg(FEdit.Datalists[std::size_t(FEdit.DatalistIndex)]->GetParamString());
}

bool ReadContourLinesEdit(const TContourLinesEdit &edit, double &seconds, QString &message, int &badField)
{
    double v = NaN;
    if (!TryStrToFloat(edit.Time.trimmed(), v) || !std::isfinite(v)) {
        badField = 0;
        message = QCoreApplication::translate("TDlgContourLines", "Time Duration: '%1' is not a number.").arg(edit.Time);
        return false;
    }
    // The time of the drawdown shown, by its rule (in seconds, shown in
    // the field's unit); the field is named as its label names it.
    TValueRange range = ValueRule("map.contourTime").Range;
    for (double *bound : {&range.Min, &range.Max})
        if (std::isfinite(*bound))
            *bound = Convert(*bound, Units::s, edit.TimeUnit);
    const QString field = edit.TimeLabel.isEmpty() ? QCoreApplication::translate("TDlgContourLines", "Time Duration")
                                                   : edit.TimeLabel;
    if (QString problem = RangeProblem(field, edit.Time, v, range); !problem.isEmpty()) {
        badField = 0;
        message = problem;
        return false;
    }
    const struct {
        int Value;
        const char *Name;
    } counts[] = {{edit.Rows, QT_TRANSLATE_NOOP("TDlgContourLines", "Rows")},
                  {edit.Cols, QT_TRANSLATE_NOOP("TDlgContourLines", "Columns")}};
    for (int i = 0; i < 2; ++i)
        if (counts[i].Value < TContourLinesLogic::MinIntervals || counts[i].Value > TContourLinesLogic::MaxIntervals) {
            badField = i + 1;
            message = QCoreApplication::translate("TDlgContourLines", "%1 must lie between %2 and %3.")
                          .arg(QCoreApplication::translate("TDlgContourLines", counts[i].Name))
                          .arg(TContourLinesLogic::MinIntervals)
                          .arg(TContourLinesLogic::MaxIntervals);
            return false;
        }
    if ((double(edit.Rows) + 1) * (double(edit.Cols) + 1) > TProject::MaxContourGridNodes) {
        badField = 1;
        message = GridTooLargeText(double(edit.Cols) + 1, double(edit.Rows) + 1);
        return false;
    }
    seconds = edit.Time.trimmed() == edit.ShownTime.trimmed() && std::isfinite(edit.ShownSeconds)
                  ? edit.ShownSeconds
                  : Convert(v, edit.TimeUnit, Units::s);
    return true;
}

bool TProject::ExecContourLineDlg(TContourLinesEdit &edit)
{
    edit = TContourLinesEdit();
    for (int i = 0; i < Count(); ++i)
        if (TTest *test = Test(i); test && test->IsPumptest()) {
            edit.Tests.push_back(static_cast<TPumptest *>(test));
            edit.TestNames << test->Name();
        }
    if (edit.Tests.empty()) {
        Prompts().MessageDlg(QCoreApplication::translate(
                                 "TProject", "There are no pumping tests in the project to display as contour map."),
                             TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    edit.OnApply = [this](TContourLinesEdit &e) { OnClickApplyInMap(e); };
    if (!F.ContourPumptest)
        F.ContourPumptest = edit.Tests.front();
    const auto test = std::find(edit.Tests.begin(), edit.Tests.end(), F.ContourPumptest);
    edit.TestIndex = test == edit.Tests.end() ? -1 : int(test - edit.Tests.begin());

    oldtime = F.ContourPumptest->Unit_T();
    edit.TimeUnit = TConvType(oldtime);
    // The time in the unit's display mask ("167" minutes, not
    // "166.666666666667"); without a mask in its shortest form.
    const double shown = Convert(F.ContourTime, Units::s, edit.TimeUnit);
    const QString mask = DisplayMaskOfUnit(edit.TimeUnit);
    edit.Time = mask.isEmpty() || !std::isfinite(shown) ? FloatToStr(shown) : FormatFloat(QStringView(mask), shown);
    edit.ShownTime = edit.Time;
    edit.ShownSeconds = F.ContourTime;
    edit.TimeLabel = QCoreApplication::translate("TDlgContourLines", "Time Duration [%1]")
                         .arg(ConvTypeToDescription(edit.TimeUnit));
    const TVXMapWithStreamLines &map = *F.ContourMap;
    edit.Rows = int(map.Y().size()) - 1;
    edit.Cols = int(map.X().size()) - 1;

    // The chosen analysis and data set are selected; without a choice (or
    // one of another test) the first ones stay selected, so that OK takes
    // the analysis whose method the dialog shows.
    TContourLinesLogic logic(edit);
    logic.ComboPTChange();
    const auto analysis = std::find(edit.Analyses.begin(), edit.Analyses.end(), F.ContourAnalysis);
    if (analysis != edit.Analyses.end()) {
        edit.AnalysisIndex = int(analysis - edit.Analyses.begin());
        logic.LBAnalysisClick();
    }
    const auto datalist = std::find(edit.Datalists.begin(), edit.Datalists.end(), F.ContourAnalysisDatalist);
    if (datalist != edit.Datalists.end()) {
        edit.DatalistIndex = int(datalist - edit.Datalists.begin());
        logic.LBAnalysisDatalistClick();
    }
    return MapDialogs().ExecuteContourLines(edit);
}

bool TProject::GetContourSettings(const TContourLinesEdit &edit, QString *message)
{
    double seconds = NaN;
    QString text;
    int bad = 0;
    if (!ReadContourLinesEdit(edit, seconds, text, bad)) {
        if (message)
            *message = text;
        return false;
    }
    const auto pick = [](const auto &items, int index) {
        return index >= 0 && index < int(items.size()) ? items[std::size_t(index)] : nullptr;
    };
    F.ContourPumptest = pick(edit.Tests, edit.TestIndex);
    F.ContourAnalysis = pick(edit.Analyses, edit.AnalysisIndex);
    F.ContourAnalysisDatalist = pick(edit.Datalists, edit.DatalistIndex);
    F.ContourTime = seconds;
    TVXMapWithStreamLines &map = *F.ContourMap;
    map.Y().setZero(edit.Rows + 1);
    map.X().setZero(edit.Cols + 1);
    return true;
}

void TProject::OnClickApplyInMap(const TContourLinesEdit &edit)
{
    QString message;
    if (!GetContourSettings(edit, &message)) {
        Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK);
        return;
    }
    if (DoDrawMap)
        DoDrawMap(this);
}
