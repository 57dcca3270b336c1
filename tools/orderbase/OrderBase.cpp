/*
 * Generates years of orders over the principals that have articles and over all clients. It reads
 * the articles grouped by principal and the client keys, makes sure the sub-agents, payment terms
 * and financial discount exist, and then writes each year's headers and rows through two prepared
 * inserts in one transaction. Every value comes from one seeded source, drawn in a fixed order.
 * The order key continues past existing orders, and the counter is saved before each year commits.
 */
#include "orderbase/OrderBase.h"

#include "app/Settings.h"
#include "core/Random.h"
#include "principalbase/GeneratedRows.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Statement.h"
#include "orders/OrderLine.h"
#include "masterdata/OrderRowSink.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace orderbase {

namespace {

struct Article {
    QString code;
    QString season;
    QString unit;
    core::Money price;
    std::array<double, 3> discounts{};
    int sconto4 = 0;
    double vat = 0;
    double agentRate = 0;
    double subAgentRate = 0;
    bool perWeight = false;
    double weight = 0;
    core::Money excise;
};

// Built only from article rows, so a principal without articles never appears here.
struct Principal {
    qint64 id = 0;
    std::vector<Article> articles;
};

const QStringList kSubAgents{QStringLiteral("SG1"), QStringLiteral("SG2"), QStringLiteral("SG3")};
const QStringList kPayments{QStringLiteral("Rimessa diretta"), QStringLiteral("30 gg d.f."), QStringLiteral("60 gg d.f.")};
const QString kFinancial = QStringLiteral("Pagamento anticipato 2%");

// Principals come out in IdMand order and articles in IdArticolo order, so the same random index
// picks the same article over the same data; the hash maps a principal's id to its slot in the
// vector.
std::vector<Principal> loadPrincipals(db::Database& db)
{
    std::vector<Principal> principals;
    QHash<qint64, size_t> index;
    db.forEach(QStringLiteral("SELECT IdMand, CodiceArticolo, Stagione, UM, PrezzoUnitario, Sconto1, Sconto2, Sconto3, Sconto4, "
                              "AliquotaIVA, ProvvProdotto, ProvvProdottoSub, FlagPeso, PesoProdotto, Accisa "
                              "FROM Articoli ORDER BY IdMand, IdArticolo"),
               {}, [&](const db::Statement& st) {
                   const qint64 id = st.value(0).toLongLong();
                   if (!index.contains(id)) {
                       index.insert(id, principals.size());
                       principals.push_back({id, {}});
                   }
                   Article a;
                   a.code = st.value(1).toString();
                   a.season = st.value(2).toString();
                   a.unit = st.value(3).toString();
                   a.price = core::Money::fromDb(st.value(4));
                   a.discounts = {st.value(5).toDouble(), st.value(6).toDouble(), st.value(7).toDouble()};
                   a.sconto4 = st.value(8).toInt();
                   a.vat = st.value(9).toDouble();
                   a.agentRate = st.value(10).toDouble();
                   a.subAgentRate = st.value(11).toDouble();
                   // Only the flag value V counts as sold by weight; any other value, null
                   // included, gives false.
                   a.perWeight = st.value(12).toString() == QLatin1String("V");
                   a.weight = st.value(13).toDouble();
                   a.excise = core::Money::fromDb(st.value(14));
                   principals[index.value(id)].articles.push_back(std::move(a));
                   return true;
               });
    return principals;
}

void addLookups(db::Database& db, const std::vector<Principal>& principals)
{
    db::Transaction tx(db);
    // The key is read back by code after the insert, so it is found whether the row was just added
    // or already there. The rate at every principal is 2 + s (2, 3 and 4), the same value the
    // order loop passes as the sub-agent rate.
    for (int s = 0; s < kSubAgents.size(); ++s) {
        db.exec(QStringLiteral("INSERT OR IGNORE INTO SubRivova (SubAgente, CodSubAgente) VALUES (?, ?)"),
                {QStringLiteral("Subagente generato %1").arg(s + 1), kSubAgents.at(s)});
        const QVariant idAgente = db.scalar(QStringLiteral("SELECT IdAgente FROM SubRivova WHERE CodSubAgente = ?"), {kSubAgents.at(s)});
        for (const Principal& p : principals)
            db.exec(QStringLiteral("INSERT OR IGNORE INTO SubRivova_Ditte (IdAgente, IdMand, ProvDitta, CodSubAgente) VALUES (?, ?, ?, ?)"),
                    {idAgente, p.id, 2 + s, kSubAgents.at(s)});
    }
    for (const QString& payment : kPayments)
        db.exec(QStringLiteral("INSERT OR IGNORE INTO TipoScadenze (Scadenza) VALUES (?)"), {payment});
    db.exec(QStringLiteral("INSERT OR IGNORE INTO ScontiFinanziari (D_ScontoFin, P_ScontoFin) VALUES (?, 2)"), {kFinancial});
    tx.commit();
}

QString headerSql()
{
    // Flg_Contab, ScontoCli, Sc3Cli, IdDest and the transport costs are fixed in the SQL; the 15
    // placeholders take, in order, the values bound in fillOrderBase.
    return QStringLiteral(
        "INSERT INTO TestaOrdine (CodOrd, DataOrd, DataCons, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, FlagInviato, DataTrasm, Flg_Contab, "
        "ScontoCli, Sc1Cli, Sc2Cli, Sc3Cli, D_SCFin, P_SCFin, Pagamento, IdDest, CodSubAge, Ind_Omaggio, CostoTrasporto, "
        "CostoTrasportoIvato) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 0, ?, ?, 0, ?, ?, ?, 0, ?, '< Omaggio >', 0, 0)");
}

QString rowSql()
{
    // PrzUn and PrzListino both receive the article price, and the offer and commission-difference
    // columns are fixed; the 29 placeholders follow the order of the row insertRow call.
    return QStringLiteral(
        "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, UnMis, Qta, QtaEvasa, FlagConf, PrzUn, PrzListino, PrzOfferta, "
        "FlagOfferta, Sc1, Sc2, Sc3, Sc4, ScontoProv, DiffProvv, ProvvDitta, ProvvAge, AliIVA, AccisaArt, FlagPeso, PesoProdotto, "
        "FlagSC, UniRiga, TotArt, TotArtIvato, TotAccisaArt, TotAccisaArtIvato, TotProvv, TotProvvAge, TotArtE, TotProvvE, TotProvvEAge) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 'C', ?, ?, 0, 'N', ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, 'S', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

} // namespace

void fillOrderBase(db::Database& db, const Options& options)
{
    const std::vector<Principal> principals = loadPrincipals(db);
    std::vector<qint64> clients;
    db.forEach(QStringLiteral("SELECT IdCliente FROM Cliente ORDER BY IdCliente"), {}, [&clients](const db::Statement& st) {
        clients.push_back(st.value(0).toLongLong());
        return true;
    });
    // Checked before any look-up is written, so a database without clients or articles is left
    // unchanged.
    if (principals.empty() || clients.empty())
        throw db::Error(QStringLiteral("Servono clienti e ditte con articoli per generare gli ordini."));
    addLookups(db, principals);

    const int decimals = app::ParametriVex::load(db).unitPriceDecimals();
    const std::unique_ptr<core::RandomSource> random = core::seededRandom(options.seed);
    // Adding, removing or reordering any draw changes every row written after it.
    const auto pick = [&random](std::uint32_t bound) { return random->bounded(bound); };
    // Starts after both the stored counter and the highest existing order code, so new keys
    // collide with neither. With empty tables both read as 0 and the first key is 1.
    qint64 key = std::max(db.scalar(QStringLiteral("SELECT Max(PrgOrd) FROM Progressivi")).toLongLong(),
                          db.scalar(QStringLiteral("SELECT Max(CodOrd) FROM TestaOrdine")).toLongLong());

    db::Statement header(db.handle(), headerSql());
    db::Statement row(db.handle(), rowSql());
    for (int year = options.lastYear - options.years + 1; year <= options.lastYear; ++year) {
        db::Transaction tx(db);
        const QDate first(year, 1, 1);
        const int days = first.daysInYear();
        // Per-principal numbers restart every year; a new entry defaults to 0, so the first number
        // is 1.
        QHash<qint64, int> numbers;
        const bool fulfilled = year < options.lastYear;
        for (int i = 0; i < options.ordersPerYear; ++i) {
            const Principal& principal = principals[pick(std::uint32_t(principals.size()))];
            const qint64 client = clients[pick(std::uint32_t(clients.size()))];
            // The dates never go backwards, so the per-principal numbers follow date order. For
            // example, with 20 000 orders in a 365-day year, order 10 000 falls on day 182, which
            // is 2 July. The product is taken in 64 bits.
            const QString date = first.addDays(qint64(i) * days / options.ordersPerYear).toString(Qt::ISODate);
            const bool quotation = pick(10) == 0;
            // The index draw happens only when the first draw is 0; otherwise the order has no
            // sub-agent (-1).
            const int subAgent = pick(5) == 0 ? int(pick(3)) : -1;
            const double sc1 = 5.0 * pick(3);
            const double sc2 = 2.0 * pick(2);
            const bool financial = pick(7) == 0;
            ++key;
            // A braced list is evaluated left to right, so the payment-term draw always comes
            // after the draws above.
            principalbase::insertRow(header, {key, date, date, principal.id, client, ++numbers[principal.id], quotation ? QStringLiteral("P") : QStringLiteral("O"),
                         fulfilled ? QStringLiteral("S") : QStringLiteral("N"), fulfilled ? QVariant(date) : QVariant(), sc1, sc2,
                         financial ? QVariant(kFinancial) : QVariant(), financial ? 2 : 0, kPayments.at(int(pick(3))),
                         subAgent < 0 ? QVariant() : QVariant(kSubAgents.at(subAgent))});

            // The sub-agent rate is the same 2 + index that addLookups stored; it stays empty when
            // no sub-agent was drawn.
            orders::LineHeader lineHeader{sc1, sc2, 0, subAgent < 0 ? std::nullopt : std::optional<double>(2 + subAgent)};
            QSet<qint64> uniRighe;
            for (int r = 0; r < options.rowsPerOrder; ++r) {
                const Article& a = principal.articles[pick(std::uint32_t(principal.articles.size()))];
                const double qta = 1 + pick(12);
                const masterdata::RowCommission rates = masterdata::rowCommission(lineHeader.provvSubAge, a.agentRate, a.subAgentRate);
                orders::LineInput in;
                in.przUn = a.price;
                in.qta = qta;
                // Past years are shipped in full; the last year has nothing shipped.
                in.qtaEvasa = fulfilled ? qta : 0;
                in.perWeight = a.perWeight;
                in.pesoProdotto = a.weight;
                in.sc1 = a.discounts[0];
                in.sc2 = a.discounts[1];
                in.sc3 = a.discounts[2];
                in.accisaArt = a.excise;
                in.aliIva = a.vat;
                in.provvDitta = rates.provvDitta;
                in.provvAge = rates.provvAge;
                const orders::LineValues v = orders::computeLine(in, lineHeader, decimals);
                qint64 uniRiga = 0;
                // Redraws until the value is non-zero and unused in this order, so UniRiga is
                // unique within an order.
                while (uniRiga == 0 || uniRighe.contains(uniRiga))
                    uniRiga = r + qint64(pick(999999));
                uniRighe.insert(uniRiga);
                principalbase::insertRow(row, {key, principal.id, a.code, a.season, a.unit, qta, in.qtaEvasa, a.price.toDb(), a.price.toDb(), in.sc1, in.sc2, in.sc3,
                          a.sconto4, rates.provvDitta, rates.provvAge, a.vat, a.excise.toDb(), a.perWeight ? QStringLiteral("V") : QStringLiteral("N"),
                          a.weight, uniRiga, v.costoArt.toDb(), v.costoArtIvato.toDb(), v.tAccisaArt.toDb(), v.tAccisaArtIvato.toDb(),
                          v.provvigione.toDb(), v.provvigioneAge.toDb(), v.costoArtE.toDb(), v.provvigioneE.toDb(), v.provvigioneEAge.toDb()});
            }
        }
        // Saved inside the year's transaction, so a committed counter always matches the last
        // committed key.
        db.exec(QStringLiteral("UPDATE Progressivi SET PrgOrd = ?"), {key});
        tx.commit();
    }
}

} // namespace orderbase
