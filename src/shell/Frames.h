#pragma once
// The frames of buttons that the frame-bar items open, one per area. The utility and information
// frames, which do more than open windows, live in FrameUtilityU.h and FrameInfoU.h.

#include "shell/ButtonFrame.h"

namespace shell {

// "Parametri", agent edition
class TFrameParametri : public ButtonFrame {
public:
    explicit TFrameParametri(app::TDM_Tarsello& dm, QWidget* parent = nullptr);
};

// "Parametri", visit-organizer edition
class TFrameParametri_Organizer : public ButtonFrame {
public:
    explicit TFrameParametri_Organizer(app::TDM_Tarsello& dm, QWidget* parent = nullptr);
};

class TFrameOrdini : public ButtonFrame {
public:
    explicit TFrameOrdini(app::TDM_Tarsello& dm, QWidget* parent = nullptr);
};

class TFrameFatture : public ButtonFrame {
public:
    explicit TFrameFatture(app::TDM_Tarsello& dm, QWidget* parent = nullptr);
};

class TFrameVeline : public ButtonFrame {
public:
    explicit TFrameVeline(app::TDM_Tarsello& dm, QWidget* parent = nullptr);
};

class TFrameVisite : public ButtonFrame {
public:
    explicit TFrameVisite(app::TDM_Tarsello& dm, QWidget* parent = nullptr);
};

// its item is never shown
class TFrameSubRivova : public ButtonFrame {
public:
    explicit TFrameSubRivova(app::TDM_Tarsello& dm, QWidget* parent = nullptr);
};

class TFrameGestDoc : public ButtonFrame {
public:
    explicit TFrameGestDoc(app::TDM_Tarsello& dm, QWidget* parent = nullptr);
};

class TFrameSpese : public ButtonFrame {
public:
    explicit TFrameSpese(app::TDM_Tarsello& dm, QWidget* parent = nullptr);
};

} // namespace shell
