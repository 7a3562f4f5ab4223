// The project's map-image operations: a picture file with its world file,
// the georeference dialog, and mosaics of map tiles.
#include <QCoreApplication>

#include "maps/map_dialogs.h"
#include "maps/map_image_file.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/project.h"

bool TProject::OpenMapImage(const QString &fileName, TConvType lengthUnit, bool showReferenceDlg)
{
    TMapBounds bounds{F.MapImgXMin, F.MapImgYMin, F.MapImgXMax, F.MapImgYMax};
    std::unique_ptr<TMapGraphic> image = LoadMapImageFile(fileName, bounds);
    if (!image)
        return true;
    // The image the map had, with its placement: Cancel in the georeference
    // dialog of the new image gives it back, so that a placed image is not
    // lost to one that was never placed.
    std::unique_ptr<TMapGraphic> previous = std::move(F.MapImage);
    const QImage previousBMP = F.MapBMP;
    const int previousFormat = F.MapFileFormat;
    const TMapBounds previousBounds{F.MapImgXMin, F.MapImgYMin, F.MapImgXMax, F.MapImgYMax};
    SetMapImage(std::move(image));
    F.MapImgXMin = bounds.X1;
    F.MapImgYMin = bounds.Y1;
    F.MapImgXMax = bounds.X2;
    F.MapImgYMax = bounds.Y2;
    if (showReferenceDlg && !GeoRefMapImage(lengthUnit)) {
        F.MapImage = std::move(previous);
        F.MapBMP = previousBMP;
        F.MapFileFormat = previousFormat;
        F.MapImgXMin = previousBounds.X1;
        F.MapImgYMin = previousBounds.Y1;
        F.MapImgXMax = previousBounds.X2;
        F.MapImgYMax = previousBounds.Y2;
    }
    return true;
}

bool TProject::GeoRefMapImage(TConvType lengthUnit)
{
    // The project's own context: the translations of these texts are kept
    // under it, as for every other text of the project.
    const auto tr = [](const char *text) { return QCoreApplication::translate("TProject", text); };
    const QString unit = ConvTypeToDescription(lengthUnit);
    const auto text = [&](double metres) { return FloatToStr(Convert(metres, Units::m, lengthUnit)); };
    TGeoRefEdit edit;
    edit.Image = F.MapBMP;
    edit.ImageSizeText = tr("The image size is %1 x %2 pixels.").arg(F.MapBMP.width()).arg(F.MapBMP.height());
    edit.XLabel = tr("X [%1]").arg(unit);
    edit.YLabel = tr("Y [%1]").arg(unit);
    edit.llx = text(F.MapImgXMin);
    edit.lly = text(F.MapImgYMin);
    edit.urx = text(F.MapImgXMax);
    edit.ury = text(F.MapImgYMax);
    if (!MapDialogs().ExecuteGeoRef(edit) || CheckGeoRef(edit))
        return false;
    const auto metres = [&](const QString &value) { return Convert(StrToFloat(value), lengthUnit, Units::m); };
    F.MapImgXMin = metres(edit.llx);
    F.MapImgYMin = metres(edit.lly);
    F.MapImgXMax = metres(edit.urx);
    F.MapImgYMax = metres(edit.ury);
    return true;
}

TUTMArea TProject::UTMArea() const
{
    TUTMArea area;
    area.ZoomLevel = FTileServer ? FTileServer->LevelInForce(F.TilesDetailsLevel) : F.TilesDetailsLevel;
    area.NorthHemisphere = F.NorthernHemisphere;
    area.UTMzone = F.UTMZone;
    area.BottomLeft = {F.MapXOrigin, F.MapYOrigin};
    // 0.1 mm on paper at 1:MapScale in metres.
    area.TopRight = {F.MapXOrigin + double(F.MapWidth) * F.MapScale / 10000.0,
                     F.MapYOrigin + double(F.MapHeight) * F.MapScale / 10000.0};
    return area;
}

void TProject::SetMapMosaic(const QImage &mosaic, const TDblPoint &bottomLeft, const TDblPoint &topRight)
{
    auto image = std::make_unique<TMyBitmap>(2);
    image->Assign(mosaic);
    SetMapImage(std::move(image));
    F.MapImgXMin = bottomLeft.X;
    F.MapImgYMin = bottomLeft.Y;
    F.MapImgXMax = topRight.X;
    F.MapImgYMax = topRight.Y;
}

void TProject::LoadMapImageFromFiles()
{
    if (!FTileServer)
        return;
    TDblPoint bottomLeft, topRight;
    if (const auto mosaic = FTileServer->GetGeoBMPFromFiles(UTMArea(), bottomLeft, topRight, MapUpscale))
        SetMapMosaic(*mosaic, bottomLeft, topRight);
}

void TProject::LoadMapImage()
{
    if (!FTileServer)
        return;
    const TUTMArea area = UTMArea();
    TDblPoint bottomLeft, topRight;
    if (const auto mosaic = FTileServer->GetGeoBMP(area.NorthHemisphere, area.ZoomLevel, area.UTMzone,
                                                   area.BottomLeft, area.TopRight, 1, bottomLeft, topRight))
        SetMapMosaic(*mosaic, bottomLeft, topRight);
}

void TProject::DownloadLoadMapImage()
{
    if (!FTileServer || FTileServer->Downloading())
        return;
    // The missing tiles go into the cache, and the image is made from it:
    // no tile is fetched twice.
    FAwaitingTiles = true;
    FTileServer->OnDownloadComplete = [this](QObject *sender) { DoTilesDownloadComplete(sender); };
    FTileServer->DownloadRequired(UTMArea());
    FTileServer->DownloadTiles();
}

void TProject::DoTilesDownloadComplete(QObject *)
{
    FAwaitingTiles = false;
    if (FTileServer)
        FTileServer->OnDownloadComplete = nullptr;
    LoadMapImageFromFiles();
    if (OnTilesDownloadComplete)
        OnTilesDownloadComplete(this);
}
