#pragma once
// Multi-layer aquifer system: drawdown in every aquifer of a stack of
// aquifers separated by aquitards, caused by pumping in one of them. For each
// Laplace parameter the coupled aquifer equations are decoupled by the
// eigen-decomposition of a symmetric matrix; the result is brought back to
// time by the Stehfest algorithm.
//
// The model also keeps what the user edits in the multi-layer dialog: the
// sequence of layer types, the layer values and the assignment of the test's
// wells to aquifers.
#include <Eigen/Eigenvalues>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/object_stream.h"
#include "model/units.h"
#include "platform/numeric.h"

class TWell;

// Stored as one-byte ordinals.
enum TAquiferLayerType : std::uint8_t {
    alAquiclude = 0,       // impervious, no leakage
    alAquitardNoS = 1,     // aquitard without storage
    alAquitard = 2,        // aquitard with storage
    alAquitardBounded = 3, // top or bottom aquitard with an impervious outer face
    alAquifer = 4,
    alPumpedAquifer = 5,
};
inline constexpr int MaxAquiferLayerType = alPumpedAquifer;

// Position of an aquitard row in the layer descriptions of the dialog.
enum TAquitardPosition : std::uint8_t { apTop, apInterjacent, apBottom };

// The description of a layer type in the multi-layer dialog and the printed
// results table; an aquitard's text names its outer face when it is the top
// or the bottom layer.
QString LayerTypeDesc(TAquiferLayerType AType, TAquitardPosition Pos);

// The layers from the top down: with n aquifers 2n+1 entries; aquifer i is
// entry 2i+1, separating layer j (0..n) is entry 2j.
using TConceptModel = std::vector<TAquiferLayerType>;

using TNotifyEvent = std::function<void(TObject *Sender)>;

// Number of Stehfest terms of the multi-layer solution unless told otherwise.
inline constexpr int HemkerStehfestTerms = 8;

// The Stehfest weights V_1..V_N of the multi-layer solution. Raises
// EMathError with "Number of terms in Stehfest algorithm must be even!" for
// an odd N, "Number of terms in Stehfest must not exceed 20" for N > 20 and
// "Number of terms in Stehfest must be greater than 1" for N ≤ 1.
TVec StehfestVector(int N);
// The weights for N, built once for every valid N and read-only afterwards,
// so any thread may use them. Raises as StehfestVector does.
const TVec &HemkerStehfestWeights(int N);

// Registers the persistent classes of the multi-layer unit and builds its
// Stehfest weights. Safe to call more than once.
void RegisterMultiLayerClasses();

// The aquifer in which a well is screened.
class TWellPosition : public TObject {
    RAVELIN_CLASS_NAME(TWellPosition)
public:
    // The well index stays 0.
    TWellPosition(TWell *AWell, int AConceptIndex) : FConceptIndex(AConceptIndex), FWell(AWell) {}
    explicit TWellPosition(TBlank) {}

    int ConceptIndex() const { return FConceptIndex; }
    void SetConceptIndex(int v) { FConceptIndex = v; }
    TWell *Well() const { return FWell; }
    void SetWell(TWell *v) { FWell = v; }
    int WellIndex() const { return FWellIndex; }
    void SetWellIndex(int v) { FWellIndex = v; }

    // Copies well, well index and concept index of a TWellPosition source.
    virtual void Assign(const TObject *Source);

    // int32 well index, int32 concept index; the well link is not stored.
    void Read(TStream &S);
    void Write(TStream &S) const;

private:
    int FConceptIndex = 0;
    TWell *FWell = nullptr; // not owned
    int FWellIndex = 0;
};

// Scratch space of one evaluation. A model is not changed by Drawdown, so
// several threads may evaluate one model at once, each with its own workspace.
struct THemkerWorkspace {
    TMtx A;
    Eigen::MatrixXd B;
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> Eig;
    Eigen::MatrixXd E;
    TVec Coef;
    TVec SBar;
};

class THemkerSolution : public TObject {
    RAVELIN_CLASS_NAME(THemkerSolution)
public:
    // An empty model: no layers, empty vectors, no used wells.
    THemkerSolution();
    ~THemkerSolution() override;
    THemkerSolution(const THemkerSolution &) = delete;
    THemkerSolution &operator=(const THemkerSolution &) = delete;

    // The default model: two aquifers of 100 m²/d and S = 1e-4 between
    // aquicludes, separated by an aquitard of 100 d and S' = 1e-3, the lower
    // aquifer pumped with 100 m³/d.
    static std::unique_ptr<THemkerSolution> CreateWithData();

    // Apply handler of the multi-layer dialog: takes the dialog's model while
    // a dialog is open, then calls OnApply.
    virtual void ApplyDialog(TObject *Sender);
    // Each position's well index := index of its well in TheWellList (−1 when absent).
    virtual void UpdateWellIndex(const TVXObjectList *TheWellList);
    // Each position with a well index ≥ 0 is bound to that entry of
    // AWellList; an index beyond the list raises the list's index error.
    virtual void InitWells(const TVXObjectList *AWellList);
    // Copies the layer values, discharges and concept model of a
    // THemkerSolution source (not the used wells, nor the pumped-aquifer values).
    virtual void Assign(const TObject *Source);
    // Assign, then replaces the used wells by copies of the source's.
    virtual void AssignWithUsedWells(const TObject *Source);
    // Prepares the model for pumping at ADischargeRate [m³/s] from the first
    // aquifer marked as pumped. Must run again after the transmissivities change.
    virtual void InitCalculation(double ADischargeRate);

