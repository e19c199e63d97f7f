/*
 * Pins the English defaults of the interface's string constants and the shape of the license
 * agreement text. One test walks a table that pairs each constant with its expected English text
 * and asks for it without a language and with an untranslated one. The other takes the agreement
 * apart by length, paragraph breaks, key phrases and word count, so that a lost or altered passage
 * shows up. The tests share no state and can run in either order.
 */
#include "i18n/LocalizedConstants.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(LocalizedConstantsTest, WithoutLocalizedResourcesEveryConstantIsItsEnglishDefault)
{
    const struct
    {
        // Constants are functions that take a language, so the table keeps function pointers and
        // one loop can call them all.
        QString (*constant)(const QString &);
        QString english;
    } cases[] = {
        {Strings::SEARCH_DOT_DOT_DOT, "Search..."},
        {Strings::POINT_NAME, "Point Name:"},
        {Strings::POINT_TYPE, "Point Type:"},
        {Strings::POINT_DESCRIPTION, "Point Description:"},
        {Strings::POINT_TCM, "Point TCM:"},
        {Strings::POINT_AKA, "Point AKA:"},
        {Strings::POINT_EMOTIONS, "Point Emotions:"},
        {Strings::ADD_EDIT_POINT_INSTRUCTIONS,
         "Click on the ear to indicate point location.  Then fill in the rest of the information and click \"Save\"."},
        {Strings::PROTOCOL_NAME, "Protocol Name:"},
        {Strings::LIBRARY, "Library"},
        {Strings::INCLUDED_POINTS, "Included Points"},
        {Strings::DESCRIPTION, "Description"},
        {Strings::CAUSES, "Causes"},
        {Strings::TREATMENT, "Treatment"},
        {Strings::COMPLICATIONS, "Complications"},
        {Strings::ADD_ITEM_TO_PROTOCOL, "Add item to protocol"},
        {Strings::DELETE_ITEM_FROM_PROTOCOL, "Remove item from protocol"},
        {Strings::ENTER_OR_EDIT_YOUR_NOTES_BELOW__THEN_PRESS_SAVE,
         "Enter or edit your notes below, then press \"Save\"."},
        {Strings::LICENSE_AGREEMENT, QStringLiteral("Vintoral 3D\u2122 License Agreement")},
        {Strings::EULA, Strings::eulaEnglish()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.constant(QString()), c.english);
        EXPECT_EQ(c.constant(QStringLiteral("xx")), c.english); // a language nobody translated
    }
}

TEST(LocalizedConstantsTest, AgreementIsTwelveParagraphsEndedByTwoCarriageReturns)
{
    const QString eula = Strings::eulaEnglish();
    EXPECT_EQ(eula.size(), 8264);
    // Four bytes more than the UTF-16 length, owed to characters outside ASCII: a trademark sign,
    // for one, is a single UTF-16 unit but three bytes in UTF-8.
    EXPECT_EQ(eula.toUtf8().size(), 8268);
    EXPECT_FALSE(eula.contains(QLatin1Char('\n')));
    EXPECT_TRUE(eula.endsWith(QStringLiteral("\r\r")));

    const QStringList paragraphs = eula.split(QStringLiteral("\r\r"));
    // Fatal on a mismatch, because the loop below indexes the first twelve entries.
    ASSERT_EQ(paragraphs.size(), 13); // twelve and the empty rest after the last
    EXPECT_TRUE(paragraphs.last().isEmpty());
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(paragraphs[i].isEmpty());
        // Catches a stray single return, and also three in a row: the split takes the first two
        // and leaves the third at the head of the next paragraph.
        EXPECT_FALSE(paragraphs[i].contains(QLatin1Char('\r'))) << i;
    }
    EXPECT_TRUE(eula.contains(QStringLiteral("Vintoral 3D\u2122")));
    EXPECT_TRUE(eula.contains(QStringLiteral("Kestova Technology")));
    EXPECT_TRUE(eula.contains(QStringLiteral("State of Oregon")));
    const qsizetype words = eula.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
    EXPECT_GT(words, 1200);
    EXPECT_LT(words, 1400);
}

} // namespace
