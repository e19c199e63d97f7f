#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class mousyText;

// The About box: the product picture with the version line and the maker's
// telephone number over it, the buttons of the licence agreement and of the
// sources, three links (support e-mail, the product's web page, the maker's
// other products) and Close. A borderless window, created hidden once and
// then only hidden and shown; the main window centres and shows it. Every
// button and link hides it first.
class AboutBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 360;
    static constexpr int DesignHeight = 665;

    // What the box's buttons and links lead to.
    struct Actions
    {
        std::function<void(const QUrl &url)> openUrl; // only addresses LinkRules allows are handed on
        std::function<void()> showAgreement;          // LicenseAgreement, where it places itself
        std::function<void()> showSources;            // SourcesWindow, centred over the main window
    };

    // The support address, the telephone number and the web host are read
    // from the settings when the box is made.
    explicit AboutBox(Actions actions, QWidget *parent = nullptr);

    void TranslateUI();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Canvas1_Paint(QPainter &painter, int width, int height);
    void VersionLabel_Open();
    mousyText *makeLink(const char *name, int top, const QString &text, std::optional<QUrl> url);
    void openLink(const std::optional<QUrl> &url);
    QPushButton *makeBevelButton(const char *name, int top, const QString &caption);

    Actions actions_;
    QLabel *StaticText4 = nullptr;
    QLabel *VersionLabel = nullptr;
    mousyText *StaticText1 = nullptr;
    mousyText *StaticText2 = nullptr;
    mousyText *StaticText3 = nullptr;
    QPushButton *button1 = nullptr;
    QPushButton *BevelButton1 = nullptr;
    QPushButton *BevelButton2 = nullptr;
};
