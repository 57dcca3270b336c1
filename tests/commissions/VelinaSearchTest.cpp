/*
 * Tests the velina search: the order of its refusals, the query it builds and its parameters run
 * against the velina fixture, marking chosen veline paid, and the last-search file written and
 * read back. The found helper collects column 7 of each result row as the velina id, keeping the
 * order of the list.
 */
#include "VelinaFixture.h"
#include "commissions/VelinaSearch.h"
#include "core/Money.h"
#include "core/LastSearchFile.h"
#include "db/Database.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

using commissions::VelinaSearch;
using testing_support::VelinaFixture;

namespace {

VelinaSearch period(QDate start, QDate end)
{
    // Every criterion other than the period keeps its default.
    VelinaSearch s;
    s.start = start;
    s.end = end;
    return s;
}

// The ids found, in the list's order.
QList<qint64> found(db::Database& db, const VelinaSearch& s)
{
    QList<qint64> ids;
    // Returning true from the callback goes on to the next row.
    db.forEach(s.sql(), s.params(), [&ids](const db::Statement& st) {
        ids << st.value(7).toLongLong();
        return true;
    });
    return ids;
}

} // namespace

// The period first, then a "Singola" without its choice; a period of one day is valid.
TEST(VelinaSearch, Refusals)
{
    // End before start: the period refusal comes before the missing principal.
    VelinaSearch s = period(QDate(2019, 2, 1), QDate(2019, 1, 1));
    s.singlePrincipal = true;
    EXPECT_EQ(s.refusal(), QStringLiteral("Periodo selezionato non valido."));
    // A period of a single day passes the period check and reaches the next refusal.
    s.end = s.start;
    EXPECT_EQ(s.refusal(), QStringLiteral("Nessuna ditta selezionata."));
    s.idMand = 101;
    s.singleClient = true;
    EXPECT_EQ(s.refusal(), QStringLiteral("Nessun cliente selezionato."));
    s.idCli = 201;
    EXPECT_EQ(s.refusal(), QString());

    // When both choices are missing, the principal's message is the one given.
    EXPECT_EQ(commissions::filterRefusal(true, QVariant(), true, QVariant()), QStringLiteral("Nessuna ditta selezionata."));
    EXPECT_EQ(commissions::filterRefusal(false, QVariant(), true, QVariant()), QStringLiteral("Nessun cliente selezionata."));
    EXPECT_EQ(commissions::filterRefusal(true, 101, false, QVariant()), QString());
}

// Veline with rows dated in the period (both ends included), with their sums; without a choice by
// principal and client, with one by date. A velina without rows never appears.
TEST(VelinaSearch, FindsVelineOfThePeriod)
{
    VelinaFixture f;
    db::Database& db = f.c.db();
    // Velina 4 has no rows, so only three of the four are found.
    EXPECT_EQ(found(db, period(QDate(2018, 1, 1), QDate(2019, 12, 31))), (QList<qint64>{2, 1, 3}));
    // A one-day period finds velina 1, whose rows are dated on that day, because both ends count.
    EXPECT_EQ(found(db, period(QDate(2019, 3, 1), QDate(2019, 3, 1))), QList<qint64>{1});

    VelinaSearch client = period(QDate(2018, 1, 1), QDate(2019, 12, 31));
    client.singleClient = true;
    client.idCli = 201;
    EXPECT_EQ(found(db, client), (QList<qint64>{3, 1}));
    VelinaSearch principal = client;
    // The client id 201 stays set, but with singleClient off it no longer filters.
    principal.singleClient = false;
    principal.singlePrincipal = true;
    principal.idMand = 102;
    EXPECT_EQ(found(db, principal), QList<qint64>{3});

    const db::QueryResult r = db.query(principal.sql(), principal.params());
    ASSERT_EQ(r.rows.size(), 1u);
    // Velina 3's 500 plus 22 % VAT is 610, and it is paid in full.
    EXPECT_EQ(core::Money::fromDb(r.first(QStringLiteral("SommaDiImpVelTot"))), core::Money::fromInt(610));
    EXPECT_EQ(core::Money::fromDb(r.first(QStringLiteral("SommaDiImpVelSaldato"))), core::Money::fromInt(610));
    EXPECT_EQ(r.first(QStringLiteral("Ditta")).toString(), QStringLiteral("Beta Srl"));
    EXPECT_EQ(r.first(QStringLiteral("Cliente")).toString(), QStringLiteral("Rossi Srl"));
}

// Marking paid touches exactly the veline chosen.
TEST(VelinaSearch, MarkPaidTouchesOnlyTheChosen)
{
    VelinaFixture f;
    // Velina 4 has no rows but is still marked, so the count is 2; velina 3 was already paid and
    // stays so.
    EXPECT_EQ(commissions::markVelinePaid(f.c.db(), {1, 4}), 2);
    EXPECT_EQ(f.value(QStringLiteral("SELECT group_concat(IdVelina) FROM (SELECT IdVelina FROM TestaVeline WHERE FlagSaldata = 1 "
                                     "ORDER BY IdVelina)"))
                  .toString(),
              QStringLiteral("1,3,4"));
    EXPECT_EQ(commissions::markVelinePaid(f.c.db(), {}), 0);
}

// The last-search file: written and read back, 0 standing for all principals or clients, and a
// missing or unreadable date reading as today.
TEST(VelinaSearch, LastSearchFileRoundTrip)
{
    VelinaFixture f;
    const QString path = f.c.dm().paths().file(commissions::kLastSearchFile);
    const QDate today(2019, 9, 12);
    VelinaSearch s = period(QDate(2019, 1, 1), QDate(2019, 12, 31));
    s.singleClient = true;
    s.idCli = 201;
    // With singlePrincipal off, the principal is written as CodiceDitta=0.
    ASSERT_TRUE(core::writeLastSearch(path, s.toLastSearch()));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[ParametriRicerca]")));
    EXPECT_TRUE(text.contains(QStringLiteral("CodiceDitta=0")));
    EXPECT_TRUE(text.contains(QStringLiteral("DTInizio=01/01/2019")));
    file.close();

    const VelinaSearch back = VelinaSearch::fromLastSearch(core::readLastSearch(path, today));
    EXPECT_FALSE(back.singlePrincipal);
    EXPECT_TRUE(back.singleClient);
    EXPECT_EQ(back.idCli.toLongLong(), 201);
    EXPECT_EQ(back.start, QDate(2019, 1, 1));
    EXPECT_EQ(back.end, QDate(2019, 12, 31));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file holds only CodiceDitta and an unreadable DTFine. The missing client reads as 0, and
    // both the missing start date and the bad end date read as today.
    file.write("[ParametriRicerca]\r\nCodiceDitta=101\r\nDTFine=non una data\r\n");
    file.close();
    const core::LastSearch partial = core::readLastSearch(path, today);
    EXPECT_EQ(partial.codiceDitta, 101);
    EXPECT_EQ(partial.codiceCliente, 0);
    EXPECT_EQ(partial.inizio, today);
    EXPECT_EQ(partial.fine, today);
}
