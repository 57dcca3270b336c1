// An order turned into a velina: one row per VAT rate with the velina's arithmetic, the header's values,
// and the whole written or nothing (the order marked only with its velina).

#include "VelinaFixture.h"

#include "commissions/CommissionsWindows.h"
#include "commissions/OrderToVelina.h"
#include "commissions/OrdineVelinaU.h"
#include "core/Money.h"
#include "db/Database.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

namespace {

using testing_support::VelinaFixture;

// An order of Alfa for Bianchi (sub-agent SG1), number 12 of 05/03/2019, payment "30 gg d.f." and the
// financial discount given, with rows of the given rates and values.
qint64 makeOrder(VelinaFixture& f, double pScFin, const std::vector<std::pair<double, double>>& rateAndValue,
                 const QString& payment = QStringLiteral("30 gg d.f."))
{
    // Inserts one order header with the fixed code 500, principal 101, client 202, order number 12
    // of 2019-03-05 and sub-agent SG1. Only the payment text and the financial discount vary, and
    // they are bound as parameters. Because the code is fixed, each fixture can hold only one such
    // order.
    db::Database& db = f.c.db();
    db.exec(QStringLiteral("INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, Pagamento, CodSubAge, P_SCFin) "
                           "VALUES (500, '2019-03-05', 101, 202, 12, ?, 'SG1', ?)"),
            {payment, pScFin});
    // Adds one RigheOrdine row per pair, all for article 'A'. A rate may appear more than once,
    // and the velina is expected to merge rows of the same rate.
    for (const auto& [rate, value] : rateAndValue)
        db.exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, AliIVA, TotArt) VALUES (500, 101, 'A', ?, ?)"), {rate, value});
    // Returns the fixed code so callers need not read it back from the table.
    return 500;
}

// Compares amounts through Money's plain text, so every stored value reads with four decimals,
// such as "200.0000", whatever numeric type the column came back as.
QString money(const QVariant& v)
{
    return core::Money::fromDb(v).toPlainString();
}

