#pragma once
// A window of a benchmark shown and painted as the user sees it: the figure of a window ends when it is
// on the screen, not when it is made.

#include "BenchBase.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace bench {

// Paints what changed in the windows since they were last painted (a list filled, a chart drawn), and
// deletes what was deleted later, as the event loop does before the user sees it.
inline void paintPending()
{
    // Twice: a chart's scene posts the update of its view while the first pass delivers its changes.
    QApplication::processEvents();
    deliverDeferredDeletions();
    QApplication::processEvents();
}

// Shows the window laid out and painted whole: what a user waits for when a window opens.
inline void showPainted(QWidget& window)
{
    window.show();
    paintPending();
}

} // namespace bench
