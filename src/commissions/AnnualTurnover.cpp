/*
 * Builds the per-client yearly turnover crosstab and the report that prints it. fillAnnualTurnover
 * copies the chosen velina rows of the year, and of the year before, into two work tables with
 * copyYear. It sums each table into per-client months and totals with crosstab, merges both into
 * TurnoverRow entries and writes them to Appo_Piv_Tot, all in one transaction.
 * AnnualTurnoverReport reads Appo_Piv_Tot through its dataset, so fillAnnualTurnover must run
 * before open for the report to show the year just computed.
 */
#include "commissions/AnnualTurnover.h"

#include "commissions/ReportColumns.h"
#include "core/Format.h"
#include "db/Database.h"
#include "reports/ValueFormat.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <algorithm>

namespace commissions {

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

const QString kRowColumns = QStringLiteral("IdMand, Ditta, IdCli, Cliente, NumVelina, FlagSaldata, DataVelina, ImpVelTot, ImpVelSaldato, "
                                           "ImpVel, Note, StampoNote, ProvvVel, DataScad, DataPag, CodSubAge, SubAgente, Zona, Avere");

const std::array<const char*, 12> kMonthFields = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                                  "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

// Copies the year's rows into the work table; the number of rows copied.
int copyYear(db::Database& db, const QString& table, VelinaRowOptions options, int year)
{
    // options arrives by value, so replacing the period with the whole calendar year (for 2023,
    // 2023-01-01 to 2023-12-31) leaves the caller's choices intact for the second call with year -
    // 1.
    options.start = QDate(year, 1, 1);
    options.end = QDate(year, 12, 31);
    options.clientNameOnly = true;
    const VelinaRowQuery q = velinaRowQuery(options);
    // The table is emptied first so it holds only this year's rows; the insert wraps the velina
    // query as a subquery and copies just the columns of kRowColumns.
    db.exec(QStringLiteral("DELETE FROM ") + table);
    return db.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + kRowColumns + QStringLiteral(") SELECT ") + kRowColumns
                       + QStringLiteral(" FROM (") + q.sql + QStringLiteral(")"),
                   q.params);
}

// One client's sums in a work table: twelve monthly sums, index 0 being January, and the sum of
// all its rows.
struct ClientSums {
    QString cliente;
    std::array<core::Money, 12> months{};
    core::Money total;
};

// The monthly crosstab of a work table: per client key, the sum of ImpVel of each month of DataVelina.
QHash<qint64, ClientSums> crosstab(db::Database& db, const QString& table)
{
    QHash<qint64, ClientSums> sums;
    db.forEach(QStringLiteral("SELECT IdCli, Cliente, CAST(strftime('%m', DataVelina) AS INTEGER), ImpVel FROM ") + table, {},
               [&sums](const db::Statement& s) {
                   // operator[] creates an empty entry on a client's first row; the name is
                   // overwritten by every row, so the last one read is kept.
                   ClientSums& c = sums[s.value(0).toLongLong()];
                   c.cliente = s.value(1).toString();
                   const core::Money amount = core::Money::fromDb(s.value(3));
                   const int month = s.value(2).toInt();
                   // strftime gives 1 to 12 for a valid date; any other value skips the months but
                   // still adds the amount to the total, so the months may then sum to less than
                   // it.
                   if (month >= 1 && month <= 12)
                       c.months[size_t(month - 1)] += amount;
                   c.total += amount;
                   return true;
               });
    return sums;
}

} // namespace

