#pragma once
// A combo of the statistics windows' filters: its items, at least `chars` characters wide.

#include <QtCore/QStringList>

class QComboBox;
class QWidget;

namespace statistics {

QComboBox* makeStatCombo(const char* name, const QStringList& items, int chars, QWidget* parent);

} // namespace statistics
