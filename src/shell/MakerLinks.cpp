/*
 * Loads the maker's contact settings from the ini file over the struct's defaults and turns them
 * into URLs and a program path. It also opens a link or starts the assistance program through the
 * platform layer, and shows the platform's error text to the user when either fails.
 */
#include "shell/MakerLinks.h"

#include "core/AppPaths.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "platform/Platform.h"

#include <QtCore/QDir>

namespace shell {

namespace {
const QString kSection = QStringLiteral("Contatti");
}

MakerLinks MakerLinks::load(const core::AppPaths& paths)
{
    MakerLinks links;
    core::IniFile ini(paths.file(fileName()));
    // A file that cannot be loaded gives back the defaults untouched.
    if (!ini.load())
        return links;
    // Each key is read with the field's current value as the fallback, so a missing key keeps the
    // default in place.
    const auto read = [&ini](const char* key, QString& value) { value = ini.readSetting(kSection, QString::fromUtf8(key), value); };
    read("Sito", links.site);
    read("VideoGuida", links.videoGuide);
    read("MailAssistenza", links.supportMail);
    read("TelefonoAssistenza", links.supportPhone);
    read("ProgrammaAssistenza", links.assistanceProgram);
    read("Mappe", links.maps);
    return links;
}

QUrl MakerLinks::siteUrl() const
{
    // Tolerant parsing takes a setting as typed by hand and corrects common mistakes in it instead
    // of rejecting it.
    return QUrl(site, QUrl::TolerantMode);
}

QUrl MakerLinks::videoGuideUrl() const
{
    return QUrl(videoGuide, QUrl::TolerantMode);
}

QUrl MakerLinks::supportMailUrl(const QDate& today) const
{
    // The subject and the body text go to the shell layer's mailto builder. The body starts with
    // the formatted date, then two line breaks and the problem prompt.
    return platform::ShellOpener::mailtoUrl({supportMail}, QStringLiteral("Richiesta assistenza su Corvalto Rivova "),
                                            core::fmt::date(today) + QStringLiteral("\r\n\r\n  Problema riscontrato : "));
}

QString MakerLinks::assistanceProgramPath(const core::AppPaths& paths) const
{
    // A relative name, such as the default "Assistenza", is resolved through AppPaths::file; an
    // absolute path is kept as it is.
    return QDir::isAbsolutePath(assistanceProgram) ? assistanceProgram : paths.file(assistanceProgram);
}

bool openLink(QWidget* parent, const platform::Platform& platform, const QUrl& url)
{
    const platform::ShellResult result = platform.shell->openUrl(url);
    if (!result.ok)
        platform.messages->warning(parent, result.error);
    return result.ok;
}

void startAssistance(QWidget* parent, const platform::Platform& platform, const QString& program)
{
    // Unlike openLink, the outcome is not returned: a failed start only shows the platform's error
    // text as a warning.
    const platform::ShellResult result = platform.programs->start(program);
    if (!result.ok)
        platform.messages->warning(parent, result.error);
}

} // namespace shell
