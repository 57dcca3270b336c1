#pragma once
// The windows of the visits: the client agenda (full and reduced), the reminder and the visit analysis.

namespace app {
class WindowRegistry;
}

namespace visits {

void registerVisitsWindows(app::WindowRegistry& registry);

} // namespace visits
