/*
 * Checks and suggests spellings through Enchant's C interface, converting each word to UTF-8 on
 * the way in and each suggestion back on the way out. open() starts a broker, tries the tags in
 * order and hands broker and dictionary together to the new object. That object holds both until
 * its destructor releases them, so the other methods can use dict_ without testing it.
 */
#include "platform/SpellDictionary.h"

#include <enchant.h>

std::unique_ptr<SpellDictionary> SpellDictionary::open(const QStringList &tags, QString *error)
{
    EnchantBroker *broker = enchant_broker_init();
    if (!broker) {
        if (error)
            *error = QStringLiteral("the spell-checking library could not start");
        return nullptr;
    }
    for (const QString &tag : tags) {
        const QByteArray name = tag.toUtf8();
        if (!enchant_broker_dict_exists(broker, name.constData()))
            continue;
        // A dictionary that is listed may still fail to load; the loop then goes on to the next
        // tag.
        if (EnchantDict *dict = enchant_broker_request_dict(broker, name.constData()))
            return std::unique_ptr<SpellDictionary>(new SpellDictionary(broker, dict, tag));
    }
    if (error) {
        *error = tags.isEmpty() ? QStringLiteral("no spelling dictionary is known for it")
                                : QStringLiteral("no spelling dictionary for %1").arg(tags.join(QStringLiteral(", ")));
    }
    // No object has taken over the broker on this path, so it is released here.
    enchant_broker_free(broker);
    return nullptr;
}

SpellDictionary::SpellDictionary(EnchantBroker *broker, EnchantDict *dict, QString tag)
    : broker_(broker), dict_(dict), tag_(std::move(tag))
{}

SpellDictionary::~SpellDictionary()
{
    // The dictionary came from this broker, so it has to be released before the broker is.
    enchant_broker_free_dict(broker_, dict_);
    enchant_broker_free(broker_);
}

bool SpellDictionary::check(const QString &word) const
{
    const QByteArray text = word.toUtf8();
    // Enchant answers 0 for a known word, a positive number for an unknown one and a negative one
    // on error, so an error also reads as misspelt.
    return enchant_dict_check(dict_, text.constData(), text.size()) == 0;
}

QStringList SpellDictionary::suggest(const QString &word, int most) const
{
    const QByteArray text = word.toUtf8();
    size_t count = 0;
    char **found = enchant_dict_suggest(dict_, text.constData(), text.size(), &count);
    QStringList suggestions;
    // A `most` of zero or less yields an empty list.
    for (size_t i = 0; i < count && suggestions.size() < most; ++i)
        suggestions.append(QString::fromUtf8(found[i]));
    // The strings were copied into QStrings above; the array itself goes back to Enchant even when
    // only part of it was used.
    if (found)
        enchant_dict_free_string_list(dict_, found);
    return suggestions;
}

void SpellDictionary::add(const QString &word)
{
    const QByteArray text = word.toUtf8();
    enchant_dict_add(dict_, text.constData(), text.size());
}

void SpellDictionary::ignore(const QString &word)
{
    const QByteArray text = word.toUtf8();
    enchant_dict_add_to_session(dict_, text.constData(), text.size());
}
