/*
 * Builds the description pages of points, protocols, charts, maps and headers through ListItem and
 * compares them with expected markup, with golden files and with the plain text a QTextDocument
 * shows. A page takes its texts from the library, custom and notes databases held by
 * `application`, and also depends on the current language, the search text and the
 * DescriptionContext passed in. Tests change that shared state first and ask for the page
 * afterwards, since the page reflects the state at the time of the call. Most checks cut off the
 * fixed frame and look at the body alone, so they rely on head() and closing() being exact.
 */
#include "ContentFixture.h"
#include "HtmlCheck.h"

#include "TestFolders.h"
#include "TypedTexts.h"

#include "content/ContentQueries.h"
#include "content/DescriptionPage.h"
#include "content/ItemNotes.h"
#include "platform/Folders.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The space in the path shows up as %20 in the expected picture addresses, so the tests that
// compare them also cover the encoding of the folder name.
const QString LegendFolder = QStringLiteral("/tmp/Vintoral 3D");

// The macro must be a string literal, because it is joined to the path at compile time. A file
// that cannot be opened is reported and read as empty bytes, so the caller's comparison fails too
// instead of the test stopping here. The file is opened without text mode, so carriage returns
// reach the comparison unchanged.
QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(VINTORAL_SOURCE_DIR "/tests/content/golden/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class DescriptionPageTest : public ContentFixture
{
protected:
    // The body of a page (between the frame's head and closing text).
    static QString bodyOf(const QString &page)
    {
        // These are EXPECT checks because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns a QString. A page with a wrong frame is still cut by
        // the same lengths, so odd body text in a later failure follows from this one.
        EXPECT_TRUE(page.startsWith(DescriptionPage::head()));
        EXPECT_TRUE(page.endsWith(DescriptionPage::closing()));
        return page.mid(DescriptionPage::head().size(),
                        page.size() - DescriptionPage::head().size() - DescriptionPage::closing().size());
    }

    // What the description viewer shows of a page, as plain text; every
    // picture or file the page asks for is added to `loaded`.
    static QString shownText(const QString &page, QStringList *loaded = nullptr)
    {
        // QTextDocument asks for outside resources through the virtual loadResource, so overriding
        // it is enough to see the requests. A class local to a function cannot go through moc, but
        // it needs no signals or slots here.
        class Viewer : public QTextDocument
        {
        public:
            QStringList requests;

        protected:
            QVariant loadResource(int type, const QUrl &name) override
            {
                // The address is noted before the base class handles it, so a request counts even
                // when nothing can be loaded. The base result is still returned, which keeps the
                // document behaving like a plain QTextDocument.
                requests << name.toString();
                return QTextDocument::loadResource(type, name);
            }
        } viewer;
        viewer.setHtml(page);
        if (loaded)
            *loaded += viewer.requests;
        return viewer.toPlainText();
    }

    // The plain text shown between two headings of a page (to its end when
    // `next` is empty).
    static QString shownBetween(const QString &shown, const QString &heading, const QString &next)
    {
        // The newline is part of the search, so a heading's words inside a line of text do not
        // match. For "Description:\nabc\nTCM:\nx" the heading is found at 0, the text starts at 0
        // + 12 + 1 = 13, "TCM:" is found at 17, and the four characters between are trimmed to
        // "abc".
        const qsizetype from = shown.indexOf(heading + QLatin1Char('\n'));
        if (from < 0)
            return QStringLiteral("(no heading %1)").arg(heading);
        const qsizetype start = from + heading.size() + 1;
        // The search for the next heading begins after the first one, so an earlier occurrence of
        // `next` cannot give a negative length.
        const qsizetype end = next.isEmpty() ? shown.size() : shown.indexOf(next + QLatin1Char('\n'), start);
        // A missing heading comes back as a readable message instead of an empty string. It then
        // fails the caller's comparison with its reason, and cannot pass for a section that is
        // merely empty.
        if (end < 0)
            return QStringLiteral("(nothing after %1)").arg(heading);
        return shown.mid(start, end - start).trimmed();
    }

    static DescriptionContext overlay(qint64 type)
    {
        // Designated initializers have to follow the order in which DescriptionContext declares
        // its members. The fixed tick makes the picture address end in ?12345, so pages can be
        // compared as a whole.
        return DescriptionContext{
            .overlayFreqZones = true, .currOverlayType = type, .legendFolder = LegendFolder, .ticks = 12345};
    }
};

TEST_F(DescriptionPageTest, FrameIsTheFixedHeadAndClosingText)
{
    const QString head = DescriptionPage::head();
    // The frame joins its lines with bare carriage returns, and the golden files are compared byte
    // for byte, so a change of line ending would show up there as well.
    EXPECT_EQ(head.count(u'\r'), 20) << "21 lines joined by carriage returns";
    EXPECT_FALSE(head.contains(u'\n'));
    EXPECT_TRUE(head.endsWith(QStringLiteral("\r<body style=\"font-family:helvetica, sanserif\">")));
    EXPECT_EQ(DescriptionPage::closing(), QStringLiteral("</body>\r\r</html>"));
    // With an empty body the nesting check covers the frame alone, which lets later nesting
    // failures be blamed on the body.
    EXPECT_TRUE(htmlNestingError(DescriptionPage::wrap(QString())).isEmpty());
}

TEST_F(DescriptionPageTest, PagesMatchTheirGoldenFiles)
{
    struct Case
    {
        const char *file;
        ListItemPtr item;
        DescriptionContext context;
        // Put into application.searchText before the page is built; "" means no highlighting.
        const char *search;
    };
    ListItemPtr point = makeItem("POINTS", 152, "Shen Men");
    // With overlay(0) this view brings the electrical legend into the point's golden page.
    point->CurrPicture = 1;
    ListItemPtr info = std::make_shared<ListItem>();
    info->Name = QStringLiteral("Information");
    info->ItemType = ListItem::HeaderType;
    info->IsBold = true;
    const Case cases[] = {
        {"point.html", point, overlay(0), ""},
        {"protocol.html", makeItem("PROTOCOLS", 3, "Insomnia"), {}, "CORTEX"},
        {"custom-protocol.html", makeItem("PROTOCOLS", 12, "Custom Mix", true), {}, ""},
        {"chart-points.html", makeItem("CHARTS", 5, "Allergy Chart"), {}, ""},
        {"chart-description.html", makeItem("CHARTS", 6, "Zones Chart"), {}, ""},
        {"interactive-map.html", makeItem("INTERACTIVE", 1, "Anterior Map"), {}, ""},
        {"information.html", info, overlay(0), "CARE"},
    };
    for (const Case &c : cases) {
        // Set on each pass, also when empty. Otherwise the "CORTEX" of the protocol row would
        // still be highlighted in the custom protocol's page after it.
        application.searchText = QString::fromUtf8(c.search);
        const QString page = c.item->GetText(true, c.context);
        // The comparison is on UTF-8 bytes, line endings included, so a wanted change to a page's
        // text or markup needs its golden file changed with it.
        EXPECT_EQ(page.toUtf8(), golden(c.file)) << c.file;
        EXPECT_EQ(htmlNestingError(page), QString()) << c.file;
    }
}

TEST_F(DescriptionPageTest, InformationPageIsTheLastStoredDisclaimerOrNothing)
{
    // The stored disclaimer is a complete document with its own html and body tags. It is
    // therefore compared directly, as bodyOf would fail on the missing frame.
    ListItem info;
    info.Name = QStringLiteral("Information");
    info.ItemType = ListItem::HeaderType;
    EXPECT_EQ(info.GetText(true), QStringLiteral("<html><body><h1>Information</h1>Use with care.</body></html>"));
    ASSERT_TRUE(application.txtDB.execute("DELETE FROM imageText"));
    // The table still exists but has no rows, and the result is an empty string rather than an
    // empty frame. QString's comparison treats null and empty as equal, so either one passes.
    EXPECT_EQ(info.GetText(true), QString());
}

TEST_F(DescriptionPageTest, LegendDependsOnViewAndOverlayType)
{
    struct Case
    {
        // Goes to the item's CurrPicture, while the overlay switch and type go to the context. A
        // legend needs all three to fit.
        qint64 view;
        bool overlayOn;
        qint64 type;
        const char *file; // "" for no legend
        const char *heading;
    };
    // The rows with a legend cover views -1, 0 and 1 and types 0, 1 and 2. Each row without one
    // breaks a single condition: views 2 and 3 have a valid type, the switched-off row has a valid
    // view and type, and types 3 and -1 have a valid view. A failure thus points to the condition
    // that was missed.
    const Case cases[] = {
        {-1, true, 0, "ElectricalFrequencyLegend.jpg", "Electrical<BR>Frequencies"},
        {0, true, 0, "ElectricalFrequencyLegend.jpg", "Electrical<BR>Frequencies"},
        {1, true, 1, "ChromaticFrequencyLegend.jpg", "Treatment<BR>Colors"},
        {0, true, 2, "LaserFrequencyLegend.jpg", "Laser<BR>Frequencies"},
        {2, true, 0, "", ""},
        {3, true, 2, "", ""},
        {1, false, 0, "", ""},
        {1, true, 3, "", ""},
        {1, true, -1, "", ""},
    };
    for (const Case &c : cases) {
        ListItemPtr chart = makeItem("CHARTS", 6, "Zones Chart");
        chart->CurrPicture = c.view;
        DescriptionContext context = overlay(c.type);
        context.overlayFreqZones = c.overlayOn;
        const QString body = bodyOf(chart->GetText(true, context));
        const QString file = QString::fromLatin1(c.file);
        if (file.isEmpty()) {
            // Starting right at the description heading proves that no legend heading, picture or
            // empty CENTER block was left in front of it.
            EXPECT_TRUE(body.startsWith(QStringLiteral("<h2><center>Description"))) << c.view << " " << c.type;
            continue;
        }
        // The address stands in an unquoted attribute, where a space would end the value, so the
        // folder has to appear as Vintoral%203D. The tick follows as the query, and the closing
        // bracket comes straight after it.
        EXPECT_TRUE(body.startsWith(QStringLiteral("<CENTER><h2>") + QString::fromLatin1(c.heading) +
                                    QStringLiteral("</h2><IMG BORDER=0 SRC = file:///tmp/Vintoral%203D/") + file +
                                    QStringLiteral("?12345><BR><BR></CENTER><h2><center>Description")))
            << body.toStdString();
    }
}

TEST_F(DescriptionPageTest, LegendAddressChangesWithTheTick)
{
    ListItemPtr chart = makeItem("CHARTS", 6, "Zones Chart");
    DescriptionContext context = overlay(0);
    const QString first = chart->GetText(true, context);
    context.ticks = 12346;
    const QString second = chart->GetText(true, context);
    // The item, view and overlay are the same in both calls, so only the tick can make the pages
    // differ. A viewer that keeps pictures by address therefore sees a new picture.
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.contains(QStringLiteral(".jpg?12346>")));

    // Without a given tick the system's counter is used, and the folder
    // defaults to the program's private temporary folder.
    TestFolders folders;
    // An empty optional is not the same as tick 0: only the empty one asks for the system's
    // counter. In the same way an empty folder string asks for the default folder.
    context.ticks.reset();
    context.legendFolder.clear();
    const QString live = chart->GetText(true, context);
    // The live tick cannot be known beforehand, so the check stops at the question mark.
    EXPECT_TRUE(live.contains(QStringLiteral("FrequencyLegend.jpg?")));
    EXPECT_GE(DescriptionPage::systemTicks(), 0);
}

