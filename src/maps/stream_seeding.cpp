// Where the site map's stream lines start (upstream map borders and circles
// around injection wells), the "Seed points" dialog, and the three-well
// calculation that fills the regional-flow dialog.
#include <QCoreApplication>
#include <cmath>
#include <numbers>

#include "analysis/pumptest.h"
#include "maps/analytical_geometry.h"
#include "maps/map_dialogs.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/units.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/prompts.h"

namespace {

// The seed points a dialog may place around one injection well.
constexpr int MinSeedPts = 1;
// Also caps the count in AutoSeedStreamlines. There the lower limit is 0 instead of MinSeedPts, so
// a stored count of -3 is passed on as 0 and one of 50 as 36.
constexpr int MaxSeedPts = 36;

} // namespace

// Only adds stream lines to the map; it removes none that are already there. The wells come first
// because each early return further down belongs to the border part and would skip whatever
// followed it.
void TProject::AutoSeedStreamlines()
{
    TVXMapWithStreamLines &map = *F.ContourMap;
    if (F.GWS_AutoSeedInjectionWells && F.ContourPumptest) {
        // The discharge series run in the test's time unit.
        const double time = Convert(F.ContourTime, Units::s, F.ContourPumptest->Unit_T());
        const int n = std::clamp(F.GWS_NumSeedPts, 0, MaxSeedPts);
        TMtx circle;
        for (int i = 0; i < F.Wells->Count(); ++i) {
            const TWell *well = Well(i);
            const double q = F.ContourPumptest->CurrentDischargeRate(well, time);
            // A negative rate marks an injection well. Writing the test as !(q < 0) also drops a
            // NaN rate, which would pass a plain q >= 0 test.
            if (!(q < 0) || !std::isfinite(well->X()) || !std::isfinite(well->Y()))
                continue;
            // The matrix is shared by all wells, so it is emptied first; otherwise rows of the
            // previous well could be seeded again.
            circle.resize(0, 2);
            CirclePoints(well->X(), well->Y(), n, 1, circle);
            for (Eigen::Index k = 0; k < circle.rows(); ++k)
                map.AddStreamline(circle(k, 0), circle(k, 1));
        }
    }

    const double d = F.GWS_SeedPtsDistance;
    // The distance is the step of the loops below. Zero would stack seeds on one spot up to the
    // limit, and !(d > 0) rejects NaN as well.
    if (!F.GWS_AutoSeedBorder || !(d > 0) || !std::isfinite(d))
        return;
    const double x0 = F.MapXOrigin, y0 = F.MapYOrigin;
    const double xEnd = x0 + MapWidthMeters(), yEnd = y0 + MapHeightMeters();
    // Inset that keeps the first seeds off the window's edge; it grows with the map scale. A
    // MapScale of 1000 gives 0.5.
    const double b = 5.0 * F.MapScale / 10000;
    // Seeds from start in steps of step along x (row at y) or along y
    // (column at x) while inside the window; at most MaxSeedsPerBorder.
    const auto row = [&](double y, double start, double step) {
        for (int k = 0; k < MaxSeedsPerBorder; ++k) {
            // Computed from k instead of adding step repeatedly, so rounding errors do not build
            // up. The end test uses the window's edge, not the inset: from 0.5 in steps of 30 up
            // to 100 the seeds are 0.5, 30.5, 60.5 and 90.5.
            const double x = start + k * step;
            if (!(step > 0 ? x < xEnd : x > x0))
                break;
            map.AddStreamline(x, y);
        }
    };
    const auto column = [&](double x, double start, double step) {
        for (int k = 0; k < MaxSeedsPerBorder; ++k) {
            const double y = start + k * step;
            if (!(step > 0 ? y < yEnd : y > y0))
                break;
            map.AddStreamline(x, y);
        }
    };
    // Without a gradient there is no upstream side, so all four borders are seeded, opposite
    // borders at the same positions.
    if (F.GWS_Gradient == 0) {
        for (int k = 0; k < MaxSeedsPerBorder && x0 + b + k * d < xEnd; ++k) {
            map.AddStreamline(x0 + b + k * d, y0 + b);
            map.AddStreamline(x0 + b + k * d, yEnd - b);
        }
        for (int k = 0; k < MaxSeedsPerBorder && y0 + b + k * d < yEnd; ++k) {
            map.AddStreamline(x0 + b, y0 + b + k * d);
            map.AddStreamline(xEnd - b, y0 + b + k * d);
        }
        return;
    }
    // The direction reduced into [0, 360), so that every azimuth has its
    // upstream borders.
    double direction = std::fmod(F.GWS_Direction, 360.0);
    // fmod keeps the sign of its first argument: 450 becomes 90, but -90 stays -90 and needs the
    // full turn added to become 270.
    if (direction < 0)
        direction += 360;
    // An infinite or NaN direction leaves fmod as NaN and passes the comparison above unchanged,
    // so it is stopped here.
    if (!std::isfinite(direction))
        return;
    // From here on cosC is the flow's share along x and sinC its share along y. Their signs tell
    // which borders lie upstream.
    const double c = AngleToAzimuth(direction * std::numbers::pi / 180);
    const double sinC = std::sin(c), cosC = std::cos(c);
    // Flow parallel to an axis enters through one border only. Handling it here also keeps the
    // divisions by sinC and cosC below away from zero.
    if (std::abs(sinC) <= 1e-5) {
        column(cosC > 0 ? x0 + b : xEnd - b, y0 + b, d);
        return;
    }
    if (std::abs(cosC) <= 1e-5) {
        row(sinC > 0 ? y0 + b : yEnd - b, x0 + b, d);
        return;
    }
    // Spacing along a slanted border is stretched so that neighbouring stream lines start d apart,
    // measured across the flow. With d = 100 and c at 60 degrees, sx is about 115.5 and sy is 200.
    const double sx = d / std::abs(sinC), sy = d / std::abs(cosC);
    if (direction < 90) {
        row(y0 + b, x0 + b, sx);
        // Starts one step away from the corner, because the row has already seeded the corner
        // itself. The other quarters do the same.
        column(x0 + b, y0 + b + sy, sy);
    } else if (direction < 180) {
        row(yEnd - b, x0 + b, sx);
        // Here the shared corner is at the upper end of y, so the column runs downwards with a
        // negative step, which makes the helper test against y0.
        column(x0 + b, yEnd - b - sy, -sy);
    } else if (direction < 270) {
        row(yEnd - b, xEnd - b, -sx);
        column(xEnd - b, yEnd - b - sy, -sy);
    } else {
        row(y0 + b, xEnd - b, -sx);
        column(xEnd - b, y0 + b + sy, sy);
    }
}

