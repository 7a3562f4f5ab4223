#include "analysispage/analysis_bar_logic.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "analysis/analysis.h"
#include "analysis/analysis_chart.h"
#include "analysis/step_analyses.h"
#include "analysis/test_obj.h"
#include "chart/vx_chart.h"
#include "controls/typed_number_check.h"
#include "model/analysis_value_rules.h"
#include "model/format_float.h"
#include "model/value_rules.h"
#include "platform/numeric_guards.h"
#include "solutions/fracture_methods.h"
#include "solutions/horizontal_well_method.h"
#include "solutions/leaky_methods.h"
#include "solutions/method.h"
#include "solutions/method_param.h"
#include "solutions/multilayer_methods.h"
#include "solutions/slug_methods.h"
#include "solutions/typecurves.h"

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("TAnalysisBar", text); }
QString TrText(const QString &text) { return Tr(text.toUtf8().constData()); }

TAnalysisBarRow Row(TControlType Type, const char *Caption, const QString &Text = QString(), int Tag = 0)
{
    TAnalysisBarRow r;
    r.Type = Type;
    r.Caption = Tr(Caption);
    r.Text = Text;
    r.Tag = Tag;
    return r;
}
TAnalysisBarRow Check(const char *Caption, bool Checked)
{
    TAnalysisBarRow r = Row(TControlType::ctCheckBox, Caption);
    r.Checked = Checked;
    return r;
}
TAnalysisBarRow List(const char *Caption, std::initializer_list<const char *> Items, int Selected)
{
    TAnalysisBarRow r = Row(TControlType::ctCombolist, Caption);
    for (const char *item : Items)
        r.Items << Tr(item);
    r.SetItemIndex(Selected);
    return r;
}

TAnalysisBarPanel NewPanel(const char *Caption, int Tag)
{
    TAnalysisBarPanel p;
    p.Caption = Tr(Caption);
    p.Tag = Tag;
    return p;
}

constexpr auto Edit = TControlType::ctEditReturn;
constexpr auto Button = TControlType::ctButton;
const QString Auto = QStringLiteral("Auto");

// The rows of the time and drawdown axes; the tags name their font buttons.
std::vector<TAnalysisBarRow> AxisRows(int CaptionFontTag, int LabelFontTag, bool Drawdown)
{
    std::vector<TAnalysisBarRow> rows{
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Title")),
        Row(Button, QT_TRANSLATE_NOOP("TAnalysisBar", "Title Font"), QStringLiteral("Arial"), CaptionFontTag),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Logarithm"), false),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Minimum"), Auto),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Maximum"), Auto),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Show Values"), false),
        Row(Button, QT_TRANSLATE_NOOP("TAnalysisBar", "Value Font"), QStringLiteral("Arial"), LabelFontTag),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Value format")),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Major unit")),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Gridlines"), true),
    };
    rows[2].Hint = Tr(QT_TRANSLATE_NOOP("TAnalysisBar", "Scale"));
    rows[3].Rule = rows[4].Rule = "axis.limits";
    rows[8].Rule = "chart.axisSegments";
    if (Drawdown)
        rows.push_back(Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Reverse"), false));
    return rows;
}

bool Is(const TAnalysis *A, auto *Probe)
{
    using T = std::remove_pointer_t<decltype(Probe)>;
    return dynamic_cast<const T *>(A->MethodInForce()) != nullptr;
}
bool IsSpecCap(const TAnalysis *A) { return dynamic_cast<const TSpecCap *>(A) != nullptr; }
bool IsStraightOrSpecCap(const TAnalysis *A) { return A->IsLegacy() || IsSpecCap(A); }

} // namespace

// The text of a number in a row of the side bar: the shortest text that
// reads back as the value. A value that came from a single-precision number
// shows as that number (0.1, not 0.100000001490116). A computed value that
// needs all the digits of a double shows as its single-precision number
// (7.1701644, not 7.17016443175771): digits beyond are noise to the reader.
// A row whose text was not edited writes nothing back, so the value held
// stays exact.
QString ShortestText(double Value)
{
    if (!std::isfinite(Value))
        return FloatToStr(Value);
    const auto single = static_cast<float>(Value);
    const bool singleUsable = std::isfinite(single) && (single != 0.0f || Value == 0);
    const bool fromSingle = singleUsable && static_cast<double>(single) == Value;
    // The fewest significant digits that read back as the value (or as its
    // single-precision number); the number they give is shown as FloatToStr
    // shows numbers.
    const auto shortest = [&](bool asSingle, int maxPrecision) -> std::optional<QString> {
        for (int precision = 1; precision <= maxPrecision; ++precision) {
            double back = 0;
            if (TryStrToFloat(FloatToStrF(Value, ffGeneral, precision, 0), back) &&
                (asSingle ? static_cast<float>(back) == single : back == Value))
                return FloatToStr(back);
        }
        return std::nullopt;
    };
    if (std::optional<QString> text = shortest(fromSingle, 14))
        return *text;
    if (singleUsable) {
        if (std::optional<QString> text = shortest(true, 9))
            return *text;
    }
    return FloatToStr(Value);
}

