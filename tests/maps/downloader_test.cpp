/*
 * Runs the download queue against a local HTTP server and a temporary directory. The fixture
 * points the loader at that directory and turns its two callbacks into a list of events, with the
 * loader's counters as they stood at that moment. A test sets up routes, adds addresses with file
 * names, starts the queue and turns the event loop until the end event arrives. Then it compares
 * the events, the files on disk and, in one case, the requests the server saw.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "maps/downloader.h"
#include "support/local_http_server.h"

namespace {

// The counters are taken inside the callback, since they move on afterwards; the defaulted
// comparison lets a whole run be checked as one list.
struct Event {
    QString Kind;
    int Current;
    int Total;
    bool Busy;
    friend bool operator==(const Event &, const Event &) = default;
};

class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Loader.SetDestinationPath(Dir.path());
        Loader.OnFileDownloaded = [this](QObject *sender) {
            EXPECT_EQ(sender, &Loader);
            Events.push_back({QStringLiteral("file"), Loader.NumCurrentDownload(), Loader.NumFilesToDownload(),
                              Loader.Busy()});
        };
        Loader.OnDownloadComplete = [this](QObject *) {
            Events.push_back({QStringLiteral("end"), Loader.NumCurrentDownload(), Loader.NumFilesToDownload(),
                              Loader.Busy()});
        };
    }
    // Turns the event loop until the last event is the end, for at most 10 seconds; false means
    // the time ran out.
    bool WaitForEnd()
    {
        return QTest::qWaitFor([this] { return !Events.empty() && Events.back().Kind == QLatin1String("end"); },
                               10000);
    }
    // A file that cannot be opened gives a marker text instead of empty bytes, so it cannot pass
    // for an empty download.
    QByteArray FileBytes(const QString &name) const
    {
        QFile f(Dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir Dir;
    LocalHttpServer Http;
    TDownloader Loader;
    std::vector<Event> Events;
};

} // namespace

TEST_F(DownloaderTest, EmptyQueueEndsAtOnce)
{
    Loader.StartDownload();
    ASSERT_EQ(Events.size(), 1u);
    EXPECT_EQ(Events[0].Kind, QStringLiteral("end"));
    EXPECT_EQ(Loader.NumFilesToDownload(), 0);
}

TEST_F(DownloaderTest, FilesFollowOneAnotherAndEachIsReported)
{
    Http.Routes["/a"] = {200, QByteArrayLiteral("first")};
    Http.Routes["/b"] = {404, QByteArrayLiteral("error page")};
    Http.Routes["/c"] = {200, QByteArrayLiteral("third")};
    Loader.Add(Http.Url(QStringLiteral("a")), QStringLiteral("a.txt"));
    Loader.Add(Http.Url(QStringLiteral("b")), QStringLiteral("b.txt"));
    Loader.Add(Http.Url(QStringLiteral("c")), QStringLiteral("c.txt"));
    Loader.StartDownload();
    // Replies arrive through the event loop, so nothing can have been reported yet.
    EXPECT_TRUE(Events.empty());
    ASSERT_TRUE(WaitForEnd());
    // No request overlaps the next: none is in flight during an event.
    const std::vector<Event> expected{{QStringLiteral("file"), 1, 3, false},
                                      {QStringLiteral("file"), 2, 3, false},
                                      {QStringLiteral("file"), 3, 3, false},
                                      {QStringLiteral("end"), 4, 3, false}};
    // At the end the current number is one past the total: 4 of 3.
    EXPECT_EQ(Events, expected);
    EXPECT_EQ(FileBytes(QStringLiteral("a.txt")), QByteArrayLiteral("first"));
    EXPECT_EQ(FileBytes(QStringLiteral("c.txt")), QByteArrayLiteral("third"));
    // The error page counts as done but is not kept.
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("b.txt"))));
}

TEST_F(DownloaderTest, NamesThatAreNoPlainFileAreSkippedAndTheQueueGoesOn)
{
    Http.Routes["/a"] = {200, QByteArrayLiteral("kept")};
    for (const char *name : {"", "..", "../outside.txt", "sub/x.txt"})
        Loader.Add(Http.Url(QStringLiteral("a")), QString::fromLatin1(name));
    Loader.Add(Http.Url(QStringLiteral("a")), QStringLiteral("ok.txt"));
    Loader.StartDownload();
    ASSERT_TRUE(WaitForEnd());
    // Five file events, one for each entry whether skipped or fetched, and the end; only ok.txt
    // leads to a request.
    EXPECT_EQ(Events.size(), 6u);
    EXPECT_EQ(Http.Requests.size(), 1);
    EXPECT_EQ(FileBytes(QStringLiteral("ok.txt")), QByteArrayLiteral("kept"));
    EXPECT_FALSE(QFile::exists(QDir(Dir.path()).filePath(QStringLiteral("../outside.txt"))));
}

TEST_F(DownloaderTest, UnreachableServerStillEndsTheQueue)
{
    // A port nobody listens on: the request fails at once.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The port must be read before the close, after which serverPort gives 0.
    const quint16 port = probe.serverPort();
    probe.close();
    Loader.Add(QStringLiteral("http://127.0.0.1:%1/x").arg(port), QStringLiteral("x.txt"));
    Loader.StartDownload();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Events.size(), 2u);
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("x.txt"))));
}
