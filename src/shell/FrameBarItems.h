#pragma once
// The items of the main window's frame bar, in order, with the frame each opens and the editions in
// which it is shown. The sub-agents item (7) is shown in neither.

#include "app/Edition.h"

#include "widgets/Icons.h"

#include <QtCore/QString>
#include <functional>
#include <vector>

class QWidget;

namespace app {
class TDM_Tarsello;
}

namespace shell {

struct FrameBarItem {
    QString caption;
    QString frameClass;
    bool agent;
    bool organizer;
    widgets::Icon picture;
    std::function<QWidget*(app::TDM_Tarsello&)> createFrame;

    bool shownIn(app::Edition edition) const { return edition == app::Edition::Organizer ? organizer : agent; }
};

const std::vector<FrameBarItem>& frameBarItems();

} // namespace shell