namespace {

QString LimitText(bool IsAuto, double Value) { return IsAuto ? Auto : ShortestText(Value); }

// Integer of a row; false when the text is no integer.
bool RowInt(const TAnalysisBarRow &R, int &Value) { return TryStrToInt(R.Text.trimmed(), Value); }

// The limit a row of an axis panel asks for: the text's limit where the
// user edited the row, else the limit in force.
struct TRowLimit {
    bool Auto = true;
    double Value = 0;
    bool Edited = false;
};
TRowLimit RowLimit(const TAnalysisBarRow &R, const TVXAxis &Axis, bool Max)
{
    const bool wasAuto = Max ? Axis.MaxAuto() : Axis.MinAuto();
    const double current = Max ? Axis.Max() : Axis.Min();
    if (R.Text == LimitText(wasAuto, current))
        return {wasAuto, current, false};
    const TAxisLimitText limit = ParseAxisLimit(R.Text);
    return {limit.Auto, limit.Value, true};
}

// The axis's rule (a manual limit above 0 on a logarithmic axis, the
// minimum below the maximum) over the rows of a panel, checked before the
// panel writes anything. A logarithmic scale ticked over a manual limit
// that was not edited and is not above 0 (a limit of the linear axis)
// turns that limit automatic: the user asked for the logarithmic axis, and
// such a limit cannot be drawn on it; Notice tells what became of it. A
// limit the user typed is refused instead.
QString AxisRowsProblem(TAnalysisBarRow &MinRow, TAnalysisBarRow &MaxRow, const TVXAxis &Axis, bool Log,
                        const QString &MinField, const QString &MaxField, QString &Notice)
{
    TRowLimit min = RowLimit(MinRow, Axis, false);
    TRowLimit max = RowLimit(MaxRow, Axis, true);
    const bool logTicked = Log && !Axis.Log();
    if (logTicked)
        for (auto [limit, row, field] : {std::tuple{&min, &MinRow, &MinField}, std::tuple{&max, &MaxRow, &MaxField}})
            if (!limit->Edited && !limit->Auto && !(limit->Value > 0)) {
                Notice += (Notice.isEmpty() ? QString() : QStringLiteral("\n")) +
                          Tr(QT_TRANSLATE_NOOP("TAnalysisBar",
                                               "%1: %2 cannot be drawn on a logarithmic axis, which shows only "
                                               "numbers greater than 0; it is now automatic."))
                              .arg(*field, row->Text);
                limit->Auto = true;
                row->Text = Auto;
            }
    // An automatic limit bounds a manual one with the value it has now;
    // not when the scale changes, which works it out anew.
    const auto known = [&](const TRowLimit &limit, double current) {
        return !limit.Auto ? limit.Value : (Log != Axis.Log() ? NaN : current);
    };
    QString problem = AxisLimitsProblem(Log, min.Auto, known(min, Axis.Min()), max.Auto, known(max, Axis.Max()),
                                        MinField, MaxField, MinRow.Text, MaxRow.Text, max.Edited && !min.Edited);
    // Refused: the rows show the limits in force again.
    if (!problem.isEmpty()) {
        MinRow.Text = LimitText(Axis.MinAuto(), Axis.Min());
        MaxRow.Text = LimitText(Axis.MaxAuto(), Axis.Max());
    }
    return problem;
}

// A row that shows the limit in force was not edited and writes nothing:
// its text may be shorter than the value.
void SetLimit(TAnalysisBarRow &R, TVXAxis &Axis, bool Max)
{
    const bool wasAuto = Max ? Axis.MaxAuto() : Axis.MinAuto();
    const double current = Max ? Axis.Max() : Axis.Min();
    if (R.Text == LimitText(wasAuto, current))
        return;
    const TAxisLimitText limit = ParseAxisLimit(R.Text);
    if (limit.Auto)
        R.Text = Auto;
    else
        (Max ? Axis.SetMax(limit.Value) : Axis.SetMin(limit.Value));
    (Max ? Axis.SetMaxAuto(limit.Auto) : Axis.SetMinAuto(limit.Auto));
}

void SetSegments(const TAnalysisBarRow &R, TVXAxis &Axis)
{
    int count = 0;
    if (RowInt(R, count))
        Axis.SetSegmentCount(count);
}

// A chart size in millimetres: a positive integer sets the size in 0.1 mm
// with the automatic size off; anything else (also "Auto", an empty text,
// 0 or a negative number) turns the automatic size on.
void SetSize(const TAnalysisBarRow &R, TVXChart &Chart, bool Height)
{
    int mm = 0;
    const bool fixed = RowInt(R, mm) && mm > 0;
    if (Height) {
        if (fixed)
            Chart.SetChartHeight(mm * 10);
        Chart.SetChartHeightAuto(!fixed);
    } else {
        if (fixed)
            Chart.SetChartWidth(mm * 10);
        Chart.SetChartWidthAuto(!fixed);
    }
}

// A whole-number row (a count, a size in millimetres or points) that the
// user changed: a text that is no whole number within min to max is refused
// by the rule of every ranged field, with a message naming the field and
// the text, and the row shows what is held again. Empty when the row can
// be taken or was not changed.
QString WholeRowProblem(TAnalysisBarRow &R, const QString &Field, const QString &Shown, int Min, int Max)
{
    if (R.Text == Shown)
        return {};
    TDialogNumber number;
    number.Field = Field;
    number.Whole = true;
    number.Range = TNumberRange::Between(Min, Max);
    QString problem = DialogNumberProblem(number, R.Text.trimmed());
    if (!problem.isEmpty())
        R.Text = Shown;
    return problem;
}

// The whole numbers a row takes, by the rule of its value (a margin's rule
// is in 0.1 mm, the row shows millimetres).
int RuleMin(std::string_view rule, int scale = 1) { return int(std::ceil(ValueRule(rule).Range.Min / scale)); }
int RuleMax(std::string_view rule, int scale = 1) { return int(std::floor(ValueRule(rule).Range.Max / scale)); }

// A chart size row (width or height in millimetres) that the user changed
// to a size set by hand: refused, naming the field and the range in mm,
// when the rule refuses it or the paper in use cannot hold it (roomTenths,
// 0.1 mm; 0 or less: no paper known). The row shows what is held again.
// Empty when the row can be taken, was not changed or asks for the
// automatic size.
QString SizeRowProblem(TAnalysisBarRow &R, const QString &Field, const QString &Shown, int RoomTenths)
{
    int mm = 0;
    if (R.Text == Shown || !RowInt(R, mm) || mm <= 0)
        return {};
    TNumberRange range = TNumberRange::Between(RuleMin("chart.size", 10), RuleMax("chart.size", 10));
    if (RoomTenths > 0)
        range.Max = std::max(range.Min, std::min(range.Max, std::floor(RoomTenths / 10.0)));
    QString problem = RangeProblem(Field, R.Text, mm, range);
    if (!problem.isEmpty())
        R.Text = Shown;
    return problem;
}

// A margin in millimetres; a text that is no integer or is negative keeps
// the margin in force.
template <class Set> void SetMargin(const TAnalysisBarRow &R, Set Setter)
{
    int mm = 0;
    if (RowInt(R, mm) && mm >= 0)
        Setter(mm * 10);
}

// The least plot a reader can take values from, as the printed page keeps
// it: 20 mm each way.
constexpr int LeastPlotTenths = 200;

// A margin as its row asks for it, in 0.1 mm (the one in force for a text
// SetMargin does not take); and a chart side as its row asks for it, drawn
// on the paper in use (roomTenths, 0.1 mm; 0 or less: no paper known, and
// then 0 for an automatic side).
int AskedMargin(const TAnalysisBarRow &R, int held)
{
    int mm = 0;
    return RowInt(R, mm) && mm >= 0 ? mm * 10 : held;
}

int DrawnSide(const TAnalysisBarRow &R, int roomTenths)
{
    // The row asks for a size set by hand, or (any other text) the
    // automatic size, as SetSize takes it.
    int mm = 0;
    int side = RowInt(R, mm) && mm > 0 ? mm * 10 : 0;
    if (roomTenths > 0)
        side = side > 0 ? std::min(side, roomTenths) : roomTenths;
    return side;
}

QString MarginsRoomProblem(TAnalysisBarPanel &P, const TVXChart &Chart, QSize Room)
{
    auto &r = P.Rows;
    // The chart's margins leave it a plot: the left and right margins
    // together, and the upper and lower ones, take at most the chart's
    // side less the least plot. The margin the user changed is refused,
    // naming its field and the margins it may take.
    const int held[] = {Chart.MarginLeft(), Chart.MarginTop(), Chart.MarginRight(), Chart.MarginBottom()};
    const int sides[] = {DrawnSide(r[0], Room.width()), DrawnSide(r[1], Room.height())};
    for (int axis = 0; axis < 2; ++axis) {
        const int side = sides[axis];
        if (side <= 0)
            continue;
        const int first = axis, second = axis + 2; // left and right, or upper and lower
        TAnalysisBarRow &a = r[size_t(first) + 2], &b = r[size_t(second) + 2];
        const int asked = AskedMargin(a, held[first]) + AskedMargin(b, held[second]);
        if (asked <= side - LeastPlotTenths)
            continue;
        const bool aChanged = a.Text != QString::number(held[first] / 10);
        const bool bChanged = b.Text != QString::number(held[second] / 10);
        TAnalysisBarRow &size = r[size_t(axis)];
        const QString sizeShown = (axis == 0 ? Chart.ChartWidthAuto() : Chart.ChartHeightAuto())
                                      ? Auto
                                      : QString::number((axis == 0 ? Chart.ChartWidth() : Chart.ChartHeight()) / 10);
        // Checked when one of the relation's own rows changed: a change
        // elsewhere in the panel is not refused for margins it left as
        // they were.
        if (!aChanged && !bChanged && size.Text == sizeShown)
            continue;
        if (!aChanged && !bChanged) {
            // A chart side set smaller than its margins and a plot.
            int mm = 0;
            if (!RowInt(size, mm))
                continue;
            const int least = (asked + LeastPlotTenths + 9) / 10;
            const QString problem = RangeProblem(
                FieldName(P, size), size.Text, mm,
                TNumberRange::Between(least, std::max(least, RuleMax("chart.size", 10))));
            if (problem.isEmpty())
                continue;
            size.Text = sizeShown;
            return problem;
        }
        const int bad = aChanged ? first : second;
        TAnalysisBarRow &row = r[size_t(bad) + 2];
        const int other = AskedMargin(bad == first ? b : a, held[bad == first ? second : first]);
        const int most = std::max(0, (side - LeastPlotTenths - other) / 10);
        int mm = 0;
        RowInt(row, mm);
        const QString problem = RangeProblem(FieldName(P, row), row.Text, mm, TNumberRange::Between(0, most));
        if (problem.isEmpty())
            continue;
        row.Text = QString::number(held[bad] / 10);
        return problem;
    }
    return {};
}

} // namespace

