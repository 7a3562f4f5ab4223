/*
 * Builds a Basic script that makes Surfer grid a data file and draw a map of it, then starts a
 * script host on that script. The choices come from a settings section, but file names and unit
 * texts are not stored there, so the caller must set them before Execute. Execute checks its
 * inputs, saves the generated lines unless a custom script is chosen, and passes on script and
 * data file. The grid's name is derived from the data file, so changing DataFilename moves both.
 * The free functions at the end only compose file names and touch no file.
 */
#include "maps/surfer_script.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "model/preferences.h"
#include "platform/cp1252.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/save_file.h"

namespace {

// Shared by loading, saving and ButtonVisibleReg; a different name in one of them would separate
// it from the stored values.
const QString Section = QStringLiteral("Surfer");

// TSurferScript is not a QObject and has no tr of its own, so the translation context is given by
// hand.
QString tr(const char *text) { return QCoreApplication::translate("TSurferScript", text); }

// A text inside a quoted string of the script: a quote is written twice.
QString Quoted(const QString &text)
{
    // replace works in place, hence the copy. The text 5" pipe becomes 5"" pipe, which Basic reads
    // back as one quote; a single one would end the string early.
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return doubled;
}

} // namespace

void TSurferScript::ReadFromRegistry(const TIniFile &ini)
{
    ScripterEXE = ini.ReadString(Section, QStringLiteral("ScripterEXE"), QString());
    CustomScriptname = ini.ReadString(Section, QStringLiteral("CustomScriptname"), QString());
    GriddingMethod = ReadRuledSetting(ini, Section, QStringLiteral("GriddingMethod"), GriddingMethod);
    MapType = ReadRuledSetting(ini, Section, QStringLiteral("MapType"), MapType);
    UseCustomScript = ini.ReadBool(Section, QStringLiteral("UseCustomScript"), false);
    FillContours = ini.ReadBool(Section, QStringLiteral("FillContours"), false);
    // With no stored value this becomes true, although a newly constructed object starts with
    // false.
    AddDateTimeToFilename = ini.ReadBool(Section, QStringLiteral("AddDateTimeToFilename"), true);
    ShowButton = ini.ReadBool(Section, QStringLiteral("ShowButton"), false);
    AxesLabels = ini.ReadBool(Section, QStringLiteral("AxesLabels"), true);
}

// Key names must stay identical to those in ReadFromRegistry, or a saved value is not found again
// on the next load.
void TSurferScript::WriteToRegistry(TIniFile &ini) const
{
    ini.WriteString(Section, QStringLiteral("ScripterEXE"), ScripterEXE);
    ini.WriteString(Section, QStringLiteral("CustomScriptname"), CustomScriptname);
    ini.WriteInteger(Section, QStringLiteral("GriddingMethod"), GriddingMethod);
    ini.WriteInteger(Section, QStringLiteral("MapType"), MapType);
    ini.WriteBool(Section, QStringLiteral("UseCustomScript"), UseCustomScript);
    ini.WriteBool(Section, QStringLiteral("FillContours"), FillContours);
    ini.WriteBool(Section, QStringLiteral("AddDateTimeToFilename"), AddDateTimeToFilename);
    ini.WriteBool(Section, QStringLiteral("ShowButton"), ShowButton);
    ini.WriteBool(Section, QStringLiteral("AxesLabels"), AxesLabels);
}

void TSurferScript::ReadFromRegistry()
{
    const TIniFile ini(UserSettingsFile());
    ReadFromRegistry(ini);
}

void TSurferScript::WriteToRegistry() const
{
    TIniFile ini(UserSettingsFile());
    WriteToRegistry(ini);
    // Comes last, once all values are set, so that they are written to the file together.
    ini.UpdateFile();
}

// Static, so the button's state can be looked up without creating an object and loading the other
// settings.
bool TSurferScript::ButtonVisibleReg()
{
    const TIniFile ini(UserSettingsFile());
    return ini.ReadBool(Section, QStringLiteral("ShowButton"), false);
}

QString TSurferScript::GridFilename() const
{
    // The suffix is what follows the last dot of the file name alone, and the extra character cut
    // off is that dot. "/d/map.v2.txt" gives "/d/map.v2.grd".
    const QFileInfo info(DataFilename);
    const QString suffix = info.suffix();
    // "/d/a.b/data" has no extension: the grid file is "/d/a.b/data.grd".
    const QString base = suffix.isEmpty() ? DataFilename : DataFilename.chopped(suffix.size() + 1);
    return base + QStringLiteral(".grd");
}

