/*
 * Compares produced text with a reviewed reference file, or rewrites the reference when the update
 * environment variable equals 1; a mismatch names the first differing line.
 */
#include "common/Golden.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

namespace testing_support {

::testing::AssertionResult matchesGoldenFile(const QString& path, const QString& actual)
{
    QFile file(path);
    if (qEnvironmentVariableIntValue("CORVALTO_UPDATE_GOLDEN") == 1) {
        // Truncate so a shorter output leaves no old tail behind.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(actual.toUtf8()) < 0)
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "missing reference " << path.toStdString();
    const QString expected = QString::fromUtf8(file.readAll());
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const QStringList want = expected.split(u'\n');
    const QStringList got = actual.split(u'\n');
    qsizetype line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line])
        ++line;
    return ::testing::AssertionFailure() << path.toStdString() << " differs at line " << line + 1 << ": expected \""
                                         << want.value(line).toStdString() << "\", got \"" << got.value(line).toStdString()
                                         << "\"";
}

} // namespace testing_support
