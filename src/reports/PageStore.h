#pragma once
// The pages of a laid-out report, kept small: each band placed on a page is kept as its look (BandLook.h),
// the height it stands at, the row of the report's data it was placed on and the texts it printed that
// the row does not give (labels, sums, computed texts, page numbers), packed as UTF-8. The items of a page
// are made from them when the page is painted, printed or saved: the fields of the report's data are
// written again from their rows, nothing is asked again of the report's handlers, and a page comes out as
// it was laid out. Should the report's data be about to change meanwhile (read again, sorted, a record
// edited, the dataset closed or destroyed), the pages first take the texts of their rows.

#include "reports/BandLook.h"
#include "reports/PageModel.h"

#include <QtCore/QMetaObject>
#include <QtCore/QStringEncoder>
#include <cstdint>
#include <memory>
#include <vector>

namespace db {
class Dataset;
}

namespace reports {

class PageStore {
public:
    PageStore() = default;
    ~PageStore();
    PageStore(const PageStore&) = delete;   // the report's data hold on to it
    PageStore& operator=(const PageStore&) = delete;

    // No pages; the bands' elements stand `left` points from the page's left edge, and `rows` (the
    // report's data, or nullptr) gives the texts of its fields.
    void reset(qreal left, db::Dataset* rows);
    int pageCount() const { return int(pageStarts_.size()); }   // the pages begun
    // Whether the fields of the data are still written from their rows (not once the data changed).
    bool followsRows() const { return rows_ != nullptr; }
    void startPage();
    // Places a band on the page begun last, its top at `y` points, on the row `row` of the data: `texts`
    // holds, for each element of `look` that shows and carries a text not given by the row, its text (a
    // page number: its pattern) or its picture's path.
    void place(const BandLook& look, qreal y, int row, const std::vector<QString>& texts);
    // Once every page is laid out, "page n of N" reads its N; until then "…".
    void setComplete();
    // The items of a page (0-based), made now.
    Page page(int index) const;
    // The looks of the bands placed; they live as long as the pages.
    BandLooks& looks() { return looks_; }

private:
    struct Placed {
        const BandLook* look;
        double y;
        int row;              // of the data; -1 once the texts of its fields are kept with it
        std::uint32_t texts;  // where its texts begin: block << 16 | offset
    };
    // Texts one after another, each as its UTF-8 length (7 bits a byte) and its bytes, in blocks of 64 KiB
    // (a block of its own for a band whose texts are longer) that never move.
    struct Block {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
        size_t used = 0;
    };
    // Whether the element's text goes with the placed band (else its row gives it).
    static bool kept(const ElementLook& e, const Placed& placed) { return e.shown && e.carriesText() && (placed.row < 0 || !e.fromRow()); }
    std::uint32_t write(std::vector<Block>& blocks, const Placed& placed, const std::vector<QString>& texts);
    void read(const Placed& placed, std::vector<QString>& texts) const;
    void keepRowTexts();   // the data are about to change

    qreal left_ = 0;
    db::Dataset* rows_ = nullptr;
    QMetaObject::Connection watch_;
    std::vector<Placed> placed_;
    std::vector<std::uint32_t> pageStarts_;   // per page, its first band in placed_
    std::vector<Block> texts_;
    BandLooks looks_;
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    bool complete_ = false;
};

} // namespace reports
