/*
 * Runs the advertisement window against a fake web service and checks where it appears, what it
 * requests and which address a click opens. A test sets the replies, makes a window and calls
 * askAndWait(), which counts replyHandled signals: one for the text answer, a second when a
 * picture is fetched. Bars divide an answer into a word, an identifier and the picture address; a
 * click answer has its target in the fourth field. Replies, language and screen are read from the
 * fixture when needed, so tests may change them later.
 */
#include "FakeServiceTest.h"
#include "ScriptedDialogs.h"

#include "online/KestovaWS.h"
#include "online/VemloWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString AdvertPath = ServicePaths::Advert;

// Plain red apart from a speckled corner of at most 60 x 60, so a colour check at (150, 120) lands
// on red. The speckles compress badly, and the test with a 1000 byte limit needs a.png to be
// larger than that.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40));
    // A speckled corner, so that the file is not tiny.
    for (int y = 0; y < std::min(height, 60); ++y) {
        for (int x = 0; x < std::min(width, 60); ++x)
            image.setPixelColor(x, y, QColor((x * 37 + y * 11) % 256, (x * y) % 256, (x + y * 53) % 256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class AdvertTest : public FakeServiceTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp() leaves just that function. The macro stops this one
        // too, so nothing is registered on a service that failed to start.
        ASSERT_NO_FATAL_FAILURE(FakeServiceTest::SetUp());
        fake.setFile(QStringLiteral("/ads/a.png"), png(301, 251));
        fake.setFile(QStringLiteral("/ads/b.png"), png(120, 80));
        fake.setFile(QStringLiteral("/ads/not-a-picture.png"), "<html>hello</html>");
        // The service: an advertisement for "vemloget", the click target for "vemloclick".
        fake.setHandler(AdvertPath, [this](const LoggedRequest &request) {
            // The reply is picked when a request arrives, so a test may change advertReply or
            // clickReply between two requests.
            const bool click = request.queryValue(QStringLiteral("request_type")) == QLatin1String("vemloclick");
            return FakeReply::text(click ? clickReply : advertReply);
        });
    }

    std::unique_ptr<VemloWindow> makeWindow(const WebServiceConfig &config)
    {
        // The window is given a reference to the client, so the fixture owns it and it outlives a
        // window local to the test. Holding it by pointer keeps its address fixed when the vector
        // grows.
        clients.push_back(std::make_unique<WebServiceClient>(config, QStringLiteral("3.1.0")));
        auto window = std::make_unique<VemloWindow>(
            *clients.back(), [this] { return language; }, [this] { return screen; });
        window->SetUnqID(QStringLiteral("install-9"));
        QObject::connect(window.get(), &VemloWindow::replyHandled, [this] { ++handled; });
        return window;
    }

    // Asks for an advertisement and waits for the request and, when one comes, the picture.
    void askAndWait(VemloWindow &window, int replies)
    {
        handled = 0;
        window.CheckVemlo();
        ASSERT_TRUE(waitUntil([&] { return handled >= replies; }));
        // The condition cannot become true, so this waits the full 100 ms for anything that
        // arrives late. The result is ignored on purpose.
        waitUntil([] { return false; }, 100);
    }

    ScriptedDialogs dialogs;
    std::vector<std::unique_ptr<WebServiceClient>> clients; // outlive the windows below them
    QString language = QStringLiteral("English");
    QRect screen = QRect(0, 0, 800, 600); // the main screen's available area
    QByteArray advertReply = "N/A";
    QByteArray clickReply = "N/A";
    int handled = 0;
};

TEST_F(AdvertTest, AnAdvertisementIsShownCentredAndItsClickReported)
{
    advertReply = "getVemlo|42|" + fake.plainUrl(QStringLiteral("/ads/a.png")).toUtf8();
    clickReply = "vemloClick|x|y|https://example.org/offer?a=1";
    std::unique_ptr<VemloWindow> window = makeWindow(fake.config());
    // Set after the window was made: the lambda is asked for the language later, and lang=BP in
    // the query below proves it.
    language = QStringLiteral("Português");
    askAndWait(*window, 2);

    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->adID, QStringLiteral("42"));
    // The close strip adds 22 pixels to the height: 251 + 22 = 273. Centred on 800 x 600 this
    // gives (800 - 301) / 2 = 249.5 and (600 - 273) / 2 = 163.5, both cut to whole pixels.
    EXPECT_EQ(window->geometry(), QRect(249, 163, 301, 273));
    QWidget *canvas = window->findChild<QWidget *>(QStringLiteral("adCanvas"));
    QWidget *closeBox = window->findChild<QWidget *>(QStringLiteral("closeButtonCanvas"));
    ASSERT_TRUE(canvas && closeBox);
    EXPECT_EQ(canvas->geometry(), QRect(0, 22, 301, 251));
    EXPECT_EQ(closeBox->geometry(), QRect(279, 0, 22, 22));
    EXPECT_EQ(canvas->grab().toImage().pixelColor(150, 120), QColor(200, 40, 40)) << "the picture is painted";
    const QList<LoggedRequest> asked = fake.requestsTo(AdvertPath);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(asked[0].secure);
    EXPECT_EQ(asked[0].rawQuery, QByteArray("request_type=vemloget&appID=2&unqID=install-9&lang=BP"));

    // Cleared so that the wait below counts the click's answer and not the two replies already
    // handled.
    handled = 0;
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_TRUE(waitUntil([&] { return handled >= 1; }));
    const QList<LoggedRequest> clicks = fake.requestsTo(AdvertPath);
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[1].rawQuery, QByteArray("request_type=vemloclick&id=42&unqID=install-9&appID=2&lang=BP"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.urls(), QStringList{QStringLiteral("https://example.org/offer?a=1")});
}

