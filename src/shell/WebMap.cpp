/*
 * Builds map search addresses and opens them in the browser after a connectivity check. It uses
 * the Platform's connectivity, its messages and openLink, with the maps address from the maker
 * links.
 */
#include "shell/WebMap.h"

#include "platform/Platform.h"
#include "shell/MakerLinks.h"

namespace shell {

QUrl mapSearchUrl(const QString& endpoint, const QStringList& words)
{
    // With words {"Via Roma", "Milano"}, q becomes "Via Roma Milano"; the query parameters go to
    // webUrl.
    return platform::ShellOpener::webUrl(endpoint, {{QStringLiteral("hl"), QStringLiteral("it")},
                                                    {QStringLiteral("f"), QStringLiteral("q")},
                                                    {QStringLiteral("q"), words.join(QLatin1Char(' '))}});
}

bool ConnessioneInternetPresente(QWidget* parent, const platform::Platform& platform)
{
    if (platform.connectivity->isOnline())
        return true;
    platform.messages->warning(parent, QStringLiteral("Connessione ad Internet non presente."));
    return false;
}

bool ApriMappaWeb(QWidget* parent, const platform::Platform& platform, const core::AppPaths& paths, const QStringList& words)
{
    if (!ConnessioneInternetPresente(parent, platform))
        return false;
    // The maker links are reloaded from the paths on each call.
    return openLink(parent, platform, mapSearchUrl(MakerLinks::load(paths).maps, words));
}

} // namespace shell
