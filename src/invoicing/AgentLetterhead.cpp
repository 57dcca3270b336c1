/*
 * Reads the first Rivova row by IdAgente into a logo path and up to eleven text lines, then places
 * and fills them on a report's title band. fillAgentLetterhead looks up the elements by the names
 * that declareAgentLetterhead gives them.
 */
#include "invoicing/AgentLetterhead.h"

#include "db/Database.h"
#include "reports/Report.h"

#include <QtCore/QFileInfo>
#include <QtCore/QString>

namespace invoicing {

namespace {

constexpr qreal kLine = 11;

QString text(const QVariantHash& values, const char* field)
{
    return values.value(QString::fromUtf8(field)).toString().trimmed();
}

} // namespace

QStringList agentBlock(const QVariantHash& r)
{
    QString fiscal;
    if (!text(r, "PIva").isEmpty())
        fiscal = QStringLiteral("P.Iva : ") + text(r, "PIva") + QStringLiteral(" - ");
    if (!text(r, "CFisc").isEmpty())
        fiscal += QStringLiteral("C.Fis : ") + text(r, "CFisc");
    QStringList lines{text(r, "Agente"), text(r, "IndAgente"), fiscal, text(r, "SedeOperat"), text(r, "Libero1"), text(r, "Libero2"),
                      text(r, "Libero3"), text(r, "Libero4"), text(r, "EmailAgente")};
    if (!text(r, "TelAgente").isEmpty())
        lines << QStringLiteral("Tel.: ") + text(r, "TelAgente");
    // Removes every empty line, so the later lines move up and no gap prints.
    lines.removeAll(QString());
    return lines;
}

void declareAgentLetterhead(reports::Band& title, qreal width)
{
    title.picture(QStringLiteral("LogoAgente"), {0, 0, 140, 50});
    // Line i sits at 56 + 11 x i points, the last one at 166; only the first line, the name, is
    // bold.
    for (int i = 0; i < kAgentLines; ++i)
        title.label(QStringLiteral("Agente%1").arg(i + 1), {0, 56 + kLine * i, width, kLine}, {}).pointSize(8).bold(i == 0);
}

void fillAgentLetterhead(reports::Report& report, db::Database& db)
{
    const QVariantHash rivova = db.query(QStringLiteral("SELECT * FROM Rivova ORDER BY IdAgente LIMIT 1")).record();
    const QString logo = text(rivova, "LogoAgente");
    report.element(QStringLiteral("LogoAgente")).picturePath = !logo.isEmpty() && QFileInfo::exists(logo) ? logo : QString();
    const QStringList agent = agentBlock(rivova);
    // value(i) gives an empty text past the end of the block, clearing the unused lines.
    for (int i = 0; i < kAgentLines; ++i)
        report.element(QStringLiteral("Agente%1").arg(i + 1)).text = agent.value(i);
}

} // namespace invoicing
