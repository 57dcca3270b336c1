#include "reports/ReportEngine.h"

#include "db/Dataset.h"
#include "reports/Report.h"

#include <algorithm>

namespace reports {

namespace {

constexpr qreal kSlack = 0.01;   // points: below this a text has not grown

class Engine {
public:
    Engine(Report& report, PageModel& model, const LayoutStep& step)
        : r_(report), data_(report.data()), size_(report.pageSize()), margins_(report.margins()), model_(model), step_(step)
    {
        model_ = PageModel();
        model_.size = size_;
    }

    void run()
    {
        if (const QString refusal = r_.refusal(); !refusal.isEmpty())
            throw db::Error(refusal);
        resetAllSums();
        if (r_.beforePrint)
            r_.beforePrint();
        const bool hasRows = data_ && data_->isActive() && !data_->isEmpty();
        db::Dataset::Bookmark mark = 0;
        if (hasRows) {
            mark = data_->bookmark();
            data_->first();
        }
        try {
            startPage(false);
            place(r_.title);
            emitBand(r_.pageHeader);   // on the first page the page header follows the title
            if (hasRows)
                runRows();
            place(r_.summary);
            finishPage();
            numberPages();
        } catch (...) {
            model_.pages.clear();
            if (hasRows)
                data_->gotoBookmark(mark);
            throw;
        }
        if (hasRows)
            data_->gotoBookmark(mark);
    }

private:
    struct PageNumberRef {
        size_t page;
        size_t item;
        QString pattern;
    };

    void runRows()
    {
        std::deque<Group>& groups = r_.groups();
        const int levels = int(groups.size());
        std::vector<QVariant> keys(static_cast<size_t>(levels));
        bool firstRow = true;
        for (data_->first(); !data_->eof(); data_->next()) {
            int breakLevel = levels;
            for (int i = 0; i < levels; ++i) {
                if (firstRow || data_->field(groups[size_t(i)].field).value() != keys[size_t(i)]) {
                    breakLevel = i;
                    break;
                }
            }
            if (!firstRow && breakLevel < levels) {
                // The footers show the group that ends: the data go back to its last row meanwhile.
                const int position = data_->recNo();
                data_->moveTo(position - 1);
                closeGroups(breakLevel);
                data_->moveTo(position);
            }
            if (breakLevel < levels)
                keepTogether(breakLevel);
            for (int i = breakLevel; i < levels; ++i) {
                Group& g = groups[size_t(i)];
                keys[size_t(i)] = data_->field(g.field).value();
                resetSums(g.header);
                resetSums(g.footer);
                place(g.header);
            }
            r_.forEachBand([this](Band& band) { accumulate(band); });
            place(r_.detail);
            firstRow = false;
            if (step_ && !step_(data_->recNo() + 1, data_->recordCount(), int(model_.pages.size()) - 1))
                throw LayoutCancelled();
        }
        data_->last();
        closeGroups(0);
    }

    // Before the groups from `level` inward open on the current row: the outermost of them that keeps
    // together and fits on a page starts a new page when it does not fit in what is left of this one.
    void keepTogether(int level)
    {
        std::deque<Group>& groups = r_.groups();
        const qreal pageBody = bottomOfBody() - margins_.top() - heightOf(r_.pageHeader);
        for (int i = level; i < int(groups.size()); ++i) {
            if (!groups[size_t(i)].keepTogether)
                continue;
            const qreal height = groupHeight(i);
            if (height > pageBody)
                continue;
            if (pageHasBody_ && y_ + height > bottomOfBody()) {
                finishPage();
                startPage(true);
            }
            return;
        }
    }

