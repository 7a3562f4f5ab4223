/*
 * Fills three picture collections with names and resource paths, and looks pictures up by index or
 * name. The constructor makes the embedded resources available and adds the items in the order of
 * the name tables, so a table position is also the item's index. Look-ups by name go through
 * IndexOf, whose -1 for an unknown name is then refused by the same bounds checks as any other bad
 * index.
 */
#include "model/nonvis_module.h"

#include <QImageReader>
#include <QSvgRenderer>

TNonVisModul *NonVisModul = nullptr;

namespace {

// Each name becomes part of a resource path as it is spelled here. Resource paths distinguish
// upper and lower case although IndexOf does not, so the spelling must match the picture file.
const char *const ToolbarIcons[] = {
    "about", "add", "arrow_left", "arrow_right", "binocular", "cabinet_flash", "calendar_clock", "chart_bar",
    "chart_dot", "chart_line_add", "chart_line_floppy_disk", "chart_line", "clipboard_paste", "clock_delete",
    "clock", "close", "cloud_sun", "copy", "ddx_gearwheel", "ddx", "delete", "document_chart", "document_empty",
    "document_notebook_clock", "document_notebook", "document_pdf", "document_size", "document_text_clock",
    "document_text", "document_width", "earth_link", "earth2", "edit", "error", "fit_to_size", "floppy_disk",
    "folder_document", "folder_window", "font_down", "font_up", "font", "funnel_gearwheel", "funnel", "gauge",
    "gearwheel_play", "gearwheel_tool", "gearwheel", "hand_stop2", "information", "layout_refresh", "layout_view",
    "layout", "lock_open", "lock", "Logger", "magnifying_glass_ok", "magnifying_glass", "mail", "map_add",
    "map_delete", "map_edit", "map_floppy_disk", "map_location2", "map_view", "map", "media_pause", "media_play",
    "media_stop", "monitor", "mouse_pointer", "nav_left", "nav_refresh", "nav_right", "note_text", "object_cone",
    "office_building", "pawn", "printer", "question", "refresh", "save_as", "selection_delete", "selection_view",
    "selection", "shape_triangle_tool", "shape_triangle", "sign_warning", "slider", "surfer",
    "table_selection_row_down", "table_selection_row_up", "table_selection_row", "view_1_1", "wrench", "zoom_in",
    "zoom_out", "navigate_down", "navigate_right", "download"};

const char *const WellGeometryPictures[] = {"WellGeometryEnglish", "WellGeometryGerman", "PrnWDGeometryGauge",
                                            "DEWDGaugePrint",      "PrnWDGeometryTrans", "DEWDSensorPrint",
                                            "VerticalWell"};

const char *const DiagnosticPictures[] = {
    "confined_log",  "leaky_log",   "rechargeboundary_log",  "barrierboundary_log",  "unconfined_log",
    "welleffects_log", "confined_semi", "leaky_semi", "rechargeboundary_semi", "barrierboundary_semi",
    "unconfined_semi", "welleffects_semi", "Legend"};

// An SVG has no pixel grid, so its size is the default size the drawing declares. Either branch
// gives an invalid QSize for a picture that cannot be read, which the caller tests for.
QSize SourceImageSize(const QString &path)
{
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        return renderer.isValid() ? renderer.defaultSize() : QSize();
    }
    return QImageReader(path).size();
}

} // namespace

// The resources sit in a static library: register them explicitly.
static void InitImageResources() { Q_INIT_RESOURCE(ravelin); }

void TImageCollection::Add(const QString &name, const QStringList &sourceImages)
{
    FItems.push_back(TItem{name, sourceImages});
}

int TImageCollection::IndexOf(const QString &name) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QIcon TImageCollection::Icon(int index) const
{
    QIcon icon;
    if (index < 0 || index >= Count())
        return icon;
    // QIcon gathers the files as sizes of one icon and picks a fitting one when it paints.
    for (const QString &path : Item(index).SourceImages)
        icon.addFile(path);
    return icon;
}

TNonVisModul::TNonVisModul()
{
    // The loops below store only paths; the pictures behind them can be opened once this has run.
    InitImageResources();
    for (const char *name : ToolbarIcons) {
        const QString n = QString::fromLatin1(name);
        // "add" gives add_16.png and then add_32.png. The smaller one comes first, so
        // GetSourceImageSize measures the 16 version.
        ImageCollectionMRV.Add(n, {QStringLiteral(":/images/mrv/%1_16.png").arg(n),
                                   QStringLiteral(":/images/mrv/%1_32.png").arg(n)});
    }
    for (const char *name : WellGeometryPictures) {
        const QString n = QString::fromLatin1(name);
        ImageCollWellGeometry.Add(n, {QStringLiteral(":/images/wellgeometry/%1.svg").arg(n)});
    }
    for (const char *name : DiagnosticPictures) {
        const QString n = QString::fromLatin1(name);
        ImageCollectionDiagnostic.Add(n, {QStringLiteral(":/images/diagnostic/%1.svg").arg(n)});
    }
}

bool TNonVisModul::GetSourceImageSize(const TImageCollection *collection, int index, int &width, int &height)
{
    if (collection == nullptr || index < 0 || index >= collection->Count())
        return false;
    const QStringList &sources = collection->Item(index).SourceImages;
    if (sources.isEmpty())
        return false;
    const QSize size = SourceImageSize(sources.first());
    if (!size.isValid())
        return false;
    // Written only on success; after false the caller's width and height are as before.
    width = size.width();
    height = size.height();
    return true;
}

bool TNonVisModul::GetSourceImageSize(const TImageCollection *collection, const QString &name, int &width,
                                      int &height)
{
    if (collection == nullptr)
        return false;
    // An unknown name arrives as -1 and is refused by the index check there.
    return GetSourceImageSize(collection, collection->IndexOf(name), width, height);
}

TPanelIcons PanelIcons()
{
    if (!NonVisModul)
        return {};
    const TImageCollection &icons = NonVisModul->ImageCollectionMRV;
    // Images points into NonVisModul, so the result may be used only as long as that object
    // exists.
    return {&icons, icons.IndexOf(QStringLiteral("navigate_down")), icons.IndexOf(QStringLiteral("navigate_right"))};
}
