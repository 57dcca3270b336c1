#pragma once
// "Ordina" of the article picker: the rows the user selected on the picker's lists become rows of the
// open order, tab by tab, through the order's row sink (masterdata/OrderRowSink.h), which numbers and
// totals each row and lowers the article's stock in the same transaction, only for a row it saved.
//
// A row is filled by the list it comes from:
//   price list      offer (PrezzoOfferta > 0): PrzUn = offer, "O", four discounts 0; else the list
//                   price with the list's discounts (as corrected) and Sconto4; PrzListino = list
//                   price; commissions by rule A (rowCommission with the list's sub-agent rate)
//   most-moved      the same with UltPrezzo as list price and the base discounts; rule B (the
//                   article's sub-agent rate is not read)
//   earlier order   the old line repeated with its prices, flags, discounts and rates
// and always ScontoProv 0, DiffProvv 0, QtaEvasa 0, FlagConf "C".
//
//   std::vector<PickerTab> tabs = ...;   // in the order of "Ordina"
//   const PickerInsertResult r = insertSelections(tabs, window.rowSink(), callbacks);

#include "db/Dataset.h"
#include "masterdata/OrderRowSink.h"
#include "principals/PriceRule.h"

#include <QtCore/QString>
#include <functional>
#include <optional>
#include <vector>

namespace orders {

enum class PickerListKind { PriceList, MostMoved, PastOrder };

// One tab of the picker with what the user selected on it.
struct PickerTab {
    PickerListKind kind = PickerListKind::PriceList;
    principals::PriceList list = principals::PriceList::Base;   // of a price list
    QString caption;                                            // of an order tab: "Ord. 12 - 15/03/2019"
    db::Dataset* rows = nullptr;
    QList<db::Dataset::Bookmark> selected;

    // The end of the question: "dal Listino Base ?", "dal Listino Art. Movimentati ?", "dal Listino 2 ?",
    // "da Ord. 12 - 15/03/2019 ?".
    QString source() const;
};

// The order row of one picker row, whose values `value` gives by field name.
masterdata::NewOrderRow pickerRow(const PickerTab& tab, const std::function<QVariant(const QString&)>& value,
                                  std::optional<double> provvSubAge);

// "Confermi inserimento N Articoli selezionati\r\n" + source
QString insertQuestion(const PickerTab& tab);
// The question when nothing is selected on any tab.
QString nothingSelectedQuestion();

struct PickerInsertSteps {
    std::function<bool(const QString& question)> confirm;        // Yes: the tab's rows go in
    std::function<void(int rows)> tabStarted;                    // the progress's maximum
    std::function<void(int index)> progress;                     // before each row is saved
    std::function<void(const QString& codArt, const QString& error)> failed;   // a row was not saved
};

struct PickerInsertResult {
    int inserted = 0;
    int failed = 0;
};

// What saving one picked row gave: its article code (for the failure message), whether it was saved
// and the technical text of a failure.
struct PickedRowSaved {
    QString code;
    bool saved = false;
    QString error;
};
// Saves the picked row of `tab` whose values `value` gives by field name.
using SavePickedRow = std::function<PickedRowSaved(const PickerTab& tab, const std::function<QVariant(const QString&)>& value)>;

// Every tab with a selection, in the order given: one question, then its selected rows in the list's
// order, each handed to `save`; a row that is not saved is reported and the next goes on.
PickerInsertResult insertSelectedRows(const std::vector<PickerTab>& tabs, const PickerInsertSteps& steps, const SavePickedRow& save);

// insertSelectedRows into the open order: each row appended to `sink`.
PickerInsertResult insertSelections(const std::vector<PickerTab>& tabs, masterdata::OrderRowSink& sink, const PickerInsertSteps& steps);

} // namespace orders