TEST(OrderToVelina, OneRowPerRateAscendingWithTheVelinaArithmetic)
{
    VelinaFixture f;
    // Two payment types are inserted, and the order's "30 gg d.f." is the second. The velina's
    // IdTipScad must therefore come from matching the text, not from taking the first row.
    f.c.db().exec(QStringLiteral("INSERT INTO TipoScadenze (Scadenza) VALUES ('60 gg d.f.'), ('30 gg d.f.')"));
    const qint64 idTipScad = f.value(QStringLiteral("SELECT IdTpScad FROM TipoScadenze WHERE Scadenza = '30 gg d.f.'")).toLongLong();
    // Rates 22, 4 and 22 with values 600, 200 and 400. The two 22% rows add up to 1000, so the
    // velina should hold two rows, not three.
    const qint64 codOrd = makeOrder(f, 2, {{22, 600}, {4, 200}, {22, 400}});
    const commissions::VelinaFromOrderResult r =
        commissions::createVelinaFromOrder(f.c.db(), codOrd, QStringLiteral("  F-77 "), QDate(2019, 9, 10), QDate(2019, 9, 12), *f.c.random);
    ASSERT_TRUE(r.ok()) << r.refusal.toStdString();

    const db::QueryResult h = f.c.db().query(QStringLiteral("SELECT * FROM TestaVeline WHERE IdVelina = ?"), {r.idVelina});
    EXPECT_EQ(h.first(QStringLiteral("NumVelina")).toString(), QStringLiteral("F-77"));
    EXPECT_EQ(h.first(QStringLiteral("IdMand")).toInt(), 101);
    EXPECT_EQ(h.first(QStringLiteral("IdCli")).toInt(), 202);
    EXPECT_EQ(h.first(QStringLiteral("CodSubAge")).toString(), QStringLiteral("SG1"));
    EXPECT_EQ(h.first(QStringLiteral("IdTipScad")).toLongLong(), idTipScad);
    EXPECT_EQ(h.first(QStringLiteral("DataVelina")).toString(), QStringLiteral("2019-09-10"));
    EXPECT_EQ(h.first(QStringLiteral("FlagSaldata")).toInt(), 0);
    EXPECT_EQ(h.first(QStringLiteral("FlagIvaMan")).toInt(), 1);

    // Ordering by PrgVelina gives the rows in the order they were written, which is expected to be
    // ascending rate: 4% first, then 22%.
    const db::QueryResult rows = f.c.db().query(
        QStringLiteral("SELECT DescrVelina, ImpVel, ImpTotVelScFin, ImpVelIva, ImpVelTot, ScFin, AliIva, RifOrd, DataRifOrd, CodOrd, "
                       "DataScad, Flag_Sped_Incasso, UniRiga, DataPag, ImpVelSaldato, ProvvVel FROM RigheVelina WHERE IdVelina = ? "
                       "ORDER BY PrgVelina"),
        {r.idVelina});
    // Worked figures for the 22% row: 1000 less the 2% discount is 980, VAT is 22% of 980 =
    // 215.60, and the total is 1195.60. VAT is taken on the discounted amount, not on ImpVel. For
    // the 4% row: 200 becomes 196, then 7.84 VAT, 203.84 total.
    struct Expected {
        const char* descr;
        const char* impVel;
        const char* scFin;
        const char* iva;
        const char* tot;
    } expected[] = {{"Rif. Ord. n° 12 (iva 4%)", "200.0000", "196.0000", "7.8400", "203.8400"},
                    {"Rif. Ord. n° 12 (iva 22%)", "1000.0000", "980.0000", "215.6000", "1195.6000"}};
    ASSERT_EQ(rows.rows.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const QVariantList& row = rows.rows[i];
        EXPECT_EQ(row[0].toString(), QString::fromUtf8(expected[i].descr));
        EXPECT_EQ(money(row[1]), QString::fromLatin1(expected[i].impVel));
        EXPECT_EQ(money(row[2]), QString::fromLatin1(expected[i].scFin));
        EXPECT_EQ(money(row[3]), QString::fromLatin1(expected[i].iva));
        EXPECT_EQ(money(row[4]), QString::fromLatin1(expected[i].tot));
        // ScFin copies the order's P_SCFin of 2 on every row.
        EXPECT_EQ(row[5].toDouble(), 2);
        EXPECT_EQ(row[7].toInt(), 12);
        EXPECT_EQ(row[8].toString(), QStringLiteral("2019-03-05"));
        EXPECT_EQ(row[9].toLongLong(), codOrd);
        // The due date is the "today" passed to createVelinaFromOrder, not the velina date.
        EXPECT_EQ(row[10].toString(), QStringLiteral("2019-09-12"));   // due today
        EXPECT_EQ(row[11].toString(), QStringLiteral("N"));
        // UniRiga is pinned only to a range shifted by the row index, since it is drawn from the
        // fixture's random source.
        EXPECT_GE(row[12].toLongLong(), qint64(i));
        EXPECT_LE(row[12].toLongLong(), qint64(i) + 999998);
        // Payment date, paid amount and commission stay null on a new velina.
        EXPECT_TRUE(row[13].isNull() && row[14].isNull() && row[15].isNull());
    }
    // A successful conversion marks the order with Flg_Contab 'S'.
    EXPECT_EQ(f.value(QStringLiteral("SELECT Flg_Contab FROM TestaOrdine WHERE CodOrd = 500")).toString(), QStringLiteral("S"));
}

TEST(OrderToVelina, WithoutFinancialDiscountAndWithAnUnknownPayment)
{
    VelinaFixture f;
    const qint64 codOrd = makeOrder(f, 0, {{10, 123.45}}, QStringLiteral("Rimessa diretta"));
    const commissions::VelinaFromOrderResult r =
        commissions::createVelinaFromOrder(f.c.db(), codOrd, QStringLiteral("9"), QDate(2019, 9, 12), QDate(2019, 9, 12), *f.c.random);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(f.c.db().scalar(QStringLiteral("SELECT IdTipScad FROM TestaVeline WHERE IdVelina = ?"), {r.idVelina}).toInt(), 0);
    const db::QueryResult row = f.c.db().query(QStringLiteral("SELECT ImpVel, ImpTotVelScFin, ImpVelIva, ImpVelTot FROM RigheVelina WHERE IdVelina = ?"),
                                               {r.idVelina});
    EXPECT_EQ(money(row.first(QStringLiteral("ImpTotVelScFin"))), money(row.first(QStringLiteral("ImpVel"))));
    // 10% of 123.45 is 12.345, stored as 12.35 (half rounded up to cents). The total is 123.45 +
    // 12.35 = 135.80.
    EXPECT_EQ(money(row.first(QStringLiteral("ImpVelIva"))), QStringLiteral("12.3500"));
    EXPECT_EQ(money(row.first(QStringLiteral("ImpVelTot"))), QStringLiteral("135.8000"));
}

