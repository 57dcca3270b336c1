/*
 * Turns the rows ticked on the picker's tabs into rows of the open order. insertSelectedRows goes
 * through the tabs in the given order, asks once per tab and sorts the ticked bookmarks into list
 * order. It reports each step through PickerInsertSteps and hands every row to a SavePickedRow,
 * counting saved and failed rows. insertSelections supplies a save that builds each row with
 * pickerRow and appends it to the order's sink. The sink is held inside an OrderRowBatch for the
 * whole run. Values are always read by field name, so a field the list lacks reads as null.
 */
#include "orders/PickerInsert.h"

#include <QtCore/QHash>
#include <algorithm>

namespace orders {

namespace {

double number(const QVariant& v)
{
    // A null value, which is an empty or absent field, counts as 0.
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

// A price list uses the list's name and the most-moved list uses fixed text. An earlier order, and
// any kind not listed in the switch, falls through to the trimmed caption.
QString PickerTab::source() const
{
    switch (kind) {
    case PickerListKind::PriceList:
        return QStringLiteral("dal ") + principals::priceListName(list) + QStringLiteral(" ?");
    case PickerListKind::MostMoved:
        return QStringLiteral("dal Listino Art. Movimentati ?");
    case PickerListKind::PastOrder:
        break;
    }
    return QStringLiteral("da ") + caption.trimmed() + QStringLiteral(" ?");
}

masterdata::NewOrderRow pickerRow(const PickerTab& tab, const std::function<QVariant(const QString&)>& value,
                                  std::optional<double> provvSubAge)
{
    const auto text = [&value](const QString& f) -> QString { return value(f).toString(); };
    const auto num = [&value](const QString& f) { return number(value(f)); };
    const auto cash = [&value](const QString& f) { return core::Money::fromDb(value(f)); };
    masterdata::NewOrderRow row;
    // These values are the same for every kind of list. Each row lowers the stock.
    row.flagConf = QStringLiteral("C");
    row.qtaEvasa = 0;
    row.scontoProv = 0;
    row.diffProvv = 0;
    row.stagione = text(QStringLiteral("Stagione"));
    row.flagPeso = text(QStringLiteral("FlagPeso"));
    row.pesoProdotto = num(QStringLiteral("PesoProdotto"));
    row.lowersStock = true;

    // A line of an earlier order is copied under that order's own field names, including its
    // commissions, so provvSubAge is not used here. Sc4 is cut to an integer.
    if (tab.kind == PickerListKind::PastOrder) {
        row.codArt = text(QStringLiteral("CodArt"));
        row.qta = num(QStringLiteral("Qta"));
        row.przUn = cash(QStringLiteral("PrzUn"));
        row.flagOfferta = text(QStringLiteral("FlagOfferta"));
        row.sc1 = num(QStringLiteral("Sc1"));
        row.sc2 = num(QStringLiteral("Sc2"));
        row.sc3 = num(QStringLiteral("Sc3"));
        row.sc4 = int(num(QStringLiteral("Sc4")));
        row.przListino = cash(QStringLiteral("PrzListino"));
        row.przOfferta = cash(QStringLiteral("PrzOfferta"));
        row.unMis = text(QStringLiteral("UnMis"));
        row.aliIva = num(QStringLiteral("AliIVA"));
        row.provvDitta = num(QStringLiteral("ProvvDitta"));
        row.provvAge = num(QStringLiteral("ProvvAge"));
        row.accisaArt = cash(QStringLiteral("AccisaArt"));
        return row;
    }

    const bool priceList = tab.kind == PickerListKind::PriceList;
    // On the most-moved list, UltPrezzo holds either the last price paid or the article's unit
    // price; loadMostMoved makes that choice.
    const QString priceField = priceList ? principals::priceField(tab.list) : QStringLiteral("UltPrezzo");
    const QStringList discounts = priceList ? principals::discountFields(tab.list)
                                            : QStringList{QStringLiteral("Sconto1"), QStringLiteral("Sconto2"), QStringLiteral("Sconto3")};
    const core::Money listPrice = cash(priceField);
    const core::Money offer = cash(QStringLiteral("PrezzoOfferta"));
    // The lists store 0 as the offer price when no offer runs. For example, a list price of 10.00
    // with an offer of 8.50 gives PrzUn 8.50, "O" and zero discounts. An offer of 0 gives PrzUn
    // 10.00, "N" and the list's discounts as corrected. PrzListino is 10.00 in both cases.
    const bool onOffer = offer > core::Money();
    row.codArt = text(QStringLiteral("CodiceArticolo"));
    // QtaMinima holds the quantity as corrected on the grid.
    row.qta = num(QStringLiteral("QtaMinima"));
    row.przUn = onOffer ? offer : listPrice;
    row.flagOfferta = onOffer ? QStringLiteral("O") : QStringLiteral("N");
    row.sc1 = onOffer ? 0 : num(discounts.at(0));
    row.sc2 = onOffer ? 0 : num(discounts.at(1));
    row.sc3 = onOffer ? 0 : num(discounts.at(2));
    row.sc4 = onOffer ? 0 : int(num(QStringLiteral("Sconto4")));
    row.przListino = listPrice;
    row.przOfferta = offer;
    row.unMis = text(QStringLiteral("UM"));
    row.aliIva = num(QStringLiteral("AliquotaIVA"));
    row.accisaArt = cash(QStringLiteral("Accisa"));
    // Rule A reads the list's own sub-agent rate; rule B (most-moved) does not.
    const masterdata::RowCommission commission =
        priceList ? masterdata::rowCommission(provvSubAge, num(principals::agentCommissionField(tab.list)),
                                              num(principals::subAgentCommissionField(tab.list)))
                  : masterdata::rowCommission(provvSubAge, num(QStringLiteral("ProvvProdotto")));
    row.provvDitta = commission.provvDitta;
    row.provvAge = commission.provvAge;
    return row;
}

QString insertQuestion(const PickerTab& tab)
{
    // N is the number of bookmarks ticked on the tab.
    return QStringLiteral("Confermi inserimento ") + QString::number(tab.selected.size()) + QStringLiteral(" Articoli selezionati")
        + QStringLiteral("\r\n") + tab.source();
}

QString nothingSelectedQuestion()
{
    return QStringLiteral("Nessun Articolo selezionato.\r\nSelezionarli ora ? ");
}

PickerInsertResult insertSelectedRows(const std::vector<PickerTab>& tabs, const PickerInsertSteps& steps, const SavePickedRow& save)
{
    PickerInsertResult result;
    for (const PickerTab& tab : tabs) {
        // A tab with no dataset or no ticks is skipped, and no question is asked for it.
        if (!tab.rows || tab.selected.isEmpty())
            continue;
        // With no confirm step every tab goes in. A No skips only this tab.
        if (steps.confirm && !steps.confirm(insertQuestion(tab)))
            continue;
        // The selected rows in the list's order.
        QHash<db::Dataset::Bookmark, int> positions;
        // The map from bookmark to position is built once per tab, so each ticked row is found
        // without a scan.
        positions.reserve(tab.rows->recordCount());
        for (int p = 0; p < tab.rows->recordCount(); ++p)
            positions.insert(tab.rows->bookmarkAt(p), p);
        std::vector<int> chosen;
        // A ticked bookmark that is not in the list is left out.
        for (const db::Dataset::Bookmark mark : tab.selected) {
            const auto it = positions.constFind(mark);
            if (it != positions.constEnd())
                chosen.push_back(*it);
        }
        // Rows go in list order, not in the order they were ticked. For example, ticks on
        // positions 7, 2 and 5 are saved as 2, 5, 7.
        std::sort(chosen.begin(), chosen.end());
        if (steps.tabStarted)
            steps.tabStarted(int(chosen.size()));
        for (size_t i = 0; i < chosen.size(); ++i) {
            db::Dataset& rows = *tab.rows;
            const int position = chosen[i];
            // Progress receives the index before that row is saved: 0 for the first row.
            if (steps.progress)
                steps.progress(int(i));
            // A field the dataset lacks has index -1 and reads as null.
            const PickedRowSaved saved = save(tab, [&rows, position](const QString& name) -> QVariant {
                const int f = rows.fieldIndex(name);
                return f < 0 ? QVariant() : rows.valueAt(position, f);
            });
            if (saved.saved) {
                ++result.inserted;
            } else {
                // A failure is counted and reported, and the loop goes on with the next row.
                ++result.failed;
                if (steps.failed)
                    steps.failed(saved.code, saved.error);
            }
        }
    }
    return result;
}

PickerInsertResult insertSelections(const std::vector<PickerTab>& tabs, masterdata::OrderRowSink& sink, const PickerInsertSteps& steps)
{
    // The sub-agent rate is read once from the open order and used for every row.
    const std::optional<double> provvSubAge = sink.order().provvSubAge;
    // The batch lives until insertSelections returns, so it covers every row that is appended.
    const masterdata::OrderRowBatch batch(sink);   // the order window shows the rows once, at the end
    return insertSelectedRows(tabs, steps, [&sink, provvSubAge](const PickerTab& tab, const std::function<QVariant(const QString&)>& value) {
        const masterdata::NewOrderRow row = pickerRow(tab, value, provvSubAge);
        const masterdata::AppendResult appended = sink.append(row);
        // The article code is returned with the result so the failure message can name it.
        return PickedRowSaved{row.codArt, appended.saved, appended.error};
    });
}

} // namespace orders
