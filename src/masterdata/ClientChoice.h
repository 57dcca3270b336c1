#pragma once
// "Tutti" / "Singoli" over the clients, the single client chosen through the list the client window
// searches in ("Elenco Clienti"): the clients are read when the list opens, not when the window that
// offers the choice does (a drop-down of every client reads 20 000 of them at its opening).

#include <QtCore/QVariant>
#include <QtWidgets/QGroupBox>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace app {
class TDM_Tarsello;
}

namespace masterdata {

// Opens "Elenco Clienti" (every client by name, found as one types) and gives the key of the client
// chosen, null when none was.
QVariant findClient(app::TDM_Tarsello& dm, QWidget* owner);

class ClientChoice : public QGroupBox {
    Q_OBJECT
public:
    // `groupName` names the group and its radio buttons (groupName + "_Tutte", "_Singola"), `nameField`
    // the field that shows the chosen client's name.
    ClientChoice(app::TDM_Tarsello& dm, const QString& groupName, const QString& nameField, QWidget* parent);

    QRadioButton* Tutte;
    QRadioButton* Singola;
    QLineEdit* name;
    QPushButton* btn_Cerca;   // opens the list; only with "Singoli"

    bool single() const;
    // Back on "Tutti" the client chosen is forgotten.
    void setSingle(bool single);
    // The chosen client's key; null when none.
    QVariant key() const { return key_; }
    // Chooses the client; false (and none chosen) when no client has the key.
    bool setKey(const QVariant& key);

private:
    void search();

    app::TDM_Tarsello& dm_;
    QVariant key_;
};

} // namespace masterdata
