/*
 * Runs external command-line tools and reads their standard output back as text, so tests can
 * check written PDF and xlsx files independently of the writer. The PDF helpers parse pdfinfo
 * output with regular expressions and fall back to an empty size or zero pages when no line
 * matches.
 */
#include "ReadBack.h"

#include "common/Golden.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

namespace reports_test {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A process that fails to start or runs past 30 seconds yields an empty string, which the
    // callers then see as no text or no match.
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString& path)
{
    QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Squeezing blanks lets tests search for phrases whatever column padding -layout inserted.
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return text.replace(blanks, QStringLiteral(" "));
}

QSizeF pdfPageSize(const QString& path)
{
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch m = size.match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

int pdfPageCount(const QString& path)
{
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch m = pages.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString zipMember(const QString& path, const QString& member)
{
    return run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
}

::testing::AssertionResult matchesGolden(const QString& name, const QString& actual)
{
    return testing_support::matchesGoldenFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/golden/") + name, actual);
}

} // namespace reports_test