// Checks the distance first and stops at the first bad entry; badField is 0 for the distance and 1
// for the count. metres is written only on success, badField and message only on failure.
bool ReadSeedPointsEdit(const TSeedPointsEdit &edit, double &metres, QString &message, int &badField)
{
    double v = NaN;
    if (!TryStrToFloat(edit.Distance.trimmed(), v) || !std::isfinite(v) || !(v > 0)) {
        badField = 0;
        message = QCoreApplication::translate("TDialogSeedPoints", "Distance: '%1' is not a positive number.")
                      .arg(edit.Distance);
        return false;
    }
    if (edit.NumPts < MinSeedPts || edit.NumPts > MaxSeedPts) {
        badField = 1;
        message = QCoreApplication::translate("TDialogSeedPoints", "# seed points must lie between %1 and %2.")
                      .arg(MinSeedPts)
                      .arg(MaxSeedPts);
        return false;
    }
    metres = Convert(v, edit.DistanceUnit, Units::m);
    return true;
}

bool TProject::Edit_AutoSeed()
{
    const TTest *test = ActiveTest();
    if (!test)
        return false;
    TSeedPointsEdit edit;
    // ReadSeedPointsEdit converts the typed text back with this same unit, so the unit, the text
    // and the label must be set together. The project itself keeps metres.
    edit.DistanceUnit = test->Unit_LMap();
    edit.Upstream = F.GWS_AutoSeedBorder;
    edit.Distance = FloatToStr(Convert(F.GWS_SeedPtsDistance, Units::m, edit.DistanceUnit));
    edit.DistanceLabel = QCoreApplication::translate("TDialogSeedPoints", "Distance [%1]").arg(test->StrLengthMap());
    edit.InjectionWells = F.GWS_AutoSeedInjectionWells;
    edit.NumPts = F.GWS_NumSeedPts;
    if (!MapDialogs().ExecuteSeedPoints(edit))
        return false;
    // The dialog stays open until every entry is valid; should one still
    // not be, nothing is taken over.
    double metres = NaN;
    QString message;
    int bad = 0;
    if (!ReadSeedPointsEdit(edit, metres, message, bad)) {
        Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK);
        return false;
    }
    // The four settings are taken over together, only after validation. No stream lines are placed
    // here; AutoSeedStreamlines reads these values when it runs.
    F.GWS_AutoSeedBorder = edit.Upstream;
    F.GWS_SeedPtsDistance = metres;
    F.GWS_AutoSeedInjectionWells = edit.InjectionWells;
    F.GWS_NumSeedPts = edit.NumPts;
    return true;
}

