#include "app/main_frame.h"

#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "analysis/lugeon_test.h"
#include "analysis/opt_control.h"
#include "app/app_info.h"
#include "app/help_manual.h"
#include "app/instance_bus.h"
#include "app/language.h"
#include "app/options_logic.h"
#include "app/shell_services.h"
#include "app/version.h"
#include "controls/finish_editor.h"
#include "maps/surfer_script.h"
#include "maps/tile_server.h"
#include "model/format_float.h"
#include "model/pointer_styles.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/settings_notice.h"
#include "model/status.h"
#include "model/well.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/ini_file.h"
#include "platform/chosen_folder.h"
#include "platform/prompts.h"

namespace {

// The open and save-as dialogs of project files, starting at fileName.
TFileChoice ProjectFileChoice(bool save, const QString &caption, const QString &fileName)
{
    TFileChoice choice;
    choice.Save = save;
    choice.Caption = caption;
    choice.Filter = QObject::tr("Ravelin File (*.RVN *.rvn)");
    choice.DefaultSuffix = QStringLiteral("RVN");
    choice.FileName = fileName;
    return choice;
}

QString ExceptionText(const std::exception &e)
{
    if (const auto *own = dynamic_cast<const Exception *>(&e))
        return own->Message();
    return QString::fromUtf8(e.what());
}


void NameRefusedSettings()
{
    // A number the settings files hold that its rule refuses (a report
    // font size of 0, say) was not taken: the user is told which, where to
    // change it, and why, once; the ones named are remembered beside the
    // settings file, which stays as the program wrote it.
    const QString memo = QFileInfo(UserSettingsFile()).absoluteDir().filePath(QStringLiteral("named_settings_notices"));
    if (const QStringList refused = RefusalsToName(RefusedSettings(), memo); !refused.isEmpty())
        Prompts().MessageDlg(TMainFrame::tr("Some settings could not be used; the program keeps its own values for them:") +
                                 QStringLiteral("\n\n") + refused.join(QStringLiteral("\n\n")),
                             TMsgDlgType::mtWarning, mbOK, {});
}

} // namespace

TMainFrame::TMainFrame(TMainFrameView &view, QObject *parent)
    : QObject(parent), FView(view)
{
    AutoSaveTimer.setInterval(60000);
    connect(&AutoSaveTimer, &QTimer::timeout, this, &TMainFrame::AutoSaveTimerTimer);
}

TMainFrame::~TMainFrame()
{
    if (StatusList == FStatus.get())
        StatusList = nullptr;
}

void TMainFrame::Create(InstanceBus *bus)
{
    FirstTime = true;
    // The language menu is the window's own; it is filled before this runs.
    OptControl = std::make_unique<TOptControl>();
    OptControl->Cancel = false;
    // The method-name lists start empty; the analysis page fills them.
    MethodsPumptest.clear();
    MethodsSlugtests.clear();
    MethodsPrediction.clear();
    fTimerDelay = 0;
    fZooming = false;
    fZoomRatio = 0.2;
    FView.SetStatusNotice(ApplicationInfo().Publisher);
    PagesCount = 1;
    CurrentPage = 1;
    // The two messages of other instances.
    FBus = bus;
    // Every act of the user in any window of the program asks for the
    // change mark to be compared once the act is done.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    if (bus)
        connect(bus, &InstanceBus::received, this, &TMainFrame::MessageFromInstance);
    ReadSettings();
    TileImages = std::make_unique<TTileCollection>();
    TileServer = std::make_unique<TVXTileServer>();
    TileServer->ReadFromReg(QStringLiteral("TileServer"), false);
    NameRefusedSettings();
    TileServer->SetImageCollection(TileImages.get());
    TileServer->SetAddTilesToCollection(true);
    FView.SetMaximized(FullScreen);
    // The report page elements and the graph templates are created here by
    // the report and analysis pages.
    fRatio = 100.0;
    fViewFullPage = true;
    fViewPageWidth = false;
    LoadLanguageTexts();
    FView.UpdateLanguageTexts();
    // The default units of new Lugeon tests, as "Set as default" saved them.
    TLugeonTest::ReadUnitsFromReg();
    SetStartPageState();
    ApplyOptions();
    ExampleFileList.MaxFilesInList = 20;
    ExampleFileList.RegPath = SettingsRootKey + QStringLiteral("\\Examples");
    FillExamplesList();
    // Read at the first activation.
    FileInfolist.MaxFilesInList = 20;
    FileInfolist.RegPath = SettingsRootKey + QStringLiteral("\\MRU");
    FView.SetExamplesVisible(ShowExamples);
    // The status list of the process; each change shows the status lines.
    FStatus = std::make_unique<TStatus>();
    FStatus->OnChange = [this] { FView.ShowStatusMessage(); };
    StatusList = FStatus.get();
    const TVersionInfo &version = ApplicationVersionInfo();
    FView.SetVersionLabel(version.Valid() ? QStringLiteral("V. ") + TVersionInfo::VersionToString(version.FileVersion())
                                          : QString());
    SetStartPageState();
    // The drop zones, the tile server and the controls bars of the site map
    // and the analysis page are built here by their pages.
}

