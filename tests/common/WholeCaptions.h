#pragma once
// Checks a shown window for captions that do not show whole: tab captions elided or behind scroll
// arrows, buttons, labels, check boxes and group titles narrower than their text, grid column titles
// narrower than their title in its font with its icon, combo boxes narrower than the text they show,
// list items wider than their list. Also walks every page of the window's tab widgets and page stacks.

#include <QtCore/QStringList>
#include <functional>

class QWidget;

namespace testing_support {

// The captions of the window's visible controls that are cut, each as "control: caption".
QStringList cutCaptions(QWidget& window);

// Shows each page of every tab widget and page stack of the window in turn (nested ones too, with the
// outer pages that hold them) and calls `check` with a name of the page, once the layouts have taken
// the page's controls; the first pages are shown again at the end.
void forEachPage(QWidget& window, const std::function<void(const QString& page)>& check);

} // namespace testing_support
