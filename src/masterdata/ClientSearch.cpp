/*
 * Turns the user's search conditions on the Cliente table into a parameterised SQL WHERE clause,
 * and supplies the field names and Italian captions the search form offers. buildFilter reads
 * Cliente's column types, then adds the text part of each condition, built by textSql and termSql
 * as "or" alternatives of "and" terms. It also adds inclusive from/to bounds, each converted
 * according to the column's type. Every "?" placeholder enters the SQL in the same order as its
 * value enters Filter::params, so the two must stay in step whenever parts are added or reordered.
 */
#include "masterdata/ClientSearch.h"

#include "core/Format.h"
#include "db/Database.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

namespace masterdata::search {

namespace {

// Escapes the LIKE specials of the user's text, except "%", which stays a wildcard.
QString likePattern(const QString& term)
{
    // The backslash is escaped before "_" so the backslashes added for "_" are not doubled; with
    // ESCAPE '\' this makes "_" literal. Example: "ab_c" becomes "%ab\_c%", a substring match,
    // while "ab%" stays "ab%", a prefix match.
    QString escaped = term;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return term.contains(QLatin1Char('%')) ? escaped : QStringLiteral("%") + escaped + QStringLiteral("%");
}

// GLOB, case-sensitive: "%" becomes "*", the other GLOB specials are matched literally.
QString globPattern(const QString& term)
{
    // Each GLOB special is wrapped in a one-character class so that it matches itself: "a*b"
    // becomes "*a[*]b*", while "ros%" becomes "ros*", a prefix match.
    QString pattern;
    for (const QChar ch : term) {
        if (ch == QLatin1Char('%'))
            pattern += QLatin1Char('*');
        else if (ch == QLatin1Char('*') || ch == QLatin1Char('?') || ch == QLatin1Char('['))
            pattern += QLatin1Char('[') + ch + QLatin1Char(']');
        else
            pattern += ch;
    }
    return term.contains(QLatin1Char('%')) ? pattern : QStringLiteral("*") + pattern + QStringLiteral("*");
}

QString termSql(const QString& column, const QString& term, bool caseSensitive, QVariantList& params)
{
    // The word "null", in any case, searches for a column that is NULL or only spaces, and binds
    // no parameter.
    if (term.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("trim(coalesce(") + column + QStringLiteral(", '')) = ''");
    if (caseSensitive) {
        params << globPattern(term);
        return column + QStringLiteral(" GLOB ?");
    }
    params << likePattern(term);
    return column + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

// "a or b and c": "or" binds looser than "and", as the words are read.
QString textSql(const QString& column, const QString& text, bool caseSensitive, QVariantList& params)
{
    static const QRegularExpression orWord(QStringLiteral("\\s+or\\s+"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression andWord(QStringLiteral("\\s+and\\s+"), QRegularExpression::CaseInsensitiveOption);
    QStringList alternatives;
    // Splitting needs whitespace around the words, so "oro" or "band" stay single terms. Example:
    // "rossi or bianchi and mi" gives ((c LIKE ?) OR (c LIKE ? AND c LIKE ?)), with three params
    // in that order.
    for (const QString& alternative : text.trimmed().split(orWord, Qt::SkipEmptyParts)) {
        QStringList all;
        for (const QString& term : alternative.split(andWord, Qt::SkipEmptyParts))
            all << termSql(column, term.trimmed(), caseSensitive, params);
        alternatives << QStringLiteral("(") + all.join(QStringLiteral(" AND ")) + QStringLiteral(")");
    }
    return QStringLiteral("(") + alternatives.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

} // namespace

QStringList searchableFields(db::Database& db)
{
    QStringList fields;
    // Read from the live table, so the list follows its columns.
    for (const db::ColumnInfo& c : db.columns(QStringLiteral("Cliente")))
        fields << c.name;
    return fields;
}

QString fieldCaption(const QString& field)
{
    // Built once, on the first call, and then shared by every later call.
    static const QHash<QString, QString> captions = [] {
        QHash<QString, QString> c;
        const std::pair<const char*, const char*> named[] = {
            {"IdCliente", "N° interno cliente"}, {"CodCli", "Cod. Cliente"}, {"RagioneSociale", "Ragione sociale"},
            {"Indirizzo", "Indirizzo"}, {"Località", "Località"}, {"Cap", "CAP"}, {"Prov", "Provincia"},
            {"Naz", "Nazione"}, {"Tel", "Telefono"}, {"Cell", "Cellulare"}, {"Fax", "Fax"}, {"EMail", "E-mail"},
            {"PEC", "PEC"}, {"PartitaIVA", "Partita IVA"}, {"CodiceFiscale", "Codice fiscale"},
            {"Contatto", "Referente principale"}, {"Corriere", "Corriere"}, {"GGChiusura", "Giorno di chiusura"},
            {"Note", "Note"}, {"Destinaz", "Destinazione"}, {"InConsegna", "Indirizzo di consegna"},
            {"LocConsegna", "Località di consegna"}, {"CapConsegna", "CAP di consegna"},
            {"ProvConsegna", "Provincia di consegna"}, {"IdTipoCliente", "N° tipologia cliente"},
            {"IdQualCli", "N° qualità cliente"}, {"Zona", "Zona"}, {"CodSubAge", "Codice subagente"},
            {"CodAge", "Codice agente"}, {"CodProvvigione", "Codice provvigione"}, {"ScontoCliente", "Sconto cliente"},
            {"Banca", "Banca"}, {"AgBanca", "Agenzia bancaria"}, {"IBANCli", "IBAN"}, {"BIC", "BIC"},
            {"FA_CodDest_Cli", "Codice SDI per FE"}, {"Freq_visite", "Frequenza visite (gg.)"},
            {"UltimaVisita", "Ultima visita"}, {"ProxVisita", "Prossima visita"}, {"Posiz_Giro", "Posizione nel giro visite"},
        };
        for (const auto& [name, caption] : named)
            c.insert(QString::fromUtf8(name), QString::fromUtf8(caption));
        // The opening hours: a flag per half-day and its two times.
        const char* const days[] = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
        const char* const dayNames[] = {"lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"};
        for (int d = 0; d < 7; ++d) {
            const QString day = QString::fromUtf8(days[d]);
            const QString name = QString::fromUtf8(dayNames[d]);
            // For day "Lun" the keys are Lun and LunP (morning and afternoon open flags), OLun and
            // OLunFM (morning opening and closing time), and OLunPI and OLunPF (afternoon opening
            // and closing time).
            c.insert(day, QStringLiteral("Aperto ") + name + QStringLiteral(" mattina"));
            c.insert(day + QLatin1Char('P'), QStringLiteral("Aperto ") + name + QStringLiteral(" pomeriggio"));
            c.insert(QLatin1Char('O') + day, QStringLiteral("Apertura ") + name + QStringLiteral(" mattina"));
            c.insert(QLatin1Char('O') + day + QStringLiteral("FM"), QStringLiteral("Chiusura ") + name + QStringLiteral(" mattina"));
            c.insert(QLatin1Char('O') + day + QStringLiteral("PI"), QStringLiteral("Apertura ") + name + QStringLiteral(" pomeriggio"));
            c.insert(QLatin1Char('O') + day + QStringLiteral("PF"), QStringLiteral("Chiusura ") + name + QStringLiteral(" pomeriggio"));
        }
        return c;
    }();
    // A field without a caption is shown by its own name.
    return captions.value(field, field);
}

std::optional<Filter> buildFilter(db::Database& db, const QList<Condition>& conditions, bool caseSensitive, QString* error)
{
    QHash<QString, QString> types;
    // The keys are lowercased, so a condition's field matches whatever its case; the types are
    // uppercased for the comparisons below.
    for (const db::ColumnInfo& c : db.columns(QStringLiteral("Cliente")))
        types.insert(c.name.toLower(), c.declaredType.toUpper());
    Filter filter;
    QStringList parts;
    for (const Condition& condition : conditions) {
        if (condition.isEmpty())
            continue;
        const QString type = types.value(condition.field.toLower());
        // A field that is not a column of Cliente stops the whole build and yields no filter;
        // error is filled only when the caller passed a pointer.
        if (type.isNull()) {
            if (error)
                *error = QStringLiteral("Il campo \"%1\" non è ricercabile.").arg(condition.field);
            return std::nullopt;
        }
        // The name comes from the table's own columns, never from the user's text.
        const QString column = QStringLiteral("Cliente.\"") + condition.field + QStringLiteral("\"");
        if (!condition.text.trimmed().isEmpty())
            parts << textSql(column, condition.text, caseSensitive, filter.params);
        const bool isDate = type.startsWith(QLatin1String("DATE"));
        // The from bound becomes ">=" and the to bound becomes "<=", both inclusive, and either
        // bound may be left empty.
        for (const auto& [bound, op] : {std::pair{condition.from, ">="}, std::pair{condition.to, "<="}}) {
            if (bound.trimmed().isEmpty())
                continue;
            QVariant value = bound.trimmed();
            if (isDate) {
                const QDate date = core::fmt::parseDate(bound.trimmed());
                if (!date.isValid()) {
                    if (error)
                        *error = QStringLiteral("La data \"%1\" non è valida.").arg(bound.trimmed());
                    return std::nullopt;
                }
                // Dates are parsed with core::fmt::parseDate and bound as ISO yyyy-MM-dd text; an
                // unreadable date rejects the whole filter.
                value = date.toString(Qt::ISODate);
            } else if (type == QLatin1String("INTEGER") || type == QLatin1String("REAL") || type == QLatin1String("CURRENCY")) {
                // A number that does not parse is not an error: it stays bound as the trimmed
                // text.
                if (const std::optional<double> number = core::fmt::parseNumber(bound.trimmed()))
                    value = *number;
            }
            parts << column + QLatin1Char(' ') + QString::fromUtf8(op) + QStringLiteral(" ?");
            filter.params << value;
        }
    }
    // The parts are joined with AND, so every condition must hold; with no non-empty condition,
    // where is an empty string and params is empty.
    filter.where = parts.join(QStringLiteral(" AND "));
    return filter;
}

} // namespace masterdata::search
