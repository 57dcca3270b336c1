#pragma once
// A number with up and down arrows, bound to a numeric field, within the range of its editor.
// Read-only while the dataset browses (and looking so). An empty field shows the lowest value of the
// range. As wide as the numbers of its range.
//
//   giorni->bind(&tb, QStringLiteral("P_Num01"));
//   giorni->setRange(1, 365);

#include <QtWidgets/QDoubleSpinBox>

namespace db {
class Dataset;
}

namespace widgets {

class FieldLink;

class DbSpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit DbSpinEdit(QWidget* parent = nullptr);

    void bind(db::Dataset* dataset, const QString& fieldName);
    db::Dataset* dataset() const;
    QString fieldName() const;

private:
    void show();
    FieldLink* link_;
    bool showing_ = false;
};

} // namespace widgets
