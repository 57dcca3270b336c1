#pragma once
// Which line of an order each line record of the order exchange writes. An article ordered in sizes and
// colours is one line per size, and an installation whose size and colour grid copies a whole row sends
// all of them with the same article and UniRiga, told apart by TGColore alone.
//
// The records are matched in file order against the lines the order held before the run that no earlier
// record of the run has taken: first a line with the same article, UniRiga and size; failing that, the
// earliest line (by PrgRiga) with the same article and UniRiga; failing that, a new line. A record that
// repeats an earlier record's article, UniRiga and size writes the line that record wrote. So no line is
// written by records of two sizes, every size arrives, and a line whose size changed on the other side
// is updated in place. Articles and sizes compare as the database compares them (ASCII letters without
// regard to case), no size and an empty one alike; a line without UniRiga is never matched.
//
// An order's lines before the run are told by the first of its records to arrive (its other records
// follow it in the run, so nothing of the run is among them). The matches of a batch stay when it is
// committed and are undone when it is rolled back. An order told finished (no record of it follows) is
// forgotten at once when the batch told it (a rollback forgets it all the same), else once its batch is
// committed: what is kept follows the orders in progress, not the whole file. The matcher outlives a
// run that stops for a busy database, so that the retry goes on with what it had matched.

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <vector>

namespace exchange {

class OrderLineMatcher {
public:
    // A line of the order before the run.
    struct Line {
        qint64 prgRiga = 0;
        QString codArt;
        qint64 uniRiga = 0;
        QString tgColore;
    };

    // The line a record writes.
    struct Match {
        qint64 prgRiga = 0;   // the line to update; 0: a new line
        qint64 codOrd = 0;
        QString group;        // article and UniRiga, as compared
        QString size;         // TGColore, as compared
        int index = -1;       // the line in its group; -1: none
    };

    // Whether the order's lines are known (told, and not forgotten).
    bool knows(qint64 codOrd) const { return orders_.contains(codOrd); }
    // The lines the order held before the run, earliest first.
    void addOrder(qint64 codOrd, const std::vector<Line>& lines);

    // The line a record of the order with this article, UniRiga and size writes.
    Match find(qint64 codOrd, const QString& codArt, qint64 uniRiga, const QString& tgColore) const;
    // The record matched so wrote line `prgRiga`: the line of the match, or the one it added.
    void wrote(const Match& match, qint64 prgRiga);
    // No record of the order comes after the one just matched.
    void finishOrder(qint64 codOrd);

    // The batch was committed: its matches stay.
    void commit();
    // The batch was rolled back: its matches and the orders it told are undone.
    void rollback();

private:
    struct Taken {
        qint64 prgRiga = 0;
        bool taken = false;
    };
    // The lines of a group by size, so that a record finds its line at once however many lines its
    // article and UniRiga have.
    struct Size {
        std::vector<int> before;   // the lines before the run with this size, earliest first
        int written = -1;          // the line a record of this size wrote; -1: none yet
    };
    // The lines of an order with one article and UniRiga: those before the run, earliest first, then
    // those the run added.
    struct Group {
        std::vector<Taken> lines;
        QHash<QString, Size> sizes;
        size_t firstFree = 0;   // no line before it is free
    };
    using Order = QHash<QString, Group>;

    // What a batch changed in an order told before it, undone in reverse order on a rollback.
    struct Undo {
        qint64 codOrd = 0;
        QString group;
        int index = -1;   // the line taken, as it was before; -1: a line added at the end of the group
        Taken before;
        size_t firstFree = 0;
        QString size;     // the size of the record, and the line its records had written before
        int written = -1;
    };

    static QString folded(const QString& text);
    static QString groupOf(const QString& codArt, qint64 uniRiga);

    QHash<qint64, Order> orders_;
    QSet<qint64> toldInBatch_;     // a rollback forgets them
    std::vector<Undo> undo_;
    std::vector<qint64> finished_;   // forgotten when the batch is committed
};

} // namespace exchange
