// The real program's main window draws the same pixels whatever faces the
// desktop gives the font names of the design. The test runs the program
// twice: here, on this machine's font configuration, and in a process of its
// own on a configuration where "Helvetica", "Arial", "Arial Narrow" and
// "Verdana" are installed serif faces and the generic families and the
// system font prefer them, as a desktop with other fonts has faces of its own
// under those names. Both runs show the same items and must give the same
// pictures.

#include "MainWindowDriving.h"
#include "RecordedDialogs.h"
#include "TestFiles.h"
#include "TestFolders.h"

#include "mainwindow/controls/ListBox.h"
#include "platform/DesignFonts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace MainWindowDriving;

// Set in the second run: the folder its pictures go to.
const char *const OutputVariable = "VINTORAL_SAME_LOOK_OUTPUT";
const char *const SystemConfiguration = "/etc/fonts/fonts.conf";
const char *const SerifFolder = "/usr/share/fonts/truetype/dejavu";

// Names the second run finds installed as faces of their own, as a desktop
// with the Microsoft or the PostScript fonts has them.
const char *const InstalledNames[] = {"Arial", "Helvetica", "Arial Narrow", "Verdana"};

// Writes into `folder` a font configuration under which every design name
// and generic family gives another face than this machine gives it: the
// names above are installed faces of their own (copies of DejaVu Serif
// under those names), and the generic families and the remaining design
// names prefer the serif "Arial". False when it cannot be written.
bool writeOtherFacesConfiguration(const QString &folder)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    xml += "  <include ignore_missing=\"yes\">" + QByteArray(SystemConfiguration) + "</include>\n";
    xml += "  <cachedir>" + QFile::encodeName(folder) + "/cache</cachedir>\n";
    int index = 0;
    for (const char *name : InstalledNames) {
        const QString faces = folder + QStringLiteral("/face%1").arg(++index);
        if (!QDir().mkpath(faces))
            return false;
        for (const char *file : {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"}) {
            if (!QFile::copy(QString::fromLatin1(SerifFolder) + QLatin1Char('/') + QLatin1String(file),
                             faces + QLatin1Char('/') + QLatin1String(file)))
                return false;
        }
        xml += "  <dir>" + QFile::encodeName(faces) + "</dir>\n";
        xml += "  <match target=\"scan\"><test name=\"file\" compare=\"contains\"><string>" + QFile::encodeName(faces) +
               "/</string></test><edit name=\"family\" mode=\"assign_replace\"><string>" + QByteArray(name) +
               "</string></edit></match>\n";
    }
    for (const char *name : {"Helvetica Narrow", "Ubuntu Condensed", "System", "sans-serif", "Sans Serif", "sanserif",
                             "serif", "monospace"}) {
        xml += "  <match target=\"pattern\"><test name=\"family\" qual=\"any\"><string>" + QByteArray(name) +
               "</string></test><edit name=\"family\" mode=\"prepend_first\" binding=\"strong\">"
               "<string>Arial</string></edit></match>\n";
    }
    xml += "</fontconfig>\n";
    return TestFiles::writeFile(folder + QStringLiteral("/fonts.conf"), xml);
}

template <typename T = QWidget> T *control(const char *name)
{
    return window1().content()->findChild<T *>(QString::fromLatin1(name));
}

// The row of the first item of `kind` whose name is `name` (any, when empty).
qint64 rowOf(Window1 &window, ListItem::Kind kind, const QString &name = QString())
{
    auto *list = control<ListBox>("namesListbox");
    for (qint64 row = 0; row < list->ListCount(); ++row) {
        const ListItem *item = window.itemAtRow(row);
        if (item && item->kind() == kind && (name.isEmpty() || item->Name.trimmed() == name))
            return row;
    }
    return -1;
}

// What the window shows in a face that is not one of the program's own:
// controls by name and texts of the description, each once.
void addForeignFaces(QWidget &content, std::set<std::string> *found)
{
    for (QWidget *w : content.findChildren<QWidget *>()) {
        const QString face = QFontInfo(w->font()).family();
        if (w->isVisibleTo(&content) && !DesignFonts::isInstalledFace(face))
            found->insert(w->objectName().toStdString() + " in " + face.toStdString());
    }
    auto *viewer = control<QTextBrowser>("webViewer");
    for (QTextBlock block = viewer->document()->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QString face = QFontInfo(it.fragment().charFormat().font()).family();
            if (!DesignFonts::isInstalledFace(face))
                found->insert("text in " + face.toStdString());
        }
    }
}

