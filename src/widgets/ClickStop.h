#pragma once
// A click that moved the focus away from a control which refuses what it holds (a date that does not
// exist) is stopped: the press under way, which the focus change comes before, and its release never
// reach the widget clicked, so that a button does not act and is not left drawn pressed while the user
// is told why.

namespace widgets {

// Stops the click under way, if a mouse button is down: called while the focus moves to the widget
// clicked (from a focus-out), it takes the press that follows on it and its release.
void stopClickUnderWay();

} // namespace widgets
