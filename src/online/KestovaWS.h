#pragma once

#include "online/WebServiceConfig.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QNetworkAccessManager;
#include <QNetworkReply>
class QNetworkRequest;

// The web-service client: the token handshake and the token-carrying form
// requests to "/WebServices/interface.php" on the web-service host.
namespace KestovaWS {

// What the client gives in place of a key or a token when the service cannot
// be reached (callers compare replies with it, letter case ignored).
inline const QString NoConnection = QStringLiteral("No Connection");

// The service's one address for the handshake and the form requests.
inline const QString EndpointPath = QStringLiteral("/WebServices/interface.php");
// The handshake's GET: its reply is the key that the next request's token comes from.
inline const QString HandshakePath = EndpointPath + QStringLiteral("?request_type=authRequest");

// Form fields and query pairs. A QMap yields its keys in sorted order, which
// is the order of the pairs on the wire.
using FormFields = QMap<QString, QString>;

// Text comparison of replies ignores letter case.
bool sameText(const QString &a, const QString &b);

// The request token for a key from the handshake. The rule is shared with
// the web service, which applies it to the key it handed out:
//   the key's UTF-8 bytes must number exactly 10 (else "No Connection");
//   the token is 25 decimal digits, digit i (0..24) being byte i of the
//   SHA-256 digest of those 10 bytes, taken modulo 10.
// Pure: no network, no state.
QString deriveTokenFromKey(const QString &key);

// "&key=value" for every pair, keys and values percent-encoded (RFC 3986
// unreserved characters stay as they are); meant to follow a query that
// already has its "?" part. No fields, or none at all: the empty text.
QString convertDictToURL(const FormFields *fields);
inline QString convertDictToURL(const FormFields &fields)
{
    return convertDictToURL(&fields);
}

// An application/x-www-form-urlencoded body: "key=value" pairs joined by "&",
// a blank as "+", everything else outside the unreserved set as %XX.
QByteArray formEncode(const FormFields &fields);

// Sets "version", "token" and "request_type", replacing entries of those names.
void addRequestFields(FormFields &fields, const QString &version, const QString &token, const QString &requestType);

} // namespace KestovaWS

// The same operations under the second module's names.
namespace KestovaCommonWebServices {
using KestovaWS::convertDictToURL;
using KestovaWS::deriveTokenFromKey;
} // namespace KestovaCommonWebServices

// The outcome of one HTTP exchange.
struct HttpOutcome
{
    bool transportFailed = false; // nothing usable arrived (refused, TLS failure, time-out, ...)
    bool hostNotFound = false;    // the host name could not be resolved (or no host is set)
    int status = 0;               // HTTP status, 0 when none arrived
    QByteArray body;              // what arrived
};

// Sends the requests of the web-service client over one network manager. All
// work is asynchronous on the GUI thread: every operation returns at once and
// calls its `done` later from the event loop (never from within the call).
// A pending callback is dropped when the client is destroyed.
class WebServiceClient : public QObject
{
    Q_OBJECT

public:
    WebServiceClient(WebServiceConfig config, QString versionText, QObject *parent = nullptr);
    ~WebServiceClient() override;

    const WebServiceConfig &config() const { return config_; }
    QNetworkAccessManager &network() { return *network_; }
    QString versionText() const { return versionText_; }

    // The handshake's reply body (the key); "No Connection" when the host
    // name cannot be resolved; empty after a time-out or any other failure.
    void makeAuthRequest(std::function<void(const QString &key)> done);
    // makeAuthRequest, then deriveTokenFromKey (a "No Connection" key stays).
    void getFreshToken(std::function<void(const QString &token)> done);
    // A fresh token, then the form POST with the caller's fields plus
    // "version", "token" and "request_type". `done` gets the reply body as
    // received (not trimmed), or the empty text when nothing arrived before
    // the time-out or the connection failed. A failed handshake does not
    // stop the POST: it carries "No Connection" as its token.
    void performWSRequest(const QString &requestType, KestovaWS::FormFields fields,
                          std::function<void(const QString &reply)> done);

    // Sends one request and reports its outcome; aborted after `timeoutMs`.
    // `body` is null for a GET. Without a host nothing is sent and the
    // outcome is "host not found".
    void send(const QNetworkRequest &request, const QByteArray *body, int timeoutMs,
              std::function<void(const HttpOutcome &)> done);
    // A request to `url` with the TLS settings of this client; it follows
    // redirects only within the same host, port and scheme.
    QNetworkRequest request(const QUrl &url) const;

    // Ends every request under way; their callbacks see a transport failure.
    void abortAll();
    int pendingRequests() const { return int(pending_.size()); }

private:
    WebServiceConfig config_;
    QString versionText_;
    QNetworkAccessManager *network_ = nullptr;
    QList<QPointer<QNetworkReply>> pending_;
};

// Reads the outcome of a finished reply (the client's and the sockets' shared rule).
HttpOutcome outcomeOf(QNetworkReply &reply);
// Aborts `reply` as soon as it announces or brings more than `limit` bytes of
// body, so that no more than about the limit is ever held; it then ends as a
// failed request.
void limitReply(QNetworkReply &reply, qint64 limit);
// Aborts `reply` unless it finished within `timeoutMs`; the timer goes with the reply.
void abortAfter(QNetworkReply &reply, int timeoutMs);