TEST(OrderToVelina, AllOrNothingWithTheRealCause)
{
    VelinaFixture f;
    const qint64 codOrd = makeOrder(f, 0, {{4, 100}, {22, 100}});
    // The velina count is taken before any attempt, so each later check proves that nothing was
    // added.
    const int veline = f.value(QStringLiteral("SELECT count(*) FROM TestaVeline")).toInt();
    // True while the order still carries 'N', meaning no failed attempt has marked it.
    auto unmarked = [&] { return f.value(QStringLiteral("SELECT Flg_Contab FROM TestaOrdine WHERE CodOrd = 500")).toString() == QLatin1String("N"); };

    // "100" is already Alfa's number in 2019.
    commissions::VelinaFromOrderResult r =
        commissions::createVelinaFromOrder(f.c.db(), codOrd, QStringLiteral("100"), QDate(2019, 9, 12), QDate(2019, 9, 12), *f.c.random);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.refusal, QStringLiteral("Si sta cercando di utilizzare un numero documento già esistente."));
    EXPECT_EQ(f.value(QStringLiteral("SELECT count(*) FROM TestaVeline")).toInt(), veline);
    EXPECT_TRUE(unmarked());

    // A number that is blank after trimming is refused with its own message.
    r = commissions::createVelinaFromOrder(f.c.db(), codOrd, QStringLiteral("   "), QDate(2019, 9, 12), QDate(2019, 9, 12), *f.c.random);
    EXPECT_EQ(r.refusal, QStringLiteral("N° documento non definito."));

    // The second row is refused: neither the header nor the first row stays, and the cause is not a duplicate.
    f.c.db().exec(QStringLiteral("CREATE TRIGGER refuse22 BEFORE INSERT ON RigheVelina WHEN NEW.AliIva = 22 "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    r = commissions::createVelinaFromOrder(f.c.db(), codOrd, QStringLiteral("200"), QDate(2019, 9, 12), QDate(2019, 9, 12), *f.c.random);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.refusal.isEmpty());
    // The trigger's failure is reported as its own cause, not mapped to the duplicate-number
    // message.
    EXPECT_NE(r.refusal, QStringLiteral("Si sta cercando di utilizzare un numero documento già esistente."));
    EXPECT_EQ(f.value(QStringLiteral("SELECT count(*) FROM TestaVeline")).toInt(), veline);
    EXPECT_EQ(f.value(QStringLiteral("SELECT count(*) FROM RigheVelina WHERE CodOrd = 500")).toInt(), 0);
    EXPECT_TRUE(unmarked());
}

TEST(OrderToVelina, TheDialogShowsTheLinesAndAsksBeforeWriting)
{
    VelinaFixture f;
    const qint64 codOrd = makeOrder(f, 2, {{22, 1000}, {4, 200}});
    commissions::TOrdineVelina w(f.c.dm());
    // Given the principal's name, setOrder builds the title and loads the preview lines for the
    // order.
    w.setOrder(codOrd, QStringLiteral("Alfa Spa"));
    EXPECT_EQ(w.Lbl_Titolo->text(), QStringLiteral("DITTA < Alfa Spa >"));
    // The velina date defaults to the fixture's today, 12/09/2019.
    EXPECT_EQ(w.DataVelina->date(), QDate(2019, 9, 12));
    // The preview already merges the order into one line per rate, ascending, with the same
    // descriptions that the velina rows get.
    ASSERT_EQ(w.QryOrdVel.recordCount(), 2);
    EXPECT_EQ(w.QryOrdVel.field(QStringLiteral("DesRiga")).asString(), QStringLiteral("Rif. Ord. n° 12 (iva 4%)"));

    // With no number entered, the click shows the refusal and writes nothing.
    EXPECT_FALSE(w.Btn_TrasformoClick());
    EXPECT_EQ(f.messages().last(), QStringLiteral("N° documento non definito."));
    w.ProxNumVelina->setText(QStringLiteral("300"));
    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    EXPECT_FALSE(w.Btn_TrasformoClick());
    EXPECT_EQ(f.messages().last(), QStringLiteral("Procedo con l'operazione ?"));
    EXPECT_EQ(f.value(QStringLiteral("SELECT count(*) FROM TestaVeline WHERE NumVelina = '300'")).toInt(), 0);
    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    // "Yes" writes the header and both rows, then closes the dialog as accepted.
    EXPECT_TRUE(w.Btn_TrasformoClick());
    EXPECT_EQ(f.value(QStringLiteral("SELECT count(*) FROM RigheVelina r JOIN TestaVeline t ON t.IdVelina = r.IdVelina "
                                     "WHERE t.NumVelina = '300'"))
                  .toInt(),
              2);
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

} // namespace
