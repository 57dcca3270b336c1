#pragma once
// The two editions of the program, chosen by Parametri_Vex.P_Bool11 at start: "O" is the
// visit-organizer edition, any other value (also empty) the agent edition.

#include <QtCore/QString>

namespace app {

enum class Edition { Agent, Organizer };

Edition editionFromFlag(const QString& tipoVex);

struct EditionDress {
    QString title;            // window title and application name
    QString lockName;         // one running program per edition
    QString splashPicture;    // file of the folder Modelli
    QString backgroundPicture;
    QString guideWindow;      // the first-steps guide
};

EditionDress dressFor(Edition edition);

inline constexpr const char* kVersion = "5.9.8.6";

} // namespace app
