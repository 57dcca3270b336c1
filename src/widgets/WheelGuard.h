#pragma once
// The mouse wheel changes a combo box, a spin box or a date field only while it has the focus; over
// one without the focus the wheel scrolls the form around it, and the wheel never gives it the focus.
// One filter of the application does it for every such control of every window; the data-aware
// controls install it when they are built and the program when it starts.

namespace widgets {

// Installs the filter on the application once; later calls do nothing.
void guardWheel();

} // namespace widgets
