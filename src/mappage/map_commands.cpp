// The site-map page's commands: the background image from a file or a drop,
// clearing it, web-map tiles for the map's area with their progress, the
// map saved as a bitmap or as shapefiles, the grid export and the hand-over
// of the grid to the contouring program.
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>

#include "analysis/test_obj.h"
#include "canvas/qpainter_canvas.h"
#include "maps/contour_map.h"
#include "maps/downloader.h"
#include "maps/geo_tiff.h"
#include "maps/surfer_script.h"
#include "maps/tile_server.h"
#include "mappage/map_page_logic.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/units.h"
#include "platform/app_paths.h"
#include "platform/exceptions.h"
#include "platform/chosen_folder.h"
#include "platform/prompts.h"

namespace {

QString tr(const char *text) { return QCoreApplication::translate("TMapPage", text); }

void Error(const QString &title, const QString &text) { Prompts().MessageDlg(text, TMsgDlgType::mtError, mbOK, title); }

} // namespace

QString TMapPage::MapImageFilter()
{
    // The formats the loader reads. The loader takes an extension in any
    // case, so the dialog lists the files of upper-case extensions too.
    return tr("All supported file formats (*.bmp;*.wmf;*.emf;*.jpg;*.tif;*.tiff;*.png)")
           + QStringLiteral(" (*.bmp *.BMP *.wmf *.WMF *.emf *.EMF *.jpg *.JPG *.tif *.TIF *.tiff *.TIFF *.png *.PNG)");
}

QString TMapPage::SaveMapFilter()
{
    return QStringList{tr("Bitmap Graphic (*.BMP)") + QStringLiteral(" (*.BMP *.bmp)"),
                       tr("Well locations Shape (*.SHP)") + QStringLiteral(" (*.SHP *.shp)"),
                       tr("Contour Lines Shape (*.SHP)") + QStringLiteral(" (*.SHP *.shp)"),
                       tr("Streamlines Shape (*.shp)") + QStringLiteral(" (*.shp *.SHP)")}
        .join(QStringLiteral(";;"));
}

QString TMapPage::GridFilter() { return tr("Textfile") + QStringLiteral(" (*.TXT *.txt)"); }

void TMapPage::FileImportMapImageExecute()
{
    if (!FProject)
        return;
    TFileChoice choice;
    choice.Filter = MapImageFilter();
    if (!AskForFile(choice))
        return;
    FProject->OpenMapImage(choice.FileName, MapUnit(), true);
    DoDrawMap();
}

