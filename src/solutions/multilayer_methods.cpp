/*
 * Computes drawdowns in layered aquifer systems for two methods and translates between parameter
 * lists and the layer values of a THemkerSolution. An evaluation takes a private copy of the
 * method's model, writes layer values into it, prepares it with InitCalculation for a rate and
 * then asks it for the drawdown. TNeumanWitherspoon has a fixed five-layer model and reads its
 * parameters by position. THemker builds its parameter list from the layers of a changeable model,
 * guarded by FModelLock, and reads such a list back by walking the same layers. The writing and
 * the reading walk must therefore agree on the parameter count per layer.
 */
#include "solutions/multilayer_methods.h"

#include <vector>

#include "model/units.h"
#include "platform/exceptions.h"
#include "platform/numeric_guards.h"

namespace {

// Number of parameters that a layer of the given type contributes to the
// parameter list of the multi-layer method.
int ParamCountOfLayer(TAquiferLayerType type)
{
    // These counts must match what THemker::CreateParamsFromConceptModel adds per layer: storage
    // coefficient and resistance or transmissivity make 2, resistance alone makes 1.
    switch (type) {
    case alAquiclude:
        return 0;
    case alAquitardNoS:
        return 1;
    case alAquitard:
    case alAquitardBounded:
    case alAquifer:
    case alPumpedAquifer:
        return 2;
    }
    // Reached only by a type outside the cases above; it then takes no parameters, just as
    // CreateParamsFromConceptModel adds none for it.
    return 0;
}

bool IsAquiferLayer(TAquiferLayerType type) { return type == alAquifer || type == alPumpedAquifer; }

// The layer types and the value vectors must describe the same stack: 2n+1
// layers with the aquifers at the odd entries, n aquifer values and n+1
// separating-layer values. Everything that indexes the vectors by layer
// relies on this.
void CheckLayerModel(const THemkerSolution &HS)
{
    const TConceptModel &model = HS.ConcepModel();
    const Eigen::Index n = HS.Transmissivity().size();
    // A model without layers (as a file may hold one) has no values at all.
    if (model.empty() && n == 0 && HS.Storage().size() == 0 && HS.AqtResistance().size() == 0 &&
        HS.AqtStorage().size() == 0)
        return;
    // With n = 2 this asks for 5 layers, 2 storage values and 3 values each for the resistance and
    // storage of the separating layers.
    bool fits = HS.Storage().size() == n && HS.AqtResistance().size() == n + 1 && HS.AqtStorage().size() == n + 1 &&
                static_cast<Eigen::Index>(model.size()) == 2 * n + 1;
    // The test must come out true at odd k and false at even k, so an aquifer at an even entry
    // fails as much as a separating layer at an odd one.
    for (size_t k = 0; fits && k < model.size(); ++k)
        fits = IsAquiferLayer(model[k]) == (k % 2 == 1);
    if (!fits)
        throw EMathError(QStringLiteral("The layer values of the multi-layer model do not match its layers."));
}

// The drawdown of one aquifer of a working model, summed over the pumping
// wells and their rate steps. The model is prepared for each step's rate
// change, as the solution is linear only per prepared discharge.
double SuperposeMultiLayer(THemkerSolution &work, double ATime, const TMtx &WellData, const TVXObjectList &Discharge,
                           int aquifer)
{
    // The workspace and the result vector live outside the loops and are handed to every Drawdown
    // call, so one evaluation reuses them for all wells and steps.
    THemkerWorkspace ws;
    TVec s;
    double total = 0;
    // Row 0 of WellData adds nothing to the sum; row k from 1 on is paired with the discharge
    // steps of the same index k.
    for (Eigen::Index k = 1; k < WellData.rows(); ++k) {
        const TMtx &steps = DischargeSteps(Discharge, k);
        const double r = WellData(k, WellDataCol::Distance);
        total += SuperposeSteps(ATime, steps, [&](double q, double dt) {
            // Changes the state of work and has to come before Drawdown; this is why callers pass
            // a copy and not the method's own model.
            work.InitCalculation(q);
            work.Drawdown(r, dt, s, HemkerStehfestTerms, ws);
            return s[aquifer];
        });
    }
    return total;
}

} // namespace

