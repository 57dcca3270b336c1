#pragma once
// What the agent's and the sub-agents' printed cards show, field by field, independent of how they
// are laid out on the page.

#include <QtCore/QList>
#include <QtCore/QString>

namespace masterdata {

struct CardLine {
    QString field;   // column of Rivova / SubRivova
    QString label;   // printed before the value; empty: the value alone
};

struct CardReport {
    QString title;
    QString logoField;   // the picture printed at the top; empty: none
    QList<CardLine> lines;
};

// "Scheda Agente": the logo, name, code, address, contacts, fiscal data, the free lines and the
// recipient code of the electronic invoice; page n of N at the bottom.
const CardReport& agentCard();

// "Schede SubRivova": one card per sub-agent with name, code, contacts and fiscal data.
const CardReport& subAgentCards();

} // namespace masterdata
