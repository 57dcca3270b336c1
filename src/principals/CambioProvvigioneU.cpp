#include "principals/CambioProvvigioneU.h"

#include "db/Dataset.h"

namespace principals {

TCambioProvvigione::TCambioProvvigione(app::TDM_Tarsello& dm, QWidget* owner)
    : BulkChangeDialog(dm, owner,
                       {.objectName = "CambioProvvigione",
                        .caption = QStringLiteral("Cambio Provvigione"),
                        .categoryFilter = false,
                        .titleSort = false,
                        .searchLabel = QStringLiteral("Posiz.to su Codice :"),
                        .applyCaption = QStringLiteral("Aggiorna provvigioni")})
{
    openLists();
}

QStringList TCambioProvvigione::listColumns(int index) const
{
    return {priceField(priceListOf(index)), agentCommissionField(priceListOf(index))};
}

std::vector<widgets::GridColumn> TCambioProvvigione::valueColumns(int index) const
{
    return priceAndCommissionColumns(index, agentCommissionField(priceListOf(index)));
}

QString TCambioProvvigione::confirmation(int index) const
{
    return listConfirmation(QStringLiteral("della provvigione su "), index);
}

QString TCambioProvvigione::failure(const QString& code) const
{
    return QStringLiteral("Impossibile modificare provvigione su art. <") + code + QStringLiteral(" >");
}

QString TCambioProvvigione::writtenField(int index) const
{
    return agentCommissionField(priceListOf(index));
}

ValueRule TCambioProvvigione::valueRule(int)
{
    db::Dataset* p = principal();
    const QVariant rate = p ? p->field(QStringLiteral("ProvvDittaAgente")).value() : QVariant();
    return [rate](const QVariant&) { return NewValue{rate, {}}; };
}

} // namespace principals
