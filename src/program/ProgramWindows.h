#pragma once
// Every area's windows, registered in one place: the program registers them at start, and the tests
// that go over every window of the program (such as the check that each help context has its page)
// register the same list.

namespace app {
class WindowRegistry;
}

namespace program {

void registerProgramWindows(app::WindowRegistry& registry);

} // namespace program
