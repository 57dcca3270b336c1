#pragma once
// The pages of the program's guide: one HTML file per help context, named after its number
// ("2100.html"), whose <title> is the caption of the window it describes. The guide's own pages are
// built into the program (folder ":/help", the files of src/platform/help); a folder given before it,
// such as the data folder's "Help", may replace a page with a file of the same name or add pages.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <map>
#include <optional>
#include <vector>

namespace platform {

struct HelpPage {
    int context = 0;
    QString title;
    QString html;
};

class HelpPages {
public:
    // The folder of the pages built into the program.
    static QString builtInFolder();
    // The context of the guide's start page (opened by "Guida Corvalto" of the information frame).
    static constexpr int kStartContext = 100;

    // Folders in order of precedence; one that does not exist is skipped. The folders are read once,
    // on first use.
    explicit HelpPages(QStringList folders);

    std::optional<HelpPage> page(int context) const;
    // Every page, by context number: the guide's index.
    std::vector<HelpPage> pages() const;
    // The contexts of the pages whose title or text holds every word of `words`: first those whose title
    // holds them all, then the others, each by context number. Letter case and accents are ignored
    // ("qualita" finds "Qualità"). No words: no pages.
    std::vector<int> search(const QString& words) const;

    // The page shown for a context that has none.
    static HelpPage missingPage(int context);
    // Letters in lower case without accents, as the search compares them.
    static QString folded(const QString& text);

private:
    struct Entry {
        HelpPage page;
        QString title;        // folded
        QString searchable;   // folded title and text
    };
    const std::map<int, Entry>& entries() const;

    QStringList folders_;
    mutable std::optional<std::map<int, Entry>> entries_;
};

} // namespace platform
