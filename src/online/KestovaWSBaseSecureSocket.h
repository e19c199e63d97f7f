#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QNetworkReply>
class WebServiceClient;

// A secure exchange of one or more GET requests, one after the other, with
// the web service: the base of the update check's exchange. Each request
// ends either in Event_PageReceived (a reply arrived, whatever its HTTP
// status) or in Event_Error (no reply: refused, TLS failure, cut, time-out,
// or no host set). The subclass handles the reply.
class KestovaWSBaseSecureSocket : public QObject
{
    Q_OBJECT

public:
    explicit KestovaWSBaseSecureSocket(WebServiceClient &client, QObject *parent = nullptr);
    ~KestovaWSBaseSecureSocket() override;

    bool allFinished = false;  // the exchange has ended
    QString expectedLength;    // "Content-Length" of an application/octet-stream reply
    QString lastDataReceived;  // not filled here: the subclass handles the reply
    qint64 receivedAmount = 0; // bytes received over all requests
    qint64 stage = 0;          // the subclass's step

    // Starts a GET of `url`; it is ended as a failure after `timeoutMs`.
    void get(const QUrl &url, int timeoutMs);
    // Ends the request under way without an event.
    void close();

protected:
    virtual void Event_Error(int code);
    virtual void Event_HeadersReceived(QNetworkReply &reply, int status);
    virtual void Event_ReceiveProgress(qint64 bytes);
    virtual void Event_PageReceived(const QUrl &url, int status, const QString &content) = 0;

    WebServiceClient &client() { return client_; }

private:
    WebServiceClient &client_;
    QPointer<QNetworkReply> reply_;
    qint64 lastProgress_ = 0;
};
