#pragma once
// The "Info e Contatti" frame: the about box, the program's guide, the maker's site and a mail to
// support.

#include "shell/ButtonFrame.h"
#include "widgets/Icons.h"

class QToolButton;

namespace shell {

class TFrameInfo : public ButtonFrame {
    Q_OBJECT
public:
    explicit TFrameInfo(app::TDM_Tarsello& dm, QWidget* parent = nullptr);

    QToolButton* Image1;   // the maker's site
    QToolButton* Image2;   // a mail to support

    static constexpr int kHelpContext = 100;

private:
    QToolButton* addLink(const char* name, const QString& label, const QString& hint, widgets::Icon picture);
};

} // namespace shell
