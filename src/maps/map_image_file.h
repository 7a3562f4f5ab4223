#pragma once
// Loading a picture file as the site map's background image: the format of
// the file's extension, the graphic that keeps it, and its bounds on the map
// from its world file.
#include <QString>
#include <memory>

#include "maps/geo_tiff.h"
#include "maps/map_graphic.h"

// The format code of a file's extension (compared in upper case): ".JPG" 1,
// ".BMP" 2, ".WMF" 3, ".EMF" 4, ".PNG" 6, ".TIF" and ".TIFF" 7; 0 for any
// other (".DXF" too: drawings are not read).
int MapImageFormatOfFile(const QString &fileName);

// Loads the file into a new graphic. Its bounds come from the world file,
// else from the image's size at one map unit a pixel (left 0, bottom 0).
// A missing, unreadable, undecodable or unsupported file gives none after a
// message that says why; the caller keeps its current image then.
std::unique_ptr<TMapGraphic> LoadMapImageFile(const QString &fileName, TMapBounds &bounds);