void TMainFrame::LoadLanguageTexts()
{
    welltypelist = {tr("Pumping Well"), tr("Observation Well"), tr("Piezometer"), tr("Not Used")};
    slugwelltypes = {tr("Test Well"), tr("Not Used")};
    partiallist = {tr("Fully"), tr("Partially")};
    // The names of the coordinate systems other than "None" are fixed.
    CS_Names = {tr("None"), QStringLiteral("UTM"), QStringLiteral("Gauss-Kr\u00FCger")};
    // The manual of the language is the help file.
    pathToCHM = HelpFilePath(Languages().Current());
}

void TMainFrame::Activate()
{
    if (!FirstTime)
        return;
    FView.LoadAnalysisBarState();
    UpdateRecentFilesList();
    FirstTime = false;
}

void TMainFrame::Resize()
{
    const TMainPage page = FView.ActivePage();
    if (page == TMainPage::Report && (fViewFullPage || fViewPageWidth))
        FView.InvalidateReport();
    if (page == TMainPage::Siteplan && RefitMapZoom())
        FView.InvalidateMap();
}

bool TMainFrame::RefitMapZoom()
{
    if (!Project)
        return false;
    const double width = Project->MapWidth(), height = Project->MapHeight();
    // A project without a map extent keeps its scale rather than dividing
    // by zero.
    if (width <= 0 || height <= 0)
        return false;
    const QSizeF client = FView.MapClientSize();
    fZoomRatio = std::min(client.width() / width, client.height() / height);
    return true;
}

bool TMainFrame::CloseQuery()
{
    // The save question and the tile cache's question, as for File > Close.
    return QuerySaveChanges();
}

void TMainFrame::Destroy()
{
    FView.StoreAnalysisBarState();
    MethodsPumptest.clear();
    MethodsSlugtests.clear();
    MethodsPrediction.clear();
    try {
        SaveScatterFormSize();
    } catch (const std::exception &e) {
        // The window is going away: the size is not worth a message box.
        std::fprintf(stderr, "%s\n", e.what());
    }
    AutoSaveTimer.stop();
    OptControl.reset();
    Project.reset();
    // Deletes the tile cache when the close query asked for it.
    TileServer.reset();
    TileImages.reset();
    FState = TWindowState::StartPage;
    welltypelist.clear();
    partiallist.clear();
    slugwelltypes.clear();
    if (StatusList == FStatus.get())
        StatusList = nullptr;
    FStatus.reset();
    CS_Names.clear();
}

void TMainFrame::RunCommand(const TStartCommand &command)
{
    switch (command.Action) {
    case TStartAction::ShowStartPage:
        break;
    case TStartAction::NewProject:
        ResetToNewProject();
        break;
    case TStartAction::OpenFile:
        Open(command.FileName);
        break;
    }
}

