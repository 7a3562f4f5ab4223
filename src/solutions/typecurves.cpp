/*
 * Evaluates, edits and streams type curves, each a method from a catalogue with its own list of
 * dimensionless parameter values. Edit copies a curve into plain dialog fields, and
 * ApplyProperties checks them before it replaces the curve's state; Read likewise checks before it
 * replaces. The method is a pointer into the catalogue and is saved as its index there, so the
 * catalogue must be built before any curve, and reordering it changes what saved curves refer to.
 */
#include "solutions/typecurves.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "model/format_float.h"
#include "model/value_rules.h"
#include "platform/exceptions.h"
#include "platform/prompts.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"
#include "solutions/fracture_methods.h"
#include "solutions/horizontal_well_method.h"
#include "solutions/unconfined_methods.h"
#include "solutions/wellbore_methods.h"

namespace {

TTypecurveDialog *installedDialog = nullptr;

// The context must equal the one given to QT_TRANSLATE_NOOP at the call sites, or the lookup finds
// no translation.
QString Tr(const char *text) { return QCoreApplication::translate("TTypecurve", text); }

void ShowError(const QString &text) { Prompts().MessageDlg(text, TMsgDlgType::mtError, mbOK); }

// A grid or edit text as a finite number.
bool ParseFinite(const QString &text, double &value)
{
    // Parsed into a local so that a refused text leaves value unchanged; ApplyProperties relies on
    // this to keep the old label position.
    double v;
    if (!TryStrToFloat(text, v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// A method as an entry of a catalogue list.
TMethod *CatalogueEntry(const TMRVObjectlist &catalogue, std::int32_t index)
{
    auto *m = dynamic_cast<TMethod *>(catalogue.Items(index));
    if (!m)
        throw EListError(QStringLiteral("Entry %1 of the method catalogue is not a method.").arg(index));
    return m;
}

} // namespace

// Chooses the range by the method's class first and then by row.Name, which must be set
// beforehand. The same name can differ between models: "LD" ends at 1 for TNeuman but has no upper
// limit for TClontsRamey. A name that no case covers keeps the row's open default range. A null
// method fails every cast and reaches the last branch.
void TypecurveParamRange(const TMethod *method, TTypecurveParamRow &row)
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const QString &n = row.Name;
    auto set = [&](double min, double max, bool minIncluded, bool maxIncluded) {
        row.Min = min;
        row.Max = max;
        row.MinIncluded = minIncluded;
        row.MaxIncluded = maxIncluded;
    };
    // Zero itself is excluded.
    auto positive = [&] { set(0, Inf, false, true); };
    auto unitDepth = [&] { set(0, 1, true, true); };
    const bool fractured = dynamic_cast<const TDoublePorosity *>(method) || dynamic_cast<const TMoenchDoublePorosity *>(method);
    if (fractured) {
        // "Ratio S(Matrix)/S(Fissures), must be >1"; the fracture skin
        // adds a resistance, so it is not negative; r/rw is at least 1.
        // The letter compared as text (a Latin-1 literal of its UTF-8
        // bytes would never match); the range is the rule of the ratio.
        if (n == QStringLiteral("σ")) {
            const TValueRange &range = ValueRule("param.storageRatio").Range;
            set(range.Min, range.Max, range.MinIncluded, range.MaxIncluded);
        }
        else if (n == QLatin1String("SF"))
            set(0, Inf, true, true);
        else if (n == QLatin1String("RD"))
            set(1, Inf, true, true);
        else
            positive();
    } else if (dynamic_cast<const TNeuman *>(method)) {
        // Depths and the screen length relative to the thickness.
        if (n == QLatin1String("ZD1") || n == QLatin1String("ZD2") || n == QLatin1String("DD"))
            unitDepth();
        else if (n == QLatin1String("LD"))
            set(0, 1, false, true);
        else
            positive();
    } else if (dynamic_cast<const TClontsRamey *>(method)) {
        // xD and yD are positions in the plane; the depths are relative.
        if (n == QLatin1String("zD") || n == QLatin1String("zwD"))
            unitDepth();
        else if (n == QLatin1String("LD"))
            positive();
    } else if (dynamic_cast<const TAgarwalSkin *>(method)) {
        // A skin may be negative (a stimulated well).
        if (n == QLatin1String("CD"))
            positive();
    } else if (n != QLatin1String("Aquifer")) {
        // Leakage factors, storage and drainage ratios, well-bore storage.
        positive();
    }
}

QList<TTypecurveParamRow> TypecurveParamRows(const TMethod *method)
{
    QList<TTypecurveParamRow> rows;
    if (!method)
        return rows;
    // ApplyProperties and Edit pair rows with parameters by index, so the rows must keep the order
    // of the method's list.
    for (int i = 0; i < method->DimLessParams.Count(); ++i)
        if (const auto *p = method->DimLessParams.ItemAs<TDimLessParam>(i)) {
            TTypecurveParamRow row{p->Name(), FloatToStr(p->Value()), p->Description()};
            // Needs the name filled in, since the range is looked up by it.
            TypecurveParamRange(method, row);
            rows.append(row);
        }
    return rows;
}

TTypecurveDialog *TypecurveDialog() { return installedDialog; }

void SetTypecurveDialog(TTypecurveDialog *dialog) { installedDialog = dialog; }

// ---------------------------------------------------------------------------
// TTypecurve

TTypecurve::TTypecurve() : Method(PumpingMethod(PumpingMethodIndex::Theis)) {}

const TMRVObjectlist &TTypecurve::Catalogue() const { return PumpingMethods(); }

void TTypecurve::FillModels(TTypecurveDialogFields &fields) const
{
    const TMRVObjectlist &methods = PumpingMethods();
    for (int i = 0; i < methods.Count(); ++i)
        if (auto *m = methods.ItemAs<TMethod>(i))
            fields.Models.append({m->Name(), m});
    // Without a method the first model is preselected. With one, the entry is found by pointer,
    // and −1 remains if the list does not hold it. The index counts entries of fields.Models, not
    // of the catalogue.
    fields.ModelIndex = 0;
    if (Method) {
        fields.ModelIndex = -1;
        for (qsizetype i = 0; i < fields.Models.size(); ++i)
            if (fields.Models[i].Method == Method)
                fields.ModelIndex = static_cast<int>(i);
    }
}

// Works in two halves: whatever can be refused is checked into locals, then the members are
// assigned. Apply and OK both call it, so it may run several times within one Edit and must leave
// a complete curve each time.
bool TTypecurve::ApplyProperties(const TTypecurveDialogFields &fields)
{
    // Every value is checked before the first one is taken over.
    if (fields.ModelIndex < 0 || fields.ModelIndex >= fields.Models.size() ||
        !fields.Models[fields.ModelIndex].Method) {
        ShowError(Tr(QT_TRANSLATE_NOOP("TTypecurve", "No model selected")));
        return false;
    }
    if (fields.VertPos < 0 || fields.VertPos >= TypecurveVertPosCount || fields.LineStyle < 0 ||
        fields.LineStyle >= TypecurveLineStyleCount) {
        ShowError(Tr(QT_TRANSLATE_NOOP("TTypecurve", "Choose a label position and a line style.")));
        return false;
    }
    TMethod *method = fields.Models[fields.ModelIndex].Method;

    // The new parameters are built aside; an early return frees them and leaves the curve's own
    // list as it was.
    std::vector<std::unique_ptr<TDimLessParam>> params;
    for (int i = 0; i < method->DimLessParams.Count(); ++i) {
        const auto *source = method->DimLessParams.ItemAs<TDimLessParam>(i);
        if (!source)
            continue;
        // A grid with too few rows gives an empty text here instead of an access past its end.
        const QString text = i < fields.Params.size() ? fields.Params[i].Value : QString();
        double value;
        if (!ParseFinite(text, value)) {
            ShowError(Tr(QT_TRANSLATE_NOOP("TTypecurve", "%1: '%2' is not a valid floating point value.")).arg(source->Name(), text));
            return false;
        }
        // The value's range, as its cell in the dialog holds it.
        TTypecurveParamRow row{source->Name(), text, source->Description()};
        // The limits are worked out afresh from method and name. The bounds carried in
        // fields.Params are not consulted, so a scripted dialog is held to the same ranges as the
        // real one.
        TypecurveParamRange(method, row);
        if (const QString problem =
                RangeProblem(source->Name(), text, value, {row.Min, row.Max, row.MinIncluded, row.MaxIncluded});
            !problem.isEmpty()) {
            ShowError(problem);
            return false;
        }
        // The source belongs to the method shared through the catalogue, so the value is set on a
        // copy and the default stays intact.
        auto copy = std::make_unique<TDimLessParam>(Blank);
        copy->Assign(source);
        copy->SetValue(value);
        params.push_back(std::move(copy));
    }

    // A text that is no number keeps the old position; a position that is
    // not positive cannot stand on a logarithmic axis.
    double horzPos = FLabelHorzPos;
    // With an old position of 50, the text "abc" keeps 50, while "0" or "-5" gives 1000.
    ParseFinite(fields.HorzPos, horzPos);
    if (!(horzPos > 0))
        horzPos = 1000;

    Font = fields.Font;
    FLineWidth = fields.LineWidth;
    FColor = fields.Color;
    FName = fields.Label;
    FLabelHorzPos = horzPos;
    // This cast and the one for the line style are covered by the index checks at the top.
    FLabelVertPos = static_cast<TLblTypecuveVertPos>(fields.VertPos);
    FLineStyle = static_cast<TPenStyle>(fields.LineStyle);
    Method = method;
    DimLessParams.Clear();
    for (auto &p : params)
        DimLessParams.Add(std::move(p));
    // Fired last, so the receiver sees the finished curve. For a new curve this call is what puts
    // it into the list, by way of TypecurveChanged.
    if (FOnRefreshGraph)
        FOnRefreshGraph(this);
    return true;
}

bool TTypecurve::Edit(TNotifyEvent RefreshGraph)
{
    // Stored before the dialog opens because ApplyProperties fires it while Execute is still
    // running.
    FOnRefreshGraph = std::move(RefreshGraph);
    TTypecurveDialog *dialog = TypecurveDialog();
    if (!dialog)
        return false;

    TTypecurveDialogFields fields;
    FillModels(fields);
    fields.Color = FColor;
    fields.LineWidth = FLineWidth;
    fields.Label = FName;
    fields.HorzPos = FloatToStr(FLabelHorzPos);
    fields.VertPos = FLabelVertPos;
    fields.LineStyle = FLineStyle;
    // FillModels may leave the index at −1; the grid then starts empty.
    const bool selected = fields.ModelIndex >= 0 && fields.ModelIndex < fields.Models.size();
    fields.Params = TypecurveParamRows(selected ? fields.Models[fields.ModelIndex].Method : nullptr);
    // The grid starts with the method's default values, and the curve's own values replace them by
    // position. If the curve has fewer, the remaining rows keep their defaults.
    for (int i = 0; i < DimLessParams.Count() && i < fields.Params.size(); ++i)
        if (const auto *p = DimLessParams.ItemAs<TDimLessParam>(i))
            fields.Params[i].Value = FloatToStr(p->Value());
    fields.Font = Font;

    // True only when the dialog closed with OK. After Apply and then Cancel the result is false
    // although the curve has changed, which AddTypecurve has to allow for.
    return dialog->Execute(fields, [this](const TTypecurveDialogFields &f) { return ApplyProperties(f); });
}

double TTypecurve::Drawdown(double TD) const
{
    if (!Method)
        return 0;
    // The values on the stack for the usual few parameters: the chart calls
    // this for every point of the curve.
    constexpr int Inline = 16;
    std::array<double, Inline> local{};
    std::vector<double> heap;
    const int n = DimLessParams.Count();
    double *values = local.data();
    // Up to 16 parameters use the local array; a 17th moves all values to the heap.
    if (n > Inline) {
        heap.resize(static_cast<size_t>(n));
        values = heap.data();
    }
    // Counts the values actually stored, so an item of another type leaves no gap and the span
    // ends after the last value. The method reads the values by position, so list order matters.
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (const auto *p = DimLessParams.ItemAs<TDimLessParam>(i))
            values[count++] = p->Value();
    return Method->DimLessDrawdown(TD, std::span<const double>(values, static_cast<size_t>(count)));
}

// Takes the fields in exactly the order in which Write puts them. All go into locals first and the
// members change only after the last check, so an exception leaves the curve as it was.
void TTypecurve::Read(TStream &S)
{
    const std::int32_t width = S.ReadInt32();
    const std::uint8_t style = S.ReadByte();
    // The byte is unsigned, so an upper bound is enough before it is cast to the enum.
    if (style >= TypecurveLineStyleCount)
        throw EReadError(QStringLiteral("Invalid type curve in file: line style %1 (0 to %2 allowed)")
                             .arg(style)
                             .arg(TypecurveLineStyleCount - 1));
    const double horzPos = S.ReadDouble();
    const std::uint8_t vertPos = S.ReadByte();
    if (vertPos >= TypecurveVertPosCount)
        throw EReadError(QStringLiteral("Invalid type curve in file: label position %1 (0 to %2 allowed)")
                             .arg(vertPos)
                             .arg(TypecurveVertPosCount - 1));
    const TColor color = S.ReadInt32();
    TStreamFont font;
    // Files up to major version 5 store the font in another form; reading the wrong one would
    // misplace every field after it.
    if (FileVersionMajor > 5)
        font.Load(S);
    else
        font.LoadShortString(S);
    const QString name = ReadProjectString(S);
    const std::int32_t index = S.ReadInt32();
    // A negative index means no method, which Write stores as −1.
    TMethod *method = index < 0 ? nullptr : CatalogueEntry(Catalogue(), index);
    TMRVObjectlist params(true);
    params.ReadData(S);
    // The list must own its items here so that they are freed if the check below throws.
    params.SetOwnsObjects(true);
    for (int i = 0; i < params.Count(); ++i)
        if (!params.ItemAs<TDimLessParam>(i))
            throw EReadError(QStringLiteral("Invalid type curve in file: parameter %1 is a %2")
                                 .arg(i)
                                 .arg(params.Items(i)->ClassName()));

    FLineWidth = width;
    FLineStyle = static_cast<TPenStyle>(style);
    FLabelHorzPos = horzPos;
    FLabelVertPos = static_cast<TLblTypecuveVertPos>(vertPos);
    FColor = color;
    Font = font;
    FName = name;
    Method = method;
    DimLessParams.Clear();
    // Extract takes an item out without deleting it, and the curve's list then takes it over.
    // Working from the front keeps the order, on which Drawdown depends.
    while (params.Count() > 0) {
        TObject *item = params.Items(0);
        params.Extract(item);
        DimLessParams.Add(item);
    }
}

void TTypecurve::Write(TStream &S) const
{
    S.WriteInt32(FLineWidth);
    S.WriteByte(FLineStyle);
    S.WriteDouble(FLabelHorzPos);
    S.WriteByte(FLabelVertPos);
    S.WriteInt32(FColor);
    Font.Store(S);
    WriteProjectString(S, FName);
    // Catalogue() is virtual: a slug curve gets its index from the slug methods, so the same
    // number means different methods in the two classes.
    S.WriteInt32(Method ? Catalogue().IndexOf(Method) : -1);
    DimLessParams.WriteData(S);
}

// ---------------------------------------------------------------------------
// TSlugTypecurve

TSlugTypecurve::TSlugTypecurve() { Method = SlugMethod(SlugMethodIndex::CooperSlug); }

const TMRVObjectlist &TSlugTypecurve::Catalogue() const { return SlugMethods(); }

void TSlugTypecurve::FillModels(TTypecurveDialogFields &fields) const
{
    // Only this one model is offered, and it is preselected whatever method the curve holds.
    TMethod *first = SlugMethod(SlugMethodIndex::CooperSlug);
    fields.Models = {{first->Name(), first}};
    fields.ModelIndex = 0;
}

// ---------------------------------------------------------------------------
// TTypecurveList

void TTypecurveList::TypecurveChanged(TObject *AObject)
{
    // The first Apply or OK adds the curve; the IndexOf test keeps later ones from adding it
    // again.
    if (dynamic_cast<TTypecurve *>(AObject) && IndexOf(AObject) < 0)
        Add(AObject);
    // Called after the curve has joined the list, so a redraw from here already finds it.
    if (FOnAddTypecurve)
        FOnAddTypecurve(AObject);
}

// Creates a curve and lets the user edit it; the unique_ptr owns it until the list does. It is
// returned if Apply was used, even when the dialog was then cancelled, and destroyed if nothing
// was applied.
TTypecurve *TTypecurveList::AddTypecurve(bool ForSlugtest, TNotifyEvent RefreshGraph)
{
    FOnAddTypecurve = std::move(RefreshGraph);
    std::unique_ptr<TTypecurve> curve;
    if (ForSlugtest)
        curve = std::make_unique<TSlugTypecurve>();
    else
        curve = std::make_unique<TTypecurve>();
    // The curve reports to TypecurveChanged and not straight to the caller, so that it joins the
    // list before the caller's refresh runs.
    const bool ok = curve->Edit([this](TObject *sender) { TypecurveChanged(sender); });
    // Apply or OK has handed the curve to the list.
    if (IndexOf(curve.get()) >= 0)
        return curve.release();
    // Cancelled without an Apply: leaving the function deletes the curve.
    if (!ok)
        return nullptr;
    TTypecurve *raw = curve.release();
    // Reached when the dialog reports OK without having called apply, which a scripted one can do.
    Add(raw);
    return raw;
}

void RegisterTypecurveClasses()
{
    // Each class is registered under its own type, because the restored type decides which
    // catalogue Read uses for the method index.
    RegisterStreamClass<TTypecurve>(QStringLiteral("Read"), QStringLiteral("Write"));
    RegisterStreamClass<TSlugTypecurve>(QStringLiteral("Read"), QStringLiteral("Write"));
}
