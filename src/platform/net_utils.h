#pragma once
// Small HTTP helpers of the update check: fetch a document into memory, ask
// for the size of a file on a server, check how a transfer ended, and make a
// safe file name from an address. Get and GetRemoteFileSize wait for their
// answer in a local event loop that takes no user input and give up after
// their time-out.
#include <QByteArray>
#include <QString>
#include <QUrl>

class QNetworkReply;
class QNetworkRequest;

namespace NetUtils {

inline constexpr int DefaultTimeoutMs = 20000;
// The largest document Get accepts.
inline constexpr qint64 MaxDocumentBytes = 4 * 1024 * 1024;

struct THttpAnswer {
    bool Ok = false;
    QByteArray Body;
    // Why it failed (empty when Ok).
    QString Error;
};

// A request for url that names the program as its User-Agent, asks for the
// body as it is stored (no compression, so that the announced length is the
// length received) and gives up when no byte has moved for timeoutMs.
QNetworkRequest MakeRequest(const QUrl &url, int timeoutMs);

// HTTP GET of url into memory. Ok only for a 2xx answer whose body arrived
// complete and is at most maxBytes long; the whole exchange may take at most
// timeoutMs.
THttpAnswer Get(const QUrl &url, int timeoutMs = DefaultTimeoutMs, qint64 maxBytes = MaxDocumentBytes);

// HTTP HEAD of url: the announced content length, or -1 when it is unknown
// (no answer, an answer other than 2xx, or no length given).
qint64 GetRemoteFileSize(const QUrl &url, int timeoutMs = DefaultTimeoutMs);

// Why a finished reply failed, or an empty text when it succeeded: it must
// have ended without error with an HTTP status of 2xx, and when the server
// announced a length, exactly that many bytes (received) must have arrived.
QString ReplyError(const QNetworkReply &reply, qint64 received);

// The part of url after the last "/", without query or fragment, reduced to
// a plain file name: no path separators, no control characters, no leading
// dots, at most 200 characters. fallback when nothing usable is left.
QString FileNameFromURL(const QString &url, const QString &fallback);

} // namespace NetUtils
