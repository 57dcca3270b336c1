#include "visits/HintGrid.h"

#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"

namespace visits {

widgets::DbGrid* hintGrid(const char* name, QWidget* parent)
{
    constexpr int kHintMilliseconds = 10000;
    auto* g = new widgets::DbGrid(parent);
    g->setObjectName(QString::fromUtf8(name));
    g->setHintDuration(kHintMilliseconds);
    g->setStyleSheet(QStringLiteral("QToolTip { color: black; background-color: white; }"));
    g->setCellHint([g](int row, const QString& field) -> QString { return g->datasetModel()->value(row, field).toString(); });
    return g;
}

} // namespace visits
