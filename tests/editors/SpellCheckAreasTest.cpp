/*
 * Checks which text controls of the point and protocol editors have spell checking on, and that a
 * misspelt word is marked only once the focus has moved on. One template serves both windows: it
 * first goes through the line edits and plain text areas, then types into each named area in turn.
 */
#include "EditorWindowFixture.h"
#include "SpellMarks.h"

#include "editors/ModifyPointWindow.h"
#include "editors/ModifyProtocolWindow.h"

#include "mainwindow/controls/SpellCheck.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Types a misspelt word into every text control of the shown editor; the
// four text areas mark it once the user has gone on to the next control, no
// other control has checking on.
template <typename Window> void expectMarksInExactly(Window &editor, const QStringList &areas)
{
    QStringList checked;
    for (QWidget *control : editor.template findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(control) || qobject_cast<QPlainTextEdit *>(control)) {
            if (SpellCheck::isOn(control))
                checked.append(control->objectName());
            // Only line edits are filled here. The text areas stay untouched, because their whole
            // content is compared further down.
            if (auto *field = qobject_cast<QLineEdit *>(control))
                QTest::keyClicks(field, "recieve");
        }
    }
    // Both lists are sorted, so the order in which findChildren meets the controls doesn't matter.
    checked.sort();
    QStringList expected = areas;
    expected.sort();
    EXPECT_EQ(checked, expected);

    for (const QString &name : areas) {
        auto *area = editor.template findChild<QPlainTextEdit *>(name);
        ASSERT_TRUE(area) << name.toStdString();
        area->setFocus();
        ASSERT_TRUE(area->hasFocus()) << name.toStdString();
        QTest::keyClicks(area, "Needles recieve");
        // The wait has to come first: an empty list of marks proves nothing before the check has
        // run.
        ASSERT_TRUE(SpellMarks::waitChecked(*area));
        EXPECT_TRUE(SpellMarks::markedWords(*area).isEmpty()) << name.toStdString() << ": still being typed";
        // Tab must leave the area and not insert a character, hence the checks on focus and text.
        QTest::keyClick(area, Qt::Key_Tab);
        EXPECT_FALSE(area->hasFocus()) << name.toStdString();
        EXPECT_EQ(area->toPlainText(), QStringLiteral("Needles recieve"));
        ASSERT_TRUE(SpellMarks::waitChecked(*area));
        EXPECT_EQ(SpellMarks::markedWords(*area), QStringList{"recieve"}) << name.toStdString();
    }
}

using PointEditorSpellingTest = EditorWindowFixture<ModifyPointWindow>;
using ProtocolEditorSpellingTest = EditorWindowFixture<ModifyProtocolWindow>;

TEST_F(PointEditorSpellingTest, TheFourTextAreasMarkMisspeltWordsAndTheNameFieldDoesNot)
{
    expectMarksInExactly(*editor, {"PointDescriptionField", "PointTCMField", "PointAKAField", "PointEmotionsField"});
}

TEST_F(ProtocolEditorSpellingTest, TheFourTextAreasMarkMisspeltWordsAndTheNameFieldDoesNot)
{
    expectMarksInExactly(*editor, {"ProtocolDescriptionField", "ProtocolCausesField", "ProtocolTreatmentField",
                                   "ProtocolComplicationsField"});
}

} // namespace