QString FieldName(const TAnalysisBarPanel &P, const TAnalysisBarRow &R)
{
    return QStringLiteral("%1, %2").arg(P.Caption, R.Caption);
}

TAnalysisBarRow TypecurveRow(TTypecurve *Curve)
{
    TAnalysisBarRow r;
    r.Type = TControlType::ctButton;
    r.Caption = Curve && Curve->Method ? Curve->Method->Name() : QString();
    r.Text = QStringLiteral("...");
    r.Object = Curve;
    return r;
}

TAxisLimitText ParseAxisLimit(const QString &Text)
{
    TAxisLimitText result;
    double value = 0;
    if (TryStrToFloat(Text.trimmed(), value) && std::isfinite(value)) {
        result.Auto = false;
        result.Value = value;
    }
    return result;
}

TAnalysisBar::TAnalysisBar()
{
    TAnalysisBarPanel model = NewPanel(QT_TRANSLATE_NOOP("TAnalysisBar", "Model Assumptions"), AnalysisBarPanel::ModelAssumptions);
    model.Rows = {
        List(QT_TRANSLATE_NOOP("TAnalysisBar", "Aquifer type"), {QT_TRANSLATE_NOOP("TAnalysisBar", "Confined"), QT_TRANSLATE_NOOP("TAnalysisBar", "Unconfined"), QT_TRANSLATE_NOOP("TAnalysisBar", "Leaky"), QT_TRANSLATE_NOOP("TAnalysisBar", "Fractured"), QT_TRANSLATE_NOOP("TAnalysisBar", "Fracture Skin")}, 0),
        List(QT_TRANSLATE_NOOP("TAnalysisBar", "Aquifer extent"), {QT_TRANSLATE_NOOP("TAnalysisBar", "Infinite"), QT_TRANSLATE_NOOP("TAnalysisBar", "Recharge boundary"), QT_TRANSLATE_NOOP("TAnalysisBar", "Barrier boundary")}, 0),
        List(QT_TRANSLATE_NOOP("TAnalysisBar", "Isotropy"), {QT_TRANSLATE_NOOP("TAnalysisBar", "Isotropic"), QT_TRANSLATE_NOOP("TAnalysisBar", "Anisotropic")}, 0),
        List(QT_TRANSLATE_NOOP("TAnalysisBar", "Discharge"), {QT_TRANSLATE_NOOP("TAnalysisBar", "Constant"), QT_TRANSLATE_NOOP("TAnalysisBar", "Variable")}, 0),
        List(QT_TRANSLATE_NOOP("TAnalysisBar", "Well Penetration"), {QT_TRANSLATE_NOOP("TAnalysisBar", "Fully"), QT_TRANSLATE_NOOP("TAnalysisBar", "Partially")}, 0),
        List(QT_TRANSLATE_NOOP("TAnalysisBar", "Block-to-fissure flow model"), {QT_TRANSLATE_NOOP("TAnalysisBar", "Pseudo-Steady State"), QT_TRANSLATE_NOOP("TAnalysisBar", "Transient")}, 1),
        List(QT_TRANSLATE_NOOP("TAnalysisBar", "Block geometry"), {QT_TRANSLATE_NOOP("TAnalysisBar", "slab"), QT_TRANSLATE_NOOP("TAnalysisBar", "sphere")}, 0),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Aquitard Storage"), false),
    };

    TAnalysisBarPanel time = NewPanel(QT_TRANSLATE_NOOP("TAnalysisBar", "Time axis"), AnalysisBarPanel::TimeAxis);
    time.Rows = AxisRows(1, 2, false);
    TAnalysisBarPanel drawdown = NewPanel(QT_TRANSLATE_NOOP("TAnalysisBar", "Drawdown axis"), AnalysisBarPanel::DrawdownAxis);
    drawdown.Rows = AxisRows(3, 4, true);

    TAnalysisBarPanel discharge = NewPanel(QT_TRANSLATE_NOOP("TAnalysisBar", "Discharge axis"), AnalysisBarPanel::DischargeAxis);
    discharge.Rows = {
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Title")),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Minimum"), Auto),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Maximum"), Auto),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Show Values"), false),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Value format")),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Major unit")),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Gridlines"), true),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Percentage of height"), QStringLiteral("30")),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Fill area"), false),
        Row(TControlType::ctColorBox, QT_TRANSLATE_NOOP("TAnalysisBar", "Fill color")),
    };
    discharge.Rows[9].Color = 0x8B0000;
    discharge.Rows[1].Rule = discharge.Rows[2].Rule = "axis.limits";
    discharge.Rows[5].Rule = "chart.axisSegments";
    discharge.Rows[7].Rule = "chart.dischargeShare";

    TAnalysisBarPanel diagram = NewPanel(QT_TRANSLATE_NOOP("TAnalysisBar", "Diagram"), AnalysisBarPanel::Diagram);
    diagram.Rows = {
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Width [mm]"), Auto),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Height [mm]"), Auto),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Left margin [mm]"), QStringLiteral("18")),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Upper margin [mm]"), QStringLiteral("15")),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Right margin [mm]"), QStringLiteral("10")),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Lower margin [mm]"), QStringLiteral("10")),
        List(QT_TRANSLATE_NOOP("TAnalysisBar", "Legend"), {QT_TRANSLATE_NOOP("TAnalysisBar", "None"), QT_TRANSLATE_NOOP("TAnalysisBar", "Right"), QT_TRANSLATE_NOOP("TAnalysisBar", "Bottom")}, 2),
        Row(Button, QT_TRANSLATE_NOOP("TAnalysisBar", "Legend font"), QStringLiteral("Arial"), 5),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Data points"), true),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Marker Size"), QStringLiteral("8")),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Lines"), true),
        Row(Edit, QT_TRANSLATE_NOOP("TAnalysisBar", "Line width"), QStringLiteral("8")),
    };
    diagram.Rows[0].Rule = diagram.Rows[1].Rule = "chart.size";
    for (size_t i = 2; i < 6; ++i)
        diagram.Rows[i].Rule = "chart.margin";
    diagram.Rows[9].Rule = "chart.markerSize";
    diagram.Rows[11].Rule = "chart.lineWidth";

    TAnalysisBarPanel display = NewPanel(QT_TRANSLATE_NOOP("TAnalysisBar", "Display"), AnalysisBarPanel::Display);
    display.LabelWidth = 100;
    display.Rows = {
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Data Series"), true),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Type Curve"), true),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Derivation of data points"), false),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Derivation of type curve"), false),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Measured data"), true),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Discharge rate"), true),
        Row(Button, QT_TRANSLATE_NOOP("TAnalysisBar", "Derivative..."), QStringLiteral("..."), 1),
        Check(QT_TRANSLATE_NOOP("TAnalysisBar", "Threshold"), true),
        Row(TControlType::ctTextButton, QT_TRANSLATE_NOOP("TAnalysisBar", "Discharge")),
    };
    display.Rows[8].Rule = "wellEfficiency.thresholdQ";

    TAnalysisBarPanel curves = NewPanel(QT_TRANSLATE_NOOP("TAnalysisBar", "Type curves"), AnalysisBarPanel::Typecurves);
    curves.LabelWidth = 110;
    curves.Rows = {Row(Button, QT_TRANSLATE_NOOP("TAnalysisBar", "Add type curve..."), QStringLiteral("..."), 1)};

    Panels = {std::move(model), std::move(time),    std::move(drawdown), std::move(discharge),
              std::move(diagram), std::move(display), std::move(curves)};
}

