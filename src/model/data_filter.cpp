/*
 * Thins a measured series by keeping a point once time, level or log time has moved a set step
 * from the last kept point. KeptRows picks the row numbers and the vector form of FilterData
 * copies those rows; the matrix form applies the level step to its last column. Both first collect
 * the times of the discharge series, whose matching points can be kept regardless of the step.
 * Edit opens the dialog, and ApplyFilter copies its fields into the filter, which works only while
 * FOpenDialog points to that dialog.
 */
#include "model/data_filter.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "model/data_series.h"
#include "model/format_float.h"
#include "platform/exceptions.h"
#include "platform/numeric_guards.h"
#include "platform/prompts.h"

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TDataFilter", text);
}

bool AtRateChange(const std::vector<double> &changes, double t)
{
    return std::binary_search(changes.begin(), changes.end(), t);
}

// The rows of a matrix, in the given order.
TMtx SelectRows(const TMtx &m, const std::vector<Eigen::Index> &rows)
{
    TMtx out(static_cast<Eigen::Index>(rows.size()), m.cols());
    for (size_t i = 0; i < rows.size(); ++i)
        out.row(static_cast<Eigen::Index>(i)) = m.row(rows[i]);
    return out;
}

// Edit text of a value: empty when it is missing.
QString EditText(double v) { return std::isnan(v) ? QString() : FloatToStr(v); }

double EditValue(const QString &text)
{
    double v;
    return TryStrToFloat(text, v) ? v : NaN;
}

} // namespace

// The handler captures this, so it is valid only while this object exists at the same address.
TDataFilter::TDataFilter()
    : FDeltaT(NaN), FDeltaS(NaN), FOnApplyFilter([this](TObject *Sender) { ApplyFilter(Sender); })
{
}

TConvType TDataFilter::Unit_L() const
{
    if (!FOnGetUnit_L)
        throw Exception(QStringLiteral("No unit specified for Length"));
    return FOnGetUnit_L();
}

TConvType TDataFilter::Unit_T() const
{
    if (!FOnGetUnit_T)
        throw Exception(QStringLiteral("No unit specified for Time"));
    return FOnGetUnit_T();
}

std::vector<double> TDataFilter::RateChangeTimes(const TVXObjectList *DischargeList) const
{
    std::vector<double> times;
    // An empty result makes the filters go by the step alone.
    if (!FDataChangeQ || !DischargeList)
        return times;
    TVec x;
    for (int i = 0; i < DischargeList->Count(); ++i) {
        const auto *series = dynamic_cast<const TDatalist *>(DischargeList->Items(i));
        if (!series)
            continue;
        series->GetXVec(x);
        // Missing times are left out because NaN has no place in an ordering, and std::sort
        // requires a consistent one.
        for (Eigen::Index j = 0; j < x.size(); ++j)
            if (!std::isnan(x[j]))
                times.push_back(x[j]);
    }
    // Both the binary search and the interval bounds in KeptRows rely on ascending order. Times
    // shared by several wells remain in the list repeatedly.
    std::sort(times.begin(), times.end());
    return times;
}

