#pragma once

#include "online/WebServiceConfig.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QSslServer;
class QTcpServer;
class QTcpSocket;
class TestAuthority;

// One request as the fake service received it.
struct LoggedRequest
{
    bool secure = false;
    QByteArray method;
    QString path;
    QByteArray rawQuery;                  // as on the wire, without "?"
    QList<QPair<QString, QString>> query; // decoded pairs in wire order
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QMap<QString, QString> form; // the decoded body of a form POST
    bool tokenAccepted = false;  // a form POST whose token matches the last key handed out

    QString queryValue(const QString &key) const;
    QStringList queryKeys() const;
};

// How the fake answers one request.
struct FakeReply
{
    enum class Mode {
        Complete, // status line, headers with the length, body, close
        Never,    // keeps the connection open and never answers
        Cut,      // announces the whole body, sends `cutAfter` bytes of it, closes
        NoLength, // no Content-Length: the body ends when the connection closes
    };

    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";
    Mode mode = Mode::Complete;
    int delayMs = 0; // the answer starts this long after the request arrived
    qint64 cutAfter = 0;
    int pieces = 1;                               // the body goes out in this many pieces ...
    int pieceDelayMs = 50;                        // ... this far apart
    qint64 filler = 0;                            // then this many bytes of "x", made as they go out (never held whole)
    QList<QPair<QByteArray, QByteArray>> headers; // more header lines

    static FakeReply text(const QByteArray &body, int status = 200)
    {
        FakeReply reply;
        reply.status = status;
        reply.body = body;
        return reply;
    }
    // A redirect (301, 302, 307 or 308) to `location`.
    static FakeReply redirect(const QString &location, int status = 302)
    {
        FakeReply reply = text("Moved", status);
        reply.headers.append({"Location", location.toUtf8()});
        return reply;
    }
    static FakeReply never()
    {
        FakeReply reply;
        reply.mode = Mode::Never;
        return reply;
    }
};

// The service's paths as the program asks for them.
namespace ServicePaths {
inline const QString Auth = QStringLiteral("/WebServices/interface.php");
inline const QString Update = QStringLiteral("/WebServices/vintoralInterface.php");
inline const QString Advert = QStringLiteral("/vemlo/interface.php");
} // namespace ServicePaths

// A stand-in for the maker's web service on 127.0.0.1: HTTPS with a
// certificate from the test authority and plain HTTP, each on a port of its
// own. It speaks the program's protocol and logs every request:
//  - GET  /WebServices/interface.php?request_type=authRequest: a fresh key
//  - POST /WebServices/interface.php (form): checks the token against the last
//    key, answers `statsReply` for "sendUsageStats"
//  - GET  /WebServices/vintoralInterface.php: `updateReply`
//  - GET  /vemlo/interface.php: `advertReply`
//  - any other path: a file registered with `setFile`, else 404.
// `setHandler` replaces the answer for a path (slow, never, errors, cut).
class FakeWebService : public QObject
{
    Q_OBJECT

public:
    // Serves HTTPS with the certificate of `authority` (the trusted one by
    // default); with `otherName`, with its certificate for another host.
    explicit FakeWebService(const TestAuthority *authority = nullptr, bool otherName = false);
    ~FakeWebService() override;

    bool listening() const;
    quint16 httpsPort() const;
    quint16 httpPort() const;
    // The plain-HTTP address of a path on the fake service.
    QString plainUrl(const QString &path) const;
    // Host 127.0.0.1, the two ports, the trusted test authority, and
    // generous time-outs that only catch hangs.
    WebServiceConfig config() const;

    // The key that the next handshakes hand out (default "Kv7#pQ2!xZ").
    QByteArray nextKey = "Kv7#pQ2!xZ";
    QByteArray statsReply = "OK";
    // A "sendUsageStats" POST is logged but never answered (the handshake before it still is).
    bool holdStatsUpload = false;
    QByteArray updateReply = "N/A";
    QByteArray advertReply = "N/A";

    // Requests to a held path are logged and answered only once it is released.
    void hold(const QString &path);
    void release(const QString &path);
    // Answers the held "sendUsageStats" uploads with `statsReply` and stops holding them.
    void releaseStatsUploads();

    using Handler = std::function<FakeReply(const LoggedRequest &)>;
    void setHandler(const QString &path, Handler handler);
    void setReply(const QString &path, const FakeReply &reply);
    void setFile(const QString &path, const QByteArray &content);

    const QList<LoggedRequest> &requests() const { return requests_; }
    QList<LoggedRequest> requestsTo(const QString &path) const;
    void clearLog();
    // Connections that reached the HTTPS port / completed the TLS handshake.
    int secureConnectionAttempts() const { return attempts_; }
    int secureConnections() const { return handshakes_; }
    // Filler bytes handed to the connections so far.
    qint64 fillerSent() const { return fillerSent_; }

    // The token the service expects for a key; the same rule as the client's,
    // written out separately so that a change on either side shows.
    static QString expectedToken(const QByteArray &key);
    // A port on 127.0.0.1 where nothing listens.
    static quint16 unusedPort();

signals:
    void requestLogged(const LoggedRequest &request);

private:
    void serve(QTcpSocket *socket, bool secure);
    void handle(QTcpSocket *socket, LoggedRequest request);
    FakeReply answer(LoggedRequest &request);
    void send(QTcpSocket *socket, const FakeReply &reply);
    void sendPieces(QPointer<QTcpSocket> socket, QList<QByteArray> pieces, int delayMs, qint64 filler);
    void sendFiller(QPointer<QTcpSocket> socket, qint64 filler);

    QSslServer *secure_ = nullptr;
    QTcpServer *plain_ = nullptr;
    QMap<QString, Handler> handlers_;
    QMap<QString, QByteArray> files_;
    QList<LoggedRequest> requests_;
    QList<QPointer<QTcpSocket>> held_;
    struct HeldAnswer
    {
        QString key; // the path, or "sendUsageStats"
        QPointer<QTcpSocket> socket;
        FakeReply reply;
    };
    QStringList heldPaths_;
    QList<HeldAnswer> heldAnswers_;
    QByteArray lastKey_;
    int keyCounter_ = 0;
    int attempts_ = 0;
    int handshakes_ = 0;
    qint64 fillerSent_ = 0;
};

// Runs the event loop until `done` holds or `ceilingMs` passed (a ceiling
// that only catches hangs); returns whether `done` held.
bool waitUntil(const std::function<bool()> &done, int ceilingMs = 30000);
