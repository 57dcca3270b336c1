#pragma once
// A group of choices bound to a one-character flag: each choice writes its own value. Disabled while
// the dataset browses; a value that matches no choice leaves all of them clear.
//
//   utilizzo->addChoice(QStringLiteral("Utilizzo come Agente principale o Agenzia"), QStringLiteral("A"));
//   utilizzo->addChoice(QStringLiteral("Utilizzo come SubAgente"), QStringLiteral("S"));
//   utilizzo->bind(&tb, QStringLiteral("P_Bool04"));

#include <QtCore/QVariant>
#include <QtWidgets/QGroupBox>
#include <vector>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

namespace db {
class Dataset;
}

namespace widgets {

class FieldLink;

class DbRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit DbRadioGroup(const QString& title, QWidget* parent = nullptr);

    QRadioButton* addChoice(const QString& text, const QVariant& value);
    void bind(db::Dataset* dataset, const QString& fieldName);
    db::Dataset* dataset() const;
    // The index of the choice shown, -1 when none.
    int currentIndex() const;

private:
    void show();
    FieldLink* link_;
    QButtonGroup* group_;
    QVBoxLayout* layout_;
    std::vector<QVariant> values_;
};

} // namespace widgets
