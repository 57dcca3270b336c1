#pragma once
// The platform layers the program uses, bundled. The data module owns the real ones; tests build a
// bundle of fakes (tests/common/FakePlatform.h).

#include "platform/Connectivity.h"
#include "platform/FileDialogs.h"
#include "platform/Geocoder.h"
#include "platform/Help.h"
#include "platform/MailClient.h"
#include "platform/MapTiles.h"
#include "platform/Messages.h"
#include "platform/Printing.h"
#include "platform/ProgramLauncher.h"
#include "platform/SecretStore.h"
#include "platform/Smtp.h"
#include "platform/ShellOpener.h"
#include "platform/Skins.h"
#include "platform/WindowOpener.h"

#include <QtCore/QString>
#include <memory>

namespace platform {

struct Platform {
    Messages* messages = nullptr;
    FileDialogs* fileDialogs = nullptr;
    FolderDialog* folderDialog = nullptr;
    WindowOpener* windows = nullptr;
    ShellOpener* shell = nullptr;
    ProgramLauncher* programs = nullptr;
    MailClient* mail = nullptr;
    Printing* printing = nullptr;
    Help* help = nullptr;
    Connectivity* connectivity = nullptr;
    Skins* skins = nullptr;
    SecretStore* secrets = nullptr;
    Smtp* smtp = nullptr;
    MapTiles* mapTiles = nullptr;
    Geocoder* geocoder = nullptr;
};

// Owns the real implementations and lends them as a Platform.
class RealPlatform {
public:
    // helpDir: a folder of guide pages that go before the built-in ones (the data folder's "Help").
    explicit RealPlatform(const QString& helpDir);
    ~RealPlatform();
    const Platform& layers() const { return layers_; }
private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Platform layers_;
};

} // namespace platform
