/*
 * Stores the bands a report places and builds each page's items from them when asked. place
 * records a band's look, y and row, and writes the texts that kept selects as length-prefixed
 * UTF-8 into shared byte blocks. Row texts that are not kept are formatted again from the dataset
 * each time they are read. startPage marks where each page begins in placed_, and page turns one
 * page's slice into PageItems. reset clears everything and watches the dataset: before its rows
 * change, keepRowTexts writes every band's texts into new blocks and drops the dataset.
 */
#include "reports/PageStore.h"

#include "db/Dataset.h"
#include "db/Errors.h"
#include "reports/BandGeometry.h"

#include <algorithm>
#include <cstring>

namespace reports {

namespace {

// A text handle holds the block index in its high 16 bits and the offset in its low 16 bits.
constexpr size_t kBlockBytes = 64 * 1024;   // an offset in a block fits 16 bits

// Lengths take 7 bits per byte: up to 127 needs 1 byte, up to 16383 needs 2, and 16384 needs 3.
size_t lengthBytes(size_t length)
{
    size_t bytes = 1;
    for (; length >= 0x80; length >>= 7)
        ++bytes;
    return bytes;
}

// The low 7 bits come first, and every byte except the last has its high bit set: 300 is written
// as 0xAC 0x02.
char* putLength(char* out, size_t length)
{
    for (; length >= 0x80; length >>= 7)
        *out++ = char(0x80 | (length & 0x7f));
    *out++ = char(length);
    return out;
}

// Reads bytes until one without the high bit, adding 7 bits for each byte, as putLength wrote
// them.
const char* getLength(const char* in, size_t& length)
{
    length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*in++);
        length |= size_t(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return in;
    }
}

} // namespace

PageStore::~PageStore()
{
    QObject::disconnect(watch_);
}

void PageStore::reset(qreal left, db::Dataset* rows)
{
    QObject::disconnect(watch_);
    left_ = left;
    rows_ = rows;
    // Assigning a new vector gives back its capacity too, which clear() would keep.
    placed_ = std::vector<Placed>();   // the memory of the pages before goes back
    pageStarts_ = std::vector<std::uint32_t>();
    texts_ = std::vector<Block>();
    looks_.clear();
    complete_ = false;
    // The handler runs before the rows change, while they still hold the values to copy.
    if (rows_)
        watch_ = QObject::connect(rows_, &db::Dataset::rowsAboutToChange, [this] { keepRowTexts(); });
}

void PageStore::startPage()
{
    // A page starts at the index of the first band placed after this call; it ends where the next
    // page starts.
    pageStarts_.push_back(std::uint32_t(placed_.size()));
}

void PageStore::setComplete()
{
    complete_ = true;
    placed_.shrink_to_fit();
}

std::uint32_t PageStore::write(std::vector<Block>& blocks, const Placed& placed, const std::vector<QString>& texts)
{
    const std::vector<ElementLook>& elements = placed.look->elements;
    // A text of 10 UTF-16 units needs at most 30 bytes plus a 1-byte length, so 31 bytes are set
    // aside for it.
    size_t most = 0;   // a UTF-16 unit takes at most three bytes of UTF-8
    for (size_t i = 0; i < elements.size(); ++i) {
        if (kept(elements[i], placed))
            most += lengthBytes(3 * size_t(texts[i].size())) + 3 * size_t(texts[i].size());
    }
    // A new block is started when there is none, when the rest of the last block cannot hold the
    // worst case, or once 64 KiB are used. A block may grow past 64 KiB for one large band, but
    // each band starts below that offset, so its offset fits in 16 bits.
    if (blocks.empty() || blocks.back().size - blocks.back().used < most || blocks.back().used >= kBlockBytes) {
        // 0x10000 blocks are as many as the 16 high bits of a handle can index.
        if (blocks.size() >= 0x10000)   // 4 GiB of texts: the program would run out of memory first
            throw db::Error(QStringLiteral("Il documento è troppo lungo per essere impaginato."));
        Block block;
        block.size = std::max(kBlockBytes, most);
        block.bytes = std::make_unique_for_overwrite<char[]>(block.size);
        blocks.push_back(std::move(block));
    }
    Block& block = blocks.back();
    // The third block (index 2) with 1000 bytes used gives (2 << 16) | 1000 = 132072.
    const auto at = std::uint32_t((blocks.size() - 1) << 16 | block.used);
    char* out = block.bytes.get() + block.used;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!kept(elements[i], placed))
            continue;
        const QString& text = texts[i];
        // The length prefix is sized for the worst case, the text is encoded after it, and then
        // the real length is written. When the real length needs fewer bytes, the text slides
        // back: 50 ASCII units reserve lengthBytes(150) = 2 bytes but need only 1.
        const size_t reserved = lengthBytes(3 * size_t(text.size()));
        char* const bytes = out + reserved;
        // appendToBuffer returns the end of what it wrote, so the difference is the byte count.
        const size_t length = size_t(utf8_.appendToBuffer(bytes, text) - bytes);
        const size_t used = lengthBytes(length);
        putLength(out, length);
        if (used < reserved)
            std::memmove(out + used, bytes, length);
        out += used + length;
    }
    block.used = size_t(out - block.bytes.get());
    return at;
}