// Needs n of at least 1, since the first row is read unconditionally; FilterData returns early for
// empty data.
std::vector<Eigen::Index> TDataFilter::KeptRows(const TVec &X, const TVec &Y, Eigen::Index n,
                                                const std::vector<double> &changes) const
{
    // The answer for "no filtering", returned when the step of the chosen type is missing.
    std::vector<Eigen::Index> all(static_cast<size_t>(n));
    std::iota(all.begin(), all.end(), Eigen::Index(0));
    std::vector<Eigen::Index> kept;

    switch (FFilterType) {
    case ftTime: {
        if (std::isnan(FDeltaT))
            return all;
        // The first row is kept as the starting reference. With Δt = 10, the times 0, 4, 11, 15,
        // 22 leave 0, 11 and 22: after 11 the next point must reach 21, because the step counts
        // from the last kept time and not from a fixed grid.
        kept.push_back(0);
        double last = X[0];
        for (Eigen::Index i = 1; i < n; ++i)
            if (X[i] >= last + FDeltaT || AtRateChange(changes, X[i])) {
                kept.push_back(i);
                last = X[i];
            }
        return kept;
    }
    case ftDrawdown:
    case ftFinalDrawdown: {
        if (std::isnan(FDeltaS))
            return all;
        // The absolute difference lets a recovering level count like a falling one. With Δs = 0.5,
        // the levels 0, 0.25, 0.5, 0.75, 0 leave 0, 0.5 and the final 0.
        kept.push_back(0);
        double last = Y[0];
        for (Eigen::Index i = 1; i < n; ++i)
            if (std::fabs(Y[i] - last) >= FDeltaS || AtRateChange(changes, X[i])) {
                kept.push_back(i);
                last = Y[i];
            }
        return kept;
    }
    case ftLogTime:
        break;
    }

    if (FPointPerDecade <= 0)
        return all;
    // Step in log10 units: 10 points per decade give 0.1.
    const double a = 1.0 / FPointPerDecade;

    if (changes.empty()) {
        // From the first positive time on, a point is kept once log10 of its
        // time has advanced by a step since the last kept point.
        Eigen::Index first = 0;
        // Written as a negation so that NaN is skipped too. Log10 needs a positive time, so points
        // up to time 0 are dropped here, unless there is no positive time at all, in which case
        // all rows stay.
        while (first < n && !(X[first] > 0))
            ++first;
        if (first == n)
            return all;
        kept.push_back(first);
        double last = std::log10(X[first]);
        for (Eigen::Index i = first + 1; i < n; ++i) {
            const double l = std::log10(X[i]);
            // With 2 points per decade the step is 0.5: of the times 1, 2, 4, 10 (logs 0, 0.30,
            // 0.60, 1) this keeps 1 and 4, since 10 falls short of 1.10.
            if (l >= last + a) {
                kept.push_back(i);
                last = l;
            }
        }
        return kept;
    }

    // Between two rate changes the step is taken in the log of the time
    // elapsed since the earlier change. The boundaries are 0 and the distinct
    // positive rate-change times: a change shared by two wells must not keep
    // its point twice.
    std::vector<double> bounds{0.0};
    // Comparing with the last bound drops both repeated changes and those at or before 0, which
    // works only because the changes are sorted.
    for (double s : changes)
        if (s > bounds.back())
            bounds.push_back(s);
    for (size_t k = 0; k < bounds.size(); ++k) {
        const double bk = bounds[k];
        const double bnext = k + 1 < bounds.size() ? bounds[k + 1] : std::numeric_limits<double>::infinity();
        // The point measured exactly at the boundary is taken on its own, as its elapsed time is 0
        // and has no logarithm. The break keeps just the first of several equal times.
        for (Eigen::Index i = 0; i < n; ++i)
            if (X[i] == bk) {
                kept.push_back(i);
                break;
            }
        bool later = false;
        // The first point after a boundary is kept whatever its log: an elapsed time of 0.01 gives
        // −2, which would fail against the initial 0 of last.
        bool first = true;
        double last = 0;
        for (Eigen::Index i = 0; i < n; ++i) {
            if (!(X[i] > bk))
                continue;
            // Set before the upper bound is tested, so it tells whether any data lie beyond bk at
            // all, even if this interval is empty.
            later = true;
            if (!(X[i] < bnext))
                continue;
            const double l = std::log10(X[i] - bk);
            if (first || l > last + a) {
                kept.push_back(i);
                last = l;
                first = false;
            }
        }
        // No time exceeds this boundary, so the larger ones that follow cannot match a point
        // either.
        if (!later)
            break;
    }
    // Kept points keep their measured times; nothing kept leaves the data as they are.
    return kept.empty() ? all : kept;
}

int TDataFilter::FilterData(const TVec &DataX, const TVec &DataY, const TVXObjectList *DischargeList,
                            TMtx &FilteredData) const
{
    // Vectors of unequal length are cut to the shorter one. On empty input the result is 0 and
    // FilteredData is left untouched.
    const Eigen::Index n = std::min(DataX.size(), DataY.size());
    if (n == 0)
        return 0;
    const std::vector<double> changes = RateChangeTimes(DischargeList);
    const std::vector<Eigen::Index> rows = KeptRows(DataX, DataY, n, changes);
    FilteredData.resize(static_cast<Eigen::Index>(rows.size()), 2);
    for (size_t i = 0; i < rows.size(); ++i) {
        FilteredData(static_cast<Eigen::Index>(i), 0) = DataX[rows[i]];
        FilteredData(static_cast<Eigen::Index>(i), 1) = DataY[rows[i]];
    }
    return static_cast<int>(FilteredData.rows());
}

int TDataFilter::FilterData(const TMtx &Data, const TVXObjectList *DischargeList, TMtx &FilteredData) const
{
    // A return of 0 means that nothing was filtered and FilteredData was not written; the caller
    // must not read a result from it then.
    if (Data.rows() == 0 || Data.cols() == 0 || std::isnan(FDeltaS) || FFilterType == ftTime)
        return 0;
    const std::vector<double> changes = RateChangeTimes(DischargeList);
    // The level is taken from the last column and the time from column 0, so columns between them
    // are carried along unchanged.
    const Eigen::Index c = Data.cols() - 1;
    std::vector<Eigen::Index> rows{0};
    double last = Data(0, c);
    for (Eigen::Index r = 1; r < Data.rows(); ++r)
        if (std::fabs(Data(r, c) - last) >= FDeltaS || AtRateChange(changes, Data(r, 0))) {
            rows.push_back(r);
            last = Data(r, c);
        }
    FilteredData = SelectRows(Data, rows);
    return static_cast<int>(FilteredData.rows());
}

// A missing step is NaN, and NaN > 0 is false, so it counts as invalid without a separate test.
bool TDataFilter::IsValid() const
{
    switch (FFilterType) {
    case ftTime:
        return FDeltaT > 0;
    case ftDrawdown:
    case ftFinalDrawdown:
        return FDeltaS > 0;
    case ftLogTime:
        return FPointPerDecade > 0;
    }
    return false;
}

