// The principals window opened by the order window: it goes to the order's principal and its base
// list, and every article saved is offered to the open order.

#include "principals/Mandanti2U.h"

#include "app/DM_TarselloU.h"
#include "core/Clock.h"
#include "masterdata/OrderAccess.h"
#include "principals/ArticleIntoOrder.h"
#include "widgets/DbEdit.h"

#include <QtWidgets/QTabWidget>

namespace principals {

// Switches the window into order mode only when the owner is named "Ordini" and is an
// OrderWindowView with a current order whose principal name is not blank. In every other case the
// window opens as usual, with all price list tabs shown.
void TMandanti2::setUpOrderMode(QWidget* owner)
{
    if (!owner || owner->objectName() != QLatin1String("Ordini"))
        return;
    // orderWindow_ is what offerArticleToOrder checks, so a failed cast leaves it null and no
    // article is ever offered.
    orderWindow_ = dynamic_cast<masterdata::OrderWindowView*>(owner);
    if (!orderWindow_)
        return;
    const std::optional<masterdata::OrderRef> order = orderWindow_->currentOrderRef();
    if (!order || order->principalName.trimmed().isEmpty())
        return;
    // Only the first tab of PC_Listini stays visible. With five tabs, indexes 1 to 4 are hidden.
    for (int list = 1; list < PC_Listini->count(); ++list)
        PC_Listini->setTabVisible(list, false);
    tb_Mandante.locate(QStringLiteral("Idmand"), order->idMand);
    PC_Ditta->setCurrentWidget(TS_Listino);
    CodiceArticolo->setFocus();
}

// Runs from tb_Articoli's afterPost. It builds the row from the saved article's fields, the
// order's sub-agent commission and today's date. A saved row closes this window with accept(); a
// refused one leaves it open with an error naming the article code.
void TMandanti2::offerArticleToOrder()
{
    if (!orderWindow_)
        return;
    const QString description = tb_Articoli.field(QStringLiteral("DesArticolo")).asString();
    if (!dm_.messages().question(this, articleIntoOrderQuestion(description)))
        return;
    masterdata::OrderRowSink& sink = orderWindow_->rowSink();
    const masterdata::NewOrderRow row =
        articleOrderRow([this](const QString& field) { return tb_Articoli.field(field).value(); }, sink.order().provvSubAge,
                        dm_.clock().today());
    const masterdata::AppendResult result = sink.append(row);
    if (result.saved) {
        accept();
        return;
    }
    platform::Message failure;
    failure.icon = platform::MessageIcon::Error;
    failure.title = QStringLiteral("ERRORE");
    failure.text = articleIntoOrderFailure(row.codArt);
    dm_.messages().show(this, failure);
}

} // namespace principals