void PageStore::place(const BandLook& look, qreal y, int row, const std::vector<QString>& texts)
{
    // Without a dataset the row is -1.
    Placed placed{&look, y, rows_ ? row : -1, 0};
    placed.texts = write(texts_, placed, texts);
    placed_.push_back(placed);
}

void PageStore::read(const Placed& placed, std::vector<QString>& texts) const
{
    const std::vector<ElementLook>& elements = placed.look->elements;
    texts.assign(elements.size(), QString());
    // Splits the handle back into a block index and an offset within the block.
    const char* in = texts_[placed.texts >> 16].bytes.get() + (placed.texts & 0xffff);
    for (size_t i = 0; i < elements.size(); ++i) {
        const ElementLook& e = elements[i];
        if (kept(e, placed)) {
            size_t length = 0;
            in = getLength(in, length);
            texts[i] = QString::fromUtf8(in, qsizetype(length));
            in += length;
        } else if (e.shown && e.fromRow()) {
            texts[i] = e.format.apply(rows_->valueAt(placed.row, e.field));
        }
    }
}

void PageStore::keepRowTexts()
{
    // Disconnects first, so the copy runs only once per dataset.
    QObject::disconnect(watch_);
    // The texts go into new blocks, because reading still walks the old ones until the loop ends.
    std::vector<Block> blocks;
    std::vector<QString> texts;
    for (Placed& placed : placed_) {
        read(placed, texts);
        // The row is cleared before writing, so from then on the band is written and read as one
        // without a dataset row, holding the texts just read.
        placed.row = -1;
        placed.texts = write(blocks, placed, texts);
    }
    texts_ = std::move(blocks);
    // Without a dataset, later reads never reach rows that have since changed.
    rows_ = nullptr;
}

Page PageStore::page(int index) const
{
    Page page;
    if (index < 0 || index >= pageCount())
        return page;
    const size_t first = pageStarts_[size_t(index)];
    // The last page runs to the end of placed_.
    const size_t end = index + 1 < pageCount() ? pageStarts_[size_t(index) + 1] : placed_.size();
    // Until setComplete is called the total is not known, and the page count is written as "…".
    const QString count = complete_ ? QString::number(pageCount()) : QStringLiteral("…");
    std::vector<QString> texts;
    for (size_t k = first; k < end; ++k) {
        const Placed& placed = placed_[k];
        const std::vector<ElementLook>& elements = placed.look->elements;
        read(placed, texts);
        // bandGeometry works out, from the texts of the shown elements, how far each element is
        // shifted and the height each wrapped text needs.
        const BandGeometry g = bandGeometry(placed.look->height, elements, [&](size_t i) { return elements[i].shown; },
                                            [&](size_t i) -> QString { return texts[i]; });
        const QPointF origin(left_, placed.y);
        for (size_t i = 0; i < elements.size(); ++i) {
            const ElementLook& e = elements[i];
            if (!e.shown)
                continue;
            PageItem item;
            // Element rects are relative to the band: they move by the left margin, the band's y
            // and the element's own shift.
            item.rect = e.rect.translated(origin + QPointF(0, g.shift[i]));
            item.font = e.font;
            item.color = e.color;
            item.fill = e.fill;
            item.lineWidth = e.lineWidth;
            switch (e.kind) {
            case ElementKind::Picture:
                if (texts[i].isEmpty())
                    continue;   // no picture: nothing is printed
                item.kind = PageItem::Kind::Picture;
                item.picturePath = texts[i];
                break;
            case ElementKind::Line:
                item.kind = PageItem::Kind::Line;
                break;
            case ElementKind::Box:
                item.kind = PageItem::Kind::Box;
                break;
            default:
                item.kind = PageItem::Kind::Text;
                item.text = texts[i];
                item.flags = textFlags(e.alignment, e.wordWrap, item.text, e.font, e.rect.width());
                // A wrapped text takes the lines it needs, from its own top, whatever the band's height.
                if (e.wordWrap)
                    item.rect.setHeight(g.needed[i]);
                // The page number text fills %1 with this page's number and %2 with the page
                // count.
                if (e.kind == ElementKind::PageNumber)
                    item.text = texts[i].arg(QString::number(index + 1), count);
                break;
            }
            page.items.push_back(std::move(item));
        }
    }
    return page;
}

} // namespace reports
