/*
 * Ties one control to one dataset field. bind() connects to the dataset's scrolled, rowsReset,
 * stateChanged and recordChanged signals and calls the control's show callback on them. On
 * stateChanged it also re-evaluates whether the control may edit. write() sets the field only
 * while isEditable() holds, and writing_ suppresses the recordChanged refresh that the write
 * itself causes.
 */
#include "widgets/FieldLink.h"

namespace widgets {

FieldLink::FieldLink(QObject* owner, std::function<void()> show, std::function<void(bool)> setEditable)
    : QObject(owner), show_(std::move(show)), setEditable_(std::move(setEditable))
{
}

void FieldLink::bind(db::Dataset* dataset, const QString& fieldName)
{
    // Rebinding first drops the previous dataset's connections, so the old dataset no longer
    // drives the control.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    dataset_ = dataset;
    fieldName_ = fieldName;
    if (dataset_) {
        connections_.push_back(connect(dataset_, &db::Dataset::scrolled, this, &FieldLink::refresh));
        connections_.push_back(connect(dataset_, &db::Dataset::rowsReset, this, &FieldLink::refresh));
        connections_.push_back(connect(dataset_, &db::Dataset::stateChanged, this, [this] {
            updateEditable();
            refresh();
        }));
        connections_.push_back(connect(dataset_, &db::Dataset::recordChanged, this, [this](int index) {
            if (writing_)
                return;
            // A negative index refreshes the control as for every field; otherwise only a change
            // to the bound field does.
            if (index < 0 || dataset_->fieldIndex(fieldName_) == index)
                refresh();
        }));
    }
    updateEditable();
    refresh();
}

const db::FieldDef* FieldLink::fieldDef() const
{
    if (!dataset_ || !dataset_->isActive())
        return nullptr;
    const int index = dataset_->fieldIndex(fieldName_);
    return index < 0 ? nullptr : &dataset_->fieldDef(index);
}

QVariant FieldLink::value() const
{
    if (!fieldDef())
        return {};
    return dataset_->currentValue(dataset_->fieldIndex(fieldName_));
}

db::Field FieldLink::field() const
{
    return dataset_->field(fieldName_);
}

bool FieldLink::isEditable() const
{
    const db::FieldDef* def = fieldDef();
    return def && dataset_->isEditing() && def->kind == db::FieldKind::Data && def->writable;
}

bool FieldLink::write(const QVariant& value)
{
    if (!isEditable())
        return false;
    // writing_ is also reset on the exception path; otherwise every later recordChanged would be
    // ignored.
    writing_ = true;
    try {
        dataset_->field(fieldName_).setValue(value);
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    return true;
}

void FieldLink::refresh()
{
    if (show_)
        show_();
}

void FieldLink::updateEditable()
{
    if (setEditable_)
        setEditable_(isEditable());
}

} // namespace widgets
