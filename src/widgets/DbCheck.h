#pragma once
// A check box bound to a Boolean field or a one-character flag: ticked when the field holds the
// checked value. Disabled while the dataset browses.
//
//   attivo->bind(&tb_Clienti, QStringLiteral("Attivo"));                 // Boolean: 1 / 0
//   flag->bind(&tb, QStringLiteral("FlagSC"));
//   flag->setValues(QStringLiteral("S"), QStringLiteral("N"));           // a text flag

#include <QtCore/QVariant>
#include <QtWidgets/QCheckBox>

namespace db {
class Dataset;
}

namespace widgets {

class FieldLink;

class DbCheck : public QCheckBox {
    Q_OBJECT
public:
    explicit DbCheck(QWidget* parent = nullptr);
    explicit DbCheck(const QString& text, QWidget* parent = nullptr);

    void bind(db::Dataset* dataset, const QString& fieldName);
    // The values written for ticked and cleared; by default true and false (1 and 0 in a Boolean
    // field). Without values of its own, a field reads as ticked when it is 1, "T", "S" or "True".
    void setValues(const QVariant& checked, const QVariant& unchecked);
    db::Dataset* dataset() const;
    QString fieldName() const;

private:
    void show();
    FieldLink* link_;
    QVariant checkedValue_{true};
    QVariant uncheckedValue_{false};
    bool ownValues_ = false;
};

} // namespace widgets