void TMainFrame::ResetToNewProject()
{
    const TNewProjectTests tests = FView.NewProjectTests();
    InstallProject(std::make_unique<TProject>(tests.Pumptest, tests.Slugtest, tests.LugeonTest));
}

void TMainFrame::InstallProject(std::unique_ptr<TProject> project)
{
    // The list lets go of the old project's tests before they are freed.
    FView.ClearTestsList();
    // The old project is freed only after every page, bar and dialog that
    // keeps a project took the new one, so none reads the old one freed.
    std::unique_ptr<TProject> old = std::exchange(Project, std::move(project));
    FView.ProjectInstalled();
    old.reset();
    FView.FillTestGroups();
    FView.BuildPointerImages();
    FView.SetActivePage(TMainPage::PT);
    FView.FillTestsList();
    FView.SetProjectControls();
    FState = TWindowState::ProjectOpen;
    IsChanged = false;
    Filename.clear();
    FView.SetCaption(Caption());
    FView.ShowProjectPages();
    FView.SyncNavSelection();
    PostLeaveStartPage();
    FView.SelectActiveTestItem();
    TakeSavedBytes();
}

std::unique_ptr<TProject> TMainFrame::ReadProjectFile(const QString &fileName)
{
    // The file is read into a project of its own, emptied of the tests and
    // the well a new project starts with.
    auto project = std::make_unique<TProject>();
    project->Clear();
    project->Wells()->Clear();
    QString reason;
    if (!project->LoadFromFile(fileName, &reason)) {
        Prompts().MessageDlg(tr("The file %1 was not opened.").arg(fileName) + QLatin1Char('\n') + reason,
                             TMsgDlgType::mtError, mbOK, {});
        return nullptr;
    }
    return project;
}

void TMainFrame::Open(const QString &fileName)
{
    // The window takes the project only when the whole file was read, so a
    // refused or damaged file leaves the window as it was.
    std::unique_ptr<TProject> project = ReadProjectFile(fileName);
    if (!project)
        return;
    if (project->Count() > 0)
        project->SetActiveTest(project->Test(0));
    InstallProject(std::move(project));
    // A name from the command line may be relative to the folder the
    // program started in; the window and the recent files keep it whole.
    Filename = QFileInfo(fileName).absoluteFilePath();
    FView.SetCaption(Caption());
    FView.FillTestsList();
    RefitMapZoom();
    AddRecentFile(Filename);
    FView.SelectActiveTestItem();
    TakeSavedBytes();
}

void TMainFrame::FileNewExecute()
{
    if (!FinishOpenEditor())
        return;
    if (Project)
        StartProgramAgain(QStringLiteral("-New"));
    else
        ResetToNewProject();
}

void TMainFrame::FileOpenExecute()
{
    if (!FinishOpenEditor())
        return;
    TFileChoice choice = ProjectFileChoice(false, tr("Open"), WorkDir);
    if (AskForFile(choice))
        FileOpenAccept(choice.FileName);
}

void TMainFrame::FileOpenAccept(const QString &fileName)
{
    if (!Project) {
        Open(fileName);
        return;
    }
    // The file is read here first: one that is no project or is damaged is
    // refused in this window, instead of in a second program that would be
    // left at its start page. What reading it says about its contents
    // belongs to the second program, not to this window's status list.
    struct TScratchStatus {
        TStatus Lines;
        TStatus *Own = StatusList;
        TScratchStatus() { StatusList = &Lines; }
        ~TScratchStatus() { StatusList = Own; }
    };
    {
        const TScratchStatus scratch;
        if (!ReadProjectFile(fileName))
            return;
    }
    // The name reaches the second process as one argument, blanks and all.
    StartProgramAgain(fileName);
}

bool TMainFrame::SaveProject()
{
    try {
        Project->SaveToStream(Filename);
        return true;
    } catch (const std::exception &e) {
        Prompts().MessageDlg(tr("The project was not saved to %1.").arg(Filename) + QLatin1Char('\n') +
                                 ExceptionText(e),
                             TMsgDlgType::mtError, mbOK, {});
    }
    return false;
}

