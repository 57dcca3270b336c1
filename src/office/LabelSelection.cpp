/*
 * Builds the bound queries that list clients for the labels window, the choices of its filter
 * lists, and the labels table, label lines and e-mail lists from the selected rows. Filter terms
 * and their parameters are appended together, so placeholders and values stay in step. Selected
 * bookmarks are copied into a memory table shaped by labelTableFields. Labels and addresses are
 * read from rows reached through bookmarks, which moves the source's current row.
 */
#include "office/LabelSelection.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "masterdata/ClientLists.h"
#include "masterdata/ClientRules.h"

namespace office {

namespace {

// "20100 Milano (MI)"; without a province no brackets.
const QString kCapLocProv = QStringLiteral(
    "trim(trim(coalesce(Cliente.Cap, '')) || ' ' || trim(coalesce(Cliente.Località, '')) || "
    "CASE WHEN trim(coalesce(Cliente.Prov, '')) <> '' THEN ' (' || trim(Cliente.Prov) || ')' ELSE '' END) AS cap_loc_prov");

// The orders (not quotations) of the period: their lines' stored amounts, per client and contact.
const QString kOrdered = QStringLiteral("round(Sum(RigheOrdine.TotArt), 4)");

void addFilterTerms(const LabelFilter& filter, QStringList& terms, QVariantList& params)
{
    // Each filter value is paired with its term, and the term's ? is filled by that value.
    const std::pair<const QString*, const char*> lists[] = {
        {&filter.zone, "Cliente.Zona = ?"},
        {&filter.clientType, "TipoCliente.DesTipoCliente = ?"},
        {&filter.cap, "Cliente.Cap = ?"},
        {&filter.province, "Cliente.Prov = ?"},
    };
    for (const auto& [value, term] : lists) {
        // An empty value adds neither a term nor a parameter, which keeps the two lists aligned.
        // New parameters go after any already in params.
        if (!value->isEmpty()) {
            terms << QString::fromUtf8(term);
            params << *value;
        }
    }
}

QStringList distinctValues(db::Database& db, const QString& sql)
{
    QStringList values;
    // Only the first column of each row is kept, as text.
    for (const QVariantList& row : db.query(sql).rows)
        values << row.at(0).toString();
    return values;
}

} // namespace

QString orderedClientsRefusal(const LabelFilter& filter)
{
    // The check is left to the shared activity filter, and its message (empty when accepted) is
    // returned unchanged.
    masterdata::lists::ActivityFilter activity;
    activity.from = filter.start;
    activity.to = filter.end;
    activity.minimum = filter.minimum;
    activity.maximum = filter.maximum;
    return masterdata::lists::checkActivityFilter(activity);
}

BoundQuery orderedClientsQuery(const LabelFilter& filter)
{
    BoundQuery q;
    q.sql = QStringLiteral("SELECT Cliente.RagioneSociale, Cliente.Indirizzo, Cliente.Cap, Cliente.Località, Cliente.Prov, "
                           "Cliente.Naz, ")
            + kOrdered
            + QStringLiteral(" AS StoricoOrdinato, Cliente.Zona, Cliente.IdTipoCliente, TipoCliente.DesTipoCliente, ")
            + kCapLocProv
            + QStringLiteral(", Rubrica.Referente AS Contatto, Rubrica.Email "
                             "FROM TipoCliente INNER JOIN Cliente ON TipoCliente.IdTipoCliente = Cliente.IdTipoCliente "
                             "INNER JOIN TestaOrdine ON TestaOrdine.IdCli = Cliente.IdCliente "
                             "INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
                             "LEFT JOIN Rubrica ON Cliente.IdCliente = Rubrica.IdCli "
                             "WHERE TestaOrdine.DataOrd BETWEEN ? AND ? AND TestaOrdine.FlagPreventivo = 'O'");
    // Parameters are positional: the two dates first, then the filter values, then the HAVING
    // bounds, in the order their ? marks appear in the SQL.
    q.params << filter.start.toString(Qt::ISODate) << filter.end.toString(Qt::ISODate);
    QStringList terms;
    addFilterTerms(filter, terms, q.params);
    for (const QString& term : terms)
        q.sql += QStringLiteral(" AND ") + term;
    // Grouping by client and contact gives one row per contact, each carrying the client's ordered
    // total for the period. A client without contacts forms a single group.
    q.sql += QStringLiteral(" GROUP BY Cliente.IdCliente, Rubrica.Prg HAVING ") + kOrdered + QStringLiteral(" >= ?");
    // When both bounds are 0, only StoricoOrdinato >= 0 is required. Any non-zero bound applies
    // both, so a maximum of 1000 alone keeps values from 0 to 1000.
    const bool range = filter.minimum != core::Money() || filter.maximum != core::Money();
    q.params << (range ? filter.minimum.toDouble() : 0.0);
    if (range) {
        q.sql += QStringLiteral(" AND ") + kOrdered + QStringLiteral(" <= ?");
        q.params << filter.maximum.toDouble();
    }
    // By value, the largest totals come first, and None and ByName both sort by name. IdCliente
    // and the contact follow, so a client's contacts stay together even when two clients share a
    // name.
    q.sql += filter.sort == LabelSort::ByOrderedValue
                 ? QStringLiteral(" ORDER BY StoricoOrdinato DESC, Cliente.RagioneSociale, Cliente.IdCliente, Contatto")
                 : QStringLiteral(" ORDER BY Cliente.RagioneSociale, Cliente.IdCliente, Contatto");
    return q;
}

BoundQuery masterDataClientsQuery(const LabelFilter& filter)
{
    BoundQuery q;
    q.sql = QStringLiteral("SELECT Cliente.RagioneSociale, Cliente.Indirizzo, Cliente.Cap, Cliente.Località, Cliente.Prov, "
                           "Cliente.Naz, Cliente.Zona, Cliente.IdTipoCliente, TipoCliente.DesTipoCliente, ")
            + kCapLocProv
            + QStringLiteral(", Rubrica.Referente AS Contatto, Rubrica.Email "
                             "FROM TipoCliente INNER JOIN Cliente ON TipoCliente.IdTipoCliente = Cliente.IdTipoCliente "
                             "LEFT JOIN Rubrica ON Cliente.IdCliente = Rubrica.IdCli");
    QStringList terms;
    addFilterTerms(filter, terms, q.params);
    // A WHERE clause is added only when some list has a value; otherwise every client with a
    // client type is listed.
    if (!terms.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    q.sql += QStringLiteral(" ORDER BY Cliente.RagioneSociale, Cliente.IdCliente, Contatto");
    return q;
}

LabelFilterChoices labelFilterChoices(db::Database& db)
{
    LabelFilterChoices c;
    c.zones = masterdata::clients::CaricaZone(db);
    // Blank values are filtered out in SQL, with NULL treated as empty and spaces trimmed.
    c.clientTypes = distinctValues(db, QStringLiteral("SELECT DesTipoCliente FROM TipoCliente "
                                                      "WHERE trim(coalesce(DesTipoCliente, '')) <> '' ORDER BY DesTipoCliente"));
    c.caps = distinctValues(db, QStringLiteral("SELECT DISTINCT Cap FROM Cliente WHERE trim(coalesce(Cap, '')) <> '' ORDER BY Cap"));
    c.provinces =
        distinctValues(db, QStringLiteral("SELECT DISTINCT Prov FROM Cliente WHERE trim(coalesce(Prov, '')) <> '' ORDER BY Prov"));
    return c;
}

std::vector<db::FieldDef> labelTableFields(bool withOrderedValue)
{
    using db::FieldType;
    // The field order becomes the column order of the exported workbook. StoricoOrdinato, when
    // present, goes after Naz, as in orderedClientsQuery.
    std::vector<db::FieldDef> fields{
        db::makeField(QStringLiteral("RagioneSociale"), FieldType::Text, 80),
        db::makeField(QStringLiteral("Indirizzo"), FieldType::Text, 80),
        db::makeField(QStringLiteral("Cap"), FieldType::Text, 5),
        db::makeField(QStringLiteral("Località"), FieldType::Text, 60),
        db::makeField(QStringLiteral("Prov"), FieldType::Text, 2),
        db::makeField(QStringLiteral("Naz"), FieldType::Text, 15),
    };
    if (withOrderedValue)
        fields.push_back(db::makeField(QStringLiteral("StoricoOrdinato"), FieldType::Currency));
    for (db::FieldDef f : {db::makeField(QStringLiteral("Zona"), FieldType::Text, 20),
                           db::makeField(QStringLiteral("IdTipoCliente"), FieldType::Integer),
                           db::makeField(QStringLiteral("DesTipoCliente"), FieldType::Text, 15),
                           db::makeField(QStringLiteral("Contatto"), FieldType::Text, 80),
                           db::makeField(QStringLiteral("cap_loc_prov"), FieldType::Text, 255),
                           db::makeField(QStringLiteral("Email"), FieldType::Text, 120)})
        fields.push_back(f);
    return fields;
}

int copyLabelRows(db::Dataset& source, const QList<db::Dataset::Bookmark>& rows, db::Dataset& target,
                  const std::function<void(const QString& client)>& failed)
{
    target.close();   // a table in memory closes empty
    target.open();
    int copied = 0;
    for (db::Dataset::Bookmark mark : rows) {
        // A bookmark that can no longer be reached is skipped without calling failed.
        if (!source.gotoBookmark(mark))
            continue;
        try {
            target.append();
            for (int i = 0; i < target.fieldCount(); ++i) {
                const QString name = target.fieldDef(i).name;
                // Fields are matched by name, so a target field the source lacks is left unset.
                if (source.hasField(name))
                    target.field(i).setValue(source.field(name).value());
            }
            target.post();
            ++copied;
        } catch (const db::Error&) {
            // The pending append is cancelled so the next row starts from a fresh append. The
            // source still sits on the failing row, which supplies the client's name.
            if (target.isEditing())
                target.cancel();
            // When failed is empty, the row is dropped silently.
            if (failed)
                failed(source.field(QStringLiteral("RagioneSociale")).asString());
        }
    }
    return copied;
}

QStringList labelLines(const QString& title, db::Dataset& row)
{
    const QString contact = row.field(QStringLiteral("Contatto")).asString().trimmed();
    // There are always six lines. A missing contact gives an empty third line, which LabelDocument
    // keeps as a blank line.
    return {title,
            row.field(QStringLiteral("RagioneSociale")).asString(),
            contact.isEmpty() ? QString() : QStringLiteral("C.A. ") + contact,
            row.field(QStringLiteral("Indirizzo")).asString(),
            row.field(QStringLiteral("cap_loc_prov")).asString(),
            row.field(QStringLiteral("Naz")).asString()};
}

QStringList emailsOf(db::Dataset& source, const QList<db::Dataset::Bookmark>& rows)
{
    QStringList emails;
    for (db::Dataset::Bookmark mark : rows) {
        // Unreachable bookmarks are skipped, so the list can be shorter than rows. Empty addresses
        // are kept.
        if (source.gotoBookmark(mark))
            emails << source.field(QStringLiteral("Email")).asString();
    }
    return emails;
}

QStringList blindCopies(const QStringList& masterDataEmails, const QStringList& orderEmails)
{
    QStringList addresses;
    for (const QStringList* page : {&masterDataEmails, &orderEmails}) {
        for (const QString& email : *page) {
            // Addresses are trimmed and blanks are dropped, but duplicates are kept, with the
            // master-data list first.
            if (!email.trimmed().isEmpty())
                addresses << email.trimmed();
        }
    }
    return addresses;
}

} // namespace office
