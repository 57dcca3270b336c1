#pragma once
// A form of label/control pairs laid out in a grid, a few pairs per line: each pair takes the next
// place, a wide control spans several places, and short controls (a CAP, a province) share one place.
// Labels stand right-aligned before their control; the control columns share the width; a control
// narrower than its place (see fitWidthToChars) stays at the left of it.
//
//   widgets::FormGrid form(new QGridLayout(frame), 3);
//   form.add(QStringLiteral("Cod. Cliente :"), codCli);
//   form.add(QStringLiteral("Rag. Soc. :"), ragSoc, 2);                     // two places
//   form.addGroup({{QStringLiteral("Cap :"), cap}, {QStringLiteral("Prov :"), prov}});
//
// A control's width follows its content: fitWidthToChars(edit, 5) for a CAP, 2 for a province.
// widgets::DbEdit does this by itself for short text fields (see DbEdit.h).

#include <QtCore/QString>
#include <initializer_list>
#include <utility>

class QGridLayout;
class QLabel;
class QWidget;

namespace widgets {

class FormGrid {
public:
    FormGrid(QGridLayout* grid, int pairsPerLine = 3);

    // The next place (or `span` places) of the line, a new line when the line is full. Returns the label.
    QLabel* add(const QString& label, QWidget* control, int span = 1);
    // Several short pairs in one place, side by side.
    void addGroup(std::initializer_list<std::pair<QString, QWidget*>> pairs, int span = 1);
    // A control without a label of its own, in the next place.
    void addControl(QWidget* control, int span = 1);
    // The next pair starts a new line.
    void newLine();

    QGridLayout* grid() const { return grid_; }
    int line() const { return row_; }

private:
    void next(int span);
    void put(QWidget* label, QWidget* control, int span);

    QGridLayout* grid_;
    int pairsPerLine_;
    int row_ = 0;
    int column_ = 0;   // in places
};

// The width of `chars` characters of the control's font (digits or capitals), with the control's frame:
// the control never grows past it, and keeps at least the room of a few characters.
void fitWidthToChars(QWidget* control, int chars);
int widthOfChars(const QWidget* control, int chars);

} // namespace widgets
