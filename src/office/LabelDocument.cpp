/*
 * Lays out address labels as a printable document. prepare() rereads the settings file, lays out
 * the sheet in millimetres and builds a page model in points, placing each label's lines as text
 * items with an optional frame. pageCount() and paintPage() only read that model, so setLabels()
 * and then prepare() must run before painting. Until the first prepare() the sheet is the one of
 * the default settings and there are no pages.
 */
#include "office/LabelDocument.h"

#include "core/IniFile.h"

#include <QtGui/QPageSize>

namespace office {

namespace {

// There are 72 points and 25.4 mm to the inch, so 70 mm becomes about 198.4 points.
constexpr qreal kPointsPerMm = 72.0 / 25.4;
// The text keeps this far from the label's sides and top.
constexpr qreal kPaddingMm = 2.0;
constexpr qreal kTopPaddingMm = 1.5;

QRectF toPoints(const QRectF& mm)
{
    return {mm.x() * kPointsPerMm, mm.y() * kPointsPerMm, mm.width() * kPointsPerMm, mm.height() * kPointsPerMm};
}

} // namespace

LabelDocument::LabelDocument(QString documentName, QString settingsPath)
    : name_(std::move(documentName)), settingsPath_(std::move(settingsPath)), sheet_(labelSheet(settings_))
{
}

QPageLayout::Orientation LabelDocument::orientation() const
{
    return sheet_.page.width() > sheet_.page.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout LabelDocument::pageLayout() const
{
    // A page size is given upright; a sheet wider than tall is that size turned.
    const QSizeF page = sheet_.page;
    const QSizeF upright = orientation() == QPageLayout::Landscape ? page.transposed() : page;
    // The margins are zero because the label places already include the sheet's own margins.
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter, QStringLiteral("Etichette")), orientation(),
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void LabelDocument::prepare()
{
    core::IniFile ini(settingsPath_);
    ini.load();   // a missing or unreadable file leaves every default
    settings_ = usableLabelSettings(readLabelSettings(ini));
    sheet_ = labelSheet(settings_);
    model_ = {};
    model_.size = sheet_.page * kPointsPerMm;
    // Labels come in order, so a label's page is either the last one made or the next one. With
    // the defaults (24 per page), label 24 opens page 1 at its first place.
    for (int i = 0; i < int(labels_.size()); ++i) {
        if (sheet_.pageOf(i) >= int(model_.pages.size()))
            model_.pages.emplace_back();
        placeLabel(model_.pages.back(), toPoints(sheet_.placeOf(i)), labels_[size_t(i)]);
    }
}

void LabelDocument::placeLabel(reports::Page& page, const QRectF& place, const QStringList& lines) const
{
    if (settings_.borders) {
        reports::PageItem frame;
        frame.kind = reports::PageItem::Kind::Box;
        frame.rect = place;
        frame.lineWidth = 0.5;
        page.items.push_back(frame);
    }
    QFont font(settings_.fontName);
    font.setPointSizeF(settings_.fontSize);
    const qreal left = place.left() + kPaddingMm * kPointsPerMm;
    const qreal width = place.width() - 2 * kPaddingMm * kPointsPerMm;
    const qreal bottom = place.bottom();
    qreal y = place.top() + kTopPaddingMm * kPointsPerMm;
    const qreal oneLine = reports::textHeight(QStringLiteral("Ag"), font, width, 0);
    // Lines stop once one would start at or below the label's bottom.
    for (qsizetype n = 0; n < lines.size() && y < bottom; ++n) {
        const QString& text = lines.at(n);
        const int flags = Qt::AlignLeft | Qt::AlignTop | (n == 0 ? Qt::TextSingleLine : Qt::TextWordWrap);
        // An empty line adds no item but still moves down one line's height, so the lines after it
        // keep their places.
        const qreal height = text.isEmpty() ? oneLine : std::max(oneLine, reports::textHeight(text, font, width, flags));
        if (!text.isEmpty()) {
            reports::PageItem item;
            item.kind = reports::PageItem::Kind::Text;
            // A line that only partly fits is clipped at the label's bottom.
            item.rect = QRectF(left, y, width, std::min(height, bottom - y));
            item.text = text;
            item.font = font;
            item.flags = flags;
            page.items.push_back(item);
        }
        y += height;
    }
}

void LabelDocument::paintPage(QPainter& painter, int index) const
{
    // An index outside the prepared pages paints nothing.
    if (index >= 0 && index < pageCount())
        reports::paintPage(painter, model_.pages[size_t(index)]);
}

} // namespace office
