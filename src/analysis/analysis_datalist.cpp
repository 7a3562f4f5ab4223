/*
 * Builds the four-column matrix an analysis works on from a linked series, and keeps the
 * parameters, exclusion rules and derivative setting that go with it. UpdateMtx is the centre: it
 * picks the rows of the time range, clears use flags by the rules, optionally turns the rows into
 * recovery data or magnitudes, and computes the derivative last. The extreme-value methods read
 * that matrix, while GetNearestPoint and MakeDataMtx go back to the series itself. After loading,
 * RelinkDatalist has to turn the stored index into a series before UpdateMtx can fill the matrix.
 * Replacing rules, settings or the series does not rebuild the matrix; that takes another
 * UpdateMtx call.
 */
#include "analysis/analysis_datalist.h"

#include <QCoreApplication>

#include <cmath>

#include "analysis/analysis_dialogs.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/status.h"
#include "model/well.h"
#include "platform/exceptions.h"
#include "solutions/method_param.h"

namespace {

// Limits are inclusive on both sides. A NaN time fails every comparison, so it passes only with
// trAll.
bool InTimeRange(TAnalysisTimeRange range, double t, double start, double end)
{
    switch (range) {
    case trAll:
        return true;
    case trBefore:
        return t <= start;
    case trAfter:
        return t >= start;
    case trBetween:
        return start <= t && t <= end;
    }
    return false;
}

// The rows of the series matrix inside the time range, in series order.
std::vector<Eigen::Index> RowsInRange(const TMtx &m, TAnalysisTimeRange range, double start, double end)
{
    std::vector<Eigen::Index> rows;
    rows.reserve(static_cast<size_t>(m.rows()));
    for (Eigen::Index r = 0; r < m.rows(); ++r)
        if (InTimeRange(range, m(r, 0), start, end))
            rows.push_back(r);
    return rows;
}

// Reads an object list whose every item must be a T; the list owns its
// items whatever the stored owns flag says.
template <class T> std::unique_ptr<TMRVObjectlist> ReadListOf(TStream &S, const char *what)
{
    auto list = std::make_unique<TMRVObjectlist>(true);
    try {
        list->ReadData(S);
    } catch (...) {
        // The read may have changed the owns flag before it failed. Setting it again lets the list
        // free the items read so far when the exception destroys it.
        list->SetOwnsObjects(true);
        throw;
    }
    list->SetOwnsObjects(true);
    for (int i = 0; i < list->Count(); ++i)
        if (!dynamic_cast<T *>(list->Items(i)))
            throw EReadError(QStringLiteral("Analysis data set: %1 %2 is a %3.")
                                 .arg(QLatin1String(what))
                                 .arg(i)
                                 .arg(list->Items(i)->ClassName()));
    return list;
}

// The matrix of recovery rows after the end of pumping (see UpdateMtx), or
// false when the discharge matrix has no rate step to work from.
bool RecoveryRows(const TMtx &m, const TMtx *Q, TMtx &rec)
{
    if (!Q || Q->rows() == 0 || Q->cols() < 2)
        return false;
    // The last step with a rate; a missing (NaN) rate counts as a rate.
    Eigen::Index k = Q->rows() - 1;
    // Trailing steps with rate 0 are the recovery period itself, so tp becomes the end time of the
    // last pumping step. With rates 5, 3, 0 the search stops at the second step.
    while (k >= 0 && (*Q)(k, 1) == 0)
        --k;
    if (k < 0)
        return false;
    const double tp = (*Q)(k, 0);
    const double Qk = (*Q)(k, 1);

    Eigen::Index first = 0;
    // Rows up to and including tp belong to pumping. The scan stops at the first later row and
    // takes everything after it, so it relies on ascending times.
    while (first < m.rows() && !(m(first, 0) > tp))
        ++first;
    // Drawdown at the end of pumping: the last row not later than tp, or row 0 when all rows are
    // later. At least one row must exist, which UpdateMtx ensures by returning early on empty
    // data.
    const double sp = m(first > 0 ? first - 1 : 0, 1);

    rec.resize(m.rows() - first, 4);
    for (Eigen::Index r = first; r < m.rows(); ++r) {
        const double dt = m(r, 0) - tp;
        double te;
        if (k == 0) {
            // Equivalent time for a single pumping step. With tp = 100 and dt = 25 it is 2500 /
            // 125 = 20. The rate cancels out, so a missing rate does no harm here.
            te = tp * dt / (tp + dt);
        } else {
            te = dt;
            double Tprev = 0, Qprev = 0;
            for (Eigen::Index j = 0; j <= k; ++j) {
                // Each step contributes the ratio of the time from its start to tp over that time
                // plus dt, raised to its rate change relative to the last rate. For steps ending
                // at 60 and 100 with rates 2 and 4, and dt = 25, te = 25 · (100/125)^0.5 ·
                // (40/65)^0.5 ≈ 17.5.
                te *= std::pow((tp - Tprev) / (tp - Tprev + dt), ((*Q)(j, 1) - Qprev) / Qk);
                Tprev = (*Q)(j, 0);
                Qprev = (*Q)(j, 1);
            }
        }
        const Eigen::Index out = r - first;
        rec(out, 0) = te;
        // Recovery is counted upwards from the drawdown at the end of pumping: with sp = 3.0 and a
        // residual drawdown of 1.2 the row holds 1.8.
        rec(out, 1) = sp - m(r, 1);
        rec(out, 2) = m(r, 2);
        rec(out, 3) = m(r, 3);
    }
    // No row after tp still counts as success, so the caller takes over an empty matrix and does
    // not report a missing discharge period.
    if (rec.rows() == 0)
        rec.resize(0, 0);
    return true;
}

// The largest (or smallest) value of a column, missing values skipped;
// fallback when the column holds no value.
double ColumnExtreme(const TMtx &m, Eigen::Index col, bool largest, double fallback)
{
    // NaN stands for "nothing found yet", which lets the first real value win whatever its sign.
    double result = std::numeric_limits<double>::quiet_NaN();
    for (Eigen::Index r = 0; r < m.rows(); ++r) {
        const double v = m(r, col);
        if (!std::isnan(v) && (std::isnan(result) || (largest ? v > result : v < result)))
            result = v;
    }
    return std::isnan(result) ? fallback : result;
}

} // namespace