// Turns the value of an aquifer parameter into an index that is valid for a result vector of n
// aquifers, or raises EMathError. NaN is refused before the rounding, as it has no integer value.
int CheckedAquiferIndex(double A, int n)
{
    if (std::isnan(A))
        throw EMathError(QStringLiteral("The aquifer number of the observation well is not a number."));
    if (n <= 0)
        throw EMathError(QStringLiteral("The multi-layer model has no aquifers."));
    const std::int64_t i = RoundHalfEven(A);
    // With n = 2 the indices 0 and 1 pass, while -1 and 2 are refused.
    if (i < 0 || i >= n)
        throw EMathError(QStringLiteral("The multi-layer model has no aquifer number %1; its %2 aquifers are "
                                        "numbered 0 to %3.")
                             .arg(i)
                             .arg(n)
                             .arg(n - 1));
    return static_cast<int>(i);
}

// Reads the list in layer order, each layer taking as many entries as ParamCountOfLayer says. A
// list with fewer than two entries changes nothing and raises no error; any other count than the
// expected one raises EListError.
void SetLayerValuesFromParams(THemkerSolution &HS, const TVXObjectList &Params)
{
    if (Params.Count() < 2)
        return;
    CheckLayerModel(HS);
    // For aquiclude, aquifer, aquitard, pumped aquifer, aquiclude this gives 1 + 0 + 2 + 2 + 2 + 0
    // = 7.
    int expected = 1; // "A" closes the list
    for (TAquiferLayerType type : HS.ConcepModel())
        expected += ParamCountOfLayer(type);
    const auto misfit = [&] {
        return EListError(QStringLiteral("The parameter list (%1 parameters) does not fit the layer model of the "
                                         "multi-layer method, which needs %2.")
                              .arg(Params.Count())
                              .arg(expected));
    };
    if (Params.Count() != expected)
        throw misfit();

    // Written into copies first, so that an error leaves the model as it was.
    TVec T = HS.Transmissivity();
    TVec S = HS.Storage();
    TVec c = HS.AqtResistance();
    TVec SAqt = HS.AqtStorage();
    int q = 0;
    const TConceptModel &model = HS.ConcepModel();
    for (size_t k = 0; k < model.size(); ++k) {
        const int m = ParamCountOfLayer(model[k]);
        if (m == 0)
            continue;
        const TMethodParam &first = MethodParamAt(Params, q);
        const TMethodParam *second = m == 2 ? &MethodParamAt(Params, q + 1) : nullptr;
        // Moves past this layer's entries. After the last layer q stands on the closing "A", which
        // is not a layer value and is not read here.
        q += m;
        const auto hasUnit = [](const TMethodParam &p) { return p.ValueUnit() != CIllegalConvType; };
        // Of a layer's two parameters one has a unit (resistance or
        // transmissivity) and one has none (storage coefficient).
        if (second && hasUnit(first) == hasUnit(*second))
            throw misfit();
        const int ki = static_cast<int>(k);
        // The unit decides where a value goes, not its place in the pair: an aquifer layer has
        // transmissivity first and an aquitard has storage first, and both are read by the same
        // loop.
        for (const TMethodParam *p : {&first, second}) {
            if (!p)
                continue;
            if (IsAquiferLayer(model[k])) {
                const int i = THemkerSolution::ConceptIndexToAquiferIndex(ki);
                if (hasUnit(*p))
                    T[i] = p->ValueAs(Units::m2_s);
                else
                    S[i] = p->Value();
            } else {
                const int j = THemkerSolution::ConceptIndexToAquitardIndex(ki);
                if (hasUnit(*p))
                    c[j] = p->ValueAs(Units::s);
                else
                    SAqt[j] = p->Value();
            }
        }
    }
    // Nothing is stored before all entries have been read and converted, and the four vectors keep
    // the sizes that CheckLayerModel has confirmed.
    HS.Transmissivity() = std::move(T);
    HS.Storage() = std::move(S);
    HS.AqtResistance() = std::move(c);
    HS.AqtStorage() = std::move(SAqt);
}

// ---------------------------------------------------------------------------
// TNeumanWitherspoon

