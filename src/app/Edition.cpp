/*
 * Maps the stored edition flag to an Edition, and gives each edition its window title, lock name,
 * splash and background pictures and guide window.
 */
#include "app/Edition.h"

namespace app {

// The match is exact and case-sensitive: only "O" gives Organizer, while "o", " O" or an empty
// flag give Agent.
Edition editionFromFlag(const QString& tipoVex)
{
    return tipoVex == QLatin1String("O") ? Edition::Organizer : Edition::Agent;
}

EditionDress dressFor(Edition edition)
{
    const QString version = QStringLiteral("v. ") + QString::fromUtf8(kVersion);
    if (edition == Edition::Organizer) {
        return {QStringLiteral("Corvalto Organizer ") + version + QStringLiteral(" - Pianificazione Visite e Geolocalizzazione"),
                QStringLiteral("CorvaltoOrganizer"), QStringLiteral("splash_organizer.png"),
                QStringLiteral("vex-organizer.png"), QStringLiteral("TVideoGuida_Org")};
    }
    return {QStringLiteral("Corvalto Rivova ") + version + QStringLiteral(" - Gestione Rivova di Commercio "),
            QStringLiteral("CorvaltoRivova"), QStringLiteral("splash_rivova.gif"), QStringLiteral("vex-rivova.png"),
            QStringLiteral("TVideoGuida")};
}

} // namespace app
