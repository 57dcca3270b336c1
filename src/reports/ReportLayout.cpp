/*
 * Builds the elements of a band. Each helper fills a fresh Element of one kind with its name,
 * rectangle and the fields that kind uses, then hands it to add, which stores it and returns a
 * reference to the stored element so that callers can chain the Element setters on it.
 */
#include "reports/ReportLayout.h"

namespace reports {

// The returned reference is to the element inside the deque, not to the argument; push_back at the
// end of a deque keeps the addresses of the elements already there, so references handed out
// earlier stay valid.
Element& Band::add(Element e)
{
    elements.push_back(std::move(e));
    return elements.back();
}

Element& Band::label(const QString& name, QRectF rect, const QString& text)
{
    Element e;
    e.kind = ElementKind::Label;
    e.name = name;
    e.rect = rect;
    e.text = text;
    return add(std::move(e));
}

Element& Band::field(const QString& name, QRectF rect, const QString& fieldName, ValueFormat format)
{
    Element e;
    e.kind = ElementKind::Field;
    e.name = name;
    e.rect = rect;
    e.field = fieldName;
    e.format = std::move(format);
    return add(std::move(e));
}

Element& Band::computed(const QString& name, QRectF rect, core::TextFunction<> compute)
{
    Element e;
    e.kind = ElementKind::Computed;
    e.name = name;
    e.rect = rect;
    e.compute = std::move(compute);
    return add(std::move(e));
}

// Only the field to add up is recorded: total stays at its default Money until the report resets
// and adds to it while computing. Sums are right-aligned by default, unlike the other texts.
Element& Band::sum(const QString& name, QRectF rect, const QString& fieldName, ValueFormat format)
{
    Element e;
    e.kind = ElementKind::Sum;
    e.name = name;
    e.rect = rect;
    e.field = fieldName;
    e.format = std::move(format);
    e.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return add(std::move(e));
}

Element& Band::picture(const QString& name, QRectF rect, const QString& path)
{
    Element e;
    e.kind = ElementKind::Picture;
    e.name = name;
    e.rect = rect;
    e.picturePath = path;
    return add(std::move(e));
}

// Lines and boxes get no name, so they keep the empty name that Element allows.
Element& Band::line(QRectF rect, qreal width)
{
    Element e;
    e.kind = ElementKind::Line;
    e.rect = rect;
    e.lineWidth = width;
    return add(std::move(e));
}

Element& Band::box(QRectF rect, qreal width, QColor fill)
{
    Element e;
    e.kind = ElementKind::Box;
    e.rect = rect;
    e.lineWidth = width;
    e.fill = fill;
    return add(std::move(e));
}

// The pattern is kept in text, like a label's caption, and is right-aligned by default.
Element& Band::pageNumber(QRectF rect, const QString& pattern)
{
    Element e;
    e.kind = ElementKind::PageNumber;
    e.rect = rect;
    e.text = pattern;
    e.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return add(std::move(e));
}

} // namespace reports
