/*
 * Checks prepared reports for text that would be cut or run together on paper. LongestValues
 * keeps, per lower-cased column name, the longest text or the number of greatest magnitude found
 * in a database, and round-trips through a tab-separated text file. layoutProblems measures every
 * shown element of every band with the point device's font metrics, using those values for fields
 * and totals, and lists each cut text, overlap or too narrow gap. checkEveryPreparedReport
 * installs a prepare observer once per process, so every report prepared afterwards is checked and
 * each distinct problem becomes one test failure.
 */
#include "common/LayoutCheck.h"

#include "db/Database.h"
#include "reports/PrepareObserver.h"
#include "reports/Report.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace testing_support {

namespace {

// Overlaps no larger than this in either direction are ignored, so rounding in font metrics does
// not count as a collision.
constexpr qreal kTolerance = 0.5;   // points
constexpr qreal kBlank = 3;         // points: the least room between two texts on one line
// The largest total a report prints: nine digits before the decimals whatever the decimals printed (the
// lines of the ten-year base sum to nine), with a minus sign where the summed column may be negative.
constexpr double kLargestTotal = 999999999.49;
// The largest page number: five digits (a list of ten years of order lines runs to tens of thousands
// of pages).
const QString kLargestPage = QStringLiteral("99999");

// Columns with no declared type or one of these types are left out of the scan.
bool skippedType(const QString& declared)
{
    const QString t = declared.toUpper();
    return t.isEmpty() || t == QLatin1String("TEXT") || t.startsWith(QLatin1String("DATE")) || t == QLatin1String("TIME")
           || t == QLatin1String("BOOLEAN") || t == QLatin1String("BLOB");
}

// Only these types are scanned by magnitude; any other scanned type is scanned for its longest
// text.
bool numericType(const QString& declared)
{
    const QString t = declared.toUpper();
    return t == QLatin1String("INTEGER") || t == QLatin1String("REAL") || t == QLatin1String("CURRENCY");
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString bandName(reports::BandKind kind)
{
    switch (kind) {
    case reports::BandKind::Title: return QStringLiteral("title");
    case reports::BandKind::PageHeader: return QStringLiteral("page header");
    case reports::BandKind::GroupHeader: return QStringLiteral("group header");
    case reports::BandKind::Detail: return QStringLiteral("detail");
    case reports::BandKind::GroupFooter: return QStringLiteral("group footer");
    case reports::BandKind::Summary: return QStringLiteral("summary");
    case reports::BandKind::PageFooter: return QStringLiteral("page footer");
    }
    return {};
}

// Multi-line text is as wide as its widest line, measured on the report's point device so the
// result is in printed points.
qreal textWidth(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font, &reports::pointDevice());
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Where the text of an element is painted inside its rectangle (texts are clipped to it).
QRectF paintedBox(const reports::Element& e)
{
    // Wrapped text may fill its whole rectangle; otherwise the box is the text's own size clipped
    // to the rectangle and placed by the alignment flags. Example: a 40 pt text right-aligned in a
    // rectangle from x 100 to 200 starts at x 160.
    if (e.wordWrap)
        return e.rect;
    const QFontMetricsF metrics(e.font, &reports::pointDevice());
    const qreal w = std::min(textWidth(e.text, e.font), e.rect.width());
    const qreal h = std::min(metrics.height() * qreal(e.text.count(QLatin1Char('\n')) + 1), e.rect.height());
    qreal x = e.rect.left();
    if (e.alignment & Qt::AlignRight)
        x = e.rect.right() - w;
    else if (e.alignment & Qt::AlignHCenter)
        x = e.rect.left() + (e.rect.width() - w) / 2;
    qreal y = e.rect.top();
    if (e.alignment & Qt::AlignBottom)
        y = e.rect.bottom() - h;
    else if (e.alignment & Qt::AlignVCenter)
        y = e.rect.top() + (e.rect.height() - h) / 2;
    return {x, y, w, h};
}

bool overlap(const QRectF& a, const QRectF& b)
{
    // Counts as overlap only when the intersection exceeds the tolerance in both width and height.
    const QRectF both = a.intersected(b);
    return both.width() > kTolerance && both.height() > kTolerance;
}

bool shown(reports::Report& report, const reports::Element& e)
{
    // An element counts only when both it and its region are visible.
    return e.visible && report.regionVisible(e.region);
}

// What an element prints at its widest: a title as it stands, a field with the longest value of its
// column (every date as wide as any), a total at its largest, a page number of the largest page count;
// "" for what prints no text or has no longest value.
QString widestText(const reports::Element& e, const LongestValues& longest)
{
    switch (e.kind) {
    case reports::ElementKind::Label:
        return e.text.trimmed().isEmpty() ? QString() : e.text;
    case reports::ElementKind::Field:
        // Built-in date formats are measured on one fixed date; custom date formats fall through
        // to the column's longest value.
        if (e.format.kind == reports::ValueFormat::Kind::Date && !e.format.custom)
            return e.format.apply(QDate(2019, 12, 28));
        return longest.value(e.field).isNull() ? QString() : e.format.apply(longest.value(e.field));
    case reports::ElementKind::Sum: {
        // A column the longest values do not know (a computed one) may be negative.
        const QVariant column = longest.value(e.field);
        // Example: a column scanned as -120 is measured with the format of the negative largest
        // total; one scanned as 120 uses the positive total.
        const bool negative = column.isNull() || column.toDouble() < 0;
        return e.format.apply(negative ? -kLargestTotal : kLargestTotal);
    }
    case reports::ElementKind::PageNumber:
        // Fills the text's first two placeholders with the largest page number.
        return e.text.arg(kLargestPage, kLargestPage);
    case reports::ElementKind::Computed:
    case reports::ElementKind::Picture:
    case reports::ElementKind::Line:
    case reports::ElementKind::Box:
        break;
    }
    return {};
}

} // namespace

void LongestValues::offer(const QString& column, const QVariant& value)
{
    // Null values are ignored; a string replaces the stored value only when longer, so on equal
    // length the earlier value stays.
    if (value.isNull())
        return;
    const QString key = column.toLower();
    const QVariant old = values_.value(key);
    if (value.typeId() == QMetaType::QString) {
        if (old.isNull() || value.toString().size() > old.toString().size())
            values_.insert(key, value.toString());
        return;
    }
    // The stored number takes the larger magnitude but turns negative when either value was
    // negative, since a minus sign widens the print. Example: old 50 and new -3 store -50.
    const double v = value.toDouble();
    const double o = old.toDouble();
    const double magnitude = std::max(std::fabs(v), std::fabs(o));
    values_.insert(key, (v < 0 || o < 0) ? -magnitude : magnitude);
}

LongestValues LongestValues::scan(db::Database& db)
{
    // Walks every user table in name order; sqlite_ internal tables are excluded.
    LongestValues found;
    const db::QueryResult tables =
        db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (const QVariantList& t : tables.rows) {
        const QString table = t.at(0).toString();
        for (const db::ColumnInfo& c : db.columns(table)) {
            if (skippedType(c.declaredType))
                continue;
            if (numericType(c.declaredType)) {
                // One query gets the largest absolute value and the minimum; a negative minimum
                // makes the magnitude be offered with a minus sign. An all-null column gives a
                // null maximum and is skipped.
                const db::QueryResult r = db.query(QStringLiteral("SELECT max(abs(%1)), min(%1) FROM %2").arg(quoted(c.name), quoted(table)));
                if (!r.rows.at(0).at(0).isNull()) {
                    const double magnitude = r.rows.at(0).at(0).toDouble();
                    found.offer(c.name, r.rows.at(0).at(1).toDouble() < 0 ? -magnitude : magnitude);
                }
            } else {
                // Takes the longest non-null value; equal lengths are settled by value order, so
                // the pick is the same on every run.
                found.offer(c.name, db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY length(%1) DESC, %1 LIMIT 1")
                                                  .arg(quoted(c.name), quoted(table))).toString());
            }
        }
    }
    return found;
}

