/*
 * Keeps a well's measured levels and turns them into the matrix of drawdowns that the extremes and
 * the point search read. RefreshMTX builds that matrix from the points, the filter, the static
 * level and the corrections. MaxY, MinY and FindDataPoint then work on the stored matrix, so a new
 * static level or correction shows in its values only after another RefreshMTX. ReadData and
 * WriteData share one field order, with the base class's part last.
 */
#include "model/water_level.h"

#include <cmath>
#include <vector>

#include "model/data_correction.h"
#include "platform/exceptions.h"
#include "platform/numeric_guards.h"

namespace {

// The corrections of a list, in list order.
std::vector<const TDataCorrection *> CorrectionsOf(const TVXObjectList *list)
{
    // The pointers are borrowed from the list, so the list must outlive the result. A null list
    // gives an empty result, and items of another class are skipped.
    std::vector<const TDataCorrection *> out;
    if (!list)
        return out;
    out.reserve(static_cast<size_t>(list->Count()));
    for (int i = 0; i < list->Count(); ++i)
        if (const auto *c = dynamic_cast<const TDataCorrection *>(list->Items(i)))
            out.push_back(c);
    return out;
}

// Water-level series inside the series being read: a trend correction holds
// its reference data as a series, which could hold a trend correction again.
// Real files nest two deep at most; a crafted file must not exhaust the stack.
constexpr int MaxNesting = 8;
thread_local int gReadNesting = 0;  // per thread, like the object stream's counter

// Counts the reads in progress on this thread for as long as the guard lives, also when a read
// throws.
struct TNestingGuard {
    TNestingGuard()
    {
        // The test comes before the increment because a constructor that throws gets no destructor
        // call; the count would otherwise stay one too high. Eight nested reads pass and the ninth
        // throws.
        if (gReadNesting >= MaxNesting)
            throw EReadError(QStringLiteral("Water-level series nested too deeply."));
        ++gReadNesting;
    }
    ~TNestingGuard() { --gReadNesting; }
};

} // namespace

TTimeWaterlevel::TTimeWaterlevel()
    : FStaticWaterlevel(NaN), FFilter(std::make_unique<TDataFilter>()), FWellType(wtObsWell),
      FHorzWellPosition(NaN), FCorrections(std::make_unique<TMRVObjectlist>(true))
{
}

// The static level and the well type keep the header's initial values, 0 and wtPumpwell, until
// ReadData sets them.
TTimeWaterlevel::TTimeWaterlevel(TBlank b)
    : TDatalist(b), FFilter(std::make_unique<TDataFilter>()), FHorzWellPosition(NaN),
      FCorrections(std::make_unique<TMRVObjectlist>(true))
{
}

TTimeWaterlevel::~TTimeWaterlevel() = default;

TDataCorrection *TTimeWaterlevel::Correction(int index) const
{
    auto *c = dynamic_cast<TDataCorrection *>(FCorrections->Items(index));
    if (!c)
        throw EListError(QStringLiteral("Item %1 of the corrections is no data correction.").arg(index));
    return c;
}

void TTimeWaterlevel::ReadData(TStream &S)
{
    const TNestingGuard nesting;
    const std::uint8_t wellType = S.ReadByte();
    // Checked before the cast, so that FWellType holds one of the four enumerators.
    if (wellType > wtNotUsed)
        throw EReadError(QStringLiteral("Water-level series: unknown well type %1.").arg(wellType));
    FWellType = static_cast<TWellType>(wellType);
    FStaticWaterlevel = S.ReadDouble();
    // Older files have no such field; reading it anyway would take bytes of the corrections that
    // follow.
    FHorzWellPosition = FileVersionAtLeast(5, 9) ? S.ReadDouble() : NaN;

    FCorrections = std::make_unique<TMRVObjectlist>(true);
    FFilter = std::make_unique<TDataFilter>();
    // The series owns its corrections whatever the stored owns flag says,
    // also when the read fails halfway.
    try {
        FCorrections->ReadData(S);
    } catch (...) {
        FCorrections->SetOwnsObjects(true);
        throw;
    }
    FCorrections->SetOwnsObjects(true);
    // Correction() throws on an item of another class and RefreshMTX would leave it out, so such a
    // file is refused here.
    for (int i = 0; i < FCorrections->Count(); ++i)
        if (!dynamic_cast<TDataCorrection *>(FCorrections->Items(i)))
            throw EReadError(QStringLiteral("Water-level series: correction %1 is a %2, not a data correction.")
                                 .arg(i)
                                 .arg(FCorrections->Items(i)->ClassName()));
    FFilter->Read(S);
    TDatalist::ReadData(S);
}

void TTimeWaterlevel::WriteData(TStream &S) const
{
    S.WriteByte(FWellType);
    S.WriteDouble(FStaticWaterlevel);
    S.WriteDouble(FHorzWellPosition);
    FCorrections->WriteData(S);
    FFilter->Write(S);
    TDatalist::WriteData(S);
}

double TTimeWaterlevel::MaxY() const
{
    // The last column is the drawdown in a matrix of three columns and the corrected drawdown in a
    // wider one.
    if (FMTX.rows() > 0 && FMTX.cols() > 0)
        return ColumnExtreme(FMTX, FMTX.cols() - 1, true);
    return TDatalist::MaxY();
}

double TTimeWaterlevel::MinY() const
{
    if (FMTX.rows() > 0 && FMTX.cols() > 0)
        return ColumnExtreme(FMTX, FMTX.cols() - 1, false);
    return TDatalist::MinY();
}

