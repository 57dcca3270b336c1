#pragma once
// The grid of the article pickers (of the order and of the client invoice): check column "Sel" with the
// button colour, ticked rows black on yellow, a running offer red on yellow, the whole text of a cell as
// its hint for ten seconds, the corner button that ticks every row or clears every tick, and the
// correctable cells (quantity, discounts) that take input at once. Enter moves to the next column (from
// the last to the first of the next row), Shift+Enter back.
//
//   auto* g = new orders::PickerGrid(this);
//   orders::setPriceListColumns(*g, principals::PriceList::L2, settings.unitPriceDecimals(), false);
//   g->setDataset(list);
//   orders::stylePickerList(*g, true);

#include "principals/PriceRule.h"
#include "widgets/DbGrid.h"

#include <map>
#include <utility>

namespace orders {

class PickerGrid final : public widgets::DbGrid {
public:
    explicit PickerGrid(QWidget* parent = nullptr);

    // Another list shown: nothing of it is ticked nor corrected yet.
    void setDataset(db::Dataset* dataset) override;

    // Whether the correctable cells take input (they do from the start).
    void setCorrectable(bool on);

    // Whether rows of the list shown are ticked, or a cell of it holds another value than it held before
    // it was first corrected.
    bool holdsPicks() const;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    // The value each cell of the list shown corrected held before its first correction, by row and field.
    std::map<std::pair<db::Dataset::Bookmark, QString>, QVariant> corrected_;
};

// The columns of a price list: "Sel", "Codice Articolo" (a link when `codeLink`), "Descrizione
// Articolo", "Prezzo" and "Prz. Off.ta" at `priceDecimals`, "UM", "Qta", "Giac.", "Sc1".."Sc3",
// "Stagione"; only the quantity and the discounts are corrected.
void setPriceListColumns(widgets::DbGrid& grid, principals::PriceList list, int priceDecimals, bool codeLink);

// The colours and hints of a picker list shown in `grid` (after setDataset); `offers`: the list has a
// PrezzoOfferta column to show red on yellow.
void stylePickerList(widgets::DbGrid& grid, bool offers);

} // namespace orders