    // The height of the group of `level` that opens on the current row: its headers, its rows with the
    // inner groups' breaks, its footers. The cursor is put back.
    qreal groupHeight(int level)
    {
        std::deque<Group>& groups = r_.groups();
        const int levels = int(groups.size());
        const int start = data_->recNo();
        std::vector<QVariant> keys;
        for (const Group& g : groups)
            keys.push_back(data_->field(g.field).value());
        qreal height = 0;
        for (int i = level; i < levels; ++i)
            height += visibleHeight(groups[size_t(i)].header);
        for (int position = start;;) {
            height += visibleHeight(r_.detail);
            data_->moveTo(++position);
            if (position >= data_->recordCount()) {
                data_->moveTo(position - 1);
                break;
            }
            int breakLevel = levels;
            for (int i = 0; i < levels; ++i) {
                if (data_->field(groups[size_t(i)].field).value() != keys[size_t(i)]) {
                    breakLevel = i;
                    break;
                }
            }
            if (breakLevel <= level) {
                data_->moveTo(position - 1);
                break;
            }
            for (int i = levels - 1; i >= breakLevel; --i)
                height += visibleHeight(groups[size_t(i)].footer);
            for (int i = breakLevel; i < levels; ++i) {
                keys[size_t(i)] = data_->field(groups[size_t(i)].field).value();
                height += visibleHeight(groups[size_t(i)].header);
            }
        }
        for (int i = levels - 1; i >= level; --i)
            height += visibleHeight(groups[size_t(i)].footer);
        data_->moveTo(start);
        return height;
    }

    qreal visibleHeight(const Band& band) { return band.visible ? heightOf(band) : 0; }

    void closeGroups(int outermost)
    {
        std::deque<Group>& groups = r_.groups();
        for (int i = int(groups.size()) - 1; i >= outermost; --i)
            place(groups[size_t(i)].footer);
    }

    void resetAllSums()
    {
        r_.forEachBand([this](Band& band) { resetSums(band); });
    }

    static void resetSums(Band& band)
    {
        for (Element& e : band.elements) {
            if (e.kind == ElementKind::Sum)
                e.total = core::Money();
        }
    }

    void accumulate(Band& band)
    {
        for (Element& e : band.elements) {
            if (e.kind == ElementKind::Sum)
                e.total += core::Money::fromDb(data_->field(e.field).value());
        }
    }

    qreal bottomOfBody() const
    {
        return size_.height() - margins_.bottom() - r_.pageFooter.height;
    }

    void startPage(bool withHeader)
    {
        // A page of a long list holds about as many items as the one before it.
        const size_t itemsBefore = model_.pages.empty() ? 0 : model_.pages.back().items.size();
        model_.pages.emplace_back();
        model_.pages.back().items.reserve(itemsBefore);
        y_ = margins_.top();
        pageHasBody_ = false;
        if (withHeader)
            emitBand(r_.pageHeader);
    }

    void finishPage()
    {
        Band& footer = r_.pageFooter;
        if (footer.beforePrint)
            footer.beforePrint();
        if (!footer.visible)
            return;
        y_ = size_.height() - margins_.bottom() - footer.height;
        emitElements(footer, layOut(footer));
    }

    // Runs the band's handler, then places it (on a new page when it does not fit).
    void place(Band& band)
    {
        if (band.beforePrint)
            band.beforePrint();
        if (!band.visible)
            return;
        const BandLayout layout = layOut(band);
        if (pageHasBody_ && y_ + layout.height > bottomOfBody()) {
            finishPage();
            startPage(true);
        }
        emitElements(band, layout);
        y_ += layout.height;
        pageHasBody_ = true;
    }

    // The page header: placed at y_ without a page check.
    void emitBand(Band& band)
    {
        if (band.beforePrint)
            band.beforePrint();
        if (!band.visible)
            return;
        const BandLayout layout = layOut(band);
        emitElements(band, layout);
        y_ += layout.height;
    }

    bool shows(const Element& e) const { return e.visible && r_.regionVisible(e.region); }

    static int textFlags(const Element& e, const QString& text)
    {
        return int(e.alignment) | (e.wordWrap ? wrapFlag(text, e.font, e.rect.width()) : 0);
    }

    // Where the texts that wrap take more lines than their rectangle holds: those texts grow, the elements
    // below them move down as much, and the band grows with them.
    struct BandLayout {
        qreal height = 0;
        std::vector<qreal> shift;    // per element: how far it moves down
        std::vector<qreal> needed;   // per element: the height of a wrapped text, else 0
    };

