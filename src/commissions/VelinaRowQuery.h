#pragma once
// The velina-row query of the veline print panel: one row per velina row chosen by a period on one of
// three dates, a principal, a client, a zone, the paid state and the sub-agent choice, with the
// commission column of that choice. The payment schedules, the annual turnover, the commission
// statistics and the remittance lists all read their rows through it.
//
//   VelinaRowOptions o;
//   o.start = QDate(2019, 1, 1); o.end = QDate(2019, 12, 31);
//   o.idMand = 101;                                    // one principal; null = all
//   o.subAgent = FiltroSubAgente::agente();            // the agent's own veline, his share
//   if (const QString refusal = o.refusal(); !refusal.isEmpty()) ...
//   const VelinaRowQuery q = velinaRowQuery(o);        // q.sql with "?", q.params in order
//
// Columns, in this order: IdMand, Ditta, IdCli, Cliente ("code - name", or the name alone),
// NumVelina, FlagSaldata, DataVelina, ImpVelTot, ImpVelSaldato, ImpVel, Note, StampoNote ("S"/"N"),
// ProvvVel (the commission of the sub-agent choice), DataScad, DataPag, CodSubAge, SubAgente, Zona,
// Avere (ImpVelTot - ImpVelSaldato), IdVelina, PrgVelina. Empty amounts (a row without payment yet)
// read as 0, so that they count in totals, in what is still due and in the overdue test.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace db {
class Database;
}

namespace commissions {

// Whose documents: every one ("Tutti"; "Agente e SubRivova" in the order statistics), the agent's own
// ("Agente": no sub-agent, in any of its spellings), every sub-agent's ("Tutti i SubRivova"), or one
// sub-agent's (his name). The veline also take the commission share of the choice from it. The order
// statistics read "Tutti i SubRivova" as the codes that SubRivova holds now (`codes`, read at each run);
// without codes it means any sub-agent code at all.
struct FiltroSubAgente {
    enum class Choice { Tutti, Agente, TuttiSubRivova, SubAgente };

    Choice choice = Choice::Tutti;
    QString name;        // the sub-agent's name (SubAgente)
    QString code;        // and code (CodSubAgente)
    QStringList codes;   // "Tutti i SubRivova" of the order statistics: the codes of SubRivova

    static FiltroSubAgente tutti() { return {}; }
    static FiltroSubAgente agente() { return {Choice::Agente, {}, {}, {}}; }
    static FiltroSubAgente tuttiSubRivova(const QStringList& codes = {}) { return {Choice::TuttiSubRivova, {}, {}, codes}; }
    static FiltroSubAgente subAgente(const QString& name, const QString& code) { return {Choice::SubAgente, name, code, {}}; }

    // The panel's choice: "Tutti", or "Selezione" with the combo's text: "Agente", "Tutti i SubRivova"
    // or a sub-agent's name, whose code is looked up (with equal names the first in name order). With
    // "Selezione" and no text the choice stays "Tutti" and `missing` is set.
    static FiltroSubAgente fromPanel(db::Database& db, bool selezione, const QString& text, bool* missing = nullptr);

    // The order statistics' choice (CBAgeSubAge): "Agente", "Tutti i SubRivova" (with the codes of
    // SubRivova, read now), "Agente e SubRivova" or a sub-agent's name (with equal names the first in
    // name order).
    static FiltroSubAgente fromStatCombo(db::Database& db, const QString& text);

    // The WHERE term (" AND ...", empty for "Tutti") on the veline's TestaVeline.CodSubAge, or on
    // `column` (a column the program names, such as "TestaOrdine.CodSubAge"); its values appended to
    // `params`.
    QString whereTerm(QVariantList& params) const;
    QString whereTerm(const QString& column, QVariantList& params) const;
    // The commission column, aliased ProvvVel.
    QString commissionColumn() const;
    // "Agente e SubRivova", "Agente", "Tutti i SubRivova" or the name: the subject of the subtitles.
    QString subject() const;
};

inline const QString kComboAgente = QStringLiteral("Agente");
inline const QString kComboTuttiSubRivova = QStringLiteral("Tutti i SubRivova");
inline const QString kComboAgenteESubRivova = QStringLiteral("Agente e SubRivova");

// The date the period applies to: "Data Documento", "Data Scadenza pag.", "Data Pagamento".
enum class VelinaDate { Documento, Scadenza, Pagamento };
// "Tutte", "Saldate", "Non Saldate".
enum class VelinaState { Tutte, Saldate, NonSaldate };
// "Ditte" (principal, then client) or "Clienti" (client, then principal).
enum class VelinaGrouping { Ditte, Clienti };

struct VelinaRowOptions {
    QDate start;
    QDate end;
    VelinaDate date = VelinaDate::Documento;
    bool singlePrincipal = false;
    QVariant idMand;                 // the principal of "Singola"; null when none chosen
    bool singleClient = false;
    QVariant idCli;
    QString zona;                    // empty = "Tutte"
    VelinaState state = VelinaState::Tutte;
    FiltroSubAgente subAgent;
    bool subAgentMissing = false;    // "Selezione" without a sub-agent
    bool printNotes = false;         // "Stampa con Note"
    VelinaGrouping grouping = VelinaGrouping::Ditte;
    bool clientNameOnly = false;     // Cliente is the name alone (the annual turnover)

    // The checks before the query, in order: the period, "Singola" without a principal, without a
    // client, "Selezione" without a sub-agent. The first refusal, or "".
    QString refusal() const;
};

struct VelinaRowQuery {
    QString sql;
    QVariantList params;
};

VelinaRowQuery velinaRowQuery(const VelinaRowOptions& options);

// The zones of the panel's list: every zone of a client, by name, without empty ones.
QStringList clientZones(db::Database& db);
// The sub-agents of the panel's combo: the two fixed items, then every name in name order.
QStringList subAgentComboItems(db::Database& db);

} // namespace commissions
