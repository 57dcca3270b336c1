#pragma once
// The pages of a preview, one below the other on a dark ground, as one scrolled surface: a page's place
// is worked out from its number, and only the pages in view are painted, when they come into view. A
// document of any length shows every page whole at every zoom, and costs nothing for the pages out of view.

#include <QtWidgets/QAbstractScrollArea>

namespace reports {

class Document;

class PageStrip final : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kGap = 12;   // between pages and around them

    PageStrip(const Document& document, QWidget* parent);

    // The pages shown (those the document has ready) and their size in pixels at `zoom` percent.
    void setPages(int count, QSize pageSize, int zoom);
    int pageCount() const { return count_; }
    QSize pageSize() const { return pageSize_; }
    // A page's rectangle on the viewport as it is scrolled now.
    QRect pageRect(int index) const;
    // The first page whose lower half is in view; 0 when there is none.
    int currentPage() const;
    void showPage(int index);

signals:
    // After a paint: the pages drawn (first and last, 0-based).
    void painted(int first, int last);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    qint64 pageTop(int index) const;   // in the whole strip, before scrolling
    void updateScrollBars();

    const Document& document_;
    int count_ = 0;
    QSize pageSize_;
    int zoom_ = 100;
};

} // namespace reports
