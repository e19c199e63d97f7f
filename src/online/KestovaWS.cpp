/*
 * Encodes and sends the web service's requests and turns finished replies into plain outcomes.
 * performWSRequest chains the steps: makeAuthRequest fetches a key, getFreshToken derives the
 * token, and only then are the fields completed, form-encoded and posted. Both exchanges pass
 * through send, which puts a deadline and a size limit on the reply, keeps it in pending_ until it
 * finishes and hands an HttpOutcome to the callback. That list lets abortAll and the destructor
 * reach requests under way.
 */
#include "KestovaWS.h"

#include "platform/Guarded.h"
#include "platform/Log.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

namespace KestovaWS {

namespace {

QByteArray queryEncode(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

// Blanks are spared by the encoding and then turned into "+". A plus sign in the text is "%2B" by
// then, so the two cannot be confused: "a b+c" gives "a+b%2Bc".
QByteArray formEncodeText(const QString &text)
{
    QByteArray encoded = QUrl::toPercentEncoding(text, QByteArrayLiteral(" "));
    encoded.replace(' ', '+');
    return encoded;
}

} // namespace

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString deriveTokenFromKey(const QString &key)
{
    const QByteArray bytes = key.toUtf8();
    // Bytes count, not characters, and nothing is trimmed: ten letters with a line break after
    // them make 11 bytes and are refused. The empty key of a failed handshake ends here too.
    if (bytes.size() != 10)
        return NoConnection;
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    QString token;
    token.reserve(25);
    // The cast matters where char is signed: byte 255 gives the digit 5, but read as -1 it would
    // give the character before "0".
    for (int i = 0; i < 25; ++i)
        token.append(QChar(u'0' + static_cast<unsigned char>(digest.at(i)) % 10));
    return token;
}

QString convertDictToURL(const FormFields *fields)
{
    if (!fields)
        return QString();
    QByteArray text;
    for (auto it = fields->cbegin(); it != fields->cend(); ++it)
        text += '&' + queryEncode(it.key()) + '=' + queryEncode(it.value());
    // Percent-encoding leaves only ASCII, so the conversion loses nothing. The pairs a = "x y" and
    // b = "1" give "&a=x%20y&b=1".
    return QString::fromLatin1(text);
}

QByteArray formEncode(const FormFields &fields)
{
    QByteArray body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // The first pair leaves at least its "=" in the body, so an empty body means that no pair
        // came before.
        if (!body.isEmpty())
            body += '&';
        body += formEncodeText(it.key()) + '=' + formEncodeText(it.value());
    }
    return body;
}

void addRequestFields(FormFields &fields, const QString &version, const QString &token, const QString &requestType)
{
    fields.insert(QStringLiteral("version"), version);
    fields.insert(QStringLiteral("token"), token);
    fields.insert(QStringLiteral("request_type"), requestType);
}

} // namespace KestovaWS

HttpOutcome outcomeOf(QNetworkReply &reply)
{
    HttpOutcome outcome;
    outcome.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply is closed and has nothing left to read; its body stays empty.
    if (reply.isOpen())
        outcome.body = reply.readAll();
    const QNetworkReply::NetworkError error = reply.error();
    outcome.hostNotFound = error == QNetworkReply::HostNotFoundError;
    // Errors below 200 are the network's (refused, cut, TLS, time-out); the
    // others come with an HTTP status and a page, which callers judge.
    outcome.transportFailed = error != QNetworkReply::NoError && (int(error) < 200 || outcome.status == 0);
    return outcome;
}

void limitReply(QNetworkReply &reply, qint64 limit)
{
    QNetworkReply *watched = &reply;
    // The announced length stops a large reply early; the buffered bytes catch one that announces
    // none. The second test relies on the body staying unread until the end, as outcomeOf does.
    // With a limit of 1000, 1000 bytes pass and 1001 abort.
    const auto check = [watched, limit] {
        if (watched->isFinished())
            return;
        const QVariant announced = watched->header(QNetworkRequest::ContentLengthHeader);
        if ((announced.isValid() && announced.toLongLong() > limit) || watched->bytesAvailable() > limit) {
            Log::debug(QStringLiteral("A reply larger than %1 bytes from %2 was refused")
                           .arg(limit)
                           .arg(watched->url().toDisplayString(QUrl::RemoveQuery)));
            watched->abort();
        }
    };
    QObject::connect(watched, &QNetworkReply::metaDataChanged, watched, check);
    QObject::connect(watched, &QNetworkReply::readyRead, watched, check);
}

// The deadline covers the whole exchange from this call on, however steadily data arrives.
void abortAfter(QNetworkReply &reply, int timeoutMs)
{
    auto *deadline = new QTimer(&reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, &reply, &QNetworkReply::abort);
    deadline->start(timeoutMs);
}