TEST_F(DescriptionPageTest, LegendsAreLeftOutWhenTheTemporaryFolderCannotBeMadeSafe)
{
    TestFolders folders; // no runtime folder: the private folder is named in the shared temporary folder
    // Another user plants a link at the folder's path, to a legend of their own.
    const QString planted = folders.root() + QStringLiteral("/planted");
    ASSERT_TRUE(QDir().mkpath(planted));
    // A readable picture lies behind the link under exactly the name that overlay type 0 uses. A
    // missing legend can then not be explained by a missing file.
    QImage foreign(8, 8, QImage::Format_RGB32);
    foreign.fill(Qt::magenta);
    ASSERT_TRUE(foreign.save(planted + QStringLiteral("/ElectricalFrequencyLegend.jpg")));
    // The first argument is the target and the second the link to create. The call fails when
    // something already exists at that path, so it also shows that asking for the path has not
    // created the folder.
    ASSERT_TRUE(QFile::link(planted, Folders::privateTemporaryPath()));

    QStringList log;
    // The sink writes into the local `log` by reference, so the previous sink has to be put back
    // before this function ends. An ASSERT between the two setSink calls could return early and
    // leave a sink that points at a dead list.
    const Log::Sink previous = Log::setSink([&log](const QString &line) { log << line; });
    ListItemPtr chart = makeItem("CHARTS", 6, "Zones Chart");
    // The empty legend folder selects the program's private folder, the one whose path is now a
    // link.
    const DescriptionContext context{
        .overlayFreqZones = true, .currOverlayType = 0, .legendFolder = QString(), .ticks = 7};
    const QString first = bodyOf(chart->GetText(true, context));
    const QString second = bodyOf(chart->GetText(true, context));
    Log::setSink(previous);

    for (const QString &body : {first, second}) {
        EXPECT_FALSE(body.contains(QStringLiteral("IMG"), Qt::CaseInsensitive)) << body.toStdString();
        EXPECT_FALSE(body.contains(QStringLiteral("FrequencyLegend")));
        EXPECT_TRUE(body.startsWith(QStringLiteral("<h2><center>"))) << "no legend heading either";
    }
    // Two pages were built but one line is expected, so the refusal is logged once and not
    // repeated for each page.
    EXPECT_EQ(log.filter(QStringLiteral("legends are left out")).size(), 1) << log.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo(Folders::privateTemporaryPath()).isSymLink()) << "the link is left alone";

    // Once the folder is the program's own again, the legend is linked from it.
    ASSERT_TRUE(QFile::remove(Folders::privateTemporaryPath()));
    // Only the link was removed, not its target, so nothing exists at the path now. Building the
    // page has to create the folder, which the isDir check below confirms. It runs in the same
    // process, so the earlier refusal must not be remembered.
    const QString safe = chart->GetText(true, context);
    // The test root is not known in advance, so the expected address is built with QUrl, fully
    // encoded as the page writes it.
    const QString address =
        QUrl::fromLocalFile(Folders::privateTemporaryPath() + QStringLiteral("/ElectricalFrequencyLegend.jpg"))
            .toString(QUrl::FullyEncoded);
    EXPECT_TRUE(safe.contains(QStringLiteral("SRC = ") + address + QStringLiteral("?7>"))) << safe.toStdString();
    EXPECT_TRUE(QFileInfo(Folders::privateTemporaryPath()).isDir());
}

