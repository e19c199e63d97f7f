#pragma once

#include <QString>

// The localized constants: the initial texts of some controls, set when the
// controls are created and replaced by each window's own translation step.
// Each returns the platform's localized text of "Strings.<NAME>" for a
// language code (empty: the user's system language), or its English default.
// They follow the system's language, not the program's interface language.
namespace Strings {

QString SEARCH_DOT_DOT_DOT(const QString &languageCode = QString());
QString POINT_NAME(const QString &languageCode = QString());
QString POINT_TYPE(const QString &languageCode = QString());
QString POINT_DESCRIPTION(const QString &languageCode = QString());
QString POINT_TCM(const QString &languageCode = QString());
QString POINT_AKA(const QString &languageCode = QString());
QString POINT_EMOTIONS(const QString &languageCode = QString());
QString ADD_EDIT_POINT_INSTRUCTIONS(const QString &languageCode = QString());
QString PROTOCOL_NAME(const QString &languageCode = QString());
QString LIBRARY(const QString &languageCode = QString());
QString INCLUDED_POINTS(const QString &languageCode = QString());
QString DESCRIPTION(const QString &languageCode = QString());
QString CAUSES(const QString &languageCode = QString());
QString TREATMENT(const QString &languageCode = QString());
QString COMPLICATIONS(const QString &languageCode = QString());
QString ADD_ITEM_TO_PROTOCOL(const QString &languageCode = QString());
QString DELETE_ITEM_FROM_PROTOCOL(const QString &languageCode = QString());
QString ENTER_OR_EDIT_YOUR_NOTES_BELOW__THEN_PRESS_SAVE(const QString &languageCode = QString());
QString LICENSE_AGREEMENT(const QString &languageCode = QString());
QString EULA(const QString &languageCode = QString());

// The English default of the end-user agreement (twelve paragraphs, each
// ended by two carriage returns).
QString eulaEnglish();

} // namespace Strings