// ---------------------------------------------------------------------------
// TExcludeRule

void TExcludeRule::Assign(const TExcludeRule *Source)
{
    if (!Source)
        return;
    FTimeStart = Source->FTimeStart;
    FTimeEnd = Source->FTimeEnd;
}

void TExcludeRule::Read(TStream &S)
{
    FTimeStart = S.ReadDouble();
    FTimeEnd = S.ReadDouble();
}

void TExcludeRule::Write(TStream &S) const
{
    S.WriteDouble(FTimeStart);
    S.WriteDouble(FTimeEnd);
}

// ---------------------------------------------------------------------------
// TAnalysisDatalist

TAnalysisDatalist::TAnalysisDatalist(TBlank)
    : FMethodParams(std::make_unique<TMRVObjectlist>(true)), FRules(std::make_unique<TMRVObjectlist>(true)),
      FDerivSetting(std::make_unique<TDerivSetting>())
{
}

// Delegating to the blank constructor first creates the rule list and derivative setting that
// Assign and UpdateMtx dereference. The virtual UpdateMtx call runs this class's version even
// while a derived object is being constructed.
TAnalysisDatalist::TAnalysisDatalist(TDatalist *ADatalist, const TDerivSetting *ADerivSetting)
    : TAnalysisDatalist(Blank)
{
    fDatalist = ADatalist;
    FDerivSetting->Assign(ADerivSetting);
    UpdateMtx(trAll, 0, 0, false, nullptr, false, false, nullptr);
}

std::unique_ptr<TAnalysisDatalist> TAnalysisDatalist::CreateWithTimeLimits(TDatalist *ADatalist,
                                                                           TAnalysisTimeRange ARange,
                                                                           double StartTime, double EndTime,
                                                                           const TDerivSetting *ADerivSetting)
{
    auto result = std::make_unique<TAnalysisDatalist>(ADatalist, ADerivSetting);
    if (ARange != trAll)
        result->UpdateMtx(ARange, StartTime, EndTime, false, nullptr, false, false, nullptr);
    return result;
}

TAnalysisDatalist::~TAnalysisDatalist() = default;

