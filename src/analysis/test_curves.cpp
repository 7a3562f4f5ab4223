// Curves computed from a test's model: dimensionless type curves (cached per
// test), the model drawdown of a data set, the pairs of observed and
// calculated drawdown, and their scatter diagram.
#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "analysis/analysis.h"
#include "analysis/curve_caches.h"
#include "analysis/test_obj.h"
#include "chart/draw_helpers.h"
#include "chart/vx_chart.h"
#include "model/mrv_tools.h"
#include "platform/color.h"
#include "platform/vector_state.h"
#include "solutions/method.h"
#include "solutions/typecurves.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Points of the model drawdown curve per interval of the data set's times.
constexpr int PointsPerInterval = 5;

// The colour of measured data in the charts.
constexpr TColor DataColor = RGB(205, 92, 92);

// The model of a test kind that has no model of its own made ready: every
// evaluation is one call of the test's CalcDrawdowns.
class TCallingDrawdownModel : public TDrawdownModel {
public:
    TCallingDrawdownModel(TTest &test, TAnalysis *A, TAnalysisDatalist *AL, TOptControl *control, QStringList *log)
        : FTest(test), FA(A), FAL(AL), FControl(control), FLog(log)
    {
    }
    bool Evaluate(const TVXObjectList &Params, const TVec &Times, TVec &Out) override
    {
        Out.setConstant(Times.size(), NaN);
        return FTest.CalcDrawdowns(FA, FAL, Params, Times, Out, FControl, FLog);
    }

private:
    TTest &FTest;
    TAnalysis *FA;
    TAnalysisDatalist *FAL;
    TOptControl *FControl;
    QStringList *FLog;
};

// Fills column 1 (and the derivative) of a dimensionless curve unless the
// cache has it, then keeps it in the cache.
template <class TValue>
void DimlessCurve(TDimlessList &cache, const TMethod *M, const std::vector<double> &key, TMtx &values,
                  bool withDerivation, TValue &&value)
{
    if (const TCurveMatrix *cached = cache.GetData(M, key, values, withDerivation)) {
        values = *cached;
        return;
    }
    for (Eigen::Index i = 0; i < values.rows(); ++i)
        values(i, 1) = value(values(i, 0));
    if (withDerivation)
        CalcDerivative(values, true, dmStandard, 0);
    cache.Add(M, key, values, withDerivation);
}

} // namespace

std::unique_ptr<TDrawdownModel> TTest::PrepareDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl,
                                                        QStringList *Log)
{
    return std::make_unique<TCallingDrawdownModel>(*this, A, AL, OptControl, Log);
}

bool TTest::GetDimlessTypecurve(const TMethod *M, std::span<const double> MParams, TMtx &ResultValues,
                                bool WithDerivation)
{
    const std::vector<double> key(MParams.begin(), MParams.end());
    DimlessCurve(*FBufferDimless, M, key, ResultValues, WithDerivation,
                 [&](double td) { return M ? M->DimLessDrawdown(td, key) : NaN; });
    return true;
}

bool TTest::GetDimlessTypecurve(const TTypecurve *T, TMtx &ResultValues, bool WithDerivation)
{
    if (!T)
        return true;
    std::vector<double> key;
    for (TObject *item : T->DimLessParams)
        if (const auto *p = dynamic_cast<const TDimLessParam *>(item))
            key.push_back(p->Value());
    DimlessCurve(*FBufferDimless, T->Method, key, ResultValues, WithDerivation,
                 [&](double td) { return T->Drawdown(td); });
    return true;
}

bool TTest::GetTypeCurveDrawdown(TAnalysis *A, TAnalysisDatalist *AL, TMtx *DrawdownData, bool WithDerivation,
                                 bool UseTime)
{
    if (!A || !AL || !DrawdownData)
        return false;
    // The model curve is computed between paints (see platform/vector_state.h).
    ClearUpperVectorState();
    const TMtx &data = AL->Mtx();
    if (data.rows() == 0 && !UseTime)
        return false;
    // The times in the test's time unit.
    TVec times;
    if (UseTime) {
        if (DrawdownData->cols() < (WithDerivation ? 3 : 2))
            return false;
        times = DrawdownData->col(0);
    } else {
        const Eigen::Index r = data.rows();
        times.resize((r - 1) * PointsPerInterval + 1);
        times[0] = data(0, 0);
        for (Eigen::Index i = 0; i + 1 < r; ++i) {
            const double t0 = data(i, 0), t1 = data(i + 1, 0);
            const double dt = (t1 - t0) / PointsPerInterval;
            for (int j = 1; j <= PointsPerInterval; ++j)
                // An interval without length (or running backwards) has no
                // points of its own: its positions hold its end time.
                times[i * PointsPerInterval + j] = dt > 0 && j < PointsPerInterval ? t0 + j * dt : t1;
        }
    }
    const double fT = Convert(1.0, FUnit_T, Units::s);
    const TVec seconds = times * fT;
    TVec drawdowns;
    if (!CalcDrawdowns(A, AL, AL->MethodParams(), seconds, drawdowns, nullptr, nullptr))
        return false;
    if (!UseTime) {
        DrawdownData->resize(times.size(), WithDerivation ? 3 : 2);
        DrawdownData->setConstant(NaN);
        DrawdownData->col(0) = times;
    }
    DrawdownData->col(1) = drawdowns / Convert(1.0, FUnit_L, Units::m);
    if (WithDerivation)
        CalcDerivative(*DrawdownData, false, dmStandard, 0);
    return true;
}

