#include "mappage/map_page_logic.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <tuple>
#include <utility>

#include "analysis/test_obj.h"
#include "controls/typed_number_check.h"
#include "maps/contour_map.h"
#include "maps/map_dialogs.h"
#include "maps/tile_server.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/stream_font.h"
#include "model/units.h"
#include "platform/prompts.h"

namespace {

QString tr(const char *text) { return QCoreApplication::translate("TMapPage", text); }

TMapBarRow Row(TControlType type, const QString &caption, const QString &hint, const QString &text = QString())
{
    TMapBarRow row;
    row.Type = type;
    row.Caption = caption;
    row.Hint = hint;
    row.Text = text;
    return row;
}

TMapBarRow Check(const QString &caption, const QString &hint, bool checked)
{
    TMapBarRow row = Row(TControlType::ctCheckBox, caption, hint);
    row.Checked = checked;
    return row;
}

TMapBarRow ColorRow(const QString &caption, const QString &hint, TColor color)
{
    TMapBarRow row = Row(TControlType::ctColorBox, caption, hint);
    row.Color = color;
    return row;
}

TMapBarRow Button(const QString &caption, const QString &hint, int tag, const QString &text = QStringLiteral("..."))
{
    TMapBarRow row = Row(TControlType::ctButton, caption, hint, text);
    row.Tag = tag;
    return row;
}

TMapBarRow AutoCombo(const QString &caption)
{
    TMapBarRow row = Row(TControlType::ctCombo, caption, tr("Map size in the printed report"), tr("Auto"));
    row.Items = {tr("Auto")};
    return row;
}

// An integer of a row, or none.
bool RowInt(const TMapBarRow &row, int &value) { return TryStrToInt(row.Text.trimmed(), value); }

// A finite number of a row in the user's number format, or none.
bool RowNumber(const TMapBarRow &row, double &value)
{
    double v = 0;
    if (!TryStrToFloat(row.Text.trimmed(), v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace

// A row of the bar that holds a whole number with a rule of its own.
struct TMapPage::TRangedRow {
    int Tag = 0, Row = 0;
    std::string_view Rule;
    int (*Get)(const TProject &) = nullptr;
    void (*Set)(TProject &, int) = nullptr;
};

QSize AutoMapSize(const TMapPageMetrics &m, int wellCount)
{
    const int width = m.PaperWidth - m.Margin.left() - m.Margin.right();
    int height = m.PaperHeight - m.Margin.top() - m.Margin.bottom() - m.PageHeaderHeight;
    if (m.MapHeaderVisible)
        height -= m.MapHeaderHeight;
    if (m.MapWithWells && wellCount <= 15)
        height -= m.WellsRowHeight * (wellCount + 1);
    return {width, height};
}

QSize AutoMapSize(const TMapPageMetrics &metrics, const TProject &project)
{
    // The scale bar and the axis coordinates stand beside the map, inside
    // the page's frame; their room depends on the map's height (the numbers
    // of its y axis), which is settled first.
    QSize size = AutoMapSize(metrics, project.Wells()->Count());
    const QMargins room = project.MapAxesRoom();
    size -= QSize(room.left() + room.right(), room.top() + room.bottom());
    return size.expandedTo(QSize(100, 100));
}

bool SettleAutoMapSize(TProject &project, const TMapPageMetrics &metrics, bool cutFixed)
{
    const QSize before(project.MapWidth(), project.MapHeight());
    // The room of the axis numbers follows the size it leaves: settled
    // again until it stays (the widest number of the y axis, the last of
    // the x axis). A side set by hand is drawn at its size where the page
    // holds it, else at the room the page leaves (a paper made smaller,
    // axis labels or a scale bar turned on after the size was set): the
    // map never runs off its paper.
    for (int round = 0; round < 3; ++round) {
        const QSize room = AutoMapSize(metrics, project);
        const auto side = [cutFixed](bool isAuto, int set, int roomSide) {
            return isAuto ? roomSide : cutFixed ? std::min(set, roomSide) : set;
        };
        const QSize drawn(side(project.MapWidthAuto(), project.MapWidthSet(), room.width()),
                          side(project.MapHeightAuto(), project.MapHeightSet(), room.height()));
        if (drawn == QSize(project.MapWidth(), project.MapHeight()))
            break;
        project.SetAutoMapWidth(drawn.width());
        project.SetAutoMapHeight(drawn.height());
    }
    return QSize(project.MapWidth(), project.MapHeight()) != before;
}

QString MapSizeCutText(const TProject &project, const QString &widthCaption, const QString &heightCaption)
{
    QStringList lines;
    const auto cut = [&](bool isAuto, int set, int drawn, const QString &caption) {
        if (!caption.isEmpty() && !isAuto && drawn < set)
            lines << QCoreApplication::translate("TMapPage", "%1: %2 mm does not fit on the paper of the report; "
                                                             "the site plan is drawn %3 mm, the most the page holds.")
                         .arg(caption, QString::number(set / 10), QString::number(drawn / 10));
    };
    cut(project.MapWidthAuto(), project.MapWidthSet(), project.MapWidth(), widthCaption);
    cut(project.MapHeightAuto(), project.MapHeightSet(), project.MapHeight(), heightCaption);
    return lines.join(QLatin1Char('\n'));
}

TMapPage::TMapPage(TMapPageHooks hooks) : FHooks(std::move(hooks)) { BuildPanels(); }

void TMapPage::BuildPanels()
{
    using enum TControlType;
    const QString origin = tr("Origin (lower left corner)");
    Panels = {
        {tr("Dimensions in report"), MapBarPanel::Dimensions, 85, false,
         {AutoCombo(tr("Width [mm]")), AutoCombo(tr("Height [mm]"))}},
        {tr("Coordinate system"), MapBarPanel::Coordinates, 120, true,
         {Row(ctEditReturn, tr("Scale 1:"), {}, QStringLiteral("1000")),
          Row(ctEditReturn, tr("x-Minimum [%s]"), origin, QStringLiteral("0")),
          Row(ctEditReturn, tr("y-Minimum [%s]"), origin, QStringLiteral("0")),
          Row(ctEditReturn, tr("UTM zone"), tr("The 2 digit number of the UTM zone, range 1 to 60"),
              QStringLiteral("0")),
          Check(tr("Northern hemisphere"), {}, true)}},
        {tr("Appearance"), MapBarPanel::Appearance, 120, true,
         {Row(ctEdit, tr("Symbol Size"), tr("Size of the well symbol"), QStringLiteral("10")),
          ColorRow(tr("Symbol Color"), tr("Color of the well symbol"), 0xDCF8FF),
          Button(tr("Font"), tr("Font well labeling"), MapBarButton::Font, QStringLiteral("Arial")),
          Check(tr("Hide background"), tr("White background for well labeling"), true),
          Check(tr("Axis labels"), tr("Show coordinates on axes in the report"), false),
          Check(tr("Scalebar"), tr("Show scalebar in the report"), false),
          ColorRow(tr("Streamline color"), tr("Color of the stream lines"), 0xED9564),
          Row(ctEdit, tr("Streamline width"), tr("Width of the streamlines"), QStringLiteral("5"))}},
        {tr("Map Image"), MapBarPanel::MapImage, 120, true,
         {Check(tr("Show"), tr("Show the map image"), true),
          Button(tr("Georeference..."), {}, MapBarButton::Georeference),
          Button(tr("Tile server settings"), {}, MapBarButton::TileServer),
          Row(ctEdit, tr("Tile server zoom level"), tr("zoom level of the tiles"), QStringLiteral("13")),
          Row(ctEdit, tr("Copyright annotation"), {}, QStringLiteral("Copyright"))}},
        {tr("Groundwater surface"), MapBarPanel::Surface, 120, false,
         {Button(tr("Data Series..."), tr("Select analysis to obtain test and aquifer parameters"),
                 MapBarButton::DataSeries),
          Check(tr("Contouring"), {}, false), Check(tr("Color shading"), {}, false),
          Check(tr("Hydraulic head"), tr("Display surface instead of drawdown"), false),
          Button(tr("Contour Settings..."), {}, MapBarButton::ContourSettings),
          Button(tr("Regional flow..."), {}, MapBarButton::RegionalFlow),
          Button(tr("Seed points..."), {}, MapBarButton::SeedPoints)}},
    };
    // The rules of the rows that hold numbers.
    const std::tuple<int, int, std::string_view> ruled[] = {
        {MapBarPanel::Dimensions, 0, "map.size"},        {MapBarPanel::Dimensions, 1, "map.size"},
        {MapBarPanel::Coordinates, 0, "map.scale"},      {MapBarPanel::Coordinates, 1, "map.coordinate"},
        {MapBarPanel::Coordinates, 2, "map.coordinate"}, {MapBarPanel::Coordinates, 3, "map.utmZone"},
        {MapBarPanel::Appearance, 0, "map.symbolSize"},  {MapBarPanel::Appearance, 7, "map.streamlineWidth"},
        {MapBarPanel::MapImage, 3, "map.tileZoom"},
    };
    for (const auto &[tag, row, rule] : ruled)
        Panel(tag).Rows.at(size_t(row)).Rule = rule;
}

TConvType TMapPage::MapUnit() const
{
    const TTest *test = FProject ? FProject->ActiveTest() : nullptr;
    return test ? test->Unit_LMap() : Units::m;
}

void TMapPage::ShowMapSettings()
{
    if (!FProject)
        return;
    TestItems.clear();
    for (int i = 0; i < FProject->Count(); ++i) {
        TTest *test = FProject->Test(i);
        TestItems.push_back({test->Name(), test, test->ShowInMap()});
    }
    FillDimensions();

    TMapBarPanel &coordinates = Panel(MapBarPanel::Coordinates);
    coordinates.Rows[0].Text = QString::number(FProject->MapScale());
    FillOrigin();
    coordinates.Rows[3].Text = FProject->UTMZone() < 1 ? QString() : QString::number(FProject->UTMZone());
    coordinates.Rows[4].Checked = FProject->NorthernHemisphere();

    TMapBarPanel &appearance = Panel(MapBarPanel::Appearance);
    const TVXMapWithStreamLines &map = *FProject->ContourMap();
    appearance.Rows[0].Text = QString::number(FProject->MapSymbolSize());
    // A symbol the map's frame no longer holds (the map or its paper became
    // smaller) is drawn at the most the frame holds, and its row says so.
    appearance.Rows[0].Hint = tr("Size of the well symbol");
    if (FProject->MapSymbolDrawn() < FProject->MapSymbolSize())
        appearance.Rows[0].Hint +=
            QLatin1Char('\n') + tr("%1: %2 is larger than the site plan's frame holds; the wells are drawn at %3, "
                                   "the most the frame holds.")
                                    .arg(appearance.Rows[0].Caption)
                                    .arg(FProject->MapSymbolSize())
                                    .arg(FProject->MapSymbolDrawn());
    appearance.Rows[1].Color = FProject->MapSymbolColor();
    appearance.Rows[2].Text = FProject->MapFont().FontName();
    appearance.Rows[3].Checked = FProject->MapDeleteBackground();
    appearance.Rows[4].Checked = map.AxisLabels();
    appearance.Rows[5].Checked = FProject->ShowScalebar();
    appearance.Rows[6].Color = FProject->StreamLineColor();
    appearance.Rows[7].Text = QString::number(FProject->StreamLineWidth());

    TMapBarPanel &image = Panel(MapBarPanel::MapImage);
    image.Rows[0].Checked = FProject->MapShowImage();
    FillTileZoom();
    image.Rows[4].Text = FProject->MapCopyright();

    TMapBarPanel &surface = Panel(MapBarPanel::Surface);
    surface.Rows[1].Checked = map.ShowContours();
    surface.Rows[2].Checked = map.ShowColors();
    surface.Rows[3].Checked = FProject->Show_GWS();
}

void TMapPage::FillDimensions()
{
    // The rows show the size the map is drawn at: a size set by hand that
    // the paper does not hold shows the size drawn, and its hint says so.
    SettleFixedMapSize();
    const QSize autoSize = AutoMapSize(FHooks.Metrics ? FHooks.Metrics() : TMapPageMetrics{}, *FProject);
    TMapBarPanel &p = Panel(MapBarPanel::Dimensions);
    const auto text = [](bool isAuto, int autoSize, int size) {
        return isAuto ? Format(tr("Auto (%d mm)"), {autoSize / 10}) : QString::number(size / 10);
    };
    p.Rows[0].Text = text(FProject->MapWidthAuto(), autoSize.width(), FProject->MapWidth());
    p.Rows[1].Text = text(FProject->MapHeightAuto(), autoSize.height(), FProject->MapHeight());
    p.Rows[0].Hint = MapSizeCutText(*FProject, p.Rows[0].Caption, QString());
    p.Rows[1].Hint = MapSizeCutText(*FProject, QString(), p.Rows[1].Caption);
    for (TMapBarRow &row : p.Rows)
        if (row.Hint.isEmpty())
            row.Hint = tr("Map size in the printed report");
}

void TMapPage::SettleFixedMapSize()
{
    // An automatic side is settled where the map is drawn; a side set by
    // hand is settled here too, so that what the rows say is what the
    // paper holds. The grid spans the map: it follows a size that changed.
    if (FProject && !(FProject->MapWidthAuto() && FProject->MapHeightAuto()) && SettleMapSize())
        FProject->PrepareContourMap();
}

QString TMapPage::MapSizeCut()
{
    if (!FProject)
        return {};
    SettleFixedMapSize();
    const TMapBarPanel &p = Panel(MapBarPanel::Dimensions);
    return MapSizeCutText(*FProject, p.Rows[0].Caption, p.Rows[1].Caption);
}

void TMapPage::SayMapSizeCut()
{
    // Said once for each new cut: a map that stays cut is not told again
    // with every change of the bar.
    const QString cut = MapSizeCut();
    if (!cut.isEmpty() && cut != FToldCut)
        Prompts().MessageDlg(cut, TMsgDlgType::mtInformation, mbOK);
    FToldCut = cut;
}

void TMapPage::FillOrigin()
{
    TMapBarPanel &p = Panel(MapBarPanel::Coordinates);
    const TConvType unit = MapUnit();
    const QString unitName = ConvTypeToDescription(unit);
    p.Rows[1].Text = FormatFloat(u"0.##", Convert(FProject->MapXOrigin(), Units::m, unit));
    p.Rows[2].Text = FormatFloat(u"0.##", Convert(FProject->MapYOrigin(), Units::m, unit));
    p.Rows[1].Caption = tr("x-Minimum [%s]").replace(QLatin1String("%s"), unitName);
    p.Rows[2].Caption = tr("y-Minimum [%s]").replace(QLatin1String("%s"), unitName);
}

void TMapPage::ShowMapOrigin(double dx, double dy)
{
    if (!FProject)
        return;
    FProject->SetMapXOrigin(FProject->MapXOrigin() - dx);
    FProject->SetMapYOrigin(FProject->MapYOrigin() - dy);
    if (FHooks.Repaint)
        FHooks.Repaint();
    FillOrigin();
}

void TMapPage::OnChangeMapPanel(int tag, int typingRow)
{
    if (!FProject || tag < 0 || tag >= int(Panels.size()))
        return;
    TProject &P = *FProject;
    const std::vector<TMapBarRow> &rows = Panel(tag).Rows;
    QStringList refused;
    switch (tag) {
    case MapBarPanel::Dimensions: {
        // A number is the size in millimetres; anything else (such as "Auto"
        // or the automatic size shown) and sizes below 10 mm mean automatic.
        // A size set by hand fits on the paper in use: at most the room the
        // automatic size takes (the paper within its margins, less the
        // room of the axis numbers and the scale bar); a larger one is
        // refused and the size in force stays.
        if (typingRow >= 0 && !FSizeBefore.Held)
            FSizeBefore = {true, P.MapWidthSet(), P.MapHeightSet(), P.MapWidthAuto(), P.MapHeightAuto()};
        const QSize room = FHooks.Metrics ? AutoMapSize(FHooks.Metrics(), P)
                                          : QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
        const auto size = [&](const TMapBarRow &row, int roomTenths, bool isAuto, int drawn, auto setSize,
                              auto setAuto) {
            // A side set by hand whose row still shows the size it is drawn
            // at was not changed: a cut size keeps the size set for a larger
            // paper, and the other side's change is not refused for it.
            if (!isAuto && row.Text.trimmed() == QString::number(drawn / 10))
                return;
            int mm = 0;
            if (TryStrToInt(row.Text.trimmed(), mm) && mm < std::numeric_limits<int>::max() / 10) {
                TValueRange range = ValueRule("map.size").Range;
                range.Max = std::min(range.Max, std::floor(roomTenths / 10.0) * 10);
                if (mm * 10 >= range.Min && !range.Contains(mm * 10)) {
                    refused << RangeProblem(row.Caption, row.Text, mm,
                                            TValueRange::Between(range.Min / 10, range.Max / 10));
                    return;
                }
                setSize(mm * 10);
                setAuto(mm * 10 < range.Min);
            } else {
                setAuto(true);
            }
        };
        size(rows[0], room.width(), P.MapWidthAuto(), P.MapWidth(), [&](int v) { P.SetMapWidth(v); },
             [&](bool a) { P.SetMapWidthAuto(a); });
        size(rows[1], room.height(), P.MapHeightAuto(), P.MapHeight(), [&](int v) { P.SetMapHeight(v); },
             [&](bool a) { P.SetMapHeightAuto(a); });
        FSizeRefusal.clear();
        if (typingRow >= 0 && !refused.isEmpty()) {
            FSizeRefusal = refused.join(QLatin1Char('\n'));
            refused.clear();
        }
        PrepareContours();
        break;
    }
    case MapBarPanel::Coordinates:
        refused = TakeCoordinates();
        PrepareContours();
        break;
    case MapBarPanel::Appearance:
        refused = TakeRangedRows(tag, typingRow);
        P.SetMapSymbolColor(rows[1].Color);
        P.SetMapDeleteBackground(rows[3].Checked);
        // The axis labels and the scale bar take room beside the map: the
        // map's size follows the room they leave (below).
        P.ContourMap()->SetAxisLabels(rows[4].Checked);
        P.SetShowScalebar(rows[5].Checked);
        P.SetStreamLineColor(rows[6].Color);
        break;
    case MapBarPanel::MapImage:
        P.SetMapShowImage(rows[0].Checked);
        // A level the tile server does not offer keeps the one in force.
        refused = TakeRangedRows(tag, typingRow);
        P.SetMapCopyright(rows[4].Text);
        break;
    case MapBarPanel::Surface: {
        // A ticked box draws what it names at once: the contour map is
        // prepared for the new surface (a map without contours and shading
        // keeps no lines, so ticking one must build them).
        TVXMapWithStreamLines &map = *P.ContourMap();
        const bool ticked = (rows[1].Checked && !map.ShowContours()) || (rows[2].Checked && !map.ShowColors()) ||
                            (rows[3].Checked && !P.Show_GWS());
        map.SetShowContours(rows[1].Checked);
        map.SetShowColors(rows[2].Checked);
        P.SetShow_GWS(rows[3].Checked);
        PrepareContours();
        if (FHooks.Repaint)
            FHooks.Repaint();
        Changed();
        ShowMapSettings();
        // A box ticked for a source without drawdown is told why nothing
        // shows.
        if (ticked)
            SayWhyNoDrawdown();
        return;
    }
    }
    if (FHooks.Repaint)
        FHooks.Repaint();
    Changed();
    // The rows hold what the project took. The view shows them at once in
    // every row but the one being typed into, which keeps what the user
    // types and shows what was taken when the user leaves it.
    ShowMapSettings();
    if (!refused.isEmpty()) {
        // The rows show the values held before the message names the refusal.
        ShowPanelChanged(tag);
        Prompts().MessageDlg(refused.join(QLatin1Char('\n')), TMsgDlgType::mtError, mbOK);
    }
    // A size set by hand that the room left by a box just ticked no longer
    // holds is drawn smaller, and the rows of its size say so; the user
    // hears of it once the act is done.
    if (tag == MapBarPanel::Appearance && typingRow < 0) {
        ShowPanelChanged(MapBarPanel::Dimensions);
        SayMapSizeCut();
    }
    // A map window moved off the drawdown, or shrunk away from it, is told
    // why it shows none: once the user has left the row typed into, so that
    // the note takes none of the keys still to come.
    if (tag == MapBarPanel::Dimensions || tag == MapBarPanel::Coordinates) {
        if (typingRow >= 0)
            FNoteDue = true;
        else
            SayNewNoDrawdown();
    }
}

void TMapPage::SetProject(TProject *project)
{
    // Notes told and typing seen belong to the project they were about.
    if (project != FProject) {
        FToldNote.clear();
        FToldCut.clear();
        FTyped = TTypedRow{};
        FNoteDue = false;
    }
    FProject = project;
}

void TMapPage::RowLeft(int tag, int row)
{
    const TSizeBefore before = std::exchange(FSizeBefore, TSizeBefore{});
    if (tag == MapBarPanel::Dimensions && !FSizeRefusal.isEmpty()) {
        const QString refusal = std::exchange(FSizeRefusal, QString());
        if (FProject && before.Held) {
            FProject->SetMapWidth(before.Width);
            FProject->SetMapWidthAuto(before.WidthAuto);
            FProject->SetMapHeight(before.Height);
            FProject->SetMapHeightAuto(before.HeightAuto);
            PrepareContours();
            if (FHooks.Repaint)
                FHooks.Repaint();
            Changed();
        }
        // The rows show the size in force before the message names the
        // refusal.
        ShowMapSettings();
        ShowPanelChanged(tag);
        Prompts().MessageDlg(refusal, TMsgDlgType::mtError, mbOK);
    }
    if (FTyped.Tag == tag && FTyped.Row == row) {
        const TTypedRow typed = std::exchange(FTyped, TTypedRow{});
        std::size_t count = 0;
        const TRangedRow *ranged = RangedRows(count);
        for (std::size_t k = 0; FProject && !typed.Problem.isEmpty() && k < count; ++k) {
            const TRangedRow &r = ranged[k];
            if (r.Tag != tag || r.Row != row)
                continue;
            // The text was refused: the value from before the typing holds,
            // not the part of the text that read as a number.
            if (r.Get(*FProject) != typed.Before) {
                r.Set(*FProject, typed.Before);
                if (FHooks.Repaint)
                    FHooks.Repaint();
                Changed();
            }
            ShowMapSettings();
            ShowPanelChanged(tag);
            Prompts().MessageDlg(typed.Problem, TMsgDlgType::mtError, mbOK);
        }
    }
    if (std::exchange(FNoteDue, false))
        SayNewNoDrawdown();
}

const TMapPage::TRangedRow *TMapPage::RangedRows(std::size_t &count)
{
    static const TMapPage::TRangedRow rows[] = {
        {MapBarPanel::Appearance, 0, "map.symbolSize", [](const TProject &p) { return p.MapSymbolSize(); },
         [](TProject &p, int v) { p.SetMapSymbolSize(v); }},
        {MapBarPanel::Appearance, 7, "map.streamlineWidth", [](const TProject &p) { return p.StreamLineWidth(); },
         [](TProject &p, int v) { p.SetStreamLineWidth(v); }},
        {MapBarPanel::MapImage, 3, "map.tileZoom", [](const TProject &p) { return p.TilesDetailsLevel(); },
         [](TProject &p, int v) { p.SetTilesDetailsLevel(v); }},
    };
    count = std::size(rows);
    return rows;
}

QString TMapPage::RangedRowProblem(const TRangedRow &ranged) const
{
    const TMapBarRow &row = Panels.at(std::size_t(ranged.Tag)).Rows.at(std::size_t(ranged.Row));
    // A row that shows the value held was not edited: a value a file brought
    // stays as it loaded.
    if (row.Text.trimmed() == QString::number(RangedShown(ranged)))
        return {};
    TDialogNumber number;
    number.Field = row.Caption;
    number.Whole = true;
    number.Range = ValueRule(ranged.Rule).Range;
    // The well symbol with its cross lies inside the map's frame: its
    // radius is at most what the frame's shorter side holds.
    if (ranged.Rule == "map.symbolSize")
        number.Range.Max = std::min(number.Range.Max, double(FProject->MapSymbolMost()));
    if (ranged.Rule == "map.tileZoom")
        if (const TVXTileServer *server = FHooks.TileServer ? FHooks.TileServer() : nullptr) {
            // The levels the tile server in force offers.
            number.Range.Min = std::max(number.Range.Min, double(server->ZoomMin()));
            number.Range.Max = std::min(number.Range.Max, double(server->ZoomMax()));
        }
    return DialogNumberProblem(number, row.Text);
}

int TMapPage::RangedShown(const TRangedRow &ranged) const
{
    return ranged.Rule == "map.tileZoom" ? TileZoomInForce() : ranged.Get(*FProject);
}

int TMapPage::TileZoomInForce() const
{
    const TVXTileServer *server = FHooks.TileServer ? FHooks.TileServer() : nullptr;
    return server ? server->LevelInForce(FProject->TilesDetailsLevel()) : FProject->TilesDetailsLevel();
}

void TMapPage::FillTileZoom()
{
    TMapBarRow &row = Panel(MapBarPanel::MapImage).Rows[3];
    const int level = TileZoomInForce();
    row.Text = QString::number(level);
    row.Hint = tr("zoom level of the tiles");
    const TVXTileServer *server = FHooks.TileServer ? FHooks.TileServer() : nullptr;
    if (server && level != FProject->TilesDetailsLevel())
        row.Hint += QLatin1Char('\n') + tr("The project's zoom level %1 lies outside the levels %2 to %3 that the "
                                          "tile server offers: the map image uses level %4.")
                                           .arg(FProject->TilesDetailsLevel())
                                           .arg(server->ZoomMin())
                                           .arg(server->ZoomMax())
                                           .arg(level);
}

QStringList TMapPage::TakeRangedRows(int tag, int typingRow)
{
    QStringList refused;
    std::size_t count = 0;
    const TRangedRow *ranged = RangedRows(count);
    for (std::size_t k = 0; k < count; ++k) {
        const TRangedRow &r = ranged[k];
        if (r.Tag != tag)
            continue;
        const bool typing = r.Row == typingRow;
        if (typing && (FTyped.Tag != tag || FTyped.Row != r.Row))
            FTyped = {tag, r.Row, r.Get(*FProject), QString()};
        const QString problem = RangedRowProblem(r);
        int value = 0;
        // A row that shows the value in force writes nothing: a tile level
        // the server does not offer stays with the project until the user
        // sets another.
        if (problem.isEmpty() && RowInt(Panel(tag).Rows[std::size_t(r.Row)], value) && value != RangedShown(r) &&
            value != r.Get(*FProject))
            r.Set(*FProject, value);
        if (typing)
            FTyped.Problem = problem;
        else if (!problem.isEmpty())
            refused << problem;
    }
    return refused;
}

void TMapPage::SayWhyNoDrawdown()
{
    if (!FProject)
        return;
    FToldNote = FProject->ContourNote();
    if (FToldNote.isEmpty())
        return;
    const TVXMapWithStreamLines &map = *FProject->ContourMap();
    if (map.ShowContours() || map.ShowColors())
        Prompts().MessageDlg(FToldNote, TMsgDlgType::mtInformation, mbOK);
}

void TMapPage::SayNewNoDrawdown()
{
    if (FProject && FProject->ContourNote() != FToldNote)
        SayWhyNoDrawdown();
}

QString TMapPage::EmptyGridText()
{
    if (!FProject->ContourGridEmpty())
        return QString();
    return FProject->ContourNote().isEmpty() ? tr("The map's grid holds one value everywhere: there are no contours.")
                                             : FProject->ContourNote();
}

QString TMapPage::NeitherContoursNorShadingText()
{
    return tr("The map shows neither contours nor color shading: its grid is computed while \"Contouring\" or "
              "\"Color shading\" is ticked.");
}

QString TMapPage::NoContourLinesReason()
{
    const TVXMapWithStreamLines &map = *FProject->ContourMap();
    if (!map.ShowContours())
        return tr("Contour lines are drawn while \"Contouring\" is ticked.");
    if (FProject->ContourGridEmpty())
        PrepareContours();
    const QString empty = EmptyGridText();
    return empty.isEmpty() ? tr("No contour level lies within the values of the map's grid.") : empty;
}

QString TMapPage::StreamlinesNeedHeadText()
{
    return tr("Stream lines follow the hydraulic head: they are drawn while \"Hydraulic head\" is ticked together "
              "with \"Contouring\" or \"Color shading\".");
}

void TMapPage::SayStreamlinesNeedHead()
{
    const TVXMapWithStreamLines &map = *FProject->ContourMap();
    if (!FProject->Show_GWS() || (!map.ShowContours() && !map.ShowColors()))
        Prompts().MessageDlg(StreamlinesNeedHeadText(), TMsgDlgType::mtInformation, mbOK);
}

QStringList TMapPage::TakeCoordinates()
{
    TProject &P = *FProject;
    const std::vector<TMapBarRow> &rows = Panel(MapBarPanel::Coordinates).Rows;
    QStringList refused;
    // A text that is no number (a word, a decimal mark the user's format
    // does not read) is refused with the row named, never dropped: the row
    // shows the value held again and the message says why.
    // A row that shows what the project holds was not typed into, nor is
    // an empty UTM zone row where no zone is set: both are left as they are.
    // The row's name in a message: its caption without the colon of
    // "Scale 1:", which the message adds itself.
    const auto field = [](const TMapBarRow &row) {
        return row.Caption.endsWith(QLatin1Char(':')) ? row.Caption.chopped(1) : row.Caption;
    };
    const auto notANumber = [&](const TMapBarRow &row, bool whole, const QString &held, bool emptyAllowed = false) {
        if (row.Text == held || (emptyAllowed && row.Text.trimmed().isEmpty()))
            return false;
        TDialogNumber number;
        number.Field = field(row);
        number.Whole = whole;
        if (QString problem = DialogNumberProblem(number, row.Text); !problem.isEmpty()) {
            refused << problem;
            return true;
        }
        return false;
    };
    // A whole number of a row through its rule: a scale above 0 (the map
    // divides by it), a UTM zone up to 60.
    const auto ruled = [&](const TMapBarRow &row, std::string_view rule, int held, bool emptyAllowed, auto set) {
        int i = 0;
        if (notANumber(row, true, QString::number(held), emptyAllowed) || !RowInt(row, i))
            return;
        if (QString problem = ValueRuleProblem(rule, field(row), row.Text, i); !problem.isEmpty())
            refused << problem;
        else
            set(i);
    };
    ruled(rows[0], "map.scale", P.MapScale(), false, [&](int v) { P.SetMapScale(v); });
    const TConvType unit = MapUnit();
    const auto origin = [&](double metres) { return FormatFloat(u"0.##", Convert(metres, Units::m, unit)); };
    double v = 0;
    if (!notANumber(rows[1], false, origin(P.MapXOrigin())) && RowNumber(rows[1], v))
        P.SetMapXOrigin(Convert(v, unit, Units::m));
    if (!notANumber(rows[2], false, origin(P.MapYOrigin())) && RowNumber(rows[2], v))
        P.SetMapYOrigin(Convert(v, unit, Units::m));
    ruled(rows[3], "map.utmZone", P.UTMZone(), P.UTMZone() < 1, [&](int v) { P.SetUTMZone(v); });
    P.SetNorthernHemisphere(rows[4].Checked);
    return refused;
}

void TMapPage::SetDrawMapEvent()
{
    FProject->DoDrawMap = [this](TObject *) { DoDrawMap(); };
}

void TMapPage::OnClickBtnMapPanel(int tag)
{
    if (!FProject)
        return;
    switch (tag) {
    case MapBarButton::Font:
        if (FProject->MapFont().Edit() == mrOk) {
            Panel(MapBarPanel::Appearance).Rows[2].Text = FProject->MapFont().FontName();
            DoDrawMap();
        }
        break;
    case MapBarButton::Georeference:
        if (FProject->MapImage()) {
            if (FProject->GeoRefMapImage(MapUnit()))
                DoDrawMap();
        } else if (Prompts().MessageDlg(NoMapImageQuestion(), TMsgDlgType::mtInformation, mbYes | mbNo | mbCancel)
                       == mrYes
                   && FHooks.OpenMapImage) {
            FHooks.OpenMapImage();
        }
        break;
    case MapBarButton::TileServer:
        if (FHooks.TileServerSettings)
            FHooks.TileServerSettings();
        break;
    case MapBarButton::DataSeries: {
        // The dialog's Apply button draws the map through the project's
        // event; OK applies the same way. A source without drawdown is told
        // at once.
        FProject->DoDrawMap = [this](TObject *) {
            DoDrawMap();
            SayWhyNoDrawdown();
        };
        TContourLinesEdit edit;
        if (FProject->ExecContourLineDlg(edit))
            FProject->OnClickApplyInMap(edit);
        SetDrawMapEvent();
        break;
    }
    case MapBarButton::ContourSettings: {
        SetDrawMapEvent();
        TMapAppearanceEdit edit;
        if (FProject->EditMapAppearance(edit)) {
            FProject->OnClickApplyInMapAppearance(edit);
            // The bar's boxes show what the dialog ticked (contour lines,
            // colour shading).
            ShowMapSettings();
            ShowPanelChanged(MapBarPanel::Surface);
            // Levels that draw nothing over the map's values are told.
            SayNewNoDrawdown();
        }
        break;
    }
    case MapBarButton::RegionalFlow:
        MapGWSEditExecute();
        break;
    case MapBarButton::SeedPoints:
        if (FProject->Edit_AutoSeed()) {
            DoDrawMap();
            // The seeds take effect only on the head.
            SayStreamlinesNeedHead();
        }
        break;
    default:
        break;
    }
}

void TMapPage::CLBTestsInMapClickCheck(int index, bool checked)
{
    if (!FProject || index < 0 || index >= int(TestItems.size()))
        return;
    TestItems[size_t(index)].Checked = checked;
    TestItems[size_t(index)].Test->SetShowInMap(checked);
    Changed();
    if (FHooks.Repaint)
        FHooks.Repaint();
}

void TMapPage::PrepareContours()
{
    if (!FProject)
        return;
    // The grid spans the map: its size is settled first.
    SettleMapSize();
    FProject->PrepareContourMap();
}

void TMapPage::DoDrawMap()
{
    Changed();
    PrepareContours();
    if (FHooks.Repaint)
        FHooks.Repaint();
}

void TMapPage::MapGWSEditExecute()
{
    if (!FProject)
        return;
    SetDrawMapEvent();
    if (FProject->Edit_GWS())
        DoDrawMap();
}

bool TMapPage::ExportGridEnabled() const { return FProject && FProject->ContourAnalysisDatalist(); }

QString TMapPage::NoMapImageQuestion()
{
    return tr("No Map image loaded yet. Do you want to open a Map image file now?");
}

void TMapPage::Changed()
{
    if (FHooks.SetChanged)
        FHooks.SetChanged();
}
