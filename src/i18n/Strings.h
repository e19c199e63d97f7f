#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The translation table: every text the user sees is a key ("SEARCH_DOT_DOT_DOT")
// looked up in the current language, then in English, then shown as the key
// itself. The current language is the application object's `currLang`, which
// it makes known through setLanguageSource (this library sits below it).
//
// The five tables come from "lang.dat" in the resources folder: Base64 text of
// an XML document whose root holds one element per language (named by the
// language name) with one element per key. The user's choice of language is
// kept in "currlang.dat" in the per-user folder.
namespace Strings {

using Dictionary = QHash<QString, QString>;

// The sentinel a lookup returns for a key its table lacks; never shown.
inline const QString WRONG_DICTIONARY = QStringLiteral("Yo, man... wrong dictionary.  Try English.");

inline constexpr const char *LanguageFileName = "lang.dat";
inline constexpr const char *CurrentLanguageFileName = "currlang.dat";

// The five language names, as stored in the language files and app().currLang.
const QStringList &languageNames();

// The key's text in the current language, else in English, else the
// program's own English text for the few messages of start-up, else the key.
// An empty text is a text (no fallback); the sentinel text counts as missing.
QString translate(const QString &key);
// The English texts of the messages that can be shown before "lang.dat" is
// read, or when it is missing or lacks them (the version line of the splash
// screen, the start-up failures): never a raw key on the screen.
const Dictionary &startUpEnglish();
// translate() for a key written in the code ("ITEMS"), Latin-1. Named apart
// from Qt's tr(), which this program does not use: texts come from lang.dat.
QString langText(const char *key);
// The key's text in one language's table, or WRONG_DICTIONARY (also for a
// language that has no table).
QString getLocalizedValue(const QString &key, const QString &language);

// Where translate() reads the current language from; without one it is English.
void setLanguageSource(std::function<QString()> source);
QString currentLanguage();

// Replaces the tables (language name -> dictionary). The loader uses it;
// tests use it to install small tables.
void setTables(const QHash<QString, Dictionary> &tables);
const QHash<QString, Dictionary> &tables();

// ---- language files ----

// The folders the loader reads and writes.
struct LanguageFileFolders
{
    QString resources;         // holds lang.dat
    QString user;              // the per-user folder that holds currlang.dat
    QString besideApplication; // may hold a currlang.dat shipped beside the program
};
// The program's own folders: Folders::resources(), Folders::userFolder() and
// the folder of the executable.
LanguageFileFolders defaultLanguageFileFolders();

// Fills `tables` from the content of a lang.dat; the five language tables are
// added when missing. Elements named after no language are skipped; a key
// given twice keeps its later text. False, with the reason in `error`, when
// the content is no Base64 of an XML document, or one beyond the bounds of any
// real language file (16 MB, elements 32 levels deep); `tables` is then
// unchanged. Reading stops at the first fault, so any content costs one pass.
bool parseLanguageFile(const QByteArray &content, QHash<QString, Dictionary> &tables, QString *error = nullptr);

// Why lang.dat could not be read: the file, and the reason the system gave
// (empty for a file that was read but holds no language file).
struct LanguageFileFault
{
    QString file;
    QString cause;
};

// Builds the five tables from lang.dat, makes sure currlang.dat exists in the
// per-user folder (copying the language of a currlang.dat beside the program
// the first time, else "English") and returns the language stored in it.
// Never fails: a missing or malformed lang.dat leaves the tables empty (keys
// translate to themselves) and is told in `fault`, for the caller to report;
// a malformed currlang.dat gives "English", an unwritable folder is logged;
// start-up always goes on. A file that is no plain file, or larger than any
// real one (lang.dat 16 MB, currlang.dat 64 kB), is malformed and not read.
QString loadLangFilesFromDisk(std::optional<LanguageFileFault> *fault = nullptr);
QString loadLangFilesFromDisk(const LanguageFileFolders &folders, std::optional<LanguageFileFault> *fault = nullptr);

// Replaces currlang.dat in the per-user folder with one that holds `name`.
// False when the folder or file cannot be written (the old file then stays).
bool saveLangToDisk(const QString &name);
bool saveLangToDisk(const QString &name, const QString &userFolder);

// The content of currlang.dat for a language: "0", then two upper-case hex
// digits for every character of the Base64 text (76-character lines joined by
// CR LF) of the document `<?xml version="1.0" encoding="UTF-8"?>` LF `<Base>name</Base>`.
QByteArray createObfuscatedXMLDoc(const QString &name);
// The XML text inside a currlang.dat content; empty when it holds no hex text.
QString readObfuscatedXML(const QByteArray &content);
// The text inside the root element of that XML; no value when the text is no
// XML document (elements nested over 32 levels included) or its root holds no text.
std::optional<QString> parseLangFromDiskXML(const QString &xml);

} // namespace Strings