TAnalysisBarPanel *TAnalysisBar::Panel(int Tag)
{
    for (TAnalysisBarPanel &p : Panels)
        if (p.Tag == Tag)
            return &p;
    return nullptr;
}

void TAnalysisBar::Fill(TAnalysis *A, TVXChart &Chart)
{
    if (!A)
        return;
    if (TAnalysisBarPanel *p = Panel(AnalysisBarPanel::TimeAxis))
        FillAxis(*p, A, Chart, false);
    FillModelAssumptions(A);
    if (TAnalysisBarPanel *p = Panel(AnalysisBarPanel::DrawdownAxis))
        FillAxis(*p, A, Chart, true);
    FillDiagram(A, Chart);
    FillDischargeAxis(A, Chart);
    FillDisplay(A);
    FillTypecurves(A);
}

void TAnalysisBar::FillModelAssumptions(TAnalysis *A)
{
    TAnalysisBarPanel *p = Panel(AnalysisBarPanel::ModelAssumptions);
    if (!p)
        return;
    p->Visible = A->HasAssumptions();
    if (!p->Visible)
        return;
    auto &r = p->Rows;
    if (const TMethAssumption *m = A->MethAssumption()) {
        // An unknown aquifer type has no item: the row then shows none.
        r[0].SetItemIndex(int(m->AquiferType()) - 1);
        r[1].SetItemIndex(int(m->AquiferExtent()));
        r[2].SetItemIndex(int(m->AquiferIsotropy()));
        r[3].SetItemIndex(int(m->Pumprate()));
        r[4].SetItemIndex(int(m->WellPenetrating()));
    }
    const bool onlyRate = Is(A, (TClontsRamey *)nullptr) || Is(A, (THemker *)nullptr) ||
                          Is(A, (TNeumanWitherspoon *)nullptr);
    for (int i : {0, 1, 2, 4})
        r[i].Visible = !onlyRate;
    r[3].Visible = true;
    const bool moench = Is(A, (TMoenchDoublePorosity *)nullptr);
    r[5].Visible = r[6].Visible = moench;
    if (moench) {
        r[5].SetItemIndex(int(A->FlowState()));
        r[6].SetItemIndex(int(A->BlockGeometry()));
    }
    const bool storage = Is(A, (THantushStorage *)nullptr);
    r[7].Visible = storage || Is(A, (THantush *)nullptr);
    r[7].Checked = storage;
}

