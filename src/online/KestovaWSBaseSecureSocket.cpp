/*
 * Carries one GET at a time and turns the signals of its reply into the virtual events that a
 * subclass handles. get() drops the request under way, turns down an address that is not https
 * before anything is sent, and otherwise ties headers, progress and the end of the reply to the
 * events. reply_ names the request under way; it is cleared before an ending is reported, so a
 * handler can call get() for its next step.
 */
#include "KestovaWSBaseSecureSocket.h"

#include "online/KestovaWS.h"
#include "platform/Guarded.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

KestovaWSBaseSecureSocket::KestovaWSBaseSecureSocket(WebServiceClient &client, QObject *parent)
    : QObject(parent), client_(client)
{}

KestovaWSBaseSecureSocket::~KestovaWSBaseSecureSocket()
{
    close();
}

void KestovaWSBaseSecureSocket::get(const QUrl &url, int timeoutMs)
{
    close();
    lastProgress_ = 0;
    if (!client_.config().enabled() || !url.isValid() || url.scheme() != QLatin1String("https")) {
        // Posted rather than called, so the caller is back from get() before Event_Error runs.
        QTimer::singleShot(0, this, [this] { guarded("web-service exchange", [&] { Event_Error(-1); }); });
        return;
    }
    QNetworkReply *reply = client_.network().get(client_.request(url));
    reply_ = reply;
    abortAfter(*reply, timeoutMs);
    limitReply(*reply, client_.config().replyLimit);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        guarded("web-service exchange", [&] { Event_HeadersReceived(*reply, status); });
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        // The signal gives a running total, so the step is the difference: totals of 100 and then
        // 250 report 100 and 150.
        const qint64 bytes = received - lastProgress_;
        lastProgress_ = received;
        if (bytes > 0)
            Event_ReceiveProgress(bytes);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply_ = nullptr;
        reply->deleteLater();
        const HttpOutcome outcome = outcomeOf(*reply);
        guarded("web-service exchange", [&] {
            if (outcome.transportFailed)
                Event_Error(int(reply->error()));
            else
                Event_PageReceived(url, outcome.status, QString::fromUtf8(outcome.body));
        });
    });
}

void KestovaWSBaseSecureSocket::close()
{
    if (reply_) {
        QNetworkReply *reply = reply_;
        reply_ = nullptr;
        // abort() can emit finished at once, so the connections go first; otherwise a dropped
        // request would come back as an error event.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void KestovaWSBaseSecureSocket::Event_Error(int)
{
    close();
    allFinished = true;
}

void KestovaWSBaseSecureSocket::Event_HeadersReceived(QNetworkReply &reply, int)
{
    const QString type = reply.header(QNetworkRequest::ContentTypeHeader).toString();
    if (type.compare(QLatin1String("application/octet-stream"), Qt::CaseInsensitive) == 0)
        expectedLength = QString::fromLatin1(reply.rawHeader("Content-Length"));
}

void KestovaWSBaseSecureSocket::Event_ReceiveProgress(qint64 bytes)
{
    receivedAmount += bytes;
}
