/*
 * Turns Qt's asynchronous network requests into blocking calls and judges how they ended. Get and
 * GetRemoteFileSize build a request with MakeRequest, start it on a manager of their own and hand
 * the reply to Run, which spins a local event loop until the reply finishes. Get then lets
 * ReplyError choose between success and a message, while GetRemoteFileSize turns failures into -1.
 * FileNameFromURL is plain text work without network access.
 */
#include "platform/net_utils.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

#include "version_info.h"

namespace NetUtils {

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("NetUtils", text); }

// Runs the request and waits until its reply has finished or timeoutMs has
// passed (then the reply is aborted). onData runs for each block received.
template <typename OnData>
std::unique_ptr<QNetworkReply> Run(QNetworkReply *started, int timeoutMs, OnData onData)
{
    std::unique_ptr<QNetworkReply> reply(started);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    // Aborting makes the reply emit finished, which is what ends the loop. This timer limits the
    // whole exchange, whereas the request's transfer time-out starts again whenever data moves.
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] { onData(*reply); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    // A reply that has already finished emits nothing more, so the loop would have no signal to
    // quit on.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The handlers refer to this call's locals.
    reply->disconnect();
    return reply;
}

} // namespace

QNetworkRequest MakeRequest(const QUrl &url, int timeoutMs)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept-Encoding", "identity");
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Ravelin/") + ravelin::kVersionText);
    request.setTransferTimeout(timeoutMs);
    return request;
}

THttpAnswer Get(const QUrl &url, int timeoutMs, qint64 maxBytes)
{
    THttpAnswer answer;
    bool tooLong = false;
    // Declared before the reply so that it is destroyed after it: the manager is the parent of its
    // replies and would otherwise delete one that the unique_ptr still owns.
    QNetworkAccessManager manager;
    const auto reply = Run(manager.get(MakeRequest(url, timeoutMs)), timeoutMs, [&](QNetworkReply &r) {
        answer.Body += r.readAll();
        if (answer.Body.size() > maxBytes && !tooLong) {
            // Set before the abort, so that the error below names the length and not the cancelled
            // transfer.
            tooLong = true;
            r.abort();
        }
    });
    // Collects bytes still buffered that no readyRead handler took, which is why the limit is
    // checked once more below.
    if (!tooLong && reply->isOpen())
        answer.Body += reply->readAll();
    if (tooLong || answer.Body.size() > maxBytes)
        answer.Error = Tr(QT_TRANSLATE_NOOP("NetUtils", "The answer is longer than %1 bytes.")).arg(maxBytes);
    else
        answer.Error = ReplyError(*reply, answer.Body.size());
    answer.Ok = answer.Error.isEmpty();
    if (!answer.Ok)
        answer.Body.clear();
    return answer;
}

qint64 GetRemoteFileSize(const QUrl &url, int timeoutMs)
{
    QNetworkAccessManager manager;
    const auto reply = Run(manager.head(MakeRequest(url, timeoutMs)), timeoutMs, [](QNetworkReply &) {});
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (reply->error() != QNetworkReply::NoError || !status.isValid() || status.toInt() / 100 != 2
        || !length.isValid())
        return -1;
    bool ok = false;
    const qint64 size = length.toLongLong(&ok);
    return ok && size >= 0 ? size : -1;
}

QString ReplyError(const QNetworkReply &reply, qint64 received)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status comes before Qt's own error because Qt also reports an error for a status such as
    // 404, and "HTTP 404 Not Found" tells the user more.
    if (status.isValid() && status.toInt() / 100 != 2) {
        const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return reason.isEmpty() ? QStringLiteral("HTTP %1").arg(status.toInt())
                                : QStringLiteral("HTTP %1 %2").arg(status.toInt()).arg(reason);
    }
    if (reply.error() != QNetworkReply::NoError)
        return reply.errorString();
    if (!status.isValid())
        return Tr(QT_TRANSLATE_NOOP("NetUtils", "The server gave no HTTP answer."));
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    // With 1000 bytes announced and 600 received, the text reads "Incomplete transfer: 600 of 1000
    // bytes."
    if (length.isValid() && length.toLongLong() != received)
        return Tr(QT_TRANSLATE_NOOP("NetUtils", "Incomplete transfer: %1 of %2 bytes.")).arg(received).arg(length.toLongLong());
    return QString();
}

QString FileNameFromURL(const QString &url, const QString &fallback)
{
    QString name = url;
    for (const QChar stop : {QLatin1Char('?'), QLatin1Char('#')})
        if (const qsizetype end = name.indexOf(stop); end >= 0)
            name.truncate(end);
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    name = QUrl::fromPercentEncoding(name.toUtf8());
    // Decoding can bring separators back, so the cut is made again: "a/b%2Fc.zip?x=1" becomes
    // "b%2Fc.zip", then "b/c.zip", and here "c.zip".
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    QString plain;
    for (const QChar c : name)
        if (c.category() != QChar::Other_Control && c != QChar(0))
            plain += c;
    while (plain.startsWith(QLatin1Char('.')))
        plain.remove(0, 1);
    plain = plain.trimmed().left(200);
    // An address that ends in "/" or a name made of dots alone leaves nothing and gives fallback.
    return plain.isEmpty() ? fallback : plain;
}

} // namespace NetUtils
