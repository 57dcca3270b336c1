#include "statistics/StatWidgets.h"

#include "masterdata/MasterDataShared.h"
#include "widgets/Icons.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace statistics {

QComboBox* makeStatCombo(const char* name, const QStringList& items, int chars, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    combo->setMinimumContentsLength(chars);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

StatToolbar makeStatToolbar(const QString& heading, QWidget* parent)
{
    StatToolbar t;
    t.bar = new QHBoxLayout;
    t.Btn_Esegui = masterdata::makeToolButton(QStringLiteral("Btn_Esegui"), QStringLiteral("Esegui"), QStringLiteral("Esegui"), parent);
    t.BTNStampa = masterdata::makeToolButton(QStringLiteral("BTNStampa"), QStringLiteral("Stampa"), QStringLiteral("Gestione Stampe"), parent);
    t.BtnGuida = masterdata::makeToolButton(QStringLiteral("BtnGuida"), QStringLiteral("Guida"), QStringLiteral("Guida"), parent);
    t.Btn_Esci = masterdata::makeToolButton(QStringLiteral("Btn_Esci"), QStringLiteral("Esci"), QStringLiteral("Esci"), parent);
    widgets::setIcon(t.Btn_Esegui, widgets::Icon::Refresh);
    widgets::setIcon(t.BTNStampa, widgets::Icon::Print);
    widgets::setIcon(t.BtnGuida, widgets::Icon::Help);
    widgets::setIcon(t.Btn_Esci, widgets::Icon::Exit);
    auto* header = new QLabel(heading, parent);
    header->setObjectName(QStringLiteral("lbl_Intestazione"));
    header->setStyleSheet(QStringLiteral("QLabel { background: #1f3f8f; color: white; font-weight: bold; padding: 4px 12px; }"));
    t.bar->addWidget(t.Btn_Esegui);
    t.bar->addWidget(t.BTNStampa);
    t.bar->addWidget(t.BtnGuida);
    t.bar->addSpacing(16);
    t.bar->addWidget(header, 1);
    t.bar->addSpacing(16);
    t.bar->addWidget(t.Btn_Esci);
    return t;
}

} // namespace statistics
