#include "solutions/neuman_table.h"

#include <cmath>
#include <limits>
#include <optional>

#include "model/format_float.h"
#include "model/preferences.h"
#include "solutions/neuman.h"
#include "solutions/well_functions.h"

namespace {

constexpr int Rows = 33;
constexpr int Cols = 19;
constexpr double FirstInvU = 0.4;
// The smallest storage ratio Sy/S for which the table serves.
constexpr double MinTableStorageRatio = 50;
constexpr double LastInvU = 4e7;
// The storage ratio S/Sy with which the tables were computed.
constexpr double TableSigma = 1e-4;
// Two neighbouring values whose logarithms differ by less than this make a
// curve flat.
constexpr double FlatLogStep = 0.001;

std::array<double, 33> MakeInvUAxis()
{
    // Entry j is m_(j mod 4)·10^(j div 4 − 1): each value is the nearest
    // double to its decimal, so that 1/u given as a decimal hits the axis.
    constexpr double mantissas[4] = {4, 8, 14, 24};
    std::array<double, 33> axis{};
    for (int j = 0; j < Rows; ++j) {
        const double m = mantissas[j % 4];
        const int e = j / 4 - 1;
        axis[j] = e < 0 ? m / 10.0 : m * std::pow(10.0, e);
    }
    return axis;
}

// a + w·(b − a) written as the interpolation of the tables, with the
// endpoints returned exactly.
inline double Lerp(double a, double b, double w)
{
    if (w == 0.0)
        return a;
    if (w == 1.0)
        return b;
    return a - w * (a - b);
}

QString BetaRangeMessage(double beta)
{
    return QStringLiteral("Beta value out of range! Beta is %1  but must be equal or below %2")
        .arg(FormatFloat("0.##", beta), FloatToStr(NeumanBetaAxis.back()));
}

} // namespace

const std::array<double, 33> &NeumanInvUAxis()
{
    static const std::array<double, 33> axis = MakeInvUAxis();
    return axis;
}

TNeumanTable::TNeumanTable() : FUAMtx(Rows, Cols), FUBMtx(Rows, Cols)
{
    const auto &invU = NeumanInvUAxis();
    for (int k = 0; k < Cols; ++k) {
        const double beta = NeumanBetaAxis[k];
        // Both tables are computed with the same arguments; a value that one
        // of them computed is reused by the other.
        std::array<std::optional<double>, Rows> computed;
        auto value = [&](int j) {
            if (!computed[j])
                computed[j] = NeumanDrainageDimlessDrawdown(invU[j] / 4.0 * TableSigma, 2, 0,
                                                            NeumanObsFullyScreened, 1e9, TableSigma, beta, 1.0,
                                                            0.0, 1.0, 0.0, 0.0, 0.0);
            return *computed[j];
        };
        auto flat = [](double a, double b) { return std::fabs(std::log10(a) - std::log10(b)) < FlatLogStep; };

        bool isFlat = false;
        for (int j = 0; j < Rows; ++j) {
            if (isFlat) {
                FUAMtx(j, k) = FUAMtx(j - 1, k);
                continue;
            }
            FUAMtx(j, k) = value(j);
            if (j >= 2 && flat(FUAMtx(j, k), FUAMtx(j - 1, k)))
                isFlat = true;
        }

        isFlat = false;
        for (int j = Rows - 1; j >= 0; --j) {
            if (isFlat) {
                FUBMtx(j, k) = FUBMtx(j + 1, k);
                continue;
            }
            FUBMtx(j, k) = value(j);
            if (j <= Rows - 2 && flat(FUBMtx(j, k), FUBMtx(j + 1, k)))
                isFlat = true;
        }
    }
}

