#pragma once
// Independent readers of the files the engines write: pdftotext and pdfinfo for PDF, unzip for xlsx.

#include <QtCore/QString>
#include <QtCore/QSizeF>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

namespace reports_test {

// The standard output of a program (empty when it fails to run).
QString run(const QString& program, const QStringList& arguments);
// `pdftotext -layout` of the whole file, runs of blanks squeezed to one.
QString pdfText(const QString& path);
// Page width and height in points, as pdfinfo gives them for the first page.
QSizeF pdfPageSize(const QString& path);
int pdfPageCount(const QString& path);
// A member of a zip archive (unzip -p).
QString zipMember(const QString& path, const QString& member);

// Compares `actual` with the reviewed reference tests/reports/golden/<name>; with
// CORVALTO_UPDATE_GOLDEN=1 in the environment it writes the reference instead (review the diff).
::testing::AssertionResult matchesGolden(const QString& name, const QString& actual);

} // namespace reports_test
