#pragma once
// What an article costs in one of its five price lists, once for the whole program.
//
// The rule: the offer price replaces the list price while the offer runs (OffertaAttiva: from
// IniOfferta to FinOfferta, both days included, compared as dates; an empty date means no offer);
// with FlagMoltiplicatore "S" the price is per piece and is taken times QtaConfezione; then the
// list's three discounts and Sconto4 in cascade (each a percentage of the running value); then VAT.
// Nothing is rounded inside the rule: the money inputs are exact, the cascade is carried in floating
// point and rounded only where it is shown or stored (atDecimals).
//
// Every place that prices an article asks with its own PriceUse, which fixes what it applies:
//
//   use                 offer   pack multiplier            discounts carried
//   PrintedList         yes     on offer or list price     D1..D3 of the list, Sconto4
//   PrintedSeasonList   yes     none                       D1..D3, Sconto4
//   AllLists            no      on the list price          none
//   OrderInsertion      yes     none                       D1..D3, Sconto4, also on an offer
//   OrderPicker         yes*    on list price and excise   D1..D3, Sconto4; all 0 on an offer
//   QuickEntry          yes*    none                       D1..D3 (empty as 0), Sconto4, also on an offer
//   InvoicePicker       yes*    on the list price          D1..D3, Sconto4; all 0 on an offer
//   StoredList          no      none                       D1..D3, Sconto4 as stored
//   (* an offer price of 0 counts as no offer)
//
//   const ArticlePrice p = priceOf(ArticlePriceData::fromDataset(tb_Articoli), PriceList::L2,
//                                  PriceUse::PrintedList, clock.today());
//   p.price;        // Espr1: offer or list price, times the pack where the use says so
//   p.net(3);       // TF4 rounded to 3 decimals; p.withVat: PrzIvato

#include "core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <array>
#include <functional>
#include <optional>

namespace db {
class Dataset;
}

namespace principals {

// "Listino Base" and "Listino 1" .. "Listino 4".
enum class PriceList { Base = 0, L1 = 1, L2 = 2, L3 = 3, L4 = 4 };
constexpr int kPriceLists = 5;

QString priceListName(PriceList list);              // "Listino Base", "Listino 1" ...
QString priceField(PriceList list);                 // PrezzoUnitario, Prz_L1 ...
QStringList discountFields(PriceList list);         // Sconto1..Sconto3, Sc1_L1..Sc3_L1 ...
QString agentCommissionField(PriceList list);       // ProvvProdotto, ProvvProd_L1 ...
QString subAgentCommissionField(PriceList list);    // ProvvProdottoSub, ProvvProdSub_L1 ...

enum class PriceUse {
    PrintedList,
    PrintedSeasonList,
    AllLists,
    OrderInsertion,
    OrderPicker,
    QuickEntry,
    InvoicePicker,
    StoredList,
};

// The offer rule: both dates present and today between them, both days included.
bool OffertaAttiva(const QDate& iniOfferta, const QDate& finOfferta, const QDate& today);
// A stored date or date-time ("2019-09-12", "2019-09-12 00:00:00", a QDate or QDateTime) as a date.
QDate offerDate(const QVariant& stored);

// The fields of an Articoli row that the rule reads.
struct ArticlePriceData {
    std::array<core::Money, kPriceLists> listPrices{};
    std::array<std::array<std::optional<double>, 3>, kPriceLists> discounts{};
    std::optional<double> sconto4;
    core::Money offerPrice;
    QDate iniOfferta;
    QDate finOfferta;
    bool multiplier = false;   // FlagMoltiplicatore "S"
    int qtaConfezione = 1;
    std::optional<double> vatRate;   // AliquotaIVA
    core::Money excise;              // Accisa

    // From any source of named values (a dataset's record, a query row).
    static ArticlePriceData fromValues(const std::function<QVariant(const QString&)>& value);
    static ArticlePriceData fromDataset(db::Dataset& article);
    // From the values of columns(), by their place in it: for many articles read alike, without looking
    // a name up for every value.
    static ArticlePriceData fromColumns(const std::function<QVariant(int column)>& value);
    // The Articoli columns fromValues reads, for a SELECT list.
    static const QStringList& columns();
};

struct ArticlePrice {
    bool offerActive = false;    // FlagOff: the offer price is the price
    core::Money listPrice;       // the list's price, times the pack where the use multiplies it
    core::Money offerPrice;      // the offer price while it is active (else 0), as the use shows it
    core::Money price;           // Espr1: offer or list price as the use applies them
    core::Money excise;          // Accisa, times the pack where the use multiplies it
    // The discounts the use carries (D1..D3 of the list, then Sconto4); empty stays empty.
    std::array<std::optional<double>, 4> discounts{};
    // TF1..TF4: the price after discount 1, 1-2, 1-3 and 1-4; empty from the first empty discount on.
    std::array<std::optional<double>, 4> steps{};
    std::optional<double> withVat;   // PrzIvato: TF4 plus VAT; empty when TF4 or the rate is

    std::optional<double> net() const { return steps[3]; }
    // TF4 rounded half away from zero to `decimals` (2, 3 or 4); empty when TF4 is.
    std::optional<core::Money> net(int decimals) const;
    std::optional<core::Money> withVatAt(int decimals) const;
    // A discount carried as a number, an empty one as 0.
    double discountOrZero(int index) const { return discounts[size_t(index)].value_or(0.0); }
};

// An unrounded value of the rule rounded half away from zero to 0..4 decimals.
core::Money atDecimals(double value, int decimals);

ArticlePrice priceOf(const ArticlePriceData& article, PriceList list, PriceUse use, const QDate& today);

} // namespace principals
