#pragma once
// The one layout check of every report the program prints, run on each report right after it is
// computed (TestContext installs it, so every test that prints through the program's data module
// checks what it prints):
// - the report's name (its preview's title, its PDF file's name) is the user's words, not an identifier;
// - no two titles (static texts) of a band run into each other, and no title is cut by its width;
// - no field is cut when it holds the longest value its column holds in the example base and in a
//   generated base (the reviewed list tests/common/longest-values.txt; LongestValuesTest rebuilds it);
// - no total (a sum of the report) is cut when it holds nine digits before the decimals, negative where
//   its column may be, and no page number when it and the page count have five digits: more than the
//   general totals and the page counts of the ten-year base;
// - no two texts of a band, each at its widest, run into each other or stand without a blank between.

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

// The longest filter values a report can name in its title or headings: each as long as its field holds.
struct LongestFilters {
    static QString subAgent() { return QStringLiteral("Rappresentanze Commerciali Marchetti Ferretti e Associati Sr"); }   // 60
    static QString principal() { return QStringLiteral("Manifattura Calzaturiera Artigiana delle Marche di Giovanni Battista Ferretti Sp"); }   // 80
    static QString client() { return QStringLiteral("Ristorante Pizzeria Trattoria Al Vecchio Mulino di Bartolomeo Castelfranchi Snc."); }   // 80
    static QString zone() { return QStringLiteral("Zona Costiera Adriat"); }        // 20
    static QString clientType() { return QStringLiteral("Trattorie e Bar"); }      // 15
    static QString season() { return QStringLiteral("Art. non Stagionale"); }
    static QString project() { return QStringLiteral("Sviluppo nuova linea calzature donna per la stagione estiva."); }   // 60
};

// What overprints or is cut in the report as it was last computed; empty when nothing is.
QStringList layoutProblems(reports::Report& report, const LongestValues& longest);

// Computes the report, checking its layout (nothing cut or overprinted at the longest values), and expects
// each of `headings` printed as one text on its first page.
void expectLaidOutWhole(reports::Report& report, const QStringList& headings);

// Makes every later computation of a report, in this test program, check its layout (once per report
// and problem).
void checkEveryPreparedReport();

} // namespace testing_support
