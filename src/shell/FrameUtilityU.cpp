/*
 * Builds the utility frame's buttons and keeps pointers to the ones whose state depends on the
 * password or the edition. Each of the two password buttons runs its window through openWindow and
 * then re-reads the stored password, so that after the call exactly one of them is enabled.
 */
#include "shell/FrameUtilityU.h"

#include "app/AccessPassword.h"
#include "app/DM_TarselloU.h"
#include "shell/MakerLinks.h"

#include <QtWidgets/QPushButton>

namespace shell {

TFrameUtility::TFrameUtility(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameUtility"), dm, parent)
{
    constexpr app::Placement none = app::Placement::Default;
    // The backup button reuses the object name "B_Ordini", which the information frame's about
    // button also uses.
    addWindowButton({"B_Ordini", "Backup Archivi", "TBackDB", none, widgets::Icon::Backup});
    addWindowButton({"B_Config", "Configurazione Corvalto", "TConfig_Vex", none, widgets::Icon::Settings});
    // After a password window the two buttons follow the stored password.
    B_Password = addActionButton("B_Password", QStringLiteral("Imposta Password"), widgets::Icon::Password, [this] {
        openWindow(QStringLiteral("TGest_Login"), app::Placement::Default);
        showPasswordState();
    });
    B_NewPassword = addActionButton("B_NewPassword", QStringLiteral("Modifica Password"), widgets::Icon::Password, [this] {
        openWindow(QStringLiteral("TGest_LoginNW"), app::Placement::Default);
        showPasswordState();
    });
    B_DupListini = addWindowButton({"B_DupListini", "Duplica Listini", "TDuplica_listini", none, widgets::Icon::Copy});
    B_Export = addWindowButton({"B_Export", "Export Ordini per Corvalto Ext.", "TExportOrdini", none, widgets::Icon::Export});
    B_ImportaDati = addWindowButton({"B_ImportaDati", "Importa Ordini da Corvalto Ext.", "TImportOrdini", none, widgets::Icon::Import});
    addWindowButton({"B_Etichette", "Etichette / Mail", "TEtichette", none, widgets::Icon::Mail});
    B_ExpDropBox = addWindowButton({"B_ExpDropBox", "Export su DropBox", "TExportDropBox", none, widgets::Icon::Send});
    // The video-guide URL and the assistance program path are read again from MakerLinks at each
    // click.
    addActionButton("B_videoguida", QStringLiteral("Videoguida"), widgets::Icon::Video, [this] {
        openLink(this, dm_.platform(), MakerLinks::load(dm_.paths()).videoGuideUrl());
    });
    addActionButton("B_Assistenza", QStringLiteral("Assistenza da remoto"), widgets::Icon::Remote, [this] {
        startAssistance(this, dm_.platform(), MakerLinks::load(dm_.paths()).assistanceProgramPath(dm_.paths()));
    });

    // The first enabled state comes from the database at construction.
    showPasswordState();
    const bool agent = dm.edition() == app::Edition::Agent;
    // Price-list duplication and the order export and import show only in the agent edition; the
    // DropBox export is built but always hidden.
    B_DupListini->setVisible(agent);
    B_Export->setVisible(agent);
    B_ImportaDati->setVisible(agent);
    B_ExpDropBox->setVisible(false);
}

void TFrameUtility::showPasswordState()
{
    // Queries the cnTarsello connection on every call, never a cached value.
    const bool passwordSet = app::isPasswordSet(dm_.cnTarsello());
    B_Password->setEnabled(!passwordSet);
    B_NewPassword->setEnabled(passwordSet);
}

} // namespace shell
