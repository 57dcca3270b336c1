/*
 * Creates a DbGrid with the given object name and turns on its cell text hints before returning
 * it.
 */
#include "visits/HintGrid.h"

#include "widgets/DbGrid.h"
#include "widgets/GridCells.h"

namespace visits {

widgets::DbGrid* hintGrid(const char* name, QWidget* parent)
{
    auto* g = new widgets::DbGrid(parent);
    g->setObjectName(QString::fromUtf8(name));
    widgets::setTextHints(*g);
    return g;
}

} // namespace visits