void TMapPage::DropFileTargetMapDrop(const QStringList &files)
{
    if (!FProject || files.isEmpty())
        return;
    if (files.size() > 1) {
        Prompts().MessageDlg(tr("You dropped multiple files. You can drop a single file only!"),
                             TMsgDlgType::mtInformation, mbOK);
        return;
    }
    const QString &file = files.front();
    const QString suffix = QFileInfo(file).suffix().toLower();
    const bool georeferenced = (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
                               && !TGeoTIFF::WorldFileName(file).isEmpty();
    FProject->OpenMapImage(file, MapUnit(), !georeferenced);
    if (georeferenced) {
        FProject->SetOrignToMapOrigin();
        FillOrigin();
        ShowPanelChanged(MapBarPanel::Coordinates);
    }
    DoDrawMap();
}

void TMapPage::ActionDeleteMapImageExecute()
{
    if (!FProject)
        return;
    if (Prompts().MessageDlg(tr("Delete the map graphic?"), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    FProject->ClearMapImage();
    DoDrawMap();
}

void TMapPage::ActionDownloadMapExecute()
{
    if (!FProject)
        return;
    TProject &P = *FProject;
    // A scale or zone the rows hold that their rules refuse stops the
    // download, as a zone outside 1 to 60 does.
    if (const QStringList refused = TakeCoordinates(); !refused.isEmpty()) {
        ShowMapSettings();
        return Error(tr("Invalid UTM zone"), refused.join(QLatin1Char('\n')));
    }
    TVXTileServer *server = FHooks.TileServer ? FHooks.TileServer() : nullptr;
    const QString invalidUtm = tr("Invalid UTM coordinates");
    if (P.UTMZone() < 1 || P.UTMZone() > 60)
        return Error(tr("Invalid UTM zone"), tr("UTM zones range from 1 to 60. Please enter a valid zone."));
    if (!(P.MapXOrigin() >= 100000 && P.MapXOrigin() < 900000))
        return Error(invalidUtm, tr("Valid UTM easting ranges from 100000 to 899999."));
    if (!(P.MapYOrigin() >= 0 && P.MapYOrigin() < (P.NorthernHemisphere() ? 9300000 : 10000000)))
        return Error(invalidUtm, tr("Valid UTM northing ranges from 0 to 9300000 (North) or 10000000 (South)."));
    if (MapUnit() != Units::m)
        return Error(tr("Unit conversion required"), tr("The unit for the site plan must be set to Meter."));
    if (!server)
        return;
    // A level outside what the server offers (set under other settings, or
    // from a project file) is fetched at the nearest level it offers (see
    // TProject::UTMArea); the side bar shows that level with a note.

    P.SetTileServer(server);
    P.SetMapCopyright(server->CopyrightNotice());
    Panel(MapBarPanel::MapImage).Rows[4].Text = P.MapCopyright();
    ShowPanelChanged(MapBarPanel::MapImage);

    // Asked while tiles are fetched, the tile server would drop the rest of
    // the running queue to make the new one: the running download is only
    // reported.
    if (server->Downloading()) {
        Prompts().MessageDlg(tr("Download of tiles in progress"), TMsgDlgType::mtInformation, mbOK);
    } else if (!server->DownloadRequired(P.UTMArea())) {
        if (FHooks.SetBusyCursor)
            FHooks.SetBusyCursor(true);
        try {
            P.LoadMapImageFromFiles();
        } catch (...) {
            if (FHooks.SetBusyCursor)
                FHooks.SetBusyCursor(false);
            throw;
        }
        if (FHooks.SetBusyCursor)
            FHooks.SetBusyCursor(false);
        // The colour shading carries the map image blended in: it is made
        // again over the new tiles before the map is painted.
        DoDrawMap();
    } else {
        Status(1, tr("Downloading..."));
        server->OnDownloadComplete = [this](QObject *sender) { TilesDownloaded(sender); };
        server->OnTileDownloaded = [this](QObject *sender) { SingleTileDownloaded(sender); };
        server->DownloadTiles();
    }
}

void TMapPage::ActionMapMoreDetailsExecute()
{
    if (!FProject)
        return;
    const TVXTileServer *server = FHooks.TileServer ? FHooks.TileServer() : nullptr;
    // One level more than the level in force.
    if (!server || server->LevelInForce(FProject->TilesDetailsLevel()) >= server->ZoomMax()) {
        if (FHooks.Beep)
            FHooks.Beep();
        return;
    }
    FProject->SetTilesDetailsLevel(server->LevelInForce(FProject->TilesDetailsLevel()) + 1);
    FillTileZoom();
    ShowPanelChanged(MapBarPanel::MapImage);
    ActionDownloadMapExecute();
}

void TMapPage::ActionMapLessDetailsExecute()
{
    if (!FProject)
        return;
    const TVXTileServer *server = FHooks.TileServer ? FHooks.TileServer() : nullptr;
    if (!server || server->ZoomMin() >= server->LevelInForce(FProject->TilesDetailsLevel()))
        return;
    FProject->SetTilesDetailsLevel(server->LevelInForce(FProject->TilesDetailsLevel()) - 1);
    FillTileZoom();
    ShowPanelChanged(MapBarPanel::MapImage);
    ActionDownloadMapExecute();
}

void TMapPage::SingleTileDownloaded(QObject *sender)
{
    if (const auto *downloader = qobject_cast<const TDownloader *>(sender))
        Status(1, Format(tr("Downloading %d of %d"),
                         {downloader->NumCurrentDownload(), downloader->NumFilesToDownload()}));
}

void TMapPage::TilesDownloaded(QObject *)
{
    if (!FProject)
        return;
    FProject->LoadMapImageFromFiles();
    Status(1, QString());
    // The colour shading carries the map image blended in: it is made again
    // over the new tiles, whether the page is shown or not, so that the map
    // shows them at once and when the page is next shown.
    Changed();
    PrepareContours();
    if (FHooks.Repaint && (!FHooks.PageShown || FHooks.PageShown()))
        FHooks.Repaint();
}

void TMapPage::SaveMapBitmap(const QString &fileName)
{
    // The bitmap shows the map the screen shows: its size settled and its
    // grid prepared for that size.
    if (SettleMapSize())
        FProject->PrepareContourMap();
    const int width = FProject->MapWidth(), height = FProject->MapHeight();
    QImage image;
    // At most 2^28 pixels (1 GB): a larger map is refused, not allocated.
    if (width > 0 && height > 0 && qint64(width) * height <= (qint64(1) << 28))
        image = QImage(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw EWriteError(Format(tr("A bitmap of %d x %d pixels cannot be made."), {width, height}));
    image.fill(Qt::white);
    {
        TQPainterCanvas canvas(&image);
        canvas.SetMapping(MapCanvasMapping(width, height, image.size()));
        FProject->DrawMap(canvas);
    }
    if (!image.save(fileName, "BMP"))
        throw EWriteError(tr("Cannot write the file \"%1\".").arg(fileName));
}

void TMapPage::ActionSaveMapExecute()
{
    if (!FProject)
        return;
    TFileChoice choice;
    choice.Save = true;
    choice.Filter = SaveMapFilter();
    choice.DefaultSuffix = QStringLiteral("bmp");
    if (!AskForFile(choice))
        return;
    const QString &file = choice.FileName;
    if (QFileInfo(file).suffix().toUpper() == QLatin1String("BMP")) {
        SaveMapBitmap(file);
        return;
    }
    switch (choice.FilterIndex) {
    case 1:
        // An empty shapefile would pass for the map's wells.
        if (FProject->Wells()->Count() == 0) {
            Prompts().MessageDlg(tr("The project has no wells: no shapefile was written."),
                                 TMsgDlgType::mtInformation, mbOK);
            return;
        }
        FProject->ExportSHP(file);
        break;
    case 2: {
        // An empty shapefile would pass for the map's contour lines.
        bool traced = false;
        for (const auto &line : FProject->ContourMap()->TheLines)
            traced = traced || line->PtArray.size() >= 2;
        if (!traced) {
            Prompts().MessageDlg(tr("The map shows no contour lines: no shapefile was written.") + QLatin1Char(' ')
                                     + NoContourLinesReason(),
                                 TMsgDlgType::mtInformation, mbOK);
            return;
        }
        FProject->ExportContourSHP(file);
        break;
    }
    case 3: {
        // An empty shapefile would pass for the map's stream lines.
        bool traced = false;
        for (const auto &line : FProject->ContourMap()->Streamlines)
            traced = traced || line->PtArray.size() >= 2;
        if (!traced) {
            const TVXMapWithStreamLines &map = *FProject->ContourMap();
            const bool headShown = FProject->Show_GWS() && (map.ShowContours() || map.ShowColors());
            Prompts().MessageDlg(tr("The map shows no stream lines: no shapefile was written.")
                                     + (headShown ? QString() : QLatin1Char(' ') + StreamlinesNeedHeadText()),
                                 TMsgDlgType::mtInformation, mbOK);
            return;
        }
        FProject->ExportStreamlinesSHP(file);
        break;
    }
    default:
        // The bitmap filter with a name that is not a bitmap's.
        Prompts().MessageDlg(tr("Nothing was written: a bitmap is saved only to a file named *.bmp."),
                             TMsgDlgType::mtWarning, mbOK);
    }
}

void TMapPage::ExportGridExecute()
{
    if (!FProject || !ExportGridEnabled())
        return;
    // The grid is computed only for a map that shows contours or shading.
    const TVXMapWithStreamLines &map = *FProject->ContourMap();
    if (!map.ShowContours() && !map.ShowColors()) {
        Prompts().MessageDlg(NeitherContoursNorShadingText() + QLatin1Char(' ') + tr("No grid was written."),
                             TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // A grid without drawdown is no result to save.
    if (FProject->ContourGridEmpty())
        PrepareContours();
    if (const QString empty = EmptyGridText(); !empty.isEmpty()) {
        Prompts().MessageDlg(empty + QLatin1Char(' ') + tr("No grid was written."), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    TFileChoice choice;
    choice.Save = true;
    choice.Filter = GridFilter();
    choice.DefaultSuffix = QStringLiteral("TXT");
    if (!AskForFile(choice))
        return;
    const TTest *test = FProject->ActiveTest();
    FProject->ContourMap()->SaveToFile(MapUnit(), test ? test->Unit_L() : Units::m, choice.FileName,
                                       FProject->MapXOrigin(), FProject->MapYOrigin(),
                                       double(FProject->MapScale()), QString());
}

void TMapPage::ActionSetupSurferScriptExecute()
{
    if (FHooks.ScriptSettings)
        FHooks.ScriptSettings();
}

void TMapPage::ActionSurferScriptExecute()
{
    if (!FProject)
        return;
    TVXMapWithStreamLines &map = *FProject->ContourMap();
    if (!map.ShowContours() && !map.ShowColors()) {
        if (!FHooks.AskShowContours || !FHooks.AskShowContours())
            return;
        // The contours now shown are a change of the project like the tick
        // in the side bar.
        map.SetShowContours(true);
        PrepareContours();
        ShowMapSettings();
        ShowPanelChanged(MapBarPanel::Surface);
        if (FHooks.Repaint)
            FHooks.Repaint();
        Changed();
    }
    if (!map.ShowContours() && !map.ShowColors())
        return;
    // Everything that would refuse the hand-over is checked before a file is
    // written: a refusal leaves nothing behind.
    std::unique_ptr<TSurferScript> script =
        FHooks.NewSurferScript ? FHooks.NewSurferScript() : std::make_unique<TSurferScript>();
    script->ReadFromRegistry();
    if (!script->CheckScripter())
        return;
    if (FProject->ContourGridEmpty())
        PrepareContours();
    if (const QString empty = EmptyGridText(); !empty.isEmpty()) {
        Prompts().MessageDlg(empty + QLatin1Char(' ') + tr("Nothing was handed over to Surfer."),
                             TMsgDlgType::mtInformation, mbOK);
        return;
    }
    const QString folder = AppPaths::DataFolder();
    script->DataFilename =
        SurferDataFilename(FHooks.ProjectFileName ? FHooks.ProjectFileName() : QString(), folder,
                           script->AddDateTimeToFilename, FHooks.Now ? FHooks.Now() : QDateTime::currentDateTime());
    const TTest *test = FProject->ActiveTest();
    const TConvType unitL = test ? test->Unit_L() : Units::m;
    map.SaveToFile(MapUnit(), unitL, script->DataFilename, FProject->MapXOrigin(), FProject->MapYOrigin(),
                   double(FProject->MapScale()), QStringLiteral("."));
    script->Scriptname = SurferScriptFilename(folder);
    script->StrXYUnit = ConvTypeToDescription(MapUnit());
    script->StrZUnit = ConvTypeToDescription(unitL);
    script->StrZText = FProject->Show_GWS() ? QStringLiteral("Hydraulic head") : QStringLiteral("Drawdown");
    script->Execute();
}