void TAnalysisDatalist::UpdateMtx(TAnalysisTimeRange ARange, double StartTime, double EndTime, bool Recovery,
                                  const TMtx *QMtx, bool Absolute, bool UseAnalysisDeriv,
                                  const TDerivSetting *AnalysisDeriv)
{
    if (!fDatalist)
        return;
    const TMtx &src = fDatalist->MTX();
    if (src.rows() > 0 && src.cols() == 0)
        return; // rows without columns: no matrix built
    if (src.rows() == 0) {
        FMtx.resize(0, 4);
        return;
    }

    const Eigen::Index last = src.cols() - 1;
    if (ARange == trAll) {
        // Filling with ones marks each row as used in column 3 and puts a placeholder in column 2
        // until CalcDerivative runs.
        FMtx.setOnes(src.rows(), 4);
        FMtx.col(0) = src.col(0);
        FMtx.col(1) = src.col(last);
    } else {
        const std::vector<Eigen::Index> rows = RowsInRange(src, ARange, StartTime, EndTime);
        if (rows.empty()) {
            // An empty selection gives 0 × 0, whereas an empty series gives 0 × 4, so test rows()
            // before touching a column.
            FMtx.resize(0, 0);
            return;
        }
        FMtx.setOnes(static_cast<Eigen::Index>(rows.size()), 4);
        for (Eigen::Index i = 0; i < FMtx.rows(); ++i) {
            FMtx(i, 0) = src(rows[static_cast<size_t>(i)], 0);
            FMtx(i, 1) = src(rows[static_cast<size_t>(i)], last);
        }
    }

    // Rules hold original times, so they must be applied before recovery replaces column 0 with
    // equivalent times. The flag then moves along with its row. Flags are only cleared here, so
    // overlapping rules do not disturb each other.
    for (const TObject *item : *FRules)
        if (const auto *rule = dynamic_cast<const TExcludeRule *>(item))
            for (Eigen::Index r = 0; r < FMtx.rows(); ++r)
                if (rule->Covers(FMtx(r, 0)))
                    FMtx(r, 3) = 0;

    if (Recovery) {
        TMtx rec;
        // Without a usable rate step the pumping rows stay as they are and the user gets a status
        // line instead.
        if (RecoveryRows(FMtx, QMtx, rec))
            FMtx = std::move(rec);
        else
            AddStatusLine(QStringLiteral("No Discharge period specified - use variable rate"));
    }

    // Magnitudes come before the derivative so that the derivative belongs to the values finally
    // stored.
    if (Absolute)
        FMtx.col(1) = FMtx.col(1).cwiseAbs();

    const TDerivSetting &deriv = UseAnalysisDeriv && AnalysisDeriv ? *AnalysisDeriv : *FDerivSetting;
    CalcDerivative(FMtx, false, deriv.Method(), deriv.LSpacing());
}

double TAnalysisDatalist::MinTime(bool GreaterZero) const
{
    if (FMtx.rows() == 0)
        return 0;
    if (GreaterZero)
        for (Eigen::Index r = 0; r < FMtx.rows(); ++r)
            if (FMtx(r, 0) > 0)
                return FMtx(r, 0);
    // The loop above returns the first positive time in row order, which is the smallest only when
    // times ascend. MaxTime, by contrast, searches all rows.
    return GreaterZero ? FMtx(FMtx.rows() - 1, 0) : FMtx(0, 0);
}

double TAnalysisDatalist::MaxTime() const { return FMtx.rows() == 0 ? 1 : ColumnExtreme(FMtx, 0, true, 1); }

double TAnalysisDatalist::MaxDrawdown() const { return FMtx.rows() < 2 ? 1 : ColumnExtreme(FMtx, 1, true, 1); }

double TAnalysisDatalist::MinDrawdown(bool GreaterZero) const
{
    if (FMtx.rows() == 0)
        return 0;
    if (!GreaterZero)
        return ColumnExtreme(FMtx, 1, false, 0);
    // Zero can mean "none yet" because only values above 0 are accepted: -1, 0, 0.5, 0.2 gives
    // 0.2.
    double result = 0;
    for (Eigen::Index r = 0; r < FMtx.rows(); ++r) {
        const double s = FMtx(r, 1);
        if (s > 0 && (result == 0 || s < result))
            result = s;
    }
    return result;
}

double TAnalysisDatalist::MinDiagnosticDrawdown() const
{
    constexpr double Floor = 1e-10;
    double result = std::numeric_limits<double>::infinity();
    for (Eigen::Index r = 0; r < FMtx.rows(); ++r)
        for (Eigen::Index c = 1; c <= 2; ++c)
            if (FMtx(r, c) > 0 && FMtx(r, c) < result)
                result = FMtx(r, c);
    // The result is always positive: a smallest value of 3e-12 is raised to 1e-10, and so is the
    // case of no positive value. NaN entries fail both comparisons and are skipped.
    return std::isinf(result) || result < Floor ? Floor : result;
}