std::vector<TurnoverRow> fillAnnualTurnover(db::Database& db, const VelinaRowOptions& options, int year)
{
    db::Transaction tx(db);
    // An empty current year returns before commit, and the uncommitted Transaction also undoes the
    // DELETE; the previous year is copied even when it has no row.
    if (copyYear(db, QStringLiteral("Appo_Piv_AC"), options, year) == 0)
        return {};   // rolled back: the tables keep their content
    copyYear(db, QStringLiteral("Appo_Piv_AP"), options, year - 1);

    const QHash<qint64, ClientSums> current = crosstab(db, QStringLiteral("Appo_Piv_AC"));
    const QHash<qint64, ClientSums> previous = crosstab(db, QStringLiteral("Appo_Piv_AP"));
    std::vector<TurnoverRow> rows;
    QHash<qint64, size_t> rowOf;
    // Finds or appends the row of a client key; rowOf stores indexes rather than references, since
    // references into rows would not survive the vector growing.
    const auto rowFor = [&rows, &rowOf](qint64 idCli, const QString& cliente) -> TurnoverRow& {
        const auto found = rowOf.constFind(idCli);
        if (found != rowOf.cend())
            return rows[*found];
        rowOf.insert(idCli, rows.size());
        TurnoverRow& r = rows.emplace_back();
        r.idCli = idCli;
        r.cliente = cliente;
        return r;
    };
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        TurnoverRow& r = rowFor(it.key(), it->cliente);
        r.months = it->months;
        r.totAC = it->total;
    }
    // A client only in the previous year keeps zero months and zero totAC, so its scost is the
    // negative of totAP: 0 - 1500 gives -1500.
    for (auto it = previous.cbegin(); it != previous.cend(); ++it)
        rowFor(it.key(), it->cliente).totAP = it->total;
    for (TurnoverRow& r : rows)
        r.scost = r.totAC - r.totAP;
    // Case-insensitive name order, with the key breaking ties between clients of equal name so the
    // order does not vary.
    std::sort(rows.begin(), rows.end(), [](const TurnoverRow& a, const TurnoverRow& b) {
        const int byName = QString::compare(a.cliente, b.cliente, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.idCli < b.idCli;
    });

    db.exec(QStringLiteral("DELETE FROM Appo_Piv_Tot"));
    QString columns = QStringLiteral("Cliente");
    for (const char* month : kMonthFields)
        columns += QStringLiteral(", ") + QString::fromUtf8(month);
    columns += QStringLiteral(", Tot_AC, Tot_AP, Scost");
    // Sixteen placeholders per row: Cliente, twelve months, Tot_AC, Tot_AP and Scost, in the order
    // the values are appended below.
    const QString marks = QStringLiteral("(?") + QStringLiteral(", ?").repeated(15) + QStringLiteral(")");
    constexpr size_t kBatch = 100;   // rows per statement
    // Rows go in groups of at most 100 tuples, 1600 bound values per statement; 250 rows make
    // three INSERTs of 100, 100 and 50.
    for (size_t from = 0; from < rows.size(); from += kBatch) {
        const size_t to = std::min(rows.size(), from + kBatch);
        QStringList tuples;
        QVariantList values;
        for (size_t i = from; i < to; ++i) {
            const TurnoverRow& r = rows[i];
            tuples << marks;
            values << r.cliente;
            for (const core::Money& m : r.months)
                values << m.toDb();
            values << r.totAC.toDb() << r.totAP.toDb() << r.scost.toDb();
        }
        db.exec(QStringLiteral("INSERT INTO Appo_Piv_Tot (") + columns + QStringLiteral(") VALUES ") + tuples.join(QStringLiteral(", ")),
                values);
    }
    tx.commit();
    return rows;
}

QString turnoverSelectionLine(const QString& subAgentText, bool singlePrincipal, const QString& principalName)
{
    // Example: sub-agent "  Nord " with all principals gives "Agente : Nord - Ditta : Tutte"; an
    // empty or blank sub-agent gives "Ditta : Tutte" alone.
    const QString subAgent = subAgentText.trimmed().isEmpty() ? QString() : QStringLiteral("Agente : ") + subAgentText.trimmed();
    const QString principal =
        QStringLiteral("Ditta : ") + (singlePrincipal ? principalName.trimmed() : QStringLiteral("Tutte"));
    return subAgent.isEmpty() ? principal : subAgent + QStringLiteral(" - ") + principal;
}

AnnualTurnoverReport::AnnualTurnoverReport(db::Database& db)
    : rows(db), report(QStringLiteral("Prospetto Fatturato Clienti"), QPageLayout::Landscape)
{
    // rowid follows insertion order, so rows whose Cliente text is equal keep the order in which
    // fillAnnualTurnover wrote them.
    rows.setQuery(QStringLiteral("SELECT * FROM Appo_Piv_Tot ORDER BY Cliente, rowid"));
    declare();
}

void AnnualTurnoverReport::open(int year, const QString& selectionLine)
{
    // Closing before opening re-reads the table, so a later open after a new fill shows the new
    // rows.
    rows.close();
    rows.open();
    report.element(QStringLiteral("Titolo")).text = QStringLiteral("Prospetto Fatturato Clienti ") + QString::number(year);
    report.element(QStringLiteral("Selezione")).text = selectionLine;
}