    BandLayout layOut(const Band& band)
    {
        BandLayout l;
        l.height = band.height;
        const size_t count = band.elements.size();
        l.shift.assign(count, 0);
        l.needed.assign(count, 0);
        bool grows = false;
        for (size_t i = 0; i < count; ++i) {
            const Element& e = band.elements[i];
            if (!e.wordWrap || !shows(e))
                continue;
            const QString text = textOf(e);
            l.needed[i] = std::max(e.rect.height(), textHeight(text, e.font, e.rect.width(), textFlags(e, text)));
            grows = grows || l.needed[i] > e.rect.height() + kSlack;
            l.height = std::max(l.height, e.rect.top() + l.needed[i]);
        }
        if (!grows)
            return l;
        // Top to bottom: an element below a grown text moves by that text's growth and its own move.
        std::vector<size_t> order(count);
        for (size_t i = 0; i < count; ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return band.elements[a].rect.top() < band.elements[b].rect.top(); });
        qreal lowest = 0;
        for (size_t k = 0; k < count; ++k) {
            const size_t i = order[k];
            const Element& target = band.elements[i];
            for (size_t j = 0; j < k; ++j) {
                const size_t above = order[j];
                const Element& e = band.elements[above];
                const qreal growth = l.needed[above] - e.rect.height();
                if (growth > kSlack && target.rect.top() >= e.rect.bottom() - kSlack)
                    l.shift[i] = std::max(l.shift[i], l.shift[above] + growth);
            }
            if (!shows(target) || l.shift[i] <= 0)
                continue;
            lowest = std::max(lowest, l.shift[i]);
            l.height = std::max(l.height, target.rect.top() + l.shift[i] + (l.needed[i] > 0 ? l.needed[i] : target.rect.height()));
        }
        l.height = std::max(l.height, band.height + lowest);
        return l;
    }

    qreal heightOf(const Band& band) { return layOut(band).height; }

    QString textOf(const Element& e) const
    {
        switch (e.kind) {
        case ElementKind::Label:
        case ElementKind::PageNumber:
            return e.text;
        case ElementKind::Field: {
            db::Dataset* source = e.dataset ? e.dataset : data_;
            if (!source || !source->isActive() || source->isEmpty())
                return {};
            return e.format.apply(source->field(e.field).value());
        }
        case ElementKind::Computed:
            return e.compute ? e.compute() : QString();
        case ElementKind::Sum:
            return e.format.apply(QVariant(e.total.toDouble()));
        case ElementKind::Picture:
        case ElementKind::Line:
        case ElementKind::Box:
            break;
        }
        return {};
    }

    void emitElements(const Band& band, const BandLayout& layout)
    {
        Page& page = model_.pages.back();
        const QPointF origin(margins_.left(), y_);
        for (size_t i = 0; i < band.elements.size(); ++i) {
            const Element& e = band.elements[i];
            if (!shows(e))
                continue;
            PageItem item;
            item.rect = e.rect.translated(origin + QPointF(0, layout.shift[i]));
            item.font = e.font;
            item.color = e.color;
            item.fill = e.fill;
            item.lineWidth = e.lineWidth;
            switch (e.kind) {
            case ElementKind::Picture:
                if (e.picturePath.isEmpty())
                    continue;
                item.kind = PageItem::Kind::Picture;
                item.picturePath = e.picturePath;
                break;
            case ElementKind::Line:
                item.kind = PageItem::Kind::Line;
                break;
            case ElementKind::Box:
                item.kind = PageItem::Kind::Box;
                break;
            default:
                item.kind = PageItem::Kind::Text;
                item.text = textOf(e);
                item.flags = textFlags(e, item.text);
                // A wrapped text takes the lines it needs, from its own top, whatever the band's height.
                if (e.wordWrap)
                    item.rect.setHeight(layout.needed[i]);
                if (e.kind == ElementKind::PageNumber) {
                    pageNumbers_.push_back({model_.pages.size() - 1, page.items.size(), e.text});
                    item.text = e.text.arg(QString::number(model_.pages.size()), QStringLiteral("…"));
                }
                break;
            }
            page.items.push_back(std::move(item));
        }
    }

    void numberPages()
    {
        const QString count = QString::number(model_.pages.size());
        for (const PageNumberRef& ref : pageNumbers_)
            model_.pages[ref.page].items[ref.item].text = ref.pattern.arg(QString::number(ref.page + 1), count);
    }

    Report& r_;
    db::Dataset* data_;
    QSizeF size_;
    QMarginsF margins_;
    PageModel& model_;
    const LayoutStep& step_;
    std::vector<PageNumberRef> pageNumbers_;
    qreal y_ = 0;
    bool pageHasBody_ = false;
};

} // namespace

void computePages(Report& report, PageModel& model, const LayoutStep& step)
{
    Engine(report, model, step).run();
}

} // namespace reports
