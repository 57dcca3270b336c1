/*
 * Builds the shared database state for the order tests and gives helpers that add articles, orders
 * and rows through the order model and read stored values back. SetUp creates two principals, a
 * client with discounts 10, 5 and 0 at the first principal, a sub-agent "LV" with rate 3 at the
 * first principal only, and two payment terms. It constructs the model last, on the context's
 * clock and random source, so every helper that calls model() needs SetUp to have run. A principal
 * argument of 0 means the first principal, and caller field hashes override the defaults key by
 * key.
 */
#include "OrderFixture.h"

#include "db/Database.h"
#include "principals/ArticleRules.h"
#include "principals/PrincipalRules.h"

namespace orders_test {

void OrderFixture::SetUp()
{
    c.connected();
    idMand = principals::createPrincipal(db(), {{QStringLiteral("CodDitta"), QStringLiteral("D1")},
                                                {QStringLiteral("RagioneSociale"), QStringLiteral("Ditta Uno Spa")},
                                                {QStringLiteral("Prov"), QStringLiteral("BO")},
                                                {QStringLiteral("ProvvDittaAgente"), 8},
                                                {QStringLiteral("Ind_Omaggio"), QStringLiteral("Omaggio Uno")},
                                                {QStringLiteral("Note_Piede"), QStringLiteral("Porto franco")}});
    otherMand = principals::createPrincipal(db(), {{QStringLiteral("CodDitta"), QStringLiteral("D2")},
                                                   {QStringLiteral("RagioneSociale"), QStringLiteral("Ditta Due Spa")},
                                                   {QStringLiteral("Prov"), QStringLiteral("MI")}});
    db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C1', 'Bar Centrale')"));
    // Read straight after the client insert, so it is the client's key; any insert in between
    // would change what lastInsertId returns.
    idCli = db().lastInsertId();
    db().exec(QStringLiteral("INSERT INTO ClienteDitta (IdCli, IdMan, CodCliDitta, Sc1Cli, Sc2Cli, Sc3Cli) VALUES (?, ?, 'X1', 10, 5, 0)"),
              {idCli, idMand});
    db().exec(QStringLiteral("INSERT INTO SubRivova (SubAgente, CodSubAgente) VALUES ('Luigi Verdi', 'LV')"));
    // The parameter list is built before exec runs, so lastInsertId here is the SubRivova row just
    // inserted; the link gives "LV" the rate 3 at idMand and at no other principal.
    db().exec(QStringLiteral("INSERT INTO SubRivova_Ditte (IdAgente, IdMand, ProvDitta, CodSubAgente) VALUES (?, ?, 3, 'LV')"),
              {db().lastInsertId(), idMand});
    db().exec(QStringLiteral("INSERT INTO TipoScadenze (Scadenza) VALUES ('30 gg d.f.'), ('60 gg d.f.')"));
    // Created after the data because the helpers and tests use it on this database; model_ owns it
    // for the fixture's lifetime.
    model_ = std::make_unique<orders::OrderModel>(db(), c.clock, *c.random);
}

void OrderFixture::article(const QString& code, int stockValue, const QVariantHash& fields, qint64 principal)
{
    QVariantHash values{{QStringLiteral("CodiceArticolo"), code},
                        {QStringLiteral("DesArticolo"), QString(QStringLiteral("Articolo ") + code)},
                        {QStringLiteral("UM"), QStringLiteral("PZ")},
                        {QStringLiteral("PrezzoUnitario"), 10.0},
                        {QStringLiteral("Giacenza"), stockValue}};
    // insert replaces an existing key, so `fields` win over the defaults above, for example a
    // different PrezzoUnitario or Giacenza.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        values.insert(it.key(), it.value());
    // A principal of 0 selects idMand, so 0 cannot name a real principal here.
    principals::insertArticle(db(), principal ? principal : idMand, values);
}

int OrderFixture::stock(const QString& code, const QString& season, qint64 principal)
{
    // The season defaults to the one row() puts on rows, so stock() reads the article that
    // appended rows refer to.
    return db().scalar(QStringLiteral("SELECT Giacenza FROM Articoli WHERE IdMand = ? AND CodiceArticolo = ? AND Stagione = ?"),
                       {principal ? principal : idMand, code, season})
        .toInt();
}

qint64 OrderFixture::order(int number, const QVariantHash& fields)
{
    // The caller's fields are applied afterwards, so order(3, {{"IdMand", otherMand}}) makes an
    // order of the second principal.
    QVariantHash values{{QStringLiteral("IdMand"), idMand}, {QStringLiteral("IdCli"), idCli}, {QStringLiteral("NOrd_Ditta"), number}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        values.insert(it.key(), it.value());
    const orders::HeaderResult r = model().createHeader(values);
    // EXPECT rather than ASSERT, so the test goes on; the refusal text is printed, and r.codOrd is
    // returned whatever the outcome.
    EXPECT_TRUE(r.saved()) << (r.refusal ? r.refusal->text.toStdString() : std::string());
    return r.codOrd;
}

orders::NewOrderRow OrderFixture::row(const QString& code, double qta, double price)
{
    orders::NewOrderRow r;
    r.codArt = code;
    r.stagione = QStringLiteral("Art. non Stagionale");
    r.unMis = QStringLiteral("PZ");
    r.qta = qta;
    r.przUn = core::Money::fromDouble(price);
    // The list price equals the unit price and VAT is 22; discounts and commission rates stay at
    // the struct's own defaults.
    r.przListino = r.przUn;
    r.aliIva = 22;
    return r;
}

qint64 OrderFixture::append(qint64 codOrd, const orders::NewOrderRow& r)
{
    const orders::RowResult result = model().appendRow(codOrd, r);
    EXPECT_TRUE(result.saved());
    return result.prgRiga;
}

QVariant OrderFixture::rowValue(qint64 prgRiga, const QString& field)
{
    // `field` is spliced into the SQL text, so it must be a column name; only the row key goes as
    // a bound parameter.
    return db().scalar(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM RigheOrdine WHERE PrgRiga = ?"), {prgRiga});
}

QVariant OrderFixture::headerValue(qint64 codOrd, const QString& field)
{
    return db().scalar(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM TestaOrdine WHERE CodOrd = ?"), {codOrd});
}

int OrderFixture::count(const QString& sql, const QVariantList& params)
{
    // Meant for Count(*) queries; the single scalar is converted to int.
    return db().scalar(sql, params).toInt();
}

} // namespace orders_test
