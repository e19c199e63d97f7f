#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <QNetworkReply>
class QUrl;
class WebServiceClient;

// What the advertisement service's replies call on the window.
class vemloWindowInterface
{
public:
    virtual ~vemloWindowInterface() = default;
    virtual void showAd(const QString &url) = 0;
    virtual void showDownloadedAd(const QByteArray &picture) = 0;
    virtual void setAdID(const QString &id) = 0;
    virtual void getHidden() = 0;
};

// The advertisement window: one picture from the maker's advertisement
// service (plain HTTP on the web-service host), shown borderless and centred
// on the main screen with a small close box above its top right corner; a
// picture too large for the screen is shown scaled down, so the window and
// its close box always lie on the screen. Escape hides it like the close box.
// A click on the picture reports the click; the service answers with the page
// to open, which goes to the browser only when it is an http(s) address.
// Requests go out only while the installation has an identifier. The picture
// is read into memory, at most `WebServiceConfig::advertPictureLimit` bytes,
// from an http(s) address only. One instance, created hidden on first use.
// Its canvases carry their design names (adCanvas, closeButtonCanvas).
class VemloWindow : public QWidget, public vemloWindowInterface
{
    Q_OBJECT

public:
    using Language = std::function<QString()>;
    using Screen = std::function<QRect()>;

    // `language` gives the interface language; `screen` the main screen's
    // available area (default: the primary screen's).
    VemloWindow(WebServiceClient &client, Language language, Screen screen = {}, QWidget *parent = nullptr);
    ~VemloWindow() override;

    int myAppID = 2; // this application at the service; 1 switches requests off
    QString myUnqID; // the installation's identifier
    QImage adImage;
    QString adID;

    // Asks the service for an advertisement (nothing without an identifier).
    void CheckVemlo();
    void SetUnqID(const QString &id) { myUnqID = id; }
    void ClickAd();

    // ---- vemloWindowInterface ----
    void showAd(const QString &url) override;
    void showDownloadedAd(const QByteArray &picture) override;
    void setAdID(const QString &id) override { adID = id; }
    void getHidden() override { hide(); }

signals:
    // A reply of the service was handled (tests wait for it).
    void replyHandled();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Event_PageReceived(const QString &content);
    void requestPage(const QString &pathAndQuery);
    QRect mainScreen() const;

    WebServiceClient &client_;
    Language language_;
    Screen screen_;
    QWidget *adCanvas = nullptr;
    QWidget *closeButtonCanvas = nullptr;
    QPointer<QNetworkReply> download_;
};
