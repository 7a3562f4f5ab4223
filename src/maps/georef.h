#pragma once
// The georeference dialog's data and its close check, and the map dialogs
// that the site map's model code opens. The program installs Qt dialogs at
// start-up; tests install scripted ones, so no model operation opens a modal
// loop in a test.
#include <QImage>
#include <QString>

// The edits of the georeference dialog: the map coordinates of the image's
// lower-left and upper-right corners in the map's length unit.
struct TGeoRefEdit {
    // In: the image shown and its size text, "The image size is %d x %d pixels."
    QImage Image;
    QString ImageSizeText;
    // In: the labels "X [unit]" and "Y [unit]".
    QString XLabel;
    QString YLabel;
    // In and out: the four edit texts in the regional number format.
    QString llx, lly, urx, ury;
};

enum class TGeoRefField { None, llx, lly, urx, ury };

// The result of the dialog's close check: the message to show and the edit
// to focus, or Field None when the values can be taken.
struct TGeoRefProblem {
    TGeoRefField Field = TGeoRefField::None;
    QString Message;
    explicit operator bool() const { return Field != TGeoRefField::None; }
};

// The close check of OK, in the dialog's order: each x a number, right
// greater than left, each y a number, upper greater than lower.
TGeoRefProblem CheckGeoRef(const TGeoRefEdit &edit);

class TMapDialogs {
public:
    virtual ~TMapDialogs() = default;
    // Shows the georeference dialog modally; true on OK (after the close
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