TEST_F(DescriptionPageTest, BlankNotesGiveNoBlockAndTextNotesKeepTheirSpaces)
{
    ListItemPtr point = makeItem("POINTS", 55, "Upper Back (Posterior)");
    // The note row exists but holds only spaces, a tab and line endings. The page and the heading
    // list must both treat it as no note, or the two would disagree about the sections.
    ASSERT_TRUE(UserTables::insertNote(application.notesDB, "Points", 55, " \r\n \t\n"));
    EXPECT_FALSE(point->GetText(true).contains(QStringLiteral("Notes")));
    EXPECT_TRUE(point->getHeadings().filter(QStringLiteral("Notes")).isEmpty());

    // The two spaces on each side are expected back in the page. Trimming may therefore decide
    // whether a note is blank, but must not change the text that is shown.
    ASSERT_TRUE(application.notesDB.execute("UPDATE notes SET value = '  keep me  ' WHERE item_id = 55"));
    EXPECT_TRUE(bodyOf(point->GetText(true))
                    .startsWith(QStringLiteral("<h2><center>Notes</center></h2><br />  keep me  <br />")));
}

TEST_F(DescriptionPageTest, NotesComeFromTheDatabaseOfTheItemsOrigin)
{
    // Library point 12 and custom point 12 each have a note under "Points".
    const QString library = makeItem("POINTS", 12, "Allergy")->GetText(true);
    // The last argument marks the item as custom. Both points have id 12, so the id alone cannot
    // tell them apart, and a lookup in the wrong database would bring up the other point's note or
    // description.
    const QString custom = makeItem("POINTS", 12, "My Allergy", true)->GetText(true);
    EXPECT_TRUE(library.contains(QStringLiteral("Note on the library point")));
    EXPECT_FALSE(library.contains(QStringLiteral("Note on my own point")));
    EXPECT_TRUE(custom.contains(QStringLiteral("Note on my own point")));
    EXPECT_FALSE(custom.contains(QStringLiteral("Note on the library point")));
    EXPECT_TRUE(custom.contains(QStringLiteral("Custom allergy point.")));
    EXPECT_FALSE(custom.contains(QStringLiteral("Allergic reactions.")));
}

