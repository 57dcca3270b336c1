/*
 * Moves the bound dataset to the first row whose field starts with the typed text, ignoring case,
 * and keeps in found_ whether a row matched.
 */
#include "widgets/DbSearchBox.h"

#include "db/Dataset.h"

namespace widgets {

DbSearchBox::DbSearchBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &DbSearchBox::search);
}

void DbSearchBox::bind(db::Dataset* dataset, const QString& fieldName)
{
    dataset_ = dataset;
    fieldName_ = fieldName;
}

void DbSearchBox::search(const QString& text)
{
    found_ = false;
    // Empty text, a missing or closed dataset or an unknown field leave found_ false.
    if (text.isEmpty() || !dataset_ || !dataset_->isActive() || !dataset_->hasField(fieldName_))
        return;
    db::LocateOptions options;
    options.caseInsensitive = true;
    options.partialKey = true;
    try {
        found_ = dataset_->locate(fieldName_, text, options);
    } catch (const db::Abort&) {
    } catch (const db::Error& e) {
        qWarning("%s", e.what());
    }
}

} // namespace widgets
