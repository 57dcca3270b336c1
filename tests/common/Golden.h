#pragma once
// Reviewed references of outputs (page texts, sheet XML): a test compares what it produced with the
// file; with CORVALTO_UPDATE_GOLDEN=1 in the environment it writes the file instead (review the diff).

#include <QtCore/QString>
#include <gtest/gtest.h>

namespace testing_support {

// `path`: the reference file, usually QT_TESTCASE_SOURCEDIR "/golden/<name>".
::testing::AssertionResult matchesGoldenFile(const QString& path, const QString& actual);

} // namespace testing_support