namespace {

const QString LeakageFactorText = QStringLiteral(
    "Leakage-Factor r/L. Typical range 0.001-2. If L becomes smaller, it approximates the THEIS function.");

} // namespace

TNeumanWitherspoon::TNeumanWitherspoon(const QString &AName) : TMethod(AName), FHS(std::make_unique<THemkerSolution>())
{
    // The order is fixed: DimLessDrawdown reads these by position as Values[0] to Values[4], the
    // last one choosing the aquifer.
    DimLessParams.Add(std::make_unique<TDimLessParam>(QStringLiteral("β(unpumped)"), LeakageFactorText, 0.1));
    DimLessParams.Add(std::make_unique<TDimLessParam>(QStringLiteral("β(pumped)"), LeakageFactorText, 0.1));
    DimLessParams.Add(std::make_unique<TDimLessParam>(QStringLiteral("S(unpumped)/S(pumped)"),
                                                      QStringLiteral("Ratio S(unpumped)/S(pumped)"), 1));
    DimLessParams.Add(std::make_unique<TDimLessParam>(QStringLiteral("S(aquitard)/S(pumped)"),
                                                      QStringLiteral("Ratio S(aquitard)/S(pumped)"), 16));
    DimLessParams.Add(std::make_unique<TDimLessParam>(
        QStringLiteral("Aquifer"),
        QStringLiteral("set value to 1 for the pumped aquifer, other values show unpumped aquifer"), 1));

    // The fixed layer model; its values (day-based) are replaced in every
    // working copy.
    FHS->ConcepModel() = {alAquiclude, alAquifer, alAquitard, alPumpedAquifer, alAquiclude};
    FHS->Transmissivity() = TVec{{100.0, 100.0}};
    FHS->Storage() = TVec{{0.0001, 0.0001}};
    FHS->AqtResistance() = TVec{{1e12, 100.0, 1e12}};
    FHS->AqtStorage() = TVec{{0.0, 0.001, 0.0}};
    // The discharge stands at index 1 because the pumped aquifer is the second aquifer in the
    // layer list above; the drawdown methods rely on the same index.
    FHS->Discharge() = TVec{{0.0, 100.0}};
}

TNeumanWitherspoon::~TNeumanWitherspoon() = default;

// Copies the fixed model and replaces its layer values. Index 0 is the unpumped aquifer and index
// 1 the pumped one, so the order within the vectors must follow the layer list of the constructor.
std::unique_ptr<THemkerSolution> TNeumanWitherspoon::WorkingModel(double TUp, double TPumped, double SUp,
                                                                  double SPumped, double SAquitard,
                                                                  double cAquitard) const
{
    auto work = std::make_unique<THemkerSolution>();
    work->Assign(FHS.get());
    work->Transmissivity() = TVec{{TUp, TPumped}};
    work->Storage() = TVec{{SUp, SPumped}};
    work->AqtStorage() = TVec{{0.0, SAquitard, 0.0}};
    // Only the middle entry is the aquitard; the outer two belong to the aquicludes and get a
    // resistance so large that hardly any water passes.
    work->AqtResistance() = TVec{{1e15, cAquitard, 1e15}};
    return work;
}

std::unique_ptr<THemkerSolution> TNeumanWitherspoon::WorkingModel(const TVXObjectList &Params) const
{
    // The arguments run unpumped before pumped, while the list holds the pumped aquifer first:
    // transmissivity and storage at 0 and 1, those of the unpumped aquifer at 6 and 7.
    // Transmissivities go in as m²/s and the resistance in seconds, so the times of the
    // calculation are seconds too.
    return WorkingModel(MethodParamAt(Params, 6).ValueAs(Units::m2_s), MethodParamAt(Params, 0).ValueAs(Units::m2_s),
                        MethodParamAt(Params, 7).Value(), MethodParamAt(Params, 1).Value(),
                        MethodParamAt(Params, 5).Value(), MethodParamAt(Params, 4).ValueAs(Units::s));
}