bool TAnalysisDatalist::EditRules(const QString &TimeString, TNotifyEvent RedrawEvent)
{
    // Stored before the dialog opens because Apply can fire it while the dialog is still showing.
    FOnRedrawExclude = std::move(RedrawEvent);
    TExcludeDataEdit dlg;
    const TWell *well = fDatalist ? fDatalist->Well() : nullptr;
    dlg.GroupCaption = QCoreApplication::translate("TDlgExcludeData", "Time Range - %1").arg(well ? well->Name() : QString());
    dlg.TimeString = TimeString;
    dlg.StartLabel = QCoreApplication::translate("TDlgExcludeData", "Start [%1]").arg(TimeString);
    dlg.EndLabel = QCoreApplication::translate("TDlgExcludeData", "End [%1]").arg(TimeString);
    for (const TObject *item : *FRules)
        if (const auto *rule = dynamic_cast<const TExcludeRule *>(item))
            dlg.Rules.emplace_back(rule->TimeStart(), rule->TimeEnd());
    // The lambda refers to the local dlg, so it must not be called after this method returns.
    // Passing mrNone makes ExcludeDlgClose take over the rules without treating the dialog as
    // closed.
    dlg.Apply = [this, &dlg] { ExcludeDlgClose(dlg, mrNone); };
    const bool ok = AnalysisDialogs().ExecuteExcludeData(dlg);
    ExcludeDlgClose(dlg, ok ? mrOk : mrCancel);
    return ok;
}

void TAnalysisDatalist::ExcludeDlgClose(const TExcludeDataEdit &Dialog, TModalResult ModalResult)
{
    if (ModalResult == mrCancel)
        return;
    // The dialog's list replaces the old rules completely. Use flags in the matrix stay as they
    // were until UpdateMtx runs, so a redraw handler that needs the new flags has to trigger it.
    FRules->Clear();
    for (const TExcludeRule &rule : Dialog.Rules)
        FRules->Add(std::make_unique<TExcludeRule>(rule.TimeStart(), rule.TimeEnd()));
    if (FOnRedrawExclude)
        FOnRedrawExclude(this);
}

int TAnalysisDatalist::NumberOfVisibleParams() const
{
    int n = 0;
    for (int i = 0; i < ParamCount(); ++i)
        if (Param(i)->Visible())
            ++n;
    return n;
}

void TAnalysisDatalist::MakeDataMtx(TAnalysisTimeRange ARange, double StartTime, double EndTime,
                                    TMtx *AMtx) const
{
    // Column 2 of the series matrix is the drawdown before corrections.
    if (!fDatalist || !AMtx)
        return;
    const TMtx &src = fDatalist->MTX();
    // A series without rows passes this test and yields a 0 × 2 result. Exclusion rules play no
    // part in this method.
    if (src.rows() > 0 && src.cols() < 3)
        return;
    const std::vector<Eigen::Index> rows = RowsInRange(src, ARange, StartTime, EndTime);
    AMtx->resize(static_cast<Eigen::Index>(rows.size()), 2);
    for (Eigen::Index i = 0; i < AMtx->rows(); ++i) {
        (*AMtx)(i, 0) = src(rows[static_cast<size_t>(i)], 0);
        (*AMtx)(i, 1) = src(rows[static_cast<size_t>(i)], 2);
    }
}

QString TAnalysisDatalist::GetParamString() const
{
    QString text;
    for (int i = 0; i < ParamCount(); ++i) {
        const TMethodParam *p = Param(i);
        if (!p->Visible())
            continue;
        text += p->ShortName();
        // A parameter with unit code 0 is shown without brackets.
        if (p->ValueUnit() != 0)
            text += QStringLiteral(" [") + ConvTypeToDescription(p->ValueUnit()) + QStringLiteral("]");
        text += QStringLiteral(": ") + p->ValueAsFormattedString() + QStringLiteral(";   ");
    }
    return text;
}

void TAnalysisDatalist::ConvertLength(TConvType NewLength)
{
    for (int i = 0; i < ParamCount(); ++i)
        Param(i)->ConvertUnit(NewLength);
}

void TAnalysisDatalist::ConvertTime(TConvType NewTime, TConvType OldTime)
{
    for (int i = 0; i < ParamCount(); ++i)
        Param(i)->ConvertUnit(NewTime);
    for (TObject *item : *FRules)
        if (auto *rule = dynamic_cast<TExcludeRule *>(item)) {
            // Rules store bare numbers, so the old unit must be supplied: going from seconds to
            // minutes, 120 to 300 becomes 2 to 5.
            rule->SetTimeStart(Convert(rule->TimeStart(), OldTime, NewTime));
            rule->SetTimeEnd(Convert(rule->TimeEnd(), OldTime, NewTime));
        }
}

