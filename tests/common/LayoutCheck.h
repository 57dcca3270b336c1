#pragma once
// The one layout check of every report the program prints, run on each report right after it is
// computed (TestContext installs it, so every test that prints through the program's data module
// checks what it prints):
// - the report's name (its preview's title, its PDF file's name) is the user's words, not an identifier;
// - no two titles (static texts) of a band run into each other, and no title is cut by its width;
// - no field is cut when it holds the longest value its column holds in the example base and in a
//   generated base (the reviewed list tests/common/longest-values.txt; LongestValuesTest rebuilds it).

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace db {
class Database;
}
namespace reports {
class Report;
}

namespace testing_support {

// Per column name (any table): the longest text, or the number of greatest magnitude (negative when
// the column holds negatives). Dates, flags, memos and pictures are left out: they have a fixed
// width or wrap.
class LongestValues {
public:
    static LongestValues scan(db::Database& db);
    static LongestValues reviewed();   // tests/common/longest-values.txt
    void merge(const LongestValues& other);
    QVariant value(const QString& column) const { return values_.value(column.toLower()); }
    QString toText() const;
    static LongestValues fromText(const QString& text);

private:
    void offer(const QString& column, const QVariant& value);
    QHash<QString, QVariant> values_;
};

// What overprints or is cut in the report as it was last computed; empty when nothing is.
QStringList layoutProblems(reports::Report& report, const LongestValues& longest);

// Makes every later computation of a report, in this test program, check its layout (once per report
// and problem).
void checkEveryPreparedReport();

} // namespace testing_support
