#include "widgets/DbLookupCombo.h"

#include "db/Dataset.h"
#include "widgets/FieldLink.h"
#include "widgets/WheelGuard.h"

#include <QtCore/QAbstractListModel>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyle>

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

// The fixed items, then one item per row of the list dataset, its text read as it is shown. The keys are
// taken when the list is reset, so that the chosen item keeps its key until the combo has followed a
// change of the list (a sort, a requery).
class DbLookupCombo::ListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    struct FixedItem {
        QString text;
        QVariant value;
    };
    std::vector<FixedItem> fixed;
    QPointer<db::Dataset> list;
    QString keyField;
    QString displayField;

    void reset()
    {
        beginResetModel();
        const bool shown = list && list->isActive();
        const int key = shown ? list->fieldIndex(keyField) : -1;
        display_ = shown ? list->fieldIndex(displayField) : -1;
        keys_.clear();
        if (key >= 0 && display_ >= 0) {
            keys_.reserve(size_t(list->recordCount()));
            for (int row = 0; row < list->recordCount(); ++row)
                keys_.push_back(list->valueAt(row, key));
        }
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(fixed.size() + keys_.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::UserRole))
            return {};
        const int row = index.row() - int(fixed.size());
        if (row < 0)
            return role == Qt::UserRole ? fixed[size_t(index.row())].value : QVariant(fixed[size_t(index.row())].text);
        if (row >= int(keys_.size()) || !list)
            return {};
        return role == Qt::UserRole ? keys_[size_t(row)] : QVariant(list->valueAt(row, display_).toString());
    }

private:
    std::vector<QVariant> keys_;
    int display_ = -1;
};

DbLookupCombo::DbLookupCombo(QWidget* parent)
    : QComboBox(parent),
      model_(new ListModel(this)),
      link_(new FieldLink(this, [this] { show(); }, [this](bool editable) {
          if (bound_)
              setEnabled(editable);
      }))
{
    setModel(model_);
    // One line per item: the list lays out its thousands of items without measuring each.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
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
    model_->list = list;
    model_->keyField = keyField;
    model_->displayField = displayField;
    if (list_) {
        listConnections_.push_back(connect(list_, &db::Dataset::rowsReset, this, &DbLookupCombo::reload));
        listConnections_.push_back(connect(list_, &db::Dataset::stateChanged, this, &DbLookupCombo::reload));
    }
    reload();
}

void DbLookupCombo::addFixedItem(const QString& text, const QVariant& value)
{
    model_->fixed.push_back({text, value});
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
    model_->reset();
    if (bound_)
        show();
    else if (hadChoice)
        setCurrentKey(keep);
    else
        setCurrentIndex(count() > 0 ? 0 : -1);
}

void DbLookupCombo::showPopup()
{
    QAbstractItemView* list = view();
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(list->sizeHintForColumn(modelColumn()) + scrollBar + 2 * list->frameWidth() + 8);
    QComboBox::showPopup();
}

void DbLookupCombo::show()
{
    if (!bound_)
        return;
    const QSignalBlocker block(this);
    setCurrentKey(link_->value());
}

} // namespace widgets
