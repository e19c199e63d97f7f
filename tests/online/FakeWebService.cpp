/*
 * A small HTTP service for tests, with one TLS and one plain listener on the loopback address. An
 * accepted socket goes to serve(), which gathers one request; handle() has answer() choose the
 * reply, logs the request, and then sends the reply, delays it or keeps it for a later release.
 * send() writes the head and passes the body on in pieces, and the connection closes after the
 * last one. There is no thread here: everything runs from signals and timers, so a test must turn
 * the event loop, as waitUntil() does, for anything to happen.
 */
#include "FakeWebService.h"

#include "TestAuthority.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

// The plus signs must go before the percent decoding: "a+b%2Bc" becomes "a b+c", while the other
// order would turn the encoded plus into a space too.
QString decodeFormText(QByteArray text)
{
    text.replace('+', ' ');
    return QUrl::fromPercentEncoding(text);
}

// Splits before decoding, so an encoded "&" or "=" stays inside its value. Order and repeated keys
// are kept: "a=1&&b" gives a with "1" and b with an empty value, and "k=x=y" gives k with "x=y".
QList<QPair<QString, QString>> decodePairs(const QByteArray &text)
{
    QList<QPair<QString, QString>> pairs;
    for (const QByteArray &piece : text.split('&')) {
        if (piece.isEmpty())
            continue;
        const qsizetype equals = piece.indexOf('=');
        const QByteArray key = equals < 0 ? piece : piece.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : piece.mid(equals + 1);
        pairs.append({decodeFormText(key), decodeFormText(value)});
    }
    return pairs;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

// Returns the first match. A missing key gives a null string, which compares equal to an empty
// value; queryKeys() tells the two apart.
QString LoggedRequest::queryValue(const QString &key) const
{
    for (const auto &[k, v] : query) {
        if (k == key)
            return v;
    }
    return QString();
}

QStringList LoggedRequest::queryKeys() const
{
    QStringList keys;
    for (const auto &pair : query)
        keys.append(pair.first);
    return keys;
}

FakeWebService::FakeWebService(const TestAuthority *authority, bool otherName)
{
    const TestAuthority &ca = authority ? *authority : TestAuthority::trusted();
    secure_ = new QSslServer(this);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Both certificates are used with the one serverKey, so an authority has to issue both for
    // that key.
    tls.setLocalCertificate(otherName ? ca.otherNameCertificate : ca.serverCertificate);
    tls.setPrivateKey(ca.serverKey);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone); // clients show no certificate
    secure_->setSslConfiguration(tls);
    // An attempt counts when the handshake begins, a handshake only when the finished connection
    // is handed over. A client that turns the certificate down should raise the first count alone.
    connect(secure_, &QSslServer::startedEncryptionHandshake, this, [this] { ++attempts_; });
    connect(secure_, &QSslServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = secure_->nextPendingConnection()) {
            ++handshakes_;
            serve(socket, true);
        }
    });
    // With no port given the system picks a free one, which httpsPort() reads back, so several
    // fakes can run side by side.
    secure_->listen(QHostAddress::LocalHost);

    plain_ = new QTcpServer(this);
    connect(plain_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = plain_->nextPendingConnection())
            serve(socket, false);
    });
    plain_->listen(QHostAddress::LocalHost);
}

// Drops the connections while the members still exist, since slots that run during the abort may
// use them. Sockets that have already deleted themselves show up as null and are skipped.
FakeWebService::~FakeWebService()
{
    for (const QPointer<QTcpSocket> &socket : held_) {
        if (socket)
            socket->abort();
    }
}

bool FakeWebService::listening() const
{
    return secure_->isListening() && plain_->isListening();
}

quint16 FakeWebService::httpsPort() const
{
    return secure_->serverPort();
}

quint16 FakeWebService::httpPort() const
{
    return plain_->serverPort();
}

QString FakeWebService::plainUrl(const QString &path) const
{
    // The path is put in last, so a percent sign in it is not taken for a place marker.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(httpPort()).arg(path);
}

WebServiceConfig FakeWebService::config() const
{
    WebServiceConfig config;
    config.host = QStringLiteral("127.0.0.1");
    config.httpsPort = httpsPort();
    config.httpPort = httpPort();
    config.extraCaCertificates = {TestAuthority::trusted().certificate};
    // A busy machine must not turn a working exchange into a failure.
    config.probeTimeoutMs = 20000;
    return config;
}

void FakeWebService::hold(const QString &path)
{
    heldPaths_.append(path);
}

void FakeWebService::release(const QString &path)
{
    heldPaths_.removeAll(path);
    // The list is emptied first and then refilled with the answers for other paths, in their old
    // order. An answer whose client has hung up is dropped.
    const QList<HeldAnswer> held = std::exchange(heldAnswers_, {});
    for (const HeldAnswer &answer : held) {
        if (answer.key != path)
            heldAnswers_.append(answer);
        else if (answer.socket && answer.socket->state() == QAbstractSocket::ConnectedState)
            send(answer.socket, answer.reply);
    }
}

