#pragma once
// A prepared SQLite statement with bound parameters. Values from outside the SQL text always go in
// through bind(); positional "?" and named ":Name" parameters are both supported.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Statement {
public:
    Statement(sqlite3* handle, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the values to the parameters in order (1..n).
    void bindAll(const QVariantList& values);
    void bind(int index, const QVariant& value);          // 1-based
    // Binds a named parameter (":IdCliente"); false when the statement has no such parameter.
    bool bindNamed(const QString& name, const QVariant& value);
    int parameterCount() const;

    // Advances to the next row; false when done. Throws db::Error on failure.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    QString columnDeclaredType(int i) const;   // "" for expressions
    QString columnTable(int i) const;          // "" for expressions
    QVariant value(int i) const;               // qlonglong, double, QString, QByteArray or null
    QVariantList values() const;               // every column of the current row
    bool isNull(int i) const;

    sqlite3_stmt* raw() const { return stmt_; }

private:
    [[noreturn]] void fail() const;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The value a C++ QVariant becomes in SQLite (dates as ISO text, booleans as 0/1, Money as its
// 4-decimal double).
QVariant toSqlValue(const QVariant& value);

// "Name" with embedded quotes doubled, for identifiers the program itself supplies.
QString quoteIdentifier(const QString& name);

} // namespace db
