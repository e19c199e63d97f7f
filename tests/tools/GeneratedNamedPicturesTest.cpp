#include "GeneratedContent.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace GeneratedContent;

namespace {

QString pictureFolder()
{
    return folder() + QStringLiteral("/Pictures");
}

QImage load(const QString &file)
{
    return QImage(pictureFolder() + QLatin1Char('/') + file + QStringLiteral(".png"));
}

// The 28 names with a picture for each interface language.
const QStringList &languageNames()
{
    static const QStringList names = {
        QStringLiteral("anterior_icon"),      QStringLiteral("anterior_over"),      QStringLiteral("cancel_icon"),
        QStringLiteral("cancel_over"),        QStringLiteral("flip_image_icon"),    QStringLiteral("flip_image_over"),
        QStringLiteral("hide_text_icon"),     QStringLiteral("hide_text_over"),     QStringLiteral("notes_icon"),
        QStringLiteral("notes_icon_grey"),    QStringLiteral("notes_icon_over"),    QStringLiteral("posterior_icon"),
        QStringLiteral("posterior_over"),     QStringLiteral("print_icon"),         QStringLiteral("print_icon_grey"),
        QStringLiteral("print_over"),         QStringLiteral("save_icon"),          QStringLiteral("save_over"),
        QStringLiteral("show_text_icon"),     QStringLiteral("show_text_over"),     QStringLiteral("zones_hide"),
        QStringLiteral("zones_hide_over"),    QStringLiteral("zones_show"),         QStringLiteral("zones_show_over"),
        QStringLiteral("edit_hide_all"),      QStringLiteral("edit_hide_all_over"), QStringLiteral("edit_show_all"),
        QStringLiteral("edit_show_all_over"),
    };
    return names;
}

// Every picture file with the size of the control that shows it.
std::vector<std::pair<QString, QSize>> expectedFiles()
{
    std::vector<std::pair<QString, QSize>> files;
    const QSize button(95, 55);
    const QStringList suffixes = {QString(), QStringLiteral("_es"), QStringLiteral("_de"), QStringLiteral("_fr"),
                                  QStringLiteral("_bp")};
    for (const QString &name : languageNames())
        for (const QString &suffix : suffixes)
            files.emplace_back(name + suffix, button);
    const std::pair<const char *, QSize> singles[] = {
        {"zenthrax_icon", button},
        {"zenthrax_over", button},
        {"FrequencyModeSelectorNext", {30, 16}},
        {"FrequencyModeSelectorNext_over", {30, 16}},
        {"FrequencyModeSelectorPrev", {30, 16}},
        {"FrequencyModeSelectorPrev_over", {30, 16}},
        {"showLegendIcon", {25, 25}},
        {"magnifier_zoom_in", {25, 25}},
        {"magnifier_zoom_out", {25, 25}},
        {"AddItemIcon", {25, 25}},
        {"editItemIcon", {25, 25}},
        {"deleteItemIcon", {25, 25}},
        {"add-small", {16, 16}},
        {"delete-small", {16, 16}},
        {"clear_search_light", {22, 22}},
        {"clear_search_dark", {22, 22}},
        {"targetCursor", {27, 27}},
        {"Default", {320, 460}},
        {"ImageOnly", {150, 183}},
        {"PrintEverything", {150, 183}},
        {"sources", {962, 324}},
        {"BkgFade", {}},
    };
    for (const auto &[name, size] : singles)
        files.emplace_back(QString::fromLatin1(name), size);
    for (int frame = 1; frame <= 96; ++frame)
        files.emplace_back(QStringLiteral("Ear%1").arg(frame, 4, 10, QLatin1Char('0')), button);
    return files;
}

TEST(GeneratedNamedPicturesTest, EveryPictureExistsDecodesAndFitsItsControl)
{
    const auto files = expectedFiles();
    ASSERT_EQ(files.size(), 258u);
    for (const auto &[file, size] : files) {
        const QImage image = load(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString() << ".png is missing or does not decode";
        if (size.isValid()) {
            EXPECT_EQ(image.size(), size) << file.toStdString();
        }
    }
    // The two list-row icons exist only under their hyphenated names.
    EXPECT_FALSE(QFile::exists(pictureFolder() + QStringLiteral("/addsmall.png")));
    EXPECT_FALSE(QFile::exists(pictureFolder() + QStringLiteral("/deletesmall.png")));
}

TEST(GeneratedNamedPicturesTest, LanguageVariantsCarryTheirOwnCaption)
{
    const QStringList suffixes = {QStringLiteral("_es"), QStringLiteral("_de"), QStringLiteral("_fr"),
                                  QStringLiteral("_bp")};
    for (const QString &suffix : suffixes) {
        int different = 0;
        for (const QString &name : languageNames())
            different += load(name) != load(name + suffix);
        // A few captions are the same word in some languages ("Notes", "Anterior").
        EXPECT_GE(different, 20) << suffix.toStdString();
    }
    // German has its own word for every caption.
    for (const QString &name : languageNames())
        EXPECT_NE(load(name), load(name + QStringLiteral("_de"))) << name.toStdString();
}

TEST(GeneratedNamedPicturesTest, StatesDiffer)
{
    const std::pair<const char *, const char *> pairs[] = {
        {"print_icon", "print_over"},        {"print_icon", "print_icon_grey"},
        {"notes_icon", "notes_icon_over"},   {"notes_icon", "notes_icon_grey"},
        {"zones_show", "zones_hide"},        {"show_text_icon", "hide_text_icon"},
        {"anterior_icon", "posterior_icon"}, {"edit_show_all", "edit_hide_all"},
        {"save_icon", "cancel_icon"},        {"clear_search_light", "clear_search_dark"},
    };
    for (const auto &[a, b] : pairs)
        EXPECT_NE(load(QString::fromLatin1(a)), load(QString::fromLatin1(b))) << a << " / " << b;
}

TEST(GeneratedNamedPicturesTest, BackgroundFadeIsPurelyVertical)
{
    const QImage fade = load(QStringLiteral("BkgFade"));
    ASSERT_FALSE(fade.isNull());
    EXPECT_GE(fade.height(), 600);
    for (int y = 0; y < fade.height(); ++y)
        for (int x = 1; x < fade.width(); ++x)
            ASSERT_EQ(fade.pixel(x, y), fade.pixel(0, y)) << "row " << y << " changes from left to right";
    EXPECT_NE(fade.pixel(0, 0), fade.pixel(0, fade.height() - 1)) << "a fade, not a flat colour";
    EXPECT_EQ(qAlpha(fade.pixel(0, 0)), 255);
}

TEST(GeneratedNamedPicturesTest, TargetCursorIsCentredOnItsHotSpot)
{
    const QImage cursor = load(QStringLiteral("targetCursor"));
    ASSERT_EQ(cursor.size(), QSize(27, 27));
    EXPECT_GT(qAlpha(cursor.pixel(13, 13)), 200) << "the hot spot is marked";
    for (int d = 1; d <= 13; ++d) {
        EXPECT_EQ(qAlpha(cursor.pixel(13 - d, 13)), qAlpha(cursor.pixel(13 + d, 13))) << d;
        EXPECT_EQ(qAlpha(cursor.pixel(13, 13 - d)), qAlpha(cursor.pixel(13, 13 + d))) << d;
    }
}

TEST(GeneratedNamedPicturesTest, EarFramesTurnTheEar)
{
    QImage previous = load(QStringLiteral("Ear0096"));
    int changes = 0;
    for (int frame = 1; frame <= 96; ++frame) {
        const QImage image = load(QStringLiteral("Ear%1").arg(frame, 4, 10, QLatin1Char('0')));
        changes += image != previous;
        previous = image;
    }
    EXPECT_GE(changes, 90) << "consecutive frames differ";
    EXPECT_NE(load(QStringLiteral("Ear0001")), load(QStringLiteral("Ear0049"))) << "the back shows half way round";
}

} // namespace