bool TMainFrame::IsExampleFile(const QString &fileName) const
{
    if (fileName.isEmpty())
        return false;
    const QFileInfo file(fileName);
    const QString path = file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
    for (int i = 0; i < ExampleFileList.Count(); ++i) {
        const QFileInfo example(ExampleFileList.Item(i).Filename);
        if ((example.exists() ? example.canonicalFilePath() : example.absoluteFilePath()) == path)
            return true;
    }
    const QString folder = QFileInfo(path).absolutePath();
    for (const QString &examples : ExampleFolders()) {
        const QFileInfo info(examples);
        if (info.isDir() && info.canonicalFilePath() == QFileInfo(folder).canonicalFilePath())
            return true;
    }
    return false;
}

void TMainFrame::FileSaveExecute()
{
    // A value still being typed is part of what is saved. Autosave, no
    // command of the user's, saves the project as it stands: it comes here
    // only when nothing is being typed, and leaves the focus where it is.
    if (!Project || (!FAutoSaving && (!FinishOpenEditor() || !FView.RefuseUnfinishedPage())))
        return;
    // An installed example stays as it was installed: a changed one is
    // saved under a name of the user's choice.
    if (IsExampleFile(Filename)) {
        FileSaveAsExecute();
        return;
    }
    if (Filename.isEmpty() || !ConfirmOldFormat()) {
        FileSaveAsExecute();
        return;
    }
    // The backup is a copy: the project file stays in place until the new
    // one replaces it whole.
    if (CreateBackup)
        MakeBakFile(Filename);
    if (!SaveProject())
        return;
    TakeSavedBytes();
    AddRecentFile(Filename);
}

bool TMainFrame::FileSaveAsExecute()
{
    if (!Project || !FinishOpenEditor() || !FView.RefuseUnfinishedPage())
        return false;
    // An example is offered under its own name in the working folder, not
    // in the folder of the installed examples.
    const QString start = Filename.isEmpty()       ? WorkDir
                          : IsExampleFile(Filename) ? QDir(WorkDir).filePath(QFileInfo(Filename).fileName())
                                                    : Filename;
    TFileChoice choice = ProjectFileChoice(
        true, IsExampleFile(Filename) ? tr("Save the example project under a new name") : tr("Save as"), start);
    if (!AskForFile(choice))
        return false;
    FileSaveAsAccept(choice.FileName);
    return true;
}

void TMainFrame::FileSaveAsAccept(const QString &fileName)
{
    if (IsExampleFile(fileName)) {
        Prompts().MessageDlg(tr("%1 is an example project installed with Ravelin and is not overwritten. "
                                "Choose another name.")
                                 .arg(QFileInfo(fileName).fileName()),
                             TMsgDlgType::mtInformation, mbOK, {});
        FileSaveAsExecute();
        return;
    }
    Filename = fileName;
    FView.SetCaption(Caption());
    Project->ClearOldFileFormat();
    FileSaveExecute();
}

bool TMainFrame::ConfirmOldFormat()
{
    if (!Project || !Project->WasOldFileFormat() || !MsgOnOldFiles)
        return true;
    bool dontShowAgain = false;
    const bool ok = FView.ConfirmFileConversion(dontShowAgain);
    if (dontShowAgain) {
        MsgOnOldFiles = false;
        try {
            SaveMsgOnOldFiles();
        } catch (const std::exception &) {
            // The choice still holds for this session.
        }
    }
    return ok;
}

