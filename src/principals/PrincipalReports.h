#pragma once
// The printed documents of the principals window: the price lists of a principal, one at a time
// (Rep_Listino for "Listino Base", Rep_Lis1..Rep_Lis4) or all five side by side (Rep_TuttiListini),
// the principal's card (Rep_Scheda_Ditta) and the current article's card (Rep_Articolo). Every price
// comes from the price rule; the lists hide their discounts and discounted price while `vSconto` is "N".

#include "db/Dataset.h"
#include "principals/PriceListQueries.h"
#include "reports/Report.h"

#include <array>
#include <memory>
#include <span>

namespace principals {

struct PrintFormats {
    int priceDecimals = 2;   // Parametri_Vex.P_Num02
    int vatDecimals = 0;     // Parametri_Vex.P_Num11
};

class PrincipalReports {
public:
    // `principal` and `article` are the window's current principal and article; `vSconto` its print state.
    PrincipalReports(db::Database& db, db::Dataset& principal, db::Dataset& article, const QString& vSconto, PrintFormats formats);

    // Qry_Listino, Qry_Lis1..Qry_Lis4 and their reports.
    PriceListQuery& listQuery(PriceList list) { return *listQueries_[size_t(list)]; }
    reports::Report& listReport(PriceList list) { return *listReports_[size_t(list)]; }

    AllListsQuery Qry_TuttiListini;
    reports::Report Rep_TuttiListini{QStringLiteral("Listini")};
    db::Dataset Qry_Ditta;      // the current principal
    reports::Report Rep_Scheda_Ditta{QStringLiteral("Scheda Ditta")};
    db::Dataset Qry_Articolo;   // the current article
    reports::Report Rep_Articolo{QStringLiteral("Scheda articolo")};

    // Read the current principal or article into the card's query.
    void loadPrincipalCard();
    void loadArticleCard();

private:
    void declareList(PriceList list);
    void declareAllLists();
    void declarePrincipalCard();
    void declareArticleCard();
    // One column of a list: its title in the page header, its place in the page header and the detail.
    struct Column {
        const char* title;
        qreal x;
        qreal width;
        Qt::Alignment alignment;
    };
    // The page header (principal, title, column titles), the detail's height and the page number.
    void declareListPage(reports::Report& r, const QString& title, std::span<const Column> columns);

    db::Dataset& principal_;
    db::Dataset& article_;
    const QString& vSconto_;
    PrintFormats formats_;
    std::array<std::unique_ptr<PriceListQuery>, kPriceLists> listQueries_;
    std::array<std::unique_ptr<reports::Report>, kPriceLists> listReports_;
};

} // namespace principals
