/*
 * Builds the ENASARCO information dialog. It shows three read-only amounts, each formatted by
 * ceilingAmountText and set beside its caption in a one-column form grid, and a Chiudi button that
 * accepts the dialog. The amounts are fixed when the dialog is constructed, and nothing here
 * updates them later.
 */
#include "invoicing/Info_EnasarcoU.h"

#include "core/Format.h"
#include "widgets/FormGrid.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace invoicing {

QString ceilingAmountText(core::Money value)
{
    // Rounding to cents comes before the zero test, so an amount that rounds to 0.00, such as
    // 0.004, shows as "0 €" rather than as a formatted zero.
    const core::Money cents = value.roundedHalfAwayFromZero(2);
    if (cents.isZero())
        return QStringLiteral("0 €");
    // The Italian number with its thousands points written as blanks.
    QString text = core::fmt::number(cents.toDouble(), 2);
    // Every point in the text is replaced, so a number formatted as 1.234.567,89 becomes 1 234
    // 567,89 and then 1 234 567,89 €.
    text.replace(QLatin1Char('.'), QLatin1Char(' '));
    return text + QStringLiteral(" €");
}

TInfo_Enasarco::TInfo_Enasarco(core::Money massimale, core::Money calcolato, core::Money residuo, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Info_Enasarco"));
    setWindowTitle(QStringLiteral("Gestione / informativa situazione ENASARCO"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    widgets::FormGrid form(grid, 1);
    // Each amount is a framed, right-aligned label at least 18 average characters wide, so the
    // three figures line up in one column.
    const auto amount = [this](const char* name, core::Money value) -> QLabel* {
        auto* label = new QLabel(ceilingAmountText(value), this);
        label->setObjectName(QString::fromUtf8(name));
        label->setFrameShape(QFrame::StyledPanel);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(fontMetrics().averageCharWidth() * 18);
        return label;
    };
    Massimale = amount("Massimale", massimale);
    Calcolato = amount("Calcolato", calcolato);
    Residuo = amount("Residuo", residuo);
    form.add(QStringLiteral("Massimale Enasarco impostato esercizio anno in corso :"), Massimale);
    form.add(QStringLiteral("Enasarco Calcolato :"), Calcolato);
    form.add(QStringLiteral("Imponibile Enasarco Residuo :"), Residuo);
    layout->addLayout(grid);
    Btn_Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    Btn_Chiudi->setObjectName(QStringLiteral("Btn_Chiudi"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_Chiudi);
    layout->addLayout(buttons);
    // Chiudi only accepts the dialog, and the dialog hands nothing back.
    connect(Btn_Chiudi, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace invoicing
