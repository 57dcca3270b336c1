#pragma once
// Controls that the article statistics windows build alike: a combo of items at least `chars` wide,
// and the toolbar "Esegui", "Stampa", "Guida", the blue heading band and "Esci".

#include <QtCore/QStringList>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace statistics {

QComboBox* makeStatCombo(const char* name, const QStringList& items, int chars, QWidget* parent);

struct StatToolbar {
    QHBoxLayout* bar;
    QPushButton* Btn_Esegui;
    QPushButton* BTNStampa;
    QPushButton* BtnGuida;
    QPushButton* Btn_Esci;
};
StatToolbar makeStatToolbar(const QString& heading, QWidget* parent);

} // namespace statistics
