#pragma once
// What start-up needs of the main window, which lives in the shell: it is created after the data
// module and dressed for the edition.

#include "app/Edition.h"

class QWidget;

namespace app {

class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    virtual QWidget* widget() = 0;
    // Title, background picture (a missing file leaves the background empty) and the frame-bar items
    // of the edition.
    virtual void dressForEdition(Edition edition, const EditionDress& dress, const QString& backgroundPath) = 0;
};

} // namespace app