void TAnalysisBar::FillAxis(TAnalysisBarPanel &P, TAnalysis *A, TVXChart &Chart, bool Drawdown)
{
    TVXAxis &axis = Drawdown ? static_cast<TVXAxis &>(Chart.LeftAxis()) : Chart.TopAxis();
    auto &r = P.Rows;
    // The analysis names its axes in English; the bar shows them translated.
    P.Caption = TrText(Drawdown ? A->ChartYAxisName() : A->ChartXAxisName());
    // The title as the chart shows it: a default title stored in English
    // reads in the current language, as on the chart.
    r[0].Text = TAnalysis::ShownAxisText(Drawdown ? A->LeftAxisText() : A->TopAxisText());
    r[1].Text = axis.CaptionFont().FontName();
    if (Drawdown) {
        if ((Is(A, (THvorslev *)nullptr) || Is(A, (TBouwerRice *)nullptr)) && !A->TimeDrawdown()) {
            r[2].Visible = false;
            if (!IsStraightOrSpecCap(A))
                axis.SetLog(true);
        } else if (!IsStraightOrSpecCap(A)) {
            r[2].Visible = true;
        } else {
            r[2].Visible = false;
            axis.SetLog(false);
        }
        r[10].Checked = axis.Invert();
    }
    r[2].Checked = axis.Log();
    r[3].Text = LimitText(axis.MinAuto(), axis.Min());
    r[4].Text = LimitText(axis.MaxAuto(), axis.Max());
    r[5].Checked = axis.ShowLabels();
    r[6].Text = axis.Font().FontName();
    r[7].Text = axis.LabelFormat();
    r[8].Text = QString::number(axis.SegmentCount());
    r[9].Checked = axis.MainGrid();
}

void TAnalysisBar::FillDischargeAxis(TAnalysis *A, TVXChart &Chart)
{
    TAnalysisBarPanel *p = Panel(AnalysisBarPanel::DischargeAxis);
    if (!p)
        return;
    p->Visible = A->TimeDrawdown() && A->ViewDischarge();
    if (!p->Visible)
        return;
    TVXAxis &axis = Chart.QAxis();
    auto &r = p->Rows;
    r[0].Text = A->QAxisText();
    r[1].Text = LimitText(axis.MinAuto(), axis.Min());
    r[2].Text = LimitText(axis.MaxAuto(), axis.Max());
    r[3].Checked = axis.ShowLabels();
    r[4].Text = axis.LabelFormat();
    r[5].Text = QString::number(axis.SegmentCount());
    r[6].Checked = axis.MainGrid();
    r[7].Text = QString::number(std::lround((1 - Chart.GetSplitRatio()) * 100));
    r[8].Checked = A->FillQ();
    r[9].Color = A->FillQColor();
}

