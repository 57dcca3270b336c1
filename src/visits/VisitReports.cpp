/*
 * Fills in-memory datasets and declares the report layouts that print them: the visit card and
 * project history, the reduced card, the reminder memo, the visit analysis and the topics list.
 * Each rows function opens a db::Dataset, adds one row per printed line through addRow, and
 * rewinds it with first(). Each declare function hands its dataset to a reports::Report with
 * setData and builds the title, group, detail and summary bands. Groups break on field values, so
 * rows are produced already ordered by those fields. The beforePrint handlers capture dataset and
 * report by reference, so both must outlive the printing.
 */
#include "visits/VisitReports.h"

#include "core/Format.h"
#include "db/Database.h"
#include "visits/AgendaRules.h"
#include "visits/VisitAnalysis.h"

#include <QtCore/QDateTime>

namespace visits {

namespace {

using reports::ValueFormat;
using db::FieldType;
using db::makeField;

// These are the Blocco values. The block heading compares a row's Blocco with kPersons to switch
// captions, so rows and layout must use these same constants.
const QString kPersons = QStringLiteral("Interlocutori presenti");
const QString kTopics = QStringLiteral("Argomenti trattati");

// Only the last eight characters are parsed as HH:mm:ss, so a value ending in "14:05:00" prints
// "14:05". A shorter or malformed value prints blank.
QString timeText(const QVariant& value)
{
    const QString s = value.toString();
    const QTime t = QTime::fromString(s.right(8), QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

// Reads the first ten characters as an ISO date and formats it for display. A value that does not
// parse reaches the formatter as an invalid date.
QString dateText(const QVariant& value)
{
    return core::fmt::date(QDate::fromString(value.toString().left(10), Qt::ISODate));
}

// Values are written by position, field i taking values[i]. Fields beyond the list are not set
// here; this is how a persons or topics row with no data leaves its columns blank.
void addRow(db::Dataset& rows, const QVariantList& values)
{
    rows.append();
    for (int i = 0; i < values.size(); ++i)
        rows.field(i).setValue(values.at(i));
    rows.post();
}

// The footer is 18 high, with the page number right-aligned across the full content width.
void pageNumbers(reports::Report& r)
{
    r.pageFooter.height = 18;
    r.pageFooter.pageNumber({0, 2, r.contentWidth(), 14}).align(Qt::AlignRight | Qt::AlignVCenter);
}

// A list of a period: its name, its data and the title "<heading> dal <from> al <to>".
void periodList(reports::Report& r, db::Dataset& rows, const QString& name, const QString& heading, const QDate& from,
                const QDate& to)
{
    r.setDocumentName(name);
    r.setData(&rows);
    r.title.height = 30;
    r.title.label(QStringLiteral("Titolo"), {0, 0, r.contentWidth(), 24},
                  heading + QStringLiteral(" dal ") + core::fmt::date(from) + QStringLiteral(" al ") + core::fmt::date(to))
        .bold()
        .pointSize(13);
    pageNumbers(r);
}

// Title, print date and page numbers shared by the cards.
void cardFrame(reports::Report& r, const QString& title, const QDate& printDate, const QString& subtitle)
{
    const qreal w = r.contentWidth();
    // The title band grows from 34 to 52 only when there is a subtitle, making room for the
    // 18-high label at 28.
    r.title.height = subtitle.isEmpty() ? 34 : 52;
    // The print date takes the last 140 points, so the title stops at w - 140 to avoid overlapping
    // it.
    r.title.label(QStringLiteral("Titolo"), {0, 0, w - 140, 24}, title).bold().pointSize(16);
    r.title.label(QStringLiteral("DataStampa"), {w - 140, 0, 140, 20}, core::fmt::date(printDate)).align(Qt::AlignRight | Qt::AlignVCenter);
    if (!subtitle.isEmpty())
        r.title.label(QStringLiteral("Progetto"), {0, 28, w, 18}, subtitle).bold().pointSize(11);
    // The rule sits 3 points above the bottom of the band, whatever its height.
    r.title.line({0, r.title.height - 3, w, 0});
    pageNumbers(r);
}

// The visit's heading, its blocks and its rows; the state of the project goes after the blocks on the
// card (`stateAfter`) and with the heading in the history.
void visitBands(reports::Report& r, db::Dataset& rows, bool withProject, bool stateAfter)
{
    const qreal w = r.contentWidth();
    r.setData(&rows);
    // Visits are the outer group and blocks the inner one. Rows must therefore arrive grouped by
    // PrgVisita and, within a visit, by Blocco, which is how visitCardRows writes them.
    reports::Group& visit = r.addGroup(QStringLiteral("PrgVisita"), 0, stateAfter ? 24 : 0);
    // y stacks the header lines. It starts at 4 for date and type, adds 20 for the project when
    // shown and 20 for the state when it stays in the header, then 22 for the wrapping report. The
    // card and the history both end at 66: the card adds the project and moves the state out,
    // while the history leaves out the project and keeps the state.
    qreal y = 4;
    visit.header.label({}, {0, y, 50, 16}, QStringLiteral("Data :")).bold();
    visit.header.field({}, {50, y, 90, 16}, QStringLiteral("DataVisita"));
    visit.header.label({}, {150, y, 40, 16}, QStringLiteral("Ora :")).bold();
    visit.header.field({}, {190, y, 60, 16}, QStringLiteral("OraVisita"));
    visit.header.field({}, {260, y, w - 260, 16}, QStringLiteral("TipoDes")).bold();
    y += 20;
    if (withProject) {
        visit.header.label({}, {0, y, 130, 16}, QStringLiteral("Oggetto / Progetto :")).bold();
        visit.header.field({}, {130, y, w - 130, 16}, QStringLiteral("Oggetto"));
        y += 20;
    }
    if (!stateAfter) {
        visit.header.label({}, {0, y, 110, 16}, QStringLiteral("Stato progetto :")).bold();
        visit.header.field({}, {110, y, 200, 16}, QStringLiteral("StatoDes"));
        y += 20;
    }
    visit.header.label({}, {0, y, 80, 16}, QStringLiteral("Rapporto :")).bold();
    visit.header.field({}, {80, y, w - 80, 16}, QStringLiteral("Rapporto")).wrap();
    y += 22;
    visit.header.height = y;
    // On the card the state prints once, after the visit's blocks. In the history the footer is
    // only a separating rule.
    if (stateAfter) {
        visit.footer.label({}, {0, 6, 110, 16}, QStringLiteral("Stato progetto :")).bold();
        visit.footer.field({}, {110, 6, 200, 16}, QStringLiteral("StatoDes"));
    } else {
        visit.footer.height = 10;
        visit.footer.line({0, 5, w, 0});
    }

    reports::Group& block = r.addGroup(QStringLiteral("Blocco"), 40, 6);
    block.header.field(QStringLiteral("BloccoTitolo"), {0, 4, w, 16}, QStringLiteral("Blocco")).bold();
    // The five person captions sit on the same row as the topic caption, at the x positions of
    // detail columns C1 to C5.
    const std::vector<std::pair<QString, QRectF>> personCaptions{{QStringLiteral("Interlocutore"), {0, 22, 170, 14}},
                                                                 {QStringLiteral("Tel"), {175, 22, 80, 14}},
                                                                 {QStringLiteral("Cell 1"), {260, 22, 80, 14}},
                                                                 {QStringLiteral("Cell 2"), {345, 22, 80, 14}},
                                                                 {QStringLiteral("email"), {430, 22, w - 430, 14}}};
    for (const auto& [caption, rect] : personCaptions)
        block.header.label(QStringLiteral("Cap_") + caption, rect, caption).bold().inRegion(QStringLiteral("Persone"));
    block.header.label(QStringLiteral("Cap_Argomento"), {0, 22, 300, 14}, QStringLiteral("Argomento")).bold();
    block.header.line({0, 38, w, 0});
    // Before each block heading prints, the current row's Blocco decides which captions show: the
    // five person captions for persons, the topic caption otherwise. The overlapping captions
    // therefore never print together.
    block.header.beforePrint = [&r, &rows] {
        const bool persons = rows.field(QStringLiteral("Blocco")).asString() == kPersons;
        for (const char* name : {"Cap_Interlocutore", "Cap_Tel", "Cap_Cell 1", "Cap_Cell 2", "Cap_email"})
            r.element(QString::fromUtf8(name)).visible = persons;
        r.element(QStringLiteral("Cap_Argomento")).visible = !persons;
    };
    // C1 to C5 line up under the person captions. Topic rows fill only C1.
    r.detail.height = 15;
    r.detail.field({}, {0, 0, 170, 15}, QStringLiteral("C1"));
    r.detail.field({}, {175, 0, 80, 15}, QStringLiteral("C2"));
    r.detail.field({}, {260, 0, 80, 15}, QStringLiteral("C3"));
    r.detail.field({}, {345, 0, 80, 15}, QStringLiteral("C4"));
    r.detail.field({}, {430, 0, w - 430, 15}, QStringLiteral("C5"));
}

} // namespace

// Visits are read in the order given. An id that is not a visit of idCli finds no row and is
// skipped. Each visit adds its persons and then its topics, and every row repeats the seven visit
// fields ahead of Blocco.
std::unique_ptr<db::Dataset> visitCardRows(db::Database& db, qint64 idCli, const std::vector<qint64>& visits)
{
    auto rows = std::make_unique<db::Dataset>(std::vector<db::FieldDef>{
        makeField(QStringLiteral("PrgVisita"), FieldType::Integer), makeField(QStringLiteral("DataVisita"), FieldType::Text),
        makeField(QStringLiteral("OraVisita"), FieldType::Text), makeField(QStringLiteral("TipoDes"), FieldType::Text),
        makeField(QStringLiteral("Oggetto"), FieldType::Text), makeField(QStringLiteral("Rapporto"), FieldType::Memo),
        makeField(QStringLiteral("StatoDes"), FieldType::Text), makeField(QStringLiteral("Blocco"), FieldType::Text),
        makeField(QStringLiteral("C1"), FieldType::Text), makeField(QStringLiteral("C2"), FieldType::Text),
        makeField(QStringLiteral("C3"), FieldType::Text), makeField(QStringLiteral("C4"), FieldType::Text),
        makeField(QStringLiteral("C5"), FieldType::Text)});
    rows->open();
    for (qint64 prg : visits) {
        const db::QueryResult v = db.query(QStringLiteral("SELECT DataVisita, OraVisita, TipoVisita, OggettoVisita, RapportoVisita, "
                                                          "StatoVisita FROM AgendaCli WHERE PrgVisita = ? AND IdCli = ?"),
                                           {prg, idCli});
        if (v.isEmpty())
            continue;
        // The head follows the order of the dataset's first seven fields. Type and state codes are
        // turned into their texts here.
        const QVariantList head{prg,
                                dateText(v.first(QStringLiteral("DataVisita"))),
                                timeText(v.first(QStringLiteral("OraVisita"))),
                                visitTypeText(v.first(QStringLiteral("TipoVisita")).toString()),
                                v.first(QStringLiteral("OggettoVisita")).toString(),
                                v.first(QStringLiteral("RapportoVisita")).toString(),
                                projectStateText(v.first(QStringLiteral("StatoVisita")).toString())};
        int persons = 0;
        // The LEFT JOIN keeps a person who has no phone-book entry; that person's contacts print
        // blank. Persons print in PrgInterloc order.
        db.forEach(QStringLiteral("SELECT i.Referente, r.Tel, r.Cel1, r.Cel2, r.Email FROM Interlocutori i "
                                  "LEFT JOIN Rubrica r ON r.IdCli = i.IdCli AND r.Referente = i.Referente "
                                  "WHERE i.PrgVisita = ? ORDER BY i.PrgInterloc"),
                   {prg}, [&](const db::Statement& st) {
                       addRow(*rows, head + QVariantList{kPersons, st.value(0), st.value(1), st.value(2), st.value(3), st.value(4)});
                       ++persons;
                       return true;
                   });
        // With no persons, a row carrying only the block name is still added, so the block heading
        // prints with nothing under it. Topics follow the same rule below.
        if (persons == 0)
            addRow(*rows, head + QVariantList{kPersons});
        int topics = 0;
        db.forEach(QStringLiteral("SELECT a.CodArg, t.DesArg FROM CliEleArgomenti a LEFT JOIN TabArgomenti t ON t.CodArg = a.CodArg "
                                  "WHERE a.PrgVisita = ? ORDER BY a.PrgArg"),
                   {prg}, [&](const db::Statement& st) {
                       // C1 takes the topic's description, or its code when the description is
                       // empty or the code is missing from TabArgomenti.
                       addRow(*rows, head + QVariantList{kTopics, st.value(1).toString().isEmpty() ? st.value(0) : st.value(1)});
                       ++topics;
                       return true;
                   });
        if (topics == 0)
            addRow(*rows, head + QVariantList{kTopics});
    }
    // Rewinds so the report starts from the first row.
    rows->first();
    return rows;
}

void declareVisitCard(reports::Report& report, db::Dataset& rows, const QDate& printDate)
{
    report.setDocumentName(QStringLiteral("Report visita"));
    // The card has no subtitle, shows the project in the header, and prints the state after the
    // blocks.
    cardFrame(report, QStringLiteral("Report visita"), printDate, {});
    visitBands(report, rows, true, true);
}

void declareProjectHistory(reports::Report& report, db::Dataset& rows, const QDate& printDate, const QString& project)
{
    report.setDocumentName(QStringLiteral("Storico visita"));
    // The project becomes the subtitle, and each visit shows its state in the header instead of
    // the project.
    cardFrame(report, QStringLiteral("Storico visita"), printDate, project);
    visitBands(report, rows, false, false);
}

void declareReducedVisitCard(reports::Report& r, const ReducedVisitCard& card)
{
    r.setDocumentName(QStringLiteral("Report visita"));
    const qreal w = r.contentWidth();
    r.title.height = 34;
    r.title.label(QStringLiteral("Titolo"), {0, 0, w, 24}, QStringLiteral("Report visita")).bold().pointSize(16);
    r.title.line({0, 31, w, 0});
    const std::vector<std::pair<QString, QString>> lines{
        {QStringLiteral("Tipo visita / contatto :"), card.tipo}, {QStringLiteral("Data :"), card.data},
        {QStringLiteral("Ora :"), card.ora},                     {QStringLiteral("Interlocutore :"), card.interlocutore},
        {QStringLiteral("Tel. :"), card.tel},                    {QStringLiteral("Cell1. :"), card.cell1},
        {QStringLiteral("Cell2. :"), card.cell2},                {QStringLiteral("E-mail :"), card.email}};
    qreal y = 4;
    for (const auto& [caption, value] : lines) {
        r.summary.label({}, {0, y, 150, 16}, caption).bold();
        r.summary.label({}, {150, y, w - 150, 16}, value);
        y += 18;
    }
    r.summary.label({}, {0, y, 150, 16}, QStringLiteral("Rapporto :")).bold();
    r.summary.label({}, {150, y, w - 150, 16}, card.rapporto).wrap();
    r.summary.height = y + 20;
    pageNumbers(r);
}

std::unique_ptr<db::Dataset> memoRows(const QStringList& lines)
{
    // One Text field. Each memo line becomes one row, in order and including blank spacer lines,
    // so the memo's layout is kept.
    auto rows = std::make_unique<db::Dataset>(std::vector<db::FieldDef>{makeField(QStringLiteral("Riga"), FieldType::Text)});
    rows->open();
    for (const QString& line : lines)
        addRow(*rows, {line});
    rows->first();
    return rows;
}

void declareReminderReport(reports::Report& r, db::Dataset& rows)
{
    r.setDocumentName(QStringLiteral("Pagamenti e Appuntamenti"));
    r.setData(&rows);
    const qreal w = r.contentWidth();
    r.title.height = 40;
    r.title.label(QStringLiteral("Titolo"), {0, 0, w, 30}, QStringLiteral("Pagamenti e Appuntamenti ")).bold().pointSize(18);
    r.detail.height = 12;
    // The memo is aligned with blanks: a fixed-pitch font keeps its columns.
    r.detail.field(QStringLiteral("Riga"), {0, 0, w, 12}, QStringLiteral("Riga")).wrap().font = QFont(QStringLiteral("DejaVu Sans Mono"), 8);
    pageNumbers(r);
}

// Builds one dataset with two sections told apart by Sezione. Section 1 has one row per
// analysisQuery row; section 2 has one row per frequencyQuery row. All section 1 rows are added
// first, so the Sezione group meets each section in one run.
std::unique_ptr<db::Dataset> analysisReportRows(db::Database& db, const AnalysisFilter& filter)
{
    const QStringList names{QStringLiteral("Sezione"),   QStringLiteral("RagioneSociale"), QStringLiteral("Indirizzo"),
                            QStringLiteral("Cap"),       QStringLiteral("Località"),       QStringLiteral("Prov"),
                            QStringLiteral("Tel"),       QStringLiteral("Cell"),           QStringLiteral("Zona"),
                            QStringLiteral("DesTipoCliente"), QStringLiteral("Contatto"),  QStringLiteral("DataVisita"),
                            QStringLiteral("PrgVisita"), QStringLiteral("RapportoVisita"), QStringLiteral("CodArg"),
                            QStringLiteral("DesArg"),    QStringLiteral("Frequenza")};
    std::vector<db::FieldDef> fields;
    // Sezione, PrgVisita and Frequenza are integers, so groups compare numbers and the summary can
    // add frequencies. Every other field is text.
    for (const QString& n : names)
        fields.push_back(makeField(n, n == QLatin1String("Sezione") || n == QLatin1String("PrgVisita") || n == QLatin1String("Frequenza")
                                          ? FieldType::Integer
                                          : FieldType::Text));
    auto rows = std::make_unique<db::Dataset>(std::move(fields));
    rows->open();
    const BoundQuery visitsQuery = analysisQuery(filter);
    db::QueryResult visitRows = db.query(visitsQuery.sql, visitsQuery.params);
    // Columns are found by name in the query result, so analysisQuery may return them in any order
    // as long as each listed name is there.
    const auto col = [&](const QVariantList& row, const char* name) {
        return row.at(int(visitRows.columns.indexOf(QString::fromUtf8(name))));
    };
    for (const QVariantList& v : visitRows.rows) {
        // A section 1 row holds 1, then the fifteen columns from RagioneSociale to DesArg with
        // DataVisita turned into display text, then a null Frequenza. That makes 1 + 15 + 1 = 17
        // values, one per field.
        QVariantList values{1};
        for (int i = 1; i < names.size() - 1; ++i) {
            const QVariant value = col(v, names.at(i).toUtf8().constData());
            values << (names.at(i) == QLatin1String("DataVisita") ? QVariant(dateText(value)) : value);
        }
        values << QVariant();
        addRow(*rows, values);
    }
    const BoundQuery frequency = frequencyQuery(filter);
    db.forEach(frequency.sql, frequency.params, [&](const db::Statement& st) {
        // A section 2 row holds 2, the query's first column as RagioneSociale, fourteen nulls and
        // the second column as Frequenza: again 17 values.
        QVariantList values{2, st.value(0)};
        for (int i = 2; i < names.size() - 1; ++i)
            values << QVariant();
        values << st.value(1);
        addRow(*rows, values);
        return true;
    });
    rows->first();
    return rows;
}

void declareAnalysisReport(reports::Report& r, db::Dataset& rows, const QDate& from, const QDate& to)
{
    periodList(r, rows, QStringLiteral("Analisi Visite"), QStringLiteral("Visite effettuate nel periodo"), from, to);
    const qreal w = r.contentWidth();

    // Section, client and visit groups nest in that order. Only the frequency list shows the
    // section heading.
    reports::Group& section = r.addGroup(QStringLiteral("Sezione"), 40, 0);
    section.header.line({0, 8, w, 0});
    section.header.label({}, {0, 14, 300, 16}, QStringLiteral("Clienti")).bold();
    section.header.label({}, {w - 100, 14, 100, 16}, QStringLiteral("Frequenza")).bold().align(Qt::AlignRight | Qt::AlignVCenter);
    section.header.line({0, 34, w, 0});

    reports::Group& client = r.addGroup(QStringLiteral("RagioneSociale"), 82, 4);
    const auto pair = [&](const char* caption, const char* field, qreal x, qreal y, qreal labelWidth, qreal width) {
        client.header.label({}, {x, y, labelWidth, 14}, QString::fromUtf8(caption)).bold();
        client.header.field({}, {x + labelWidth, y, width, 14}, QString::fromUtf8(field));
    };
    pair("Ragione Sociale :", "RagioneSociale", 0, 4, 100, w - 100);
    pair("Indirizzo :", "Indirizzo", 0, 20, 60, 230);
    pair("Cap :", "Cap", 295, 20, 32, 45);
    pair("Località :", "Località", 0, 36, 60, 230);
    pair("Prov :", "Prov", 295, 36, 36, 30);
    pair("Tel :", "Tel", 0, 52, 30, 100);
    pair("Cell :", "Cell", 140, 52, 34, 100);
    pair("Zona :", "Zona", 295, 52, 38, 120);
    pair("Tipo Cliente :", "DesTipoCliente", 0, 66, 80, 120);
    pair("Responsabile :", "Contatto", 210, 66, 85, w - 295);

    reports::Group& visit = r.addGroup(QStringLiteral("PrgVisita"), 38, 0);
    visit.header.label({}, {10, 3, 80, 14}, QStringLiteral("Data Visita :")).bold();
    visit.header.field({}, {90, 3, 90, 14}, QStringLiteral("DataVisita"));
    visit.header.label({}, {10, 19, 100, 14}, QStringLiteral("Rapporto Visita :")).bold();
    visit.header.field({}, {110, 19, w - 110, 14}, QStringLiteral("RapportoVisita")).wrap();

    r.detail.height = 14;
    r.detail.field(QStringLiteral("Det_CodArg"), {30, 0, 100, 14}, QStringLiteral("CodArg"));
    r.detail.field(QStringLiteral("Det_DesArg"), {135, 0, w - 135, 14}, QStringLiteral("DesArg"));
    r.detail.field(QStringLiteral("Det_Cliente"), {0, 0, w - 110, 14}, QStringLiteral("RagioneSociale"));
    r.detail.field(QStringLiteral("Det_Frequenza"), {w - 100, 0, 100, 14}, QStringLiteral("Frequenza"), ValueFormat::number(0))
        .align(Qt::AlignRight | Qt::AlignVCenter);

    r.summary.height = 26;
    r.summary.line({0, 2, w, 0});
    r.summary.label({}, {0, 6, 200, 16}, QStringLiteral("Totale visite :  ")).bold();
    // Only section 2 rows carry a Frequenza value, so the total adds up the frequencies of the
    // clients listed.
    r.summary.sum(QStringLiteral("TotaleVisite"), {w - 100, 6, 100, 16}, QStringLiteral("Frequenza"), ValueFormat::number(0))
        .bold()
        .align(Qt::AlignRight | Qt::AlignVCenter);

    // The visit rows print grouped by client and visit; the rows of the visits per client print as a
    // list under their own heading.
    const auto frequencyRow = [&rows] { return rows.field(QStringLiteral("Sezione")).asInteger() == 2; };
    // The section heading shows only for frequency rows. The client heading, client footer and
    // visit heading show only for visit rows.
    section.header.beforePrint = [&section, frequencyRow] { section.header.visible = frequencyRow(); };
    client.header.beforePrint = [&client, frequencyRow] { client.header.visible = !frequencyRow(); };
    client.footer.beforePrint = [&client, frequencyRow] { client.footer.visible = !frequencyRow(); };
    visit.header.beforePrint = [&visit, frequencyRow] { visit.header.visible = !frequencyRow(); };
    // The two detail layouts overlap. Visit rows show topic code and description; frequency rows
    // show client name and frequency.
    r.detail.beforePrint = [&r, frequencyRow] {
        const bool frequency = frequencyRow();
        r.element(QStringLiteral("Det_CodArg")).visible = !frequency;
        r.element(QStringLiteral("Det_DesArg")).visible = !frequency;
        r.element(QStringLiteral("Det_Cliente")).visible = frequency;
        r.element(QStringLiteral("Det_Frequenza")).visible = frequency;
    };
}

// Expects rows that carry RagioneSociale, CodArg and DesArg, ordered by client, so that each
// client heads its topics once.
void declareTopicsReport(reports::Report& r, db::Dataset& rows, const QDate& from, const QDate& to)
{
    periodList(r, rows, QStringLiteral("Storico Argomenti"), QStringLiteral("Storico Argomenti trattati nel periodo"), from, to);
    const qreal w = r.contentWidth();
    reports::Group& client = r.addGroup(QStringLiteral("RagioneSociale"), 22, 6);
    client.header.label({}, {0, 4, 100, 16}, QStringLiteral("Ragione Sociale :")).bold();
    client.header.field({}, {100, 4, w - 100, 16}, QStringLiteral("RagioneSociale")).bold();
    r.detail.height = 14;
    r.detail.field({}, {30, 0, 100, 14}, QStringLiteral("CodArg"));
    r.detail.field({}, {135, 0, w - 135, 14}, QStringLiteral("DesArg"));
}

} // namespace visits