double TNeumanWitherspoon::Drawdown(double ATime, double /*AThickness*/, const TMtx &WellData,
                                    const TVXObjectList &Discharge, const TVXObjectList &Params,
                                    const TMethAssumption & /*TheAssumptions*/) const
{
    // The comparison is exact: 1 selects the pumped aquifer, and any other value, 0.99 or NaN
    // included, the unpumped one.
    const bool pumped = MethodParamAt(Params, 8).Value() == 1;
    const auto work = WorkingModel(Params);
    return SuperposeMultiLayer(*work, ATime, WellData, Discharge, pumped ? 1 : 0);
}

// Works in two ways: without Values it evaluates the method's own parameters, with at least five
// it builds a model from the dimensionless values alone. One to four values give 0.
double TNeumanWitherspoon::DimLessDrawdown(double TD, std::span<const double> Values) const
{
    constexpr double Q = 0.01;
    TVec s;
    if (Values.empty()) {
        constexpr double r = 10;
        const auto work = WorkingModel(*this);
        work->InitCalculation(Q);
        work->Drawdown(r, work->TDtoT(TD, r), s);
        const bool pumped = Count() > 8 && MethodParamAt(*this, 8).Value() == 1;
        return work->SD(pumped ? s[1] : s[0]);
    }
    if (Values.size() < 5)
        return 0;
    constexpr double r = 10, TPumped = 10, SPumped = 0.001;
    // Follows from L² = T·c with L = r / value. When the first two values are 0.1, L is 100, so c
    // = 10000 / 10 = 1000 and TUp = 10000 / 1000 = 10.
    const double c = (r / Values[0]) * (r / Values[0]) / TPumped;
    const double TUp = (r / Values[1]) * (r / Values[1]) / c;
    // The storage values arrive as ratios to SPumped: ratios of 1 and 16 give 0.001 for the
    // unpumped aquifer and 0.016 for the aquitard.
    const auto work = WorkingModel(TUp, TPumped, Values[2] * SPumped, SPumped, Values[3] * SPumped, c);
    work->InitCalculation(100);
    work->Drawdown(r, work->TDtoT(TD, r), s);
    return work->SD(Values[4] == 1 ? s[1] : s[0]);
}

// ---------------------------------------------------------------------------
// THemker

THemker::THemker(const QString &AName) : TMethod(AName), FHS(THemkerSolution::CreateWithData())
{
    // The method is itself the parameter list that is filled. FHS must already hold its model
    // here, as the parameters are made from its layers.
    THemker::CreateParamsFromConceptModel(this, Units::m2_s, Units::s);
}

THemker::~THemker() = default;

std::unique_ptr<THemkerSolution> THemker::CopyModel() const
{
    auto copy = std::make_unique<THemkerSolution>();
    // Held only while copying, so evaluations can copy side by side and then calculate without the
    // lock; SetConceptModelFromParamslist takes it exclusively, so no copy sees half-written
    // values.
    std::shared_lock lock(FModelLock);
    copy->Assign(FHS.get());
    return copy;
}

double THemker::Drawdown(double ATime, double /*AThickness*/, const TMtx &WellData, const TVXObjectList &Discharge,
                         const TVXObjectList &Params, const TMethAssumption & /*TheAssumptions*/) const
{
    // The aquifer number is the last entry whatever the number of layers, as
    // CreateParamsFromConceptModel adds it after all of them.
    const double A = MethodParamAt(Params, Params.Count() - 1).Value();
    // A well that is not placed in an aquifer (−1) has no drawdown here; the
    // caller reports it.
    if (!std::isnan(A) && RoundHalfEven(A) < 0)
        return 0;
    // The working copy takes the values of Params, which the caller also
    // writes into the shared model before an evaluation; this way each
    // evaluation depends only on its own parameters.
    const auto work = CopyModel();
    SetLayerValuesFromParams(*work, Params);
    // NaN passes the test for a negative number above and is refused here, as is a number beyond
    // the last aquifer.
    const int aquifer = CheckedAquiferIndex(A, work->NumAquifers());
    return SuperposeMultiLayer(*work, ATime, WellData, Discharge, aquifer);
}

// Values[0] is the distance r and Values[1] the aquifer number; the layer values come from the
// shared model as it stands. Unlike in Drawdown, a negative aquifer number raises an error here.
double THemker::DimLessDrawdown(double TD, std::span<const double> Values) const
{
    if (Values.size() < 2)
        return 0;
    const double r = Values[0];
    const auto work = CopyModel();
    const int aquifer = CheckedAquiferIndex(Values[1], work->NumAquifers());
    work->InitCalculation(0.01);
    TVec s;
    work->Drawdown(r, work->TDtoT(TD, r), s);
    return work->SD(s[aquifer]);
}