void TAnalysisBar::FillDiagram(TAnalysis *A, TVXChart &Chart)
{
    TAnalysisBarPanel *p = Panel(AnalysisBarPanel::Diagram);
    if (!p)
        return;
    auto &r = p->Rows;
    r[0].Text = Chart.ChartWidthAuto() ? Auto : QString::number(Chart.ChartWidth() / 10);
    r[1].Text = Chart.ChartHeightAuto() ? Auto : QString::number(Chart.ChartHeight() / 10);
    r[2].Text = QString::number(Chart.MarginLeft() / 10);
    r[3].Text = QString::number(Chart.MarginTop() / 10);
    r[4].Text = QString::number(Chart.MarginRight() / 10);
    r[5].Text = QString::number(Chart.MarginBottom() / 10);
    r[6].SetItemIndex(!Chart.LegendVisible() ? 0 : Chart.LegendPosition() == akRight ? 1 : 2);
    r[7].Text = Chart.LegendFont().FontName();
    r[9].Text = QString::number(A->MarkerSize());
    r[11].Text = QString::number(A->LineWidth());
    r[8].Visible = r[10].Visible = A->TimeDrawdown();
    if (A->TimeDrawdown()) {
        r[8].Checked = A->DrawDatapoints();
        r[10].Checked = A->DrawWaterlevelLine();
    } else {
        A->SetDrawDatapoints(true);
    }
}

void TAnalysisBar::FillDisplay(TAnalysis *A)
{
    TAnalysisBarPanel *p = Panel(AnalysisBarPanel::Display);
    if (!p)
        return;
    auto &r = p->Rows;
    auto *efficiency = dynamic_cast<TWellEfficiency *>(A);
    const bool pumping = A->Test() && A->Test()->IsPumptest();
    r[0].Visible = !efficiency;
    r[0].Checked = A->ViewData();
    r[1].Caption = TrText(A->AnalysisLineText());
    r[1].Visible = A->HasAnalysisLine();
    r[1].Checked = A->ViewTypecurve();
    r[2].Visible = A->HasDerivation();
    r[2].Checked = A->ViewDataDerivation();
    r[3].Visible = A->HasDerivation() && !A->TimeDrawdown() && !IsStraightOrSpecCap(A);
    r[3].Checked = A->ViewTypecurveDerivation();
    r[4].Visible = A->TimeDrawdown();
    r[4].Checked = A->DrawMeasuredData();
    r[5].Visible = A->TimeDrawdown() && pumping;
    r[5].Checked = A->ViewDischarge();
    r[6].Visible = A->HasDerivation();
    r[7].Visible = r[8].Visible = efficiency != nullptr;
    if (efficiency) {
        r[7].Checked = efficiency->ShowThreshold();
        r[8].Caption = QStringLiteral("%1 [%2]").arg(Tr(QT_TRANSLATE_NOOP("TAnalysisBar", "Discharge")), A->Test() ? A->Test()->StrDischarge() : QString());
        r[8].Text = ShortestText(efficiency->ThresholdQ());
    }
}

void TAnalysisBar::FillTypecurves(TAnalysis *A)
{
    TAnalysisBarPanel *p = Panel(AnalysisBarPanel::Typecurves);
    if (!p)
        return;
    p->Visible = A->HasTypecurves();
    if (!p->Visible)
        return;
    const TTypecurveList *list = A->TypecurveList();
    const int n = list ? list->Count() : 0;
    p->Rows.resize(size_t(n) + 1);
    for (int i = 0; i < n; ++i) {
        p->Rows[size_t(i) + 1] = TypecurveRow(dynamic_cast<TTypecurve *>(list->Items(i)));
    }
}

TAnalysisBarResult TAnalysisBar::ChangeAnalysisPanel(int Tag, TAnalysis *A, TVXChart &Chart)
{
    TAnalysisBarPanel *p = Panel(Tag);
    if (!A || !p)
        return TAnalysisBarResult::None;
    TAnalysisBarResult result = TAnalysisBarResult::Redraw;
    Problem.clear();
    Notice.clear();
    switch (Tag) {
    case AnalysisBarPanel::TimeAxis: ChangeAxis(*p, A, Chart, false); break;
    case AnalysisBarPanel::DrawdownAxis: ChangeAxis(*p, A, Chart, true); break;
    case AnalysisBarPanel::DischargeAxis: ChangeDischargeAxis(*p, A, Chart); break;
    case AnalysisBarPanel::Diagram: ChangeDiagram(*p, A, Chart); break;
    case AnalysisBarPanel::Display: result = ChangeDisplay(*p, A, Chart); break;
    default: return TAnalysisBarResult::None;
    }
    // A refused value: nothing was written.
    if (!Problem.isEmpty()) {
        Notice.clear();
        return TAnalysisBarResult::None;
    }
    // The diagram's marker size and margins give the room automatic limits
    // leave for the markers: the limits follow at once, as they do when the
    // page is shown again.
    if (Tag == AnalysisBarPanel::TimeAxis || Tag == AnalysisBarPanel::DrawdownAxis ||
        Tag == AnalysisBarPanel::DischargeAxis || Tag == AnalysisBarPanel::Diagram)
        UpdateAnalysisAxisLimits(Chart, A);
    return result;
}

