#pragma once
// A queue of HTTP downloads, each into a file of one destination folder, run
// one after the other with asynchronous requests. The next request starts
// when the previous one has finished, so the caller is never blocked; each
// finished file and the end of the queue are reported through two events.
//
// Requests run on the thread that owns the downloader (the main thread) and
// the events are raised there. Every request has a time-out. A request that
// fails (no connection, time-out, a dropped connection, an answer other than
// 2xx, an empty body, a body over MaxFileBytes) leaves no file behind; the queue goes on with the next
// file and the end of the queue is always reported. Destroying the
// downloader while a request is in flight aborts it and removes its file,
// without raising events.
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

class TDownloader : public QObject {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;
    // How long a request may go without receiving a byte.
    static constexpr int DefaultTimeoutMs = 20000;
    // A longer body is cut off and counts as failed.
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

    explicit TDownloader(QObject *parent = nullptr);
    ~TDownloader() override;

    // Appends a file to the queue: URL and the file's name in DestinationPath.
    void Add(const QString &url, const QString &fileName);
    // Empties the queue; a request in flight goes on.
    void ClearURLs();
    // Starts working through the queue; an empty queue reports its end at once.
    void StartDownload();

    QString DestinationPath() const { return FDestinationPath; }
    void SetDestinationPath(const QString &path) { FDestinationPath = path; }
    int NumFilesToDownload() const { return FNumFilesToDownload; }
    // 1-based number of the file in flight; during OnFileDownloaded the
    // number of the file just finished, after the last one n + 1.
    int NumCurrentDownload() const { return FNumCurrentDownload; }
    // The (file name, URL) pairs still queued.
    const std::vector<std::pair<QString, QString>> &Queue() const { return FURLs; }
    bool Busy() const { return !FReply.isNull(); }
    int TimeoutMs() const { return FTimeoutMs; }
    void SetTimeoutMs(int ms) { FTimeoutMs = ms; }

    // Raised after each file, kept or not (the sender is the downloader).
    TNotifyEvent OnFileDownloaded;
    // Raised once after the last file of the queue.
    TNotifyEvent OnDownloadComplete;

private:
    // Starts the first queued file that can be started; reports the end when
    // none is left.
    void DownloadNext();
    void HTTPCompleted();
    // Ends the file of the request in flight: closes it and removes it unless
    // keep is set.
    void CloseTarget(bool keep);
    void FileDone();

    std::vector<std::pair<QString, QString>> FURLs;
    QString FDestinationPath;
    std::unique_ptr<QNetworkAccessManager> FClient;
    QPointer<QNetworkReply> FReply;
    std::unique_ptr<QFile> FDownloadStream;
    qint64 FReceived = 0;
    int FNumFilesToDownload = 0;
    int FNumCurrentDownload = 0;
    int FTimeoutMs = DefaultTimeoutMs;
    QString FURL;
    QString FTargetname;
};
