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
#include <QTimer>
#include <memory>

#include "app/command_line.h"
#include "app/mru_list.h"

class InstanceBus;
class TOptControl;
class TProject;
class TStatus;
class TTileCollection;
class TVXTileServer;
struct TOptionsState;

// The pages of the main page control, in tab order.
enum class TMainPage { PT, WDTest, Discharge, WL, Ana, Siteplan, Report };

enum class TWindowState {
    StartPage,   // no project: start page, no main menu, no tool bar
    ProjectOpen, // the pages and the navigation panel of an open project
};

// The tests a new project starts with: the start page's three check boxes.
struct TNewProjectTests {
    bool Pumptest = true;
    bool Slugtest = false;
    bool LugeonTest = false;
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
    // The tests a new project gets (the start page's check boxes).
    virtual TNewProjectTests NewProjectTests() const { return {}; }
    // The old-format dialog: true for OK; dontShowAgain is set to the state
    // of its "Do not show this message again" box.
    virtual bool ConfirmFileConversion(bool &dontShowAgain)
    {
        dontShowAgain = false;
        return true;
    }
    // A modal dialog is open: autosave waits.
    virtual bool ModalDialogOpen() const { return false; }
    // The editor the user is typing in (a grid cell, a field of a page, a
    // side-bar row, the parameters window, a dialog's field) hands its value
    // over through its rule, before a command writes, reads or leaves the
    // project. False when the value was refused: the command stops, nothing
    // written, the project still open, the text typed in its field. Quiet:
    // a refusal shows no message (autosave, which the user did not ask for).
    virtual bool FinishOpenEditor(bool quiet) = 0;
    // A row of a data grid on the page shown that shows a value typed but
    // holds no point (its other value missing) is a value not yet taken:
    // refused as FinishOpenEditor refuses one, the row named and the focus
    // in its empty cell. False then.
    virtual bool RefuseIncompleteRow(bool /*quiet*/) { return true; }
    // Data the page shown could not be left with (a pumping rate missing on
    // the discharge page) is refused by Save as leaving the page refuses
    // it, with the same message and the focus where it is typed. False then.
    virtual bool RefuseUnfinishedPage() { return true; }
    // Whether the page shown has such a row.
    virtual bool IncompleteRowShown() const { return false; }

    // Hooks of the pages and tools that fill the window.
    virtual void LoadAnalysisBarState() {}
    virtual void StoreAnalysisBarState() {}
    // The start page's lists: recent files newest first, examples in
    // their order.
    virtual void ShowRecentFiles(const TFileInfolist & /*files*/) {}
    virtual void ShowExampleFiles(const TFileInfolist & /*files*/) {}
    // The tests list and the navigation of a project that replaces the
    // previous one: the list is emptied before the old project is freed,
    // then its groups, the marker images, the test page, the list and the
    // project's fields are built from the new project.
    virtual void ClearTestsList() {}
    // A new project was installed (Project): the pages, bars and dialogs
    // that keep a project or one of its tests take it, while the old one
    // still exists.
    virtual void ProjectInstalled() {}
    virtual void FillTestGroups() {}
    virtual void BuildPointerImages() {}
    virtual void SetActivePage(TMainPage /*page*/) {}
    virtual void FillTestsList() {}
    virtual void SetProjectControls() {}
    virtual void SyncNavSelection() {}
    virtual void SelectActiveTestItem() {}
    // Recomputes the enabled states of the commands.
    virtual void UpdateActionStates() {}
    virtual void UpdateLanguageTexts() {}
    // The window applies the settings to its pages (user fields, report
    // page header and margins, drop zone, command visibility).
    virtual void ApplyOptions() {}
    // The options dialog opened at page on state; true on OK, with state
    // holding what the dialog shows then.
    virtual bool RunOptionsDialog(TOptionsState & /*state*/, int /*page*/) { return false; }
    // The active page prepares itself again (its page change).
    virtual void PrepareActivePage() {}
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
    // The window's lists of texts (well types, coordinate systems) in the
    // current language.
    void LoadLanguageTexts();
    // First activation only: analysis bar state and recent files.
    void Activate();
    // FormShow: nothing of the frame; the start page lays itself out.
    void Resize();
    // The window may close when the project may be dropped.
    bool CloseQuery();
    // fZoomRatio fitted to the open project's map and the site map's view;
    // false without a project or a map extent.
    bool RefitMapZoom();
    // FormDestroy, in its order.
    void Destroy();

    // Carries out the command line (see command_line.h).
    void RunCommand(const TStartCommand &command);
    // A new, unnamed project with the tests the start page asks for; leaves
    // the start page through the queue.
    void ResetToNewProject();
    // Opens a project file into the window. A file that cannot be read (not
    // a project file, of a newer version, damaged, missing) leaves the
    // window as it was and tells the user why.
    void Open(const QString &fileName);
    // Reads a project file into a project of its own; null, after telling
    // the user why, when it cannot be read.
    std::unique_ptr<TProject> ReadProjectFile(const QString &fileName);

