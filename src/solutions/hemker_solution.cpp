/*
 * Evaluates, edits and stores a stack of aquifers coupled by leakage. InitCalculation caches the
 * roots of the transmissivities and the values of the pumped aquifer; Drawdown then builds and
 * solves one matrix per Laplace parameter and sums the solutions with the Stehfest weights.
 * Evaluation is const and writes just to the workspace and the result vector, so InitCalculation
 * has to be finished before threads share a model. Editing works on a copy, and Read replaces the
 * model only after all checks have passed. Well positions hold a pointer for use in memory and an
 * index for the file, which UpdateWellIndex and InitWells translate into each other.
 */
#include "solutions/hemker_solution.h"

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <numbers>

#include "model/well.h"
#include "platform/exceptions.h"
#include "solutions/laplace_solutions.h"
#include "solutions/multilayer_dialog.h"
#include "solutions/vector_record.h"
#include "solutions/well_functions.h"

// ---------------------------------------------------------------------------
// Stehfest weights

TVec StehfestVector(int N)
{
    // Parity is tested first, so 21 and 1 both get the message about even numbers; 0 and negative
    // even values pass two tests and are caught by the last one.
    if (N % 2 != 0)
        throw EMathError(QStringLiteral("Number of terms in Stehfest algorithm must be even!"));
    // The weights alternate in sign and grow fast with N, so long sums lose their digits to
    // cancellation in double precision.
    if (N > 20)
        throw EMathError(QStringLiteral("Number of terms in Stehfest must not exceed 20"));
    if (N <= 1)
        throw EMathError(QStringLiteral("Number of terms in Stehfest must be greater than 1"));
    // V_i = (−1)^(h+i) Σ_{j=⌊(i+1)/2⌋}^{min(i,h)} j^h (2j)! / ((h−j)! j! (j−1)! (i−j)! (2j−i)!),
    // h = N/2, summed exactly and rounded once to double.
    const TStehfestWeights w = ComputeStehfestWeights(N);
    TVec v(N);
    for (int i = 0; i < N; ++i)
        v[i] = w[static_cast<size_t>(i)];
    return v;
}

const TVec &HemkerStehfestWeights(int N)
{
    // All valid sets are built together on first use (thread-safe static
    // initialisation) and never change, so evaluations on several threads
    // and with different N never see a half-built or replaced vector.
    static const std::array<TVec, 21> table = [] {
        // Indexed by N itself, hence 21 slots for 0 to 20. Slot 0 and the odd slots stay empty
        // vectors, and the test below keeps them from being returned.
        std::array<TVec, 21> t;
        for (int n = 2; n <= 20; n += 2)
            t[static_cast<size_t>(n)] = StehfestVector(n);
        return t;
    }();
    // These are the conditions under which StehfestVector throws, so the return below is reached
    // with a valid index only. Both places must change together.
    if (N % 2 != 0 || N > 20 || N <= 1)
        (void)StehfestVector(N); // raises the message for N
    return table[static_cast<size_t>(N)];
}

// Fetching one set of weights fills the table for every valid N, so later evaluations find it
// ready.
void RegisterMultiLayerClasses()
{
    RegisterStreamClass<TWellPosition>(QStringLiteral("Read"), QStringLiteral("Write"));
    (void)HemkerStehfestWeights(HemkerStehfestTerms);
}

// ---------------------------------------------------------------------------
// TWellPosition

void TWellPosition::Assign(const TObject *Source)
{
    // A null source or one of another class leaves the position unchanged.
    if (auto *src = dynamic_cast<const TWellPosition *>(Source)) {
        // Only the pointer is copied; both positions then refer to the same well.
        FWell = src->FWell;
        FWellIndex = src->FWellIndex;
        FConceptIndex = src->FConceptIndex;
    }
}

void TWellPosition::Read(TStream &S)
{
    // The order must match Write. The well pointer is not touched here; InitWells sets it from the
    // index.
    FWellIndex = S.ReadInt32();
    FConceptIndex = S.ReadInt32();
}

void TWellPosition::Write(TStream &S) const
{
    // The index is written as it stands, so UpdateWellIndex has to run before saving if the well
    // list or the assignment has changed.
    S.WriteInt32(FWellIndex);
    S.WriteInt32(FConceptIndex);
}

// ---------------------------------------------------------------------------
// THemkerSolution: construction and the layer model

THemkerSolution::THemkerSolution() : FUsedWells(std::make_unique<TMRVObjectlist>(true)) {}