void LongestValues::merge(const LongestValues& other)
{
    // Goes through offer, so each column keeps the longer text or the larger magnitude of the two.
    for (auto it = other.values_.cbegin(); it != other.values_.cend(); ++it)
        offer(it.key(), it.value());
}

QString LongestValues::toText() const
{
    // One line per key, in sorted order: name, N or T, value, separated by tabs; numbers carry
    // four decimals.
    QStringList keys = values_.keys();
    keys.sort();
    QString text;
    for (const QString& k : keys) {
        const QVariant v = values_.value(k);
        const bool number = v.typeId() != QMetaType::QString;
        text += k + (number ? QStringLiteral("\tN\t") + QString::number(v.toDouble(), 'f', 4) : QStringLiteral("\tT\t") + v.toString())
                + QLatin1Char('\n');
    }
    return text;
}

LongestValues LongestValues::fromText(const QString& text)
{
    LongestValues values;
    // Lines without exactly three tab-separated parts are skipped; values go straight into the
    // map, not through offer, so a repeated key keeps its last value.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() != 3)
            continue;
        if (parts.at(1) == QLatin1String("N"))
            values.values_.insert(parts.at(0), parts.at(2).toDouble());
        else
            values.values_.insert(parts.at(0), parts.at(2));
    }
    return values;
}

