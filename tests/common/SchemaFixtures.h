#pragma once

#include "contentgen/ContentSchema.h"

#include <QColor>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Small helpers for fixtures built with the content schema (tests that link
// the contentschema library include this header).
namespace SchemaFixtures {

// Fails the test (and leaves the calling function) when a fixture row was not written.
inline void check(bool ok, Database &db)
{
    ASSERT_TRUE(ok) << db.errorMessage().toStdString();
}

// A fresh content database of that kind, without a password; an empty
// connection (and a failed expectation) when it cannot be made.
inline Database created(const QString &file, ContentSchema::Kind kind)
{
    QString error;
    std::optional<Database> db = ContentSchema::createDatabase(file, QString(), kind, &error);
    EXPECT_TRUE(db.has_value()) << error.toStdString();
    return db ? std::move(*db) : Database();
}

// A picture of one colour.
inline Picture filledPicture(int width, int height, const QColor &colour)
{
    Picture picture(width, height);
    picture.fill(colour);
    return picture;
}

// The pixel rows of a square of side 2 * half + 1 around (x, y), as the pixel
// table lists a point's area.
inline std::vector<std::pair<int, int>> squarePixels(int x, int y, int half)
{
    std::vector<std::pair<int, int>> pixels;
    for (int row = y - half; row <= y + half; ++row)
        for (int column = x - half; column <= x + half; ++column)
            pixels.emplace_back(column, row);
    return pixels;
}

} // namespace SchemaFixtures
