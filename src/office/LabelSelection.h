#pragma once
// The clients of the labels window: those with orders in a period (and an ordered value in a range),
// or those of the master data, narrowed by zone, client type, postal code and province; one row per
// contact of the client (a client without contacts gives one row with no contact and no e-mail).
// Clients without a client type are not listed. Every value is bound.
//
//   LabelFilter f;
//   f.zone = "Nord";
//   if (const QString refusal = orderedClientsRefusal(f); refusal.isEmpty())
//       query.setQuery(orderedClientsQuery(f).sql, orderedClientsQuery(f).params);
//
// What is printed and exported is copied first into a table in memory with the fields below, in
// this order, and the labels, the workbook and the address list are read from it.

#include "core/Money.h"
#include "db/Dataset.h"
#include "db/Field.h"
#include "office/ExpenseSelection.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

namespace db {
class Database;
}

namespace office {

enum class LabelSort { None, ByName, ByOrderedValue };   // "", "Ragione Sociale", "Storico Ordinato"

struct LabelFilter {
    // The four lists; an empty text leaves its term out.
    QString zone;
    QString clientType;   // TipoCliente.DesTipoCliente
    QString cap;
    QString province;
    // The orders page only.
    QDate start;
    QDate end;
    core::Money minimum;   // "Valore ordinato compreso tra"
    core::Money maximum;   // "e"; both 0: any value from 0 up
    LabelSort sort = LabelSort::None;
};

// "Periodo selezionato non valido." or "Valori Ordinato non validi." (a minimum above the maximum,
// so also a minimum alone), else "".
QString orderedClientsRefusal(const LabelFilter& filter);

// Columns: RagioneSociale, Indirizzo, Cap, Località, Prov, Naz, StoricoOrdinato (orders only), Zona,
// IdTipoCliente, DesTipoCliente, cap_loc_prov ("CAP località (prov)"), Contatto, Email.
BoundQuery orderedClientsQuery(const LabelFilter& filter);
BoundQuery masterDataClientsQuery(const LabelFilter& filter);

// The choices of the four lists, each without empty values, in order.
struct LabelFilterChoices {
    QStringList zones;
    QStringList clientTypes;
    QStringList caps;
    QStringList provinces;
};
LabelFilterChoices labelFilterChoices(db::Database& db);

// The fields of the table in memory: kbmEtichette (with StoricoOrdinato) or kbmEtichAnag.
std::vector<db::FieldDef> labelTableFields(bool withOrderedValue);

// Empties `target` and copies into it the rows of `source` at the bookmarks given, field by field, in
// the order given. A row that cannot be stored is left out and named to `failed` (its client's name).
// Returns the rows copied.
int copyLabelRows(db::Dataset& source, const QList<db::Dataset::Bookmark>& rows, db::Dataset& target,
                  const std::function<void(const QString& client)>& failed);

// The six lines of the label of the current row: the title, the client's name, "C.A. " + the contact
// (an empty line without contact), the address, "CAP locality (province)", the country.
QStringList labelLines(const QString& title, db::Dataset& row);

// The e-mail addresses of the rows at the bookmarks (empty ones too, as empty texts).
QStringList emailsOf(db::Dataset& source, const QList<db::Dataset::Bookmark>& rows);

// The blind copies of the mass mail: the non-empty addresses of the master-data page's selection, then
// those of the orders page's; an address chosen on both pages is there twice.
QStringList blindCopies(const QStringList& masterDataEmails, const QStringList& orderEmails);

} // namespace office
