#pragma once
// A listed order's number as a link: an empty number beeps; otherwise "Vado all'ordine n° < 12 > ? " and,
// on Yes, the order window opens (with `owner` as its owner) on that order, found by its key or, for a
// row without one, by principal, client, number and year.

#include <QtCore/QVariant>

class QWidget;

namespace app {
class TDM_Tarsello;
}

namespace commissions {

struct ListedOrder {
    QVariant codOrd;
    QVariant idMand;
    QVariant idCli;
    QVariant number;   // NOrd_Ditta as listed
    QVariant date;     // DataOrd as listed (a date or its ISO text)
};

// True when the order window was opened.
bool goToOrder(app::TDM_Tarsello& dm, QWidget* owner, const ListedOrder& order);

} // namespace commissions
