#pragma once
// The Qt dialogs that map operations open, installed at start-up.
#include "maps/map_dialogs.h"

class TQtMapDialogs : public TMapDialogs {
public:
    bool ExecuteGWS(TGWSEdit &edit) override;
    bool ExecuteCalculateGradient(TCalculateGradientEdit &edit) override;
    bool ExecuteGeoRef(TGeoRefEdit &edit) override;
    bool ExecuteContourLines(TContourLinesEdit &edit) override;
    bool ExecuteSeedPoints(TSeedPointsEdit &edit) override;
    bool ExecuteMapAppearance(TMapAppearanceEdit &edit) override;
};
