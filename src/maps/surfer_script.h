#pragma once
// The hand-over of the site map's grid to an outside contouring program: the
// settings of the hand-over (section "Surfer" of the user settings), the
// script that grids the data file again and draws a contour, wireframe or
// surface map with axis titles, and the start of the script host with the
// script and the data file. The data file itself is the contour map's grid
// export, written by the caller before Execute.
#include <QDateTime>
#include <QString>
#include <QStringList>

class TIniFile;

class TSurferScript {
public:
    TSurferScript() = default;
    virtual ~TSurferScript() = default;

    QString ScripterEXE;        // the script host program
    QString Scriptname;         // the script Execute writes
    int GriddingMethod = 1;     // 2 = kriging, any other = triangulation
    bool FillContours = false;  // fill the contour map with a colour preset
    QString CustomScriptname;   // a script supplied by the user
    bool UseCustomScript = false;
    QString DataFilename;
    bool AddDateTimeToFilename = false;
    int MapType = 0;            // 0 contour map, 1 wireframe, 2 surface
    bool ShowButton = false;    // the main window offers the command
    bool AxesLabels = true;     // axis titles and a label postfix
    QString StrXYUnit;
    QString StrZUnit;
    QString StrZText;

    // The nine stored values, in this order: "ScripterEXE",
    // "CustomScriptname", "GriddingMethod", "MapType", "UseCustomScript",
    // "FillContours", "AddDateTimeToFilename", "ShowButton", "AxesLabels".
    void ReadFromRegistry(const TIniFile &ini);
    void WriteToRegistry(TIniFile &ini) const;
    // The same on the user settings file; writing raises EWriteError when
    // the file cannot be written.
    void ReadFromRegistry();
    void WriteToRegistry() const;
    // "ShowButton" of the user settings, false when missing.
    static bool ButtonVisibleReg();

    // The script's lines as Execute writes them (without line ends).
    QStringList ScriptLines() const;
    // The grid file the script writes: DataFilename with ".grd" in place of
    // its extension.
    QString GridFilename() const;
    // Writes the script (unless a custom script is used) in Windows-1252
    // with CR LF line ends and starts the script host with "-x", the script
    // and the data file; the program does not wait for it. A missing script
    // host or data file, or a host that cannot be started, gives a message
    // and nothing runs. Raises EFOpenError or EWriteError when the script
    // cannot be written.
    void Execute();
    // The script host exists; otherwise a message names it and says where
    // to choose it, and the result is false.
    bool CheckScripter() const;

protected:
    // Starts the program detached; false when it could not be started.
    virtual bool StartDetached(const QString &program, const QStringList &arguments);
};

// The data file of a hand-over: the project's file name without its
// extension (or "MrvData" in the data folder for a project without a file
// name), with "_yyyy_mm_dd_hh_nn_ss" of now when addDateTime is on, and
// always ".txt", so the project file itself is never the data file.
QString SurferDataFilename(const QString &projectFile, const QString &dataFolder, bool addDateTime,
                           const QDateTime &now);
// The script of a hand-over: "Mrv2Srf.bas" in the data folder.
QString SurferScriptFilename(const QString &dataFolder);
