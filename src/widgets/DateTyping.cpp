#include "widgets/DateTyping.h"

#include <QtGui/QRegularExpressionValidator>

namespace widgets {

QValidator* makeTypedDateValidator(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/.\\-]{0,10}")), parent);
}

QString refusedDateText()
{
    return QStringLiteral("Data non valida: la data resta quella di prima.\r\n"
                          "Scrivere giorno, mese e anno, ad esempio 13/12/2026, 13122026 o 131226; "
                          "l'anno va dal 1900 al 2099.");
}

} // namespace widgets
