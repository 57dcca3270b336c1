/*
 * Tests the error log writer. entryLines builds a three-line entry: a stamp in 12-hour time with a
 * month-first date and two-digit year, the class and the message. append writes that entry to the
 * file with CRLF line ends, taking either a class name and message or an exception whose dynamic
 * type names the class. A FixedClock fixes the time, and calling set on it changes the stamp of
 * later appends from the same log. The tests also check owner-only permissions, and that a folder
 * path or a missing parent folder makes append return false.
 */
#include "core/ErrorLog.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using core::ErrorLog;

namespace coretest {
class StockError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
} // namespace coretest

namespace {

// A file that cannot be opened yields an empty array, so a log that was never written fails any
// comparison with expected non-empty content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 15:07:42 prints as "03:07 pm on 09/12/19": the seconds are dropped and hour 15 becomes 03 pm.
const QDateTime kAt(QDate(2019, 9, 12), QTime(15, 7, 42));

} // namespace

TEST(ErrorLog, TimeStampIsTwelveHourClockAndMonthFirstDate)
{
    // The cases cover the 12-hour edges. 00:05 becomes 12:05 am and noon becomes 12:00 pm. The
    // year 2000 prints as 00, and seconds never appear.
    const struct {
        QDateTime at;
        const char* stamp;
    } cases[] = {
        {kAt, "03:07 pm on 09/12/19"},
        {QDateTime(QDate(2019, 9, 12), QTime(0, 5)), "12:05 am on 09/12/19"},
        {QDateTime(QDate(2019, 9, 12), QTime(12, 0)), "12:00 pm on 09/12/19"},
        {QDateTime(QDate(2000, 1, 1), QTime(11, 59)), "11:59 am on 01/01/00"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), "11:59 pm on 12/31/24"},
    };
    for (const auto& c : cases) {
        // An entry is exactly three lines, always in the order stamp, class, message, with no line
        // terminators inside the list.
        EXPECT_EQ(ErrorLog::entryLines(c.at, QStringLiteral("E"), QStringLiteral("m")),
                  QStringList({QStringLiteral("Error Time Stamp: ") + QString::fromUtf8(c.stamp),
                               QStringLiteral("Error Class: E"), QStringLiteral("Error Message: m")}));
    }
}

TEST(ErrorLog, EntriesAreAppendedWithCrlf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("error.log"));
    core::FixedClock clock(kAt);
    // The log is const yet still appends. The stamp of the second entry follows clock.set, so the
    // time is read at each append and not fixed at construction.
    const ErrorLog log(path, clock);

    ASSERT_TRUE(log.append(QStringLiteral("EDatabaseError"), QStringLiteral("Tabella bloccata")));
    const QByteArray first = "Error Time Stamp: 03:07 pm on 09/12/19\r\n"
                             "Error Class: EDatabaseError\r\n"
                             "Error Message: Tabella bloccata\r\n";
    EXPECT_EQ(readAll(path), first);

    clock.set(QDateTime(QDate(2019, 9, 13), QTime(9, 30)));
    // The embedded "\n" in the message is written unchanged. Only the ends of the three entry
    // lines become CRLF, and the first entry stays in front.
    ASSERT_TRUE(log.append(QStringLiteral("EConvertError"), QStringLiteral("riga uno\nriga due")));
    EXPECT_EQ(readAll(path), first
                  + "Error Time Stamp: 09:30 am on 09/13/19\r\n"
                    "Error Class: EConvertError\r\n"
                    "Error Message: riga uno\nriga due\r\n");
}

// The log may name clients: it is created readable by its owner only.
TEST(ErrorLog, ANewLogIsReadableByItsOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("error.log"));
    core::FixedClock clock(kAt);
    ASSERT_TRUE(ErrorLog(path, clock).append(QStringLiteral("EDatabaseError"), QStringLiteral("Cliente Rossi")));
    // Only the group and other bits are masked out; the owner's own bits are not checked.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST(ErrorLog, ExceptionGivesItsDynamicClassName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("error.log"));
    const core::FixedClock clock(kAt);
    const ErrorLog log(path, clock);

    const coretest::StockError stock("Giacenza insufficiente");
    // Passing the object through a std::exception reference shows that the class name comes from
    // the dynamic type, and that it keeps its namespace qualifier.
    const std::exception& base = stock;
    ASSERT_TRUE(log.append(base));
    // A temporary exception works too, and std types are reported with their std:: prefix.
    ASSERT_TRUE(log.append(std::out_of_range("indice")));
    EXPECT_EQ(readAll(path), QByteArray("Error Time Stamp: 03:07 pm on 09/12/19\r\n"
                                        "Error Class: coretest::StockError\r\n"
                                        "Error Message: Giacenza insufficiente\r\n"
                                        "Error Time Stamp: 03:07 pm on 09/12/19\r\n"
                                        "Error Class: std::out_of_range\r\n"
                                        "Error Message: indice\r\n"));
}

TEST(ErrorLog, UnwritablePathIsReported)
{
    QTemporaryDir dir;
    const core::FixedClock clock(kAt);
    // The temporary folder's own path cannot be opened as a file. A log in a missing subfolder
    // also fails, so append does not create parent folders.
    EXPECT_FALSE(ErrorLog(dir.path(), clock).append(QStringLiteral("E"), QStringLiteral("m")));
    EXPECT_FALSE(ErrorLog(dir.filePath(QStringLiteral("missing/error.log")), clock)
                     .append(QStringLiteral("E"), QStringLiteral("m")));
}
