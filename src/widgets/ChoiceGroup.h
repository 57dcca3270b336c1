#pragma once
// Exclusive choices in a titled box, as the print and filter dialogs show them ("Tutte" / "Saldate" /
// "Non Saldate"); the buttons are named "<group>_<index>" and the first is chosen at the start.

#include <QtWidgets/QGroupBox>

class QButtonGroup;
class QRadioButton;

namespace widgets {

class ChoiceGroup : public QGroupBox {
    Q_OBJECT
public:
    ChoiceGroup(const QString& name, const QString& title, const QStringList& choices, QWidget* parent,
                Qt::Orientation orientation = Qt::Horizontal);

    int index() const;
    void setIndex(int index);
    QRadioButton* choice(int index) const;

signals:
    void indexChanged(int index);

private:
    QButtonGroup* group_;
};

} // namespace widgets