void FakeWebService::releaseStatsUploads()
{
    holdStatsUpload = false;
    const QList<HeldAnswer> held = std::exchange(heldAnswers_, {});
    for (const HeldAnswer &answer : held) {
        // The stored reply is the silent one from answer(), so the text is made here, from
        // statsReply as it stands at the release.
        if (answer.key != QLatin1String("sendUsageStats"))
            heldAnswers_.append(answer);
        else if (answer.socket && answer.socket->state() == QAbstractSocket::ConnectedState)
            send(answer.socket, FakeReply::text(statsReply));
    }
}

void FakeWebService::setHandler(const QString &path, Handler handler)
{
    handlers_.insert(path, std::move(handler));
}

void FakeWebService::setReply(const QString &path, const FakeReply &reply)
{
    setHandler(path, [reply](const LoggedRequest &) { return reply; });
}

void FakeWebService::setFile(const QString &path, const QByteArray &content)
{
    files_.insert(path, content);
}

QList<LoggedRequest> FakeWebService::requestsTo(const QString &path) const
{
    QList<LoggedRequest> matching;
    for (const LoggedRequest &request : requests_) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

// Only the log and the two counters start over. Handlers, files, held answers and the last key
// given out stay.
void FakeWebService::clearLog()
{
    requests_.clear();
    attempts_ = 0;
    handshakes_ = 0;
}

QString FakeWebService::expectedToken(const QByteArray &key)
{
    if (key.size() != 10)
        return QStringLiteral("No Connection");
    // Each of the first 25 of the 32 digest bytes gives one digit, its remainder by ten: 255 gives
    // 5. The cast to quint8 is needed because a signed char would make that byte -1 and add a
    // minus sign to the token.
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    QString token;
    for (int i = 0; i < 25; ++i)
        token += QString::number(quint8(digest[i]) % 10);
    return token;
}

// Closing the listener gives the port back, so the number is not reserved for the caller.
quint16 FakeWebService::unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void FakeWebService::serve(QTcpSocket *socket, bool secure)
{
    // The fake takes the socket over from the listener that accepted it, and held_ lets the
    // destructor find it.
    socket->setParent(this);
    held_.append(socket);
    // A request can arrive in several reads. The lambda shares this buffer from one call to the
    // next, and each connection has its own.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, secure, buffer] {
        buffer->append(socket->readAll());
        const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        LoggedRequest request;
        request.secure = secure;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes. value() yields an empty array for a missing part, so a malformed request line
        // does not read out of range.
        const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        const QByteArray target = requestLine.value(1);
        const qsizetype question = target.indexOf('?');
        request.path = QUrl::fromPercentEncoding(question < 0 ? target : target.left(question));
        request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
        request.query = decodePairs(request.rawQuery);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // A missing header reads as 0, so a GET is complete at the blank line. With the header
        // ending at 100 and a length of 20, the code waits for 124 bytes, 4 of them for the blank
        // line.
        const qsizetype length = request.headers.value("content-length").toLongLong();
        if (buffer->size() < headerEnd + 4 + length)
            return;
        request.body = buffer->mid(headerEnd + 4, length);
        buffer->clear();
        // One request per connection: later bytes are no longer read. This has to come before
        // handle(), because it would also cut the bytesWritten connection that sendFiller() makes
        // to this object. The deleteLater connection has the socket as its receiver and stays.
        socket->disconnect(this);
        handle(socket, std::move(request));
    });
}

void FakeWebService::handle(QTcpSocket *socket, LoggedRequest request)
{
    if (request.headers.value("content-type").startsWith("application/x-www-form-urlencoded")) {
        for (const auto &[key, value] : decodePairs(request.body))
            request.form.insert(key, value);
    }
    // Must run before the request is logged, because answer() sets tokenAccepted on it and the log
    // keeps a copy.
    const FakeReply reply = answer(request);
    requests_.append(request);
    emit requestLogged(requests_.last());
    // The request is already logged at this point, so a test can wait for its arrival while the
    // answer is held. The reply is fixed now; changes made before the release do not reach it.
    if (heldPaths_.contains(request.path)) {
        heldAnswers_.append({request.path, socket, reply});
        return;
    }
    // The socket stays open and silent. Only a held usage upload is remembered, for
    // releaseStatsUploads() to answer.
    if (reply.mode == FakeReply::Mode::Never) {
        if (holdStatsUpload && request.form.value(QStringLiteral("request_type")) == QLatin1String("sendUsageStats"))
            heldAnswers_.append({QStringLiteral("sendUsageStats"), socket, reply});
        return;
    }
    // The client may hang up during the delay and the socket then deletes itself; the guarded
    // pointer turns null and the timer sends nothing.
    QPointer<QTcpSocket> target(socket);
    if (reply.delayMs <= 0) {
        send(socket, reply);
        return;
    }
    QTimer::singleShot(reply.delayMs, this, [this, target, reply] {
        if (target)
            send(target, reply);
    });
}

