#pragma once
// Checks a shown window for captions that do not show whole: tab captions elided or behind scroll
// arrows, buttons, labels, check boxes and group titles narrower than their text, grid column titles
// narrower than their title.

#include <QtCore/QStringList>

class QWidget;

namespace testing_support {

// The captions of the window's visible controls that are cut, each as "control: caption".
QStringList cutCaptions(QWidget& window);

} // namespace testing_support
