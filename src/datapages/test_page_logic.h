#pragma once
// The logic of the project and test page without widgets: which controls a
// test kind shows, the unit lists of the unit combos, the texts the page
// shows for a test's values and reads back, and what a unit change does to
// the test and the project's wells.
#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QTime>

#include "model/mrv_types.h"
#include "model/units.h"

class TProject;
class TTest;

// The unit combos of the page.
enum class TUnitCombo { LengthMap, Length, Time, Discharge, Trans, Pressure, Volume, Conduc, Conduc2 };

// The units a combo offers, in item order.
QList<TConvType> UnitComboItems(TUnitCombo combo);

// Which groups the page shows for a test (the tabs of a test kind are the
// tests navigation's).
struct TTestPageLayout {
    bool Lugeon = false;
    bool Time = true;                     // time unit label and combo
    bool Aquifer = true;                  // aquifer group
    bool LugeonGeometry = false, FlowMeterType = false, Lithology = false;
    bool SetAsDefaultUnits = false;       // the Lugeon units' default link
    bool Trans = true;                    // transmissivity unit
    bool Conduc = false;                  // both conductivity units
    bool operator==(const TTestPageLayout &) const = default;
};
TTestPageLayout TestPageLayout(const TTest &test);

// The thickness edit: empty for a missing thickness or one not above 0.
QString ThicknessText(double thickness);
// The barometric-efficiency edit: empty when missing, else every digit of
// the value, so that showing it and reading it back keeps it.
QString BEText(double be);
// A numeric edit read back: an empty text is missing (NaN), a number is
// taken when it is usable (UsableTypedNumber), any other text keeps the
// current value.
double ReadNumericEdit(const QString &text, double current);

// The date and the time of day of a day count since 1899-12-30, and back.
QDate DateOfDateTime(TDateTime value);
QTime TimeOfDateTime(TDateTime value);
TDateTime DateTimeOf(const QDate &date, const QTime &time);

// What the page must refresh after a unit change.
struct TUnitChange {
    bool RebuildWells = false;   // the wells grid shows other numbers or units
    bool ThicknessShown = false; // the thickness was converted: show it again
};

// A new unit chosen in a unit combo of the active test. With convert the
// test's own values are converted to keep their physical values and the
// wells (stored in metres) keep theirs; without it the test's numbers stay
// and only their unit changes, and the wells are rescaled by the size of
// one new unit in old units, so the numbers they show stay too. The
// Lugeon test's volume unit converts its readings the same way; its
// conductivity units only name how results are shown. An unknown unit or
// one of another family changes nothing.
TUnitChange ChangeTestUnit(TProject &project, TTest &test, TUnitCombo combo, TConvType newUnit, bool convert);
Q_DECLARE_METATYPE(TTestPageLayout)
