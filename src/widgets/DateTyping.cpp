/*
 * Builds the one pattern of typed dates, up to ten digits or separators, and uses it both in the
 * validator and, anchored to the whole text, in isTypedDateText, so the two accept the same texts.
 */
#include "widgets/DateTyping.h"

#include <QtGui/QRegularExpressionValidator>

namespace widgets {

namespace {

const QRegularExpression& typedDatePattern()
{
    static const QRegularExpression pattern(QStringLiteral("[0-9/.\\-]{0,10}"));
    return pattern;
}

} // namespace

QValidator* makeTypedDateValidator(QObject* parent)
{
    return new QRegularExpressionValidator(typedDatePattern(), parent);
}

bool isTypedDateText(const QString& text)
{
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(typedDatePattern().pattern()));
    return whole.match(text).hasMatch();
}

QString refusedDateText()
{
    return QStringLiteral("Data non valida: la data resta quella di prima.\r\n"
                          "Scrivere giorno, mese e anno, ad esempio 13/12/2026, 13122026 o 131226; "
                          "l'anno va dal 1900 al 2099.");
}

} // namespace widgets