void AnnualTurnoverReport::declare()
{
    using reports::ValueFormat;
    reports::Report& r = report;
    r.setData(&rows);
    const qreal w = r.contentWidth();
    constexpr qreal kRow = 13;
    constexpr qreal kName = 116;   // leaves each month room for "Settembre" after a blank
    // Fifteen amount columns share the width left after the client name; with a content width of
    // 760, each gets (760 - 116) / 15, about 42.9.
    const qreal amountWidth = (w - kName) / 15;
    constexpr qreal kBlank = 3;   // before each amount column: "Agosto" and "Settembre" never run together

    r.title.height = 42;
    r.title.label(QStringLiteral("Titolo"), {0, 0, w, 20}, {}).bold().pointSize(13).wrap();
    r.title.label({}, {0, 22, 80, 14}, QStringLiteral("Agente/Ditta :")).bold();
    r.title.label(QStringLiteral("Selezione"), {80, 22, w - 80, 14}, {}).wrap();   // a long sub-agent and principal: two lines

    QStringList fields;
    QStringList captions{QStringLiteral("Cliente")};
    for (const char* month : kMonthFields) {
        fields << QString::fromUtf8(month);
        captions << QString::fromUtf8(month);
    }
    fields << QStringLiteral("Tot_AC") << QStringLiteral("Tot_AP") << QStringLiteral("Scost");
    captions << QStringLiteral("Tot. A/C") << QStringLiteral("Tot. A/P") << QStringLiteral("Scost.");

    r.pageHeader.height = kRow + 4;
    r.pageHeader.label({}, {0, 0, kName, kRow}, captions.at(0)).bold().pointSize(8);
    for (int i = 0; i < fields.size(); ++i)
        r.pageHeader.label({}, {kName + i * amountWidth + kBlank, 0, amountWidth - kBlank, kRow}, captions.at(i + 1)).bold().pointSize(7).align(kRight);
    r.pageHeader.line({0, kRow + 2, w, 0});

    r.detail.height = kRow;
    r.detail.field(QStringLiteral("Cliente"), {0, 0, kName, kRow}, QStringLiteral("Cliente")).pointSize(8);
    for (int i = 0; i < fields.size(); ++i)
        r.detail.field(fields.at(i), {kName + i * amountWidth + kBlank, 0, amountWidth - kBlank, kRow}, fields.at(i), ValueFormat::number(0))
            .pointSize(7)
            .align(kRight);

    // The totals, each under its column and as wide as a total of nine digits: fifteen of them cannot stand
    // side by side, so they take two lines, each with the room of the column before it.
    r.summary.line({0, 2, w, 0});
    constexpr qreal kCaption = 40;
    r.summary.label({}, {0, 5, kCaption, kRow}, QStringLiteral("Totali")).bold().pointSize(8);
    reports::Element shape;
    shape.bold().pointSize(7);
    const qreal totalWidth = largestTotalWidth(shape.font, ValueFormat::number(0));
    std::vector<qreal> rights;
    for (int i = 0; i < fields.size(); ++i)
        rights.push_back(kName + (i + 1) * amountWidth);
    const std::vector<int> lines = totalLines(rights, totalWidth, kCaption + kBlank);
    for (int i = 0; i < fields.size(); ++i) {
        // A total wider than its column extends leftward from the column's right edge, staying
        // right-aligned with the amounts above it.
        const qreal left = std::min(kName + i * amountWidth + kBlank, rights[size_t(i)] - totalWidth);
        r.summary.sum(QStringLiteral("Tot_") + fields.at(i), {left, 5 + lines[size_t(i)] * kRow, rights[size_t(i)] - left, kRow}, fields.at(i),
                      ValueFormat::number(0))
            .bold()
            .pointSize(7)
            .align(kRight);
    }
    r.summary.height = 8 + (*std::max_element(lines.begin(), lines.end()) + 1) * kRow;

    r.pageFooter.height = 16;
    r.pageFooter.label({}, {0, 4, w / 2, 12}, QStringLiteral("Stampato con Corvalto")).pointSize(7);
    r.pageFooter.pageNumber({w / 2, 4, w / 2, 12}).pointSize(7).align(kRight);

    // ScostamentoOnPrint: a negative difference in red.
    r.detail.beforePrint = [this] {
        const bool negative = rows.field(QStringLiteral("Scost")).asMoney() < core::Money();
        report.element(QStringLiteral("Scost")).color = negative ? QColor(Qt::red) : QColor(Qt::black);
    };
}

} // namespace commissions
