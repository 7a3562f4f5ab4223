/*
 * Fetches queued URLs one at a time, streaming each body to disk as it arrives. DownloadNext
 * starts a request and returns to the event loop; the reply's finished signal runs HTTPCompleted,
 * which settles the file, raises the event and calls DownloadNext again. FReply and
 * FDownloadStream belong to the request in flight, and HTTPCompleted releases both before FileDone
 * runs a handler.
 */
#include "maps/downloader.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "platform/net_utils.h"

namespace {

// A plain file name: no folder part, nothing a path could be made of.
bool IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32)
            return false;
    return true;
}

} // namespace

TDownloader::TDownloader(QObject *parent) : QObject(parent), FClient(std::make_unique<QNetworkAccessManager>()) {}

TDownloader::~TDownloader()
{
    // Disconnecting comes first because abort() emits finished, which would otherwise run
    // HTTPCompleted, raise events and start the next file.
    if (FReply) {
        FReply->disconnect(this);
        FReply->abort();
        delete FReply.data();
    }
    CloseTarget(false);
}

void TDownloader::Add(const QString &url, const QString &fileName) { FURLs.emplace_back(fileName, url); }

void TDownloader::ClearURLs() { FURLs.clear(); }

void TDownloader::StartDownload()
{
    FNumFilesToDownload = static_cast<int>(FURLs.size());
    FNumCurrentDownload = 1;
    DownloadNext();
}

void TDownloader::DownloadNext()
{
    while (!FURLs.empty()) {
        const auto [fileName, url] = FURLs.front();
        // The entry leaves the queue before anything can run a handler, so a handler that calls
        // Add or ClearURLs changes only the files still to come.
        FURLs.erase(FURLs.begin());
        FURL = url;
        FTargetname = QDir(FDestinationPath).filePath(fileName);
        if (IsPlainFileName(fileName)) {
            FDownloadStream = std::make_unique<QFile>(FTargetname);
            if (FDownloadStream->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                FReceived = 0;
                FReply = FClient->get(NetUtils::MakeRequest(QUrl(FURL), FTimeoutMs));
                connect(FReply, &QNetworkReply::readyRead, this, [this] {
                    const QByteArray block = FReply->readAll();
                    FReceived += block.size();
                    // abort() can run HTTPCompleted before it returns, so no member may be used
                    // after it here.
                    if (FReceived > MaxFileBytes || !FDownloadStream
                        || FDownloadStream->write(block) != block.size())
                        FReply->abort();
                });
                connect(FReply, &QNetworkReply::finished, this, &TDownloader::HTTPCompleted);
                return;
            }
            FDownloadStream.reset();
        }
        // A file that cannot be made counts as done without a request.
        FileDone();
    }
    // Copies: a handler may replace itself.
    if (const TNotifyEvent handler = OnDownloadComplete)
        handler(this);
}

void TDownloader::HTTPCompleted()
{
    QNetworkReply *reply = FReply.data();
    FReply.clear();
    if (!reply)
        return;
    reply->disconnect(this);
    // Picks up bytes that arrived after the last readyRead; an aborted reply is already closed and
    // has none to give.
    const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
    bool written = true;
    if (!rest.isEmpty() && FDownloadStream)
        written = FDownloadStream->write(rest) == rest.size();
    FReceived += rest.size();
    // Only a complete 2xx body is a file worth keeping; an error page, an
    // empty or cut-off body would later pass for a damaged tile.
    const bool keep = written && FReceived > 0 && FReceived <= MaxFileBytes
                      && NetUtils::ReplyError(*reply, FReceived).isEmpty();
    // The reply is still emitting its signal, so it must not be deleted directly.
    reply->deleteLater();
    CloseTarget(keep);
    FileDone();
    DownloadNext();
}

void TDownloader::CloseTarget(bool keep)
{
    if (!FDownloadStream)
        return;
    // Buffered bytes may fail to reach the disk only now, and close() returns no result.
    const bool flushed = FDownloadStream->flush();
    FDownloadStream->close();
    if (!keep || !flushed)
        FDownloadStream->remove();
    FDownloadStream.reset();
}

void TDownloader::FileDone()
{
    // With two files the handler sees number 1, then 2, and OnDownloadComplete sees 3.
    if (const TNotifyEvent handler = OnFileDownloaded)
        handler(this);
    ++FNumCurrentDownload;
}
