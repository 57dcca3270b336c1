/*
 * Sets a tab widget to show each caption whole: no scroll buttons, no elision, and tabs no wider
 * than their text.
 */
#include "widgets/Tabs.h"

#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace widgets {

void showWholeTabs(QTabWidget* tabs)
{
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
    tabs->tabBar()->setExpanding(false);
}

} // namespace widgets
