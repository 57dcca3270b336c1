// The record cards of a client and of a principal ("Scheda"): field names with an accent are read as
// written, so that the card shows "Località :" with the town.

#include "OrderFixture.h"

#include "db/Database.h"
#include "orders/OrderCards.h"
#include "widgets/DbEdit.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <memory>

namespace {

class RecordCards : public orders_test::OrderFixture {};

QString labelOf(QWidget* control)
{
    auto* form = control->parentWidget()->findChild<QFormLayout*>();
    auto* label = form ? qobject_cast<QLabel*>(form->labelForField(control)) : nullptr;
    return label ? label->text() : QString();
}

} // namespace

TEST_F(RecordCards, ShowTheTown)
{
    db().exec(QString::fromUtf8("UPDATE Cliente SET \"Località\" = 'Vigevano' WHERE IdCliente = ?"), {idCli});
    db().exec(QString::fromUtf8("UPDATE Mandante SET \"Località\" = 'Vigevano' WHERE Idmand = ?"), {idMand});
    const std::unique_ptr<orders::RecordCard> cards[] = {
        std::unique_ptr<orders::RecordCard>(orders::clientCard(c.dm(), nullptr, idCli, QStringLiteral("Bar"))),
        std::unique_ptr<orders::RecordCard>(orders::principalCard(c.dm(), nullptr, idMand, QStringLiteral("Ditta"))),
    };
    for (const auto& card : cards) {
        auto* town = card->findChild<widgets::DbEdit*>(QString::fromUtf8("Località"));
        ASSERT_NE(town, nullptr) << card->windowTitle().toStdString();
        EXPECT_EQ(labelOf(town) + QStringLiteral(" ") + town->text(), QString::fromUtf8("Località : Vigevano"));
    }
}