void TDataFilter::ConvertTime(TConvType NewTime) { FDeltaT = Convert(FDeltaT, Unit_T(), NewTime); }

void TDataFilter::ConvertLength(TConvType NewLength) { FDeltaS = Convert(FDeltaS, Unit_L(), NewLength); }

QString TDataFilter::Description() const
{
    if (!FEnabled)
        return tr("Filter settings");
    switch (FFilterType) {
    case ftTime:
        return Format(tr("Filtered by time: Δt= %g %s"), {FDeltaT, ConvTypeToDescription(Unit_T())});
    case ftDrawdown:
    case ftFinalDrawdown:
        return Format(tr("Filtered by drawdown: Δs= %g %s"), {FDeltaS, ConvTypeToDescription(Unit_L())});
    case ftLogTime:
        return Format(tr("Filtered by logarithmic time: %d points per decade"), {FPointPerDecade});
    }
    return QString();
}

bool TDataFilter::Edit(TNotifyEvent DoRedraw, bool EnableCorrections)
{
    // Stored before the dialog opens, because its Apply button already reaches ApplyFilter, which
    // calls it.
    FOnRedraw = std::move(DoRedraw);
    TDataFilterEdit dlg;
    dlg.Apply = [this] { ApplyFilter(nullptr); };
    dlg.DeltaTLabel = Format(u"Δt [%s]", {ConvTypeToDescription(Unit_T())});
    dlg.DeltaSLabel = Format(u"Δs [%s]", {ConvTypeToDescription(Unit_L())});
    dlg.EnableCorrections = EnableCorrections;
    if (!EnableCorrections)
        dlg.DrawdownCaption = tr("Change in water level");
    dlg.DeltaT = EditText(FDeltaT);
    dlg.DeltaS = EditText(FDeltaS);
    dlg.FilterType = FFilterType;
    dlg.PointsPerDecade = FPointPerDecade > 0 ? QString::number(FPointPerDecade) : QString();
    dlg.DischargeChange = FDataChangeQ;

    // ApplyFilter reads the dialog while it is open, also from its Apply button.
    struct OpenDialog {
        // Clears FOpenDialog on every way out, also by an exception, so ApplyFilter cannot reach a
        // dialog that no longer exists.
        TDataFilterEdit *&slot;
        OpenDialog(TDataFilterEdit *&s, TDataFilterEdit *d) : slot(s) { slot = d; }
        ~OpenDialog() { slot = nullptr; }
    } open(FOpenDialog, &dlg);
    const bool ok = Prompts().EditDataFilter(dlg);
    // OK applies the fields once more. Settings taken over earlier with Apply stay in force after
    // a cancel.
    if (ok)
        ApplyFilter(nullptr);
    return ok;
}

void TDataFilter::ApplyFilter(TObject *Sender)
{
    if (!FOpenDialog)
        return;
    const TDataFilterEdit &dlg = *FOpenDialog;
    // The dialog's fields are checked first: a value it refuses is not
    // stored, and nothing else of the dialog either.
    if (dlg.SettingsOK && !dlg.SettingsOK())
        return;
    FDataChangeQ = dlg.DischargeChange;
    switch (dlg.FilterType) {
    case ftTime:
        FFilterType = ftTime;
        break;
    case ftDrawdown:
        FFilterType = ftDrawdown;
        break;
    case ftFinalDrawdown:
        FFilterType = ftFinalDrawdown;
        break;
    default:
        FFilterType = ftLogTime;
        break;
    }
    FDeltaT = EditValue(dlg.DeltaT);
    FDeltaS = EditValue(dlg.DeltaS);
    int ppd = 0;
    // Text that is not an integer becomes 0, which KeptRows treats as no filtering and Edit shows
    // as an empty field.
    FPointPerDecade = TryStrToInt(dlg.PointsPerDecade, ppd) ? ppd : 0;
    // Comes last, so that the redraw sees the complete new settings.
    if (FOnRedraw)
        FOnRedraw(Sender);
}

void TDataFilter::Read(TStream &S)
{
    FDeltaT = S.ReadDouble();
    FDeltaS = S.ReadDouble();
    FDataChangeQ = S.ReadBool();
    FEnabled = S.ReadBool();
    const std::uint8_t type = S.ReadByte();
    if (type > ftLogTime)
        throw EReadError(QStringLiteral("Data filter: unknown filter type %1.").arg(type));
    FFilterType = static_cast<TFilterType>(type);
    // Older records carry no points per decade; the field then keeps its present value.
    if (FileVersionMajor >= 6)
        FPointPerDecade = S.ReadInt32();
}

// The order must match Read, which has no field marks to find its way by.
void TDataFilter::Write(TStream &S) const
{
    S.WriteDouble(FDeltaT);
    S.WriteDouble(FDeltaS);
    S.WriteBool(FDataChangeQ);
    S.WriteBool(FEnabled);
    S.WriteByte(FFilterType);
    S.WriteInt32(FPointPerDecade);
}

void RegisterDataFilterClasses()
{
    RegisterStreamClass<TDataFilter>(QStringLiteral("Read"), QStringLiteral("Write"));
}
