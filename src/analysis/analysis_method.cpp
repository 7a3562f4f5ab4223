// Choice of an analysis's method: a pumping-test method follows from the
// assumptions and a variant number, a slug-test method is taken directly, the
// straight-line analyses reshape the data sets to transmissivity and storage,
// and the multi-layer method keeps its layer model in step with the shared
// prototype and the data sets.
#include <QCoreApplication>
#include <algorithm>
#include <optional>

#include "analysis/analysis.h"
#include "analysis/analysis_settings.h"
#include "analysis/test_obj.h"
#include "model/data_series.h"
#include "model/preferences.h"
#include "model/status.h"
#include "model/units.h"
#include "model/well.h"
#include "platform/exceptions.h"
#include "solutions/hemker_solution.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"
#include "solutions/multilayer_methods.h"
#include "solutions/slug_methods.h"

namespace {

// What choosing a pumping-test method sets: its aquifer type, the variant
// that selects it among the methods of that type, and the isotropy and
// penetration it needs (none: the analysis keeps its own).
struct TMethodChoice {
    TAquiferType AquiferType;
    int Variant;
    std::optional<TAquiferIsotropy> Isotropy;
    std::optional<TWellPenetrating> Penetration;
};

// In the order of the pumping-test catalogue.
const TMethodChoice PumpingChoices[PumpingMethodIndex::Count] = {
    {atConfined, 1, {}, {}},                          // Theis
    {atLeaky, 4, {}, {}},                             // Hantush
    {atUnconfined, 0, aiIsotropic, wpFully},          // Theis with Jacob correction
    {atUnconfined, 1, aiAnisotropicVertical, {}},     // Neuman
    {atConfined, 5, {}, {}},                          // Papadopulos
    {atFracture, 0, {}, {}},                          // double porosity
    {atUnconfined, 2, aiAnisotropicVertical, {}},     // Boulton
    {atFractureSkin, 0, {}, {}},                      // fracture flow with skin
    {atLeaky, 1, {}, {}},                             // Hantush with aquitard storage
    {atConfined, 2, {}, {}},                          // skin and well-bore storage
    {atConfined, 4, {}, {}},                          // Clonts–Ramey
    {atLeaky, 2, {}, {}},                             // Neuman–Witherspoon
    {atLeaky, 3, {}, {}},                             // multi-layer
};

// Index of the leakage parameter c in both Hantush methods.
constexpr int HantushLeakageIndex = 4;

// The multi-layer prototype of the catalogue, shared by every analysis.
THemker &HemkerPrototype()
{
    auto *hemker = dynamic_cast<THemker *>(PumpingMethod(PumpingMethodIndex::Hemker));
    if (!hemker)
        throw EListError(QStringLiteral("The multi-layer method is missing from the method list"));
    return *hemker;
}

std::unique_ptr<TMethodParam> CopyParam(const TMethodParam *source)
{
    auto copy = std::make_unique<TMethodParam>();
    copy->Assign(source);
    return copy;
}

// Replaces the parameter at index (or appends it when the list is shorter).
void ReplaceParam(TMRVObjectlist &params, int index, std::unique_ptr<TMethodParam> param)
{
    if (index < params.Count()) {
        params.Delete(index);
        params.Insert(index, param.release());
    } else {
        params.Add(std::move(param));
    }
}

void ClearStatus()
{
    if (StatusList)
        StatusList->Clear();
}

const TWell *WellOf(const TAnalysisDatalist *data)
{
    return data && data->Datalist() ? data->Datalist()->Well() : nullptr;
}

// The units in which the data sets hold transmissivities and times.
TConvType DataUnitTra(const TTest *test) { return test ? test->Unit_Tra() : Units::m2_s; }
TConvType DataUnitTime(const TTest *test) { return test ? test->Unit_T() : Units::s; }

// Appends copies of the method's parameters from index first on, converted
// to the test's units.
void AppendMethodParams(const TAnalysis &analysis, const TMethod &method, TMRVObjectlist &params, int first)
{
    for (int k = first; k < method.Count(); ++k) {
        auto param = CopyParam(method.Param(k));
        analysis.ConvertMethodParamToTestUnit(param.get());
        params.Add(std::move(param));
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Method and assumptions

void TAnalysis::ChangeMethod(TMethod *NewMethod)
{
    if (!NewMethod)
        return;
    const bool pumptest = fTest && fTest->IsPumptest();
    const int newIndex = pumptest ? PumpingMethods().IndexOf(NewMethod) : -1;
    if (pumptest && newIndex < 0)
        throw EListError(QStringLiteral("Method \"%1\" is not a pumping-test method").arg(NewMethod->Name()));

    FOldParamsList->Clear();
    const int oldIndex = PumpingMethods().IndexOf(FMethod);
    const bool wasLegacy = IsLegacy();
    const bool fromRecoveryLine = FLegayMethodID == LegacyMethod::TheisRecovery;
    SetLegayMethodID(0);

    if (pumptest) {
        const TMethodChoice &choice = PumpingChoices[newIndex];
        const TMethAssumption &now = *FMethAssumption;
        const auto isHantush = [](int i) {
            return i == PumpingMethodIndex::Hantush || i == PumpingMethodIndex::HantushStorage;
        };
        QList<int> kept;
        if (isHantush(newIndex) && isHantush(oldIndex))
            kept << HantushLeakageIndex;
        // The vertical anisotropy that the method before set for itself
        // (Neuman, Boulton) is not the analysis's: a method that names no
        // isotropy starts isotropic, as in a new analysis, with no KV/KH row.
        // An isotropy the user chose on the page stays.
        const bool setByMethodBefore = oldIndex >= 0 && oldIndex < PumpingMethodIndex::Count &&
                                       PumpingChoices[oldIndex].Isotropy == aiAnisotropicVertical;
        const TAquiferIsotropy isotropy =
            choice.Isotropy.value_or(setByMethodBefore ? aiIsotropic : now.AquiferIsotropy());
        const TWellPenetrating penetration = choice.Penetration.value_or(now.WellPenetrating());
        // A straight-line analysis holds only transmissivity and storage, so
        // its data sets are rebuilt even when the assumptions stay the same.
        if (wasLegacy) {
            ApplyAssumption(choice.AquiferType, now.AquiferExtent(), isotropy, now.Pumprate(), penetration, kept,
                            choice.Variant, true);
            RestoreStorageParam(fromRecoveryLine);
        } else
            ChangeAssumption(choice.AquiferType, now.AquiferExtent(), isotropy, now.Pumprate(), penetration, kept,
                             choice.Variant);
        return;
    }

    // The method in force chosen again (its entry clicked once more, or
    // taken up again after the plain time view) keeps the data sets'
    // values: a fitted result is not replaced by the start values.
    bool same = NewMethod == FMethod;
    for (int i = 0; same && i < Count(); ++i)
        same = Datalist(i)->MethodParams().Count() == NewMethod->Count();
    FMethod = NewMethod;
    if (MethodIs<THvorslev>() || MethodIs<TBouwerRice>()) {
        FDimless = false;
        FViewDataDerivation = false;
        FViewTypecurveDerivation = false;
    }
    if (MethodIs<THighK>())
        FMethAssumption->SetAquiferType(fTest && fTest->AquiferType() == atConfined ? atConfined : atUnconfined);
    ClearStatus();
    for (int i = 0; i < Count() && !same; ++i) {
        TMRVObjectlist &params = Datalist(i)->MethodParams();
        params.Clear();
        AppendMethodParams(*this, *FMethod, params, 0);
    }
    RebuildParamsWindow();
}

void TAnalysis::ChangeAssumption(TAquiferType AType, TAquiferExtent AExtent, TAquiferIsotropy AIsotropy,
                                 TPumprate APumprate, TWellPenetrating APenetration, const QList<int> &Kept,
                                 int Variant)
{
    ApplyAssumption(AType, AExtent, AIsotropy, APumprate, APenetration, Kept, Variant, false);
}

void TAnalysis::ApplyAssumption(TAquiferType AType, TAquiferExtent AExtent, TAquiferIsotropy AIsotropy,
                                TPumprate APumprate, TWellPenetrating APenetration, const QList<int> &Kept,
                                int Variant, bool FromStraightLine)
{
    FOldParamsList->Clear();
    ClearStatus();

    TMethAssumption &now = *FMethAssumption;
    const bool unchanged = AType == now.AquiferType() && AExtent == now.AquiferExtent() &&
                           AIsotropy == now.AquiferIsotropy() && APenetration == now.WellPenetrating();
    // Within one aquifer type a variant (or a kept parameter) may still pick
    // another method.
    const bool choosesMethod = ((AType == atUnconfined || AType == atConfined || AType == atLeaky) && Variant > 0) ||
                               (AType == atLeaky && !Kept.isEmpty());
    if (unchanged && !choosesMethod && !FromStraightLine) {
        now.SetPumprate(APumprate);
        return;
    }

    const TConvType unitTra = DataUnitTra(fTest);
    const TConvType unitTime = DataUnitTime(fTest);

    // Leaving the multi-layer method keeps the pumped aquifer's values as
    // transmissivity and storage. A straight line in force that kept the
    // multi-layer method to go back to gives its own values instead.
    std::unique_ptr<TMethodParam> pumpedT, pumpedS;
    if (auto *hemker = dynamic_cast<THemker *>(FMethod); hemker && !FromStraightLine) {
        const int t = hemker->ReadModel([](const THemkerSolution &hs) { return hs.GetParamIndexOfTransPumped(); });
        if (t >= 0 && t + 1 < hemker->Count()) {
            pumpedT = CopyParam(hemker->Param(t));
            ConvertMethodParamToTestUnit(pumpedT.get());
            pumpedS = CopyParam(hemker->Param(t + 1));
        }
    }

    const auto choose = [this](int index) { FMethod = PumpingMethod(index); };
    switch (AType) {
    case atConfined:
        if (Variant == 4)
            choose(PumpingMethodIndex::ClontsRamey);
        else if (Variant == 2)
            choose(PumpingMethodIndex::AgarwalSkin);
        else if (Variant == 5)
            choose(PumpingMethodIndex::Papadopulos);
        else if (!(FMethod == PumpingMethod(PumpingMethodIndex::Papadopulos) && Variant != 1))
            choose(PumpingMethodIndex::Theis);
        break;
    case atUnconfined:
        if (APenetration == wpPartial || AIsotropy == aiAnisotropicVertical) {
            if (Variant == 0)
                choose(PreferNeuman ? PumpingMethodIndex::Neuman : PumpingMethodIndex::Boulton);
            else if (Variant == 1)
                choose(PumpingMethodIndex::Neuman);
            else if (Variant == 2)
                choose(PumpingMethodIndex::Boulton);
        } else {
            choose(PumpingMethodIndex::JacobCorrection);
        }
        break;
    case atLeaky:
        if (Variant == 0 || Variant == 4) {
            choose(PumpingMethodIndex::Hantush);
        } else if (Variant == 1) {
            choose(PumpingMethodIndex::HantushStorage);
        } else if (Variant == 2) {
            choose(PumpingMethodIndex::NeumanWitherspoon);
        } else if (Variant == 3) {
            choose(PumpingMethodIndex::Hemker);
            THemker &hemker = HemkerPrototype();
            hemker.ChangeModel([this](THemkerSolution &shared) { shared.Assign(HS()); });
            hemker.CreateParamsFromConceptModel(&hemker, unitTra, unitTime);
        }
        break;
    case atFracture:
        choose(PumpingMethodIndex::DoublePorosity);
        break;
    case atFractureSkin:
        choose(PumpingMethodIndex::MoenchDoublePorosity);
        break;
    default:
        break;
    }

    now.SetAquiferType(AType);
    now.SetAquiferExtent(AExtent);
    now.SetAquiferIsotropy(AIsotropy);
    now.SetPumprate(APumprate);
    now.SetWellPenetrating(APenetration);

    const bool multiLayer = MethodIs<THemker>();
    for (int i = 0; i < Count(); ++i) {
        TMRVObjectlist &params = Datalist(i)->MethodParams();
        if (multiLayer) {
            params.Clear();
            AppendMethodParams(*this, *FMethod, params, 0);
            continue;
        }
        if (pumpedT) {
            ReplaceParam(params, 0, CopyParam(pumpedT.get()));
            ReplaceParam(params, 1, CopyParam(pumpedS.get()));
        }
        QList<std::pair<int, double>> keptValues;
        for (int k : Kept)
            if (k >= 0 && k < params.Count())
                keptValues.append({k, MethodParamAt(params, k).Value()});
        // Transmissivity (and storage, except for double porosity) stay; the
        // rest comes from the new method. A list shorter than that is filled
        // up from the method as well.
        const int first = std::min(AType == atFracture ? 1 : 2, params.Count());
        while (params.Count() > first)
            params.Delete(params.Count() - 1);
        AppendMethodParams(*this, *FMethod, params, first);
        for (const auto &[k, value] : keptValues)
            if (k < params.Count())
                MethodParamAt(params, k).SetValue(value);
        if (params.Count() > 1 && FMethod->Count() > 1) {
            MethodParamAt(params, 1).SetName(FMethod->Param(1)->Name());
            MethodParamAt(params, 1).SetShortName(FMethod->Param(1)->ShortName());
        }
    }
    for (int i = 0; i < Count(); ++i)
        FMethod->UpdateMethParams(Datalist(i)->MethodParams(), now);
    RebuildParamsWindow();
}

// ---------------------------------------------------------------------------
// Straight-line analyses

void TAnalysis::RestoreStorageParam(bool FromRecoveryLine)
{
    // The second parameter kept from a straight line is the method's again:
    // shown and within the method's range. The recovery line's second value
    // is the intercept of t/t', no storage coefficient: the method's own
    // start value takes its place.
    if (!FMethod || FMethod->Count() < 2)
        return;
    const TMethodParam &own = *FMethod->Param(1);
    for (int i = 0; i < Count(); ++i) {
        TMRVObjectlist &params = Datalist(i)->MethodParams();
        if (params.Count() < 2 || MethodParamAt(params, 1).Name() != own.Name())
            continue;
        TMethodParam &storage = MethodParamAt(params, 1);
        storage.SetVisible(own.Visible());
        storage.SetMinValue(own.MinValue());
        storage.SetMaxValue(own.MaxValue());
        if (FromRecoveryLine)
            storage.SetValue(own.Value());
    }
    RebuildParamsWindow();
}

void TAnalysis::SetLegayMethodID(int v)
{
    FLegayMethodID = v;
    if (v <= 0)
        return;
    for (int i = 0; i < Count(); ++i) {
        TMRVObjectlist &params = Datalist(i)->MethodParams();
        const TMethodParam *t = params.Count() > 0 ? &MethodParamAt(params, 0) : nullptr;
        if (!t || ConvTypeToFamily(t->ValueUnit()) != UnitFamilies::Transmissivity) {
            auto param = std::make_unique<TMethodParam>(QStringLiteral("Transmissivity"), QStringLiteral("T"), 0.001,
                                                        1e-12, 10, Units::m2_s, true);
            ConvertMethodParamToTestUnit(param.get());
            ReplaceParam(params, 0, std::move(param));
        }
        const TMethodParam *s = params.Count() > 1 ? &MethodParamAt(params, 1) : nullptr;
        if (!s || s->ValueUnit() != CIllegalConvType || s->Name() != QStringLiteral("Storage coefficient"))
            ReplaceParam(params, 1,
                         std::make_unique<TMethodParam>(QStringLiteral("Storage coefficient"), QStringLiteral("S"),
                                                        0.0001, 1e-7, 0.5, CIllegalConvType, true));
        while (params.Count() > 2)
            params.Delete(params.Count() - 1);
        TMethodParam &storage = MethodParamAt(params, 1);
        if (v == LegacyMethod::TheisRecovery) {
            storage.SetMinValue(-1e30);
            storage.SetMaxValue(1e30);
            storage.SetVisible(false);
        } else {
            storage.SetMinValue(1e-29);
            storage.SetMaxValue(0.5);
            storage.SetVisible(true);
        }
        if (v == LegacyMethod::CooperJacob2)
            params.Add(std::make_unique<TMethodParam>(QStringLiteral("Time"), QStringLiteral("t"), 100, 1e-7, 1e30,
                                                      DataUnitTime(fTest), true));
    }
    // The parameters window shows the line's parameters, none that is gone.
    RebuildParamsWindow();
}

// ---------------------------------------------------------------------------
// Multi-layer method

void TAnalysis::SyncMLMethod(bool Rebuild)
{
    THemker &hemker = HemkerPrototype();
    hemker.ChangeModel([this](THemkerSolution &shared) { shared.Assign(HS()); });
    hemker.CreateParamsFromConceptModel(&hemker, Units::m2_s, Units::s);
    if (!Rebuild)
        return;
    const TConvType unitTra = DataUnitTra(fTest);
    const TConvType unitTime = DataUnitTime(fTest);
    for (int i = 0; i < Count(); ++i)
        hemker.CreateParamsFromConceptModel(&Datalist(i)->MethodParams(), unitTra, unitTime);
    for (const QString &line : UnassignedWellTexts())
        AddStatusLine(line);
}

QStringList TAnalysis::UnassignedWellTexts()
{
    QStringList lines;
    if (!MethodInForceIs<THemker>())
        return lines;
    const THemkerSolution &hs = *HS();
    for (int i = 0; i < Count(); ++i) {
        const TWell *well = WellOf(Datalist(i));
        if (hs.GetAquiferIndexOfWell(well) < 0)
            lines << UnassignedWellText(well);
    }
    return lines;
}

QString TAnalysis::UnassignedWellText(const TWell *well)
{
    return QCoreApplication::translate("TAnalysis", "Well \"%1\" is not yet assigned to an aquifer in the concept model.")
        .arg(well ? well->Name() : QString());
}

void TAnalysis::SyncLayers()
{
    if (IsLegacy())
        return;
    SyncMLMethod(false);
    const THemkerSolution &hs = *FHS;
    const TConvType unitTra = DataUnitTra(fTest);
    const TConvType unitTime = DataUnitTime(fTest);
    const TConceptModel &layers = hs.ConcepModel();
    for (int i = 0; i < Count(); ++i) {
        TMRVObjectlist &params = Datalist(i)->MethodParams();
        // A list built for another layer model (the shared prototype held
        // another analysis's model) is rebuilt for this one first.
        if (params.Count() != HemkerPrototype().Count())
            HemkerPrototype().CreateParamsFromConceptModel(&params, unitTra, unitTime);
        int p = 0;
        for (size_t k = 0; k < layers.size(); ++k) {
            const int layer = static_cast<int>(k);
            switch (layers[k]) {
            case alAquifer:
            case alPumpedAquifer: {
                const int a = THemkerSolution::ConceptIndexToAquiferIndex(layer);
                MethodParamAt(params, p).SetValue(Convert(hs.Transmissivity()[a], Units::m2_s, unitTra));
                MethodParamAt(params, p + 1).SetValue(hs.Storage()[a]);
                p += 2;
                break;
            }
            case alAquitard:
            case alAquitardBounded: {
                const int a = THemkerSolution::ConceptIndexToAquitardIndex(layer);
                MethodParamAt(params, p).SetValue(hs.AqtStorage()[a]);
                MethodParamAt(params, p + 1).SetValue(Convert(hs.AqtResistance()[a], Units::s, unitTime));
                p += 2;
                break;
            }
            case alAquitardNoS: {
                const int a = THemkerSolution::ConceptIndexToAquitardIndex(layer);
                MethodParamAt(params, p).SetValue(Convert(hs.AqtResistance()[a], Units::s, unitTime));
                p += 1;
                break;
            }
            case alAquiclude:
                break;
            }
        }
        MethodParamAt(params, p).SetValue(hs.GetAquiferIndexOfWell(WellOf(Datalist(i))));
    }
}

void TAnalysis::OnApplyMLSettings(TObject *Sender)
{
    SyncMLMethod(true);
    if (FOnRedrawChart)
        FOnRedrawChart(Sender);
    if (FOnRebuildPanels)
        FOnRebuildPanels(Sender);
}