double TNeumanTable::TableValue(double uvalue, double betavalue, bool useA) const
{
    int k = -1;
    for (int c = 0; c + 1 < Cols; ++c) {
        if (NeumanBetaAxis[c] <= betavalue && betavalue <= NeumanBetaAxis[c + 1]) {
            k = c;
            break;
        }
    }
    if (k < 0) // β outside the axis or not a number: no column brackets it
        throw ENeumanRangeError(BetaRangeMessage(betavalue));
    const double wBeta = (betavalue - NeumanBetaAxis[k]) / (NeumanBetaAxis[k + 1] - NeumanBetaAxis[k]);

    const TMatrix &m = useA ? FUAMtx : FUBMtx;
    auto row = [&](int j) { return Lerp(m(j, k), m(j, k + 1), wBeta); };

    if (!useA && uvalue < FirstInvU)
        return row(0);
    if (!(uvalue >= FirstInvU && uvalue <= LastInvU)) // NaN included
        throw ENeumanRangeError(QStringLiteral("1/u = %1 The valid range is between %2 and %3")
                                    .arg(FormatFloat("0.00E-0", uvalue), FormatFloat("0.00E-0", FirstInvU),
                                         FormatFloat("0.00E-0", LastInvU)));

    const auto &invU = NeumanInvUAxis();
    int j = 0;
    while (j + 2 < Rows && !(invU[j] <= uvalue && uvalue <= invU[j + 1]))
        ++j;
    const double w = (invU[j + 1] - uvalue) / (invU[j + 1] - invU[j]);
    // r_(j+1) − w·(r_(j+1) − r_j)
    return Lerp(row(j + 1), row(j), w);
}

double TNeumanTable::Interpolate(double uvalue, double betavalue, double ssy) const
{
    // Before the first row every Neuman curve is the Theis curve with the
    // elastic storage.
    if (uvalue < FirstInvU)
        return TheisWOfInverse(uvalue);
    // Below β = 0.001 the table holds no curve, and its curves were computed
    // for Sy/S = 1e4: below a storage ratio of 50 the water-table curve has
    // another shape (at Sy/S = 10 the table is up to 30 % off, at 50 it stays
    // near its own 5 % resolution). The Theis curve with the elastic storage
    // is right there only at early times; later the table refuses and the
    // caller computes directly.
    // Written as negated tests so that NaN is refused like any other value
    // out of range.
    if (!(betavalue >= NeumanBetaAxis.front()) || !(ssy >= MinTableStorageRatio) || std::isnan(uvalue))
        throw ENeumanRangeError(QStringLiteral("The Neuman table holds no curve for beta %1 and Sy/S %2")
                                    .arg(FloatToStr(betavalue), FloatToStr(ssy)));
    if (betavalue > NeumanBetaAxis.back())
        throw ENeumanRangeError(BetaRangeMessage(betavalue));

    // Table B was computed with σ = 1e-4: its row coordinate for this case.
    const double aB = uvalue * 10000.0 / ssy;
    // Past the end of table B the late-time curve is the Theis curve in u_B.
    auto bValue = [&](double c) { return c <= LastInvU ? TableValue(c, betavalue, false) : TheisW(10000.0 / c); };

    if (uvalue > std::pow(10.0, std::log10(LastInvU) + 0.1))
        return bValue(aB);

    const double vA = TableValue(uvalue, betavalue, true);
    const double vA2 = TableValue(std::pow(10.0, std::log10(uvalue) + 0.1), betavalue, true);
    const double vB = bValue(aB);
    const double vB2 = bValue(std::pow(10.0, std::log10(aB) + 0.1));
    const double slopeA = (std::log10(vA2) - std::log10(vA)) / 0.1;
    const double slopeB = (std::log10(vB2) - std::log10(vB)) / 0.1;
    return slopeB > slopeA ? vB : vA;
}

const TNeumanTable &NeumanTableInstance()
{
    static const TNeumanTable table;
    return table;
}

double NeumanStepDrawdown(double T, double Sy, double r, double Q, double t, double alpha, double sigma, double kappaD,
                          double b, double dObs, double l, double d, double lObs, int pumpPenetration, int obsKind)
{
    double sD = std::numeric_limits<double>::quiet_NaN();
    bool fromTable = false;
    if (NeumanTable && pumpPenetration == 0 && obsKind == NeumanObsFullyScreened && alpha >= 1e9) {
        try {
            const double uvalue = 4 * T * t / (r * r * Sy * sigma);
            const double betavalue = (r / b) * (r / b) * kappaD;
            sD = NeumanTableInstance().Interpolate(uvalue, betavalue, 1 / sigma);
            fromTable = true;
        } catch (const std::exception &) {
            // The table does not cover this case: compute directly.
        }
    }
    if (!fromTable)
        sD = NeumanDrainageDimlessDrawdown(T * t / (r * r * Sy), 2, pumpPenetration, obsKind, alpha, sigma, kappaD, r,
                                           lObs, b, lObs - dObs, l, l - d);
    return Q / (4 * M_PI * T) * sD;
}
