#pragma once

#include <QString>

// Checks that an HTML page's elements nest: every element that needs an end
// tag is closed, in order, and nothing is closed that was not opened. Empty
// elements (br, img, meta, hr) need none; li and p may be closed by their
// parent. Returns "" for a well-formed page, else what is wrong.
QString htmlNestingError(const QString &html);
