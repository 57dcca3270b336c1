#pragma once
// The quick article entry of the order window: the principal's articles in one list, found by code,
// bar code or description, priced at one of the five price lists, and appended to the open order one at
// a time through the order's row sink (which numbers and totals the row and lowers the stock only when
// the row is saved).
//
//   const std::unique_ptr<db::Dataset> list = quickEntryArticles(db, idMand, clock.today());
//   const QuickEntryEdits edits = quickEntryEdits(entry, PriceList::L3);   // what the edits show
//   sink.append(quickEntryRow(entry, PriceList::L3, edits, order.provvSubAge));
//
// Unlike the picker, prices and excise are taken as stored: no pack multiplier.

#include "core/Money.h"
#include "masterdata/OrderRowSink.h"
#include "orders/PickerLists.h"
#include "principals/PriceRule.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Database;
class Dataset;
}

namespace orders {

// The values of one entry of the list by field name.
using EntryValues = std::function<QVariant(const QString&)>;

// The articles of the principal in memory, by CodiceArticolo, with PrezzoOfferta replaced by the offer
// price while the offer runs `today` by the one price rule (PriceUse::QuickEntry: both days included,
// an offer price of 0 is no offer), else 0, and the column Offerta "N". Changes made to the list never
// reach Articoli.
std::unique_ptr<db::Dataset> quickEntryArticles(db::Database& db, qint64 idMand, const QDate& today);

// The price, quantity and three discounts the dialog's edits show for an entry at a level: the level's
// price and discounts (an empty discount stays empty), the entry's QtaMinima.
struct QuickEntryEdits {
    core::Money price;
    double qta = 0;
    std::array<std::optional<double>, 3> discounts{};
};
QuickEntryEdits quickEntryEdits(const EntryValues& entry, principals::PriceList level);

// The row of an entry at a level with the values the user left in the edits: the offer price when the
// entry has one (FlagOfferta "O"), else the edited price; PrzListino the edited price; discounts 1-3 the
// edited ones (empty as 0), Sconto4 the entry's whatever the level; the commission of the level split
// with the order's sub-agent (masterdata::rowCommission); the stock lowered when the row is saved.
masterdata::NewOrderRow quickEntryRow(const EntryValues& entry, principals::PriceList level, const QuickEntryEdits& edits,
                                      std::optional<double> provvSubAge);

// The season filter of a principal with sizes and colours: "Tutte" and the principal's seasons; the season
// of the principal's last stored order row is lastOrderedSeason (PickerLists.h).
inline const QString kAllSeasons = QStringLiteral("Tutte");
QStringList quickEntrySeasons(db::Database& db, qint64 idMand);
// The season to select: the last ordered one when it is in `items`, else "Tutte".
QString preselectedSeason(const QStringList& items, const QString& lastSeason);

// The warning of an insertion without code or description; none when both are there.
std::optional<QString> quickEntryMissing(const QString& code, const QString& description);

} // namespace orders
