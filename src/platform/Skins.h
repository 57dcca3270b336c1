#pragma once
// The seven named skins of the program, each a Qt style with a palette of its own.

#include <QtCore/QString>
#include <QtCore/QStringList>

class QApplication;

namespace platform {

class Skins {
public:
    static QStringList names();            // the seven names, in the order of the skin list
    static QString defaultName();          // "Snow Leopard (internal)"
    static bool isKnown(const QString& name);

    // Applies the named skin to the application; an unknown or empty name applies the default.
    // Returns the name applied.
    QString apply(QApplication& app, const QString& name);
    QString current() const { return current_; }

private:
    QString current_ = defaultName();
};

} // namespace platform
