/*
 * Fills an existing database with generated documents for the clients and principals already in
 * it: client invoices with rows, commission invoices with settled rows, expense notes, visits and
 * appointments, a set of each per year. The look-up entries these rows refer to are found or added
 * first, in their own transaction. Every insert then goes through a statement prepared once and
 * reused, with one transaction per year. Every random choice comes from one source seeded from the
 * options, while row amounts come from the invoicing rules.
 */
#include "documentbase/DocumentBase.h"

#include "core/Random.h"
#include "principalbase/GeneratedRows.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Statement.h"
#include "invoicing/CommissionAmounts.h"
#include "invoicing/client/ClientInvoiceRules.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <memory>
#include <vector>

namespace documentbase {

namespace {

// The key of the look-up entry named `text` in `table`, added when missing.
qint64 lookupKey(db::Database& db, const QString& table, const QString& key, const QString& field, const QString& text)
{
    // Table and column names are joined into the text; only the searched value is bound.
    const QString select = QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + field
        + QStringLiteral(" = ?");
    QVariant id = db.scalar(select, {text});
    // No row found: the entry is inserted with just its text, and the new row's id is taken as the
    // key.
    if (id.isNull()) {
        db.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + field + QStringLiteral(") VALUES (?)"), {text});
        id = db.lastInsertId();
    }
    return id.toLongLong();
}

QString iso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

void fillDocumentBase(db::Database& db, const Options& options)
{
    const std::vector<qint64> principals = principalbase::keys(db, QStringLiteral("SELECT Idmand FROM Mandante ORDER BY Idmand"));
    const std::vector<qint64> clients = principalbase::keys(db, QStringLiteral("SELECT IdCliente FROM Cliente ORDER BY IdCliente"));
    // Documents pick their client or principal from these lists, so both must be non-empty before
    // anything is written.
    if (principals.empty() || clients.empty())
        throw db::Error(QStringLiteral("Servono clienti e ditte per generare i documenti."));

    std::vector<qint64> costTypes;
    std::vector<qint64> payments;
    // Set to the entry named Mandante, stored on refundable expenses only.
    qint64 reimburser = 0;
    {
        db::Transaction tx(db);
        for (const QString& t : {QStringLiteral("Carburante"), QStringLiteral("Pasti"), QStringLiteral("Pedaggi")})
            costTypes.push_back(lookupKey(db, QStringLiteral("TipoCostiSpese"), QStringLiteral("IdTipoCosto"), QStringLiteral("TipoCosto"), t));
        for (const QString& p : {QStringLiteral("Contanti"), QStringLiteral("Carta di credito")})
            payments.push_back(lookupKey(db, QStringLiteral("TipoModPagamento"), QStringLiteral("IdModPag"), QStringLiteral("ModPag"), p));
        reimburser = lookupKey(db, QStringLiteral("SogPertinenze"), QStringLiteral("IdPertin"), QStringLiteral("Pertinenze"),
                               QStringLiteral("Mandante"));
        // Each topic is checked by code and added only when absent, so reruns do not duplicate it;
        // the list below must name the same codes.
        for (const QString& a : {QStringLiteral("LISTINO"), QStringLiteral("RECLAMO"), QStringLiteral("NOVITA")}) {
            if (db.scalar(QStringLiteral("SELECT Count(*) FROM TabArgomenti WHERE CodArg = ?"), {a}).toInt() == 0)
                db.exec(QStringLiteral("INSERT INTO TabArgomenti (CodArg, DesArg) VALUES (?, ?)"), {a, a.toLower()});
        }
        tx.commit();
    }
    const QStringList topics{QStringLiteral("LISTINO"), QStringLiteral("RECLAMO"), QStringLiteral("NOVITA")};

    const std::unique_ptr<core::RandomSource> random = core::seededRandom(options.seed);
    // Every draw below goes through this one source, so the order of the draws decides the values
    // each row receives.
    const auto pick = [&random](std::uint32_t bound) { return random->bounded(bound); };
    static const double kRates[] = {22, 10, 4};
    // Rows are settled against a past competence year with a 45000 massimale and no yearly totals.
    const invoicing::CeilingContext pastYears{.currentCompetenceYear = false, .massimale = core::Money::fromInt(45000), .yearlyBase = {},
                                                  .yearlyContributions = {}};

    // Prepared once on the database handle and rebound for every row.
    db::Statement clientHeader(db.handle(), QStringLiteral("INSERT INTO TestaFattAcc (NDoc, DataDoc, IdCli, Pagamento, DataScadenza, TipoDoc, "
                                                           "AnnoCompetenza, Flg_Pagata, Data_Pagata) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement clientRow(db.handle(), QStringLiteral("INSERT INTO RigheFattAcc (CodProd, DescProd, UnMis, Qta, PrzUn, Sconto, Iva, ImpProd, "
                                                        "ImpIvato, ImpTot, IdDoc) VALUES (?, ?, 'NR', ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement commissionHeader(db.handle(), QStringLiteral("INSERT INTO TestaFattura (NFatt, DataFatt, IdMand, Pagamento, Flg_Evasa, "
                                                               "Data_Evasa, Flg_Ritenuta, Flg_Enasarco, AnnoCompet) "
                                                               "VALUES (?, ?, ?, ?, ?, ?, 1, 1, ?)"));
    db::Statement commissionRow(db.handle(), QStringLiteral("INSERT INTO RigheFattura (Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco, "
                                                            "P_Ritenuta, I_Ritenuta, ImportoIvato, IdFatt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement expense(db.handle(), QStringLiteral("INSERT INTO NotaSpese (DataSpesa, Intestatario, IdTipoCosto, DesCosto, ValSpesa, Deducib, "
                                                      "IdModPag, Flg_Rimborsabile, Flg_Rimborsato, IdPertin, DataRimborso, Distanza) "
                                                      "VALUES (?, 'Agente', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement visit(db.handle(), QStringLiteral("INSERT INTO AgendaCli (IdCli, DataVisita, OraVisita, RapportoVisita, CodArg, TipoVisita, "
                                                    "Referente, OggettoVisita, StatoVisita) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement appointment(db.handle(), QStringLiteral("INSERT INTO AppuntamCli (IdCli, DataApp, OraApp, NoteApp, Esito) VALUES (?, ?, ?, ?, ?)"));

    // Covers options.years years ending at lastYear: lastYear L and years 3 give L-2, L-1 and L,
    // each committed on its own.
    for (int year = options.lastYear - options.years + 1; year <= options.lastYear; ++year) {
        db::Transaction tx(db);
        const QDate first(year, 1, 1);
        const int days = first.daysInYear();
        const bool past = year < options.lastYear;
        // Spreads item i of count evenly over the year: with 365 days and count 4, item 1 falls 91
        // days after the first day; the qint64 product keeps large counts from overflowing int.
        const auto dayOf = [&](int i, int count) { return first.addDays(qint64(i) * days / count); };

        for (int i = 0; i < options.clientInvoicesPerYear; ++i) {
            const QDate date = dayOf(i, options.clientInvoicesPerYear);
            // Earlier years are fully paid; in the last year half the draws leave an invoice
            // unpaid, with no payment date.
            const bool paid = past || pick(2) == 0;
            // Numbers restart from 1 each year; one draw in twenty makes TipoDoc N instead of F.
            principalbase::insertRow(clientHeader, {i + 1, iso(date), clients[pick(std::uint32_t(clients.size()))], QStringLiteral("Bonifico 30 gg"),
                               iso(date.addDays(30)), pick(20) == 0 ? QStringLiteral("N") : QStringLiteral("F"), year, paid ? 1 : 0,
                               paid ? QVariant(iso(date.addDays(30))) : QVariant()});
            // The header's new id links the rows that follow, so rows must be inserted straight
            // after their header.
            const qint64 idDoc = db.lastInsertId();
            for (int r = 0; r < options.rowsPerClientInvoice; ++r) {
                invoicing::ClientRowInput in;
                in.przUn = core::Money::fromUnits(qint64(5 + pick(495)) * 10000 + qint64(pick(100)) * 100);
                in.qta = 1 + pick(20);
                in.sconto = pick(4) == 0 ? 10 : 0;
                in.iva = kRates[pick(3)];
                // Row totals are computed by the client invoice rules from the drawn price,
                // quantity, discount and rate.
                const invoicing::ClientRowAmounts a = invoicing::clientRowAmounts(in, 2);
                principalbase::insertRow(clientRow, {QStringLiteral("P%1").arg(pick(900) + 100), QStringLiteral("Prodotto generato %1").arg(r + 1), in.qta,
                                in.przUn.toDb(), in.sconto, in.iva, a.impProd.toDb(), a.impIvato.toDb(), a.impTot.toDb(), idDoc});
            }
        }

        const int perPrincipal = options.commissionInvoicesPerPrincipalAndYear;
        for (int q = 0; q < perPrincipal; ++q) {
            for (size_t p = 0; p < principals.size(); ++p) {
                // Numbers run across principals within a quarter: with 3 principals, q 1 and p 2
                // give 1*3+2+1 = 6, distinct within the year.
                const int number = int(size_t(q) * principals.size() + p) + 1;
                // Quarter q sits at slot q+1 of perPrincipal+1, so none falls on the first day,
                // then shifts by up to 27 days per principal.
                const QDate date = dayOf(q + 1, perPrincipal + 1).addDays(qint64(p % 28));
                // Only the last invoice of the last year is left unsettled, with no settlement
                // date.
                const bool settled = past || q + 1 < perPrincipal;
                principalbase::insertRow(commissionHeader, {number, iso(date), principals[p], QStringLiteral("Rimessa diretta"), settled ? 1 : 0,
                                       settled ? QVariant(iso(date.addDays(60))) : QVariant(), year});
                const qint64 idFatt = db.lastInsertId();
                for (int r = 0; r < 2; ++r) {
                    invoicing::CommissionRow row;
                    row.importo = core::Money::fromUnits(qint64(200 + pick(1800)) * 10000);
                    row.iva = 22;
                    row.pEnasarco = 8.5;
                    row.pRitenuta = 11.5;
                    // Each row is settled as a new row, so its iEnasarco, iRitenuta and
                    // importoIvato come from settleRow.
                    const invoicing::CommissionRow s = invoicing::settleRow(row, invoicing::RowChange::New, pastYears).row;
                    // An absent iEnasarco is stored as null, not zero.
                    principalbase::insertRow(commissionRow, {QStringLiteral("Provvigioni del trimestre %1/%2 (%3)").arg(q + 1).arg(year).arg(r + 1), s.importo.toDb(),
                                        s.iva, s.pEnasarco, s.iEnasarco ? QVariant(s.iEnasarco->toDb()) : QVariant(), s.pRitenuta,
                                        s.iRitenuta.toDb(), s.importoIvato.toDb(), idFatt});
                }
            }
        }

        for (int i = 0; i < options.expensesPerYear; ++i) {
            const QDate date = dayOf(i, options.expensesPerYear);
            const size_t type = pick(std::uint32_t(costTypes.size()));
            // One draw in five is refundable, and only past years are refunded, with the
            // reimburser and a refund date 45 days on.
            const bool refundable = pick(5) == 0;
            const bool refunded = refundable && past;
            // Type index 1, Pasti in costTypes' order, is deducible at 75 rather than 100, and
            // only type 0, Carburante, gets a drawn distance; the others store 0.
            principalbase::insertRow(expense, {iso(date), costTypes[type], QStringLiteral("Spesa generata %1").arg(i + 1),
                          core::Money::fromUnits(qint64(5 + pick(195)) * 10000 + qint64(pick(100)) * 100).toDb(), type == 1 ? 75 : 100,
                          payments[pick(std::uint32_t(payments.size()))], refundable ? QStringLiteral("S") : QStringLiteral("N"),
                          refunded ? QStringLiteral("S") : QStringLiteral("N"), refundable ? QVariant(reimburser) : QVariant(),
                          refunded ? QVariant(iso(date.addDays(45))) : QVariant(), type == 0 ? QVariant(20 + pick(300)) : QVariant(0)});
        }

        for (int i = 0; i < options.visitsPerYear; ++i) {
            const QDate date = dayOf(i, options.visitsPerYear);
            // The visit date followed by a zero-padded hour from 8 and minutes in steps of 15.
            const QString time = iso(date) + QStringLiteral(" %1:%2:00").arg(8 + pick(10), 2, 10, QLatin1Char('0')).arg(pick(4) * 15, 2, 10, QLatin1Char('0'));
            static const char* const kStates[] = {"A", "S", "C"};
            // One draw in four gives type T, the rest P; topic and state are drawn from their
            // three-entry lists.
            principalbase::insertRow(visit, {clients[pick(std::uint32_t(clients.size()))], iso(date), time, QStringLiteral("Visita generata %1 del %2").arg(i + 1).arg(year),
                        topics.at(pick(3)), pick(4) == 0 ? QStringLiteral("T") : QStringLiteral("P"), QStringLiteral("Direzione"),
                        QStringLiteral("Presentazione"), QString::fromLatin1(kStates[pick(3)])});
        }
        for (int i = 0; i < options.appointmentsPerYear; ++i) {
            const QDate date = dayOf(i, options.appointmentsPerYear);
            // Appointments start on the hour from 9, and only those of past years get Esito 1.
            principalbase::insertRow(appointment, {clients[pick(std::uint32_t(clients.size()))], iso(date),
                              QString(iso(date) + QStringLiteral(" %1:00:00").arg(9 + pick(8), 2, 10, QLatin1Char('0'))),
                              QStringLiteral("Appuntamento generato %1").arg(i + 1), past ? 1 : 0});
        }
        tx.commit();
    }
}

} // namespace documentbase
