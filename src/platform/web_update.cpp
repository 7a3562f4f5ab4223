/*
 * Looks up a release in the XML feed, compares it with the running version and downloads its setup
 * file. SetRunningVersion has to come before CheckFeed, since the search uses the product name and
 * major version it stores. CheckFeed fills FUpdateProgram, which the texts, DownloadURL and
 * StartDownload then read. A started download is driven by the reply's signals: OnReadyRead moves
 * blocks from FReply to FFile, and OnFinished commits the file. Success, failure and cancelling
 * all end in EndDownload, which releases FReply and FFile and announces the outcome.
 */
#include "platform/web_update.h"

#include <QDir>
#include <QDomDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <cmath>
#include <limits>

#include "model/format_float.h"
#include "platform/prompts.h"

namespace {

// The name of the setup file when its address names none.
const QString DefaultSetupName = QStringLiteral("ravelin-setup");
constexpr double BytesPerMB = 1048576.0;

// QDom fills localName only when the document was parsed with namespace processing; otherwise it
// is empty and the tag name serves.
QString LocalName(const QDomElement &element)
{
    return element.localName().isEmpty() ? element.tagName() : element.localName();
}

// The text of the first child element named name; null when there is none.
QString ChildValue(const QDomElement &parent, const QString &name)
{
    // Direct children only, so an element of the same name deeper down is not taken for the
    // parent's own.
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (LocalName(child) == name)
            return child.text();
    return QString();
}

// Reads a child as a decimal int, blanks around it allowed. A missing or non-numeric child gives
// false and sets value to 0, so the result must be tested before value is used.
bool ChildInteger(const QDomElement &parent, const QString &name, int &value)
{
    bool ok = false;
    value = ChildValue(parent, name).trimmed().toInt(&ok);
    return ok;
}

} // namespace

// ---------------------------------------------------------------------------
// Feed

bool TUpdateProgramm::FindProgram(const QString &productName, int mainVersion, const QDomDocument &doc)
{
    const QDomElement root = doc.documentElement();
    // The group's own name is not checked; a product is recognised by its Name child alone.
    for (QDomElement group = root.firstChildElement(); !group.isNull(); group = group.nextSiblingElement()) {
        for (QDomElement product = group.firstChildElement(); !product.isNull();
             product = product.nextSiblingElement()) {
            const QString name = ChildValue(product, QStringLiteral("Name"));
            // The null test keeps a product without a Name child from matching an empty
            // productName.
            if (name.isNull() || name.trimmed() != productName)
                continue;
            for (QDomElement release = product.firstChildElement(); !release.isNull();
                 release = release.nextSiblingElement()) {
                int major = 0, minor = 0, build = 0;
                // The numbers go into locals first, so the record changes only when all three
                // could be read and the major version matches.
                if (LocalName(release) != QStringLiteral("Release")
                    || !ChildInteger(release, QStringLiteral("Mainversion"), major) || major != mainVersion
                    || !ChildInteger(release, QStringLiteral("Minversion"), minor)
                    || !ChildInteger(release, QStringLiteral("Build"), build))
                    continue;
                fMainVersion = major;
                fMinVersion = minor;
                fBuild = build;
                fDownloadURL = ChildValue(release, QStringLiteral("DownloadURL")).trimmed();
                fInstructions = ChildValue(release, QStringLiteral("Instructions"));
                fDescripton = ChildValue(release, QStringLiteral("Description"));
                return true;
            }
        }
    }
    return false;
}

// For example 0x0008000100020007 gives major 8, minor 1, release 2 and build 7.
void SplitFileVersion(std::uint64_t version, std::uint16_t &build, std::uint16_t &release, std::uint16_t &minor,
                      std::uint16_t &major)
{
    build = std::uint16_t(version & 0xFFFFu);
    release = std::uint16_t((version >> 16) & 0xFFFFu);
    minor = std::uint16_t((version >> 32) & 0xFFFFu);
    major = std::uint16_t((version >> 48) & 0xFFFFu);
}

