#pragma once
// What the dialogs of the principals area read of the open principals window: the current principal
// and the current article, and the reload of the article list after they changed it.

#include <QtCore/QString>

class QWidget;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Dataset;
}

namespace principals {

class PrincipalWindowView {
public:
    virtual ~PrincipalWindowView() = default;
    virtual db::Dataset& currentPrincipal() = 0;   // tb_Mandante
    virtual db::Dataset& currentArticle() = 0;     // tb_Articoli, of the current principal
    // Reads the current principal's articles again, keeping the current one when it is still there.
    virtual void reloadArticles() = 0;
    virtual QWidget* ownerWidget() = 0;
};

// The open principals window, or nullptr.
PrincipalWindowView* openPrincipalWindow(app::TDM_Tarsello& dm);

} // namespace principals
