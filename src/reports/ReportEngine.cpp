#include "reports/ReportEngine.h"

#include "db/Dataset.h"
#include "reports/BandGeometry.h"
#include "reports/Report.h"

#include <algorithm>
#include <unordered_map>

namespace reports {

namespace {

class Engine {
public:
    Engine(Report& report, PageStore& pages, const LayoutStep& step)
        : r_(report), data_(report.data()), size_(report.pageSize()), margins_(report.margins()), pages_(pages), step_(step)
    {
        pages_.reset(margins_.left(), data_);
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
            pages_.setComplete();
        } catch (...) {
            pages_.reset(margins_.left(), nullptr);
            if (hasRows)
                data_->gotoBookmark(mark);
            throw;
        }
        if (hasRows)
            data_->gotoBookmark(mark);
    }

private:
    void runRows()
    {
        std::deque<Group>& groups = r_.groups();
        const int levels = int(groups.size());
        std::vector<QVariant> keys(static_cast<size_t>(levels));
        bool firstRow = true;
        for (data_->first(); !data_->eof(); data_->next()) {
            int breakLevel = levels;
            for (int i = 0; i < levels; ++i) {
                if (firstRow || rowValue(groups[size_t(i)].field) != keys[size_t(i)]) {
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
                keys[size_t(i)] = rowValue(g.field);
                resetSums(g.header);
                resetSums(g.footer);
                place(g.header);
            }
            r_.forEachBand([this](Band& band) { accumulate(band); });
            place(r_.detail);
            firstRow = false;
            if (step_ && !step_(data_->recNo() + 1, data_->recordCount(), pages_.pageCount() - 1))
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
            keys.push_back(rowValue(g.field));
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
                if (rowValue(groups[size_t(i)].field) != keys[size_t(i)]) {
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
                keys[size_t(i)] = rowValue(groups[size_t(i)].field);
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
                e.total += core::Money::fromDb(rowValue(e.field));
        }
    }

    qreal bottomOfBody() const
    {
        return size_.height() - margins_.bottom() - r_.pageFooter.height;
    }

    void startPage(bool withHeader)
    {
        pages_.startPage();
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
        capture(footer);
        y_ = size_.height() - margins_.bottom() - footer.height;
        pages_.place(*look_, y_, row(), texts_);
    }

    // Runs the band's handler, then places it (on a new page when it does not fit).
    void place(Band& band)
    {
        if (band.beforePrint)
            band.beforePrint();
        if (!band.visible)
            return;
        const BandGeometry g = capture(band);
        const BandLook* look = look_;
        if (pageHasBody_ && y_ + g.height > bottomOfBody()) {
            std::vector<QString> texts = std::move(texts_);   // the page footer and header are captured meanwhile
            finishPage();
            startPage(true);
            texts_ = std::move(texts);
        }
        pages_.place(*look, y_, row(), texts_);
        y_ += g.height;
        pageHasBody_ = true;
    }

    // The page header: placed at y_ without a page check.
    void emitBand(Band& band)
    {
        if (band.beforePrint)
            band.beforePrint();
        if (!band.visible)
            return;
        const BandGeometry g = capture(band);
        pages_.place(*look_, y_, row(), texts_);
        y_ += g.height;
    }

    bool shows(const Element& e) const { return e.visible && r_.regionVisible(e.region); }

    // The value of a field of the data on the current row. A long list asks for the same few fields on
    // every row: each is looked up by its name once (again should a handler rename it).
    QVariant rowValue(const QString& name)
    {
        FieldRef& ref = fields_[&name];
        if (ref.index < 0 || ref.name != name) {
            ref = {name, data_->fieldIndex(name)};
            if (ref.index < 0)
                data_->field(name);   // throws, naming the field
        }
        return data_->currentValue(ref.index);
    }

    // The row of the data the bands are placed on now.
    int row() const { return data_ && data_->isActive() ? data_->recNo() : -1; }

    // The band as it prints now: its look into look_, into texts_ the texts of its elements that its row
    // does not give (those it gives only where they wrap, for where they stand), and where its elements
    // stand.
    BandGeometry capture(const Band& band)
    {
        const bool rows = data_ && data_->isActive() && !data_->isEmpty();
        look_ = &pages_.looks().of(band, [this](const Element& e) { return shows(e); }, rows ? data_ : nullptr);
        const size_t count = band.elements.size();
        texts_.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const Element& e = band.elements[i];
            const ElementLook& l = look_->elements[i];
            if (!l.shown || !l.carriesText() || (l.fromRow() && !l.wordWrap && pages_.followsRows()))
                texts_[i].clear();
            else
                texts_[i] = e.kind == ElementKind::Picture ? e.picturePath : textOf(e);
        }
        return bandGeometry(band.height, look_->elements, [this](size_t i) { return look_->elements[i].shown; },
                            [this](size_t i) -> QString { return texts_[i]; });
    }

    // The band's height as it would print on the current row.
    qreal heightOf(const Band& band)
    {
        return bandGeometry(band.height, band.elements, [&](size_t i) { return shows(band.elements[i]); },
                            [&](size_t i) -> QString { return textOf(band.elements[i]); })
            .height;
    }

    QString textOf(const Element& e)
    {
        switch (e.kind) {
        case ElementKind::Label:
        case ElementKind::PageNumber:
            return e.text;
        case ElementKind::Field: {
            db::Dataset* source = e.dataset ? e.dataset : data_;
            if (!source || !source->isActive() || source->isEmpty())
                return {};
            return e.format.apply(source == data_ ? rowValue(e.field) : source->field(e.field).value());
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

    Report& r_;
    db::Dataset* data_;
    QSizeF size_;
    QMarginsF margins_;
    PageStore& pages_;
    const LayoutStep& step_;
    struct FieldRef {
        QString name;
        int index = -1;
    };
    std::unordered_map<const QString*, FieldRef> fields_;   // by the address of a group's or an element's field name
    const BandLook* look_ = nullptr;
    std::vector<QString> texts_;
    qreal y_ = 0;
    bool pageHasBody_ = false;
};

} // namespace

void computePages(Report& report, PageStore& pages, const LayoutStep& step)
{
    Engine(report, pages, step).run();
}

} // namespace reports
