#pragma once

class QPlainTextEdit;
class QWidget;

// Spell checking while the user types, for the program's multi-line text
// areas. One call switches it on for an area: misspelt words get the
// platform's spell-check underline in red, and the area's context menu on a
// marked word offers up to five suggestions, "Add to Dictionary" (the
// desktop's personal word list, kept for later runs) and "Ignore" (for this
// run) before the usual edit actions. Words are checked with the dictionary
// of the interface language. A keystroke re-checks only its paragraph; the
// word the user is still typing (the cursor at its end) is marked once the
// cursor leaves it or the area loses the focus. A long text is checked in
// slices from the event loop, so typing is never held up. Without a
// dictionary nothing is marked (one log line says why).
namespace SpellCheck {

// Switches checking on for `area` for its lifetime; a second call does nothing.
void attach(QPlainTextEdit *area);
// True when `control` is a text area with checking on.
bool isOn(const QWidget *control);
// Loads the interface language's dictionary when the language changed, and
// then re-checks every area that has checking on. Nothing while no area has
// checking on: the first one loads the dictionary.
void followLanguage();
// True while some text of `area` still waits to be checked.
bool checking(const QPlainTextEdit *area);

} // namespace SpellCheck