TEST_F(DescriptionPageTest, NotesSurviveALanguageChange)
{
    // Written while the program ran in German; read in English.
    const QString english = makeItem("PROTOCOLS", 4, "Empty Protocol")->GetText(true);
    // Notes are stored under the title of the item's kind, and that title depends on the language.
    // A lookup by the current title alone would lose this one.
    EXPECT_TRUE(english.contains(QStringLiteral("Notiz auf Deutsch")));
    // The section contents give the bare note without heading or markup. value(0) yields an empty
    // string for an empty list, so a lost note fails the comparison instead of crashing.
    EXPECT_EQ(makeItem("PROTOCOLS", 4, "Empty Protocol")->getSectionContents().value(0),
              QStringLiteral("Notiz auf Deutsch"));

    // Written in English; read in German.
    application.currLang = QStringLiteral("Deutsch");
    // The heading follows the current language and becomes "Notizen", while the note's own text
    // stays as it was written.
    const QString german = makeItem("POINTS", 152, "Shen Men")->GetText(true);
    EXPECT_TRUE(german.contains(QStringLiteral("<h2><center>Notizen</center></h2><br />Line one")));

    // A note under the current title wins over one under another language's.
    ASSERT_TRUE(UserTables::insertNote(application.notesDB, "Punkte", 152, "Neue Notiz"));
    // Item 152 now has a note under "Punkte" and one under "Points". Just one of them is shown;
    // they are not joined.
    const QString both = makeItem("POINTS", 152, "Shen Men")->GetText(true);
    EXPECT_TRUE(both.contains(QStringLiteral("Neue Notiz")));
    EXPECT_FALSE(both.contains(QStringLiteral("Line one")));

    // The order matters because the first title with a note wins, so the title asked for comes
    // before those of other languages. Only the first two are compared, which leaves room for more
    // languages. The header type has no translated titles and gives just itself.
    EXPECT_EQ(ItemNotes::titlesOfKind(QStringLiteral("Punkte")).mid(0, 2), (QStringList{"Punkte", "Points"}));
    EXPECT_EQ(ItemNotes::titlesOfKind(ListItem::HeaderType), QStringList{ListItem::HeaderType});
}