bool TTest::GetTimeDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, TVec &thetime, TVec &sobs, TVec &scals,
                             QStringList *Log)
{
    // Fewer than two rows in use leave nothing to compare.
    if (!A || !AL || CountRowsInUse(AL) < 2)
        return false;
    RowsInUse(*AL, thetime, sobs);
    return CalcDrawdowns(A, AL, AL->MethodParams(), thetime, scals, nullptr, Log);
}

bool TTest::DrawScatterData(TCanvas &ACanvas, TVXChart &AChart, TScatterPoints *Drawn)
{
    if (Drawn)
        *Drawn = TScatterPoints();
    TAnalysis *A = FActivAnalysis;
    TAnalysisDatalist *AL = A ? A->ActiveList() : nullptr;
    if (!AL || A->IsLegacy())
        return false;
    // The scatter window's own captions, in the language shown. They are
    // set while the chart draws, after its axes: a caption that changed
    // (a language switch, another length unit) asks for the chart to be
    // drawn again, so the window does not keep showing the old one.
    const QString observed =
        QCoreApplication::translate("TFormScatterPlot", "s (observed)") + QStringLiteral("[%1]").arg(StrLength());
    const QString calculated =
        QCoreApplication::translate("TFormScatterPlot", "s (calculated)") + QStringLiteral("[%1]").arg(StrLength());
    const bool captionsChanged =
        AChart.BottomAxis().Caption() != observed || AChart.LeftAxis().Caption() != calculated;
    AChart.BottomAxis().SetCaption(observed);
    AChart.LeftAxis().SetCaption(calculated);
    TVec t, sobs, scals;
    // Without drawdowns there is nothing to scale to: no points and no new
    // axes, so the chart is not painted again and again.
    if (!GetTimeDrawdowns(A, AL, t, sobs, scals))
        return captionsChanged;
    const double fL = Convert(1.0, FUnit_L, Units::m);
    TMtx points(sobs.size(), 2);
    points.col(0) = sobs / fL;
    points.col(1) = scals / fL;
    // Both axes cover every observed and every calculated drawdown, so no
    // point of the parameters in force leaves the plot; they share their
    // range, so the 1:1 line is the diagonal. They start at 0 unless a value
    // lies below it.
    static constexpr std::array<double, 5> mantissas{1, 2, 3, 5, 7};
    double highest = 0, lowest = 0;
    for (Eigen::Index i = 0; i < points.rows(); ++i)
        for (Eigen::Index j = 0; j < 2; ++j)
            if (const double v = points(i, j); std::isfinite(v)) {
                highest = std::max(highest, v);
                lowest = std::min(lowest, v);
            }
    const double m = RoundUpToMantissa(highest, mantissas);
    const double low = lowest < 0 ? -RoundUpToMantissa(-lowest, mantissas) : 0;
    if (!std::isfinite(m) || !std::isfinite(low) || !(m > low))
        return captionsChanged;
    bool repaint = captionsChanged;
    if (AChart.BottomAxis().Max() != m || AChart.BottomAxis().Min() != low || AChart.LeftAxis().Max() != m ||
        AChart.LeftAxis().Min() != low) {
        for (TVXAxis *axis : std::initializer_list<TVXAxis *>{&AChart.BottomAxis(), &AChart.LeftAxis()}) {
            axis->SetMin(low);
            axis->SetMax(m);
        }
        repaint = true;
    } else {
        AChart.DrawData(ACanvas, points, 0, 1, 0, static_cast<std::int32_t>(points.rows()) - 1, AChart.BottomAxis(),
                        AChart.LeftAxis(), true, dlNone, 2, msCircle, 5, DataColor, DataColor, false, DataColor,
                        false);
        if (Drawn) {
            for (Eigen::Index i = 0; i < points.rows(); ++i) {
                Drawn->Observed.push_back(points(i, 0));
                Drawn->Calculated.push_back(points(i, 1));
            }
        }
    }
    AChart.DrawStraightLine(ACanvas, 1, 0, AChart.BottomAxis(), AChart.LeftAxis(), DataColor, 4);
    return repaint;
}
