#pragma once
// What the box of a date field (DateField) shows while a date is typed in it, key by key; the field
// reads the text whole when it is left (core::parseTypedDate). How a key changes the text depends on
// what was selected when it was typed:
// - a part of the date (the day, the month or the year, as Tab, Shift+Tab or a double-click select it):
//   digits replace that part while they fit (two for the day and the month, four for the year); one
//   digit more, or a separator, makes everything typed since the part was selected the whole text;
//   Backspace or Delete takes the part out of the text;
// - all of it (Ctrl+A), or nothing in an empty field: the text is typed whole, as in a date cell;
// - nothing, the caret placed by a click: Backspace and Delete take characters off the text, and a
//   digit goes in where the date shown has room for it ("01/01/202", then "7"); a digit where there is
//   no room, or a separator, makes the digits and separators typed since the typing began the whole text.
//
//   DateFieldText t({QStringLiteral("01/01/2026"), 10, 6, 4});   // the year selected
//   t.type(u'2'); t.type(u'5');                                   // "01/01/25"

#include <QtCore/QString>

namespace widgets {

class DateFieldText {
public:
    // The text of the box with its caret and selection (no selection: length 0).
    struct Box {
        QString text;
        int cursor = 0;
        int selectionStart = 0;
        int selectionLength = 0;
        bool operator==(const Box&) const = default;
    };

    // The typing begins on the box as it stands; `empty`: the field stands empty (its box shows no date).
    DateFieldText(const Box& box, bool empty = false);

    // A character typed: a digit or a separator ("/", "." or "-"); false when it is not taken.
    bool type(QChar c);
    // Backspace (`backward`) or Delete.
    void erase(bool backward);
    // The user moved the caret or the selection since the last key: the next key starts from there.
    void moveTo(const Box& box);

    const Box& box() const { return box_; }

private:
    enum class Mode { Whole, Part, Caret };
    void follow(const Box& box);
    void setWhole(const QString& text);
    bool insert(const QString& text, bool (*fits)(const QString&));

    Box box_;
    Mode mode_ = Mode::Caret;
    int partStart_ = 0;
    int partLength_ = 0;   // what the part takes in the text now
    int partWidth_ = 0;    // the digits the part holds
    QString inPart_;       // the digits typed into the part
    QString sincePart_;    // what was typed since the part was selected
    QString sinceStart_;   // the digits and separators typed since the typing began
};

} // namespace widgets