TEST_F(DescriptionPageTest, PointHeadingFollowsShowTitle)
{
    ListItem clicked;
    // No name is set by hand, so the "Cortex" expected below comes from library row 34.
    clicked.initPointWithID(34, false);
    // With false the point's own name heads the page, and with true the general section title
    // does.
    EXPECT_TRUE(bodyOf(clicked.GetText(false)).startsWith(QStringLiteral("<h2><center>Cortex</center></h2>")));
    EXPECT_TRUE(
        bodyOf(clicked.GetText(true)).startsWith(QStringLiteral("<h2><center>Point Information</center></h2>")));
    // A protocol is headed the same either way.
    const ListItemPtr protocol = makeItem("PROTOCOLS", 3, "Insomnia");
    EXPECT_EQ(protocol->GetText(false), protocol->GetText(true));
}

TEST_F(DescriptionPageTest, ItemsWithoutTextsGetTheirHeadingsOnly)
{
    const QString pointHeading = QStringLiteral("<h2><center>Point Information</center></h2>");
    EXPECT_EQ(bodyOf(makeItem("POINTS", 71, "Lonely Point")->GetText(true)), pointHeading);
    // An id without a row gives the same page as a point whose texts are empty; it is not an
    // error.
    EXPECT_EQ(bodyOf(makeItem("POINTS", 999, "Missing")->GetText(true)), pointHeading);
    // Maps have no heading of their own, so both an empty and an unknown map leave nothing between
    // head and closing.
    EXPECT_EQ(bodyOf(makeItem("INTERACTIVE", 2, "Posterior Map")->GetText(true)), QString());
    EXPECT_EQ(bodyOf(makeItem("INTERACTIVE", 99, "No Such Map")->GetText(true)), QString());

    // A protocol without points still lists the (empty) point section.
    ASSERT_TRUE(application.notesDB.execute("DELETE FROM notes"));
    // Protocol 4 has a stored note that would come first in the body, which is why the notes are
    // emptied before this comparison.
    EXPECT_EQ(bodyOf(makeItem("PROTOCOLS", 4, "Empty Protocol")->GetText(true)),
              QStringLiteral("<h2><center>Protocol Information</center></h2>"
                             "<br /><h2><center>Point Information</center></h2>"));

    // A header other than the information page: legend and note only.
    ListItem header;
    header.Name = QStringLiteral("Charts");
    header.ItemType = ListItem::HeaderType;
    // The name makes the difference: a header called "Information" returns the stored disclaimer
    // without the frame, while this one returns the frame around an empty body.
    EXPECT_EQ(bodyOf(header.GetText(true)), QString());
    EXPECT_TRUE(bodyOf(header.GetText(true, overlay(2))).startsWith(QStringLiteral("<CENTER><h2>Laser")));
}

TEST_F(DescriptionPageTest, ProtocolPointSectionNeedsItsStatement)
{
    // A dropped table makes the statement itself fail, unlike a protocol that merely has no points
    // and keeps its empty section. Library and custom protocols read different link tables, so
    // both are dropped.
    ASSERT_TRUE(application.txtDB.execute("DROP TABLE ProtocolToPoint"));
    ASSERT_TRUE(application.customDataDB.execute("DROP TABLE ProtocolToPointCustom"));
    const QString builtIn = makeItem("PROTOCOLS", 3, "Insomnia")->GetText(true);
    const QString custom = makeItem("PROTOCOLS", 12, "Custom Mix", true)->GetText(true);
    for (const QString &page : {builtIn, custom}) {
        EXPECT_TRUE(page.contains(QStringLiteral("Protocol Information")));
        EXPECT_FALSE(page.contains(QStringLiteral("Point Information")));
    }
}

TEST_F(DescriptionPageTest, LibraryAndCustomItemsWithTheSameIdAreDescribedFromTheirOwnTables)
{
    const QString library = bodyOf(makeItem("PROTOCOLS", 12, "Allergy Protocol")->GetText(true));
    // The whole body is compared, which also shows that texts without content leave out their
    // headings: there is no "Causes:" or "Treatment:" here.
    EXPECT_EQ(library, QStringLiteral("<h2><center>Protocol Information</center></h2>"
                                      "<h3>Description:</h3>For allergies.<br />"
                                      "<br /><h2><center>Point Information</center></h2>"
                                      "<h3>Allergy:</h3>Allergic reactions.<br />"));
    const QString custom = bodyOf(makeItem("PROTOCOLS", 12, "Custom Mix", true)->GetText(true));
    EXPECT_TRUE(custom.contains(QStringLiteral("Mixed protocol.")));
    EXPECT_FALSE(custom.contains(QStringLiteral("For allergies.")));
}

