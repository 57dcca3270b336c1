#pragma once
// The parts a report is declared with: elements placed on bands, bands grouped into a layout.
//
// Positions and sizes are in points (1/72 inch). An element's rectangle is relative to its band: x from
// the left margin, y from the band's top. Handlers change elements while the report is computed (text,
// colour, visibility, picture), and a change stays until a handler changes it again, so that a row
// handler that hides an element for one row shows it again for the next.

#include "core/Money.h"
#include "core/TextFunction.h"
#include "reports/ValueFormat.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <deque>
#include <functional>

namespace db {
class Dataset;
}

namespace reports {

enum class ElementKind {
    Label,       // fixed text, changeable by handlers
    Field,       // a field of the current row
    Computed,    // text returned by a callback each time the band prints
    Sum,         // running sum of a field (see Band::sum)
    Picture,     // a picture file; a missing or unreadable file prints nothing
    Line,        // from the rectangle's top-left to its bottom-right
    Box,         // the rectangle, outlined, filled when `fill` is valid
    PageNumber,  // `text` with %1 = page number, %2 = number of pages
};

struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;                 // for Report::element(); may be empty
    QRectF rect;
    QString text;                 // Label: the caption; PageNumber: the pattern
    QString field;                // Field, Sum
    db::Dataset* dataset = nullptr;   // Field: a dataset other than the report's (a header, a look-up)
    core::TextFunction<> compute;     // Computed
    ValueFormat format;           // Field, Sum
    QFont font{QStringLiteral("DejaVu Sans"), 9};
    QColor color = Qt::black;     // text or line colour
    QColor fill;                  // Box: background
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;        // wraps at the width and grows the band to hold the whole text
    bool visible = true;
    QString region;               // hidden together with its region (Report::setRegionVisible)
    QString picturePath;          // Picture
    qreal lineWidth = 0.5;        // Line, Box

    // Running total of a Sum element, kept by the report.
    core::Money total;

    Element& at(QRectF r) { rect = r; return *this; }
    Element& align(Qt::Alignment a) { alignment = a; return *this; }
    Element& bold(bool on = true) { font.setBold(on); return *this; }
    Element& pointSize(qreal size) { font.setPointSizeF(size); return *this; }
    Element& wrap(bool on = true) { wordWrap = on; return *this; }
    Element& inRegion(const QString& r) { region = r; return *this; }
    Element& withFormat(ValueFormat f) { format = std::move(f); return *this; }
};

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct Band {
    explicit Band(BandKind k = BandKind::Detail, qreal h = 0) : kind(k), height(h) {}

    BandKind kind;
    qreal height;                 // points; word-wrapped texts may make a band taller
    bool visible = true;          // a handler hides the band for the row it prints
    // Runs before the band prints (for the detail band: before each row), with the data on the row.
    std::function<void()> beforePrint;
    // Elements keep their addresses while the report lives (handlers may hold references).
    std::deque<Element> elements;

    Element& label(const QString& name, QRectF rect, const QString& text);
    Element& field(const QString& name, QRectF rect, const QString& field, ValueFormat format = {});
    Element& computed(const QString& name, QRectF rect, core::TextFunction<> compute);
    // The sum of `field` over the rows of the report's data. In a group band it starts again with each
    // group of its level; elsewhere it runs over the whole report. Every data row counts, also one whose
    // detail band a handler hid (the data are the same; filter the data to leave rows out).
    Element& sum(const QString& name, QRectF rect, const QString& field, ValueFormat format = ValueFormat::currency());
    Element& picture(const QString& name, QRectF rect, const QString& path = {});
    Element& line(QRectF rect, qreal width = 0.5);
    Element& box(QRectF rect, qreal width = 0.5, QColor fill = {});
    Element& pageNumber(QRectF rect, const QString& pattern = QStringLiteral("Pagina %1 di %2"));

private:
    Element& add(Element e);
};

// A group breaks when the value of `field` changes from one row to the next. Groups nest in the order
// they are added: the first is the outermost.
struct Group {
    Group(QString f, qreal headerHeight, qreal footerHeight)
        : field(std::move(f)), header(BandKind::GroupHeader, headerHeight), footer(BandKind::GroupFooter, footerHeight)
    {
    }

    QString field;
    Band header;
    Band footer;
    // A group that does not fit in what is left of the page starts on the next one (unless it is too
    // tall for any page). Heights are measured with the bands as they stand, before their handlers run.
    bool keepTogether = false;
};

} // namespace reports
