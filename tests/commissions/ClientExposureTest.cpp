#include "VelinaFixture.h"
#include "commissions/ClientExposure.h"

#include <gtest/gtest.h>

using testing_support::VelinaFixture;

namespace {

const QDate kStart(2019, 1, 1);
const QDate kEnd(2019, 12, 31);

// Rossi (201) has velina 1 (Alfa, not settled) and velina 3 (Beta, settled, of 2018); Bianchi (202)
// velina 2 (Alfa, paid in full but not settled). Orders of Rossi: 7 (Alfa, 2 % financial discount),
// 8 (a quotation of Beta), 9 (already in a velina), 10 (of 2018).
struct ExposureFixture : VelinaFixture {
    ExposureFixture()
    {
        c.db().execScript(QStringLiteral(
            "UPDATE RigheVelina SET ImpTotVelScFin = 1000, ImpVelSaldato = 610, RifOrd = 7, DataRifOrd = '2019-02-01', CodOrd = 7 "
            "WHERE IdVelina = 1;"
            "UPDATE RigheVelina SET ImpTotVelScFin = 1000 WHERE IdVelina IN (2, 3);"
            "INSERT INTO RigheVelina (IdVelina, DescrVelina, ImpVel, AliIva, ImpVelIva, ImpTotVelScFin, ImpVelSaldato, RifOrd, DataRifOrd) VALUES "
            "(1, 'Senza aliquota', 100, NULL, 22, 100, 61, 7, '2019-02-01'), "          // the stored VAT gives 22 %: 100 - 50
            "(1, 'Senza IVA', 100, NULL, NULL, 100, 10, 8, NULL), "             // no rate at all: 100 - 10, another order
            "(1, 'Senza importi', NULL, 22, NULL, NULL, NULL, 8, NULL);"        // nothing: 0
            "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, Flg_Contab, P_SCFin) VALUES "
            "(7, '2019-02-01', 101, 201, 12, 'O', 'N', 2), (8, '2019-03-01', 102, 201, 4, 'P', 'N', NULL), "
            "(9, '2019-03-05', 101, 201, 13, 'O', 'S', 0), (10, '2018-03-05', 101, 201, 3, 'O', 'N', 0);"
            "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, TotArt) VALUES (7, 101, 'A', 600), (7, 101, 'B', 400), "
            "(8, 102, 'C', -30), (8, 102, 'D', NULL), (9, 101, 'A', 500), (10, 101, 'A', 700);"));
    }
};

} // namespace

// The veline side: one line per velina and order reference, paid amounts net of VAT, a missing rate
// taken from the stored VAT or as none, missing amounts as 0; a settled velina is never listed.
TEST(ClientExposure, VelineLinesAndSums)
{
    ExposureFixture f;
    const commissions::VelinaRowQuery q = commissions::exposureVelineQuery(201, kStart, kEnd);
    const db::QueryResult r = f.c.db().query(q.sql, q.params);
    ASSERT_EQ(r.rows.size(), 2u);
    const qsizetype rif = r.columns.indexOf(QStringLiteral("RifOrd"));
    const qsizetype esposto = r.columns.indexOf(QStringLiteral("Esposto"));
    EXPECT_EQ(r.rows[0].at(size_t(rif)).toInt(), 7);
    EXPECT_EQ(core::Money::fromDb(r.rows[0].at(size_t(esposto))), core::Money::fromInt(550));   // 1000 - 610/1.22 + 100 - 61/1.22
    EXPECT_EQ(r.rows[1].at(size_t(rif)).toInt(), 8);
    EXPECT_EQ(core::Money::fromDb(r.rows[1].at(size_t(esposto))), core::Money::fromInt(90));

    // Paid in full but not settled: listed, exposure 1000 - 1220/1.22 = 0.
    EXPECT_EQ(commissions::exposureSum(f.c.db(), commissions::exposureVelineQuery(202, kStart, kEnd), QStringLiteral("Esposto")),
              core::Money());
    EXPECT_EQ(f.c.db().query(commissions::exposureVelineQuery(202, kStart, kEnd).sql,
                             commissions::exposureVelineQuery(202, kStart, kEnd).params).rows.size(), 1u);
    // The settled velina of 2018 is not listed even over its year.
    EXPECT_TRUE(f.c.db().query(commissions::exposureVelineQuery(201, QDate(2018, 1, 1), QDate(2018, 12, 31)).sql,
                               commissions::exposureVelineQuery(201, QDate(2018, 1, 1), QDate(2018, 12, 31)).params).isEmpty());
}

// The orders side: documents not yet accounted, quotations included, less the financial discount; the
// total adds both sides with their signs.
TEST(ClientExposure, OrdersAndTotal)
{
    ExposureFixture f;
    const commissions::VelinaRowQuery q = commissions::exposureOrdersQuery(201, kStart, kEnd);
    const db::QueryResult r = f.c.db().query(q.sql, q.params);
    ASSERT_EQ(r.rows.size(), 2u);
    const qsizetype value = r.columns.indexOf(QStringLiteral("EspostoOrd"));
    EXPECT_EQ(r.rows[0].at(size_t(r.columns.indexOf(QStringLiteral("NOrd_Ditta")))).toInt(), 12);
    EXPECT_EQ(core::Money::fromDb(r.rows[0].at(size_t(value))), core::Money::fromInt(980));
    EXPECT_EQ(core::Money::fromDb(r.rows[1].at(size_t(value))), core::Money::fromInt(-30));

    const commissions::ClientExposureTotals t = commissions::clientExposureTotals(f.c.db(), 201, kStart, kEnd);
    EXPECT_EQ(t.veline, core::Money::fromInt(640));
    EXPECT_EQ(t.ordini, core::Money::fromInt(950));
    EXPECT_EQ(t.total(), core::Money::fromInt(1590));
    EXPECT_EQ(commissions::exposureHeading(QStringLiteral(" Rossi Srl ")),
              QStringLiteral("Quadro esposizione Ordini e Veline cliente : Rossi Srl"));
}

// The jumps open documents by key; a document gone since the query is not found.
TEST(ClientExposure, JumpKeys)
{
    ExposureFixture f;
    EXPECT_EQ(commissions::velinaKey(f.c.db(), 1).toInt(), 1);
    EXPECT_TRUE(commissions::velinaKey(f.c.db(), 99).isNull());
    EXPECT_EQ(commissions::orderKey(f.c.db(), 7, 101, 201, 12, QDate(2019, 2, 1)).toInt(), 7);
    EXPECT_EQ(commissions::orderKey(f.c.db(), {}, 101, 201, 12, QDate(2019, 2, 1)).toInt(), 7);   // by number and year
    EXPECT_TRUE(commissions::orderKey(f.c.db(), {}, 101, 201, 12, QDate(2018, 2, 1)).isNull());
    f.c.db().exec(QStringLiteral("DELETE FROM TestaOrdine WHERE CodOrd = 7"));
    EXPECT_TRUE(commissions::orderKey(f.c.db(), 7, 101, 201, 12, QDate(2019, 2, 1)).isNull());
}