// The order of the lines matters to the script: the grid must exist before a map loads it, and the
// plot before shapes are added. Command$ is the script's command line, through which Execute hands
// over the data file.
QStringList TSurferScript::ScriptLines() const
{
    const QString algorithm = GriddingMethod == 2 ? QStringLiteral("srfKriging") : QStringLiteral("srfTriangulation");
    // One text serves both as the output of the gridding and as the input of the map, so the two
    // cannot differ. Passing it to arg together with the algorithm fills both places in one pass,
    // which leaves a "%1" inside a path untouched.
    const QString grid = Quoted(GridFilename());
    QStringList lines{
        QStringLiteral("Sub Main"),
        QStringLiteral("Dim SurferApp As Object"),
        QStringLiteral("Set SurferApp = CreateObject(\"Surfer.Application\")"),
        QStringLiteral("SurferApp.Visible = True"),
        QStringLiteral("SurferApp.GridData3 (DataFile:=Command$, ShowReport:=False, Algorithm:=%1, OutGrid:=\"%2\")")
            .arg(algorithm, grid),
        QStringLiteral("Dim Plot As Object"),
        QStringLiteral("Set Plot = SurferApp.Documents.Add"),
        QStringLiteral("Dim MapFrame As Object"),
    };
    switch (MapType) {
    case 0:
        // Level method, filling and label format belong to the contour layer, not to the frame, so
        // the script first fetches the frame's first overlay.
        lines << QStringLiteral("Set MapFrame = Plot.Shapes.AddContourMap(GridFileName:=\"%1\")").arg(grid)
              << QStringLiteral("Dim ContourLayer As Object") << QStringLiteral("Set ContourLayer = MapFrame.Overlays(1)")
              << QStringLiteral("ContourLayer.LevelMethod = SrfConLevelMethodSimple");
        if (FillContours)
            lines << QStringLiteral("ContourLayer.FillContours = True")
                  << QStringLiteral("ContourLayer.FillForegroundColorMap.LoadPreset(\"Geology2\")");
        // The leading blank separates number and unit: with "m" as unit a label reads "12 m".
        if (AxesLabels)
            lines << QStringLiteral("ContourLayer.LabelFormat.Postfix = \" %1\"").arg(Quoted(StrZUnit));
        break;
    case 1:
        lines << QStringLiteral("Set MapFrame = Plot.Shapes.AddWireframe(GridFileName:=\"%1\")").arg(grid);
        break;
    case 2:
        lines << QStringLiteral("Set MapFrame = Plot.Shapes.AddSurface(GridFileName:=\"%1\")").arg(grid);
        break;
    default:
        break;
    }
    if (AxesLabels) {
        const QString xyUnit = Quoted(StrXYUnit);
        lines << QStringLiteral("Dim Axes As Object") << QStringLiteral("Set Axes = MapFrame.Axes")
              << QStringLiteral("Dim Axis As Object") << QStringLiteral("Set Axis = Axes(\"bottom axis\")")
              << QStringLiteral("Axis.Title = \"x (%1)\"").arg(xyUnit)
              << QStringLiteral("Set Axis = Axes(\"left axis\")")
              << QStringLiteral("Axis.Title = \"y (%1)\"").arg(xyUnit);
        // Only wireframe and surface get a z axis title. On the contour map the z unit appears in
        // the labels' postfix instead.
        if (MapType == 1 || MapType == 2)
            lines << QStringLiteral("Set Axis = Axes(\"z axis\")")
                  << QStringLiteral("Axis.Title = \"%1 (%2)\"").arg(Quoted(StrZText), Quoted(StrZUnit));
    }
    lines << QStringLiteral("End Sub");
    return lines;
}

bool TSurferScript::CheckScripter() const
{
    // isFile also turns down a folder, which a plain existence test would accept.
    if (!ScripterEXE.isEmpty() && QFileInfo(ScripterEXE).isFile())
        return true;
    ShowMessage(tr("The script host \"%1\" was not found. Choose the program under \"Configure Surfer "
                   "Script...\".")
                    .arg(ScripterEXE));
    return false;
}

// Both checks come before anything is written, so a missing host or data file leaves an earlier
// script untouched.
void TSurferScript::Execute()
{
    if (!CheckScripter())
        return;
    if (!QFileInfo(DataFilename).isFile()) {
        ShowMessage(tr("The data file \"%1\" was not found.").arg(DataFilename));
        return;
    }
    QString script = CustomScriptname;
    if (!UseCustomScript) {
        // join puts line ends only between the lines, so one more is added to finish "End Sub". A
        // custom script skips this step and its file is not changed.
        SaveBytesToFile(Scriptname, EncodeWindows1252(ScriptLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        script = Scriptname;
    }
    // The arguments go as a list, so paths with blanks need no quotes here. The order matters: the
    // data file follows the script and so becomes the script's own argument.
    if (!StartDetached(ScripterEXE, {QStringLiteral("-x"), script, DataFilename}))
        ShowMessage(tr("The script host \"%1\" could not be started.").arg(ScripterEXE));
}

// Virtual, so a derived class can replace the launch. True means only that the process started;
// whether the script succeeds is not known here.
bool TSurferScript::StartDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

QString SurferDataFilename(const QString &projectFile, const QString &dataFolder, bool addDateTime,
                           const QDateTime &now)
{
    QString base;
    if (projectFile.isEmpty()) {
        // Joined without a separator, so dataFolder must already end with one;
        // SurferScriptFilename expects the same.
        base = dataFolder + QStringLiteral("MrvData");
    } else {
        const QString suffix = QFileInfo(projectFile).suffix();
        base = suffix.isEmpty() ? projectFile : projectFile.chopped(suffix.size() + 1);
    }
    // The stamp ends at seconds, so two hand-overs of a project within one second get the same
    // name.
    if (addDateTime)
        base += now.toString(QStringLiteral("_yyyy_MM_dd_hh_mm_ss"));
    // The comparison ignores case because some file systems do: "Site.TXT" would yield "Site.txt",
    // the same file there, and becomes "Site_grid.txt". With a time stamp the names already
    // differ.
    QString name = base + QStringLiteral(".txt");
    // A project saved as ".txt" would otherwise be overwritten by its grid.
    if (name.compare(projectFile, Qt::CaseInsensitive) == 0)
        name = base + QStringLiteral("_grid.txt");
    return name;
}

// The name is fixed, so each generated script in a folder replaces the one before.
QString SurferScriptFilename(const QString &dataFolder) { return dataFolder + QStringLiteral("Mrv2Srf.bas"); }