// The main window as the user sees it once the description is laid out
// whole (a long page is laid out in steps); the animated 3D button, which
// shows another frame at each moment, is left out.
QImage windowPicture()
{
    control<QTextBrowser>("webViewer")->document()->size();
    QCoreApplication::processEvents();
    QImage picture = window1().content()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(control("ViewQuorbitIcon")->geometry(), Qt::black);
    return picture;
}

// The views both runs show, by name: a protocol with its labels, the
// information page, and a point, in English and in French.
std::vector<std::pair<QString, QImage>> showViews(std::set<std::string> *faces)
{
    Window1 &window = window1();
    QWidget &content = *window.content();
    window.resize(1280, 800 + window.height() - content.height());
    auto *list = control<ListBox>("namesListbox");
    std::vector<std::pair<QString, QImage>> views;
    for (const QString language : {"English", "Français"}) {
        chooseLanguage(window, language);
        const struct
        {
            const char *name;
            qint64 row;
        } items[] = {
            {"protocol", rowOf(window, ListItem::Kind::Protocol, language == "English" ? "Insomnia" : "Insomnie")},
            {"information", 0},
            {"point", rowOf(window, ListItem::Kind::Point)},
        };
        for (const auto &item : items) {
            if (item.row < 0)
                continue;
            list->setListIndex(item.row);
            if (!window.selectedItem())
                continue;
            const QString name = language + QLatin1Char('-') + QLatin1String(item.name);
            views.emplace_back(name, windowPicture());
            addForeignFaces(content, faces);
        }
    }
    return views;
}

// The number of pixels in which two pictures differ (all of them when their
// sizes differ).
qint64 differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return qint64(std::max(a.width() * a.height(), b.width() * b.height()));
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += rowA[x] != rowB[x] ? 1 : 0;
    }
    return count;
}

class SameLookRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(TestFolders::sampleResources() + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "no generated sample content";
        // The text cursor shows at every moment, not every other half second.
        QApplication::setCursorFlashTime(0);
        ASSERT_NO_FATAL_FAILURE(startProgram(application));
    }

    RecordedDialogs dialogs{DialogButton::Cancel};
    TestFolders folders;
    App application;
};

TEST_F(SameLookRun, MainWindowLooksTheSameWhateverFacesTheDesktopGivesTheFontNames)
{
    std::set<std::string> faces;
    const std::vector<std::pair<QString, QImage>> views = showViews(&faces);
    const QString output = qEnvironmentVariable(OutputVariable);
    EXPECT_EQ(faces, std::set<std::string>()) << "every text draws in one of the program's faces";
    if (!output.isEmpty()) {
        // The second run: its pictures, for the first to compare.
        for (const auto &[name, picture] : views)
            ASSERT_TRUE(picture.save(output + QLatin1Char('/') + name + QStringLiteral(".png")));
        return;
    }
    ASSERT_EQ(views.size(), 6u) << "the sample content has the items shown";
    if (!QFileInfo::exists(QString::fromLatin1(SystemConfiguration)))
        GTEST_SKIP() << "no font configuration at " << SystemConfiguration;

    if (!QFileInfo::exists(QString::fromLatin1(SerifFolder) + QStringLiteral("/DejaVuSerif.ttf")))
        GTEST_SKIP() << "no DejaVu Serif in " << SerifFolder;
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    ASSERT_TRUE(writeOtherFacesConfiguration(other.path()));
    const QString configuration = other.filePath(QStringLiteral("fonts.conf"));
    const QString kept = TestFolders::keptFolder(QStringLiteral("same-look"));
    ASSERT_FALSE(kept.isEmpty());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), configuration);
    env.insert(QString::fromLatin1(OutputVariable), kept);
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    const QString self = QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name());
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=*.") + self});
    ASSERT_TRUE(run.waitForFinished(120000)) << "the second run hangs";
    ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();

    for (const auto &[name, picture] : views) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(picture.save(kept + QLatin1Char('/') + name + QStringLiteral("-here.png")));
        const QImage elsewhere(kept + QLatin1Char('/') + name + QStringLiteral(".png"));
        ASSERT_FALSE(elsewhere.isNull());
        EXPECT_EQ(differingPixels(picture, elsewhere.convertToFormat(QImage::Format_RGB32)), 0)
            << "pixels differ from the run where the font names give other faces; both pictures are in "
            << kept.toStdString();
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
}

} // namespace