    // Fills s_vec with the drawdown [m] of every aquifer at distance Radius
    // [m] and time ATime [s]. A time ≤ 0 gives zeros (pumping has not begun).
    // Raises the Stehfest errors for an invalid StehfestN, and EMathError when
    // the eigen-decomposition fails or when the layer values or the prepared
    // transmissivities (InitCalculation) do not fit the aquifers. Always true otherwise.
    virtual bool Drawdown(double Radius, double ATime, TVec &s_vec, int StehfestN = HemkerStehfestTerms) const;
    // The same with the caller's workspace, for repeated evaluations.
    bool Drawdown(double Radius, double ATime, TVec &s_vec, int StehfestN, THemkerWorkspace &ws) const;

    // The system matrix A(p) for the Laplace parameter p [1/s].
    void SystemMatrix(double p, TMtx &A) const;
    // The Laplace-domain drawdown vector s̄(p) at distance r.
    void LaplaceDrawdown(double p, double r, TVec &sbar, THemkerWorkspace &ws) const;

    // Dimensionless drawdown 4π·T·s/Q, time T·t/(S·r²) and back, of the pumped aquifer.
    virtual double SD(double s) const;
    virtual double TimeD(double t, double r) const;
    virtual double TDtoT(double td, double r) const;

    // Opens the multi-layer dialog on a working copy; on OK the copy (with
    // its used wells) becomes the model. True exactly for OK.
    virtual bool Edit(TConvType TransUnit, TConvType TimeUnit, const QList<TWell *> &WellsList);

    // Aquifer number of the first position whose well is AWell; −1 when none.
    // Raises "This layer is not an aquifer!" for a position on a separating layer.
    virtual int GetAquiferIndexOfWell(const TWell *AWell) const;
    // Index of the pumped aquifer's "T" in the parameter list that the
    // multi-layer method builds from the concept model; −1 without a pumped aquifer.
    virtual int GetParamIndexOfTransPumped() const;

    // The multi-layer record. Read checks the record's counts, lengths, layer
    // types and indices and raises EReadError naming the problem; a failed
    // read leaves the model as it was.
    virtual void Read(TStream &S);
    virtual void Write(TStream &S) const;

    static int AquiferIndexToConceptIndex(int i) { return 2 * i + 1; }
    // (k−1)/2 for an odd k > 0; else raises "This layer is not an aquifer!".
    static int ConceptIndexToAquiferIndex(int k);
    // k/2 for an even k ≥ 0; else raises "This layer is not an aquitard!".
    static int ConceptIndexToAquitardIndex(int k);

    int NumAquifers() const { return static_cast<int>(fTransmissivity.size()); }

    TVec &Transmissivity() { return fTransmissivity; }
    const TVec &Transmissivity() const { return fTransmissivity; }
    TVec &Storage() { return fStorage; }
    const TVec &Storage() const { return fStorage; }
    TVec &Discharge() { return fDischarge; }
    const TVec &Discharge() const { return fDischarge; }
    TVec &AqtStorage() { return fAqtStorage; }
    const TVec &AqtStorage() const { return fAqtStorage; }
    TVec &AqtResistance() { return fAqtResistance; }
    const TVec &AqtResistance() const { return fAqtResistance; }
    TConceptModel &ConcepModel() { return FConcepModel; }
    const TConceptModel &ConcepModel() const { return FConcepModel; }

    TMRVObjectlist *UsedWells() const { return FUsedWells.get(); }
    // Takes ownership of the list.
    void SetUsedWells(std::unique_ptr<TMRVObjectlist> list);
    TWellPosition *UsedWell(int index) const { return FUsedWells->ItemAs<TWellPosition>(index); }

    double StorageOfPumped() const { return fStorageOfPumped; }
    double TransOfPumped() const { return fTransOfPumped; }
    double DischargeRate() const { return fDischargeRate; }
    const TNotifyEvent &OnApply() const { return FOnApply; }
    void SetOnApply(TNotifyEvent handler) { FOnApply = std::move(handler); }

    bool TopImprevious() const { return !FConcepModel.empty() && FConcepModel.front() == alAquitardBounded; }
    bool BottomImprevious() const { return !FConcepModel.empty() && FConcepModel.back() == alAquitardBounded; }

private:
    // Raises EMathError unless every layer value vector fits the aquifers.
    void CheckLayerValues() const;

    TVec fTransmissivity; // T_i [m²/s]
    TVec fDischarge;      // [m³/s]; after InitCalculation only the pumped aquifer's is non-zero
    TVec fStorage;        // S_i
    TVec fAqtStorage;     // S'_j of the separating layers
    TVec fAqtResistance;  // c_j [s]
    // √T_i and 1/√T_i: the diagonals of diag(T)^(1/2) and diag(T)^(−1/2).
    TVec FTSqrt;
    TVec FTNegSqrt;
    double fStorageOfPumped = 0;
    double fTransOfPumped = 0;
    double fDischargeRate = 0;
    std::unique_ptr<TMRVObjectlist> FUsedWells; // owns its TWellPosition items
    TNotifyEvent FOnApply;
    TConceptModel FConcepModel;
    // The working copy of an open dialog, for ApplyDialog.
    THemkerSolution *FDialogCopy = nullptr;
};
