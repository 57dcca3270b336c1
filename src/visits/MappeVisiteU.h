#pragma once
// The two visit maps opened by the visit check screen: the route map places every client of its
// due-client list; the situation map places every planned client with a marker coloured by how many
// days its visit is overdue. Both show the screen's rows beside the map.

#include "visits/VisitMapWindow.h"

namespace visits {

class TMappa_GiroVisite final : public VisitMapWindow {
    Q_OBJECT
public:
    explicit TMappa_GiroVisite(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

protected:
    std::vector<MapPlace> places(const db::Dataset& rows) const override;
};

class TMappa_SituazVisite final : public VisitMapWindow {
    Q_OBJECT
public:
    explicit TMappa_SituazVisite(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

protected:
    std::vector<MapPlace> places(const db::Dataset& rows) const override;
};

} // namespace visits
