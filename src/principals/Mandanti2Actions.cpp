// What the buttons and menus of the principals window do.

#include "principals/Mandanti2U.h"

#include "app/DM_TarselloU.h"
#include "masterdata/ListSearchDialog.h"
#include "masterdata/MasterDataShared.h"
#include "platform/ShellOpener.h"
#include "principals/Import_ImmaginiU.h"
#include "principals/PrincipalRules.h"
#include "principals/SetColoriU.h"
#include "shell/MakerLinks.h"
#include "shell/WebMap.h"

#include <QtWidgets/QTabWidget>

namespace principals {

namespace {

// The shared warning used by the actions that refuse to run while a record is being edited.
const QString kTerminare = QStringLiteral("Terminare prima le modifiche.");

} // namespace

void TMandanti2::Cerca()
{
    // A search moves the current record, so it is refused while either the principal or its
    // articles are in edit.
    if (tb_Mandante.isEditing() || tb_Articoli.isEditing()) {
        dm_.messages().warning(this, QStringLiteral("Se si è in modalità\r\nModifica la Ricerca non è consentita."));
        return;
    }
    // Column widths are counted in average characters of the window's font; for example, the
    // company name column is 50 characters wide.
    const int ch = fontMetrics().averageCharWidth();
    // The page shown decides what is searched: firms on the master-data page, the current
    // principal's articles on the price-list page. On any other page nothing happens.
    if (PC_Ditta->currentWidget() == TS_Anagrafica) {
        masterdata::ListSearchDialog search(dm_.cnTarsello(), QStringLiteral("Elenco Ditte"),
                                QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale"), {},
                                {{.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 50 * ch}},
                                QStringLiteral("RagioneSociale"), QStringLiteral("Idmand"), this);
        // Only an accepted dialog with a non-null chosen id moves the principal table, located on
        // its Idmand field.
        if (dm_.platform().windows->showModal(search) == QDialog::Accepted && !search.chosenId().isNull())
            tb_Mandante.locate(QStringLiteral("Idmand"), search.chosenId());
    } else if (PC_Ditta->currentWidget() == TS_Listino) {
        masterdata::ListSearchDialog search(dm_.cnTarsello(), QStringLiteral("Cerca Articolo ...."),
                                QStringLiteral("SELECT IdArticolo, CodiceArticolo, DesArticolo, Stagione FROM Articoli WHERE IdMand = ? "
                                               "ORDER BY CodiceArticolo, Stagione"),
                                {tb_Mandante.field(QStringLiteral("Idmand")).value()},
                                {{.field = QStringLiteral("CodiceArticolo"), .title = QStringLiteral("Codice Articolo"), .width = 18 * ch},
                                 {.field = QStringLiteral("DesArticolo"), .title = QStringLiteral("Descrizione Articolo"), .width = 50 * ch}},
                                QStringLiteral("CodiceArticolo"), QStringLiteral("IdArticolo"), this);
        // The chosen article is located in tb_Articoli by IdArticolo; the query above was limited
        // to the current principal's Idmand.
        if (dm_.platform().windows->showModal(search) == QDialog::Accepted && !search.chosenId().isNull())
            tb_Articoli.locate(QStringLiteral("IdArticolo"), search.chosenId());
    }
}

void TMandanti2::Btn_MailClick()
{
    // Without a connection, or during an edit, the click ends here. The internet check runs first.
    if (!shell::ConnessioneInternetPresente(this, dm_.platform()) || refuseWhileEditing(kTerminare))
        return;
    // An empty principal table gives an empty address, so both cases get the same warning.
    const QString address = tb_Mandante.isEmpty() ? QString() : tb_Mandante.field(QStringLiteral("EMail")).asString().trimmed();
    if (address.isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Indirizzo mail non valido."));
        return;
    }
    // The trimmed address is the only recipient of the mailto URL handed to openLink.
    shell::openLink(this, dm_.platform(), platform::ShellOpener::mailtoUrl({address}));
}

void TMandanti2::Btn_Mappa_Click()
{
    if (!shell::ConnessioneInternetPresente(this, dm_.platform()) || refuseWhileEditing(kTerminare))
        return;
    // Reads one field of the current principal as trimmed text.
    const auto trimmed = [this](const char* field) { return tb_Mandante.field(QString::fromUtf8(field)).asString().trimmed(); };
    // Only Indirizzo is required. The other four fields may be blank and are passed trimmed, in
    // this order.
    if (tb_Mandante.isEmpty() || trimmed("Indirizzo").isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Indirizzo non valido."));
        return;
    }
    shell::ApriMappaWeb(this, dm_.platform(), dm_.paths(),
                        {trimmed("Indirizzo"), trimmed("Località"), trimmed("Cap"), trimmed("Prov"), trimmed("Naz")});
}

void TMandanti2::btn_UltArtIns_Click()
{
    // Does nothing, with no message, while an article is edited or when there is no principal.
    if (tb_Articoli.isEditing() || tb_Mandante.isEmpty())
        return;
    // An empty text from lastArticleText is shown as the message that the firm has no article yet.
    const QString text = lastArticleText(dm_.cnTarsello(), tb_Mandante.field(QStringLiteral("Idmand")).asInteger());
    platform::Message m;
    m.icon = platform::MessageIcon::Information;
    m.title = QStringLiteral("Ultimo Articolo inserito ....");
    m.text = text.isEmpty() ? QStringLiteral("Per la ditta non è ancora stato inserito alcun articolo.") : text;
    dm_.messages().show(this, m);
}

// Opens the tool window named by className. This is refused while an article is being edited.
void TMandanti2::openListTool(const QString& className)
{
    if (tb_Articoli.isEditing()) {
        dm_.messages().warning(this, kTerminare);
        return;
    }
    // The callback runs on the opened window. Only the picture import receives the principal's
    // Idmand and name; any other window opens without them.
    dm_.windows().open(className, this, dm_, app::Placement::Default, [this](QDialog& window) {
        if (auto* import = qobject_cast<TImport_Immagini*>(&window))
            import->setPrincipal(tb_Mandante.field(QStringLiteral("Idmand")).asInteger(),
                                 tb_Mandante.field(QStringLiteral("RagioneSociale")).asString());
    });
    // The articles are reloaded as soon as open returns.
    reloadArticles();
}

void TMandanti2::showArticlePicture()
{
    // With no article, the path is empty and showLogo gets the no-picture message with it.
    const QString path = tb_Articoli.isEmpty() ? QString() : tb_Articoli.field(QStringLiteral("ImmagineArt")).asString();
    masterdata::showLogo(dm_, this, path, QStringLiteral("Per l'articolo non esistono immagini."));
}

void TMandanti2::showLogo()
{
    const QString path = tb_Mandante.isEmpty() ? QString() : tb_Mandante.field(QStringLiteral("LogoDitta")).asString();
    masterdata::showLogo(dm_, this, path, QStringLiteral("Per la ditta non esistono immagini."));
}

// Opens the file named in an article field through the platform shell. It warns with missing when
// there is no article or the trimmed field is blank.
void TMandanti2::openArticleFile(const QString& field, const QString& missing)
{
    const QString path = tb_Articoli.isEmpty() ? QString() : tb_Articoli.field(field).asString().trimmed();
    if (path.isEmpty()) {
        dm_.messages().warning(this, missing);
        return;
    }
    // Only an existing document that is no program opens.
    const platform::ShellResult opened = dm_.platform().shell->openFile(path);
    // A failed open is reported with the error text the shell returned.
    if (!opened.ok)
        dm_.messages().warning(this, opened.error);
}

// kind chooses both caption and filter: 0 picture, 1 video, 2 technical sheet. It indexes
// three-entry arrays, so it must stay within 0 to 2.
void TMandanti2::chooseArticleFile(const QString& field, int kind)
{
    static const QString captions[] = {QStringLiteral("Seleziona l'immagine dell'articolo"), QStringLiteral("Seleziona il video"),
                                       QStringLiteral("Seleziona la scheda tecnica")};
    static const QString filters[] = {
        QStringLiteral("Immagini (*.bmp *.gif *.jpg *.jpeg *.png)"),
        QStringLiteral("File Video(*.avi;*.mpg;*.mp4;*.flv;*.wmv;*.mov;*.3gp;*.swf;*.mkv) (*.avi *.mpg *.mp4 *.flv *.wmv *.mov *.3gp *.swf *.mkv)"),
        QStringLiteral("File Testo(*.doc;*.docx;*.pdf;*.txt) (*.doc *.docx *.pdf *.txt)")};
    masterdata::choosePath(dm_, this, tb_Articoli, field, captions[kind], filters[kind]);
}

// Empties a linked-file field only while table is in edit and only after the user answers yes.
// Outside edit it does nothing.
void TMandanti2::clearLinkedFile(db::Dataset& table, const QString& field, const QString& question)
{
    if (!table.isEditing())
        return;
    if (dm_.messages().question(this, question))
        table.field(field).clear();
}

void TMandanti2::Btn_SetColoriClick()
{
    // A colour set can be chosen only during an article edit.
    if (!tb_Articoli.isEditing())
        return;
    dm_.windows().open(QStringLiteral("TSetColori"), this, dm_, app::Placement::Default, [this](QDialog& window) {
        if (auto* colours = qobject_cast<TSetColori*>(&window))
            colours->onConfirmed = [this](const QString& set) {
                if (tb_Articoli.isEditing())
                    tb_Articoli.field(QStringLiteral("SetColori")).setValue(set);
            };
    });
}

} // namespace principals