bool TMainFrame::QuerySaveChanges()
{
    // A value still being typed counts in the question; one refused keeps
    // the project open with the field to mend.
    if (Project && !FView.FinishOpenEditor(false))
        return false;
    // A row shown with a value typed but no point is not in the file
    // either: the question comes, though the bytes may equal the file's.
    // Yes saves, which refuses the row and keeps the project open; No drops
    // the row with the project.
    if (Project && (UpdateChangeMark() || FView.IncompleteRowShown())) {
        const QString name = Filename.isEmpty() ? tr("NoName") : QFileInfo(Filename).completeBaseName();
        // Asked again while a Yes did not save (Save as cancelled, the save
        // failed).
        while (IsChanged || FView.IncompleteRowShown()) {
            const int answer = Prompts().MessageDlg(tr("The file <%1> has been modified.").arg(name),
                                                    TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel,
                                                    tr("Save Changes?"));
            if (answer == mrCancel)
                return false;
            if (answer != mrYes)
                break;
            if (!FinishOpenEditor())
                return false;
            if (Filename.isEmpty())
                FileSaveAsExecute();
            else
                FileSaveExecute();
        }
    }
    // The tile server deletes its cache when it goes with the window, if
    // the user wants so.
    if (TileServer) {
        const double megabytes = static_cast<double>(TileServer->SizeOfTempDir()) / 1048576.0;
        if (megabytes > TileCacheLimitMB) {
            const QString question = tr("Size of buffered map images is %f MB. Delete files when closing the program?");
            const int answer = Prompts().MessageDlg(Format(QStringView(question), {megabytes}),
                                                    TMsgDlgType::mtConfirmation, mbYes | mbNo,
                                                    tr("Delete temporary files?"));
            TileServer->SetClearCacheOnClose(answer == mrYes);
        }
    }
    return true;
}

void TMainFrame::FileCloseExecute()
{
    if (QuerySaveChanges()) {
        FView.ClearTestsList();
        Project.reset();
        SetStartPageState();
    }
    FView.UpdateActionStates();
}

void TMainFrame::AutoSaveTimerTimer()
{
    if (!AutoSave || !Project)
        return;
    const int minutes = ::AutoSaveTimer; // the setting, not the timer
    if (fTimerDelay < minutes)
        ++fTimerDelay;
    if (fTimerDelay < minutes)
        return;
    // Due: a save waits for the end of a modal dialog or of a fit, and
    // never runs inside itself (its own question is modal). Autosave is no
    // command of the user's: it never takes or closes the editor the user
    // is typing in, nor moves the focus. While a cell editor is open or a
    // field holds text typed and not yet taken (or a grid row lacks its
    // other value), the save waits, without a message, and the next minute
    // tries again.
    if (FitRunning || FAutoSaving || FView.ModalDialogOpen())
        return;
    if (EditorBeingTyped() || !FView.RefuseIncompleteRow(true) || !UpdateChangeMark())
        return;
    fTimerDelay = 0;
    FAutoSaving = true;
    // An example is never saved over: autosave asks for a name, as for a
    // project that has none.
    if (!Filename.isEmpty() && !IsExampleFile(Filename)) {
        FileSaveExecute();
    } else if (Prompts().MessageDlg(tr("It is time to save your work to a file. Do you want to do this now?"),
                                    TMsgDlgType::mtInformation, mbYes | mbNo, {}) == mrYes) {
        FileSaveAsExecute();
    }
    FAutoSaving = false;
}

void TMainFrame::AddRecentFile(const QString &fileName)
{
    // The stored list is read first: before the first activation (a file
    // opened from the command line) the list in memory is still empty, and
    // writing it would put the file over the first stored entry.
    FileInfolist.CreateFromRegistry();
    FileInfolist.AddFile(fileName, Project ? Project->Name() : QString());
    try {
        FileInfolist.WriteToRegistry();
    } catch (const std::exception &e) {
        // The list is a convenience: a settings file that cannot be written
        // does not stop the open or save that asked for it.
        AddStatusLine(QStringLiteral("[Warning] ") + ExceptionText(e));
    }
    UpdateRecentFilesList();
    if (FBus)
        FBus->broadcast(MsgFilesChanged);
}

void TMainFrame::UpdateRecentFilesList()
{
    FileInfolist.CreateFromRegistry();
    FView.ShowRecentFiles(FileInfolist);
}

