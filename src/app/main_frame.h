#pragma once
// The logic of the main window: its run-time fields, the order in which the
// window is built and torn down, the two window states (start page and open
// project), the queued private messages and the messages of other running
// instances. The window (TFormMain) implements TMainFrameView and stays thin;
// tests drive this class with a recording view and no display.
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/command_line.h"

class InstanceBus;
class TOptControl;
class TStatus;
class TTileCollection;
class TVXTileServer;

// The pages of the main page control, in tab order.
enum class TMainPage { PT, WDTest, Discharge, WL, Ana, Siteplan, Report };

enum class TWindowState {
    StartPage,   // no project: start page, no main menu, no tool bar
    ProjectOpen, // the pages and the navigation panel of an open project
};

// What the frame asks of its window. The calls without a body are the
// places where the pages and tools of the window hook in as they are built.
class TMainFrameView {
public:
    virtual ~TMainFrameView() = default;

    // Start page: pages and navigation panel hidden, start page shown, no
    // main menu, tool bar hidden.
    virtual void ShowStartPage() = 0;
    // An open project: pages and navigation panel shown at once.
    virtual void ShowProjectPages() = 0;
    // The queued second half of opening a project: start page hidden, main
    // menu attached, tool bar shown.
    virtual void LeaveStartPage() = 0;
    virtual void SetCaption(const QString &caption) = 0;
    virtual void SetMaximized(bool maximized) = 0;
    virtual void SetVersionLabel(const QString &text) = 0;
    virtual void SetStatusNotice(const QString &text) = 0;
    virtual void SetExamplesVisible(bool visible) = 0;
    virtual TMainPage ActivePage() const = 0;
    // Client size of the site map's scroll box.
    virtual QSizeF MapClientSize() const = 0;
    virtual void InvalidateReport() = 0;
    virtual void InvalidateMap() = 0;

    // Hooks of the pages and tools that fill the window.
    virtual void LoadAnalysisBarState() {}
    virtual void StoreAnalysisBarState() {}
    virtual void UpdateRecentFilesList() {}
    virtual void FillExamplesList() {}
    virtual void UpdateLanguageTexts() {}
    virtual void ApplyOptions() {}
    virtual void ShowStatusMessage() {}
    virtual void ShowNoFitDialog() {}
    virtual void ShowMethodParams() {}
    virtual void ShowMoreParams() {}
};

class TMainFrame : public QObject {
    Q_OBJECT
public:
    explicit TMainFrame(TMainFrameView &view, QObject *parent = nullptr);
    ~TMainFrame() override;

    // The window's construction (FormCreate), in its order; ends on the
    // start page. bus, when given, carries the messages of other instances.
    void Create(InstanceBus *bus = nullptr);
    // First activation only: analysis bar state and recent files.
    void Activate();
    // FormShow: nothing of the frame; the start page lays itself out.
    void Resize();
    // The window may close when the project may be dropped.
    bool CloseQuery();
    // FormDestroy, in its order.
    void Destroy();

    // Carries out the command line (see command_line.h).
    void RunCommand(const TStartCommand &command);
    // A new, unnamed project; leaves the start page through the queue.
    void ResetToNewProject();
    // Opens a project file; a file that cannot be read leaves the window as
    // it was and tells the user why.
    void Open(const QString &fileName);
    // Back to the start page.
    void FileCloseExecute();

    // The private messages, posted to the window's own queue and handled
    // after the current command returns.
    void PostFitFinished(bool converged);  // +1
    void PostLeaveStartPage();             // +2
    void PostShowMoreParams();             // +3
    void PostChangedAndRepaintMap();       // +5

    // A message of another running instance ("MrvSettingsChanged",
    // "MrvFilesChanged").
    void MessageFromInstance(const QString &name);

    TWindowState State() const { return FState; }
    bool ProjectOpen() const { return FState == TWindowState::ProjectOpen; }
    // "Ravelin 8.1" on the start page, "<name> - Ravelin" with a project.
    QString Caption() const;

    // Set by the project model's reader: loads a project file into the
    // window's project, returning an error text when it refuses the file.
    std::function<bool(const QString &fileName, QString &error)> LoadProjectFile;
    // Set by the site map: the open project's map extent.
    std::function<QSizeF()> ProjectMapSize;

    // Run-time fields of the main window.
    QString Filename;        // empty for a project never saved
    bool IsChanged = false;  // unsaved changes exist
    bool FirstTime = false;  // from construction to the end of the first activation
    std::unique_ptr<TOptControl> OptControl;
    // The site map's tile server, from the settings section "TileServer",
    // and the tiles it keeps in memory.
    std::unique_ptr<TTileCollection> TileImages;
    std::unique_ptr<TVXTileServer> TileServer;
    QStringList MethodsPumptest, MethodsSlugtests, MethodsPrediction; // filled by the analysis page
    QStringList welltypelist, slugwelltypes, partiallist;
    QStringList CS_Names;
    double fRatio = 0;            // report zoom in percent
    bool fViewFullPage = false;   // report shows the whole page
    bool fViewPageWidth = false;  // report shows the page width
    double fZoomRatio = 0;        // site-map scale factor
    bool fZooming = false;        // a zoom rectangle is dragged on the site map
    int fTimerDelay = 0;          // minutes counted by autosave
    int PagesCount = 0, CurrentPage = 0; // report pages
    QString pathToCHM;            // the help file

private:
    void ReadSettings();
    void FitFinished(bool converged);
    void SetStartPageState();

    TMainFrameView &FView;
    TWindowState FState = TWindowState::StartPage;
    std::unique_ptr<TStatus> FStatus;
};