// The project is left unchanged: the result goes as text into gwsEdit. With a null gwsEdit the
// dialog still runs and accepting it gives true.
bool TProject::Edit_CalculateSurface(TGWSEdit *gwsEdit)
{
    const TTest *active = ActiveTest();
    if (!active || !active->IsPumptest())
        return false;
    const TConvType unitL = active->Unit_L(), unitMap = active->Unit_LMap();
    TCalculateGradientEdit edit;
    edit.Columns << QCoreApplication::translate("TDialogCalculateGradient", "GWL MSL [%1]").arg(active->StrLength())
                 << QStringLiteral("X [%1]").arg(active->StrLengthMap())
                 << QStringLiteral("Y [%1]").arg(active->StrLengthMap());
    for (int i = 0; i < Count(); ++i) {
        const TTest *test = Test(i);
        if (!test || !test->IsPumptest())
            continue;
        TGradientGroup group;
        group.Header = test->Name();
        const TMRVObjectlist &series = *test->WaterlevelList();
        for (int k = 0; k < series.Count(); ++k) {
            const auto *wl = dynamic_cast<const TTimeWaterlevel *>(series.Items(k));
            const TWell *well = wl ? wl->Well() : nullptr;
            if (!well || !std::isfinite(well->X()) || !std::isfinite(well->Y()) || !std::isfinite(well->Altitude()) ||
                !std::isfinite(wl->StaticWaterlevel()))
                continue;
            // The static level is a depth below the well's altitude, stored in its own test's
            // unit. An altitude of 50 m and a depth of 3 m give a level of 47 m.
            const double level = well->Altitude() - Convert(wl->StaticWaterlevel(), test->Unit_L(), Units::m);
            TGradientWell item;
            item.Name = well->Name();
            // Shown in the active test's units, so wells from tests with different units can be
            // compared. The order must match edit.Columns, while Point keeps metres.
            item.SubItems << FloatToStr(Convert(level, Units::m, unitL)) << FloatToStr(Convert(well->X(), Units::m, unitMap))
                          << FloatToStr(Convert(well->Y(), Units::m, unitMap));
            item.Point = TVec{{well->X(), well->Y(), level}};
            group.Wells.push_back(std::move(item));
        }
        edit.Groups.push_back(std::move(group));
    }
    if (!MapDialogs().ExecuteCalculateGradient(edit))
        return false;
    if (!gwsEdit)
        return true;
    // A direction just below a full turn is shown as north, not as "360.0",
    // which the direction's rule refuses.
    const double tenths = std::round(edit.Direction * 10) / 10;
    // Rounding comes before the comparison: 359.96 becomes 360.0 and is written as 0.0, while
    // 359.94 stays 359.9.
    gwsEdit->Direction = Format("%.1f", {tenths >= 360 ? tenths - 360 : tenths});
    gwsEdit->Gradient = Format("%.5g", {edit.Inclination});
    // The first checked well in list order supplies the reference point. If none is checked, X, Y
    // and HH keep their old texts although direction and gradient are already replaced.
    for (const TGradientGroup &group : edit.Groups)
        for (const TGradientWell &well : group.Wells)
            if (well.Checked) {
                gwsEdit->X = FloatToStr(Convert(well.Point[0], Units::m, unitMap));
                gwsEdit->Y = FloatToStr(Convert(well.Point[1], Units::m, unitMap));
                gwsEdit->HH = Format("%f", {Convert(well.Point[2], Units::m, unitL)});
                return true;
            }
    return true;
}