void TAnalysisBar::ChangeAxis(TAnalysisBarPanel &P, TAnalysis *A, TVXChart &Chart, bool Drawdown)
{
    TVXAxis &axis = Drawdown ? static_cast<TVXAxis &>(Chart.LeftAxis()) : Chart.TopAxis();
    auto &r = P.Rows;
    // A refused limit writes nothing of the panel.
    const bool log = r[2].Visible ? r[2].Checked : axis.Log();
    Problem = AxisRowsProblem(r[3], r[4], axis, log, FieldName(P, r[3]), FieldName(P, r[4]), Notice);
    if (Problem.isEmpty())
        Problem = WholeRowProblem(r[8], FieldName(P, r[8]), QString::number(axis.SegmentCount()),
                                  RuleMin("chart.axisSegments"), RuleMax("chart.axisSegments"));
    if (!Problem.isEmpty())
        return;
    // A title left as shown keeps the stored text, so that a default title
    // stays the default (and follows the language) rather than being stored
    // in the language of the moment.
    const auto storedText = [&](const QString &stored) {
        return r[0].Text == TAnalysis::ShownAxisText(stored) ? stored : r[0].Text;
    };
    if (Drawdown) {
        A->SetLeftAxisText(storedText(A->LeftAxisText()));
        axis.SetCaption(TAnalysis::ShownAxisText(A->LeftAxisText()) + A->LeftAxisUnitText());
    } else {
        A->SetTopAxisText(storedText(A->TopAxisText()));
        axis.SetCaption(TAnalysis::ShownAxisText(A->TopAxisText()) + A->TopAxisUnitText());
    }
    if (r[2].Visible)
        axis.SetLog(r[2].Checked);
    SetLimit(r[3], axis, false);
    SetLimit(r[4], axis, true);
    axis.SetShowLabels(r[5].Checked);
    axis.SetLabelFormat(r[7].Text);
    SetSegments(r[8], axis);
    axis.SetMainGrid(r[9].Checked);
    axis.SetMinGrid(r[9].Checked);
    if (Drawdown)
        axis.SetInvert(r[10].Checked);
}

void TAnalysisBar::ChangeDischargeAxis(TAnalysisBarPanel &P, TAnalysis *A, TVXChart &Chart)
{
    TVXAxis &axis = Chart.QAxis();
    auto &r = P.Rows;
    // A refused value writes nothing of the panel.
    Problem = AxisRowsProblem(r[1], r[2], axis, axis.Log(), FieldName(P, r[1]), FieldName(P, r[2]), Notice);
    if (Problem.isEmpty())
        Problem = WholeRowProblem(r[5], FieldName(P, r[5]), QString::number(axis.SegmentCount()),
                                  RuleMin("chart.axisSegments"), RuleMax("chart.axisSegments"));
    const QString shownPercent = QString::number(std::lround((1 - Chart.GetSplitRatio()) * 100));
    int percent = 0;
    if (Problem.isEmpty() && r[7].Text != shownPercent && RowInt(r[7], percent)) {
        Problem = RangeProblem(FieldName(P, r[7]), r[7].Text, percent, ValueRule("chart.dischargeShare").Range);
        if (!Problem.isEmpty())
            r[7].Text = shownPercent;
    }
    if (!Problem.isEmpty())
        return;
    A->SetQAxisText(r[0].Text);
    axis.SetCaption(A->QAxisText() + A->QAxisUnitText());
    SetLimit(r[1], axis, false);
    SetLimit(r[2], axis, true);
    axis.SetShowLabels(r[3].Checked);
    axis.SetLabelFormat(r[4].Text);
    SetSegments(r[5], axis);
    axis.SetMainGrid(r[6].Checked);
    axis.SetMinGrid(r[6].Checked);
    if (r[7].Text != shownPercent && RowInt(r[7], percent))
        Chart.SetSplitRatio(1 - percent / 100.0);
    A->SetFillQ(r[8].Checked);
    A->SetFillQColor(r[9].Color);
}

void TAnalysisBar::ChangeDiagram(TAnalysisBarPanel &P, TAnalysis *A, TVXChart &Chart)
{
    auto &r = P.Rows;
    // A refused value writes nothing of the panel.
    // A size set by hand fits on the paper in use.
    Problem = SizeRowProblem(r[0], FieldName(P, r[0]),
                             Chart.ChartWidthAuto() ? Auto : QString::number(Chart.ChartWidth() / 10),
                             ChartRoom.width());
    if (Problem.isEmpty())
        Problem = SizeRowProblem(r[1], FieldName(P, r[1]),
                                 Chart.ChartHeightAuto() ? Auto : QString::number(Chart.ChartHeight() / 10),
                                 ChartRoom.height());
    const int margins[] = {Chart.MarginLeft(), Chart.MarginTop(), Chart.MarginRight(), Chart.MarginBottom()};
    // A size set by hand (a whole number of mm above 0; anything else
    // means the automatic size) keeps the rule of the chart's size.
    for (int i = 0; i < 2 && Problem.isEmpty(); ++i) {
        const bool auto_ = i == 0 ? Chart.ChartWidthAuto() : Chart.ChartHeightAuto();
        const int held = i == 0 ? Chart.ChartWidth() : Chart.ChartHeight();
        if (int mm = 0; RowInt(r[size_t(i)], mm) && mm > 0)
            Problem = WholeRowProblem(r[size_t(i)], FieldName(P, r[size_t(i)]), auto_ ? Auto : QString::number(held / 10),
                                      1, RuleMax("chart.size", 10));
    }
    for (int i = 0; i < 4 && Problem.isEmpty(); ++i)
        Problem = WholeRowProblem(r[size_t(i) + 2], FieldName(P, r[size_t(i) + 2]), QString::number(margins[i] / 10),
                                  RuleMin("chart.margin", 10), RuleMax("chart.margin", 10));
    if (Problem.isEmpty())
        Problem = MarginsRoomProblem(P, Chart, ChartRoom);
    if (Problem.isEmpty())
        Problem = WholeRowProblem(r[9], FieldName(P, r[9]), QString::number(A->MarkerSize()),
                                  RuleMin("chart.markerSize"), RuleMax("chart.markerSize"));
    if (Problem.isEmpty())
        Problem = WholeRowProblem(r[11], FieldName(P, r[11]), QString::number(A->LineWidth()),
                                  RuleMin("chart.lineWidth"), RuleMax("chart.lineWidth"));
    if (!Problem.isEmpty())
        return;
    SetSize(r[0], Chart, false);
    SetSize(r[1], Chart, true);
    SetMargin(r[2], [&](int v) { Chart.SetMarginLeft(v); });
    SetMargin(r[3], [&](int v) { Chart.SetMarginTop(v); });
    SetMargin(r[4], [&](int v) { Chart.SetMarginRight(v); });
    SetMargin(r[5], [&](int v) { Chart.SetMarginBottom(v); });
    switch (r[6].ItemIndex()) {
    case 1: Chart.SetLegendVisible(true), Chart.SetLegendPosition(akRight); break;
    case 2: Chart.SetLegendVisible(true), Chart.SetLegendPosition(akBottom); break;
    default: Chart.SetLegendVisible(false);
    }
    if (A->TimeDrawdown()) {
        A->SetDrawDatapoints(r[8].Checked);
        A->SetDrawWaterlevelLine(r[10].Checked);
    }
    int value = 0;
    if (RowInt(r[9], value))
        A->SetMarkerSize(value);
    if (RowInt(r[11], value))
        A->SetLineWidth(value);
}

