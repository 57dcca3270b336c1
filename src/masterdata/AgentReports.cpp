/*
 * Declares the two card reports over the agent and sub-agent tables. declareCards lays out a title
 * band, a detail band that stacks one line per field, and a page footer with the page number. The
 * two public functions feed it their field lists. The agent's card also puts a logo picture above
 * the lines and chooses its file before each row prints.
 */
#include "masterdata/AgentReports.h"

#include "db/Dataset.h"
#include "reports/Report.h"

#include <QtCore/QFileInfo>

namespace masterdata {

namespace {

struct CardLine {
    const char* field;
    const char* label;   // empty: the value alone
};

constexpr qreal kLine = 16;
constexpr qreal kLabelWidth = 110;

// The title on the first page, the lines of each row as a card, the page number at the bottom.
void declareCards(reports::Report& r, db::Dataset& data, const QString& title, qreal top,
                  std::initializer_list<CardLine> lines)
{
    r.setData(&data);
    const qreal w = r.contentWidth();
    r.title.height = 34;
    r.title.label(QStringLiteral("Titolo"), {0, 0, w, 24}, title).bold().pointSize(14);

    // Lines start at `top`, below whatever the caller already placed in the detail band, and each
    // takes kLine.
    qreal y = top;
    for (const CardLine& l : lines) {
        const QString field = QString::fromUtf8(l.field);
        const QString label = QString::fromUtf8(l.label);
        // An empty label draws nothing, but its value still starts at kLabelWidth, so the free
        // lines stay aligned under the labelled ones.
        if (!label.isEmpty())
            r.detail.label({}, {0, y, kLabelWidth, kLine}, label).bold().align(Qt::AlignLeft | Qt::AlignTop);
        r.detail.field(field, {kLabelWidth, y, w - kLabelWidth, kLine}, field).align(Qt::AlignLeft | Qt::AlignTop);
        y += kLine;
    }
    // The rule goes 6 below the last line and the band ends 8 below the rule: for the 8 sub-agent
    // lines y ends at 128, the rule sits at 134 and the band is 142 high.
    r.detail.line({0, y + 6, w, 0});
    r.detail.height = y + 14;

    r.pageFooter.height = 18;
    r.pageFooter.pageNumber({0, 2, w, 14}).align(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

void declareAgentReport(reports::Report& report, db::Dataset& rivova)
{
    // The lines start at 68, 8 below the 60-high logo; the 14 agent lines end at 292, so the
    // detail band is 306 high.
    constexpr qreal logoHeight = 60;
    report.detail.picture(QStringLiteral("Logo"), {0, 0, 160, logoHeight});
    declareCards(report, rivova, QStringLiteral("Scheda Agente"), logoHeight + 8,
                 {{"Agente", "Agente :"},
                  {"CodAgente", "Cod. Agente :"},
                  {"IndAgente", "Indirizzo :"},
                  {"EmailAgente", "E-mail :"},
                  {"TelAgente", "Tel :"},
                  {"FaxAgente", "Fax :"},
                  {"PIva", "Partita IVA :"},
                  {"CFisc", "Codice Fiscale :"},
                  {"SedeOperat", "Altro Ind. :"},
                  {"Libero1", ""},
                  {"Libero2", ""},
                  {"Libero3", ""},
                  {"Libero4", ""},
                  {"FA_Age_CodDest", "Cod. SDI FE :"}});
    // The lambda keeps references to report and rivova, so both must outlive the printing.
    report.detail.beforePrint = [&report, &rivova] {
        const QString logo = rivova.field(QStringLiteral("LogoAgente")).asString().trimmed();
        // Chosen again for every row, so a blank name or a file that does not exist leaves an
        // empty path, not the previous row's logo.
        report.element(QStringLiteral("Logo")).picturePath =
            !logo.isEmpty() && QFileInfo::exists(logo) ? logo : QString();
    };
}

void declareSubAgentReport(reports::Report& report, db::Dataset& subRivova)
{
    // No logo here, so the lines start right at the top of the detail band.
    declareCards(report, subRivova, QStringLiteral("Schede SubRivova"), 0,
                 {{"SubAgente", "Agente :"},
                  {"CodSubAgente", "Cod. Agente :"},
                  {"IndSubAgente", "Indirizzo :"},
                  {"EmailSubAgente", "E-mail :"},
                  {"TelSubAgente", "Tel :"},
                  {"FaxSubAgente", "Fax :"},
                  {"PIva", "Partita IVA :"},
                  {"CFisc", "Codice Fiscale :"}});
}

} // namespace masterdata
