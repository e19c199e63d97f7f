#pragma once

#include "contentgen/ContentSchema.h"

#include <gtest/gtest.h>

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

} // namespace SchemaFixtures
