/*
 * Loads the guide's HTML pages from a list of folders into a map keyed by context number. The
 * folders are read once, on first use, into a mutable cache, so const lookups can fill it. Each
 * page keeps its HTML, a title taken from its <title> element, and folded copies of title and
 * plain text that the search compares. page, pages and search all go through entries(). folded is
 * shared with the help window, so its highlights match what the search found.
 */
#include "platform/HelpPages.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QTextDocumentFragment>
#include <algorithm>

namespace platform {

namespace {

// A page is a small document; anything larger is not one of ours.
constexpr qint64 kMaxPageBytes = 1024 * 1024;

// Parses the HTML and drops the tags, so markup inside a title or page does not reach the index or
// the search.
QString plainText(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

QString titleOf(const QString& html, int context)
{
    // A lazy match, case-insensitive and across lines, so the title ends at its own closing tag. A
    // missing or blank title becomes a numbered caption: context 2100 gives "Argomento n. 2100".
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = title.match(html);
    const QString text = m.hasMatch() ? plainText(m.captured(1)).simplified() : QString();
    return text.isEmpty() ? QStringLiteral("Argomento n. ") + QString::number(context) : text;
}

QStringList wordsOf(const QString& words)
{
    // Folds before splitting on runs of whitespace, so the words are compared in the same form as
    // the entries. Blank input gives an empty list.
    return HelpPages::folded(words).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace

QString HelpPages::builtInFolder()
{
    return QStringLiteral(":/help");
}

HelpPages::HelpPages(QStringList folders) : folders_(std::move(folders))
{
}

// One character for one, so that a place found in the folded text is the same place in the original.
QString HelpPages::folded(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // ASCII is only lower-cased. Other characters are lowered and decomposed (NFD), and only the
    // first code unit is kept. For "à" that is the base "a", so "Qualità" folds to "qualita" with
    // the same length.
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            out.append(c.toLower());
            continue;
        }
        const QString decomposed = QString(c).toLower().normalized(QString::NormalizationForm_D);
        out.append(decomposed.isEmpty() ? c : decomposed.at(0));
    }
    return out;
}

const std::map<int, HelpPages::Entry>& HelpPages::entries() const
{
    // Loaded once: later calls return the same map, so a file added to a folder afterwards is not
    // seen.
    if (entries_)
        return *entries_;
    entries_.emplace();
    // Only names made wholly of 1 to 9 digits plus ".html" count. Nine digits keep toInt within
    // the range of int.
    static const QRegularExpression pageName(QStringLiteral("^([0-9]{1,9})\\.html$"));
    for (const QString& folder : folders_) {
        // Skipped rather than read as the current directory, which is what QDir makes of an empty
        // path.
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.html")}, QDir::Files | QDir::Readable);
        for (const QFileInfo& file : files) {
            const QRegularExpressionMatch m = pageName.match(file.fileName());
            if (!m.hasMatch() || file.size() > kMaxPageBytes)
                continue;
            const int context = m.captured(1).toInt();
            if (entries_->count(context))
                continue;   // an earlier folder has it
            QFile f(file.filePath());
            // An unreadable file is skipped, so a later folder may still supply that context.
            if (!f.open(QIODevice::ReadOnly))
                continue;
            Entry e;
            e.page.context = context;
            e.page.html = QString::fromUtf8(f.readAll());
            e.page.title = titleOf(e.page.html, context);
            e.title = folded(e.page.title);
            // The newline keeps the last word of the title from running into the first word of the
            // text.
            e.searchable = e.title + QLatin1Char('\n') + folded(plainText(e.page.html));
            entries_->emplace(context, std::move(e));
        }
    }
    return *entries_;
}

std::optional<HelpPage> HelpPages::page(int context) const
{
    const auto& all = entries();
    const auto it = all.find(context);
    if (it == all.end())
        return std::nullopt;
    return it->second.page;
}

std::vector<HelpPage> HelpPages::pages() const
{
    std::vector<HelpPage> list;
    for (const auto& [context, e] : entries())
        list.push_back(e.page);
    return list;
}

std::vector<int> HelpPages::search(const QString& words) const
{
    // Matching is by substring, so "qual" finds "qualità".
    const QStringList wanted = wordsOf(words);
    const auto holdsAll = [&wanted](const QString& text) {
        return std::all_of(wanted.begin(), wanted.end(), [&text](const QString& w) { return text.contains(w); });
    };
    std::vector<int> inTitle;
    std::vector<int> inText;
    // Blank input returns an empty list before any folder is read.
    if (wanted.isEmpty())
        return inTitle;
    // A page whose title holds every word goes only into inTitle; any other page is tested on its
    // text. So no context appears twice, and each list follows map order, that is by context
    // number.
    for (const auto& [context, e] : entries()) {
        if (holdsAll(e.title))
            inTitle.push_back(context);
        else if (holdsAll(e.searchable))
            inText.push_back(context);
    }
    inTitle.insert(inTitle.end(), inText.begin(), inText.end());
    return inTitle;
}

HelpPage HelpPages::missingPage(int context)
{
    HelpPage p;
    p.context = context;
    p.title = QStringLiteral("Pagina non disponibile");
    // Context 0 or a negative one gets no number in the message.
    const QString which = context > 0 ? QStringLiteral(" (argomento n. ") + QString::number(context) + QStringLiteral(")")
                                      : QString();
    p.html = QStringLiteral("<html><head><title>") + p.title + QStringLiteral("</title></head><body><h1>") + p.title
             + QStringLiteral("</h1><p>La guida non ha ancora una pagina per questa finestra") + which
             + QStringLiteral(".</p><p>Scegliere un argomento dall'indice a sinistra oppure cercare una parola nella "
                              "casella «Cerca».</p></body></html>");
    return p;
}

} // namespace platform
