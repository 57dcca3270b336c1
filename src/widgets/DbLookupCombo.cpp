#include "widgets/DbLookupCombo.h"

#include "db/Dataset.h"
#include "widgets/FieldLink.h"
#include "widgets/WheelGuard.h"


namespace widgets {

namespace {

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
    guardWheel();
    connect(this, &QComboBox::activated, this, [this] {
        const QVariant key = currentKey();
        if (bound_ && !link_->write(key)) {
            show();
            return;
        }
        emit keyChosen(key);
    });
}

void DbLookupCombo::setList(db::Dataset* list, const QString& keyField, const QString& displayField)
{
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
    const QSignalBlocker block(this);
    clear();
    for (const FixedItem& item : fixed_)
        addItem(item.text, item.value);
    if (list_ && list_->isActive()) {
        const int key = list_->fieldIndex(keyField_);
        const int display = list_->fieldIndex(displayField_);
        if (key >= 0 && display >= 0) {
            for (int row = 0; row < list_->recordCount(); ++row)
                addItem(list_->valueAt(row, display).toString(), list_->valueAt(row, key));
        }
    }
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
    const QSignalBlocker block(this);
    setCurrentKey(link_->value());
}

} // namespace widgets