void TMainFrame::FillExamplesList()
{
    ExampleFileList.CreateFromRegistry();
    FView.ShowExampleFiles(ExampleFileList);
}

void TMainFrame::FileItemDblClick(const QString &fileName)
{
    if (QFileInfo(fileName).isFile())
        Open(fileName);
    else
        Prompts().MessageDlg(tr("The file %1 is not found").arg(fileName), TMsgDlgType::mtError, mbOK, {});
}

void TMainFrame::SetStartPageState()
{
    FState = TWindowState::StartPage;
    Filename.clear();
    FSavedBytes.clear();
    IsChanged = false;
    FView.ShowStartPage();
    FView.SetCaption(Caption());
}

QString TMainFrame::Caption() const
{
    if (!ProjectOpen())
        return ProductTitle;
    const QString name = Filename.isEmpty() ? tr("NoName") : QFileInfo(Filename).completeBaseName();
    return QStringLiteral("%1 - %2").arg(name, ProductName);
}

void TMainFrame::PostFitFinished(bool converged)
{
    QMetaObject::invokeMethod(this, [this, converged] { FitFinished(converged); }, Qt::QueuedConnection);
}

void TMainFrame::PostLeaveStartPage()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A project closed before the message arrived stays on the start page.
            if (ProjectOpen())
                FView.LeaveStartPage();
        },
        Qt::QueuedConnection);
}

void TMainFrame::PostShowMoreParams()
{
    QMetaObject::invokeMethod(this, [this] { FView.ShowMoreParams(); }, Qt::QueuedConnection);
}

void TMainFrame::PostChangedAndRepaintMap()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            MarkChanged();
            FView.InvalidateMap();
        },
        Qt::QueuedConnection);
}

void TMainFrame::FitFinished(bool converged)
{
    // What the fit took over is compared once its results are shown.
    CompareAfterAct();
    if (!converged) {
        if (ShowNoFitDialog)
            FView.ShowNoFitDialog();
    } else {
        FView.ShowMethodParams();
    }
}

namespace {

// The bytes a save would write now.
QByteArray ProjectFileBytes(const TProject &project)
{
    TMemoryStream stream;
    project.WriteData(stream);
    return stream.Data();
}

} // namespace

void TMainFrame::MarkChanged()
{
    IsChanged = true;
    CompareAfterAct();
}

bool TMainFrame::UpdateChangeMark()
{
    // While a fit runs its results are not yet the project's: the mark
    // waits for the fit's end.
    if (!Project || FitRunning)
        return IsChanged;
    try {
        IsChanged = ProjectFileBytes(*Project) != FSavedBytes;
    } catch (const std::exception &) {
        // A project that cannot be written out now is better asked about.
        IsChanged = true;
    }
    return IsChanged;
}

void TMainFrame::TakeSavedBytes()
{
    try {
        FSavedBytes = Project ? ProjectFileBytes(*Project) : QByteArray();
    } catch (const std::exception &) {
        FSavedBytes.clear();
    }
    IsChanged = false;
}

void TMainFrame::CompareAfterAct()
{
    if (!Project || FComparePending)
        return;
    FComparePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FComparePending = false;
            // A dialog's values count once it is closed, which asks again.
            if (!FView.ModalDialogOpen())
                UpdateChangeMark();
        },
        Qt::QueuedConnection);
}

bool TMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
        CompareAfterAct();
        break;
    case QEvent::Hide:
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->isWindow() && widget->isModal())
            CompareAfterAct();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TMainFrame::MessageFromInstance(const QString &name)
{
    if (name == MsgSettingsChanged) {
        ReadSettings();
        // The tile server is stored with the settings; a later OK here
        // would otherwise write the old server back.
        if (TileServer) {
            const QString oldServer = TileServer->Server();
            TileServer->ReadFromReg(QStringLiteral("TileServer"), false);
            DropTilesOfOtherServer(oldServer);
        }
        NameRefusedSettings();
        ApplyOptions();
        FView.InvalidateReport();
    } else if (name == MsgFilesChanged) {
        UpdateRecentFilesList();
    }
}