void TTimeWaterlevel::RefreshMTX(const TVXObjectList *GlobalCorr, const TVXObjectList *QList, bool MakeABS)
{
    if (Count() == 0) {
        FMTX.resize(0, 0);
        return;
    }
    const std::vector<const TDataCorrection *> global = CorrectionsOf(GlobalCorr);
    const std::vector<const TDataCorrection *> own = CorrectionsOf(FCorrections.get());
    const Eigen::Index G = static_cast<Eigen::Index>(global.size());
    const Eigen::Index L = static_cast<Eigen::Index>(own.size());
    // One global and two own corrections give 4 + 2 + 1 = 7 columns: time, level and drawdown in 0
    // to 2, the global one in 3, the own ones in 4 and 5, the corrected drawdown in 6.
    const Eigen::Index C = (G == 0 && L == 0) ? 3 : 4 + L + G;

    TVec T, W;
    GetXVec(T);
    GetYVec(W);
    // First pass of the filter: on the measured levels.
    if (FFilter->Enabled() && FFilter->FilterType() != ftFinalDrawdown) {
        TMtx filtered;
        // A result of 0 rows keeps the measured series, so the filter cannot empty the matrix.
        if (FFilter->FilterData(T, W, QList, filtered) > 0) {
            T = filtered.col(0);
            W = filtered.col(1);
        }
    }
    // T may be shorter than the point list after filtering, so matrix rows are not point indices.
    FMTX.resize(T.size(), C);
    FMTX.col(0) = T;
    FMTX.col(1) = W;

    // Reference level: the static level plus the value at time 0 of every
    // correction that is not a constant shift.
    double R = FStaticWaterlevel;
    for (const TDataCorrection *c : global)
        if (c->CorrectionType() != ctSimple)
            R += c->GetValue(0.0);
    for (const TDataCorrection *c : own)
        if (c->CorrectionType() != ctSimple)
            R += c->GetValue(0.0);

    W.array() -= FStaticWaterlevel;
    FMTX.col(2) = W;

    if (C > 3) {
        // W already holds level minus static level, so S starts as the plain drawdown and gathers
        // the corrections.
        TVec S = W;
        TVec values;
        for (Eigen::Index k = 0; k < G; ++k) {
            global[static_cast<size_t>(k)]->GetValue(T, values);
            FMTX.col(3 + k) = values;
            S += values;
        }
        for (Eigen::Index j = 0; j < L; ++j) {
            own[static_cast<size_t>(j)]->GetValue(T, values);
            FMTX.col(3 + G + j) = values;
            S += values;
        }
        // Takes off the time-0 values summed in R, so a correction that is not ctSimple counts
        // only by its change since time 0. With static level 5, level 5.8 and a correction of 0.2
        // at time 0 and 0.5 now, R is 5.2 and S = 0.8 + 0.5 + 5 - 5.2 = 1.1.
        S.array() += FStaticWaterlevel - R;
        FMTX.col(C - 1) = S;
    }

    // Second pass of the filter: whole rows by the corrected drawdown.
    if (FFilter->Enabled() && FFilter->FilterType() == ftFinalDrawdown) {
        TMtx filtered;
        if (FFilter->FilterData(FMTX, QList, filtered) > 0)
            FMTX = std::move(filtered);
    }
    // Comes after the final-drawdown filter, which therefore still sees the signs.
    if (MakeABS)
        FMTX.col(FMTX.cols() - 1) = FMTX.col(FMTX.cols() - 1).cwiseAbs();
}

int TTimeWaterlevel::FindDataPoint(double AX, double AY, double ADeltaX, double ADeltaY) const
{
    const Eigen::Index col = FStaticWaterlevel == 0 ? 1 : 2;
    // The early exit on the first row relies on times in ascending order. The search window starts
    // at (AX, AY) and reaches up by the deltas; it is not centred there.
    if (FMTX.rows() == 0 || FMTX.cols() <= col || FMTX(0, 0) > AX + ADeltaX)
        return -1;
    for (Eigen::Index r = 0; r < FMTX.rows(); ++r) {
        const double t = FMTX(r, 0);
        const double v = FMTX(r, col);
        if (AX <= t && t <= AX + ADeltaX && AY <= v && v <= AY + ADeltaY)
            return static_cast<int>(r);
    }
    return -1;
}

double TTimeWaterlevel::GetDeltaS(int IndexOfCorrection, const TDatapoint *ADatapoint) const
{
    return Correction(IndexOfCorrection)->GetValue(ADatapoint->X());
}

void TTimeWaterlevel::AddTimeOffset(double ATimeOffset)
{
    for (int i = 0; i < Count(); ++i)
        Point(i)->SetX(Point(i)->X() + ATimeOffset);
    int first = 0;
    // Stops at the first time that is not negative. An offset of -10 turns the times 0, 5, 12 into
    // -10, -5, 2, so first becomes 2 and one point is kept.
    while (first < Count() && Point(first)->X() < 0)
        ++first;
    if (first == 0)
        return;
    std::vector<TDatapoint *> keep;
    keep.reserve(static_cast<size_t>(Count() - first));
    for (int i = first; i < Count(); ++i)
        keep.push_back(Point(i));
    ReplacePoints(keep);
}

void RegisterWaterLevelClasses()
{
    RegisterStreamClass<TTimeWaterlevel>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
}
