#pragma once

// The parts of the content set, each written into the resources folder by one
// function. Every function returns false with a reason in `error` when a file
// cannot be written.

#include "Catalogue.h"

#include "platform/Picture.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace Writers {

// The five text databases "tu.dat", "tu-es.dat", ... with every table and the "Disclaimer" page.
bool writeTextDatabases(const Catalogue::Content &content, const QString &folder, const QString &password,
                        QString *error);
// One of them.
bool writeTextDatabase(const Catalogue::Content &content, const QString &folder, const QString &password,
                       Translations::Language language, QString *error);
// "imgloc.dat": one PointLoc row per point.
bool writePointLocations(const Catalogue::Content &content, const QString &folder, const QString &password,
                         QString *error);
// "pixels.dat": the clickable pixels of every point, in the frame of the wide picture.
bool writePixels(const Catalogue::Content &content, const QString &folder, const QString &password, QString *error);
// "hinh.dat" (backgrounds, overlay, area pictures) and "hinh-<lang>.dat" (pictures with text).
bool writePictureDatabases(const Catalogue::Content &content, const QString &folder, const QString &password,
                           QString *error);
// "lang.dat": Base64 of the XML document with the five dictionaries.
bool writeLanguageFile(const QString &path, QString *error);
// "<folder>/<name>.png" for every named picture of the interface.
bool writeNamedPictures(const QString &folder, QString *error);

// The captions of the toolbar buttons: one bold size for all of them, each
// wrapped at its spaces into lines no wider than the button's caption band
// (the few too long for one line take two).
inline constexpr int ToolbarCaptionPixels = 12;
inline constexpr double ToolbarCaptionWidth = 89;
QFont toolbarCaptionFont();
QStringList toolbarCaptionLines(const QString &caption);
// Every caption a toolbar picture carries, in every language.
QStringList toolbarCaptions();

// The XML document of the language file, before Base64 (tests decode and compare).
QByteArray languageDocument();

// The left edge of the ear background in the main window's wide picture: the
// pixel table's columns are location columns plus this.
int wideLeftEdge(int backgroundWidth);

// The ear pictures with every point of one surface plotted, for looking at the
// point placement (the --plot option).
Picture plottedEar(const Catalogue::Content &content, bool posterior);

// Encodes a picture as PNG (fast settings; the pictures are large).
QByteArray png(const Picture &picture);

} // namespace Writers
