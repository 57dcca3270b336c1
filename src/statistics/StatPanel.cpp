#include "statistics/StatPanel.h"

#include "widgets/ChoiceBox.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

namespace statistics {

QLabel* statHeading(const QString& text, QWidget* parent)
{
    auto* header = new QLabel(text, parent);
    header->setObjectName(QStringLiteral("lbl_Intestazione"));
    QFont font = header->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    header->setFont(font);
    return header;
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
    box->Tutte->setText(QStringLiteral("Tutti"));
    box->Singola->setText(QStringLiteral("Singoli"));
    return box;
}

} // namespace statistics
