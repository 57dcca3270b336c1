/*
 * Formats and appends error-log entries. append builds the three lines with entryLines from the
 * injected clock's time, joins them with CRLF and writes them in one call; the exception overloads
 * supply the demangled class name of the exception's dynamic type. The clock is held by reference,
 * so it must outlive the log.
 */
#include "core/ErrorLog.h"

#include <QtCore/QFile>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace core {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString className(const std::type_info& type)
{
#if defined(__GNUG__)
    int status = 0;
    // The demangled buffer is allocated by the call and must be freed; when demangling fails the
    // raw type name is used instead.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        QString name = QString::fromUtf8(demangled);
        std::free(demangled);
        return name;
    }
    std::free(demangled);
#endif
    return QString::fromUtf8(type.name());
}

} // namespace

ErrorLog::ErrorLog(QString path, const Clock& clock) : path_(std::move(path)), clock_(clock) {}

// The time as "hh:nn am/pm" and the date as "mm/dd/yy".
QStringList ErrorLog::entryLines(const QDateTime& at, const QString& errorClass, const QString& message)
{
    const QTime time = at.time();
    const QDate day = at.date();
    // Hours 0 and 12 both show as 12: 00:05 is "12:05 am" and 12:05 is "12:05 pm".
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QString stamp = twoDigits(hour12) + u':' + twoDigits(time.minute())
        + (time.hour() < 12 ? QStringLiteral(" am") : QStringLiteral(" pm")) + QStringLiteral(" on ")
        + twoDigits(day.month()) + u'/' + twoDigits(day.day()) + u'/' + twoDigits(qAbs(day.year()) % 100);
    return {
        QStringLiteral("Error Time Stamp: ") + stamp,
        QStringLiteral("Error Class: ") + errorClass,
        QStringLiteral("Error Message: ") + message,
    };
}

// One unbuffered write in append mode, so that entries of two programs never interleave.
bool ErrorLog::append(const QString& errorClass, const QString& message) const
{
    const QString crlf = QStringLiteral("\r\n");
    const QByteArray entry = (entryLines(clock_.now(), errorClass, message).join(crlf) + crlf).toUtf8();
    QFile file(path_);
    // A new log is readable by its owner only: its messages may name clients.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    // A short write counts as failure, so false can come back even when part of the entry reached
    // the file.
    return file.write(entry) == entry.size();
}

bool ErrorLog::append(const std::exception& error) const
{
    // typeid on a reference gives the dynamic type, so a derived exception caught as
    // std::exception is logged under its own class.
    return append(className(typeid(error)), QString::fromUtf8(error.what()));
}

bool ErrorLog::append(const std::exception& error, const QString& message) const
{
    return append(className(typeid(error)), message);
}

} // namespace core
