#pragma once

#include <QString>
#include <QStringList>

#include <memory>

struct str_enchant_broker;
struct str_enchant_dict;

// One spelling dictionary of the desktop's spell-checking library (Enchant),
// with its own broker. Words are checked, suggestions asked for, and words
// added to the user's personal word list (kept by Enchant in its
// configuration folder, so they stay accepted in later runs) or accepted for
// this run only. Owned by one caller; not copyable; GUI thread only.
class SpellDictionary
{
public:
    // The dictionary of the first of `tags` ("en_US", "es", ...) the desktop
    // has; nothing when none of them is installed or the library cannot start
    // (the reason is in `error`).
    static std::unique_ptr<SpellDictionary> open(const QStringList &tags, QString *error = nullptr);
    ~SpellDictionary();
    SpellDictionary(const SpellDictionary &) = delete;
    SpellDictionary &operator=(const SpellDictionary &) = delete;

    // The tag of the dictionary that was found.
    const QString &tag() const { return tag_; }

    // True when `word` is spelt correctly (or was added or accepted).
    bool check(const QString &word) const;
    // At most `most` replacements for `word`, best first.
    QStringList suggest(const QString &word, int most) const;
    // Puts `word` on the personal word list.
    void add(const QString &word);
    // Accepts `word` until this dictionary is closed.
    void ignore(const QString &word);

private:
    SpellDictionary(str_enchant_broker *broker, str_enchant_dict *dict, QString tag);

    str_enchant_broker *broker_;
    str_enchant_dict *dict_;
    QString tag_;
};
