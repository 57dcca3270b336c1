/*
 * Tests how order headers are numbered, keyed, given defaults, checked before saving and filled
 * from the client's and principal's data. Most tests go through the fixture's model with
 * createHeader and saveHeader, while `imported` writes TestaOrdine rows directly with an explicit
 * CodOrd, skipping the model's checks and key counter, to build history the model must respect.
 * The pre-save checks are also driven directly through applyNewHeaderDefaults and
 * checkHeaderBeforePost on a ValuesRecord, which shows both the order of the checks and the values
 * they normalise.
 */
#include "OrderFixture.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "orders/OrderHeader.h"
#include "orders/OrderProposals.h"
#include "orders/OrderRecord.h"

using core::Money;
using orders::HeaderResult;
using orders::ValuesRecord;

namespace {

class OrderHeader : public orders_test::OrderFixture {
protected:
    // An empty string when there is no refusal, so a comparison with expected text also fails when
    // the header was saved.
    QString refusal(const HeaderResult& r) { return r.refusal ? r.refusal->text : QString(); }

    // A header written as the exchange import writes one, without the model.
    void imported(qint64 codOrd, qint64 principal, const QString& date, int number, const QString& kind = QStringLiteral("O"),
                  const QVariantHash& more = {})
    {
        // FlagPreventivo defaults to "O"; `more` is applied last and can override any of these,
        // including the key.
        QVariantHash values{{QStringLiteral("CodOrd"), codOrd},         {QStringLiteral("IdMand"), principal},
                            {QStringLiteral("IdCli"), idCli},           {QStringLiteral("DataOrd"), date},
                            {QStringLiteral("NOrd_Ditta"), number},     {QStringLiteral("FlagPreventivo"), kind}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        // Written without the model, so the Progressivi counter is not advanced; the key test
        // relies on this to put the counter behind the data.
        orders::insertValues(db(), QStringLiteral("TestaOrdine"), values);
    }
};

TEST_F(OrderHeader, NumberProposalPerPrincipalAndYearCountsQuotations)
{
    const QDate today = c.clock.today();   // 12 September 2019
    imported(900, idMand, QStringLiteral("2018-12-31"), 250);
    // The 2018 header numbered 250 is in another year, so the first 2019 proposal is 1.
    EXPECT_EQ(orders::proposeOrderNumber(db(), idMand, today), 1);   // last year's do not count

    imported(901, idMand, QStringLiteral("2019-01-01"), 1);
    imported(902, idMand, QStringLiteral("2019-03-01"), 2);
    imported(903, idMand, QStringLiteral("2019-04-01"), 5, QStringLiteral("P"));
    imported(904, otherMand, QStringLiteral("2019-05-01"), 40);
    // The highest 2019 number of idMand is the quotation's 5, so 6; the 40 of otherMand is not
    // counted.
    EXPECT_EQ(orders::proposeOrderNumber(db(), idMand, today), 6);
    // For a 2018 date only the 2018 header counts: 250 + 1 = 251.
    EXPECT_EQ(orders::proposeOrderNumber(db(), idMand, QDate(2018, 6, 1)), 251);
    EXPECT_EQ(orders::proposeOrderNumber(db(), otherMand, today), 41);
}

TEST_F(OrderHeader, NewHeaderTakesItsDefaultsAndTheNextKey)
{
    // With the counter at 41 the next key is 42, and the counter is left at the key used.
    db().exec(QStringLiteral("UPDATE Progressivi SET PrgOrd = 41"));
    const qint64 codOrd = order(1);
    EXPECT_EQ(codOrd, 42);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PrgOrd FROM Progressivi")).toInt(), 42);
    const db::QueryResult h = db().query(QStringLiteral("SELECT * FROM TestaOrdine WHERE CodOrd = 42"));
    EXPECT_EQ(h.first(QStringLiteral("DataOrd")).toString(), QStringLiteral("2019-09-12"));
    EXPECT_EQ(h.first(QStringLiteral("DataCons")).toString(), QStringLiteral("2019-09-12"));
    EXPECT_EQ(h.first(QStringLiteral("FlagPreventivo")).toString(), QStringLiteral("O"));
    EXPECT_EQ(h.first(QStringLiteral("FlagInviato")).toString(), QStringLiteral("N"));
    EXPECT_EQ(h.first(QStringLiteral("Flg_Contab")).toString(), QStringLiteral("N"));
    EXPECT_EQ(h.first(QStringLiteral("CostoTrasportoIvato")).toDouble(), 0);
}

TEST_F(OrderHeader, KeyIsNeverZeroNorTakenAndARefusedHeaderTakesNone)
{
    // Keys 1 and 2 are taken while the counter stays lower, so the model has to skip taken keys;
    // the next order gets 3.
    imported(1, idMand, QStringLiteral("2019-01-01"), 1);   // a counter behind the data (an import)
    imported(2, idMand, QStringLiteral("2019-01-02"), 2);
    EXPECT_EQ(order(3), 3);
    // Refused by a check, or by the database after the key was drawn: the counter stays.
    EXPECT_FALSE(model().createHeader({{QStringLiteral("IdMand"), idMand}}).saved());
    // A 31-character RifOrdDitta passes the checks and is rejected by the database with
    // TextTooLongError after the key was drawn; the counter must still stay at 3.
    EXPECT_THROW(model().createHeader({{QStringLiteral("IdMand"), idMand}, {QStringLiteral("IdCli"), idCli},
                                       {QStringLiteral("NOrd_Ditta"), 4}, {QStringLiteral("RifOrdDitta"), QString(31, u'x')}}),
                 db::TextTooLongError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PrgOrd FROM Progressivi")).toInt(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM TestaOrdine")), 3);
    // Key zero is never handed out.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM TestaOrdine WHERE CodOrd = 0")), 0);
}