// 1 of 3 bytes gives 33, 2 of 3 give 67. More bytes than announced give 100.
int ProgressPercent(qint64 received, qint64 total)
{
    if (total <= 0 || received <= 0)
        return 0;
    if (received >= total)
        return 100;
    // Here received * 100 would overflow qint64, so the ratio is formed in double first.
    if (received > std::numeric_limits<qint64>::max() / 100)
        return int(std::nearbyint(100.0 * (double(received) / double(total))));
    return int(std::nearbyint(double(received * 100) / double(total)));
}

// An average over the whole download, as the caller passes the total so far: 3145728 bytes in 1500
// ms give 2097152 bytes per second, shown as 2 MB/s.
qint64 DownloadSpeed(qint64 received, qint64 elapsedMs)
{
    if (received <= 0 || elapsedMs <= 0)
        return 0;
    if (received > std::numeric_limits<qint64>::max() / 1000)
        return qint64(double(received) * 1000.0 / double(elapsedMs));
    // Multiplying first keeps the fraction: 500 bytes in 1500 ms give 333, while 500 / 1500 would
    // already be 0.
    return received * 1000 / elapsedMs;
}

// ---------------------------------------------------------------------------
// Check

TWebUpdate::TWebUpdate(const QString &feedURL, QObject *parent) : QObject(parent), FURL(feedURL) {}

TWebUpdate::~TWebUpdate()
{
    // Cancel would emit Changed and DownloadFinished from an object being destroyed; blocking the
    // signals keeps receivers from calling back into it.
    blockSignals(true);
    Cancel();
}

void TWebUpdate::SetRunningVersion(const QString &productName, std::uint64_t fileVersion)
{
    fProductName = productName;
    // FRel takes the third part of the version, the one IsNewerRelease compares with the feed's
    // Build.
    SplitFileVersion(fileVersion, FBuild, FRel, FMinV, FMainV);
}

