/*
 * Wraps one SQLite prepared statement. The constructor prepares the UTF-8 text and throws
 * db::Error when it fails or finds no statement. bind passes each QVariant through toSqlValue and
 * stores it as an integer, real, blob, text or null value. step, value and the column queries then
 * read rows back. Failures in binding and stepping go through fail, which reports the connection's
 * last error. The statement is finalized only in the destructor, and reset lets it run again with
 * its bindings kept.
 */
#include "db/Statement.h"

#include "core/Money.h"
#include "db/Errors.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <sqlite3.h>

namespace db {

// No tail pointer is requested, so any text after the first statement is ignored.
Statement::Statement(sqlite3* handle, const QString& sql) : db_(handle)
{
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // A throwing constructor gets no destructor call, so stmt_ is finalized here; finalizing a
        // null pointer does nothing.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throwLastError(db_, QStringLiteral("[") + sql + QStringLiteral("]"));
    }
    // SQLite returns OK with no statement for text holding only whitespace or comments, such as ""
    // or "-- note".
    if (!stmt_)
        throw Error(QStringLiteral("Istruzione SQL vuota."));
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

void Statement::fail() const
{
    throwLastError(db_);
}

QVariant toSqlValue(const QVariant& value)
{
    // Invalid and null variants both become an invalid QVariant, which bind turns into SQL NULL.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // Written with a space between date and time and no milliseconds, so 10:15:30.250 is
        // stored as 10:15:30.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return qlonglong(value.toBool() ? 1 : 0);
    default:
        break;
    }
    // Money is a registered custom type with no fixed id for a case label, so it is compared by
    // metaType.
    if (value.metaType() == QMetaType::fromType<core::Money>())
        return value.value<core::Money>().toDouble();
    return value;
}

void Statement::bind(int index, const QVariant& raw)
{
    const QVariant value = toSqlValue(raw);
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `bytes` is
            // destroyed at the end of this case.
            rc = sqlite3_bind_blob64(stmt_, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // QString, the date and time texts from toSqlValue, and any other type are bound as
            // UTF-8 text through toString.
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt_, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail();
}

void Statement::bindAll(const QVariantList& values)
{
    // The count must match exactly: with three "?" and two values this throws before anything is
    // bound.
    if (values.size() != parameterCount())
        throw Error(QStringLiteral("Numero di parametri errato: attesi %1, forniti %2.")
                        .arg(parameterCount()).arg(values.size()));
    // The list is 0-based while SQLite parameters are 1-based, so value i goes to parameter i + 1.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

bool Statement::bindNamed(const QString& name, const QVariant& value)
{
    // "IdCliente" and ":IdCliente" both look up ":IdCliente".
    const QByteArray key = (name.startsWith(QLatin1Char(':')) ? name : QStringLiteral(":") + name).toUtf8();
    const int index = sqlite3_bind_parameter_index(stmt_, key.constData());
    // Index 0 means the statement has no such name, so nothing is bound.
    if (index == 0)
        return false;
    bind(index, value);
    return true;
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(stmt_);
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any other code, such as busy, interrupted or a constraint, throws; fail is [[noreturn]], so
    // no return is needed.
    fail();
}

void Statement::reset()
{
    // The statement is rewound, but its bindings stay in place.
    sqlite3_reset(stmt_);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int i) const
{
    // SQLite gives a null pointer where it has no name, table or declared type (an expression),
    // and fromUtf8 turns that into "".
    return QString::fromUtf8(sqlite3_column_name(stmt_, i));
}

QString Statement::columnDeclaredType(int i) const
{
    return QString::fromUtf8(sqlite3_column_decltype(stmt_, i));
}

QString Statement::columnTable(int i) const
{
    return QString::fromUtf8(sqlite3_column_table_name(stmt_, i));
}

bool Statement::isNull(int i) const
{
    return sqlite3_column_type(stmt_, i) == SQLITE_NULL;
}

QVariantList Statement::values() const
{
    const int n = columnCount();
    QVariantList row;
    row.reserve(n);
    for (int i = 0; i < n; ++i)
        row << value(i);
    return row;
}

QVariant Statement::value(int i) const
{
    // SQLite types each value rather than each column, so the same column can yield an integer in
    // one row and text in the next.
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT: {
        // column_text comes before column_bytes, so the length is that of the UTF-8 text, and
        // embedded NULs are kept.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, i)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt_, i)));
    }
    default:
        return {};
    }
}

QString quoteIdentifier(const QString& name)
{
    // a"b becomes "a""b".
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace db