bool TMainFrame::ExecuteOptionsDialog(int page)
{
    // The options may change the units the project is shown in: a value
    // being typed is taken in the unit it was typed in.
    if (!FinishOpenEditor())
        return false;
    // The dialog's own marker styles, from the settings (the fifteen
    // built-in styles when the settings hold none).
    TPointerStyleList styles;
    styles.FillFromRegistry();
    TOptionsState state = TOptionsLogic::FromSettings(styles);
    const QString oldServer = TileServer ? TileServer->Server() : QString();
    if (TileServer)
        state.TileServer = TOptionsLogic::TileServerOptions(*TileServer);
    state.TileServerPresets = TOptionsLogic::TileServerPresets(TIniFile(MachineSettingsFile()));
    TSurferScript script;
    script.ReadFromRegistry(TIniFile(UserSettingsFile()));
    state.Surfer = TOptionsLogic::SurferOptions(script);
    if (!FView.RunOptionsDialog(state, page))
        return false;
    // The dialog closes with OK only on valid constants; this keeps a
    // caller that did not check from applying anything half-way.
    TOptionsConstants constants;
    int field = 0;
    QString message;
    if (!TOptionsLogic::ReadConstants(state, constants, field, message) ||
        !TOptionsLogic::CheckTileServer(state, field, message)) {
        Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK, {});
        return false;
    }
    TOptionsLogic::ToSettings(state, constants, styles);
    if (TileServer) {
        TOptionsLogic::ToTileServer(state.TileServer, *TileServer);
        DropTilesOfOtherServer(oldServer);
    }
    TOptionsLogic::ToSurferScript(state.Surfer, script);
    // Settings, marker styles, script and tile server go to the file in one
    // write.
    bool stored = true;
    try {
        TIniFile ini(UserSettingsFile());
        SavePreferences(ini);
        styles.WriteToRegistry(ini);
        script.WriteToRegistry(ini);
        if (TileServer)
            TileServer->SaveToReg(ini, QStringLiteral("TileServer"));
        ini.UpdateFile();
    } catch (const std::exception &e) {
        stored = false;
        Prompts().MessageDlg(tr("The settings could not be saved: %1").arg(QString::fromUtf8(e.what())),
                             TMsgDlgType::mtError, mbOK, {});
    }
    ApplyOptions();
    // The other instances read the file again; without a stored file they
    // would read the old settings.
    if (stored && FBus)
        FBus->broadcast(MsgSettingsChanged);
    return true;
}

void TMainFrame::DropTilesOfOtherServer(const QString &oldServer)
{
    // Tiles of another server are no longer those of the map.
    if (TileServer && TileServer->Server() != oldServer && TileServer->ImageCollection())
        TileServer->ImageCollection()->Clear();
}

void TMainFrame::ToolsOptionsExecute()
{
    if (ExecuteOptionsDialog(0))
        FView.InvalidateReport();
}

void TMainFrame::ApplyOptions()
{
    FView.ApplyOptions();
    if (AutoSave)
        AutoSaveTimer.start();
    else
        AutoSaveTimer.stop();
    if (Project && Project->ActiveTest() && Project->PointerStyleList()) {
        TPointerStyleList &styles = *Project->PointerStyleList();
        try {
            if (!styles.FillFromRegistry())
                styles.WriteToRegistry();
        } catch (const std::exception &) {
            // The styles in force stay; the settings file is written again
            // with the next stored settings.
        }
        FView.BuildPointerImages();
        FView.SetProjectControls();
        FView.PrepareActivePage();
    }
}

void TMainFrame::ReadSettings()
{
    try {
        LoadPreferences();
    } catch (const std::exception &e) {
        // Unreadable settings leave the values as they were; the program
        // still starts.
        Prompts().MessageDlg(tr("The settings could not be read: %1").arg(QString::fromUtf8(e.what())),
                             TMsgDlgType::mtWarning, mbOK, {});
        return;
    }
}