// Runs the stages in order and returns at the first that settles the result. FFailureReason is
// filled for NoConnection and BadFeed; FState and FFileSize change, and Changed is emitted, only
// when an update is offered.
TCheckResult TWebUpdate::CheckFeed()
{
    FFailureReason.clear();
    const NetUtils::THttpAnswer answer = NetUtils::Get(QUrl(FURL), TimeoutMs);
    if (!answer.Ok) {
        FFailureReason = answer.Error;
        return TCheckResult::NoConnection;
    }
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    // The second argument turns on namespace processing, which LocalName needs for elements with a
    // prefix.
    if (!doc.setContent(answer.Body, true, &message, &line, &column)) {
        FFailureReason = tr("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
        return TCheckResult::BadFeed;
    }
    if (!FUpdateProgram.FindProgram(fProductName, FMainV, doc))
        return TCheckResult::NotFound;
    // Read before the version test, so the news is refreshed even when there is no update.
    ReadNews(doc);
    if (!IsNewerRelease())
        return TCheckResult::NoUpdate;
    // Whatever size comes back, the update is offered; DownloadCaption leaves out a size that is
    // not above 0.
    FFileSize = NetUtils::GetRemoteFileSize(DownloadURL(), TimeoutMs);
    FState = TUpdateState::Offered;
    emit Changed();
    return TCheckResult::UpdateOffered;
}

// The BadFeed text takes FFailureReason from the last CheckFeed, so report a result before another
// check or a download overwrites it.
bool TWebUpdate::ReportCheck(TCheckResult result)
{
    switch (result) {
    case TCheckResult::NoConnection:
        Prompts().MessageDlg(tr("No connection to the Internet server."), TMsgDlgType::mtError, mbOK,
                             tr("Download of the update information failed"));
        return false;
    case TCheckResult::BadFeed:
        Prompts().MessageDlg(tr("The update information from the server could not be read: %1").arg(FFailureReason),
                             TMsgDlgType::mtError, mbOK);
        return false;
    case TCheckResult::NotFound:
        Prompts().MessageDlg(
            tr("There is no information on the server for %1 %2.%3.").arg(fProductName).arg(FMainV).arg(FMinV),
            TMsgDlgType::mtInformation, mbOK, tr("No update information"));
        return false;
    case TCheckResult::NoUpdate:
        Prompts().MessageDlg(tr("There is no update for %1 %2.%3.").arg(fProductName).arg(FMainV).arg(FMinV),
                             TMsgDlgType::mtInformation, mbOK, tr("No update available."));
        return false;
    case TCheckResult::UpdateOffered:
        return true;
    }
    return false;
}

bool TWebUpdate::IsUpdateAvailable() { return ReportCheck(CheckFeed()); }

bool TWebUpdate::IsNewerRelease() const
{
    return FMinV < FUpdateProgram.fMinVersion || (FMinV == FUpdateProgram.fMinVersion && FRel < FUpdateProgram.fBuild);
}

void TWebUpdate::ReadNews(const QDomDocument &doc)
{
    // Emptied first, so a repeated check does not list the items twice.
    FNewsList.clear();
    const QDomElement root = doc.documentElement();
    for (QDomElement news = root.firstChildElement(); !news.isNull(); news = news.nextSiblingElement())
        if (LocalName(news) == QStringLiteral("News"))
            FNewsList.push_back({ChildValue(news, QStringLiteral("Message")),
                                 ChildValue(news, QStringLiteral("FurtherInfoURL")).trimmed()});
}

// ---------------------------------------------------------------------------
// Texts

QString TWebUpdate::ThisVersionText() const
{
    if (fProductName.isEmpty())
        return QString();
    return Format("%s %d.%d.%d.%d", {fProductName, FMainV, FMinV, FRel, FBuild});
}

QString TWebUpdate::ServerVersionText() const
{
    // The feed gives three numbers; the fixed fourth 0 matches the four parts of ThisVersionText.
    return Format("%s %d.%d.%d.0",
                  {fProductName, FUpdateProgram.fMainVersion, FUpdateProgram.fMinVersion, FUpdateProgram.fBuild});
}

QString TWebUpdate::DownloadCaption() const
{
    if (FFileSize > 0)
        return Format("Download Update (%f MB)", {double(FFileSize) / BytesPerMB});
    return QStringLiteral("Download Update");
}

QStringList TWebUpdate::MemoLines() const
{
    return {FUpdateProgram.fDescripton, QStringLiteral("Installation:"), FUpdateProgram.fInstructions};
}

QUrl TWebUpdate::DownloadURL() const { return QUrl(UrlScheme + FUpdateProgram.fDownloadURL); }

QUrl TWebUpdate::NewsURL(int index) const
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || std::size_t(index) >= FNewsList.size())
        return QUrl();
    return QUrl(UrlScheme + FNewsList[std::size_t(index)].FURL);
}

// ---------------------------------------------------------------------------
// Download

bool TWebUpdate::StartDownload(const QString &folder)
{
    if (FState == TUpdateState::Downloading)
        return false;
    // The results of an earlier download are reset before the first Changed, so receivers do not
    // see an old outcome with the new state.
    FState = TUpdateState::Downloading;
    FOutcome = TDownloadOutcome::None;
    FProgress = 0;
    FBytesWritten = 0;
    FFailureReason.clear();
    FSpeedText = QStringLiteral("Download started...");
    FTargetFile = folder.isEmpty() ? QString()
                                   : QDir(folder).filePath(
                                         NetUtils::FileNameFromURL(FUpdateProgram.fDownloadURL, DefaultSetupName));
    emit Changed();

    // Returns true although nothing is fetched: the failure reaches the caller through the state
    // and the signals, which are sent before this method returns.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        EndDownload(TDownloadOutcome::Failed, tr("The downloads folder is not available."));
        return true;
    }
    // The setup file is written under a temporary name beside the target and
    // renamed over it only when the whole file has arrived, so a failed or
    // cancelled download leaves neither a partial file nor a damaged older one.
    FFile = std::make_unique<QSaveFile>(FTargetFile);
    if (!FFile->open(QIODevice::WriteOnly)) {
        EndDownload(TDownloadOutcome::Failed, FFile->errorString());
        return true;
    }
    // Made for the first download and kept for later ones.
    if (!FManager)
        FManager = std::make_unique<QNetworkAccessManager>();
    // Started before the request, so the wait for the server's answer counts in the average speed.
    FTimer.start();
    FReply = FManager->get(NetUtils::MakeRequest(DownloadURL(), TimeoutMs));
    connect(FReply, &QNetworkReply::readyRead, this, &TWebUpdate::OnReadyRead);
    connect(FReply, &QNetworkReply::finished, this, &TWebUpdate::OnFinished);
    return true;
}

