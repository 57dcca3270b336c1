/*
 * Builds the dialog that gives one VAT rate to the chosen articles. It fills a filter combo and a
 * target combo from the same rates, puts the filter into the inherited filter row and the target
 * into the change area, and then opens the single list. Each filter choice rebuilds the list
 * condition and reloads list 0. The overrides give the base one AliquotaIVA column, the field to
 * write, the confirmation text and a rule that returns the chosen rate.
 */
#include "principals/CambioIVAListiniU.h"

#include "app/DM_TarselloU.h"
#include "widgets/FieldText.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace principals {

TCambioIVAListini::TCambioIVAListini(app::TDM_Tarsello& dm, QWidget* owner)
    : BulkChangeDialog(dm, owner,
                       {.objectName = "CambioIVAListini",
                        .caption = QStringLiteral("Variazione cumulativa IVA sui listini ...."),
                        .singleList = true,
                        .titleSort = false,
                        .failurePrefix = QStringLiteral("Impossibile modificare IVA su art. <")})
{
    CBIva = new QComboBox(this);
    CBIva->setObjectName(QStringLiteral("CBIva"));
    // The "all" item goes first, so index 0 means no rate filter; ComponiFiltro relies on this by
    // testing for an index above 0.
    CBIva->addItem(allChoice());
    auto* rates = new QGroupBox(QStringLiteral("  Variazione aliquota IVA "), this);
    auto* rateRow = new QHBoxLayout(rates);
    CB_IVA_Applicata = new QComboBox(rates);
    CB_IVA_Applicata->setObjectName(QStringLiteral("CB_IVA_Applicata"));
    // Both combos get the same rates in the same order, and each item keeps the rate value as its
    // data.
    for (const auto& [name, value] : vatRates(dm.cnTarsello())) {
        CBIva->addItem(name, value);
        CB_IVA_Applicata->addItem(name, value);
    }
    CBIva->setCurrentIndex(0);
    // The index is -1 when no rate was read, and then changeRefusal refuses the change.
    CB_IVA_Applicata->setCurrentIndex(CB_IVA_Applicata->count() > 0 ? 0 : -1);
    // "IVA :" after the category and season filters.
    filterRow()->insertWidget(filterRow()->count() - 1, new QLabel(QStringLiteral("IVA :"), this));
    // Inserting at count() - 1 places both widgets before the last item already in the row.
    filterRow()->insertWidget(filterRow()->count() - 1, CBIva);
    rateRow->addWidget(new QLabel(QStringLiteral("Nuova Aliquota IVA da applicare :"), rates));
    rateRow->addWidget(CB_IVA_Applicata);
    rateRow->addStretch(1);
    changeArea()->addWidget(rates);
    resize(820, 600);

    openLists();
    // Only a user choice reloads the list: activated is not emitted by the setCurrentIndex calls
    // above.
    connect(CBIva, &QComboBox::activated, this, &TCambioIVAListini::ComponiFiltro);
}

QString TCambioIVAListini::changeRefusal() const
{
    return CB_IVA_Applicata->currentIndex() < 0 ? QStringLiteral("Manca l'aliquota IVA da applicare.") : QString();
}

void TCambioIVAListini::ComponiFiltro()
{
    std::optional<double> rate;
    // Index 0 is "all", so rate stays empty. Index 1 is the first rate, and its data becomes the
    // filter value.
    if (CBIva->currentIndex() > 0)
        rate = CBIva->currentData().toDouble();
    RicaricaArticoli(vatListCondition(filterChoice(), rate));
}

void TCambioIVAListini::RicaricaArticoli(const ListCondition& condition)
{
    // This dialog has only one list, so it always reloads list 0.
    reloadList(0, condition);
}

QStringList TCambioIVAListini::listColumns(int) const
{
    return {QStringLiteral("AliquotaIVA")};
}

std::vector<widgets::GridColumn> TCambioIVAListini::valueColumns(int) const
{
    return {{.field = QStringLiteral("AliquotaIVA"), .title = QStringLiteral("IVA"), .width = 8 * fontMetrics().averageCharWidth(),
             .format = widgets::numberFormat(widgets::NumberStyle::Percent)}};
}

QString TCambioIVAListini::confirmation(int) const
{
    return QStringLiteral("L' operazione potrebbe richiedere diverso tempo.\r\nConfermi la variazione dell'aliquota IVA degli \r\n"
                          "Articoli selezionati ?");
}

QString TCambioIVAListini::writtenField(int) const
{
    return QStringLiteral("AliquotaIVA");
}

ValueRule TCambioIVAListini::valueRule(int)
{
    // The rate is read once, when the rule is built. It is an empty QVariant when no rate exists.
    const QVariant rate = CB_IVA_Applicata->currentIndex() >= 0 ? CB_IVA_Applicata->currentData() : QVariant();
    // The stored value is ignored, so every article gets the same rate and no refusal.
    return [rate](const QVariant&) { return NewValue{rate, {}}; };
}

} // namespace principals
