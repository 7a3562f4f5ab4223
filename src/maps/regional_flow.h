#pragma once
// What the regional-flow dialogs do without their widgets: reading the
// "Groundwater surface" edits, and the three-well calculation of flow
// direction and gradient with its result line and close check.
#include <QString>

#include "maps/map_dialogs.h"

// The regional flow as numbers.
struct TGWSValues {
    double Direction = NaN;
    double Gradient = NaN;
    double X = NaN;
    double Y = NaN;
    double HH = NaN;
};

// Reads all five edits in the regional number format. False when one is no
// number: message then names the first bad edit and badField is its index
// (0 direction, 1 gradient, 2 x, 3 y, 4 head).
bool ReadGWSEdit(const TGWSEdit &edit, TGWSValues &values, QString &message, int &badField);

class TCalculateGradientLogic {
public:
    explicit TCalculateGradientLogic(TCalculateGradientEdit &edit) : FEdit(edit) {}

    // With exactly three wells ticked, the plane through them: the edit's
    // Direction (azimuth, degrees) and Inclination (gradient) and the result
    // line. False, with a line that says why, otherwise.
    bool ShowResults();
    const QString &ResultText() const { return FResultText; }
    // Closing with OK: mrOk when a result is computed; otherwise the user is
    // warned and chooses: Ignore gives mrCancel (closed as cancelled), OK
    // mrNone (the dialog stays open).
    int CloseQuery();

private:
    TCalculateGradientEdit &FEdit;
    QString FResultText;
};
