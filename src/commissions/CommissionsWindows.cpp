/*
 * Registers each commissions window under its class name, with a factory that builds it on the
 * data module and owner. Also opens the velina window positioned on one velina.
 */
#include "commissions/CommissionsWindows.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "commissions/CercaVelineU.h"
#include "commissions/EsposizOrdVelineU.h"
#include "commissions/FiltraVelineU.h"
#include "commissions/Ges_IncassiU.h"
#include "commissions/Gest_Stat_VelineU.h"
#include "commissions/Gest_VelineU.h"
#include "commissions/OrdineVelinaU.h"
#include "commissions/SelVelineU.h"

namespace commissions {

namespace {

template <class Window>
void add(app::WindowRegistry& registry, const char* className)
{
    // The factory captures nothing. The name passed in is the key that callers open the window by,
    // as openVelina does with "TGest_Veline".
    registry.add(QString::fromUtf8(className), [](QWidget* owner, app::TDM_Tarsello& dm) { return new Window(dm, owner); });
}

} // namespace

void registerCommissionsWindows(app::WindowRegistry& registry)
{
    add<TGest_Veline>(registry, "TGest_Veline");
    add<TCercaVeline>(registry, "TCercaVeline");
    add<TFiltraVeline>(registry, "TFiltraVeline");
    add<TOrdineVelina>(registry, "TOrdineVelina");
    add<TSelVeline>(registry, "TSelVeline");
    add<TGest_Stat_Veline>(registry, "TGest_Stat_Veline");
    add<TEsposizOrdVeline>(registry, "TEsposizOrdVeline");
    add<TGes_Incassi>(registry, "TGes_Incassi");
}

int openVelina(app::TDM_Tarsello& dm, QWidget* owner, const QVariant& idMand, const QVariant& idCli, const QString& numVelina)
{
    // The callback positions the window only when it really is a TGest_Veline; the result of open
    // is returned unchanged.
    return dm.windows().open(QStringLiteral("TGest_Veline"), owner, dm, app::Placement::Guide, [&](QDialog& window) {
        if (auto* veline = qobject_cast<TGest_Veline*>(&window))
            veline->locateVelina(idMand, idCli, numVelina);
    });
}

} // namespace commissions
