#pragma once
// A combo whose items are the rows of a list dataset: it shows one field of each row and stands for
// another (the key). Fixed items ("Tutte", "Agente", "Non assegnato" or an empty item) may come
// first, each standing for a value of its own. Bound to a field it shows the record's key and, while
// the record is edited, stores the chosen key there (disabled while browsing); unbound it is a plain
// choice the window reads with currentKey().
//
//   auto* subAge = new widgets::DbLookupCombo(this);
//   subAge->addFixedItem(QStringLiteral("Non assegnato"));                  // stores NULL
//   subAge->setList(&subRivova, QStringLiteral("CodSubAgente"), QStringLiteral("SubAgente"));
//   subAge->bind(&tb_Clienti, QStringLiteral("CodSubAge"));

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtWidgets/QComboBox>

namespace db {
class Dataset;
}

namespace widgets {

class FieldLink;

class DbLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DbLookupCombo(QWidget* parent = nullptr);

    // The list follows the dataset: it is filled again when the dataset opens, reloads, sorts,
    // filters or saves.
    void setList(db::Dataset* list, const QString& keyField, const QString& displayField);
    void addFixedItem(const QString& text, const QVariant& value = {});
    void bind(db::Dataset* dataset, const QString& fieldName);

    QVariant currentKey() const;   // null when nothing is chosen
    // Chooses the item that stands for the key; false (and nothing chosen) when none does.
    bool setCurrentKey(const QVariant& key);

signals:
    // The user chose an item.
    void keyChosen(const QVariant& key);

protected:
    // The list opens as wide as its longest name, whatever the width of the box.
    void showPopup() override;

private:
    void reload();
    void show();

    struct FixedItem {
        QString text;
        QVariant value;
    };
    std::vector<FixedItem> fixed_;
    QPointer<db::Dataset> list_;
    QString keyField_;
    QString displayField_;
    std::vector<QMetaObject::Connection> listConnections_;
    FieldLink* link_;
    bool bound_ = false;
};

} // namespace widgets
