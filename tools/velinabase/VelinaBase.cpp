/*
 * Generates years of veline over the principals and clients already in the database. It reads
 * their keys, the payment-term keys and each principal's agent rate, and links two sub-agents to
 * every principal. Then, year by year, it fills headers and rows through two prepared statements
 * reused for the whole run, committing once per year. Row totals and commission shares come from
 * the commissions arithmetic. One seeded random source drives every choice, so adding or
 * reordering any call to pick shifts every later row.
 */
#include "velinabase/VelinaBase.h"

#include "commissions/VelinaAmounts.h"
#include "commissions/VelinaCommission.h"
#include "core/Random.h"
#include "principalbase/GeneratedRows.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Statement.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <memory>
#include <vector>

namespace velinabase {

namespace {

const QStringList kSubAgents{QStringLiteral("SV1"), QStringLiteral("SV2")};

// Each sub-agent is inserted or ignored, and its IdAgente is then read back by its code, so a
// rerun finds the existing row instead of duplicating it. SV1 is linked with a rate of 2 and SV2
// with 3.
void addSubAgents(db::Database& db, const std::vector<qint64>& principals)
{
    db::Transaction tx(db);
    for (int s = 0; s < kSubAgents.size(); ++s) {
        db.exec(QStringLiteral("INSERT OR IGNORE INTO SubRivova (SubAgente, CodSubAgente) VALUES (?, ?)"),
                {QStringLiteral("Subagente veline %1").arg(s + 1), kSubAgents.at(s)});
        const QVariant idAgente = db.scalar(QStringLiteral("SELECT IdAgente FROM SubRivova WHERE CodSubAgente = ?"), {kSubAgents.at(s)});
        for (const qint64 p : principals)
            db.exec(QStringLiteral("INSERT OR IGNORE INTO SubRivova_Ditte (IdAgente, IdMand, ProvDitta, CodSubAgente) VALUES (?, ?, ?, ?)"),
                    {idAgente, p, 2 + s, kSubAgents.at(s)});
    }
    tx.commit();
}

} // namespace

void fillVelinaBase(db::Database& db, const Options& options)
{
    const std::vector<qint64> principals = principalbase::keys(db, QStringLiteral("SELECT Idmand FROM Mandante ORDER BY Idmand"));
    const std::vector<qint64> clients = principalbase::keys(db, QStringLiteral("SELECT IdCliente FROM Cliente ORDER BY IdCliente"));
    // Every velina indexes both lists, so an empty table stops the run before anything is written.
    if (principals.empty() || clients.empty())
        throw db::Error(QStringLiteral("Servono clienti e ditte per generare le veline."));
    addSubAgents(db, principals);
    // This list may be empty; the header then gets a null IdTipScad.
    const std::vector<qint64> terms = principalbase::keys(db, QStringLiteral("SELECT IdTpScad FROM TipoScadenze ORDER BY IdTpScad"));
    QHash<qint64, double> principalRates;
    db.forEach(QStringLiteral("SELECT Idmand, ProvvDittaAgente FROM Mandante"), {}, [&principalRates](const db::Statement& st) {
        principalRates.insert(st.value(0).toLongLong(), st.value(1).toDouble());
        return true;
    });

    const std::unique_ptr<core::RandomSource> random = core::seededRandom(options.seed);
    const auto pick = [&random](std::uint32_t bound) { return random->bounded(bound); };
    static const double kRates[] = {22, 10, 4};

    db::Statement header(db.handle(), QStringLiteral("INSERT INTO TestaVeline (IdMand, IdCli, NumVelina, DataVelina, FlagSaldata, IdTipScad, "
                                                     "CodSubAge, FlagIvaMan, Flag_Provv_Pag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement row(db.handle(), QStringLiteral("INSERT INTO RigheVelina (DescrVelina, RifOrd, DataRifOrd, ImpVel, ScFin, AliIva, "
                                                  "Trasp_Costi_Ivati, ImpVelTot, DataScad, DataPag, ImpVelSaldato, ProvvVel, ImpVelIva, "
                                                  "ImpTotVelScFin, IdVelina, ProvvVelAge, ProvvVelSubAge, Flag_Sped_Incasso, UniRiga) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?)"));
    // With the defaults (lastYear 2019, 10 years) this runs from 2010 to 2019.
    for (int year = options.lastYear - options.years + 1; year <= options.lastYear; ++year) {
        db::Transaction tx(db);
        const QDate first(year, 1, 1);
        const int days = first.daysInYear();
        const bool past = year < options.lastYear;
        // Numbers restart each year and count per principal: a principal's first velina of a year
        // gets "1".
        QHash<qint64, int> numbers;
        for (int i = 0; i < options.velinePerYear; ++i) {
            const qint64 principal = principals[pick(std::uint32_t(principals.size()))];
            const qint64 client = clients[pick(std::uint32_t(clients.size()))];
            // The 64-bit product spreads veline evenly over the year: with 3 000 veline in a
            // 365-day year, velina 1500 gets 1500 * 365 / 3000 = 182 days, which is 2 July.
            const QDate date = first.addDays(qint64(i) * days / options.velinePerYear);
            // -1 means no sub-agent; otherwise 0 or 1 indexes kSubAgents.
            const int subAgent = pick(5) == 0 ? int(pick(2)) : -1;
            const bool automatic = pick(10) != 0;
            const QVariant code = subAgent < 0 ? QVariant() : QVariant(kSubAgents.at(subAgent));
            commissions::CommissionRates rates;
            rates.principal = principalRates.value(principal);
            rates.hasSubAgent = subAgent >= 0;
            // This rate matches the ProvDitta that addSubAgents wrote for the same sub-agent.
            if (rates.hasSubAgent)
                rates.subAgent = 2.0 + subAgent;
            // FlagSaldata marks every velina of a past year. Flag_Provv_Pag is set only on some
            // past veline, decided by one more draw.
            principalbase::insertRow(header, {principal, client, QString::number(++numbers[principal]), date.toString(Qt::ISODate), past ? 1 : 0,
                         terms.empty() ? QVariant() : QVariant(terms[pick(std::uint32_t(terms.size()))]), code, automatic ? 1 : 0,
                         past && pick(2) == 0 ? 1 : 0});
            // This is read right after the header insert and before any row insert, so it is this
            // velina's key.
            const qint64 idVelina = db.lastInsertId();
            for (int r = 0; r < options.rowsPerVelina; ++r) {
                commissions::VelinaRowInput in;
                in.impVel = core::Money::fromUnits(qint64(100 + pick(4900)) * 10000 + qint64(pick(100)) * 100);
                in.scFin = pick(4) == 0 ? 2 : 0;
                in.aliIva = kRates[pick(3)];
                in.traspCostiIvati = pick(6) == 0 ? core::Money::fromInt(10) : core::Money();
                in.automaticVat = true;
                const commissions::VelinaRowTotals t = commissions::rowTotals(in);
                // Rows of past years are always paid; in the last year a draw decides.
                const bool paid = past || pick(2) == 0;
                // Each row falls due 30 days after the previous one: row 0 after 30 days, row 1
                // after 60.
                const QDate due = date.addDays(30 * (r + 1));
                QVariant saldato;
                QVariant provv;
                QVariant provvAge;
                QVariant provvSub;
                if (paid) {
                    saldato = t.impVelTot.toDb();
                    const auto shares = commissions::calcoloProvvigioneVelina({t.impVelTot, in.traspCostiIvati, in.aliIva, in.scFin}, rates);
                    // If no shares come back, a paid row keeps null commission columns.
                    if (shares) {
                        provv = shares->provvVel.toDb();
                        provvAge = shares->provvVelAge.toDb();
                        provvSub = shares->provvVelSubAge.toDb();
                    }
                }
                principalbase::insertRow(row, {QStringLiteral("Rif. Ord. n° %1 (iva %2%)").arg(i + 1).arg(in.aliIva), i + 1, date.toString(Qt::ISODate),
                          in.impVel.toDb(), in.scFin, in.aliIva, in.traspCostiIvati.toDb(), t.impVelTot.toDb(), due.toString(Qt::ISODate),
                          paid ? QVariant(due.toString(Qt::ISODate)) : QVariant(), saldato, provv, t.tIvato.toDb(), t.totScFin.toDb(),
                          idVelina, provvAge, provvSub, qint64(r) + qint64(pick(999999))});
            }
        }
        // Each year's headers and rows are committed together, so one year is written in a single
        // transaction.
        tx.commit();
    }
}

} // namespace velinabase
