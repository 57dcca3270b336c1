#pragma once
// Every area's windows, registered in one place: the program registers them at start, and the tests
// and tools that go over every window of the program (each help context has its page, each window fits
// a laptop screen, the screenshots) register the same list. Also what a new database receives.

#include <memory>

class QTranslator;

namespace app {
class TDM_Tarsello;
class WindowRegistry;
}

namespace program {

void registerProgramWindows(app::WindowRegistry& registry);
// What comes before any window, right after the QApplication is made (platform::useItalianSystemDates
// goes before it): the program's name (its data folder derives from it), Qt's own texts in Italian and
// the icon theme. The translator stays installed while the returned pointer lives.
std::unique_ptr<QTranslator> setUpApplication();
// What a new database receives on its first start, in this order.
void registerFirstStartData(app::TDM_Tarsello& dm);

} // namespace program
