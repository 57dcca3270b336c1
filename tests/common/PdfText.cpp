/*
 * Runs pdftotext on a PDF and returns its lines, squeezed and trimmed, with the empty ones left
 * out; asText joins them back for failure messages.
 */
#include "common/PdfText.h"

#include <QtCore/QProcess>

namespace testing_support {

QStringList pdfLines(const QString& path)
{
    QProcess p;
    // The trailing "-" sends the text to standard output, which is read once the process ends or
    // the 30-second wait runs out.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Ligatures the fonts draw ("ffi") read back as their letters.
        const QString squeezed = line.normalized(QString::NormalizationForm_KC).simplified();
        if (!squeezed.isEmpty())
            lines << squeezed;
    }
    return lines;
}

std::string asText(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

} // namespace testing_support
