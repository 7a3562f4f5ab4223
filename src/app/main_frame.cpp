#include "app/main_frame.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "analysis/opt_control.h"
#include "app/app_info.h"
#include "app/instance_bus.h"
#include "app/version.h"
#include "maps/tile_server.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/status.h"
#include "platform/exceptions.h"
#include "platform/prompts.h"

TMainFrame::TMainFrame(TMainFrameView &view, QObject *parent)
    : QObject(parent), FView(view)
{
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
    if (bus)
        connect(bus, &InstanceBus::received, this, &TMainFrame::MessageFromInstance);
    ReadSettings();
    TileImages = std::make_unique<TTileCollection>();
    TileServer = std::make_unique<TVXTileServer>();
    TileServer->ReadFromReg(QStringLiteral("TileServer"), false);
    TileServer->SetImageCollection(TileImages.get());
    TileServer->SetAddTilesToCollection(true);
    FView.SetMaximized(FullScreen);
    pathToCHM = QCoreApplication::applicationDirPath() + QStringLiteral("/ravelin.chm");
    // The report page elements and the graph templates are created here by
    // the report and analysis pages.
    fRatio = 100.0;
    fViewFullPage = true;
    fViewPageWidth = false;
    welltypelist = {tr("Pumping Well"), tr("Observation Well"), tr("Piezometer"), tr("Not Used")};
    slugwelltypes = {tr("Test Well"), tr("Not Used")};
    partiallist = {tr("Fully"), tr("Partially")};
    CS_Names = {tr("None"), QStringLiteral("UTM"), QStringLiteral("Gauss-Kr\u00FCger")};
    FView.UpdateLanguageTexts();
    SetStartPageState();
    FView.ApplyOptions();
    FView.FillExamplesList();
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

void TMainFrame::Activate()
{
    if (!FirstTime)
        return;
    FView.LoadAnalysisBarState();
    FView.UpdateRecentFilesList();
    FirstTime = false;
}

void TMainFrame::Resize()
{
    const TMainPage page = FView.ActivePage();
    if (page == TMainPage::Report && (fViewFullPage || fViewPageWidth))
        FView.InvalidateReport();
    if (page == TMainPage::Siteplan && ProjectOpen() && ProjectMapSize) {
        const QSizeF map = ProjectMapSize();
        const QSizeF client = FView.MapClientSize();
        // A project without a map extent keeps its scale rather than
        // dividing by zero.
        if (map.width() > 0 && map.height() > 0) {
            fZoomRatio = std::min(client.width() / map.width(), client.height() / map.height());
            FView.InvalidateMap();
        }
    }
}

bool TMainFrame::CloseQuery()
{
    // The save query arrives with the file commands; until a project can be
    // changed and saved there is nothing to lose.
    if (TileServer) {
        const double megabytes = double(TileServer->SizeOfTempDir()) / 1048576.0;
        if (megabytes > TileCacheLimitMB)
            TileServer->SetClearCacheOnClose(
                Prompts().MessageDlg(Format(tr("Size of buffered map images is %f MB. Delete files when closing the "
                                               "program?")
                                                ,
                                            {megabytes}),
                                     TMsgDlgType::mtConfirmation, mbYes | mbNo, tr("Delete temporary files?"))
                == mrYes);
    }
    return true;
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
    OptControl.reset();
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
    FState = TWindowState::ProjectOpen;
    Filename.clear();
    IsChanged = false;
    FView.ShowProjectPages();
    FView.SetCaption(Caption());
    PostLeaveStartPage();
}

void TMainFrame::Open(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile() || !info.isReadable()) {
        Prompts().MessageDlg(tr("The file %1 cannot be opened.").arg(fileName), TMsgDlgType::mtError, mbOK, {});
        return;
    }
    QString error;
    if (!LoadProjectFile) {
        error = tr("This version of Ravelin cannot read project files yet.");
    } else {
        ResetToNewProject();
        if (LoadProjectFile(fileName, error)) {
            Filename = fileName;
            FView.SetCaption(Caption());
            return;
        }
    }
    Prompts().MessageDlg(tr("The file %1 was not opened.").arg(fileName) + QLatin1Char('\n') + error,
                         TMsgDlgType::mtError, mbOK, {});
}

void TMainFrame::FileCloseExecute()
{
    SetStartPageState();
}

void TMainFrame::SetStartPageState()
{
    FState = TWindowState::StartPage;
    Filename.clear();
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
            IsChanged = true;
            FView.InvalidateMap();
        },
        Qt::QueuedConnection);
}

void TMainFrame::FitFinished(bool converged)
{
    if (!converged) {
        if (ShowNoFitDialog)
            FView.ShowNoFitDialog();
    } else {
        FView.ShowMethodParams();
    }
}

void TMainFrame::MessageFromInstance(const QString &name)
{
    if (name == MsgSettingsChanged) {
        ReadSettings();
        FView.ApplyOptions();
        FView.InvalidateReport();
    } else if (name == MsgFilesChanged) {
        FView.UpdateRecentFilesList();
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
    }
}
