/*
 * Builds the eight pages of the configuration window into its tab widget, one scoped PageBuilder
 * per page. Each builder makes a page with a form layout at the top of a vertical layout and
 * inserts it as a tab at the index of its Page value. It registers each data editor with the
 * window through addEditor, so the window knows which table an editor edits and which editor comes
 * first on each page. Settings-row fields take their range from app::settingSlots, looked up by
 * field name. The theme widgets, mail password, mail note and restore button are stored in the
 * window's public members, which its constructor uses right after build returns.
 */
#include "shell/Config_VexPages.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "shell/Config_VexU.h"
#include "widgets/DbCheck.h"
#include "widgets/DbEdit.h"
#include "widgets/DbMemo.h"
#include "widgets/DbRadioGroup.h"
#include "widgets/DbSpinEdit.h"
#include "widgets/ReadOnlyLook.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace shell {

namespace {

// Turns Windows line breaks into plain newlines, so a caption written with "\r\n" shows a single
// line break.
QString screen(const char* text)
{
    return QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Linear search of the setting slots by field name. A name with no slot throws
// std::invalid_argument carrying that name, so the exception leaves build and the window's
// constructor.
const app::SettingSlot& slot(const char* field)
{
    for (const app::SettingSlot& s : app::settingSlots())
        if (qstrcmp(s.field, field) == 0)
            return s;
    throw std::invalid_argument(field);
}

// Builds one page: a form of editors registered with the window.
class PageBuilder {
public:
    // The tab goes in at the index of `page`, and the objectName comes from the same index in
    // pageNames. The tab index matches the Page value only because build creates the pages in enum
    // order: when Tab_Temi (2) is inserted, two tabs already exist. pageChanged, showEvent and the
    // Organizer hiding all rely on that match.
    PageBuilder(TConfig_Vex& window, TConfig_Vex::Page page, const QString& caption)
        : window_(window), page_(new QWidget), layout_(new QVBoxLayout(page_)), form_(new QFormLayout)
    {
        page_->setObjectName(pageNames().at(page));
        layout_->addLayout(form_);
        window.PC_Config->insertTab(page, page_, caption);
        pageIndex_ = page;
    }
    // The stretch has to follow every widget added to the vertical layout, so it is added on
    // destruction. That is why each page in build lives in its own block.
    ~PageBuilder() { layout_->addStretch(1); }

    // A field of the settings row gets its slot's minimum and maximum. A field of another table,
    // such as the ParametriGenerali percentages, gets a fixed 0..100 range. A null table means
    // Parametri_Vex, both for the binding and for the editor map.
    widgets::DbSpinEdit* spin(const char* field, const char* label, int decimals = 0, db::Dataset* table = nullptr)
    {
        auto* edit = new widgets::DbSpinEdit(page_);
        edit->setObjectName(QString::fromUtf8(field));
        edit->setDecimals(decimals);
        if (!table) {
            const app::SettingSlot& s = slot(field);
            edit->setRange(s.minimum, s.maximum);
        } else {
            edit->setRange(0, 100);
        }
        edit->bind(table ? table : &window_.Parametri_Vex, QString::fromUtf8(field));
        add(edit, label, table);
        return edit;
    }

    // The box writes `on` or `off` into the field: "T"/"F" for most flags, "S"/"N" for P_Bool09.
    // It goes straight into the vertical layout, below the whole form, so its caption is its own
    // text and not a form label.
    widgets::DbCheck* check(const char* field, const char* caption, const char* on, const char* off)
    {
        auto* box = new widgets::DbCheck(screen(caption), page_);
        box->setObjectName(QString::fromUtf8(field));
        box->setValues(QString::fromUtf8(on), QString::fromUtf8(off));
        box->bind(&window_.Parametri_Vex, QString::fromUtf8(field));
        layout_->addWidget(box);
        remember(box, nullptr);
        return box;
    }

    // Bound like spin but with no range. Callers may restyle the returned edit, as the Enasarco
    // page does with the money format.
    widgets::DbEdit* text(const char* field, const char* label, db::Dataset* table = nullptr)
    {
        auto* edit = new widgets::DbEdit(page_);
        edit->setObjectName(QString::fromUtf8(field));
        edit->bind(table ? table : &window_.Parametri_Vex, QString::fromUtf8(field));
        add(edit, label, table);
        return edit;
    }

    // `name` is only the objectName and is kept apart from the bound `field`. Each choice pairs
    // the caption shown with the value stored, e.g. "S" for the SubAgente choice.
    widgets::DbRadioGroup* radio(const char* field, const char* name, const char* title,
                                 std::initializer_list<std::pair<const char*, const char*>> choices)
    {
        auto* group = new widgets::DbRadioGroup(QString::fromUtf8(title), page_);
        group->setObjectName(QString::fromUtf8(name));
        for (const auto& [caption, value] : choices)
            group->addChoice(QString::fromUtf8(caption), QString::fromUtf8(value));
        group->bind(&window_.Parametri_Vex, QString::fromUtf8(field));
        layout_->addWidget(group);
        remember(group, nullptr);
        return group;
    }

    // Not registered with the window, so a note never takes the page's first focus and never moves
    // the navigator.
    QLabel* note(const QString& text)
    {
        auto* label = new QLabel(text, page_);
        label->setWordWrap(true);
        layout_->addWidget(label);
        return label;
    }

    void row(const char* label, QWidget* widget) { form_->addRow(QString::fromUtf8(label), widget); }
    QWidget* page() const { return page_; }
    QVBoxLayout* layout() const { return layout_; }

    // Also used for editors created outside the builder (the mail password, the memo), so they get
    // a form row and a place in the window's maps.
    void add(QWidget* editor, const char* label, db::Dataset* table)
    {
        form_->addRow(screen(label), editor);
        remember(editor, table);
    }

    // Passes Parametri_Vex when no table is given, so every editor remembered here gets a table in
    // the window's editor map. The first call on a page makes that editor the page's focus target.
    void remember(QWidget* editor, db::Dataset* table)
    {
        window_.addEditor(editor, table ? table : &window_.Parametri_Vex, pageIndex_);
    }

    // Object names in Page order, indexed by the same value that selects the tab position.
    static const QStringList& pageNames()
    {
        static const QStringList names{QStringLiteral("Tab_Ordine"),     QStringLiteral("Tab_Agenda"),
                                       QStringLiteral("Tab_Temi"),       QStringLiteral("Tab_Utilizzo"),
                                       QStringLiteral("Tab_Enasarco"),   QStringLiteral("Tab_Client_Mail"),
                                       QStringLiteral("Tab_Fatture"),    QStringLiteral("Tab_ModCodArt")};
        return names;
    }

private:
    TConfig_Vex& window_;
    QWidget* page_;
    QVBoxLayout* layout_;
    QFormLayout* form_;
    int pageIndex_ = 0;
};

} // namespace

// The blocks must stay in Page enum order for the tab indices to match. Each page is finished when
// its builder goes out of scope.
void ConfigPages::build(TConfig_Vex& w)
{
    {
        PageBuilder p(w, TConfig_Vex::Tab_Ordine, QStringLiteral("Ordine / Stampa Ordine"));
        p.spin("P_Num02", "N° decimali in prezzo unitario : ");
        p.spin("P_Num03", "N° decimali in Qta report taglie in griglia :");
        p.spin("P_Num06", "Numero Listini gestiti (Min 1 - Max 5) :");
        p.spin("P_Num11", "N° decimali in aliquota IVA (Stampe) : ");
        p.check("P_Bool01", "Codice Cliente visibile in intestazione Stampa Ordine ", "T", "F");
        p.check("P_Bool03", "Registra Note Anagrafica Cliente su Ordine", "T", "F");
        p.check("P_Bool05", "Listino Art. movimentati con prezzo Listino Base\r\n(default = con ultimo prezzo applicato)", "T", "F");
        p.check("P_Bool08", "Abilito Resize ", "T", "F");
        // Unlike the other flags on this page, this one is stored as "S"/"N".
        p.check("P_Bool09", "Visualizzazione colli in Ordine per vendita sempre in pezzi", "S", "N");
    }
    {
        PageBuilder p(w, TConfig_Vex::Tab_Agenda, QStringLiteral("Agenda Visite"));
        p.spin("P_Num01", "Avviso scadenza appuntamenti entro gg. : ");
        p.check("P_Bool02", "Visualizzo promemoria appuntamenti e visite\r\nall'apertura del programma ", "T", "F");
        p.check("P_Bool07", "Visualizzo passaggio mancato ai Clienti in promemoria appuntamenti e visite ", "T", "F");
        // These four spins are built by hand so that they sit in the group's own form rather than
        // in the page form. remember still ties them to Parametri_Vex and to the Agenda page.
        auto* markers = new QGroupBox(QStringLiteral("Visualizzazione markers ritardo visite rispetto periodo di ripasso"), p.page());
        auto* form = new QFormLayout(markers);
        p.layout()->addWidget(markers);
        for (const auto& [field, label] : {std::pair{"P_Num07", "Ritardo gg marker verde : "}, std::pair{"P_Num08", "Ritardo gg marker giallo : "},
                                           std::pair{"P_Num09", "Ritardo gg marker rosso : "}, std::pair{"P_Num10", "Ritardo gg marker nero : "}}) {
            auto* spin = new widgets::DbSpinEdit(markers);
            spin->setObjectName(QString::fromUtf8(field));
            spin->setRange(slot(field).minimum, slot(field).maximum);
            spin->bind(&w.Parametri_Vex, QString::fromUtf8(field));
            form->addRow(QString::fromUtf8(label), spin);
            p.remember(spin, nullptr);
        }
    }
    {
        PageBuilder p(w, TConfig_Vex::Tab_Temi, QStringLiteral("Gestione Temi / Aspetto"));
        // The theme widgets are bound to no field. The window's constructor fills their state from
        // the skins service and applies changes at once. insertWidget(0) puts the check box above
        // the form.
        w.CK_AttivoSkin = new QCheckBox(QStringLiteral("Attivo / Disattivo Tema"), p.page());
        w.CK_AttivoSkin->setObjectName(QStringLiteral("CK_AttivoSkin"));
        w.CB_Skin = new QComboBox(p.page());
        w.CB_Skin->setObjectName(QStringLiteral("CB_Skin"));
        w.CB_Skin->addItems({QStringLiteral("Snow Leopard (internal)"), QStringLiteral("Vista (internal)"),
                             QStringLiteral("Acryl (internal)"), QStringLiteral("MacMetal (internal)"),
                             QStringLiteral("WLM (internal)"), QStringLiteral("XPSilver (internal)")});
        p.layout()->insertWidget(0, w.CK_AttivoSkin);
        p.row("Selezione Tema :", w.CB_Skin);
        // Registered with a null table: the combo becomes the Temi page's focus target, but
        // addEditor keeps no table for it, so focusing it leaves the navigator where it was.
        w.addEditor(w.CB_Skin, nullptr, TConfig_Vex::Tab_Temi);
    }
    {
        PageBuilder p(w, TConfig_Vex::Tab_Utilizzo, QStringLiteral("Modalità Utilizzo"));
        p.radio("P_Bool04", "RG_Mod_Utilizzo", "  Modalità di utilizzo di Corvalto Rivova  ",
                {{"Utilizzo come Agente principale o Agenzia", "A"}, {"Utilizzo come SubAgente", "S"}});
        p.note(QStringLiteral("Nota: utilizzando il programma come SubAgente non è possibile creare nuove ditte mandanti "
                              "e nuovi articoli."));
    }
    {
        PageBuilder p(w, TConfig_Vex::Tab_Enasarco, QStringLiteral("Enasarco / Rit. Acc."));
        // Three decimals, and 0..100 because a table is given.
        p.spin("Perc_Enasarco", "Aliquota Enasarco  \r\nsu 100% Imponibile :", 3, &w.ParametriGenerali);
        p.spin("Perc_Ritenuta", "Aliquota Rit. Acconto su 100% Imponibile :", 2, &w.ParametriGenerali);
        p.text("Massimale_Enas", "Massimale ENASARCO anno in corso :", &w.ParametriGenerali)
            ->setNumberStyle(widgets::NumberStyle::Money);
    }
    {
        PageBuilder p(w, TConfig_Vex::Tab_Client_Mail, QStringLiteral("Configura mail"));
        p.text("P_Str100_04", "Nome server SMTP :");
        p.spin("P_Num04", "Porta :");
        p.text("P_Str100_02", "Nome utente :");
        // Bound to no field. It stays read-only until the settings row is edited. Its objectName
        // is the column that beforePostSettings clears before saving; the typed text goes to the
        // keyring instead.
        w.MailPassword = new QLineEdit(p.page());
        w.MailPassword->setObjectName(QStringLiteral("P_Str100_03"));
        w.MailPassword->setEchoMode(QLineEdit::Password);
        w.MailPassword->setMaxLength(100);
        w.MailPassword->setReadOnly(true);
        widgets::showReadOnly(w.MailPassword, true);
        p.add(w.MailPassword, "Password :", nullptr);
        p.text("P_Str100_05", "Da (mittente) :");
        p.text("P_Str100_06", "Da (Ind. email.) :");
        auto* tls = p.check("P_Bool06", "Sicurezza connessione TLS :", "T", "F");
        Q_UNUSED(tls);
        // Kept in the window so the Organizer edition can replace the text.
        w.Lbl_NotaMail = p.note(QStringLiteral("Settaggio utile per invio mail cumulative, non degli ordini o altre stampe."));
        w.btn_Ripristina = new QPushButton(QStringLiteral("Ripristina"), p.page());
        w.btn_Ripristina->setObjectName(QStringLiteral("btn_Ripristina"));
        p.row("Ripristina connessione mail :", w.btn_Ripristina);
    }
    {
        PageBuilder p(w, TConfig_Vex::Tab_Fatture, QStringLiteral("Fatture a terzi"));
        p.spin("P_Num05", "N° decimali in prezzo unitario : ");
        // Built by hand because the builder has no memo helper. It is bound to the settings row
        // and added with a form row through add.
        auto* memo = new widgets::DbMemo(p.page());
        memo->setObjectName(QStringLiteral("P_Memo1"));
        memo->bind(&w.Parametri_Vex, QStringLiteral("P_Memo1"));
        p.add(memo, "Note piè di Fattura : ", nullptr);
    }
    {
        PageBuilder p(w, TConfig_Vex::Tab_ModCodArt, QStringLiteral("Abilita modifica Codice Articolo"));
        // Stores "S" or "N" in P_Bool10.
        p.radio("P_Bool10", "RG_ModCodArt", "  Abilita modifica codice articolo  ",
                {{"SI, ABILITO LA FUNZIONE", "S"}, {"NO, ANNULLA (Rinuncia)", "N"}});
        p.note(QStringLiteral("ATTENZIONE: abilitando la funzione, la modifica del codice di un articolo cambia il codice, "
                              "e con esso la descrizione, dell'articolo in tutti gli ordini già fatti. Da usare solo in "
                              "casi eccezionali."));
    }
}

} // namespace shell
