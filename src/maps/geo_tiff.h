#pragma once
// World files (the six-line text beside an image that places it on the map)
// and TIFF images, read and written through libtiff.
//
// A world file holds, one number a line with "." as decimal separator: the
// pixel width (A), two rotation terms (D, B), the pixel height, negative for
// images stored top down (E), and x and y of the image's upper-left corner
// (C, F). Bounds are given as X1 left, Y1 bottom, X2 right, Y2 top.
#include <QImage>
#include <QString>

#include "chart/vx_axis.h"

struct TMapBounds {
    double X1 = 0; // left
    double Y1 = 0; // bottom
    double X2 = 0; // right
    double Y2 = 0; // top
};

class TGeoTIFF {
public:
    // The world file of an image: "<name>.<ext>w" when it exists, else
    // "<name>.<e1><e3>w" (image.tif → image.tfw, image.png → image.pgw) when
    // it exists, else empty. Names are compared without regard to case, as
    // a file system that ignores case finds them; a file of the exact name
    // comes first.
    static QString WorldFileName(const QString &graphicFileName);
    // Decodes a TIFF file into destination (null when it does not decode)
    // and reads its world file with the decoded size; true when the world
    // file gave the bounds.
    static bool Import(const QString &fileName, TMapBounds &bounds, QImage *destination = nullptr);
};

class TWorldFile {
public:
    // Reads the world file of the image into bounds for an image of the size
    // given. False, bounds unchanged, when there is none, it has fewer than
    // six lines, a line is not a number or the pixel size is zero. A rotated
    // world file is used without its rotation after a warning.
    static bool Import(const QString &graphicFileName, int imageHeight, int imageWidth, TMapBounds &bounds);
    // Writes the world file of an image of width × height pixels whose outer
    // corners are bottomLeft and topRight.
    static bool Write(const QString &fileName, const TDblPoint &bottomLeft, const TDblPoint &topRight, int width,
                      int height);
};

// The largest image a TIFF file may hold here, in pixels.
inline constexpr qint64 MaxTiffPixels = qint64(1) << 27;

// Writes an image as an RGB TIFF file; false when it cannot be written.
bool WriteTiff(const QImage &image, const QString &fileName);
// Reads a TIFF file (any layout libtiff reads); a null image and the reason
// when it cannot.
QImage ReadTiff(const QString &fileName, QString *error = nullptr);
