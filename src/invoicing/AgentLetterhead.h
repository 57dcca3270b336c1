#pragma once
// The agent's letterhead at the top left of a printed invoice, the same on client and commission
// documents: the logo (LogoAgente) and, under it, the agent's block of lines (Agente1..Agente11).

#include <QtCore/QStringList>
#include <QtCore/QVariantHash>
#include <QtCore/QtGlobal>

namespace db {
class Database;
}
namespace reports {
class Band;
class Report;
}

namespace invoicing {

// The agent's lines under the logo, 11 points apart from 56 points down.
inline constexpr int kAgentLines = 11;

// The agent's block from the first row of Rivova: name, address, the fiscal line ("P.Iva : x - C.Fis : y",
// each part only when set), operating seat, the four free lines, e-mail and "Tel.: ...". Empty lines
// are left out.
QStringList agentBlock(const QVariantHash& rivova);

// Places the logo and the agent's lines on the title band, `width` wide.
void declareAgentLetterhead(reports::Band& title, qreal width);
// Fills them from the first row of Rivova; a logo whose file is missing prints no picture.
void fillAgentLetterhead(reports::Report& report, db::Database& db);

} // namespace invoicing
