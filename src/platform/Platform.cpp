/*
 * Builds each real platform implementation once inside a hidden Impl and lends plain pointers to
 * them through the Platform bundle. Impl is owned by the RealPlatform, so every pointer in
 * layers() stays valid only while that RealPlatform lives.
 */
#include "platform/Platform.h"

#include <QtCore/QStandardPaths>

namespace platform {

struct RealPlatform::Impl {
    // help is built with a reference to shell, which works only because shell is declared before
    // help and members are initialised in declaration order. Guide pages are looked up in helpDir
    // first, then in the built-in folder. Map tiles are cached in a "mappe" folder under the
    // user's cache location.
    explicit Impl(const QString& helpDir)
        : help(HelpPages({helpDir, HelpPages::builtInFolder()}), shell),
          mapTiles(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/mappe"))
    {
    }

    QtMessages messages;
    QtFileDialogs fileDialogs;
    QtFolderDialog folderDialog;
    QtWindowOpener windows;
    QtShellOpener shell;
    QtProgramLauncher programs;
    DesktopMailClient mail;
    QtPrinting printing;
    WindowHelp help;
    QtConnectivity connectivity;
    Skins skins;
    KeyringSecretStore secrets;
    CurlSmtp smtp;
    HttpMapTiles mapTiles;
    HttpGeocoder geocoder;
};

RealPlatform::RealPlatform(const QString& helpDir)
    : impl_(std::make_unique<Impl>(helpDir))
{
    layers_.messages = &impl_->messages;
    layers_.fileDialogs = &impl_->fileDialogs;
    layers_.folderDialog = &impl_->folderDialog;
    layers_.windows = &impl_->windows;
    layers_.shell = &impl_->shell;
    layers_.programs = &impl_->programs;
    layers_.mail = &impl_->mail;
    layers_.printing = &impl_->printing;
    layers_.help = &impl_->help;
    layers_.connectivity = &impl_->connectivity;
    layers_.skins = &impl_->skins;
    layers_.secrets = &impl_->secrets;
    layers_.smtp = &impl_->smtp;
    layers_.mapTiles = &impl_->mapTiles;
    layers_.geocoder = &impl_->geocoder;
}

RealPlatform::~RealPlatform() = default;

} // namespace platform
