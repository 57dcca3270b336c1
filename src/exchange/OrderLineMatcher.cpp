/*
 * Keeps, for each order in progress, its lines before the run grouped by folded article and
 * UniRiga and indexed by folded size, and marks the lines records have taken. A caller tells an
 * order with addOrder before calling find for it, passes the returned Match to wrote once the line
 * is written, and ends each batch with commit or rollback. Changes to orders told in earlier
 * batches are logged in undo_ so that a rollback can restore them.
 */
#include "exchange/OrderLineMatcher.h"

namespace exchange {

QString OrderLineMatcher::folded(const QString& text)
{
    // A null text becomes empty, so no size and an empty size fold alike; only ASCII A to Z are
    // lowered.
    QString result = text.isNull() ? QStringLiteral("") : text;
    for (QChar& c : result)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return result;
}

QString OrderLineMatcher::groupOf(const QString& codArt, qint64 uniRiga)
{
    // The 0x1f separator keeps article and number apart: "Ab" with UniRiga 12 gives "ab", 0x1f,
    // "12", unlike "Ab1" with 2.
    return folded(codArt) + QChar(0x1f) + QString::number(uniRiga);
}

void OrderLineMatcher::addOrder(qint64 codOrd, const std::vector<Line>& lines)
{
    Order order;
    for (const Line& line : lines) {
        Group& group = order[groupOf(line.codArt, line.uniRiga)];
        // The line's index in the group is taken before the push, so each size's before list holds
        // positions into lines.
        group.sizes[folded(line.tgColore)].before.push_back(int(group.lines.size()));
        group.lines.push_back({line.prgRiga, false});
    }
    orders_.insert(codOrd, order);
    toldInBatch_.insert(codOrd);
}

void OrderLineMatcher::finishOrder(qint64 codOrd)
{
    // An order told in this batch has nothing to undo, so it goes now; otherwise it stays until
    // commit so that a rollback can restore it.
    if (toldInBatch_.contains(codOrd))
        orders_.remove(codOrd);
    else
        finished_.push_back(codOrd);
}

OrderLineMatcher::Match OrderLineMatcher::find(qint64 codOrd, const QString& codArt, qint64 uniRiga, const QString& tgColore) const
{
    Match match{0, codOrd, groupOf(codArt, uniRiga), folded(tgColore), -1};
    const auto order = orders_.constFind(codOrd);
    if (order == orders_.constEnd())
        return match;
    const auto group = order->constFind(match.group);
    if (group == order->constEnd())
        return match;
    const std::vector<Taken>& lines = group->lines;
    if (const auto size = group->sizes.constFind(match.size); size != group->sizes.constEnd()) {
        if (size->written >= 0) {
            // An earlier record of this size wrote it.
            match.index = size->written;
        } else {
            // The earliest line of this size that no record took (looked at until a record of the size writes).
            for (const int i : size->before) {
                if (!lines[size_t(i)].taken) {
                    match.index = i;
                    break;
                }
            }
        }
    }
    // Failing a line of its size, the earliest free line of the group; firstFree never points at a
    // taken line.
    if (match.index < 0 && group->firstFree < lines.size())
        match.index = int(group->firstFree);
    if (match.index >= 0)
        match.prgRiga = lines[size_t(match.index)].prgRiga;
    return match;
}

void OrderLineMatcher::wrote(const Match& match, qint64 prgRiga)
{
    Group& group = orders_[match.codOrd][match.group];
    Size& size = group.sizes[match.size];
    const bool undone = !toldInBatch_.contains(match.codOrd);   // else a rollback forgets the order
    if (match.index < 0) {
        if (undone)
            undo_.push_back({match.codOrd, match.group, -1, {}, group.firstFree, match.size, size.written});
        // The added line becomes the size's written line, so later records of that size update it.
        size.written = int(group.lines.size());
        group.lines.push_back({prgRiga, true});
    } else {
        Taken& line = group.lines[size_t(match.index)];
        if (undone)
            undo_.push_back({match.codOrd, match.group, match.index, line, group.firstFree, match.size, size.written});
        size.written = match.index;
        line = {prgRiga, true};
    }
    while (group.firstFree < group.lines.size() && group.lines[group.firstFree].taken)
        ++group.firstFree;
}

void OrderLineMatcher::commit()
{
    for (qint64 codOrd : finished_)
        orders_.remove(codOrd);
    finished_.clear();
    undo_.clear();
    toldInBatch_.clear();
}

void OrderLineMatcher::rollback()
{
    // In reverse, so each entry restores the state before its own write, and an added line is then
    // the last of its group.
    for (auto undo = undo_.rbegin(); undo != undo_.rend(); ++undo) {
        Group& group = orders_[undo->codOrd][undo->group];
        group.sizes[undo->size].written = undo->written;
        if (undo->index < 0)
            group.lines.pop_back();
        else
            group.lines[size_t(undo->index)] = undo->before;
        group.firstFree = undo->firstFree;
    }
    for (qint64 codOrd : std::as_const(toldInBatch_))
        orders_.remove(codOrd);
    finished_.clear();
    undo_.clear();
    toldInBatch_.clear();
}

} // namespace exchange
