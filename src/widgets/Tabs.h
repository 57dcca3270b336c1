#pragma once
// Tabs show their captions whole: no scroll arrows and no "..." on a tab; the window is as wide as its
// tabs need (up to five or six short captions; more pages are chosen from a list).

class QTabWidget;

namespace widgets {

void showWholeTabs(QTabWidget* tabs);

} // namespace widgets