TEST_F(DescriptionPageTest, SearchHighlightNeverBreaksThePage)
{
    ListItemPtr point = makeItem("POINTS", 152, "Shen Men");
    point->CurrPicture = 0;
    // Kept to compare with at the end, where clearing the search text must give the same page
    // again. Highlighting must leave no trace in the item.
    const QString plain = point->GetText(true, overlay(0));
    // The words are picked from tag names, the digits of the address, the name of a character
    // reference and markup characters, which are the places where a plain text replacement would
    // damage the page.
    for (const char *search : {"BR", "H3", "CENTER", "12345", "234", "IMG", "SPAN", "AMP", "&", "<", "<br />"}) {
        application.searchText = QString::fromUtf8(search);
        const QString page = point->GetText(true, overlay(0));
        EXPECT_EQ(htmlNestingError(page), QString()) << search;
        // "12345", "234" and "IMG" all occur inside the picture's tag. A mark placed there would
        // break the address, so it must come through unchanged.
        EXPECT_TRUE(
            page.contains(QStringLiteral("SRC = file:///tmp/Vintoral%203D/ElectricalFrequencyLegend.jpg?12345>")))
            << search;
    }
    // "<" typed in the search box is shown as text where the page shows "<".
    application.searchText = QStringLiteral("<");
    // The note reads "Line <two>" and is stored escaped in the page. The mark goes around the
    // whole reference &lt; and leaves &gt; alone.
    EXPECT_TRUE(point->GetText(true, overlay(0))
                    .contains(QStringLiteral("Line <span style=\"background-color: #FFFF00; font-weight: bold;\">"
                                             "&lt;</span>two&gt;")));

    application.searchText = QStringLiteral("DIVINE");
    const QString found = point->GetText(true, overlay(0));
    // The search ignores letter case, and the page keeps its own spelling "Divine" instead of
    // taking over the typed capitals.
    EXPECT_TRUE(found.contains(QStringLiteral(
        "<h3>A.K.A.:</h3><span style=\"background-color: #FFFF00; font-weight: bold;\">Divine</span> Gate<br />")));
    application.searchText.clear();
    EXPECT_EQ(point->GetText(true, overlay(0)), plain);
}

TEST_F(DescriptionPageTest, OwnTextsShowExactlyWhatWasTypedAndHideNothing)
{
    // Each text of an own point and an own protocol in turn holds a typed
    // text; the others hold a line of their own that must still show.
    struct Kind
    {
        const char *key;
        bool point;
        // Its four placeholders are in the order of `headings` and of the fields ContentQueries
        // returns, since one index is used for all three.
        Sql update;
        QStringList headings; // of the four texts, then what follows them ("" for the end)
    };
    // The protocol row has to come first. Its page also lists own point 12 with the original text
    // "Custom allergy point.", which the statement of the second row overwrites.
    const Kind kinds[] = {
        {"PROTOCOLS",
         false,
         "UPDATE ProtocolInfoCustom SET description = ?, causes = ?, treatment = ?, complications = ? WHERE id = 12",
         {"Description:", "Causes:", "Treatment:", "Complications:", "Point Information"}},
        {"POINTS",
         true,
         "UPDATE PointInfoCustom SET description = ?, tcm = ?, aka = ?, emotions = ? WHERE id = 12",
         {"Description:", "TCM:", "A.K.A.:", "Emotions:", ""}},
    };
    // Own point 12 has a note that would add a block of its own in front of the four texts.
    ASSERT_TRUE(application.customDataDB.execute("DELETE FROM notes"));
    for (const Kind &kind : kinds) {
        for (int field = 0; field < 4; ++field) {
            for (const TypedTexts::Case &c : TypedTexts::cases) {
                // The checks below run for every kind, field and typed text, so a failure would
                // not say which combination it belongs to without this trace.
                SCOPED_TRACE(testing::Message()
                             << kind.key << " " << kind.headings[field].toStdString() << " " << c.typed);
                QVariantList values;
                // For field 1 the values are "Text 0 shows.", the typed text, "Text 2 shows." and
                // "Text 3 shows.". If an unclosed tag or comment in the typed text swallowed what
                // follows, the later lines would be missing from the page.
                for (int i = 0; i < 4; ++i)
                    values << (i == field ? QString::fromUtf8(c.typed) : QStringLiteral("Text %1 shows.").arg(i));
                ASSERT_TRUE(application.customDataDB.execute(kind.update, values));

                const QString page = makeItem(kind.key, 12, "Own", true)->GetText(true);
                QStringList loaded;
                const QString shown = shownText(page, &loaded);
                for (int i = 0; i < 4; ++i) {
                    const QString expected = i == field ? c.expected() : QStringLiteral("Text %1 shows.").arg(i);
                    // The headings list has a fifth entry, so i + 1 stays in range for the last
                    // text. For points that entry is empty and means the end of the page.
                    EXPECT_EQ(shownBetween(shown, kind.headings[i], kind.headings[i + 1]).toStdString(),
                              expected.toStdString())
                        << shown.toStdString();
                }
                if (!kind.point) {
                    // The point list follows the four protocol texts, so it shows that the last of
                    // them, too, hides nothing behind it. It mixes library points with an own one.
                    EXPECT_EQ(shownBetween(shown, QStringLiteral("Point Information"), QString()).toStdString(),
                              "Cortex:\nRegulates the cortex.\n\nMy Allergy:\nCustom allergy point.\n\n"
                              "Allergy:\nAllergic reactions.");
                }
                EXPECT_EQ(htmlNestingError(page).toStdString(), "");
                EXPECT_EQ(loaded.join(QLatin1Char(' ')).toStdString(), "") << "an own text loads no picture or file";
                // The stored text is never rewritten.
                const auto stored =
                    kind.point ? ContentQueries::pointFields(12, true) : ContentQueries::protocolFields(12, true);
                // This has to stop the test, because the next line reads the first row.
                ASSERT_EQ(stored.size(), 1u);
                EXPECT_EQ(stored[0][size_t(field)], QString::fromUtf8(c.typed));
            }
        }
    }
}

