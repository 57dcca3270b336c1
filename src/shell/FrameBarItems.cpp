#include "shell/FrameBarItems.h"

#include "shell/FrameInfoU.h"
#include "shell/FrameUtilityU.h"
#include "shell/Frames.h"

namespace shell {

namespace {

template <class Frame>
std::function<QWidget*(app::TDM_Tarsello&)> frameOf()
{
    return [](app::TDM_Tarsello& dm) -> QWidget* { return new Frame(dm); };
}

} // namespace

const std::vector<FrameBarItem>& frameBarItems()
{
    static const std::vector<FrameBarItem> items{
        {QStringLiteral("Parametri"), QStringLiteral("TFrameParametri_Organizer"), false, true, QStyle::SP_FileDialogDetailedView,
         frameOf<TFrameParametri_Organizer>()},
        {QStringLiteral("Parametri"), QStringLiteral("TFrameParametri"), true, false, QStyle::SP_FileDialogDetailedView,
         frameOf<TFrameParametri>()},
        {QStringLiteral("Gestione Ordini"), QStringLiteral("TFrameOrdini"), true, false, QStyle::SP_FileIcon, frameOf<TFrameOrdini>()},
        {QStringLiteral("Gestione Fatture"), QStringLiteral("TFrameFatture"), true, false, QStyle::SP_FileDialogContentsView,
         frameOf<TFrameFatture>()},
        {QStringLiteral("Gest. Veline - Pagamenti"), QStringLiteral("TFrameVeline"), true, false, QStyle::SP_DialogSaveButton,
         frameOf<TFrameVeline>()},
        {QStringLiteral("Utility"), QStringLiteral("TFrameUtility"), true, true, QStyle::SP_ComputerIcon, frameOf<TFrameUtility>()},
        {QStringLiteral("Gestione Visite Clienti"), QStringLiteral("TFrameVisite"), true, true, QStyle::SP_DirHomeIcon,
         frameOf<TFrameVisite>()},
        {QStringLiteral("SubRivova Pc esterno"), QStringLiteral("TFrameSubRivova"), false, false, QStyle::SP_DriveNetIcon,
         frameOf<TFrameSubRivova>()},
        {QStringLiteral("Gestione Documentale"), QStringLiteral("TFrameGestDoc"), true, false, QStyle::SP_DirOpenIcon,
         frameOf<TFrameGestDoc>()},
        {QStringLiteral("Gestione Spese Agente"), QStringLiteral("TFrameSpese"), true, true, QStyle::SP_DialogApplyButton,
         frameOf<TFrameSpese>()},
        {QStringLiteral("Info e Contatti"), QStringLiteral("TFrameInfo"), true, true, QStyle::SP_MessageBoxInformation,
         frameOf<TFrameInfo>()},
    };
    return items;
}

} // namespace shell