    // The file commands. New and Open with a project open start another
    // process of the program for the new or chosen project.
    void FileNewExecute();
    // Asks for a project file and opens it (FileOpenAccept).
    void FileOpenExecute();
    void FileOpenAccept(const QString &fileName);
    // Saves to Filename; asks for a name (Save as) when there is none, when
    // it is an installed example project, or when the old-format question
    // is cancelled.
    void FileSaveExecute();
    // Whether the file is one of the example projects installed with the
    // program (listed as an example, or lying in an examples folder). They
    // are read-only: a changed example is saved under a new name.
    bool IsExampleFile(const QString &fileName) const;
    // Asks for a name and saves under it; false when cancelled.
    bool FileSaveAsExecute();
    void FileSaveAsAccept(const QString &fileName);
    // True when the project may be dropped: saved, or the user said No.
    bool QuerySaveChanges();
    // Back to the start page once the project may be dropped.
    void FileCloseExecute();
    // True without an old-format file, or when the user confirms that it is
    // overwritten in the current format.
    bool ConfirmOldFormat();
    // One tick of the autosave timer (every minute).
    void AutoSaveTimerTimer();
    // The open editor finishes (see TMainFrameView::FinishOpenEditor), and a
    // row shown with a value typed but no point is refused as a value is;
    // the window's commands, page changes and this frame's file commands
    // pass here first.
    bool FinishOpenEditor(bool quiet = false)
    {
        return FView.FinishOpenEditor(quiet) && FView.RefuseIncompleteRow(quiet);
    }

    // The change mark follows what Save would write: the project is marked
    // changed exactly while the bytes a save would write differ from those
    // the project held when it was last opened, created or saved. Whatever
    // the path of an edit (a field, a side-bar row, a dialog, a method
    // chosen, a command), the mark is compared once the user's act is done
    // (every key, click and drop of the window and every closed dialog asks
    // for it), and again before the project may be dropped; so an edit needs
    // no mark of its own, and an act that changed nothing (No, Cancel, OK on
    // untouched fields) leaves no mark.
    // An edit that is known to change the project marks it at once; the
    // comparison after the act confirms the mark.
    void MarkChanged();
    // Compares now; returns the mark.
    bool UpdateChangeMark();

    // The recent-files list: the file enters the list stored in the
    // settings, the start page shows it again and the other running
    // instances are told.
    void AddRecentFile(const QString &fileName);
    // Reads the recent files again and shows them.
    void UpdateRecentFilesList();
    // Reads the examples and shows them (once, at construction).
    void FillExamplesList();
    // A double click on an entry of the start page's lists.
    void FileItemDblClick(const QString &fileName);

    // The private messages, posted to the window's own queue and handled
    // after the current command returns.
    void PostFitFinished(bool converged);  // +1
    void PostLeaveStartPage();             // +2
    void PostShowMoreParams();             // +3
    void PostChangedAndRepaintMap();       // +5

    // The options dialog opened at page (0 the first); on OK the settings
    // are taken over, stored, applied and announced to the other running
    // instances. True when closed with OK.
    bool ExecuteOptionsDialog(int page);
    // Tools > Options: the dialog at its first page; on OK the report page
    // repaints.
    void ToolsOptionsExecute();
    // Applies the settings in force to the window and the open project.
    void ApplyOptions();

    // A message of another running instance ("MrvSettingsChanged",
    // "MrvFilesChanged").
    void MessageFromInstance(const QString &name);

    TWindowState State() const { return FState; }
    bool ProjectOpen() const { return FState == TWindowState::ProjectOpen; }
    // "Ravelin 8.1" on the start page, "<name> - Ravelin" with a project.
    QString Caption() const;

    // Run-time fields of the main window.
    std::unique_ptr<TProject> Project; // the open project; none on the start page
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
    // Set by the fit command while its thread runs: autosave waits.
    bool FitRunning = false;
    // Runs AutoSaveTimerTimer every 60 s while the AutoSave setting is on.
    QTimer AutoSaveTimer;
    TFileInfolist FileInfolist;        // recent files
    TExampleFilelist ExampleFileList;  // example projects

private:
    void ReadSettings();
    void FitFinished(bool converged);
    void SetStartPageState();
    // Replaces the open project (ResetToNewProject's steps).
    void InstallProject(std::unique_ptr<TProject> project);
    // Writes the project to Filename; false (with a message) on failure.
    bool SaveProject();
    // Empties the tile collection when the tile server's address is no
    // longer oldServer.
    void DropTilesOfOtherServer(const QString &oldServer);
    // The bytes of the project as opened, created or saved last.
    void TakeSavedBytes();
    // Asks for UpdateChangeMark once the current act is done.
    void CompareAfterAct();
    bool eventFilter(QObject *watched, QEvent *event) override;

    TMainFrameView &FView;
    InstanceBus *FBus = nullptr;
    TWindowState FState = TWindowState::StartPage;
    std::unique_ptr<TStatus> FStatus;
    bool FAutoSaving = false;
    QByteArray FSavedBytes;
    bool FComparePending = false;
};
