/*
 * Fills a combo with optional fixed items, then one item per row of a list dataset, each holding
 * its key in Qt::UserRole. Keys are matched to items by a loose comparison. A FieldLink carries
 * the bound field, and a user's choice is written through it before keyChosen is sent.
 */
#include "widgets/DbLookupCombo.h"

#include "db/Dataset.h"
#include "widgets/FieldLink.h"
#include "widgets/WheelGuard.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QListView>

namespace widgets {

namespace {

// A null or invalid value matches only another null or invalid one. Two numbers compare by value,
// so the string "7" matches the integer 7. Anything else compares as text ignoring case, so "abc"
// matches "ABC".
bool sameKey(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn;
    bool aNumber = false, bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber)
        return x == y;
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

} // namespace

DbLookupCombo::DbLookupCombo(QWidget* parent)
    : WholeNameCombo(parent),
      link_(new FieldLink(this, [this] { show(); }, [this](bool editable) {
          if (bound_)
              setEnabled(editable);
      }))
{
    // One line per item: the list lays out its thousands of items without measuring each.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    guardWheel();
    connect(this, &QComboBox::activated, this, [this] {
        const QVariant key = currentKey();
        // A refused write puts the field's stored key back on screen and sends no keyChosen; when
        // unbound, every choice is announced.
        if (bound_ && !link_->write(key)) {
            show();
            return;
        }
        emit keyChosen(key);
    });
}

void DbLookupCombo::setList(db::Dataset* list, const QString& keyField, const QString& displayField)
{
    // Drops the previous list's signals so a replaced list no longer refills this combo.
    for (const auto& c : listConnections_)
        disconnect(c);
    listConnections_.clear();
    list_ = list;
    keyField_ = keyField;
    displayField_ = displayField;
    if (list_) {
        listConnections_.push_back(connect(list_, &db::Dataset::rowsReset, this, &DbLookupCombo::reload));
        listConnections_.push_back(connect(list_, &db::Dataset::stateChanged, this, &DbLookupCombo::reload));
    }
    reload();
}

void DbLookupCombo::addFixedItem(const QString& text, const QVariant& value)
{
    fixed_.push_back({text, value});
    reload();
}

void DbLookupCombo::bind(db::Dataset* dataset, const QString& fieldName)
{
    bound_ = dataset != nullptr;
    link_->bind(dataset, fieldName);
}

QVariant DbLookupCombo::currentKey() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

bool DbLookupCombo::setCurrentKey(const QVariant& key)
{
    for (int i = 0; i < count(); ++i) {
        if (sameKey(itemData(i), key)) {
            setCurrentIndex(i);
            return true;
        }
    }
    setCurrentIndex(-1);
    return false;
}

void DbLookupCombo::reload()
{
    const QVariant keep = currentKey();
    const bool hadChoice = currentIndex() >= 0;
    // No index-change signal fires while the items are cleared and refilled.
    const QSignalBlocker block(this);
    clear();
    // Every item in one insertion: one by one, a list of 20 000 clients is announced 20 000 times.
    QList<QStandardItem*> items;
    const auto add = [&items](const QString& text, const QVariant& value) {
        auto* item = new QStandardItem(text);
        item->setData(value, Qt::UserRole);
        items << item;
    };
    for (const FixedItem& item : fixed_)
        add(item.text, item.value);
    if (list_ && list_->isActive()) {
        const int key = list_->fieldIndex(keyField_);
        const int display = list_->fieldIndex(displayField_);
        // A key or display field the list lacks leaves only the fixed items.
        if (key >= 0 && display >= 0) {
            items.reserve(items.size() + list_->recordCount());
            for (int row = 0; row < list_->recordCount(); ++row)
                add(list_->valueAt(row, display).toString(), list_->valueAt(row, key));
        }
    }
    // The combo keeps QComboBox's own model.
    static_cast<QStandardItemModel*>(model())->invisibleRootItem()->appendRows(items);
    // When bound, the record's key decides. When unbound, the earlier choice is looked up again by
    // key (nothing is chosen if it left the list), or the first item is taken when none was
    // chosen.
    if (bound_)
        show();
    else if (hadChoice)
        setCurrentKey(keep);
    else
        setCurrentIndex(count() > 0 ? 0 : -1);
}

void DbLookupCombo::show()
{
    if (!bound_)
        return;
    // The key may match no item; the box then shows nothing chosen, without signalling a change.
    const QSignalBlocker block(this);
    setCurrentKey(link_->value());
}

} // namespace widgets
