/*
 * Builds the rows both visit check prints read and lays those prints out. visitCheckRows runs the
 * due-client query once, then one appointment query per client, and writes one dataset row per
 * appointment with the client columns repeated, or a single row with empty appointment columns.
 * The dataset is left on its first row. declareVisitCards and declareVisitTable both start through
 * titled, which binds the dataset and sets the title and page numbers. Both then group on
 * IdCliente so the client block prints once per client: the cards list the appointments in the
 * detail band, and the table hides that band.
 */
#include "visits/VisitCheckReports.h"

#include "core/Format.h"
#include "db/Database.h"

namespace visits {

namespace {

using db::FieldType;
using db::makeField;

// The client columns in dataset order. Each is looked up by name in the due query's result, and
// the field definitions are built from this same list, so the two orders stay in step.
const QStringList kClientFields{QStringLiteral("IdCliente"), QStringLiteral("RagioneSociale"), QStringLiteral("Indirizzo"),
                                QStringLiteral("Località"),  QStringLiteral("Cap"),            QStringLiteral("Prov"),
                                QStringLiteral("Tel"),       QStringLiteral("Cell"),           QStringLiteral("Zona"),
                                QStringLiteral("UltimaVisita"), QStringLiteral("Freq_visite"), QStringLiteral("ProxVisita"),
                                QStringLiteral("SubAgente"), QStringLiteral("Contatto"),       QStringLiteral("Note"),
                                QStringLiteral("DesQualita")};
// Appended after the client columns and filled by position from DataApp, OraApp, NoteApp and
// Esito, in that order; Esito is shown under the name Eseguito.
const QStringList kAppointmentFields{QStringLiteral("DataApp"), QStringLiteral("OraApp"), QStringLiteral("NoteApp"),
                                     QStringLiteral("Eseguito")};

// Only the first ten characters are parsed, so a value holding a date followed by a time reads as
// its date. Anything that is not an ISO date yields empty text rather than an invalid date.
QString dateText(const QVariant& value)
{
    const QDate d = QDate::fromString(value.toString().left(10), Qt::ISODate);
    return d.isValid() ? core::fmt::date(d) : QString();
}

// The footer band is 18 high, with the page number right-aligned across the full content width.
void pageNumbers(reports::Report& r)
{
    r.pageFooter.height = 18;
    r.pageFooter.pageNumber({0, 2, r.contentWidth(), 14}).align(Qt::AlignRight | Qt::AlignVCenter);
}

// The start both prints share: the document name, the bound dataset, and a bold title that wraps
// within a 30-high band.
void titled(reports::Report& r, db::Dataset& rows, const QString& name, const QString& title)
{
    r.setDocumentName(name);
    r.setData(&rows);
    r.title.height = 30;
    r.title.label(QStringLiteral("Titolo"), {0, 0, r.contentWidth(), 24}, title).bold().pointSize(13).wrap();   // a long zone: two lines
    pageNumbers(r);
}

} // namespace

std::unique_ptr<db::Dataset> visitCheckRows(db::Database& db, const BoundQuery& due, const QDate& from, const QDate& to)
{
    // IdCliente stays an integer so the report group compares client ids. Every other field is
    // text, because the dates are stored already formatted.
    std::vector<db::FieldDef> defs;
    for (const QString& f : kClientFields)
        defs.push_back(makeField(f, f == QStringLiteral("IdCliente") ? FieldType::Integer : FieldType::Text));
    for (const QString& f : kAppointmentFields)
        defs.push_back(makeField(f, FieldType::Text));
    auto rows = std::make_unique<db::Dataset>(std::move(defs));
    rows->open();

    const db::QueryResult clients = db.query(due.sql, due.params);
    // Maps a column name of the due query to its position in each result row.
    const auto column = [&](const QString& name) { return int(clients.columns.indexOf(name)); };
    for (const QVariantList& client : clients.rows) {
        QVariantList head;
        for (const QString& f : kClientFields) {
            const QVariant v = client.at(column(f));
            // Only the last and next visit dates are reformatted; the other values are copied as
            // the query returned them.
            head << ((f == QStringLiteral("UltimaVisita") || f == QStringLiteral("ProxVisita")) ? QVariant(dateText(v)) : v);
        }
        // date(DataApp) compares only the day part, so an appointment stored with a time on the
        // last day of the period still falls inside BETWEEN. Descending order puts the latest
        // appointment first.
        const db::QueryResult appointments =
            db.query(QStringLiteral("SELECT DataApp, OraApp, NoteApp, Esito FROM AppuntamCli WHERE IdCli = ? AND date(DataApp) BETWEEN ? "
                                    "AND ? ORDER BY DataApp DESC"),
                     {client.at(column(QStringLiteral("IdCliente"))), from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
        std::vector<QVariantList> tails;
        for (const QVariantList& a : appointments.rows)
            tails.push_back({dateText(a.at(0)), a.at(1).toString().mid(11, 5), a.at(2), a.at(3).toBool() ? QStringLiteral("Sì") : QString()});
        // Without this empty tail a client with no appointments would produce no row and vanish
        // from both prints.
        if (tails.empty())
            tails.push_back({QString(), QString(), QString(), QString()});
        for (const QVariantList& tail : tails) {
            rows->append();
            // 16 client values plus 4 appointment values match the 20 field definitions, which are
            // set by position.
            const QVariantList values = head + tail;
            for (int i = 0; i < values.size(); ++i)
                rows->field(i).setValue(values.at(i));
            rows->post();
        }
    }
    // Rewinds the dataset so the report starts from the first client.
    rows->first();
    return rows;
}

// Each client is a 170-high group header. pair puts a bold caption at x and its value labelWidth
// further right: for example, "Cliente :" occupies 0–70 and the name runs from 70 to the content
// width.
void declareVisitCards(reports::Report& r, db::Dataset& rows, const QString& title)
{
    titled(r, rows, QStringLiteral("Giro visite"), title);
    const qreal w = r.contentWidth();
    reports::Group& client = r.addGroup(QStringLiteral("IdCliente"), 170, 8);
    const auto pair = [&](const char* caption, const char* field, qreal x, qreal y, qreal labelWidth, qreal width) {
        client.header.label({}, {x, y, labelWidth, 14}, QString::fromUtf8(caption)).bold();
        client.header.field({}, {x + labelWidth, y, width, 14}, QString::fromUtf8(field));
    };
    client.header.line({0, 2, w, 0});
    pair("Cliente :", "RagioneSociale", 0, 6, 70, w - 70);
    pair("Indirizzo :", "Indirizzo", 0, 22, 70, 260);
    pair("Località :", "Località", 0, 38, 70, 200);
    pair("Cap :", "Cap", 280, 38, 35, 50);
    pair("Prov. :", "Prov", 370, 38, 40, 30);
    pair("Tel :", "Tel", 0, 54, 70, 120);
    pair("Cell. :", "Cell", 200, 54, 40, 120);
    pair("Zona :", "Zona", 370, 54, 40, w - 410);
    pair("Ultima Visita :", "UltimaVisita", 0, 70, 90, 80);
    pair("Ripasso (gg)", "Freq_visite", 180, 70, 80, 40);
    pair("Prox. Visita Sched. :", "ProxVisita", 310, 70, 120, 80);
    pair("SubAgente :", "SubAgente", 0, 86, 70, 200);
    pair("Referente :", "Contatto", 280, 86, 70, w - 350);
    pair("Qualità Cliente :", "DesQualita", 0, 102, 100, 200);
    client.header.label({}, {0, 118, 70, 14}, QStringLiteral("Note :")).bold();
    client.header.field({}, {70, 118, w - 70, 14}, QStringLiteral("Note")).wrap();
    // The appointment column headings sit in the group header, so they repeat under every client
    // card. The detail fields reuse the same x positions 20, 100, 150 and w − 70.
    client.header.label({}, {0, 138, w, 14}, QStringLiteral("Agenda Appuntamenti Extra")).bold();
    client.header.label({}, {20, 154, 80, 14}, QStringLiteral(" Data App.")).bold();
    client.header.label({}, {100, 154, 50, 14}, QStringLiteral("Ora")).bold();
    client.header.label({}, {150, 154, w - 230, 14}, QStringLiteral("Note")).bold();
    client.header.label({}, {w - 70, 154, 70, 14}, QStringLiteral("Eseguito")).bold();
    r.detail.height = 14;
    r.detail.field({}, {20, 0, 80, 14}, QStringLiteral("DataApp"));
    r.detail.field({}, {100, 0, 50, 14}, QStringLiteral("OraApp"));
    r.detail.field({}, {150, 0, w - 230, 14}, QStringLiteral("NoteApp"));
    r.detail.field({}, {w - 70, 0, 70, 14}, QStringLiteral("Eseguito"));
}

// One 16-high group header line per client. The detail band is given zero height and hidden, so
// the appointment rows of a client add nothing to the table.
void declareVisitTable(reports::Report& r, db::Dataset& rows, const QString& title)
{
    titled(r, rows, QStringLiteral("Giro visite"), title);
    const qreal w = r.contentWidth();
    reports::Group& client = r.addGroup(QStringLiteral("IdCliente"), 16, 0);
    // A name, an address or a town longer than its column goes on in a second line; the phones fit whole.
    const qreal cols[] = {0, 0.30, 0.55, 0.72, 0.77, 0.885};
    const char* fields[] = {"RagioneSociale", "Indirizzo", "Località", "Prov", "Tel", "Cell"};
    constexpr qreal kGap = 4;
    r.pageHeader.height = 18;
    for (int i = 0; i < 6; ++i) {
        const qreal x = cols[i] * w;
        // Each column ends 4 before the next column's start; the last runs to the full width. With
        // w = 500, Indirizzo starts at 150 and is 0.55·500 − 150 − 4 = 121 wide.
        const qreal width = (i == 5 ? w : cols[i + 1] * w) - x - (i == 5 ? 0 : kGap);
        r.pageHeader.label({}, {x, 0, width, 14}, QString::fromUtf8(fields[i])).bold();
        // Only the first three columns (name, address, town) wrap.
        client.header.field({}, {x, 0, width, 14}, QString::fromUtf8(fields[i])).wrap(i < 3);
    }
    r.detail.height = 0;
    r.detail.visible = false;
}

} // namespace visits
