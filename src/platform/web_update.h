#pragma once
// The web update: reads the update feed, finds the release of the running
// product and major version, tells the user when there is nothing to do, and
// downloads the setup file of a newer release with progress and cancel. The
// update dialog (app/vx_update.h) shows the state of a TWebUpdate and
// forwards the user's actions to it; the messages go through the prompts.
//
// The feed is an XML document: under its root, group elements hold product
// elements (a child "Name" and any number of "Release" children with
// "Mainversion", "Minversion", "Build", "DownloadURL", "Instructions",
// "Description"), beside "News" elements ("Message", "FurtherInfoURL").
// Element names are compared by their local name. The addresses in the feed
// have no scheme; UrlScheme is put in front of them.
//
// All network work runs on the calling (main) thread: the check waits in a
// local event loop that takes no user input, the download runs
// asynchronously and reports through Changed.
#include <QElapsedTimer>
#include <QObject>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/net_utils.h"

class QDomDocument;
class QNetworkAccessManager;
class QNetworkReply;

// The release of the running product found in the feed.
struct TUpdateProgramm {
    int fBuild = 0;
    int fMainVersion = 0;
    int fMinVersion = 0;
    QString fInstructions;
    QString fDescripton;
    QString fDownloadURL;

    // Looks for the first release, in document order, of the product named
    // productName whose Mainversion is mainVersion, and takes its values.
    // A release whose version numbers are not integers is passed over.
    // Returns false and leaves the record unchanged when there is none.
    bool FindProgram(const QString &productName, int mainVersion, const QDomDocument &doc);
};

// One news item of the feed.
struct TNews {
    QString FText; // the message shown
    QString FURL;  // address of further information, without scheme
};

// The four parts of a file version, from the lowest 16 bits up.
void SplitFileVersion(std::uint64_t version, std::uint16_t &build, std::uint16_t &release, std::uint16_t &minor,
                      std::uint16_t &major);

// Position of a progress bar of 0 to 100 for received of total bytes,
// rounded and held within 0..100; 0 when the total is unknown (negative) or 0.
int ProgressPercent(qint64 received, qint64 total);
// Bytes per second after elapsedMs milliseconds; 0 when nothing has been
// read yet or no millisecond has passed.
qint64 DownloadSpeed(qint64 received, qint64 elapsedMs);

enum class TUpdateState {
    Created,     // only the own version is known
    Offered,     // a newer release was found
    Downloading, // its setup file is being downloaded
    Finished,    // the download ended; DownloadOutcome says how
};

enum class TCheckResult { NoConnection, BadFeed, NotFound, NoUpdate, UpdateOffered };
enum class TDownloadOutcome { None, Completed, Cancelled, Failed };

class TWebUpdate : public QObject {
    Q_OBJECT
public:
    explicit TWebUpdate(const QString &feedURL, QObject *parent = nullptr);
    // A running download is cancelled and its file deleted.
    ~TWebUpdate() override;

    // The running program. Without it (no valid version information) the own
    // version text is empty and every version part is 0.
    void SetRunningVersion(const QString &productName, std::uint64_t fileVersion);

    // Put in front of the feed's addresses.
    QString UrlScheme = QStringLiteral("https://");
    // Time-out of the feed and size requests (whole request) and of the
    // download (longest time without a received byte).
    int TimeoutMs = NetUtils::DefaultTimeoutMs;

    // The check: reads the feed and the setup file's size; asks nothing.
    TCheckResult CheckFeed();
    // Shows the message that belongs to result (none for an offered update)
    // and returns whether the update is offered.
    bool ReportCheck(TCheckResult result);
    // CheckFeed and ReportCheck: true when the dialog is to be shown.
    bool IsUpdateAvailable();

    // True when the feed's release is newer than the running program: its
    // minor version is higher, or equal with a higher build than the running
    // release number. The major version matched already; the running
    // build number is not compared.
    bool IsNewerRelease() const;

    // Refills the news from the feed's "News" elements.
    void ReadNews(const QDomDocument &doc);

    TUpdateState State() const { return FState; }
    const TUpdateProgramm &UpdateProgram() const { return FUpdateProgram; }
    const std::vector<TNews> &NewsList() const { return FNewsList; }
    // Size of the setup file on the server; -1 when unknown.
    qint64 FileSize() const { return FFileSize; }

    // "Ravelin 8.1.2.7", or empty without version information.
    QString ThisVersionText() const;
    // "Ravelin 8.1.3.0" of the release found.
    QString ServerVersionText() const;
    // "Download Update", with the size in MB when it is known and above 0.
    QString DownloadCaption() const;
    // The memo's lines: description, "Installation:", instructions.
    QStringList MemoLines() const;
    // The address of the setup file and of a news item (empty for a bad index).
    QUrl DownloadURL() const;
    QUrl NewsURL(int index) const;

    // Starts downloading the setup file into folder (made when missing);
    // false when a download runs already. A target that cannot be written
    // ends the download at once as failed.
    bool StartDownload(const QString &folder);
    // Stops a running download at once and deletes its partial file.
    void Cancel();

    // Progress bar position, 0 to 100.
    int ProgressPosition() const { return FProgress; }
    // "Download started...", "%f MB/s", "Download abgeschlossen",
    // "Download abgebrochen" or "Download fehlgeschlagen: <reason>".
    QString SpeedText() const { return FSpeedText; }
    TDownloadOutcome DownloadOutcome() const { return FOutcome; }
    // The setup file's path (set when a download starts).
    QString TargetFile() const { return FTargetFile; }
    // Why the last feed check or download failed.
    QString FailureReason() const { return FFailureReason; }

signals:
    // Any of the texts, the state or the progress changed.
    void Changed();
    // A download ended (after the last Changed of the download).
    void DownloadFinished(TDownloadOutcome outcome);

private:
    void OnReadyRead();
    void OnFinished();
    void EndDownload(TDownloadOutcome outcome, const QString &reason = QString());

    QString FURL;
    QString fProductName;
    std::uint16_t FMainV = 0;
    std::uint16_t FMinV = 0;
    std::uint16_t FRel = 0;
    std::uint16_t FBuild = 0;
    TUpdateProgramm FUpdateProgram;
    std::vector<TNews> FNewsList;
    qint64 FFileSize = -1;

    TUpdateState FState = TUpdateState::Created;
    TDownloadOutcome FOutcome = TDownloadOutcome::None;
    int FProgress = 0;
    QString FSpeedText;
    QString FTargetFile;
    QString FFailureReason;
    qint64 FBytesWritten = 0;
    QElapsedTimer FTimer;
    std::unique_ptr<QNetworkAccessManager> FManager;
    QNetworkReply *FReply = nullptr;
    std::unique_ptr<QSaveFile> FFile;
};
