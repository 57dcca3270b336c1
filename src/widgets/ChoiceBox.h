#pragma once
// "Tutte" / "Singola" with the drop-down of the single principal or client, as the searches and filters
// of orders and veline show them: "Singola" enables the drop-down, "Tutte" disables it (and, with
// `emptyOnAll`, empties it).

#include <QtCore/QVariant>
#include <QtWidgets/QGroupBox>

class QHBoxLayout;
class QRadioButton;

namespace db {
class Dataset;
}

namespace widgets {

class DbLookupCombo;

// The "Tutte" / "Singola" pair of a box that offers all or one, named groupName + "_Tutte" and
// groupName + "_Singola", in one button group, laid out first in `row`, "Tutte" checked.
struct AllOrOne {
    QRadioButton* all;
    QRadioButton* one;
};
AllOrOne addAllOrOne(QGroupBox* box, QHBoxLayout* row, const QString& groupName);

class ChoiceBox : public QGroupBox {
    Q_OBJECT
public:
    // `groupName` names the radio buttons' group (RG_Ditta), `comboName` the drop-down.
    ChoiceBox(const QString& title, const QString& groupName, const QString& comboName, db::Dataset* list,
              const QString& keyField, const QString& displayField, bool emptyOnAll, QWidget* parent);

    QRadioButton* Tutte;
    QRadioButton* Singola;
    DbLookupCombo* combo;

    bool single() const;
    void setSingle(bool single);
    // The chosen entry's key; null when none.
    QVariant key() const;
    // Chooses the entry; false when none has the key.
    bool setKey(const QVariant& key);

private:
    bool emptyOnAll_;
};

} // namespace widgets
