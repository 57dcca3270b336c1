#pragma once
// Address labels as a printable document: the sheet of "ConfEtichette.ini" (read afresh each time the
// document is prepared: paper, places, frame, font) and one label per entry, its lines one below the
// other from the top of the label, each wrapping at the label's width and pushing the next ones down;
// the first line (the title) stays on one line. What does not fit in the label is cut off.

#include "office/LabelLayout.h"
#include "reports/Document.h"
#include "reports/PageModel.h"

#include <QtCore/QStringList>
#include <vector>

namespace office {

class LabelDocument final : public reports::Document {
public:
    LabelDocument(QString documentName, QString settingsPath);

    // The lines of each label, in printing order.
    void setLabels(std::vector<QStringList> labels) { labels_ = std::move(labels); }

    QString documentName() const override { return name_; }
    QPageLayout::Orientation orientation() const override;
    QPageLayout pageLayout() const override;
    void prepare() override;
    int pageCount() const override { return int(model_.pages.size()); }
    void paintPage(QPainter& painter, int index) const override;

    // Of the last prepare().
    const LabelSheet& sheet() const { return sheet_; }
    const reports::PageModel& pages() const { return model_; }

private:
    void placeLabel(reports::Page& page, const QRectF& place, const QStringList& lines) const;

    QString name_;
    QString settingsPath_;
    std::vector<QStringList> labels_;
    LabelSettings settings_;
    LabelSheet sheet_;
    reports::PageModel model_;
};

} // namespace office