LongestValues LongestValues::reviewed()
{
    QFile file(QStringLiteral(CORVALTO_TESTS_DIR "/common/longest-values.txt"));
    // A missing file yields no values: fields then have nothing to measure, while totals are still
    // measured as possibly negative.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromText(QString::fromUtf8(file.readAll()));
}

QStringList layoutProblems(reports::Report& report, const LongestValues& longest)
{
    // Problems are listed in order: the report name first, then for each band its cut titles and
    // values, colliding titles, and texts on one line set too close.
    QStringList problems;
    // The name titles the preview and names the PDF file: the user's words, not an identifier.
    static const QRegularExpression identifier(QStringLiteral("^\\S*_\\S*$|^(Rep|Qry)[A-Z_]"));
    if (report.documentName().trimmed().isEmpty() || identifier.match(report.documentName()).hasMatch())
        problems << QStringLiteral("the name is not the user's words");
    report.forEachBand([&](reports::Band& band) {
        std::vector<const reports::Element*> titles;
        for (const reports::Element& e : band.elements) {
            if (!shown(report, e))
                continue;
            const QString where = bandName(band.kind) + QStringLiteral(": ");
            if (e.kind == reports::ElementKind::Label && !e.text.trimmed().isEmpty()) {
                titles.push_back(&e);
                const qreal needed = textWidth(e.text, e.font);
                // Wrapped titles are exempt, since they break over lines instead of being cut.
                if (!e.wordWrap && needed > e.rect.width() + kTolerance)
                    problems << where + QStringLiteral("\"%1\" is cut (%2 of %3 pt)").arg(e.text).arg(needed, 0, 'f', 1).arg(e.rect.width());
            }
            const bool valued = e.kind == reports::ElementKind::Field || e.kind == reports::ElementKind::Sum
                                || e.kind == reports::ElementKind::PageNumber;
            if (valued && !e.wordWrap) {
                const QString text = widestText(e, longest);
                const qreal needed = textWidth(text, e.font);
                if (!text.isEmpty() && needed > e.rect.width() + kTolerance)
                    problems << where + QStringLiteral("%1 %2 is cut with \"%3\" (%4 of %5 pt)")
                                            .arg(e.kind == reports::ElementKind::Field ? QStringLiteral("field")
                                                 : e.kind == reports::ElementKind::Sum ? QStringLiteral("total")
                                                                                       : QStringLiteral("page number"),
                                                 e.kind == reports::ElementKind::PageNumber ? QString() : e.field, text)
                                            .arg(needed, 0, 'f', 1)
                                            .arg(e.rect.width());
            }
        }
        // Every pair of shown titles is compared once, by the boxes their texts paint, not by
        // their rectangles.
        for (size_t i = 0; i < titles.size(); ++i) {
            for (size_t j = i + 1; j < titles.size(); ++j) {
                if (overlap(paintedBox(*titles[i]), paintedBox(*titles[j])))
                    problems << bandName(band.kind) + QStringLiteral(": \"%1\" runs into \"%2\"").arg(titles[i]->text, titles[j]->text);
            }
        }
        // Every text as it prints at its widest (a field with the longest value of its column, a total at
        // its largest): two texts on one line keep a blank between them, so that they never read as one.
        struct Printed {
            QString text;
            QRectF box;
            bool field;
        };
        std::vector<Printed> texts;
        for (const reports::Element& e : band.elements) {
            if (!shown(report, e) || e.wordWrap)
                continue;
            const QString text = widestText(e, longest);
            if (text.isEmpty())
                continue;
            // A copy carrying the widest text lets paintedBox size and align it as it would print.
            reports::Element shape = e;
            shape.text = text;
            texts.push_back({text, paintedBox(shape), e.kind != reports::ElementKind::Label});
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF& a = texts[i].box;
                const QRectF& b = texts[j].box;
                // Two boxes share a line when their vertical spans overlap by more than the
                // tolerance; apart is the horizontal gap, negative when they overlap. Example:
                // boxes spanning x 0-50 and 52-80 are 2 pt apart, under the 3 pt blank, so they
                // run together.
                const bool oneLine = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > kTolerance;
                const qreal apart = std::max(a.left(), b.left()) - std::min(a.right(), b.right());
                if (!oneLine || apart >= kBlank)
                    continue;
                if (overlap(a, b)) {
                    if (texts[i].field || texts[j].field)   // two titles are told above
                        problems << bandName(band.kind) + QStringLiteral(": \"%1\" runs into \"%2\"").arg(texts[i].text, texts[j].text);
                } else {
                    problems << bandName(band.kind) + QStringLiteral(": \"%1\" and \"%2\" run together (%3 pt apart)")
                                                          .arg(texts[i].text, texts[j].text)
                                                          .arg(apart, 0, 'f', 1);
                }
            }
        }
    });
    return problems;
}

void expectLaidOutWhole(reports::Report& report, const QStringList& headings)
{
    SCOPED_TRACE(report.documentName().toStdString());
    // Installed before preparing, so this prepare is checked too; each heading must then appear as
    // a whole item text on the first page.
    checkEveryPreparedReport();   // tells what is cut or overprinted
    report.prepare();
    ASSERT_GT(report.pageCount(), 0);
    const std::vector<reports::PageItem> items = report.page(0).items;
    for (const QString& heading : headings) {
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const reports::PageItem& i) { return i.text == heading; }))
            << "not printed whole: " << heading.toStdString();
    }
}

void checkEveryPreparedReport()
{
    // The observer is installed only once; the longest values are read when the first report is
    // prepared, and each problem line is reported once per process, even when the same report is
    // prepared again.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    reports::setPrepareObserver([](reports::Report& report) {
        static const LongestValues longest = LongestValues::reviewed();
        static QSet<QString> told;
        for (const QString& problem : layoutProblems(report, longest)) {
            const QString line = QStringLiteral("report \"%1\": %2").arg(report.documentName(), problem);
            if (!told.contains(line)) {
                told.insert(line);
                ADD_FAILURE() << line.toStdString();
            }
        }
    });
}

} // namespace testing_support