TEST_F(OrderHeader, ChecksBeforeASaveInTheirOrder)
{
    // "ZZ" has no SubRivova_Ditte link, so it belongs to no principal of this order.
    db().exec(QStringLiteral("INSERT INTO SubRivova (SubAgente, CodSubAgente) VALUES ('Altro', 'ZZ')"));
    // Number 7 is now taken at idMand in 2019.
    order(7);
    struct Case {
        QVariantHash fields;
        const char* message;
        platform::MessageIcon icon;
    };
    const QVariant null;
    const auto q = platform::MessageIcon::Question;
    // Each case breaks its own field and also fields checked later, so the expected message proves
    // which check runs first; the second case, for example, lacks client, number and date but must
    // give the client message. Dates of 1899-12-31 and 2100-01-01 get the same message as a
    // missing date.
    const Case cases[] = {
        {{{"IdMand", 0}, {"IdCli", null}, {"NOrd_Ditta", null}}, "Mancano i dati della ditta.", q},
        {{{"IdCli", 0}, {"NOrd_Ditta", null}, {"DataOrd", null}}, "Mancano i dati del cliente.", q},
        {{{"NOrd_Ditta", null}, {"DataOrd", null}}, "Manca il numero Ordine.", q},
        {{{"DataOrd", null}, {"CodSubAge", "ZZ"}}, "Manca Data Ordine.", q},
        {{{"DataOrd", "1899-12-31"}, {"CodSubAge", "ZZ"}}, "Manca Data Ordine.", q},
        {{{"DataOrd", "2100-01-01"}, {"CodSubAge", "ZZ"}}, "Manca Data Ordine.", q},
        {{{"CodSubAge", "ZZ"}, {"NOrd_Ditta", 7}}, "Agente assegnato a ditta non di competenza.", q},
        {{{"NOrd_Ditta", 7}},
         "Numero ordine già utilizzato. \r\nPremere il bottone \"Genera n° Ordine Successivo\" \r\nper ottenerne uno corretto.",
         platform::MessageIcon::Warning},
    };
    for (const Case& k : cases) {
        ValuesRecord header;
        // A valid base, with free number 8, is built first so only the case's fields make it fail.
        orders::applyNewHeaderDefaults(header, c.clock.today());
        header.setValue(QStringLiteral("IdMand"), idMand);
        header.setValue(QStringLiteral("IdCli"), idCli);
        header.setValue(QStringLiteral("NOrd_Ditta"), 8);
        for (auto it = k.fields.begin(); it != k.fields.end(); ++it)
            header.setValue(it.key(), it.value());
        const auto refusal = orders::checkHeaderBeforePost(db(), header, -1);
        ASSERT_TRUE(refusal.has_value()) << k.message;
        EXPECT_EQ(refusal->text, QString::fromUtf8(k.message));
        EXPECT_EQ(refusal->icon, k.icon);
    }
    // Passing: the empty discounts become 0, and the financial discount 0 without its description;
    // "--" is no sub-agent.
    ValuesRecord header({{QStringLiteral("IdMand"), idMand}, {QStringLiteral("IdCli"), idCli}, {QStringLiteral("NOrd_Ditta"), 8},
                         {QStringLiteral("DataOrd"), QStringLiteral("2019-09-12")}, {QStringLiteral("CodSubAge"), QStringLiteral("--")},
                         {QStringLiteral("P_SCFin"), 3}, {QStringLiteral("Sc2Cli"), 4}});
    // The check also normalises the record in place: an empty ScontoCli and empty client discounts
    // become 0, P_SCFin 3 becomes 0 because the record has no financial discount description, and
    // the given Sc2Cli 4 is kept.
    EXPECT_FALSE(orders::checkHeaderBeforePost(db(), header, -1).has_value());
    EXPECT_EQ(header.value(QStringLiteral("ScontoCli")).toInt(), 0);
    EXPECT_EQ(header.value(QStringLiteral("P_SCFin")).toDouble(), 0);
    EXPECT_EQ(header.value(QStringLiteral("Sc1Cli")).toDouble(), 0);
    EXPECT_EQ(header.value(QStringLiteral("Sc2Cli")).toDouble(), 4);
    EXPECT_EQ(header.value(QStringLiteral("Sc3Cli")).toDouble(), 0);
}