TEST_F(DescriptionPageTest, SearchHighlightMarksOwnTextsAsShown)
{
    ASSERT_TRUE(application.customDataDB.execute("DELETE FROM notes"));
    for (const TypedTexts::Case &c : TypedTexts::cases) {
        // The second text is filled because an empty one has no heading, and shownBetween needs
        // "TCM:" to find the end of the description.
        ASSERT_TRUE(application.customDataDB.execute("UPDATE PointInfoCustom SET description = ?, tcm = 'After.' "
                                                     "WHERE id = 12",
                                                     {QString::fromUtf8(c.typed)}));
        // The marks change no character of what is shown. (The viewer may
        // break the line before a mark inside a tag that opens the text.)
        const auto characters = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
        // Besides the markup characters these are tag names and single letters. They are likely to
        // match inside tags and references, where a mark must not go.
        for (const char *search : {"<", "&", ">", "B", "BR", "O", "SCRIPT", "FONT"}) {
            SCOPED_TRACE(testing::Message() << c.typed << " searched for " << search);
            application.searchText = QString::fromUtf8(search);
            const QString page = makeItem("POINTS", 12, "Own", true)->GetText(true);
            const QString shown = shownBetween(shownText(page), QStringLiteral("Description:"), QStringLiteral("TCM:"));
            EXPECT_EQ(characters(shown).toStdString(), characters(c.expected()).toStdString());
            EXPECT_EQ(htmlNestingError(page).toStdString(), "");
        }
    }
    // The loop above compares only what is shown and would also pass if nothing were marked. This
    // case checks the mark itself.
    ASSERT_TRUE(application.customDataDB.execute("UPDATE PointInfoCustom SET description = 'BP < 140' WHERE id = 12"));
    application.searchText = QStringLiteral("<");
    EXPECT_TRUE(makeItem("POINTS", 12, "Own", true)
                    ->GetText(true)
                    .contains(QStringLiteral("BP <span style=\"background-color: #FFFF00; font-weight: bold;\">&lt;"
                                             "</span> 140")));
}

TEST_F(DescriptionPageTest, OwnPointNamesShowAsTypedWhileLibraryTextsStayMarkup)
{
    ASSERT_TRUE(application.customDataDB.execute("DELETE FROM notes"));
    // The name holds an unknown tag, a bare ampersand and a known tag. The first two must appear
    // as text, while the b element works as markup and its tags disappear from view.
    const QString name = QStringLiteral("Ear <Top> & <b>Tip</b>");
    ASSERT_TRUE(application.customDataDB.execute("UPDATE PointInfoCustom SET name = ?, description = ? WHERE id = 12",
                                                 {name, QStringLiteral("BP < 140 <script>x</script>")}));
    // The library text has markup and a reference, and the viewer must turn them into "Allergic
    // reactions & more". If library texts were escaped like unknown tags, the tags would appear on
    // the page.
    ASSERT_TRUE(application.txtDB.execute("UPDATE PointInfo SET description = ? WHERE id = 12",
                                          {QStringLiteral("<b>Allergic</b> reactions &amp; <i>more</i>")}));

    // The own protocol's point list: its own point as typed, the library's as markup.
    const QString protocol = shownText(makeItem("PROTOCOLS", 12, "Custom Mix", true)->GetText(true));
    EXPECT_EQ(shownBetween(protocol, QStringLiteral("Point Information"), QString()).toStdString(),
              "Cortex:\nRegulates the cortex.\n\nEar <Top> & Tip:\nBP < 140 <script>x</script>\n\n"
              "Allergy:\nAllergic reactions & more");

    // A click on the ear names the own point in its page's heading.
    ListItem clicked;
    clicked.initPointWithID(12, true);
    // With GetTextBody(false) the heading is the item's Name, so setting it here puts the typed
    // name through the heading's code.
    clicked.Name = name;
    // GetTextBody returns the body without the frame, so it has to be wrapped before it is shown
    // or checked for nesting.
    const QString page = DescriptionPage::wrap(clicked.GetTextBody(false));
    EXPECT_EQ(shownText(page).trimmed().toStdString(), "Ear <Top> & Tip\nDescription:\nBP < 140 <script>x</script>");
    EXPECT_EQ(htmlNestingError(page).toStdString(), "");
}

