#pragma once
// Reads a PDF back with pdftotext -layout: its lines with runs of blanks squeezed to one, trimmed,
// empty lines left out.

#include <QtCore/QStringList>
#include <string>

namespace testing_support {

QStringList pdfLines(const QString& path);
// The lines one per line, for readable comparisons in failure messages.
std::string asText(const QStringList& lines);

} // namespace testing_support
