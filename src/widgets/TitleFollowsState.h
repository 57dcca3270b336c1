#pragma once
// Keeps a title ending in " (Lettura)" while its dataset browses (or is closed) and " (Modifica)"
// while it edits or inserts a record.
//
//   auto* title = new QLabel(this);
//   new widgets::TitleFollowsState(&tb_Rivova, QStringLiteral("Gestione Schede Rivova"),
//                                  [title](const QString& t) { title->setText(t); }, this);

#include "db/Dataset.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <functional>

namespace widgets {

QString titleForState(const QString& title, db::DatasetState state);

class TitleFollowsState : public QObject {
    Q_OBJECT
public:
    TitleFollowsState(db::Dataset* dataset, QString title, std::function<void(const QString&)> show,
                      QObject* parent = nullptr);

private:
    void update();

    QPointer<db::Dataset> dataset_;
    QString title_;
    std::function<void(const QString&)> show_;
};

} // namespace widgets