TEST_F(AdvertTest, TheCloseBoxHidesTheWindow)
{
    advertReply = "getvemlo|7|" + fake.plainUrl(QStringLiteral("/ads/b.png")).toUtf8();
    std::unique_ptr<VemloWindow> window = makeWindow(fake.config());
    askAndWait(*window, 2);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), QRect(340, 249, 120, 102));
    QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("closeButtonCanvas")), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(fake.requestsTo(AdvertPath).size(), 1) << "closing reports nothing";
}

// A picture narrower or lower than the close strip needs: the window is as
// large as the window may be at least (64 x 64), centred, and the close box
// lies wholly inside it at its top right.
TEST_F(AdvertTest, ATinyPictureGetsAWindowThatHoldsItsCloseBox)
{
    // The minimum applies to width and height separately. For 3 x 80 the width grows to 64 and the
    // height is 80 + 22 = 102; for 100 x 10 the width stays and the height grows from 32 to 64.
    const struct
    {
        QSize picture;
        QRect window;
    } cases[] = {
        {QSize(10, 10), QRect(368, 268, 64, 64)},
        {QSize(1, 1), QRect(368, 268, 64, 64)},
        {QSize(3, 80), QRect(368, 249, 64, 102)},
        {QSize(100, 10), QRect(350, 268, 100, 64)},
    };
    int id = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.picture.width()).arg(c.picture.height()).toStdString());
        const QString path = QStringLiteral("/ads/tiny-%1.png").arg(id);
        fake.setFile(path, png(c.picture.width(), c.picture.height()));
        advertReply = "getVemlo|" + QByteArray::number(id++) + "|" + fake.plainUrl(path).toUtf8();
        std::unique_ptr<VemloWindow> window = makeWindow(fake.config());
        askAndWait(*window, 2);
        ASSERT_TRUE(window->isVisible());

        EXPECT_EQ(window->geometry(), c.window);
        QWidget *canvas = window->findChild<QWidget *>(QStringLiteral("adCanvas"));
        QWidget *closeBox = window->findChild<QWidget *>(QStringLiteral("closeButtonCanvas"));
        ASSERT_TRUE(canvas && closeBox);
        EXPECT_EQ(canvas->geometry(), QRect(QPoint(0, 22), c.picture)) << "the picture at its own size";
        EXPECT_TRUE(window->rect().contains(closeBox->geometry()));
        // Measured from the window's right edge and not the picture's: with a picture 10 pixels
        // wide the box starts at 42.
        EXPECT_EQ(closeBox->geometry(), QRect(window->width() - 22, 0, 22, 22));
        QTest::mouseClick(closeBox, Qt::LeftButton);
        EXPECT_FALSE(window->isVisible()) << "the close box closes";
    }
}

