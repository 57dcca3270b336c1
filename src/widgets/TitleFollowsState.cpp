/*
 * Appends " (Modifica)" or " (Lettura)" to a title according to the dataset's state and passes the
 * result to a callback, once at construction and again on each stateChanged signal.
 */
#include "widgets/TitleFollowsState.h"

namespace widgets {

QString titleForState(const QString& title, db::DatasetState state)
{
    const bool editing = state == db::DatasetState::Edit || state == db::DatasetState::Insert;
    return title + (editing ? QStringLiteral(" (Modifica)") : QStringLiteral(" (Lettura)"));
}

TitleFollowsState::TitleFollowsState(db::Dataset* dataset, QString title, std::function<void(const QString&)> show,
                                     QObject* parent)
    : QObject(parent), dataset_(dataset), title_(std::move(title)), show_(std::move(show))
{
    if (dataset_)
        connect(dataset_, &db::Dataset::stateChanged, this, &TitleFollowsState::update);
    update();
}

void TitleFollowsState::update()
{
    if (show_)
        show_(titleForState(title_, dataset_ ? dataset_->state() : db::DatasetState::Inactive));
}

} // namespace widgets
