/*
 * findClient shows a searchable list of all clients and returns the chosen IdCliente, or a null
 * value when cancelled. ClientChoice is a group box with the "Tutti"/"Singoli" pair, a read-only
 * name and a search button. Choosing "Singoli" enables the button, which runs findClient and then
 * setKey. setKey reads the client's name and keeps the key only if that client exists. Going back
 * to "Tutti" clears both the key and the name.
 */
#include "masterdata/ClientChoice.h"

#include "app/DM_TarselloU.h"
#include "db/Database.h"
#include "masterdata/ListSearchDialog.h"
#include "platform/Platform.h"
#include "widgets/ChoiceBox.h"
#include "widgets/Icons.h"
#include "widgets/ReadOnlyLook.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace masterdata {

QVariant findClient(app::TDM_Tarsello& dm, QWidget* owner)
{
    // Column widths follow the owner's font: each is a number of average characters, with Prov
    // given 4 characters plus 16.
    const int ch = owner->fontMetrics().averageCharWidth();
    ListSearchDialog search(dm.cnTarsello(), QStringLiteral("Elenco Clienti"),
                            QStringLiteral("SELECT IdCliente, CodCli, RagioneSociale, Località, Prov FROM Cliente ORDER BY RagioneSociale"), {},
                            {{.field = QStringLiteral("CodCli"), .title = QStringLiteral("Cod. Cli"), .width = 10 * ch},
                             {.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 40 * ch},
                             {.field = QStringLiteral("Località"), .title = QStringLiteral("Località"), .width = 40 * ch},
                             {.field = QStringLiteral("Prov"), .title = QStringLiteral("Prov"), .width = 4 * ch + 16}},
                            QStringLiteral("RagioneSociale"), QStringLiteral("IdCliente"), owner);
    search.setObjectName(QStringLiteral("Trova_Clienti"));
    // Any answer but Accepted, including closing the window, returns a null key.
    if (dm.platform().windows->showModal(search) != QDialog::Accepted)
        return {};
    return search.chosenId();
}

ClientChoice::ClientChoice(app::TDM_Tarsello& dm, const QString& groupName, const QString& nameField, QWidget* parent)
    : QGroupBox(QStringLiteral("  Clienti  "), parent), dm_(dm)
{
    auto* row = new QHBoxLayout(this);
    const widgets::AllOrOne pair = widgets::addAllOrOne(this, row, groupName);
    Tutte = pair.all;
    Tutte->setText(QStringLiteral("Tutti"));
    Singola = pair.one;
    Singola->setText(QStringLiteral("Singoli"));
    name = new QLineEdit(this);
    name->setObjectName(nameField);
    name->setReadOnly(true);
    name->setMinimumWidth(30 * name->fontMetrics().averageCharWidth());
    widgets::showReadOnly(name, true);
    btn_Cerca = new QPushButton(QStringLiteral("Cerca"), this);
    btn_Cerca->setObjectName(QStringLiteral("btn_CercaCliente"));
    btn_Cerca->setToolTip(QStringLiteral("Cerca il cliente nell'elenco dei clienti"));
    widgets::setIcon(btn_Cerca, widgets::Icon::Search);
    row->addWidget(name, 1);
    row->addWidget(btn_Cerca);
    connect(Singola, &QRadioButton::toggled, this, [this](bool on) { setSingle(on); });
    connect(btn_Cerca, &QPushButton::clicked, this, &ClientChoice::search);
    // The button stays disabled until "Singoli" is toggled on.
    btn_Cerca->setEnabled(false);
}

bool ClientChoice::single() const
{
    return Singola->isChecked();
}

void ClientChoice::setSingle(bool single)
{
    // Checking one of the pair toggles Singola, whose signal calls setSingle again with the same
    // value; on that call the test is false, so no loop follows.
    if (single != Singola->isChecked())
        (single ? Singola : Tutte)->setChecked(true);
    btn_Cerca->setEnabled(single);
    if (!single)
        setKey({});
}

bool ClientChoice::setKey(const QVariant& key)
{
    // A null key runs no query. Both a null key and an IdCliente with no client leave the result
    // empty, which clears the key and the name and returns false.
    const db::QueryResult found = key.isNull() ? db::QueryResult()
                                               : dm_.cnTarsello().query(QStringLiteral("SELECT RagioneSociale FROM Cliente WHERE IdCliente = ?"), {key});
    key_ = found.rows.empty() ? QVariant() : key;
    name->setText(found.rows.empty() ? QString() : found.rows.front().at(0).toString());
    return !found.rows.empty();
}

void ClientChoice::search()
{
    const QVariant chosen = findClient(dm_, this);
    // A cancelled search keeps the client chosen before.
    if (!chosen.isNull())
        setKey(chosen);
}

} // namespace masterdata
