#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <optional>

class Settings;

// The program's version as three numbers (3.1.0).
struct VersionNumber
{
    int major = 0;
    int minor = 0;
    int bug = 0;

    // "3.1.0": the numbers in decimal without leading zeros.
    QString text() const;
    // Three decimal numbers joined by points, nothing else (no sign, no
    // blanks, at most five digits each); no value otherwise.
    static std::optional<VersionNumber> parse(const QString &text);
    friend auto operator<=>(const VersionNumber &, const VersionNumber &) = default;
};

// Where the maker's web service is and how the program talks to it. The host
// is the setting `webServiceHost`; when it is empty the program uses no
// network at all and every online feature behaves as when the service cannot
// be reached. Secure connections are TLS 1.2 or later with the peer's
// certificate and host name always verified; tests add their own certificate
// authority to the trusted ones instead of turning verification off.
struct WebServiceConfig
{
    QString host;
    quint16 httpsPort = 443;
    quint16 httpPort = 80; // the advertisement service
    QList<QSslCertificate> extraCaCertificates;

    // Time-outs in milliseconds.
    int handshakeTimeoutMs = 30000;     // the token handshake
    int requestTimeoutMs = 15000;       // a form request
    int probeTimeoutMs = 3000;          // the connectivity probe (180 ticks)
    int updateCheckTimeoutMs = 30000;   // each of the update check's two requests
    int downloadStallTimeoutMs = 60000; // an update download that receives nothing
    int advertTimeoutMs = 30000;
    // The largest reply that is read, in bytes: the service's text replies
    // are a few hundred bytes, an advertisement's picture some kilobytes. A
    // reply past its limit is aborted and counts as a failed request.
    qint64 replyLimit = 1024 * 1024;
    qint64 advertPictureLimit = 1024 * 1024;

    bool enabled() const { return !host.isEmpty(); }
    // "https://<host>[:port]" + path and query (already percent-encoded).
    QUrl secureUrl(const QString &pathAndQuery) const;
    // "http://<host>[:port]" + path and query.
    QUrl plainUrl(const QString &pathAndQuery) const;
    // TLS 1.2 or later, peer verification on, the system's authorities plus ours.
    QSslConfiguration tlsConfiguration() const;

    // The host from the settings (blanks trimmed); standard ports.
    static WebServiceConfig fromSettings(const Settings &settings);
};

// Whether a text from the network may be handed to the browser: an absolute
// http or https address with a host.
bool isWebAddress(const QString &text);
