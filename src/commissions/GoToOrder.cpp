/*
 * Implements the order link of a listed row: it checks the number, asks for confirmation, finds
 * the order's key and opens the order window on it.
 */
#include "commissions/GoToOrder.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "commissions/ClientExposure.h"
#include "masterdata/OrderAccess.h"
#include "platform/Messages.h"

#include <QtCore/QDate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

namespace commissions {

bool goToOrder(app::TDM_Tarsello& dm, QWidget* owner, const ListedOrder& order)
{
    // A null number and a number of only spaces both count as empty, so either one beeps without
    // asking anything.
    const QString number = order.number.isNull() ? QString() : order.number.toString().trimmed();
    if (number.isEmpty()) {
        QApplication::beep();
        return false;
    }
    if (!dm.messages().question(owner, QStringLiteral("Vado all'ordine n° < ") + number + QStringLiteral(" > ? ")))
        return false;
    // The date may come as a QDate or as text; text is parsed as ISO from its first ten
    // characters, so a time after the date is ignored.
    const QDate date = order.date.metaType().id() == QMetaType::QDate ? order.date.toDate()
                                                                      : QDate::fromString(order.date.toString().left(10), Qt::ISODate);
    const QVariant key = orderKey(dm.cnTarsello(), order.codOrd, order.idMand, order.idCli, order.number, date);
    if (key.isNull()) {
        dm.messages().warning(owner, QStringLiteral("Ordine non trovato."));
        return false;
    }
    // The callback acts only on a window that is an OrderWindowView, moving it to the order by the
    // key's integer value.
    dm.windows().open(QStringLiteral("TOrdini"), owner, dm, app::Placement::Default, [&](QDialog& window) {
        if (auto* orders = dynamic_cast<masterdata::OrderWindowView*>(&window))
            orders->showOrder(key.toLongLong());
    });
    return true;
}

} // namespace commissions