TEST_F(AdvertTest, AHugePictureIsShownWhollyOnTheScreenAndEscapeClosesIt)
{
    // 5000 × 5000 pixels in a small file: red, with a blue band down its right edge.
    QImage huge(5000, 5000, QImage::Format_RGB32);
    huge.fill(QColor(200, 40, 40));
    // The band covers the last 200 columns. Scaled to 898 pixels it starts near 862, so column 890
    // is blue when the whole picture is shown and would be red if just its corner were.
    for (int y = 0; y < huge.height(); ++y) {
        for (int x = 4800; x < huge.width(); ++x)
            huge.setPixelColor(x, y, QColor(20, 40, 220));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(huge.save(&buffer, "PNG"));
    fake.setFile(QStringLiteral("/ads/huge.png"), bytes);

    advertReply = "getVemlo|8|" + fake.plainUrl(QStringLiteral("/ads/huge.png")).toUtf8();
    // The height decides here: 984 less 32 above and below leaves 920, and 22 of that is the close
    // strip, so the picture becomes 898 square. The window then sits at x = (1280 - 898) / 2 = 191
    // and y = 40 + 32 = 72.
    screen = QRect(0, 40, 1280, 984); // below a panel 40 pixels high
    std::unique_ptr<VemloWindow> window = makeWindow(fake.config());
    askAndWait(*window, 2);
    ASSERT_TRUE(window->isVisible());

    // Scaled into the screen less a margin, square as the picture is, the close box on the screen.
    EXPECT_EQ(window->geometry(), QRect(191, 72, 898, 920));
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
    QWidget *canvas = window->findChild<QWidget *>(QStringLiteral("adCanvas"));
    QWidget *closeBox = window->findChild<QWidget *>(QStringLiteral("closeButtonCanvas"));
    ASSERT_TRUE(canvas && closeBox);
    EXPECT_EQ(canvas->geometry(), QRect(0, 22, 898, 898));
    EXPECT_EQ(closeBox->geometry(), QRect(876, 0, 22, 22));
    EXPECT_TRUE(screen.contains(QRect(closeBox->mapToGlobal(QPoint(0, 0)), closeBox->size())));
    const QImage painted = canvas->grab().toImage();
    EXPECT_EQ(painted.pixelColor(440, 449), QColor(200, 40, 40));
    EXPECT_EQ(painted.pixelColor(890, 449), QColor(20, 40, 220)) << "the whole picture is shown, not its corner";

    // The window comes to the front active, so Escape reaches it and hides it without a click report.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(fake.requestsTo(AdvertPath).size(), 1);
}

TEST_F(AdvertTest, OnlyWebAddressesAreFollowed)
{
    // A picture address that is not a web address is not fetched.
    advertReply = "getVemlo|1|file:///etc/passwd";
    std::unique_ptr<VemloWindow> window = makeWindow(fake.config());
    // One reply is enough, because no picture request follows. The identifier is still taken from
    // the answer, as the adID check shows.
    askAndWait(*window, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->adID, QStringLiteral("1"));

    // A click target that is not a web address hides the window but opens nothing.
    advertReply = "getVemlo|2|" + fake.plainUrl(QStringLiteral("/ads/b.png")).toUtf8();
    clickReply = "vemloClick|x|y|file:///home/user/.ssh/id_rsa";
    askAndWait(*window, 2);
    ASSERT_TRUE(window->isVisible());
    handled = 0;
    window->ClickAd();
    ASSERT_TRUE(waitUntil([&] { return handled >= 1; }));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.urls().isEmpty());
}

TEST_F(AdvertTest, PicturesThatAreTooLargeOrNoPicturesAreNotShown)
{
    advertReply = "getVemlo|3|" + fake.plainUrl(QStringLiteral("/ads/b.png")).toUtf8();
    std::unique_ptr<VemloWindow> window = makeWindow(fake.config());
    askAndWait(*window, 2);
    ASSERT_TRUE(window->isVisible());
    const QRect shown = window->geometry();

    advertReply = "getVemlo|4|" + fake.plainUrl(QStringLiteral("/ads/not-a-picture.png")).toUtf8();
    // The fetch counts as a handled reply even though the file cannot be decoded, hence the 2.
    askAndWait(*window, 2);
    EXPECT_TRUE(window->isVisible()) << "the window keeps its earlier state";
    EXPECT_EQ(window->geometry(), shown);

    WebServiceConfig small = fake.config();
    // The limit belongs to the copied config, so the first window keeps the normal one.
    small.advertPictureLimit = 1000;
    std::unique_ptr<VemloWindow> limited = makeWindow(small);
    advertReply = "getVemlo|5|" + fake.plainUrl(QStringLiteral("/ads/a.png")).toUtf8();
    askAndWait(*limited, 2);
    EXPECT_FALSE(limited->isVisible()) << "a picture above the limit is not read";
}