TEST_F(DescriptionPageTest, AnOwnCopyOfALibraryPointLooksLikeTheLibraryPoint)
{
    // Texts as the library writes them, copied into an own point.
    const QVariantList texts = {
        QStringLiteral("<b>Location:</b> the lobe.<br><b>Correspondence:</b> the eye<br><br><b>Used in:</b>\n"
                       "<OL><LI>Insomnia</LI>\n<LI>Stress</LI></OL>"),
        QStringLiteral("Heart and <i>Shen</i> &amp; <u>Kidney</u>, <font color=\"#aa0000\" size=\"4\">Qi</font>"),
        QStringLiteral("<p>Divine Gate</p><p>Spirit Gate<sup>1</sup></p>"),
        QStringLiteral("<ul><li>Anxiety</li><li>Fear</li></ul> &eacute;motions"),
    };
    // The same four values are bound to the same columns in both tables, so any difference between
    // the pages comes from the way own texts are treated.
    ASSERT_TRUE(application.txtDB.execute(
        "UPDATE PointInfo SET description = ?, tcm = ?, aka = ?, emotions = ? WHERE id = 152", texts));
    ASSERT_TRUE(application.customDataDB.execute(
        "UPDATE PointInfoCustom SET description = ?, tcm = ?, aka = ?, emotions = ? WHERE id = 12", texts));
    // Both points have notes of their own, and these would make the pages differ.
    ASSERT_TRUE(application.notesDB.execute("DELETE FROM notes"));
    ASSERT_TRUE(application.customDataDB.execute("DELETE FROM notes"));

    QTextDocument library, own;
    // The item names differ, but true asks for the general heading, so the names do not reach the
    // pages.
    library.setHtml(makeItem("POINTS", 152, "Shen Men")->GetText(true));
    own.setHtml(makeItem("POINTS", 12, "My Shen Men", true)->GetText(true));
    // The parsed documents are compared rather than the page sources. Own texts may be written
    // differently, such as <ol> for <OL>, as long as they look the same.
    EXPECT_EQ(own.toHtml().toStdString(), library.toHtml().toStdString());
    // Two empty documents would also be equal, so this makes sure the text is really there.
    EXPECT_TRUE(own.toPlainText().contains(QStringLiteral("Used in:"))) << own.toPlainText().toStdString();
}

TEST_F(DescriptionPageTest, BodiesJoinIntoOnePage)
{
    ListItem first;
    first.initPointWithID(152, false);
    ListItem second;
    second.initPointWithID(34, false);
    // The bodies are joined first and framed once. Wrapping each of them would put two html
    // elements into one page.
    const QString page = DescriptionPage::wrap(first.GetTextBody(false) + second.GetTextBody(false));
    EXPECT_EQ(page.count(QStringLiteral("<html>")), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("<h2><center>Shen Men</center></h2>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<h2><center>Cortex</center></h2>")));
    EXPECT_EQ(htmlNestingError(page), QString());
}

} // namespace

namespace {

TEST_F(DescriptionPageTest, LinkValuesOfTheUserDatabaseAreReadAsNumbers)
{
    // A damaged or tampered link row: its point id is text that would change a
    // statement it was pasted into.
    Database &custom = application.customDataDB;
    ASSERT_TRUE(custom.execute("INSERT INTO ProtocolInfoCustom (id, name, ant_background_id, post_background_id) "
                               "VALUES (30, 'Odd links', '1', '')"));
    ASSERT_TRUE(custom.execute("INSERT INTO ProtocolToPointCustom (protocol_id, point_id, isCustom) "
                               "VALUES (30, '34 OR 1=1', 0)"));
    ASSERT_TRUE(custom.execute("INSERT INTO ProtocolToPointCustom (protocol_id, point_id, isCustom) "
                               "VALUES (30, '0; DROP TABLE PointInfo', '0')"));
    const ListItemPtr protocol = makeItem("PROTOCOLS", 30, "Odd links", true);
    const QString body = bodyOf(protocol->GetText(true));
    // '34 OR 1=1' is read as 34, which is Cortex. The other value is read as 0, which matches no
    // point, so it adds no block and Cortex ends the page.
    EXPECT_TRUE(body.endsWith(QStringLiteral("<br /><h2><center>Point Information</center></h2>"
                                             "<h3>Cortex:</h3>Regulates the cortex.<br />")))
        << body.toStdString();

    const auto points = protocol->getProtocolPoints();
    ASSERT_TRUE(points);
    // Both links stay in the list, also the one without a point, so the list can be longer than
    // the section on the page. The size is asserted because at() would throw on a shorter list.
    ASSERT_EQ(points->size(), 2u);
    EXPECT_EQ(points->at(0)->Name, QStringLiteral("Cortex"));
    // The link read as 0 becomes an entry with id 0 and an empty name.
    EXPECT_EQ(points->at(1)->ID, 0);
    EXPECT_TRUE(points->at(1)->Name.isEmpty());
    EXPECT_TRUE(application.txtDB.select("SELECT count(*) FROM PointInfo").has_value()) << "the table is still there";
}

} // namespace