THemkerSolution::~THemkerSolution() = default;

std::unique_ptr<THemkerSolution> THemkerSolution::CreateWithData()
{
    auto hs = std::make_unique<THemkerSolution>();
    // The model holds SI units: 100 m²/d becomes about 1.157e-3 m²/s, and a resistance of 100 d
    // becomes 8.64e6 s.
    constexpr double day = 86400.0;
    hs->FConcepModel = {alAquiclude, alAquifer, alAquitard, alPumpedAquifer, alAquiclude};
    hs->fTransmissivity = TVec{{100.0 / day, 100.0 / day}};
    hs->fStorage = TVec{{0.0001, 0.0001}};
    // Three entries for two aquifers, since the top and bottom layers count as separating layers.
    // The outer two belong to aquicludes, whose resistance SystemMatrix does not use.
    hs->fAqtResistance = TVec{{1e12 * day, 100.0 * day, 1e12 * day}};
    hs->fAqtStorage = TVec{{0.0, 0.001, 0.0}};
    hs->fDischarge = TVec{{0.0, 100.0 / day}};
    return hs;
}

void THemkerSolution::SetUsedWells(std::unique_ptr<TMRVObjectlist> list)
{
    // A null list is replaced by an empty owning one, because the other methods dereference
    // FUsedWells without a test.
    FUsedWells = list ? std::move(list) : std::make_unique<TMRVObjectlist>(true);
}

int THemkerSolution::ConceptIndexToAquiferIndex(int k)
{
    // Aquifers sit at the odd entries, so entry 3 is aquifer 1. The test for k ≤ 0 also rejects
    // negative odd numbers, which the parity test would let through.
    if (k <= 0 || k % 2 == 0)
        throw EMathError(QStringLiteral("This layer is not an aquifer!"));
    return (k - 1) / 2;
}

int THemkerSolution::ConceptIndexToAquitardIndex(int k)
{
    if (k < 0 || k % 2 != 0)
        throw EMathError(QStringLiteral("This layer is not an aquitard!"));
    return k / 2;
}

void THemkerSolution::ApplyDialog(TObject *Sender)
{
    // The pointer is set only while Edit runs; at other times Apply merely notifies the handler.
    if (FDialogCopy)
        AssignWithUsedWells(FDialogCopy);
    if (FOnApply)
        FOnApply(Sender);
}

void THemkerSolution::UpdateWellIndex(const TVXObjectList *TheWellList)
{
    if (!TheWellList)
        return;
    for (TObject *item : *FUsedWells)
        if (auto *pos = dynamic_cast<TWellPosition *>(item))
            pos->SetWellIndex(TheWellList->IndexOf(pos->Well()));
}

void THemkerSolution::InitWells(const TVXObjectList *AWellList)
{
    if (!AWellList)
        return;
    // Positions with index −1 keep the link they have. An entry of the list that is not a TWell
    // sets the link to null.
    for (TObject *item : *FUsedWells)
        if (auto *pos = dynamic_cast<TWellPosition *>(item); pos && pos->WellIndex() >= 0)
            pos->SetWell(dynamic_cast<TWell *>(AWellList->Items(pos->WellIndex())));
}

void THemkerSolution::Assign(const TObject *Source)
{
    auto *src = dynamic_cast<const THemkerSolution *>(Source);
    if (!src || src == this)
        return;
    // The cached roots are not copied either, so InitCalculation must run on the target before
    // Drawdown.
    fTransmissivity = src->fTransmissivity;
    fStorage = src->fStorage;
    fAqtResistance = src->fAqtResistance;
    fAqtStorage = src->fAqtStorage;
    fDischarge = src->fDischarge;
    FConcepModel = src->FConcepModel;
}

void THemkerSolution::AssignWithUsedWells(const TObject *Source)
{
    auto *src = dynamic_cast<const THemkerSolution *>(Source);
    // Must come before the Clear below, which would otherwise empty the very list that is to be
    // copied.
    if (src == this)
        return;
    Assign(Source);
    if (!src)
        return;
    FUsedWells->Clear();
    for (TObject *item : *src->FUsedWells) {
        auto *pos = dynamic_cast<TWellPosition *>(item);
        if (!pos)
            continue;
        // Each list owns its items, so the positions are duplicated; sharing them would delete
        // them twice.
        auto copy = std::make_unique<TWellPosition>(Blank);
        copy->Assign(pos);
        FUsedWells->Add(std::move(copy));
    }
}