TEST_F(OrderHeader, TheNumberIsCheckedAtEverySaveExceptAgainstItself)
{
    const qint64 first = order(3);
    const qint64 second = order(4);
    EXPECT_FALSE(model().createHeader({{QStringLiteral("IdMand"), idMand}, {QStringLiteral("IdCli"), idCli}, {QStringLiteral("NOrd_Ditta"), 3}})
                     .saved());
    // Taking the number of the other order is refused and the stored number stays 4.
    EXPECT_FALSE(model().saveHeader(second, {{QStringLiteral("NOrd_Ditta"), 3}}).saved());
    EXPECT_EQ(headerValue(second, QStringLiteral("NOrd_Ditta")).toInt(), 4);
    // The first order keeps its own number 3 and saves, because it is not compared with itself.
    EXPECT_TRUE(model().saveHeader(first, {{QStringLiteral("Annotazioni"), QStringLiteral("ok")}}).saved());
    // Another year, another principal: free.
    EXPECT_TRUE(model().saveHeader(second, {{QStringLiteral("NOrd_Ditta"), 3}, {QStringLiteral("DataOrd"), QStringLiteral("2020-01-01")}}).saved());
    EXPECT_TRUE(model().createHeader({{QStringLiteral("IdMand"), otherMand}, {QStringLiteral("IdCli"), idCli}, {QStringLiteral("NOrd_Ditta"), 3}})
                    .saved());
}

TEST_F(OrderHeader, PrincipalIsFixedOnceTheOrderHasRows)
{
    article(QStringLiteral("A1"));
    const qint64 codOrd = order(1);
    // With no rows the principal can be changed and changed back.
    EXPECT_TRUE(model().saveHeader(codOrd, {{QStringLiteral("IdMand"), otherMand}}).saved());
    EXPECT_TRUE(model().saveHeader(codOrd, {{QStringLiteral("IdMand"), idMand}}).saved());
    append(codOrd, row(QStringLiteral("A1"), 1, 10));
    // Once a row exists the change is refused with principalChangeRefusal's text and the stored
    // IdMand stays idMand.
    const HeaderResult r = model().saveHeader(codOrd, {{QStringLiteral("IdMand"), otherMand}});
    EXPECT_EQ(refusal(r), orders::principalChangeRefusal());
    EXPECT_EQ(headerValue(codOrd, QStringLiteral("IdMand")).toLongLong(), idMand);
}

