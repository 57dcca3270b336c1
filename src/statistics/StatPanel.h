#pragma once
// The parts the order statistics' windows share on their panels: the header caption and the choices of
// every principal or one ("Tutte"/"Singola") and every client or one ("Tutti"/"Singoli").

#include <QtCore/QList>
#include <QtCore/QString>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace db {
class Dataset;
}
namespace widgets {
class ChoiceBox;
}

namespace statistics {

// The window's header in bold, larger type (lbl_Intestazione).
QLabel* statHeading(const QString& text, QWidget* parent);

// The toolbar of a statistics window, added to `layout`: Esegui, the print button (named `printName`,
// hint "Gestione Stampe"), the `extra` buttons, Guida, the heading, and Esci at the right.
struct StatToolbar {
    QPushButton* esegui;
    QPushButton* stampa;
    QPushButton* guida;
    QPushButton* esci;
};
StatToolbar addStatToolbar(QWidget* window, QBoxLayout* layout, const QString& printName, const QString& heading,
                           const QList<QPushButton*>& extra = {});

// RG_Ditta over `principals` (Idmand, RagioneSociale) with its look-up named `comboName`.
widgets::ChoiceBox* principalChoice(db::Dataset* principals, const QString& comboName, QWidget* parent);
// RG_Clienti over `clients` (IdCliente, RagioneSociale) with its look-up named `comboName`.
widgets::ChoiceBox* clientChoice(db::Dataset* clients, const QString& comboName, QWidget* parent);

} // namespace statistics
