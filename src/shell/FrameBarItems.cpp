/*
 * Builds the static table of frame-bar items. Each entry gives the caption, the frame class name,
 * the agent and organizer flags read by shownIn, an icon and a factory made by frameOf. The table
 * is built on the first call, and the same vector is returned on every later call.
 */
#include "shell/FrameBarItems.h"

#include "shell/FrameInfoU.h"
#include "shell/FrameUtilityU.h"
#include "shell/Frames.h"

namespace shell {

namespace {

// Turns a frame class into a factory that, on each call, builds a new parentless frame bound to
// the data module.
template <class Frame>
std::function<QWidget*(app::TDM_Tarsello&)> frameOf()
{
    return [](app::TDM_Tarsello& dm) -> QWidget* { return new Frame(dm); };
}

} // namespace

const std::vector<FrameBarItem>& frameBarItems()
{
    // The fields come in this order: caption, class, agent, organizer, icon, factory. The two
    // "Parametri" entries are split by edition: the first shows only in the organizer edition and
    // the second only in the agent edition. "Utility", "Gestione Visite Clienti", "Gestione Spese
    // Agente" and "Info e Contatti" show in both.
    static const std::vector<FrameBarItem> items{
        {QStringLiteral("Parametri"), QStringLiteral("TFrameParametri_Organizer"), false, true, widgets::Icon::List,
         frameOf<TFrameParametri_Organizer>()},
        {QStringLiteral("Parametri"), QStringLiteral("TFrameParametri"), true, false, widgets::Icon::List,
         frameOf<TFrameParametri>()},
        {QStringLiteral("Gestione Ordini"), QStringLiteral("TFrameOrdini"), true, false, widgets::Icon::Document, frameOf<TFrameOrdini>()},
        {QStringLiteral("Gestione Fatture"), QStringLiteral("TFrameFatture"), true, false, widgets::Icon::Document,
         frameOf<TFrameFatture>()},
        {QStringLiteral("Gest. Veline - Pagamenti"), QStringLiteral("TFrameVeline"), true, false, widgets::Icon::Money,
         frameOf<TFrameVeline>()},
        {QStringLiteral("Utility"), QStringLiteral("TFrameUtility"), true, true, widgets::Icon::Settings, frameOf<TFrameUtility>()},
        {QStringLiteral("Gestione Visite Clienti"), QStringLiteral("TFrameVisite"), true, true, widgets::Icon::Calendar,
         frameOf<TFrameVisite>()},
        {QStringLiteral("SubRivova Pc esterno"), QStringLiteral("TFrameSubRivova"), false, false, widgets::Icon::Send,
         frameOf<TFrameSubRivova>()},
        {QStringLiteral("Gestione Documentale"), QStringLiteral("TFrameGestDoc"), true, false, widgets::Icon::Folder,
         frameOf<TFrameGestDoc>()},
        {QStringLiteral("Gestione Spese Agente"), QStringLiteral("TFrameSpese"), true, true, widgets::Icon::Money,
         frameOf<TFrameSpese>()},
        {QStringLiteral("Info e Contatti"), QStringLiteral("TFrameInfo"), true, true, widgets::Icon::Info,
         frameOf<TFrameInfo>()},
    };
    return items;
}

} // namespace shell
