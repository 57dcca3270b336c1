/*
 * Defines the constructors of the plain button frames. Each passes its object name to ButtonFrame
 * and registers a list of window buttons; every entry gives the button's object name, its caption,
 * the class of the window it opens, a placement and an icon. kGuide marks the entries opened with
 * Placement::Guide and kNone the rest, while one visits entry uses Placement::CheckGuide. Object
 * names repeat across frames; for example, "B_ImportaDati" appears both in the sub-agent frame and
 * in the utility frame.
 */
#include "shell/Frames.h"

namespace shell {

namespace {
// Short names for the two placements that most entries use.
constexpr app::Placement kGuide = app::Placement::Guide;
constexpr app::Placement kNone = app::Placement::Default;
}

TFrameParametri::TFrameParametri(app::TDM_Tarsello& dm, QWidget* parent)
    : ButtonFrame(QStringLiteral("FrameParametri"), dm, parent)
{
    // The agent edition's parameters are 23 master-data windows. Only "Clienti" and "Mandanti /
    // Articoli" open with the guide placement.
    addWindowButtons({
        {"B_Clienti", "Clienti", "TClienti", kGuide, widgets::Icon::Clients},
        {"B_Mandanti", "Mandanti / Articoli", "TMandanti2", kGuide, widgets::Icon::Articles},
        {"B_AliqIVA", "Aliquote IVA", "TAliquoteIVA", kNone, widgets::Icon::List},
        {"B_Unità", "Unità Misura", "TUnitaMisure", kNone, widgets::Icon::List},
        {"B_TipoCli", "Tipologia Cliente", "TTipoClienti", kNone, widgets::Icon::List},
        {"B_Agente", "Anagrafica Agente", "TRivova", kNone, widgets::Icon::Person},
        {"B_TipPag", "Tipologia pagamenti", "TTipoScadenze", kNone, widgets::Icon::List},
        {"B_Taglie", "Taglie", "TTaglie", kNone, widgets::Icon::List},
        {"B_Colori", "Colori", "TColori", kNone, widgets::Icon::List},
        {"btn_CatProd", "Categorie Prodotti", "TCategorieProdotti", kNone, widgets::Icon::List},
        {"btn_SubRivova", "Anagrafica SubRivova", "TSubRivova", kNone, widgets::Icon::Person},
        {"btn_QualCli", "Qualità Clienti", "TTipoQualClienti", kNone, widgets::Icon::List},
        {"btn_Vettori", "Vettori (Fatture)", "TGes_Vettori", kNone, widgets::Icon::List},
        {"btn_TipTrasp", "Trasporto (Fatture)", "TGes_Trasporti", kNone, widgets::Icon::List},
        {"btn_TipBene", "Tipo Bene", "TGes_TipoBeni", kNone, widgets::Icon::List},
        {"btn_CausTrasp", "Causali Trasporto", "TGes_TipiCausTrasp", kNone, widgets::Icon::List},
        {"btn_TipPorto", "Tipo Porto", "TGes_TipiPorto", kNone, widgets::Icon::List},
        {"btn_NumerazioneFatt", "Numerazioni Fatture", "TGes_NumerazioniFatt", kNone, widgets::Icon::List},
        {"btn_Argomenti", "Argomenti Interesse", "TGes_TabArgomenti", kNone, widgets::Icon::List},
        {"btn_TipoDoc", "Tipo Documenti", "TGes_TipoDocumenti", kNone, widgets::Icon::List},
        {"btn_SCFin", "Sconti Finanziari", "TGes_ScontiFinanziari", kNone, widgets::Icon::List},
        {"btn_Banche", "Banche", "TGes_Banche", kNone, widgets::Icon::List},
        {"btn_TipiTraspOrd", "Tipo Trasporto su Ordine", "TGes_TipiTraspOrd", kNone, widgets::Icon::List},
    });
}

TFrameParametri_Organizer::TFrameParametri_Organizer(app::TDM_Tarsello& dm, QWidget* parent)
    : ButtonFrame(QStringLiteral("FrameParametri_Organizer"), dm, parent)
{
    // The organizer's parameters are 6 entries of the agent list, with the same object names and
    // window classes, but every one uses the default placement, "Clienti" included.
    addWindowButtons({
        {"B_Clienti", "Clienti", "TClienti", kNone, widgets::Icon::Clients},
        {"B_TipoCli", "Tipologia Cliente", "TTipoClienti", kNone, widgets::Icon::List},
        {"B_Agente", "Anagrafica Agente", "TRivova", kNone, widgets::Icon::Person},
        {"btn_SubRivova", "Anagrafica SubRivova", "TSubRivova", kNone, widgets::Icon::Person},
        {"btn_QualCli", "Qualità Clienti", "TTipoQualClienti", kNone, widgets::Icon::List},
        {"btn_Argomenti", "Argomenti Interesse", "TGes_TabArgomenti", kNone, widgets::Icon::List},
    });
}

TFrameOrdini::TFrameOrdini(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameOrdini"), dm, parent)
{
    // Orders and their statistics: only "Ordini" itself uses the guide placement.
    addWindowButtons({
        {"B_Ordini", "Ordini", "TOrdini", kGuide, widgets::Icon::Document},
        {"B_Stat", "Statistiche su ordinato", "TGes_Statistiche", kNone, widgets::Icon::Statistics},
        {"B_Scadenze", "Scadenzario consegne", "TScadenzario", kNone, widgets::Icon::Calendar},
        {"b_Stat_Art", "Statistiche su articoli", "TGes_Stat_Articoli", kNone, widgets::Icon::Statistics},
        {"B_Stat_Provv", "Statistiche Provvigioni", "TGes_Stat_Provv", kNone, widgets::Icon::Statistics},
        {"B_RiepCli", "Riep. ordini per Cliente", "TRiepAcqCli", kNone, widgets::Icon::Statistics},
        {"btn_RiepDitta", "Riep. ordini per Ditta", "TRiepAcqDitta", kNone, widgets::Icon::Statistics},
        {"btn_Stat_Ana_Art", "Stat. Analitica Articoli", "TGes_Stat_Ana_Articoli", kNone, widgets::Icon::Statistics},
    });
}

TFrameFatture::TFrameFatture(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameFatture"), dm, parent)
{
    // Both invoice-management windows use the guide placement, and the statistics window uses the
    // default.
    addWindowButtons({
        {"B_GestFattProvv", "Gestione Fatture Provvigionali", "TFatture_Provv", kGuide, widgets::Icon::Document},
        {"B_StatFattProvv", "Statistiche Fatture Provvigionali ", "TGes_Stat_Fatt", kNone, widgets::Icon::Statistics},
        {"B_FattCli", "Gestione Fatt. a Clienti o terzi", "TFatture_Clienti", kGuide, widgets::Icon::Document},
    });
}

TFrameVeline::TFrameVeline(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameVeline"), dm, parent)
{
    // The slips-and-payments window opens with the guide placement; the statistics and the
    // collection slips use the default.
    addWindowButtons({
        {"B_GestVeline", "Veline - Pagamenti", "TGest_Veline", kGuide, widgets::Icon::Document},
        {"B_StatVeline", "Statistiche - Provvigioni", "TGest_Stat_Veline", kNone, widgets::Icon::Statistics},
        {"Btn_Ges_Incassi", "Gestione Distinte Incasso", "TGes_Incassi", kNone, widgets::Icon::Money},
    });
}

TFrameVisite::TFrameVisite(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameVisite"), dm, parent)
{
    // "Check e Programmazione Visite" is the only button in these frames that opens with
    // Placement::CheckGuide.
    addWindowButtons({
        {"B_CheckVisite", "Check e Programmazione Visite", "TCheckVisite", app::Placement::CheckGuide, widgets::Icon::Check},
        {"Btn_RicCliPot", "Ricerca Clienti Potenziali", "TRicCliPot", kNone, widgets::Icon::Search},
        {"btn_PromApp", "Promemoria Appuntamenti", "TRiep_Visite", kNone, widgets::Icon::Reminder},
        {"B_ResetData", "Reset Data Visite / Cambio Freq. Visite", "TResetDataVisite", kNone, widgets::Icon::Calendar},
        {"btn_AnalisiVisite", "Analisi visite", "TAnalisiVisite", kNone, widgets::Icon::Statistics},
        {"btn_GesPercorso", "Gestione Percorso", "TConfig_Percorso", kNone, widgets::Icon::Route},
    });
}

TFrameSubRivova::TFrameSubRivova(app::TDM_Tarsello& dm, QWidget* parent)
    : ButtonFrame(QStringLiteral("FrameSubRivova"), dm, parent)
{
    // The import, management and statistics windows for sub-agents all use the default placement.
    addWindowButtons({
        {"B_ImportaDati", "Importa Dati SubRivova", "TImportSubRivova", kNone, widgets::Icon::Import},
        {"B_GestSubRivova", "Gestione SubRivova", "TGest_SubRivova", kNone, widgets::Icon::Document},
        {"B_StatSubRivova", "Statistiche SubRivova", "TStat_SubRivova", kNone, widgets::Icon::Statistics},
    });
}

TFrameGestDoc::TFrameGestDoc(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameGestDoc"), dm, parent)
{
    // A single button, opened with the guide placement.
    addWindowButtons({
        {"B_GestDoc", "Gestione Documenti", "TGest_Documentale", kGuide, widgets::Icon::Folder},
    });
}

TFrameSpese::TFrameSpese(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameSpese"), dm, parent)
{
    // The "\r\n" in the third caption splits it over two lines; only "Spese Agente" uses the guide
    // placement.
    addWindowButtons({
        {"B_GesTipoCosto", "Tipi Costo", "TGes_TipoCostiSpese", kNone, widgets::Icon::List},
        {"B_ModPagam", "Metodi Pagamento", "TGes_TipoMetodoPagam", kNone, widgets::Icon::List},
        {"Btn_Ges_Soggetti", "Soggetti di pertinenza \r\ndella spesa", "TGes_SogPertinenti", kNone, widgets::Icon::List},
        {"Btn_Exp_Veline", "Spese Agente", "TSpeseAgente", kGuide, widgets::Icon::Money},
    });
}

} // namespace shell
