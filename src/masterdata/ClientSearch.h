#pragma once
// The advanced search over the clients: conditions on any field of Cliente, turned into a filter with
// bound values. In a condition's text the words "or" and "and" join terms, "null" matches an empty
// field and "%" stands for any characters; a term without "%" matches any part of the value. A range
// (from, to) compares the whole value; dates are written dd/mm/yyyy.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <optional>

namespace db {
class Database;
}

namespace masterdata::search {

struct Condition {
    QString field{};
    QString text{};
    QString from{};
    QString to{};

    bool isEmpty() const { return text.trimmed().isEmpty() && from.trimmed().isEmpty() && to.trimmed().isEmpty(); }
};

struct Filter {
    QString where;   // "" when there is no condition
    QVariantList params;
};

// The fields a condition may name: the columns of Cliente, in table order.
QStringList searchableFields(db::Database& db);
// How a field of Cliente is named to the user ("Ragione sociale", "Ora apertura lunedì mattina").
QString fieldCaption(const QString& field);

// Nothing when a condition names a field that is not searchable or a date that does not read
// (`error` says which).
std::optional<Filter> buildFilter(db::Database& db, const QList<Condition>& conditions, bool caseSensitive, QString* error);

} // namespace masterdata::search