// Outside a download nothing happens, so the outcome of a finished one is kept.
void TWebUpdate::Cancel()
{
    if (FState == TUpdateState::Downloading)
        EndDownload(TDownloadOutcome::Cancelled);
}

void TWebUpdate::OnReadyRead()
{
    // EndDownload clears both pointers, so a call after the end stops here.
    if (!FReply || !FFile || !FReply->isOpen())
        return;
    const QByteArray block = FReply->readAll();
    // A short write, as on a full disk, ends the download at once instead of leaving a gap in the
    // file.
    if (FFile->write(block) != block.size()) {
        EndDownload(TDownloadOutcome::Failed, FFile->errorString());
        return;
    }
    FBytesWritten += block.size();
    if (block.isEmpty())
        return;
    // The progress is worked out here for every block: the reply's own
    // progress signal is held back between blocks and may stay silent for
    // long while a slow server sends little.
    const QVariant length = FReply->header(QNetworkRequest::ContentLengthHeader);
    // Without a Content-Length the total is -1, which holds the bar at 0 while the speed still
    // moves.
    FProgress = ProgressPercent(FBytesWritten, length.isValid() ? length.toLongLong() : -1);
    FSpeedText = Format("%f MB/s", {double(DownloadSpeed(FBytesWritten, FTimer.elapsed())) / BytesPerMB});
    emit Changed();
}

void TWebUpdate::OnFinished()
{
    // Takes the bytes that are still unread. A write error in there ends the download and clears
    // FReply, hence the test that follows.
    OnReadyRead();
    if (FState != TUpdateState::Downloading || !FReply)
        return;
    // The file is committed only when the reply shows no error, so an incomplete download does not
    // replace an older file.
    QString reason = NetUtils::ReplyError(*FReply, FBytesWritten);
    if (reason.isEmpty() && !FFile->commit())
        reason = FFile->errorString();
    EndDownload(reason.isEmpty() ? TDownloadOutcome::Completed : TDownloadOutcome::Failed, reason);
}

void TWebUpdate::EndDownload(TDownloadOutcome outcome, const QString &reason)
{
    if (FReply) {
        QNetworkReply *reply = FReply;
        // FReply is cleared and the connections are cut before abort, because abort emits finished
        // at once and would re-enter OnFinished.
        FReply = nullptr;
        reply->disconnect(this);
        if (!reply->isFinished())
            reply->abort();
        // Not deleted directly, since this method may be running in a slot called by the reply
        // itself.
        reply->deleteLater();
    }
    // A save file that is not committed removes its temporary file.
    FFile.reset();
    // State, outcome and texts are all set before the signals go out, so receivers read the final
    // values.
    FState = TUpdateState::Finished;
    FOutcome = outcome;
    FFailureReason = reason;
    switch (outcome) {
    case TDownloadOutcome::Completed:
        FSpeedText = QStringLiteral("Download abgeschlossen");
        break;
    case TDownloadOutcome::Cancelled:
        FSpeedText = QStringLiteral("Download abgebrochen");
        break;
    default:
        FSpeedText = QStringLiteral("Download fehlgeschlagen: ") + reason;
        break;
    }
    emit Changed();
    emit DownloadFinished(outcome);
}