WebServiceClient::WebServiceClient(WebServiceConfig config, QString versionText, QObject *parent)
    : QObject(parent), config_(std::move(config)), versionText_(std::move(versionText)),
      network_(new QNetworkAccessManager(this))
{}

WebServiceClient::~WebServiceClient()
{
    // An abort reports its reply as finished at once. Here no callback may run:
    // its caller's state may already be gone, and a handshake's callback would
    // even start the next request.
    const QList<QPointer<QNetworkReply>> replies = std::exchange(pending_, {});
    for (const QPointer<QNetworkReply> &reply : replies) {
        if (reply) {
            reply->disconnect(this);
            reply->abort();
        }
    }
}

QNetworkRequest WebServiceClient::request(const QUrl &url) const
{
    QNetworkRequest request(url);
    request.setSslConfiguration(config_.tlsConfiguration());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Only the service itself answers: a redirect to another host, port or
    // scheme ends the request as a failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

void WebServiceClient::send(const QNetworkRequest &request, const QByteArray *body, int timeoutMs,
                            std::function<void(const HttpOutcome &)> done)
{
    if (!config_.enabled() || !request.url().isValid()) {
        // Posted rather than called, so that callers get their answer after send has returned here
        // as well.
        QTimer::singleShot(0, this, [done = std::move(done)] {
            HttpOutcome outcome;
            outcome.transportFailed = true;
            outcome.hostNotFound = true;
            guarded("web-service request", [&] { done(outcome); });
        });
        return;
    }
    QNetworkReply *reply = body ? network_->post(request, *body) : network_->get(request);
    pending_.append(reply);
    abortAfter(*reply, timeoutMs);
    limitReply(*reply, config_.replyLimit);
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
        // Taken off the list before the callback runs, so pendingRequests() no longer counts this
        // reply there.
        pending_.removeAll(reply);
        const HttpOutcome outcome = outcomeOf(*reply);
        reply->deleteLater();
        guarded("web-service reply", [&] { done(outcome); });
    });
}

void WebServiceClient::abortAll()
{
    // Works on a copy because each abort emits finished at once, and that handler removes the
    // reply from pending_ during the loop.
    const QList<QPointer<QNetworkReply>> replies = pending_;
    for (const QPointer<QNetworkReply> &reply : replies) {
        if (reply)
            reply->abort();
    }
}

void WebServiceClient::makeAuthRequest(std::function<void(const QString &key)> done)
{
    const QNetworkRequest handshake = request(config_.secureUrl(KestovaWS::HandshakePath));
    send(handshake, nullptr, config_.handshakeTimeoutMs, [done = std::move(done)](const HttpOutcome &outcome) {
        // Tested first, since an outcome without a host has transportFailed set as well. An HTTP
        // error page passes both tests, and its text is handed on as the key.
        if (outcome.hostNotFound)
            done(KestovaWS::NoConnection);
        else if (outcome.transportFailed)
            done(QString());
        else
            done(QString::fromUtf8(outcome.body));
    });
}

void WebServiceClient::getFreshToken(std::function<void(const QString &token)> done)
{
    makeAuthRequest([done = std::move(done)](const QString &key) {
        // A key equal to "No Connection" goes on in its own letter case. An empty key or an error
        // page goes through the derivation, which answers "No Connection" unless it has exactly
        // ten bytes.
        if (KestovaWS::sameText(key, KestovaWS::NoConnection))
            done(key);
        else
            done(KestovaWS::deriveTokenFromKey(key));
    });
}

// The handshake and the POST run one after the other, each with its own time limit, so an answer
// may take up to the sum of both.
void WebServiceClient::performWSRequest(const QString &requestType, KestovaWS::FormFields fields,
                                        std::function<void(const QString &reply)> done)
{
    // Every request runs its own handshake; no token outlives its request.
    getFreshToken(
        [this, requestType, fields = std::move(fields), done = std::move(done)](const QString &token) mutable {
            // Added last, once the token is known, so these three replace any fields of the same
            // names from the caller.
            KestovaWS::addRequestFields(fields, versionText_, token, requestType);
            QNetworkRequest post = request(config_.secureUrl(KestovaWS::EndpointPath));
            post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
            const QByteArray body = KestovaWS::formEncode(fields);
            send(post, &body, config_.requestTimeoutMs, [done = std::move(done)](const HttpOutcome &outcome) {
                // An empty text can also be an empty body that arrived properly, and an HTTP error
                // page is passed on as the reply, so callers must judge the text.
                done(outcome.transportFailed ? QString() : QString::fromUtf8(outcome.body));
            });
        });
}
