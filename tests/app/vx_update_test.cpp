/*
 * Drives the update dialog with simulated mouse clicks against a local HTTP server. Feed writes
 * the XML, Offer puts it on Server together with a setup file and lets Update read it, and
 * MakeDialog then shows a dialog on that same Update, so Offer has to come first. The outcome is
 * read from the widgets, Update, the files in Downloads and the addresses in Shell.Opened. The
 * last test goes through ShowWebUpdate instead, whose messages arrive in Prompts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/vx_update.h"
#include "model/preferences.h"
#include "support/local_http_server.h"
#include "support/recording_shell.h"
#include "support/scripted_prompts.h"

namespace {

QByteArray Feed(const QString &downloadURL, int minor, int build, bool news = true)
{
    // Each arg() fills the lowest marker still left, so the order below must stay minor, build,
    // address. With the address last, a percent sequence in it cannot be taken for a marker by a
    // later arg().
    QString xml = QStringLiteral("<?xml version=\"1.0\"?><Updates><Products><P><Name>Ravelin</Name><Release>"
                                 "<Mainversion>8</Mainversion><Minversion>%1</Minversion><Build>%2</Build>"
                                 "<DownloadURL>%3</DownloadURL><Instructions>Close Ravelin and run the setup file."
                                 "</Instructions><Description>Faster fits and a new Lugeon report.</Description>"
                                 "</Release></P></Products>")
                      .arg(minor)
                      .arg(build)
                      .arg(downloadURL);
    if (news)
        xml += QStringLiteral("<News><Message>Workshop on pumping tests in May</Message>"
                              "<FurtherInfoURL>www.veltrix.example/workshop</FurtherInfoURL></News>"
                              "<News><Message>Ravelin 8.1 released</Message><FurtherInfoURL>www.veltrix.example/81"
                              "</FurtherInfoURL></News>");
    return (xml + QStringLiteral("</Updates>")).toUtf8();
}

class UpdateDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.IsListening());
        ASSERT_TRUE(Downloads.isValid());
        // Each part of the version takes 16 bits, major on top: 8, 1, 2 and 7 packed this way are
        // shown as 8.1.2.7. The two upper parts need the 64-bit cast, since shifts by 48 and 32 do
        // not fit a 32-bit type.
        Update.SetRunningVersion(QStringLiteral("Ravelin"), (std::uint64_t(8) << 48) | (std::uint64_t(1) << 32) | (2u << 16) | 7u);
        Update.UrlScheme = QStringLiteral("http://");
        Update.TimeoutMs = 3000;
    }
    // Offers release 8.1.3 whose setup file the server holds as route.
    void Offer(const LocalHttpServer::Route &route, bool news = true)
    {
        Server.Routes["/dl/setup.exe"] = route;
        Server.Routes["/webinfo.xml"] = {200, Feed(Server.Address(QStringLiteral("dl/setup.exe")), 1, 3, news)};
        // The check reads the feed into Update, which the dialog then shows; 8.1.3 counts as newer
        // than the running 8.1.2.7.
        ASSERT_TRUE(Update.IsUpdateAvailable());
    }
    // The folder is set before the dialog shows, so downloads land in the temporary folder. The
    // caller owns the dialog, which as a local of the test goes away before the fixture's Update.
    std::unique_ptr<TVXUpdateDlg> MakeDialog()
    {
        auto dialog = std::make_unique<TVXUpdateDlg>(Update);
        dialog->DownloadFolder = Downloads.path();
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    // Runs the event loop in 5 ms slices until Update leaves Downloading or 5 s have passed. True
    // means that the download ended, not that it worked: a broken one reaches Finished as well.
    bool WaitForDownload()
    {
        QElapsedTimer timer;
        timer.start();
        while (Update.State() == TUpdateState::Downloading && timer.elapsed() < 5000)
            QTest::qWait(5);
        return Update.State() == TUpdateState::Finished;
    }
    // Hidden files count too, so a partial file left under a hidden name would be seen.
    QStringList DownloadedFiles() const { return QDir(Downloads.path()).entryList(QDir::Files | QDir::Hidden); }
    // Saves a picture of the dialog when RAVELIN_TEST_OUTPUT names a folder.
    static void Shot(QWidget &dialog, const char *name)
    {
        const QByteArray dir = qgetenv("RAVELIN_TEST_OUTPUT");
        dialog.layout()->activate();
        if (!dir.isEmpty())
            dialog.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/update_") + QLatin1String(name)
                               + QStringLiteral(".png"));
    }

    LocalHttpServer Server;
    QTemporaryDir Downloads;
    ScriptedPrompts Prompts;
    RecordingShell Shell;
    // Server has to stay declared above Update: members are built in that order, and this
    // initializer asks Server for its address.
    TWebUpdate Update{Server.Url(QStringLiteral("webinfo.xml"))};
};

} // namespace

TEST_F(UpdateDialogTest, OfferShowsBothVersionsTheMemoAndTheNews)
{
    // These bytes make the 2.00 MB on the button, so a megabyte counts as 1048576 bytes; with
    // 1000000 it would read 2.10 MB.
    Offer({200, QByteArray(2 * 1048576, 'x')});
    auto dialog = MakeDialog();
    Shot(*dialog, "offered");
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Internet-Update"));
    EXPECT_EQ(dialog->LblThisVersion->text(), QStringLiteral("Ravelin 8.1.2.7"));
    EXPECT_TRUE(dialog->LblServerVersion->isVisible());
    EXPECT_EQ(dialog->LblServerVersion->text(), QStringLiteral("Ravelin 8.1.3.0"));
    EXPECT_TRUE(dialog->BtnDownloadUpdate->isVisible());
    EXPECT_TRUE(dialog->BtnDownloadUpdate->isEnabled());
    EXPECT_EQ(dialog->BtnDownloadUpdate->text(), QStringLiteral("Download Update (2.00 MB)"));
    EXPECT_EQ(dialog->MemoUpdate->toPlainText(),
              QStringLiteral("Faster fits and a new Lugeon report.\nInstallation:\nClose Ravelin and run the setup file."));
    EXPECT_FALSE(dialog->ProgressBarDownload->isVisible());
    EXPECT_FALSE(dialog->BtnCancel->isVisible());
    EXPECT_FALSE(dialog->LblSpeed->isVisible());
    EXPECT_TRUE(dialog->PanelNews->isVisible());
    ASSERT_EQ(dialog->ListBoxNews->count(), 2);

    QListWidgetItem *second = dialog->ListBoxNews->item(1);
    QTest::mouseClick(dialog->ListBoxNews->viewport(), Qt::LeftButton, {},
                      dialog->ListBoxNews->visualItemRect(second).center());
    ASSERT_EQ(Shell.Opened.size(), 1u);
    EXPECT_EQ(Shell.Opened[0], QUrl(QStringLiteral("http://www.veltrix.example/81")));
}

TEST_F(UpdateDialogTest, FeedWithoutNewsHidesTheNewsPanel)
{
    Offer({200, QByteArray(10, 'x'), -2}, false);
    auto dialog = MakeDialog();
    EXPECT_FALSE(dialog->PanelNews->isVisible());
    // The route above has -2 as its third value, and the button then shows no size in brackets.
    EXPECT_EQ(dialog->BtnDownloadUpdate->text(), QStringLiteral("Download Update"));
    dialog->resize(dialog->minimumSizeHint());
    Shot(*dialog, "no_news_minimum");
}

TEST_F(UpdateDialogTest, DownloadShowsProgressThenOpensTheFolder)
{
    Offer({200, QByteArray(2 * 1048576, 'x')});
    auto dialog = MakeDialog();
    QTest::mouseClick(dialog->BtnDownloadUpdate, Qt::LeftButton);
    EXPECT_TRUE(dialog->ProgressBarDownload->isVisible());
    EXPECT_TRUE(dialog->BtnCancel->isVisible());
    EXPECT_TRUE(dialog->BtnCancel->isEnabled());
    EXPECT_FALSE(dialog->BtnDownloadUpdate->isEnabled());
    EXPECT_EQ(dialog->LblSpeed->text(), QStringLiteral("Download started..."));
    ASSERT_TRUE(WaitForDownload());

    Shot(*dialog, "finished");
    EXPECT_EQ(dialog->LblSpeed->text(), QStringLiteral("Download abgeschlossen"));
    EXPECT_TRUE(dialog->LblSpeed->isVisible());
    EXPECT_FALSE(dialog->ProgressBarDownload->isVisible());
    EXPECT_FALSE(dialog->BtnCancel->isVisible());
    EXPECT_TRUE(dialog->BtnDownloadUpdate->isEnabled());
    // The file takes its name from the last part of dl/setup.exe, and nothing else, such as a
    // partial file, may lie beside it.
    EXPECT_EQ(DownloadedFiles(), QStringList{QStringLiteral("setup.exe")});
    ASSERT_EQ(Shell.Opened.size(), 1u);
    EXPECT_EQ(Shell.Opened[0], QUrl::fromLocalFile(QFileInfo(Downloads.path()).absoluteFilePath()));
}

TEST_F(UpdateDialogTest, FailedDownloadSaysSoAndOpensNothing)
{
    // The server sends 40000 of the 100000 bytes, so the download breaks off short.
    Offer({200, QByteArray(100000, 'x'), -1, 40000});
    auto dialog = MakeDialog();
    QTest::mouseClick(dialog->BtnDownloadUpdate, Qt::LeftButton);
    ASSERT_TRUE(WaitForDownload());
    Shot(*dialog, "failed");
    // Finished was reached despite the failure, so the label has to tell it. Only its beginning is
    // compared, which leaves the reason after it open.
    EXPECT_TRUE(dialog->LblSpeed->text().startsWith(QStringLiteral("Download fehlgeschlagen: ")));
    EXPECT_TRUE(DownloadedFiles().isEmpty());
    EXPECT_TRUE(Shell.Opened.empty());
}

TEST_F(UpdateDialogTest, CancelAndClosingStopTheDownloadAndLeaveNoFile)
{
    // The server sends a part and then stalls.
    Offer({200, QByteArray(4 * 1048576, 'x'), -1, 1048576, true});
    auto dialog = MakeDialog();
    QTest::mouseClick(dialog->BtnDownloadUpdate, Qt::LeftButton);
    // Waits until data has arrived, so that Cancel meets a download with a part already received;
    // the stall keeps it from finishing first.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->ProgressBarDownload->value() > 0, 5000);
    EXPECT_TRUE(dialog->LblSpeed->text().endsWith(QStringLiteral(" MB/s")));
    Shot(*dialog, "downloading");

    QTest::mouseClick(dialog->BtnCancel, Qt::LeftButton);
    EXPECT_EQ(dialog->LblSpeed->text(), QStringLiteral("Download abgebrochen"));
    EXPECT_FALSE(dialog->BtnCancel->isVisible());
    EXPECT_TRUE(dialog->BtnDownloadUpdate->isEnabled());
    Shot(*dialog, "cancelled");
    // Checked without waiting: the partial file must be gone by the time the click on Cancel has
    // returned.
    EXPECT_TRUE(DownloadedFiles().isEmpty());

    // A new download may start; closing the dialog ends it the same way.
    QTest::mouseClick(dialog->BtnDownloadUpdate, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->ProgressBarDownload->value() > 0, 5000);
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Update.DownloadOutcome(), TDownloadOutcome::Cancelled);
    EXPECT_TRUE(DownloadedFiles().isEmpty());
    EXPECT_TRUE(Shell.Opened.empty());
}

TEST_F(UpdateDialogTest, CommandAsksTheFeedOfTheSettings)
{
    // The program runs as 8.1.0.0: build 0 of release 8.1 is no update, build 1 is.
    const QString savedURL = UpdateFeedURL;
    // ShowWebUpdate takes its feed from this setting, not from the fixture's Update.
    UpdateFeedURL = Server.Url(QStringLiteral("webinfo.xml"));
    Server.Routes["/webinfo.xml"] = {200, Feed(QStringLiteral("127.0.0.1:1/setup.exe"), 1, 0)};
    ShowWebUpdate(nullptr);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Caption, QStringLiteral("No update available."));
    EXPECT_EQ(Prompts.Messages[0].Text, QStringLiteral("There is no update for Ravelin 8.1."));

    Server.Routes["/webinfo.xml"] = {200, Feed(QStringLiteral("127.0.0.1:1/setup.exe"), 1, 1)};
    // The timer fires during the check as well; it closes the dialog once it shows.
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<TVXUpdateDlg *>(w); dialog && dialog->isVisible()) {
                shown = dialog->LblServerVersion->text();
                QTest::mouseClick(dialog->BtnClose, Qt::LeftButton);
            }
    });
    closer.start(20);
    ShowWebUpdate(nullptr);
    closer.stop();
    UpdateFeedURL = savedURL;
    // The text stays empty if no dialog came up, so this also proves that one was shown.
    EXPECT_EQ(shown, QStringLiteral("Ravelin 8.1.1.0"));
    EXPECT_EQ(Prompts.Messages.size(), 1u);
}
