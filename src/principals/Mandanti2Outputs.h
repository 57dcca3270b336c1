#pragma once
// What the principals window prints and exports: the items of its menus M_Stampe (price lists with and
// without discounts, all lists, the principal's card, the article's card) and Menu_Export (all
// principals, one price list), and the season dialog of principals with sizes and colours. It lives
// as a child of the window, whose print state (vMenuTag, vSconto, vTag) it keeps.

#include "principals/PrincipalReports.h"
#include "reports/XlsxWriter.h"

#include <QtCore/QObject>
#include <functional>
#include <optional>

class QWidget;

namespace app {
class TDM_Tarsello;
}

namespace principals {

class TMandanti2;

class Mandanti2Outputs final : public QObject {
    Q_OBJECT
public:
    // Fills the window's menus M_Stampe and Menu_Export.
    Mandanti2Outputs(TMandanti2& window, app::TDM_Tarsello& dm);

    PrincipalReports reports;

    // One list, with or without discounts: tag 100/150 "Listino Base", 200/250 "Listino 1" .. 500/550.
    void printList(int tag);
    // The season dialog's print: the list of the window's vMenuTag for one season (or all), priced per
    // piece; the preview opens over `owner`.
    void printSeason(const std::optional<QString>& season, QWidget* owner);
    void TuttiListiniClick();
    void StampaSchedaDitta1Click();
    void StampaSchedaArticolo1Click();
    void E1Click();
    // The list of the window's vTag (10 "Listino Base" .. 50 "Listino 4").
    void EsportaListinoExcel();

private:
    void buildMenus();
    bool refusePrint(bool articleOrPrincipalOnly);
    void saveWorkbook(const QString& caption, const QString& name, const std::function<reports::XlsxResult(const QString&)>& write);

    TMandanti2& window_;
    app::TDM_Tarsello& dm_;
};

} // namespace principals
