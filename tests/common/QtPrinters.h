#pragma once
// Readable failure messages: GoogleTest prints Qt texts and variants as text.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << value.typeName() << '(' << value.toString().toStdString() << ')';
}
