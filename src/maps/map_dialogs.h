#pragma once
// The dialogs of the site map that project operations open. Map code calls
// MapDialogs(); the site-map page installs its Qt dialogs at start-up and
// tests install a scripted fake, so no map operation opens a modal loop in a
// test.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "maps/georef.h"
#include "platform/numeric.h"
#include "platform/numeric_guards.h"

// The "Groundwater surface" dialog of the regional flow: the edit texts in
// the regional number format.
struct TGWSEdit {
    // In and out: the edits.
    QString Direction;
    QString Gradient;
    QString X;
    QString Y;
    QString HH;
    // In: the labels of the known location's edits.
    QString LabelX;
    QString LabelY;
    QString LabelHH;
    // Set by the caller: what the panel's "Calculate" link runs. It may
    // change the edits, which the dialog then shows. Unset: the link does
    // nothing.
    std::function<bool(TGWSEdit &)> OnClickCalculate;
};

// A well offered by the three-well dialog.
struct TGradientWell {
    QString Name;
    // The texts of the columns after the name: water level, x and y.
    QStringList SubItems;
    // x, y and head in metres.
    TVec Point = TVec::Zero(3);
    // In and out: ticked.
    bool Checked = false;
};

// The wells of one test, under the test's name.
struct TGradientGroup {
    QString Header;
    std::vector<TGradientWell> Wells;
};

// The "Calculate regional groundwater flow" dialog.
struct TCalculateGradientEdit {
    // In: the captions of the columns after "Name".
    QStringList Columns;
    // In and out: the wells by test, with their ticks.
    std::vector<TGradientGroup> Groups;
    // Out: the flow direction as an azimuth in degrees and the gradient.
    double Direction = NaN;
    double Inclination = NaN;
};

class TMapDialogs {
public:
    virtual ~TMapDialogs() = default;
    // Shows the regional-flow dialog modally; true on OK, with every edit
    // holding a number.
    virtual bool ExecuteGWS(TGWSEdit &edit)
    {
        (void)edit;
        return false;
    }
    // Shows the three-well dialog modally; true on OK, with the result set.
    virtual bool ExecuteCalculateGradient(TCalculateGradientEdit &edit)
    {
        (void)edit;
        return false;
    }
    // Shows the georeference dialog modally; true on OK (after its close
    // check passed) with the edit texts set, false on Cancel.
    virtual bool ExecuteGeoRef(TGeoRefEdit &edit)
    {
        (void)edit;
        return false;
    }
};

// The dialogs in force. Without an installed implementation every dialog
// answers as cancelled.
TMapDialogs &MapDialogs();
// Installs dialogs (not owned); nullptr restores the default.
void SetMapDialogs(TMapDialogs *dialogs);
