/*
 * Configures the agent commission dialog only through base options and adds no widgets of its own.
 * The new value comes from the principal's ProvvDittaAgente field instead of an edit.
 */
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
                        .applyCaption = QStringLiteral("Aggiorna provvigioni"),
                        .confirmBase = QStringLiteral("della provvigione su "),
                        .failurePrefix = QStringLiteral("Impossibile modificare provvigione su art. <")})
{
    openLists();
}

ValueRule TCambioProvvigione::valueRule(int)
{
    db::Dataset* p = principal();
    // With no principal, every article gets an empty QVariant. The field is read once, when the
    // rule is built.
    const QVariant rate = p ? p->field(QStringLiteral("ProvvDittaAgente")).value() : QVariant();
    return [rate](const QVariant&) { return NewValue{rate, {}}; };
}

} // namespace principals
