#include "platform/Translations.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>

namespace platform {

std::unique_ptr<QTranslator> installQtItalian()
{
    // Numbers, dates, month and day names of Qt's controls (the calendar, spin boxes) read Italian,
    // whatever language the machine is set to.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    if (!QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace platform