void TAnalysisDatalist::ConvertTransmissivity(TConvType NewT)
{
    for (int i = 0; i < ParamCount(); ++i)
        Param(i)->ConvertUnit(NewT);
}

void TAnalysisDatalist::ReadData(TStream &S)
{
    // Everything is read into locals first and moved into the members only after the last read, so
    // a read that throws leaves this data set unchanged.
    const int index = S.ReadInt32();
    std::unique_ptr<TMRVObjectlist> params = ReadListOf<TMethodParam>(S, "parameter");
    std::unique_ptr<TMRVObjectlist> rules = ReadListOf<TExcludeRule>(S, "exclusion rule");
    auto deriv = std::make_unique<TDerivSetting>();
    // Records from older files end before the derivative setting, so the default one is kept and
    // nothing is read.
    if (FileVersionAtLeast(5, 9))
        deriv->Read(S);

    fDataListIndex = index;
    FMethodParams = std::move(params);
    FRules = std::move(rules);
    FDerivSetting = std::move(deriv);
    FMtx.resize(0, 0);
}

void TAnalysisDatalist::WriteData(TStream &S) const
{
    // The order must match ReadData. The derivative setting is written unconditionally.
    S.WriteInt32(fDataListIndex);
    FMethodParams->WriteData(S);
    FRules->WriteData(S);
    FDerivSetting->Write(S);
}

bool TAnalysisDatalist::GetNearestPoint(double Timevalue, bool UseLog, double &ATime, double &ADrawdown) const
{
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!fDatalist || !(Timevalue > 0))
        return false;
    const TMtx &m = fDatalist->MTX();
    if (m.rows() == 0 || m.cols() == 0)
        return false;
    // A single point wins whatever its time, with no distance computed.
    Eigen::Index winner = m.rows() == 1 ? 0 : -1;
    if (winner < 0) {
        // The scale can change the winner: for 10 between points at 4 and 18, linear distances 6
        // and 8 choose 4, while log distances 0.40 and 0.26 choose 18.
        const double target = UseLog ? std::log10(Timevalue) : Timevalue;
        double best = std::numeric_limits<double>::infinity();
        for (Eigen::Index r = 0; r < m.rows(); ++r) {
            const double t = m(r, 0);
            const double d = std::abs((UseLog ? std::log10(t) : t) - target);
            // Among points with exactly the wanted time the first one wins, unlike near ties
            // below.
            if (d == 0) {
                winner = r;
                break;
            }
            // With UseLog a negative time gives a NaN distance and never wins. Time 0 gives an
            // infinite distance and is accepted only until a finite one turns up.
            if (d <= best) { // the later of equally near points wins
                best = d;
                winner = r;
            }
        }
    }
    if (winner < 0)
        return false; // no point has a comparable time
    ATime = m(winner, 0);
    ADrawdown = m(winner, m.cols() - 1);
    return true;
}

void TAnalysisDatalist::RelinkDatalist(const TVXObjectList &AList)
{
    TObject *item = AList.Items(fDataListIndex);
    auto *series = dynamic_cast<TDatalist *>(item);
    // The cast also yields null for an item of another class. The old link survives the exception
    // because fDatalist is assigned only afterwards.
    if (!series)
        throw EListError(QStringLiteral("Analysis data set: item %1 of the list is no data series.")
                             .arg(fDataListIndex));
    fDatalist = series;
}

TMethodParam *TAnalysisDatalist::Param(int index) const { return FMethodParams->ItemAs<TMethodParam>(index); }

// The new list must not be null, since ParamCount, Param and WriteData dereference it unchecked. A
// caller that ignores the returned list destroys it, along with any items it owns.
std::unique_ptr<TMRVObjectlist> TAnalysisDatalist::SetMethodParams(std::unique_ptr<TMRVObjectlist> v)
{
    std::swap(FMethodParams, v);
    return v;
}

std::unique_ptr<TMRVObjectlist> TAnalysisDatalist::SetRules(std::unique_ptr<TMRVObjectlist> v)
{
    std::swap(FRules, v);
    return v;
}

// References obtained earlier from DerivSetting() belong to the returned object and last only as
// long as it does. UpdateMtx dereferences the new setting, so it must not be null.
std::unique_ptr<TDerivSetting> TAnalysisDatalist::SetDerivSetting(std::unique_ptr<TDerivSetting> v)
{
    std::swap(FDerivSetting, v);
    return v;
}

void RegisterAnalysisDatalistClasses()
{
    RegisterStreamClass<TExcludeRule>(QStringLiteral("Read"), QStringLiteral("Write"));
    RegisterStreamClass<TAnalysisDatalist>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
}