TAnalysisBarResult TAnalysisBar::ChangeDisplay(TAnalysisBarPanel &P, TAnalysis *A, TVXChart &Chart)
{
    auto &r = P.Rows;
    // The threshold discharge is a positive number: a word, 0 or a
    // negative rate is refused with a message naming the field and the
    // text, and nothing of the panel is written. The row as filled was not
    // edited: its text may be shorter than the discharge.
    auto *efficiency = dynamic_cast<TWellEfficiency *>(A);
    double q = std::numeric_limits<double>::quiet_NaN();
    if (efficiency && r[8].Visible && r[8].Text != ShortestText(efficiency->ThresholdQ())) {
        const QString field = FieldName(P, r[8]);
        Problem = TypedNumberProblem(field, r[8].Text);
        if (Problem.isEmpty()) {
            TryStrToFloat(r[8].Text.trimmed(), q, FormatSettings());
            Problem = RangeProblem(field, r[8].Text, q, ValueRule("wellEfficiency.thresholdQ").Range);
        }
        if (Typing && !ThresholdBeforeTyping)
            ThresholdBeforeTyping = efficiency->ThresholdQ();
        if (!Problem.isEmpty() && Typing) {
            // "-" or "0." on the way to a number: kept as typed.
            Problem.clear();
            q = std::numeric_limits<double>::quiet_NaN();
        } else if (!Problem.isEmpty()) {
            // The discharge from before the typing holds again: "2,5"
            // typed key by key took 2 on the way.
            if (ThresholdBeforeTyping)
                efficiency->SetThresholdQ(*std::exchange(ThresholdBeforeTyping, std::nullopt));
            r[8].Text = ShortestText(efficiency->ThresholdQ());
            return TAnalysisBarResult::None;
        }
    }
    A->SetViewData(r[0].Checked);
    A->SetViewTypecurve(r[1].Checked);
    A->SetViewDataDerivation(r[2].Checked);
    A->SetViewTypecurveDerivation(r[3].Checked);
    A->SetDrawMeasuredData(r[4].Checked);
    if (efficiency) {
        efficiency->SetShowThreshold(r[7].Checked);
        if (!std::isnan(q))
            efficiency->SetThresholdQ(q);
    }
    if (r[5].Visible && r[5].Checked != A->ViewDischarge()) {
        A->SetViewDischarge(r[5].Checked);
        Chart.SetQDiagram(r[5].Checked);
        if (TAnalysisBarPanel *q = Panel(AnalysisBarPanel::DischargeAxis))
            q->Visible = r[5].Checked;
        if (r[5].Checked) {
            Chart.SetSplitRatio(0.7);
            Chart.SetMarginRight(200);
        }
        return TAnalysisBarResult::Resync;
    }
    return TAnalysisBarResult::Redraw;
}

TAnalysisBarResult TAnalysisBar::ChangeModelAssumptions(TAnalysis *A, QString &Message)
{
    TAnalysisBarPanel *p = Panel(AnalysisBarPanel::ModelAssumptions);
    Message.clear();
    if (!A || !p)
        return TAnalysisBarResult::None;
    auto &r = p->Rows;
    if (r[5].Visible && (r[5].ItemIndex() != int(A->FlowState()) || r[6].ItemIndex() != int(A->BlockGeometry()))) {
        A->SetFlowState(r[5].ItemIndex() == int(fsSteady) ? fsSteady : fsTransient);
        A->SetBlockGeometry(r[6].ItemIndex() == int(bgSphere) ? bgSphere : bgSlab);
        return TAnalysisBarResult::Resync;
    }
    // Hidden rows keep what the last fill put in them; a row without a
    // selection counts as its first item.
    auto index = [&](int Row) { return std::max(r[size_t(Row)].ItemIndex(), 0); };
    const auto type = static_cast<TAquiferType>(index(0) + 1);
    const auto extent = static_cast<TAquiferExtent>(index(1));
    const auto isotropy = static_cast<TAquiferIsotropy>(index(2));
    const auto rate = static_cast<TPumprate>(index(3));
    auto penetration = static_cast<TWellPenetrating>(index(4));
    if (penetration == wpPartial && !A->CheckWellBValues(Message))
        penetration = wpFully;
    else
        Message.clear();
    QList<int> kept;
    int variant = 0;
    if (r[7].Visible) {
        kept << 4;
        variant = r[7].Checked ? 1 : 0;
    }
    A->ChangeAssumption(type, extent, isotropy, rate, penetration, kept, variant);
    return TAnalysisBarResult::Resync;
}