// The counterpart of SetLayerValuesFromParams. The parameters are first collected in a local list,
// so a model that fails CheckLayerModel leaves Params as it was.
void THemker::CreateParamsFromConceptModel(TVXObjectList *Params, TConvType Unit_Tra, TConvType Unit_Time) const
{
    if (!Params)
        return;
    std::vector<std::unique_ptr<TMethodParam>> list;
    {
        std::shared_lock lock(FModelLock);
        const THemkerSolution &hs = *FHS;
        CheckLayerModel(hs);
        const auto resistance = [&](int j) {
            // Value and bounds are given in seconds and converted together afterwards. The
            // constructor clamps the value, so a resistance of 0.5 s shows as 1 s.
            auto p = std::make_unique<TMethodParam>(QStringLiteral("Hydr. resistance"), QStringLiteral("c"),
                                                    hs.AqtResistance()[j], 1, 1e16, Units::s, true);
            p->ConvertUnit(Unit_Time);
            return p;
        };
        const TConceptModel &model = hs.ConcepModel();
        for (size_t k = 0; k < model.size(); ++k) {
            const int ki = static_cast<int>(k);
            switch (model[k]) {
            case alAquiclude:
                break;
            case alAquitardNoS:
                list.push_back(resistance(THemkerSolution::ConceptIndexToAquitardIndex(ki)));
                break;
            case alAquitard:
            case alAquitardBounded: {
                const int j = THemkerSolution::ConceptIndexToAquitardIndex(ki);
                // A stored aquitard storage of 0 comes out as 1e-7, the lower bound, and goes back
                // into the model as that when the list is read again.
                list.push_back(std::make_unique<TMethodParam>(QStringLiteral("Storage coefficient"),
                                                              QStringLiteral("S (Aquitard)"), hs.AqtStorage()[j],
                                                              1e-7, 0.5, CIllegalConvType, true));
                list.push_back(resistance(j));
                break;
            }
            case alAquifer:
            case alPumpedAquifer: {
                const int i = THemkerSolution::ConceptIndexToAquiferIndex(ki);
                auto T = std::make_unique<TMethodParam>(QStringLiteral("Transmissivity"), QStringLiteral("T"),
                                                        hs.Transmissivity()[i], 1e-12, 10, Units::m2_s, true);
                T->ConvertUnit(Unit_Tra);
                list.push_back(std::move(T));
                list.push_back(std::make_unique<TMethodParam>(QStringLiteral("Storage coefficient"),
                                                              QStringLiteral("S"), hs.Storage()[i], 1e-7, 0.5,
                                                              CIllegalConvType, true));
                break;
            }
            }
        }
    }
    // This is the one entry beyond the layers that SetLayerValuesFromParams counts. It starts at
    // 0, the first aquifer, and is not visible.
    list.push_back(std::make_unique<TMethodParam>(QStringLiteral("Aquifer"), QStringLiteral("A"), 0, 0, 1000,
                                                  CIllegalConvType, false));
    // The old parameters go only now, when the new ones are complete and the lock on the model has
    // been released.
    Params->Clear();
    for (auto &p : list)
        Params->Add(std::move(p));
}

void THemker::SetConceptModelFromParamslist(const TVXObjectList *Params)
{
    if (!Params)
        return;
    // Exclusive, as the shared layer vectors are replaced. If the list does not fit, the exception
    // releases the lock and the model keeps its former values.
    std::unique_lock lock(FModelLock);
    SetLayerValuesFromParams(*FHS, *Params);
}

// Stores the index of the well's aquifer in MP, the form in which Drawdown expects it in the last
// parameter. A null parameter or well changes nothing.
void THemker::UpdateWellParam(TMethodParam *MP, const TWell *AWell) const
{
    if (!MP || !AWell)
        return;
    const int aquifer = ReadModel([&](const THemkerSolution &hs) { return hs.GetAquiferIndexOfWell(AWell); });
    MP->SetValue(aquifer);
}
