/*
 * Tracks the box's text, caret and selection while a date is typed. follow() picks a mode from
 * what is selected, type() and erase() change box_ by that mode, and moveTo() must be given the
 * box whenever the user moves the caret between keys.
 */
#include "widgets/DateFieldText.h"

#include "widgets/DateTyping.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace widgets {

namespace {

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'.' || c == u'-';
}

// The date shown, its parts no longer than they are: two digits, two, four.
bool fitsShown(const QString& text)
{
    // Parts may be short or empty but both slashes must stand: "01/01/202" fits, "01/01/20277"
    // does not.
    static const QRegularExpression shown(QStringLiteral("^[0-9]{0,2}/[0-9]{0,2}/[0-9]{0,4}$"));
    return shown.match(text).hasMatch();
}

} // namespace

DateFieldText::DateFieldText(const Box& box, bool empty) : box_(box)
{
    if (empty || box.text.trimmed().isEmpty())
        setWhole(QString());
    else
        follow(box);
}

void DateFieldText::setWhole(const QString& text)
{
    box_ = {text, int(text.size()), 0, 0};
    mode_ = Mode::Whole;
}

void DateFieldText::moveTo(const Box& box)
{
    if (box == box_)
        return;
    if (mode_ == Mode::Whole)
        box_ = box;
    else
        follow(box);
}

// The mode that what is selected in `box` gives: all of it, one part of the date, or a caret.
void DateFieldText::follow(const Box& box)
{
    box_ = box;
    if (box.selectionLength > 0 && box.selectionLength == box.text.size()) {
        mode_ = Mode::Whole;
        return;
    }
    mode_ = Mode::Caret;
    const QStringList parts = box.text.split(u'/');
    if (parts.size() != 3 || box.selectionLength == 0)
        return;
    int start = 0;
    for (int i = 0; i < 3; ++i) {
        const int length = int(parts.at(i).size());
        // A part matches only when the selection lies exactly on it: in "01/01/2026" the year
        // starts at 6 (0+2+1+2+1), length 4.
        if (box.selectionStart == start && box.selectionLength == length) {
            mode_ = Mode::Part;
            partStart_ = start;
            partLength_ = length;
            partWidth_ = i == 2 ? 4 : 2;
            inPart_.clear();
            sincePart_.clear();
            return;
        }
        start += length + 1;
    }
}

bool DateFieldText::insert(const QString& text, bool (*fits)(const QString&))
{
    // A selection is replaced, otherwise the text goes in at the caret; afterwards the caret
    // follows the text and nothing is selected.
    const int at = box_.selectionLength > 0 ? box_.selectionStart : box_.cursor;
    const QString edited = box_.text.left(at) + text + box_.text.mid(at + box_.selectionLength);
    if (!fits(edited))
        return false;
    box_ = {edited, at + int(text.size()), 0, 0};
    return true;
}

bool DateFieldText::type(QChar c)
{
    if (!c.isDigit() && !isSeparator(c))
        return false;
    switch (mode_) {
    case Mode::Whole:
        if (!insert(QString(c), isTypedDateText))
            return false;
        break;
    case Mode::Part:
        // With the year selected, '2' then '5' give "01/01/2" then "01/01/25": partLength_ follows
        // the digits typed, so each digit replaces all of them.
        if (c.isDigit() && inPart_.size() < partWidth_) {
            inPart_ += c;
            box_.text = box_.text.left(partStart_) + inPart_ + box_.text.mid(partStart_ + partLength_);
            partLength_ = int(inPart_.size());
            box_.cursor = partStart_ + partLength_;
            box_.selectionStart = 0;
            box_.selectionLength = 0;
        } else {
            // A separator or a digit past the width: with the day selected, "1", "3", "1" make
            // "131" the whole text.
            if (!isTypedDateText(sincePart_ + c))
                return false;
            setWhole(sincePart_ + c);
        }
        sincePart_ += c;
        break;
    case Mode::Caret:
        if (c.isDigit() && insert(QString(c), fitsShown))
            break;
        // From "01/01/202", '7' then '7': the second has no room in the year, so "77", all typed
        // since the start, becomes the text.
        if (!isTypedDateText(sinceStart_ + c))
            return false;
        setWhole(sinceStart_ + c);
        break;
    }
    sinceStart_ += c;
    return true;
}

void DateFieldText::erase(bool backward)
{
    if (mode_ == Mode::Part) {
        // Removing the month of "01/01/2026" leaves "01//2026", caret at 3.
        box_ = {box_.text.left(partStart_) + box_.text.mid(partStart_ + partLength_), partStart_, 0, 0};
        mode_ = Mode::Caret;
        return;
    }
    int from = box_.selectionStart;
    int length = box_.selectionLength;
    if (length == 0) {
        from = backward ? box_.cursor - 1 : box_.cursor;
        length = 1;
        if (from < 0 || from >= box_.text.size())
            return;
    }
    box_ = {box_.text.left(from) + box_.text.mid(from + length), from, 0, 0};
}

} // namespace widgets