FakeReply FakeWebService::answer(LoggedRequest &request)
{
    const bool formPost = request.method == "POST" && request.path == ServicePaths::Auth;
    // Compared with the key given out last, and before the handler lookup, so a test's own handler
    // sees the result as well.
    if (formPost)
        request.tokenAccepted = request.form.value(QStringLiteral("token")) == expectedToken(lastKey_);
    // A test's handler goes before the built-in answers, and files come after those, so setFile()
    // has no effect on the service's own paths.
    if (const auto handler = handlers_.constFind(request.path); handler != handlers_.constEnd())
        return (*handler)(request);
    if (request.path == ServicePaths::Auth) {
        if (request.method == "GET" &&
            request.queryValue(QStringLiteral("request_type")) == QLatin1String("authRequest")) {
            // Kept apart from nextKey, so a test may change the next key without spoiling the
            // token for the one already given out.
            lastKey_ = nextKey;
            return FakeReply::text(nextKey);
        }
        if (formPost && request.form.value(QStringLiteral("request_type")) == QLatin1String("sendUsageStats"))
            return holdStatsUpload ? FakeReply::never() : FakeReply::text(statsReply);
        return FakeReply::text("Unknown request", 400);
    }
    if (request.path == ServicePaths::Update)
        return FakeReply::text(updateReply);
    if (request.path == ServicePaths::Advert)
        return FakeReply::text(advertReply);
    if (const auto file = files_.constFind(request.path); file != files_.constEnd()) {
        FakeReply reply = FakeReply::text(*file);
        reply.contentType = "application/octet-stream";
        return reply;
    }
    return FakeReply::text("<html><body>Not Found</body></html>", 404);
}

void FakeWebService::send(QTcpSocket *socket, const FakeReply &reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto &[name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    // The length counts the whole body and the filler even when the body is cut, which is how the
    // client can tell that bytes are missing.
    if (reply.mode != FakeReply::Mode::NoLength)
        head += "Content-Length: " + QByteArray::number(reply.body.size() + reply.filler) + "\r\n";
    head += "Connection: close\r\n\r\n";
    const QByteArray body = reply.mode == FakeReply::Mode::Cut ? reply.body.left(reply.cutAfter) : reply.body;
    QList<QByteArray> pieces;
    // Rounds up: 10 bytes in 4 pieces give a size of 3 and pieces of 3, 3, 3 and 1. 9 bytes make
    // only three pieces, and an empty body makes none. A piece count below one is treated as one.
    const qsizetype size = (body.size() + std::max(reply.pieces, 1) - 1) / std::max(reply.pieces, 1);
    for (qsizetype at = 0; at < body.size(); at += std::max<qsizetype>(size, 1))
        pieces.append(body.mid(at, size));
    socket->write(head);
    sendPieces(socket, pieces, reply.pieceDelayMs, reply.mode == FakeReply::Mode::Cut ? 0 : reply.filler);
}

// Writes one piece for each call and calls itself again through a timer while more are left. The
// guarded pointer is checked each time, since the client may leave in between. With no pieces at
// all it still flushes the head, then sends the filler or closes.
void FakeWebService::sendPieces(QPointer<QTcpSocket> socket, QList<QByteArray> pieces, int delayMs, qint64 filler)
{
    if (!socket)
        return;
    if (!pieces.isEmpty())
        socket->write(pieces.takeFirst());
    socket->flush();
    if (pieces.isEmpty()) {
        if (filler > 0)
            sendFiller(socket, filler);
        else
            socket->disconnectFromHost();
        return;
    }
    QTimer::singleShot(delayMs, this,
                       [this, socket, pieces, delayMs, filler] { sendPieces(socket, pieces, delayMs, filler); });
}

void FakeWebService::sendFiller(QPointer<QTcpSocket> socket, qint64 filler)
{
    // Written as the connection takes it, a little at a time, so that a huge
    // reply costs the fake no memory and stops when the client hangs up.
    auto left = std::make_shared<qint64>(filler);
    const QByteArray chunk(64 * 1024, 'x');
    const auto pump = [this, socket, left, chunk] {
        if (!socket || *left <= 0)
            return;
        // Queues until 256 KiB are waiting, then stops until bytesWritten calls again. A filler of
        // 100000 bytes goes out as 65536 and 34464.
        while (*left > 0 && socket->bytesToWrite() < 4 * chunk.size()) {
            const qint64 n = std::min<qint64>(*left, chunk.size());
            socket->write(chunk.constData(), n);
            *left -= n;
            fillerSent_ += n;
        }
        if (*left <= 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, this, pump);
    // The first round is started by hand, because the head may already be written and no further
    // signal would come.
    pump();
}

// Turns an event loop of its own until the condition holds or the ceiling is reached, testing it
// every 5 ms. A condition that is already true returns without running the loop, and the last call
// decides the result, so one that comes true just at the ceiling still counts.
bool waitUntil(const std::function<bool()> &done, int ceilingMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer ceiling;
    ceiling.setSingleShot(true);
    QObject::connect(&ceiling, &QTimer::timeout, &loop, &QEventLoop::quit);
    ceiling.start(ceilingMs);
    loop.exec();
    return done();
}
