/*
 * Builds the widgets that the statistics windows share: a bold heading label, a toolbar row of
 * standard buttons around that heading, and the principal and client choice boxes. Each function
 * creates new widgets parented to the given window or parent, and hands them back for the caller
 * to wire up.
 */
#include "statistics/StatPanel.h"

#include "masterdata/MasterDataShared.h"
#include "widgets/ChoiceBox.h"
#include "widgets/Icons.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace statistics {

QLabel* statHeading(const QString& text, QWidget* parent)
{
    auto* header = new QLabel(text, parent);
    header->setObjectName(QStringLiteral("lbl_Intestazione"));
    QFont font = header->font();
    font.setBold(true);
    // The heading is 1.4 times the inherited size; for example, 9 points becomes 12.6.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    header->setFont(font);
    return header;
}

StatToolbar addStatToolbar(QWidget* window, QBoxLayout* layout, const QString& printName, const QString& heading,
                           const QList<QPushButton*>& extra)
{
    // The four buttons are listed in the member order of StatToolbar (esegui, stampa, guida,
    // esci). This aggregate initialisation depends on that order.
    StatToolbar t{masterdata::makeToolButton(QStringLiteral("Btn_Esegui"), QStringLiteral("Esegui"), QStringLiteral("Esegui"), window),
                  masterdata::makeToolButton(printName, QStringLiteral("Stampa"), QStringLiteral("Gestione Stampe"), window),
                  masterdata::makeToolButton(QStringLiteral("Btn_Guida"), QStringLiteral("Guida"), QStringLiteral("Guida"), window),
                  masterdata::makeToolButton(QStringLiteral("Btn_Esci"), QStringLiteral("Esci"), QStringLiteral("Esci"), window)};
    widgets::setIcon(t.esegui, widgets::Icon::Refresh);
    widgets::setIcon(t.stampa, widgets::Icon::Print);
    widgets::setIcon(t.guida, widgets::Icon::Help);
    widgets::setIcon(t.esci, widgets::Icon::Exit);
    // Left to right: Esegui, Stampa, the caller's `extra` buttons, Guida, a 16-unit gap, and the
    // heading. The stretch then pushes Esci to the far right.
    auto* bar = new QHBoxLayout;
    bar->addWidget(t.esegui);
    bar->addWidget(t.stampa);
    for (QPushButton* button : extra)
        bar->addWidget(button);
    bar->addWidget(t.guida);
    bar->addSpacing(16);
    bar->addWidget(statHeading(heading, window));
    bar->addStretch(1);
    bar->addWidget(t.esci);
    // The row is added as a nested layout of `layout`, which takes it over.
    layout->addLayout(bar);
    return t;
}

widgets::ChoiceBox* principalChoice(db::Dataset* principals, const QString& comboName, QWidget* parent)
{
    return new widgets::ChoiceBox(QStringLiteral("  Ditte  "), QStringLiteral("RG_Ditta"), comboName, principals, QStringLiteral("Idmand"),
                                  QStringLiteral("RagioneSociale"), true, parent);
}

widgets::ChoiceBox* clientChoice(db::Dataset* clients, const QString& comboName, QWidget* parent)
{
    auto* box = new widgets::ChoiceBox(QStringLiteral("  Clienti  "), QStringLiteral("RG_Clienti"), comboName, clients, QStringLiteral("IdCliente"),
                                       QStringLiteral("RagioneSociale"), true, parent);
    // The box is built with the feminine captions used for principals, so the client box renames
    // them to "Tutti" and "Singoli".
    box->Tutte->setText(QStringLiteral("Tutti"));
    box->Singola->setText(QStringLiteral("Singoli"));
    return box;
}

} // namespace statistics