TEST_F(OrderHeader, ChoosingTheClientProposesDiscountsPaymentNotesSubAgentAndTransport)
{
    // A closing day, a 300-character note and sub-agent "LV", all of which the proposal must
    // carry.
    db().exec(QStringLiteral("UPDATE Cliente SET GGChiusura = 'Lunedì', Note = ?, CodSubAge = 'LV' WHERE IdCliente = ?"),
              {QString(300, u'n'), idCli});
    // Any destination row makes hasDeliveryPlaces true.
    db().exec(QStringLiteral("INSERT INTO DestCliente (IdCliente, Destinaz) VALUES (?, 'Magazzino')"), {idCli});
    // Earlier orders: the latest has a payment no longer in the list; a later one of another principal.
    imported(10, idMand, QStringLiteral("2019-03-01"), 1, QStringLiteral("O"),
             {{QStringLiteral("Pagamento"), QStringLiteral("60 gg d.f.")}, {QStringLiteral("IdTrasp"), 5},
              {QStringLiteral("Trasporto"), QStringLiteral("Corriere")}, {QStringLiteral("CostoTrasporto"), 10},
              {QStringLiteral("CostoTrasportoIvato"), 12.2}});
    imported(11, idMand, QStringLiteral("2019-06-01"), 2, QStringLiteral("O"),
             {{QStringLiteral("Pagamento"), QStringLiteral("Contanti")}, {QStringLiteral("IdTrasp"), 6},
              {QStringLiteral("Trasporto"), QStringLiteral("Vettore")}, {QStringLiteral("CostoTrasporto"), 20},
              {QStringLiteral("CostoTrasportoIvato"), 24.4}});
    imported(12, otherMand, QStringLiteral("2019-08-01"), 1, QStringLiteral("O"), {{QStringLiteral("Pagamento"), QStringLiteral("30 gg d.f.")}});

    // Discounts come from ClienteDitta (10, 5, 0); the payment is the "60 gg d.f." of the earlier
    // order because the latest order's payment is not in the list, while transport comes from the
    // latest idMand order, not from the later order of otherMand.
    orders::ClientProposal p = orders::clientProposal(db(), idCli, idMand, 0, true);
    ASSERT_TRUE(p.discounts.has_value());
    EXPECT_EQ(*p.discounts, (std::array<double, 3>{10, 5, 0}));
    EXPECT_EQ(p.pagamento, QStringLiteral("60 gg d.f."));
    EXPECT_EQ(p.transport.trasporto, QStringLiteral("Vettore"));
    EXPECT_EQ(p.transport.costoIvato, Money::fromInt(24) + *Money::parse(QStringLiteral("0.4")));
    EXPECT_EQ(p.codSubAge.toString(), QStringLiteral("LV"));
    EXPECT_TRUE(p.hasDeliveryPlaces);
    const QString closing = QStringLiteral("*** GIORNO DI CHIUSURA Lunedì ***\r\n");
    // The closing-day line comes first and the notes follow, cut to 250 characters; with false
    // only the closing-day line is proposed.
    EXPECT_EQ(p.annotazioni, QString(closing + QString(300, u'n')).left(250));
    EXPECT_EQ(orders::clientProposal(db(), idCli, idMand, 0, false).annotazioni, closing);

    // The order itself is not "another order"; without one the payment is empty and no transport.
    p = orders::clientProposal(db(), idCli, otherMand, 12, false);
    EXPECT_FALSE(p.discounts.has_value());
    EXPECT_EQ(p.pagamento, QString());
    EXPECT_EQ(p.transport.idTrasp.toInt(), 0);
    EXPECT_EQ(p.transport.trasporto, QString());
    EXPECT_EQ(p.transport.costoIvato, Money());

    ValuesRecord header({{QStringLiteral("Sc1Cli"), 7}, {QStringLiteral("Pagamento"), QStringLiteral("Vecchio")}});
    // Absent discounts leave Sc1Cli as it was, while the empty payment still overwrites "Vecchio".
    p.applyTo(header);
    EXPECT_EQ(header.value(QStringLiteral("Sc1Cli")).toInt(), 7);   // no discounts at that principal: kept
    EXPECT_EQ(header.text(QStringLiteral("Pagamento")), QString());
}

TEST_F(OrderHeader, PrincipalTransportAndFinancialDiscountChoices)
{
    // These are the Ind_Omaggio and Note_Piede given to the first principal in SetUp.
    const orders::PrincipalProposal principal = orders::principalProposal(db(), idMand);
    EXPECT_EQ(principal.indOmaggio.toString(), QStringLiteral("Omaggio Uno"));
    EXPECT_EQ(principal.notePiede.toString(), QStringLiteral("Porto franco"));

    // Cost 10.25 at VAT 22 is 12.505, which rounds half away from zero to 12.51; the description
    // keeps its spaces in the values but is trimmed in the list text.
    db().exec(QStringLiteral("INSERT INTO ClienteTraspOrd (IdCli, IdMan, TrasportoOrd, CostoTraspOrd, IvaCostoTraspOrd) "
                             "VALUES (?, ?, ' Corriere espresso ', 10.25, 22)"),
              {idCli, idMand});
    const orders::TransportValues t = orders::transportChoice(db(), db().lastInsertId());
    EXPECT_EQ(t.trasporto, QStringLiteral(" Corriere espresso "));
    EXPECT_EQ(t.costoIvato, *Money::parse(QStringLiteral("12.51")));   // 12.505 half away from zero
    EXPECT_EQ(orders::transportListText(t.trasporto, t.costo), QStringLiteral("Corriere espresso (€ 10,25)"));

    db().exec(QStringLiteral("INSERT INTO ScontiFinanziari (D_ScontoFin, P_ScontoFin) VALUES ('Rimessa diretta', 2)"));
    // Looked up by description; an unknown description gives no value rather than 0.
    EXPECT_EQ(orders::financialDiscount(db(), QStringLiteral("Rimessa diretta")), 2.0);
    EXPECT_FALSE(orders::financialDiscount(db(), QStringLiteral("Altro")).has_value());
}

TEST_F(OrderHeader, SubAgentRateOfTheOrder)
{
    // Rate 3 comes from the SubRivova_Ditte link made in SetUp; "--" and a null code both mean no
    // sub-agent, so no rate.
    EXPECT_EQ(orders::provvSubAge(db(), idMand, QStringLiteral("LV")), 3.0);
    EXPECT_FALSE(orders::provvSubAge(db(), otherMand, QStringLiteral("LV")).has_value());   // no rate at that principal
    EXPECT_FALSE(orders::provvSubAge(db(), idMand, QStringLiteral("--")).has_value());
    EXPECT_FALSE(orders::provvSubAge(db(), idMand, QVariant()).has_value());
}

} // namespace
