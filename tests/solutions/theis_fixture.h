#pragma once
// A Theis method with the catalogue's four parameters, and builders of the
// model inputs (well data and rate steps) for one observation well.
#include <initializer_list>
#include <memory>
#include <utility>

#include "model/units.h"
#include "solutions/theis.h"

namespace theis_fixture {

// The catalogue's Theis parameters, with T in the given unit.
inline void AddTheisParams(TVXObjectList &list, double T = 0.001, TConvType unitT = Units::m2_s, double S = 1e-4,
                           double KvKh = 0.1, double P = 100)
{
    list.Add(std::make_unique<TMethodParam>(QStringLiteral("Transmissivity"), QStringLiteral("T"), T, 0, 1e12,
                                            unitT, true));
    list.Add(std::make_unique<TMethodParam>(QStringLiteral("Storage coefficient"), QStringLiteral("S"), S, 1e-7, 0.5,
                                            CIllegalConvType, true));
    list.Add(std::make_unique<TMethodParam>(QStringLiteral("Anisotropy"), QStringLiteral("KV/KH"), KvKh, 0.001, 1,
                                            CIllegalConvType, false));
    list.Add(std::make_unique<TMethodParam>(QStringLiteral("Distance factor"), QStringLiteral("P"), P, 1, 1e6,
                                            CIllegalConvType, false));
}

// Rate steps (end time [s], rate [m³/s]).
inline TMtx Steps(std::initializer_list<std::pair<double, double>> rows)
{
    TMtx m(static_cast<Eigen::Index>(rows.size()), 2);
    Eigen::Index i = 0;
    for (const auto &[t, q] : rows) {
        m(i, 0) = t;
        m(i, 1) = q;
        ++i;
    }
    return m;
}

// Model inputs: row 0 the observation well with its own radius, one row per
// pumping well at the given distance, all fully penetrating through 20 m.
struct TModel {
    TMtx WellData;
    TMRVObjectlist Discharge{true};

    explicit TModel(double ownRadius = 0.1)
    {
        WellData = TMtx::Zero(1, WellDataCol::Count);
        WellData(0, WellDataCol::Distance) = ownRadius;
        WellData(0, WellDataCol::ScreenBottom) = 20;
    }
    void AddPumpingWell(double distance, TMtx steps)
    {
        const Eigen::Index k = WellData.rows();
        WellData.conservativeResize(k + 1, Eigen::NoChange);
        WellData.row(k).setZero();
        WellData(k, WellDataCol::Distance) = distance;
        WellData(k, WellDataCol::ScreenBottom) = 20;
        Discharge.Add(std::make_unique<TMtxObject>(std::move(steps)));
    }
};

} // namespace theis_fixture
