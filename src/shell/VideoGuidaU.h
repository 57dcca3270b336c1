#pragma once
// The first-steps guide shown beside the main window at start until the user ticks "non ricordarmelo
// più" (marker "VGuida.txt"). It does not block: the user works in the main window while it is open.
// TVideoGuida is the agent edition's guide, TVideoGuida_Org the visit-organizer edition's.

#include "shell/ReminderDialog.h"

class QPushButton;

namespace shell {

const Marker& guideMarker();

class GuideWindow : public ReminderDialog {
    Q_OBJECT
public:
    QPushButton* Btn_VideoGuida;

protected:
    GuideWindow(const QStringList& texts, bool videoButton, app::TDM_Tarsello& dm, QWidget* owner);
    // A guide of its own marker and caption.
    GuideWindow(const Marker& marker, const QString& caption, const QStringList& texts, bool videoButton, app::TDM_Tarsello& dm,
                QWidget* owner);
    void showEvent(QShowEvent* event) override;

private:
    void openVideoGuide();
};

class TVideoGuida : public GuideWindow {
    Q_OBJECT
public:
    TVideoGuida(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
};

class TVideoGuida_Org : public GuideWindow {
    Q_OBJECT
public:
    TVideoGuida_Org(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
};

} // namespace shell
