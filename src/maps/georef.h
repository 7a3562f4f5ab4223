#pragma once
// The georeference dialog's data and its close check.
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
