/*
 * Checks the update client from reading the feed to the setup file on disk. The WebUpdateFeed
 * tests hand XML, numbers and addresses straight to the parsing and helper functions, without a
 * server. The WebUpdateTest tests run a local HTTP server: a test sets the routes, lets Update
 * check the feed, and may then download into a temporary folder. The routes have to be set before
 * the check, and an update has to be offered before the first download starts. Results are read
 * from Update's state and texts, the recorded prompts, the server's request list and the files
 * left in the folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/net_utils.h"
#include "platform/web_update.h"
#include "support/local_http_server.h"
#include "support/scripted_prompts.h"

namespace {

// Running version 8.1.2.7.
constexpr std::uint64_t Running = (std::uint64_t(8) << 48) | (std::uint64_t(1) << 32) | (2u << 16) | 7u;

// The address is filled in last, so a percent sequence in it is not taken for a place marker by a
// later arg(). It goes into the XML unescaped and must not contain & or <.
QByteArray Release(int major, int minor, int build, const char *url = "example/setup.exe")
{
    return QStringLiteral("<Release><Mainversion>%1</Mainversion><Minversion>%2</Minversion><Build>%3</Build>"
                          "<DownloadURL>%4</DownloadURL><Instructions>Run it.</Instructions>"
                          "<Description>Release %1.%2</Description></Release>")
        .arg(major)
        .arg(minor)
        .arg(build)
        .arg(QString::fromLatin1(url))
        .toUtf8();
}

// Another product with release 8.9.9 stands before the wanted one. A search that ignored the
// product name would find that higher version and offer it. News elements go beside Products, not
// inside it.
QByteArray Feed(const QByteArray &releases, const QByteArray &news = QByteArray())
{
    return "<?xml version=\"1.0\"?><Updates><Products><Other><Name>Else</Name>" + Release(8, 9, 9)
           + "</Other><Prog><Name>Ravelin</Name>" + releases + "</Prog></Products>" + news + "</Updates>";
}

// The second argument of setContent turns on namespace processing; without it the elements would
// have no local names to compare. Malformed XML is reported, but the document is still returned.
QDomDocument Parse(const QByteArray &xml)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(xml, true));
    return doc;
}

class WebUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // listening server and an existing folder.
        ASSERT_TRUE(Server.IsListening());
        ASSERT_TRUE(Downloads.isValid());
        Update.SetRunningVersion(QStringLiteral("Ravelin"), Running);
        // The local server speaks plain HTTP, and the addresses in the feeds carry no scheme, so
        // the one set here is put before them.
        Update.UrlScheme = QStringLiteral("http://");
        // Shorter than the 5000 ms of WaitForDownload, so a stalled transfer ends by its own
        // time-out before the waiting gives up.
        Update.TimeoutMs = 3000;
    }

    // Serves feed with a setup file of setupSize bytes and checks it.
    bool Check(const QByteArray &feed)
    {
        Server.Routes["/webinfo.xml"] = {200, feed};
        return Update.IsUpdateAvailable();
    }
    // A feed whose release 8.1.3 is downloaded from the server's path.
    void Offer(const QString &path)
    {
        // Address() gives the location without a scheme, as the feed needs it. A failed ASSERT
        // leaves this helper only; the calling test goes on.
        ASSERT_TRUE(Check(Feed(Release(8, 1, 3, Server.Address(path).toUtf8().constData()))));
    }
    // True means that the download has ended, not that it succeeded: a failed one is Finished too,
    // so callers also check DownloadOutcome(). qWait keeps the event loop running, which the
    // transfer needs to make progress.
    bool WaitForDownload(int timeoutMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (Update.State() == TUpdateState::Downloading && timer.elapsed() < timeoutMs)
            QTest::qWait(5);
        return Update.State() == TUpdateState::Finished;
    }
    // Hidden files are listed as well, so a partial file under a dotted name would not go
    // unnoticed.
    QStringList DownloadedFiles() const { return QDir(Downloads.path()).entryList(QDir::Files | QDir::Hidden); }

    // Must stay declared before Update, whose initialiser asks the server for its address. Members
    // are destroyed in reverse order, so Update also goes before the server, the folder and the
    // prompts.
    LocalHttpServer Server;
    QTemporaryDir Downloads;
    ScriptedPrompts Prompts;
    TWebUpdate Update{Server.Url(QStringLiteral("webinfo.xml"))};
};

} // namespace

TEST(WebUpdateFeed, FindProgramTakesTheFirstReleaseOfTheMajorVersion)
{
    // 9.0 comes first and is passed over; of the two releases 8 the first wins;
    // names are compared by local name, also with a namespace prefix.
    const QByteArray xml = "<f:Feed xmlns:f=\"urn:x\"><f:Group><f:P><f:Name>Ravelin</f:Name>" + Release(9, 0, 1)
                           + "<f:Release><f:Mainversion>8</f:Mainversion><f:Minversion>1</f:Minversion>"
                             "<f:Build>3</f:Build><f:DownloadURL> host/a.exe </f:DownloadURL></f:Release>"
                           + Release(8, 5, 0) + "</f:P></f:Group></f:Feed>";
    TUpdateProgramm found;
    ASSERT_TRUE(found.FindProgram(QStringLiteral("Ravelin"), 8, Parse(xml)));
    EXPECT_EQ(found.fMainVersion, 8);
    EXPECT_EQ(found.fMinVersion, 1);
    EXPECT_EQ(found.fBuild, 3);
    EXPECT_EQ(found.fDownloadURL, QStringLiteral("host/a.exe"));

    // Another product, another major version, or version numbers that are no
    // integers: nothing found and the record stays as it was.
    const TUpdateProgramm before = found;
    // The three failing searches run on the record filled above, so a search that wrote to it
    // before it was sure of a match would show in the comparison with the copy.
    EXPECT_FALSE(found.FindProgram(QStringLiteral("Else2"), 8, Parse(xml)));
    EXPECT_FALSE(found.FindProgram(QStringLiteral("Ravelin"), 7, Parse(xml)));
    EXPECT_FALSE(found.FindProgram(
        QStringLiteral("Ravelin"), 8,
        Parse("<r><g><p><Name>Ravelin</Name><Release><Mainversion>8</Mainversion><Minversion>x</Minversion>"
              "<Build>1</Build></Release></p></g></r>")));
    EXPECT_EQ(found.fMinVersion, before.fMinVersion);
    EXPECT_EQ(found.fDownloadURL, before.fDownloadURL);
}

TEST(WebUpdateFeed, ReadNewsKeepsTheDocumentOrder)
{
    TWebUpdate update{QString()};
    update.ReadNews(Parse(Feed(Release(8, 1, 3), "<News><Message>First</Message><FurtherInfoURL>a.example/1"
                                                 "</FurtherInfoURL></News><News><Message>Second</Message></News>")));
    ASSERT_EQ(update.NewsList().size(), 2u);
    EXPECT_EQ(update.NewsList()[0].FText, QStringLiteral("First"));
    EXPECT_EQ(update.NewsURL(0), QUrl(QStringLiteral("https://a.example/1")));
    EXPECT_EQ(update.NewsList()[1].FText, QStringLiteral("Second"));
    // There are two news items, so index 2 is past the end and gives an empty address.
    EXPECT_EQ(update.NewsURL(2), QUrl());

    // A second reading replaces the list: a feed without news empties it.
    update.ReadNews(Parse(Feed(Release(8, 1, 3))));
    EXPECT_TRUE(update.NewsList().empty());
}

TEST(WebUpdateFeed, ProgressAndSpeedNeverDivideByZeroAndHold64Bits)
{
    // Halves go to the even neighbour: 1 of 200 is 0.5 and gives 0, 3 of 200 is 1.5 and gives 2.
    // An unknown or zero total gives 0, and more than the total is held at 100. In the last case
    // the received bytes times 100 would overflow a qint64.
    struct Case {
        qint64 Received, Total;
        int Percent;
    } cases[] = {
        {0, -1, 0}, {500, -1, 0}, {500, 0, 0}, {0, 100, 0}, {1, 3, 33}, {2, 3, 67}, {1, 200, 0}, {3, 200, 2},
        {150, 100, 100}, {3'000'000'000'000LL, 6'000'000'000'000LL, 50},
        {std::numeric_limits<qint64>::max() / 2, std::numeric_limits<qint64>::max(), 50},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProgressPercent(c.Received, c.Total), c.Percent) << c.Received << " of " << c.Total;

    EXPECT_EQ(DownloadSpeed(0, 100), 0);
    EXPECT_EQ(DownloadSpeed(1000, 0), 0);
    // The speed is in bytes per second from bytes and milliseconds: 1048576 bytes in 500 ms make
    // 2097152. The next case has a result beyond 32 bits.
    EXPECT_EQ(DownloadSpeed(1048576, 500), 2097152);
    EXPECT_EQ(DownloadSpeed(5'000'000'000LL, 2000), 2'500'000'000LL);
}

// Percent sequences count as the characters they stand for before the last part is taken:
// "..%2F..%2Fevil.sh" gives "evil.sh", and %5C separates like a slash. Query and fragment go, as
// do a leading dot and a line feed; if no name is left, the fallback is used.
TEST(WebUpdateFeed, FileNameFromURLGivesAPlainName)
{
    const QString fallback = QStringLiteral("fallback");
    struct Case {
        const char *Url, *Name;
    } cases[] = {
        {"www.example.com/dl/setup.exe", "setup.exe"},
        {"setup.exe", "setup.exe"},
        {"host/dl/setup.exe?session=1#top", "setup.exe"},
        {"host/dl/setup%20v2.exe", "setup v2.exe"},
        {"host/dl/..%2F..%2Fevil.sh", "evil.sh"},
        {"host/dl/a%5Cb.exe", "b.exe"},
        {"host/dl/..", "fallback"},
        {"host/dl/", "fallback"},
        {"", "fallback"},
        {"host/.hidden", "hidden"},
        {"host/a%0Ab.exe", "ab.exe"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NetUtils::FileNameFromURL(QString::fromUtf8(c.Url), fallback), QString::fromUtf8(c.Name)) << c.Url;
}

TEST_F(WebUpdateTest, ReleasesOfTheRunningMajorVersionDecide)
{
    struct Case {
        QByteArray Releases;
        bool Offered;
        QString Caption;
    } cases[] = {
        {Release(8, 1, 3), true, QString()},
        {Release(8, 1, 2), false, QStringLiteral("No update available.")},
        {Release(8, 0, 9), false, QStringLiteral("No update available.")},
        {Release(8, 2, 0), true, QString()},
        {Release(9, 0, 0), false, QStringLiteral("No update information")},
        {Release(9, 0, 0) + Release(8, 1, 2), false, QStringLiteral("No update available.")},
        {Release(8, 1, 2) + Release(8, 2, 0), false, QStringLiteral("No update available.")},
    };
    for (const Case &c : cases) {
        Prompts.Messages.clear();
        EXPECT_EQ(Check(Feed(c.Releases)), c.Offered) << c.Releases.constData();
        if (c.Offered) {
            EXPECT_TRUE(Prompts.Messages.empty());
            EXPECT_EQ(Update.State(), TUpdateState::Offered);
            continue;
        }
        ASSERT_EQ(Prompts.Messages.size(), 1u) << c.Releases.constData();
        EXPECT_EQ(Prompts.Messages[0].Caption, c.Caption);
        EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtInformation);
    }
    // This is still the message of the last case in the loop. The check after it adds a second
    // one, which is why back() is used there.
    EXPECT_EQ(Prompts.Messages[0].Text, QStringLiteral("There is no update for Ravelin 8.1."));
    Check(Feed(Release(9, 0, 0)));
    EXPECT_EQ(Prompts.Messages.back().Text,
              QStringLiteral("There is no information on the server for Ravelin 8.1."));
}

TEST_F(WebUpdateTest, OfferedUpdateShowsVersionsMemoAndSize)
{
    // 5 * 1048576 + 10486 bytes are 5.01 times 1048576, the 5.01 MB expected in the caption.
    Server.Routes["/dl/setup.exe"] = {200, QByteArray(5 * 1048576 + 10486, 'x')};
    Offer(QStringLiteral("dl/setup.exe"));
    EXPECT_EQ(Update.ThisVersionText(), QStringLiteral("Ravelin 8.1.2.7"));
    EXPECT_EQ(Update.ServerVersionText(), QStringLiteral("Ravelin 8.1.3.0"));
    EXPECT_EQ(Update.DownloadCaption(), QStringLiteral("Download Update (5.01 MB)"));
    EXPECT_EQ(Update.MemoLines(),
              (QStringList{QStringLiteral("Release 8.1"), QStringLiteral("Installation:"), QStringLiteral("Run it.")}));
    // The size comes from a HEAD request; the setup file itself is not fetched before the user
    // starts the download.
    EXPECT_EQ(Server.Requests, (QStringList{QStringLiteral("GET /webinfo.xml"), QStringLiteral("HEAD /dl/setup.exe")}));
}

TEST_F(WebUpdateTest, UnknownOrZeroSizeLeavesThePlainCaption)
{
    struct Case {
        LocalHttpServer::Route Route;
        const char *What;
    } cases[] = {
        {{200, QByteArray()}, "size 0"},
        {{200, QByteArray(100, 'x'), -2}, "no length"},
        {{404, QByteArray(100, 'x')}, "not found"},
        {{500, QByteArray(100, 'x')}, "server error"},
    };
    for (const Case &c : cases) {
        Server.Routes["/dl/setup.exe"] = c.Route;
        Offer(QStringLiteral("dl/setup.exe"));
        EXPECT_EQ(Update.DownloadCaption(), QStringLiteral("Download Update")) << c.What;
        EXPECT_TRUE(Prompts.Messages.empty()) << c.What;
    }
    // No server at all behind the address.
    ASSERT_TRUE(Check(Feed(Release(8, 1, 3, "127.0.0.1:1/setup.exe"))));
    // -1 stands for an unknown size. The update is offered all the same.
    EXPECT_EQ(Update.FileSize(), -1);
}

TEST_F(WebUpdateTest, FeedThatCannotBeHadIsReportedAndNothingIsOffered)
{
    // The 404 and 503 answers carry a valid feed, so the status has to decide. The third announces
    // 5000 bytes and breaks off after 40. The last two arrive whole but are no usable feed, and
    // their message has no caption.
    struct Case {
        LocalHttpServer::Route Route;
        const char *Caption;
    } cases[] = {
        {{404, Feed(Release(8, 1, 3))}, "Download of the update information failed"},
        {{503, Feed(Release(8, 1, 3))}, "Download of the update information failed"},
        {{200, Feed(Release(8, 1, 3)), 5000, 40}, "Download of the update information failed"},
        {{200, "<Updates><Products>"}, ""},
        {{200, "an error page"}, ""},
    };
    for (const Case &c : cases) {
        Prompts.Messages.clear();
        Server.Routes["/webinfo.xml"] = c.Route;
        EXPECT_FALSE(Update.IsUpdateAvailable()) << c.Caption;
        ASSERT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_EQ(Prompts.Messages[0].Caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtError);
        EXPECT_EQ(Update.State(), TUpdateState::Created);
    }
    // One byte over the limit is refused as NoConnection, with the reason in FailureReason().
    Server.Routes["/webinfo.xml"] = {200, QByteArray(NetUtils::MaxDocumentBytes + 1, ' ')};
    EXPECT_EQ(Update.CheckFeed(), TCheckResult::NoConnection);
    EXPECT_TRUE(Update.FailureReason().contains(QStringLiteral("longer than")));
    // Messages was last cleared in the loop, so entry 0 is the message for the error page, not for
    // the oversized answer.
    EXPECT_EQ(Prompts.Messages[0].Text.left(54),
              QStringLiteral("The update information from the server could not be re"));
}

TEST_F(WebUpdateTest, StalledServerTimesOut)
{
    // The server sends 20 bytes of the feed and then keeps the connection open without sending
    // more.
    Server.Routes["/webinfo.xml"] = {200, Feed(Release(8, 1, 3)), -1, 20, true};
    Update.TimeoutMs = 300;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(Update.IsUpdateAvailable());
    // The fixture's own time-out is 3000 ms, so this also fails if the shorter one set above is
    // not used.
    EXPECT_LT(timer.elapsed(), 3000);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, QStringLiteral("No connection to the Internet server."));
}

TEST_F(WebUpdateTest, DownloadWritesTheSetupFileUnderItsName)
{
    QByteArray setup(3 * 1048576, '\0');
    // i * 7 repeats after 256 bytes; i / 4096 shifts the pattern by one from block to block. The
    // first block starts with 0 and the second with 1, so a lost or swapped neighbouring block
    // changes the content.
    for (qsizetype i = 0; i < setup.size(); ++i)
        setup[i] = char(i * 7 + i / 4096);
    Server.Routes["/dl/setup.exe"] = {200, setup};
    Offer(QStringLiteral("dl/setup.exe"));
    EXPECT_EQ(Update.DownloadURL(), QUrl(Server.Url(QStringLiteral("dl/setup.exe"))));
    // An older file of the same name is replaced.
    const QString target = Downloads.filePath(QStringLiteral("setup.exe"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    std::vector<int> positions;
    QObject::connect(&Update, &TWebUpdate::Changed, [&] { positions.push_back(Update.ProgressPosition()); });
    ASSERT_TRUE(Update.StartDownload(Downloads.path()));
    EXPECT_EQ(Update.State(), TUpdateState::Downloading);
    EXPECT_EQ(Update.SpeedText(), QStringLiteral("Download started..."));
    // A second start during a transfer is refused and leaves the running one alone, which then
    // completes below.
    EXPECT_FALSE(Update.StartDownload(Downloads.path()));
    ASSERT_TRUE(WaitForDownload());

    EXPECT_EQ(Update.DownloadOutcome(), TDownloadOutcome::Completed) << Update.FailureReason().toStdString();
    EXPECT_EQ(Update.SpeedText(), QStringLiteral("Download abgeschlossen"));
    EXPECT_EQ(Update.TargetFile(), target);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE, so a mismatch does not print two arrays of 3 MB.
    EXPECT_TRUE(file.readAll() == setup);
    EXPECT_EQ(DownloadedFiles(), QStringList{QStringLiteral("setup.exe")});
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // Guards back() below and requires progress reports between start and end.
    ASSERT_GT(positions.size(), 2u);
    EXPECT_EQ(positions.back(), 100);
}

TEST_F(WebUpdateTest, FailedDownloadLeavesNoFileAndKeepsAnOlderOne)
{
    struct Case {
        LocalHttpServer::Route Route;
        const char *What;
    } cases[] = {
        {{404, QByteArray(1000, 'x')}, "not found"},
        {{200, QByteArray(100000, 'x'), 200000}, "announced longer than sent"},
        {{200, QByteArray(100000, 'x'), -1, 50000}, "cut off"},
    };
    const QString kept = Downloads.filePath(QStringLiteral("kept.exe"));
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    for (const Case &c : cases) {
        Server.Routes["/dl/setup.exe"] = c.Route;
        Server.Routes["/dl/kept.exe"] = c.Route;
        // Both names get the same bad answer: setup.exe has no older file and must leave nothing
        // behind, kept.exe has one that must survive.
        for (const char *name : {"setup.exe", "kept.exe"}) {
            Offer(QStringLiteral("dl/") + QLatin1String(name));
            ASSERT_TRUE(Update.StartDownload(Downloads.path()));
            ASSERT_TRUE(WaitForDownload()) << c.What;
            EXPECT_EQ(Update.DownloadOutcome(), TDownloadOutcome::Failed) << c.What;
            EXPECT_TRUE(Update.SpeedText().startsWith(QStringLiteral("Download fehlgeschlagen: "))) << c.What;
            EXPECT_EQ(DownloadedFiles(), QStringList{QStringLiteral("kept.exe")}) << c.What;
        }
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_FALSE(Update.FailureReason().isEmpty());
}

TEST_F(WebUpdateTest, CancelStopsTheTransferAndDeletesThePartialFile)
{
    // The server sends part of the file and then stalls.
    Server.Routes["/dl/setup.exe"] = {200, QByteArray(4 * 1048576, 'x'), -1, 300000, true};
    Offer(QStringLiteral("dl/setup.exe"));
    int finished = 0;
    QObject::connect(&Update, &TWebUpdate::DownloadFinished, [&](TDownloadOutcome) { ++finished; });
    ASSERT_TRUE(Update.StartDownload(Downloads.path()));
    // Waits until bytes have arrived, so that Cancel() meets a partial file. The 300000 bytes sent
    // are about 7 percent of 4 MB, enough for a position above 0.
    QTRY_VERIFY_WITH_TIMEOUT(Update.ProgressPosition() > 0, 5000);
    EXPECT_TRUE(Update.SpeedText().endsWith(QStringLiteral(" MB/s")));

    Update.Cancel();
    // Checked without running the event loop again: Cancel() has to finish the state and delete
    // the file before it returns.
    EXPECT_EQ(Update.State(), TUpdateState::Finished);
    EXPECT_EQ(Update.DownloadOutcome(), TDownloadOutcome::Cancelled);
    EXPECT_EQ(Update.SpeedText(), QStringLiteral("Download abgebrochen"));
    EXPECT_TRUE(DownloadedFiles().isEmpty());
    // Gives late network events time to arrive; they must not report the end a second time.
    QTest::qWait(50);
    EXPECT_EQ(finished, 1);

    // A stalled transfer also ends by its time-out, as a failure.
    Update.TimeoutMs = 300;
    // A finished download can be started again without another check of the feed.
    ASSERT_TRUE(Update.StartDownload(Downloads.path()));
    ASSERT_TRUE(WaitForDownload());
    EXPECT_EQ(Update.DownloadOutcome(), TDownloadOutcome::Failed);
    EXPECT_TRUE(DownloadedFiles().isEmpty());
}

TEST_F(WebUpdateTest, DownloadWithoutAWritableFolderFails)
{
    Server.Routes["/dl/setup.exe"] = {200, QByteArray(10, 'x')};
    Offer(QStringLiteral("dl/setup.exe"));
    // A plain file takes the name "file", so the folder "file/sub" cannot be created below it.
    QFile blocker(Downloads.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const QString &folder : {QString(), Downloads.filePath(QStringLiteral("file/sub"))}) {
        // StartDownload returns true even though the download fails at once; the failure shows in
        // the outcome, before the event loop runs.
        EXPECT_TRUE(Update.StartDownload(folder));
        EXPECT_EQ(Update.State(), TUpdateState::Finished);
        EXPECT_EQ(Update.DownloadOutcome(), TDownloadOutcome::Failed);
    }
    // The target is tested before anything is requested. The HEAD request from Offer() does not
    // match this filter.
    EXPECT_EQ(Server.Requests.filter(QStringLiteral("GET /dl")).size(), 0);
}
