#include "platform/Translations.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QByteArray>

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

void useItalianSystemDates()
{
    // Only the time category: numbers written by libraries (workbooks, SQL) keep their C format.
    qputenv("LC_TIME", QByteArrayLiteral("it_IT.UTF-8"));
}

} // namespace platform