TEST_F(AdvertTest, RepliesPastTheLimitAreAbortedAndShowNothing)
{
    // A picture of noise, larger than 1 MB however it is compressed.
    QImage noise(800, 800, QImage::Format_RGB32);
    // A fixed seed and unsigned wrap-around give the same noise on each run. 800 x 800 pixels at
    // three colour bytes are 1.92 million bytes before compression; the ASSERT below confirms that
    // the file stays above 1 MB.
    quint32 seed = 7;
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = (seed = seed * 1664525u + 1013904223u);
    }
    QByteArray large;
    QBuffer buffer(&large);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    ASSERT_GT(large.size(), 1024 * 1024);
    fake.setFile(QStringLiteral("/ads/large.png"), large);

    // The trailing bar closes the address, so filler after it does not alter it. The window then
    // stays hidden because of the answer's length and not because of a broken address.
    const QByteArray shown = "getVemlo|6|" + fake.plainUrl(QStringLiteral("/ads/b.png")).toUtf8() + "|";
    const struct
    {
        const char *what;
        QByteArray reply;
        qint64 filler;
        FakeReply::Mode mode;
    } cases[] = {
        {"an answer of 2 MB", shown, 2 * 1024 * 1024, FakeReply::Mode::Complete},
        {"an answer of 2 MB without a length", shown, 2 * 1024 * 1024, FakeReply::Mode::NoLength},
        {"an answer of 300 MB", shown, qint64(300) * 1024 * 1024, FakeReply::Mode::Complete},
        {"a picture of more than 1 MB", "getVemlo|7|" + fake.plainUrl(QStringLiteral("/ads/large.png")).toUtf8(), 0,
         FakeReply::Mode::Complete},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fake.clearLog();
        FakeReply reply = FakeReply::text(c.reply);
        reply.filler = c.filler;
        reply.mode = c.mode;
        // Captures the reply by value, because the local one ends with the loop pass while the
        // handler stays installed.
        fake.setHandler(AdvertPath, [reply](const LoggedRequest &) { return reply; });
        const qint64 sentBefore = fake.fillerSent();
        std::unique_ptr<VemloWindow> window = makeWindow(fake.config());
        // An oversized text answer is handled once and no picture is requested. The last case has
        // no filler: its text passes, and the picture fetch is the second reply.
        askAndWait(*window, c.filler > 0 ? 1 : 2);
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(window->adImage.isNull());
        // This bound matters for the 300 MB case, as 2 MB cannot reach it. Data already buffered
        // may still go out after the abort, so it lies well above the limit.
        EXPECT_LT(fake.fillerSent() - sentBefore, qint64(64) * 1024 * 1024) << "the transfer stops early";
    }
}

TEST_F(AdvertTest, NoIdentifierNoHostOrSwitchedOffMeansNoRequest)
{
    std::unique_ptr<VemloWindow> window = makeWindow(fake.config());
    for (const QString &id : {QString(), QStringLiteral("   ")}) {
        window->SetUnqID(id);
        window->CheckVemlo();
    }
    // A valid identifier is restored, so that the app ID of 1 alone holds the request back.
    window->SetUnqID(QStringLiteral("install-9"));
    window->myAppID = 1;
    window->CheckVemlo();

    WebServiceConfig noHost = fake.config();
    noHost.host.clear();
    std::unique_ptr<VemloWindow> offline = makeWindow(noHost);
    offline->CheckVemlo();

    // Nothing signals a request that was not made, so the test waits 300 ms before it looks at the
    // log.
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_FALSE(window->isVisible() || offline->isVisible());

    // "N/A": nothing happens.
    std::unique_ptr<VemloWindow> quiet = makeWindow(fake.config());
    askAndWait(*quiet, 1);
    EXPECT_FALSE(quiet->isVisible());
    // The same log now has an entry, which shows that the service could be reached and the empty
    // log above was no accident.
    EXPECT_EQ(fake.requests().size(), 1);
}

} // namespace