int THemkerSolution::GetAquiferIndexOfWell(const TWell *AWell) const
{
    if (!AWell)
        return -1;
    for (TObject *item : *FUsedWells)
        if (auto *pos = dynamic_cast<TWellPosition *>(item); pos && pos->Well() == AWell)
            return ConceptIndexToAquiferIndex(pos->ConceptIndex());
    return -1;
}

int THemkerSolution::GetParamIndexOfTransPumped() const
{
    // Aquitards without storage carry one parameter (c), other aquitards and
    // unpumped aquifers two (c and S', or T and S); the pumped aquifer's T
    // follows them.
    int a = -1;
    // For the default model the aquifer raises a to 1 and the aquitard to 3, so the result is 4: T
    // and S, c and S' come before the pumped T.
    for (TAquiferLayerType type : FConcepModel) {
        switch (type) {
        case alAquiclude:
            break;
        case alAquitardNoS:
            a += 1;
            break;
        case alAquitard:
        case alAquitardBounded:
        case alAquifer:
            a += 2;
            break;
        case alPumpedAquifer:
            return a + 1;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Calculation

void THemkerSolution::InitCalculation(double ADischargeRate)
{
    const int n = NumAquifers();
    // The transmissivities must be positive, as a zero would make the inverse root infinite.
    FTSqrt = fTransmissivity.array().sqrt();
    FTNegSqrt = FTSqrt.array().inverse();
    // Clears the rates of an earlier run, so that a layer no longer pumped contributes nothing.
    // Without a pumped layer all rates stay zero, and the pumped T and S keep their former values.
    fDischarge = TVec::Zero(n);
    fDischargeRate = ADischargeRate;
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(AquiferIndexToConceptIndex(i));
        if (k < FConcepModel.size() && FConcepModel[k] == alPumpedAquifer) {
            fTransOfPumped = fTransmissivity[i];
            fDischarge[i] = ADischargeRate;
            fStorageOfPumped = fStorage[i];
            // Only the first pumped layer counts; further ones get no discharge.
            break;
        }
    }
}

namespace {

constexpr double Ln2 = 0.6931471805599453;

// coth that saturates at ±1 for large arguments, as tanh does.
inline double Coth(double x) { return 1.0 / std::tanh(x); }

} // namespace

void THemkerSolution::CheckLayerValues() const
{
    // Two aquifers need three values per separating-layer vector. An empty model raises as well,
    // because it has no separating value where one is expected.
    const Eigen::Index n = fTransmissivity.size();
    if (fStorage.size() != n || fAqtResistance.size() != n + 1 || fAqtStorage.size() != n + 1)
        throw EMathError(QStringLiteral("The layer values of the multi-layer model do not match its aquifers"));
}

void THemkerSolution::SystemMatrix(double p, TMtx &A) const
{
    // Must precede the lambdas' use, which index the layer vectors up to n.
    CheckLayerValues();
    const int n = NumAquifers();
    // An entry beyond the end of the concept model counts as an aquiclude and so adds no leakage.
    const auto layer = [this](int k) {
        return static_cast<size_t>(k) < FConcepModel.size() ? FConcepModel[static_cast<size_t>(k)] : alAquiclude;
    };
    // Measures how strongly aquitard storage acts at p. With c = 8.64e6 s, S' = 1e-3 and p = 1e-4
    // 1/s it is about 0.93, which multiplies the diagonal leakage by w·coth w ≈ 1.27 and the
    // coupling by w/sinh w ≈ 0.87.
    const auto w = [&](int j) { return std::sqrt(fAqtResistance[j] * fAqtStorage[j] * p); };
    // Leakage through separating layer j into aquifer i.
    const auto leakage = [&](int j, int i) {
        const double wj = w(j);
        // At w = 0 the product w·coth w would be 0·∞, not a number; its limit is 1, which leaves
        // plain leakage 1/(c·T). The value decides here, not the layer type.
        if (wj == 0.0)
            return 1.0 / (fAqtResistance[j] * fTransmissivity[i]);
        return wj * Coth(wj) / (fAqtResistance[j] * fTransmissivity[i]);
    };
    // Leakage through a boundary aquitard whose outer face is impervious.
    const auto boundedLeakage = [&](int j, int i) {
        // With tanh in place of coth the term vanishes for w = 0: a closed aquitard without
        // storage has no water to give.
        const double wj = w(j);
        return wj * std::tanh(wj) / (fAqtResistance[j] * fTransmissivity[i]);
    };
    const auto addTerm = [](double &a, double term) {
        // Drops NaN but lets an infinite term through, whereas addBoundedTerm drops both.
        if (!std::isnan(term) && term != 0.0)
            a += term;
    };
    const auto addBoundedTerm = [](double &a, double term) {
        if (std::isfinite(term) && term != 0.0)
            a += term;
    };

    // The workspace matrix is reused for each p, and only the diagonal and its two neighbours are
    // written below, so the remaining entries must be cleared.
    A.setZero(n, n);
    for (int i = 0; i < n; ++i) {
        A(i, i) = fStorage[i] * p / fTransmissivity[i];
        // Entry 2i lies above aquifer i and has index i in the aquitard vectors; entry 2i+2 lies
        // below it and has index i+1. An impervious outer face matters only for the first and the
        // last aquifer.
        if (layer(2 * i) != alAquiclude) {
            if (i == 0 && TopImprevious())
                addBoundedTerm(A(i, i), boundedLeakage(0, 0));
            else
                addTerm(A(i, i), leakage(i, i));
        }
        if (layer(2 * i + 2) != alAquiclude) {
            if (i == n - 1 && BottomImprevious())
                addBoundedTerm(A(i, i), boundedLeakage(n, n - 1));
            else
                addTerm(A(i, i), leakage(i + 1, i));
        }
    }
    for (int i = 0; i + 1 < n; ++i) {
        const int j = i + 1;
        // An aquiclude between two aquifers passes no water: no leakage was
        // added above, and no coupling may be either.
        if (layer(2 * j) == alAquiclude)
            continue;
        const double wj = w(j);
        const double c = fAqtResistance[j];
        double upper, lower;
        if (wj == 0.0) {
            upper = -1.0 / (c * fTransmissivity[i]);
            lower = -1.0 / (c * fTransmissivity[i + 1]);
        } else {
            // For a very large w, sinh overflows to infinity and the coupling becomes zero, the
            // correct limit for aquifers that no longer feel each other.
            const double sh = std::sinh(wj);
            // Each row is divided by the transmissivity of its own aquifer, so A is not symmetric
            // when the two differ; LaplaceDrawdown removes that by scaling.
            upper = -wj / (c * fTransmissivity[i] * sh);
            lower = -wj / (c * fTransmissivity[i + 1] * sh);
        }
        A(i, i + 1) = std::isnan(upper) ? 0.0 : upper;
        A(i + 1, i) = std::isnan(lower) ? 0.0 : lower;
    }
}

void THemkerSolution::LaplaceDrawdown(double p, double r, TVec &sbar, THemkerWorkspace &ws) const
{
    const int n = NumAquifers();
    SystemMatrix(p, ws.A);
    // B = diag(T)^(1/2)·A·diag(T)^(−1/2) is symmetric: the coupling terms of a
    // pair differ only by the factor T_i/T_(i+1).
    ws.B = FTSqrt.asDiagonal() * ws.A * FTNegSqrt.asDiagonal();
    // The solver reads only the lower triangle of B, so it relies on the symmetry and does not
    // check it.
    ws.Eig.compute(ws.B, Eigen::ComputeEigenvectors);
    if (ws.Eig.info() != Eigen::Success)
        throw EMathError(QStringLiteral("Eigen-decomposition of the multi-layer system failed"));
    // s̄ = E·diag(K0(r·√λ))·Eᵀ·Q / (2πp) with E = diag(T)^(−1/2)·V.
    ws.E = FTNegSqrt.asDiagonal() * ws.Eig.eigenvectors();
    ws.Coef.noalias() = ws.E.transpose() * fDischarge;
    // A reference into the solver, valid until its next compute.
    const auto &lambda = ws.Eig.eigenvalues();
    for (int k = 0; k < n; ++k)
        ws.Coef[k] *= BesselK(0.0, r * std::sqrt(lambda[k]));
    // sbar must be a different vector from ws.Coef, since noalias writes the product without a
    // temporary. Drawdown passes ws.SBar.
    sbar.noalias() = ws.E * ws.Coef;
    sbar /= 2.0 * std::numbers::pi * p;
}

bool THemkerSolution::Drawdown(double Radius, double ATime, TVec &s_vec, int StehfestN) const
{
    THemkerWorkspace ws;
    return Drawdown(Radius, ATime, s_vec, StehfestN, ws);
}

bool THemkerSolution::Drawdown(double Radius, double ATime, TVec &s_vec, int StehfestN, THemkerWorkspace &ws) const
{
    // Fetched before the test of the time, so an invalid StehfestN raises even when ATime ≤ 0.
    const TVec &V = HemkerStehfestWeights(StehfestN);
    const int n = NumAquifers();
    CheckLayerValues();
    // Detects a changed number of aquifers only. New transmissivities in the same number pass this
    // test, so the caller must run InitCalculation after each such change.
    if (FTSqrt.size() != n || fDischarge.size() != n)
        throw EMathError(QStringLiteral("The multi-layer model is not prepared: InitCalculation has not run since "
                                        "the number of aquifers changed"));
    // Sizes the result and clears it, as the loop below adds to it.
    s_vec.setZero(n);
    // Before pumping begins there is no drawdown; the inversion is not
    // defined there (p would be infinite or negative).
    if (ATime <= 0.0)
        return true;
    for (int i = 1; i <= StehfestN; ++i) {
        // For ATime = 3600 s and eight terms, p runs from about 1.93e-4 to 1.54e-3 1/s. The matrix
        // is built and decomposed once for each term.
        const double p = i * Ln2 / ATime;
        LaplaceDrawdown(p, Radius, ws.SBar, ws);
        s_vec += V[i - 1] * ws.SBar;
    }
    s_vec *= Ln2 / ATime;
    return true;
}

double THemkerSolution::SD(double s) const
{
    // Needs InitCalculation with a non-zero rate beforehand; until then the rate and the pumped T
    // are 0.
    return 4.0 * std::numbers::pi * fTransOfPumped * s / fDischargeRate;
}

double THemkerSolution::TimeD(double t, double r) const { return fTransOfPumped * t / fStorageOfPumped / (r * r); }

double THemkerSolution::TDtoT(double td, double r) const { return td * fStorageOfPumped * r * r / fTransOfPumped; }

// ---------------------------------------------------------------------------
// Editing

bool THemkerSolution::Edit(TConvType TransUnit, TConvType TimeUnit, const QList<TWell *> &WellsList)
{
    // Without a dialog the answer is the same as for Cancel and the model stays unchanged.
    TMultiLayerDialog *dialog = MultiLayerDialog();
    if (!dialog)
        return false;
    auto copy = std::make_unique<THemkerSolution>();
    copy->AssignWithUsedWells(this);

    // Apply reaches the copy only while the dialog is open, also when it throws.
    struct TDialogScope {
        // Declared after the copy and therefore destroyed before it, so FDialogCopy never points
        // to a deleted model.
        THemkerSolution *Self;
        ~TDialogScope() { Self->FDialogCopy = nullptr; }
    } scope{this};
    FDialogCopy = copy.get();

    TMultiLayerDialogSettings settings;
    settings.HS = copy.get();
    settings.UnitTime = TimeUnit;
    settings.UnitTra = TransUnit;
    settings.WellNames = WellsList;
    // Apply writes the copy into the model at once, and a later Cancel does not take that back; it
    // only discards what was edited since.
    settings.OnApply = [this] { ApplyDialog(nullptr); };
    const bool ok = dialog->Execute(settings);
    if (ok)
        AssignWithUsedWells(copy.get());
    return ok;
}

// ---------------------------------------------------------------------------
// Record

void THemkerSolution::Write(TStream &S) const
{
    // Read expects exactly this order. The cached roots and pumped values are not stored, so
    // InitCalculation is needed after loading.
    S.WriteInt32(static_cast<std::int32_t>(FConcepModel.size()));
    for (TAquiferLayerType type : FConcepModel)
        S.WriteByte(type);
    WriteVectorRecord(S, fTransmissivity);
    WriteVectorRecord(S, fStorage);
    WriteVectorRecord(S, fAqtResistance);
    WriteVectorRecord(S, fAqtStorage);
    WriteVectorRecord(S, fDischarge);
    FUsedWells->WriteData(S);
}

namespace {

[[noreturn]] void BadRecord(const QString &what)
{
    throw EReadError(QStringLiteral("Invalid multi-layer model in file: %1").arg(what));
}

} // namespace

void THemkerSolution::Read(TStream &S)
{
    // Everything is read and checked before the model changes.
    const qint32 L = S.ReadInt32();
    // Must come before the allocation, which takes its size from the file.
    S.CheckAvailable(L, 1, "aquifer layers");
    TConceptModel model(static_cast<size_t>(L));
    for (auto &type : model) {
        const std::uint8_t b = S.ReadByte();
        // Tested before the cast, so that the model holds only declared layer types.
        if (b > MaxAquiferLayerType)
            BadRecord(QStringLiteral("unknown layer type %1").arg(b));
        type = static_cast<TAquiferLayerType>(b);
    }
    TVec trans = ReadVectorRecord(S);
    TVec storage = ReadVectorRecord(S);
    TVec resistance = ReadVectorRecord(S);
    TVec aqtStorage = ReadVectorRecord(S);
    TVec discharge = ReadVectorRecord(S);
    auto wells = std::make_unique<TMRVObjectlist>(true);
    wells->ReadData(S);
    // The positions belong to the model whatever the stored owns flag says.
    wells->SetOwnsObjects(true);

    // With n aquifers: 2n+1 layers, aquifers at the odd entries, separating
    // layers at the even ones; n values per aquifer, n+1 per separating layer.
    // A model without layers has no values at all.
    const qint64 n = trans.size();
    // Five layers need two aquifers. A single layer is refused, while no layers go with no values.
    if (L == 0 ? n != 0 : (L % 2 == 0 || L < 3 || n != (L - 1) / 2))
        BadRecord(QStringLiteral("%1 layers for %2 aquifers").arg(L).arg(n));
    for (qint32 k = 0; k < L; ++k) {
        // Relies on the enumeration order: both aquifer types stand after all separating types.
        const bool isAquifer = model[static_cast<size_t>(k)] >= alAquifer;
        if (isAquifer != (k % 2 == 1))
            BadRecord(QStringLiteral("layer %1 has the wrong type").arg(k + 1));
    }
    const qint64 layers = L == 0 ? 0 : n + 1;
    if (storage.size() != n || discharge.size() != n || resistance.size() != layers || aqtStorage.size() != layers)
        BadRecord(QStringLiteral("the lengths of the layer values do not match the layers"));
    for (TObject *item : *wells) {
        auto *pos = dynamic_cast<TWellPosition *>(item);
        if (!pos)
            BadRecord(QStringLiteral("a well position of class %1").arg(item->ClassName()));
        const int k = pos->ConceptIndex();
        // Also refuses every position in a model without layers, because k ≥ 1 is then already
        // beyond L = 0.
        if (k < 1 || k >= L || k % 2 == 0)
            BadRecord(QStringLiteral("a well assigned to layer %1, which is not an aquifer").arg(k));
        // −1 is accepted, as UpdateWellIndex stores it for a well that is not in the list.
        if (pos->WellIndex() < -1)
            BadRecord(QStringLiteral("well index %1").arg(pos->WellIndex()));
    }

    // From here on there are only moves, so a record that fails a check has changed nothing. The
    // former well positions are deleted with their list.
    FConcepModel = std::move(model);
    fTransmissivity = std::move(trans);
    fStorage = std::move(storage);
    fAqtResistance = std::move(resistance);
    fAqtStorage = std::move(aqtStorage);
    fDischarge = std::move(discharge);
    FUsedWells = std::move(wells);
}

QString LayerTypeDesc(TAquiferLayerType AType, TAquitardPosition Pos)
{
    static const QString newLine = QStringLiteral("\r\n");
    switch (AType) {
    case alAquiclude:
        return QCoreApplication::translate("THemkerSolution", "Aquiclude");
    case alAquifer:
        return QCoreApplication::translate("THemkerSolution", "Aquifer");
    case alPumpedAquifer:
        return QCoreApplication::translate("THemkerSolution", "Aquifer (pumped)");
    case alAquitardNoS:
    case alAquitard:
    case alAquitardBounded:
        break;
    }
    // A bounded aquitard shares the plain name and differs only in the text for its outer face:
    // alAquitardNoS at the top gives "Aquitard w/o storage" and, on a second line, "bounded top
    // s=0".
    const QString kind = AType == alAquitardNoS ? QCoreApplication::translate("THemkerSolution", "Aquitard w/o storage")
                                                : QCoreApplication::translate("THemkerSolution", "Aquitard");
    const QString outer = AType == alAquitardBounded ? QCoreApplication::translate("THemkerSolution", "impervious")
                                                     : QStringLiteral("s=0");
    switch (Pos) {
    case apTop:
        return kind + newLine + QCoreApplication::translate("THemkerSolution", "bounded top %1").arg(outer);
    case apBottom:
        return kind + newLine + QCoreApplication::translate("THemkerSolution", "bounded bottom %1").arg(outer);
    case apInterjacent:
        break;
    }
    // An aquitard between two aquifers has no outer face, so the bounded type is marked as an
    // error there.
    return AType == alAquitardBounded ? kind + QStringLiteral(" Error: impossible!") : kind;
}
