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

    // Switches the skin off (the plain style and palette of the desktop) and back on; the current
    // skin name stays.
    void setActive(QApplication& app, bool active);
    bool isActive() const { return active_; }

private:
    QString current_ = defaultName();
    bool active_ = true;
};

} // namespace platform
