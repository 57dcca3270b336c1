/*
 * Builds the price change dialog. Five radio buttons, each paired with an edit, sit in a button
 * group whose ids are the PriceChangeKind values. Picking a kind zeroes every edit and enables
 * only its own. change() reads the checked kind and its edit, and valueRule applies that change to
 * each stored price through applyPriceChange, passing any refusal on.
 */
#include "principals/CambioPrzListiniU.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace principals {

TCambioPrzListini::TCambioPrzListini(app::TDM_Tarsello& dm, QWidget* owner)
    : BulkChangeDialog(dm, owner,
                       {.objectName = "CambioPrzListini",
                        .caption = QStringLiteral("Variazione cumulativa prezzi listini ...."),
                        .writesPrice = true,
                        .confirmBase = QStringLiteral("di prezzo degli "),
                        .confirmLists = QStringLiteral("dei prezzi degli "),
                        .failurePrefix = QStringLiteral("Impossibile modificare prezzo su art. <")})
{
    RG_TipoVariaz = new QGroupBox(QStringLiteral("  Tipo di variazione dei prezzi "), this);
    RG_TipoVariaz->setObjectName(QStringLiteral("RG_TipoVariaz"));
    auto* grid = new QGridLayout(RG_TipoVariaz);
    group_ = new QButtonGroup(this);
    AumPerc = makePercentEdit(RG_TipoVariaz, "AumPerc", 2);
    DimPerc = makePercentEdit(RG_TipoVariaz, "DimPerc", 2);
    AumFix = makeAmountEdit(RG_TipoVariaz, "AumFix", priceDecimals_);
    DimFix = makeAmountEdit(RG_TipoVariaz, "DimFix", priceDecimals_);
    PrzCompleto = makeAmountEdit(RG_TipoVariaz, "PrzCompleto", priceDecimals_);
    // edits_ follows the order of kinds, so index k pairs radio button k with its edit.
    edits_ = {AumPerc, DimPerc, AumFix, DimFix, PrzCompleto};
    const QString captions[] = {QStringLiteral("Aumento %"), QStringLiteral("Diminuzione %"), QStringLiteral("Aumento Fisso"),
                                QStringLiteral("Diminuzione Fissa"), QStringLiteral("Completo")};
    for (int k = 0; k < 5; ++k) {
        kinds[size_t(k)] = new QRadioButton(captions[k], RG_TipoVariaz);
        kinds[size_t(k)]->setObjectName(QStringLiteral("RB_Tipo%1").arg(k));
        group_->addButton(kinds[size_t(k)], k);
        // Three columns of a kind and its edit.
        grid->addWidget(kinds[size_t(k)], k / 3, (k % 3) * 2);
        grid->addWidget(edits_[size_t(k)], k / 3, (k % 3) * 2 + 1);
    }
    grid->setColumnStretch(6, 1);
    changeArea()->addWidget(RG_TipoVariaz);
    connect(group_, &QButtonGroup::idClicked, this, &TCambioPrzListini::RG_TipoVariazClick);

    // setChecked does not emit idClicked, so the other edits are disabled here by hand.
    kinds[0]->setChecked(true);
    for (int k = 1; k < 5; ++k)
        edits_[size_t(k)]->setEnabled(false);
    openLists();
}

void TCambioPrzListini::RG_TipoVariazClick(int kind)
{
    kinds[size_t(kind)]->setChecked(true);
    for (int k = 0; k < 5; ++k) {
        // Zeroing every edit means a value typed for one kind never carries over to another.
        edits_[size_t(k)]->setValue(0);
        edits_[size_t(k)]->setEnabled(k == kind);
    }
}

PriceChange TCambioPrzListini::change() const
{
    PriceChange c;
    // checkedId is -1 when nothing is checked; std::max turns that into kind 0.
    c.kind = PriceChangeKind(std::max(0, group_->checkedId()));
    // The two percent kinds fill percent; the fixed and complete kinds fill amount as Money.
    const double value = edits_[size_t(c.kind)]->value();
    if (c.kind == PriceChangeKind::IncreasePercent || c.kind == PriceChangeKind::DecreasePercent)
        c.percent = value;
    else
        c.amount = core::Money::fromDouble(value);
    return c;
}

ValueRule TCambioPrzListini::valueRule(int)
{
    // The change is built once per list. Each stored price goes through applyPriceChange, and a
    // result with no price writes an empty QVariant together with its refusal.
    return [c = change()](const QVariant& stored) {
        const PriceChangeResult r = applyPriceChange(c, storedPrice(stored));
        return NewValue{r.price ? r.price->toDb() : QVariant(), r.refusal};
    };
}

} // namespace principals
