#include "shell/Frames.h"

namespace shell {

namespace {
constexpr app::Placement kGuide = app::Placement::Guide;
constexpr app::Placement kNone = app::Placement::Default;
}

TFrameParametri::TFrameParametri(app::TDM_Tarsello& dm, QWidget* parent)
    : ButtonFrame(QStringLiteral("FrameParametri"), dm, parent)
{
    addWindowButtons({
        {"B_Clienti", "Clienti", "TClienti", kGuide, QStyle::SP_DirHomeIcon},
        {"B_Mandanti", "Mandanti / Articoli", "TMandanti2", kGuide, QStyle::SP_DriveNetIcon},
        {"B_AliqIVA", "Aliquote IVA", "TAliquoteIVA", kNone, QStyle::SP_FileDialogListView},
        {"B_Unità", "Unità Misura", "TUnitaMisure", kNone, QStyle::SP_FileDialogListView},
        {"B_TipoCli", "Tipologia Cliente", "TTipoClienti", kNone, QStyle::SP_FileDialogListView},
        {"B_Agente", "Anagrafica Agente", "TRivova", kNone, QStyle::SP_FileDialogInfoView},
        {"B_TipPag", "Tipologia pagamenti", "TTipoScadenze", kNone, QStyle::SP_FileDialogListView},
        {"B_Taglie", "Taglie", "TTaglie", kNone, QStyle::SP_FileDialogListView},
        {"B_Colori", "Colori", "TColori", kNone, QStyle::SP_FileDialogListView},
        {"btn_CatProd", "Categorie Prodotti", "TCategorieProdotti", kNone, QStyle::SP_FileDialogListView},
        {"btn_SubRivova", "Anagrafica SubRivova", "TSubRivova", kNone, QStyle::SP_FileDialogInfoView},
        {"btn_QualCli", "Qualità Clienti", "TTipoQualClienti", kNone, QStyle::SP_FileDialogListView},
        {"btn_Vettori", "Vettori (Fatture)", "TGes_Vettori", kNone, QStyle::SP_FileDialogListView},
        {"btn_TipTrasp", "Trasporto (Fatture)", "TGes_Trasporti", kNone, QStyle::SP_FileDialogListView},
        {"btn_TipBene", "Tipo Bene", "TGes_TipoBeni", kNone, QStyle::SP_FileDialogListView},
        {"btn_CausTrasp", "Causali Trasporto", "TGes_TipiCausTrasp", kNone, QStyle::SP_FileDialogListView},
        {"btn_TipPorto", "Tipo Porto", "TGes_TipiPorto", kNone, QStyle::SP_FileDialogListView},
        {"btn_NumerazioneFatt", "Numerazioni Fatture", "TGes_NumerazioniFatt", kNone, QStyle::SP_FileDialogListView},
        {"btn_Argomenti", "Argomenti Interesse", "TGes_TabArgomenti", kNone, QStyle::SP_FileDialogListView},
        {"btn_TipoDoc", "Tipo Documenti", "TGes_TipoDocumenti", kNone, QStyle::SP_FileDialogListView},
        {"btn_SCFin", "Sconti Finanziari", "TGes_ScontiFinanziari", kNone, QStyle::SP_FileDialogListView},
        {"btn_Banche", "Banche", "TGes_Banche", kNone, QStyle::SP_FileDialogListView},
        {"btn_TipiTraspOrd", "Tipo Trasporto su Ordine", "TGes_TipiTraspOrd", kNone, QStyle::SP_FileDialogListView},
    });
}

TFrameParametri_Organizer::TFrameParametri_Organizer(app::TDM_Tarsello& dm, QWidget* parent)
    : ButtonFrame(QStringLiteral("FrameParametri_Organizer"), dm, parent)
{
    addWindowButtons({
        {"B_Clienti", "Clienti", "TClienti", kNone, QStyle::SP_DirHomeIcon},
        {"B_TipoCli", "Tipologia Cliente", "TTipoClienti", kNone, QStyle::SP_FileDialogListView},
        {"B_Agente", "Anagrafica Agente", "TRivova", kNone, QStyle::SP_FileDialogInfoView},
        {"btn_SubRivova", "Anagrafica SubRivova", "TSubRivova", kNone, QStyle::SP_FileDialogInfoView},
        {"btn_QualCli", "Qualità Clienti", "TTipoQualClienti", kNone, QStyle::SP_FileDialogListView},
        {"btn_Argomenti", "Argomenti Interesse", "TGes_TabArgomenti", kNone, QStyle::SP_FileDialogListView},
    });
}

TFrameOrdini::TFrameOrdini(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameOrdini"), dm, parent)
{
    addWindowButtons({
        {"B_Ordini", "Ordini", "TOrdini", kGuide, QStyle::SP_FileIcon},
        {"B_Stat", "Statistiche su ordinato", "TGes_Statistiche", kNone, QStyle::SP_FileDialogContentsView},
        {"B_Scadenze", "Scadenzario consegne", "TScadenzario", kNone, QStyle::SP_FileDialogDetailedView},
        {"b_Stat_Art", "Statistiche su articoli", "TGes_Stat_Articoli", kNone, QStyle::SP_FileDialogContentsView},
        {"B_Stat_Provv", "Statistiche Provvigioni", "TGes_Stat_Provv", kNone, QStyle::SP_FileDialogContentsView},
        {"B_RiepCli", "Riep. ordini per Cliente", "TRiepAcqCli", kNone, QStyle::SP_FileDialogDetailedView},
        {"btn_RiepDitta", "Riep. ordini per Ditta", "TRiepAcqDitta", kNone, QStyle::SP_FileDialogDetailedView},
        {"btn_Stat_Ana_Art", "Stat. Analitica Articoli", "TGes_Stat_Ana_Articoli", kNone, QStyle::SP_FileDialogContentsView},
    });
}

TFrameFatture::TFrameFatture(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameFatture"), dm, parent)
{
    addWindowButtons({
        {"B_GestFattProvv", "Gestione Fatture Provvigionali", "TFatture_Provv", kGuide, QStyle::SP_FileIcon},
        {"B_StatFattProvv", "Statistiche Fatture Provvigionali ", "TGes_Stat_Fatt", kNone, QStyle::SP_FileDialogContentsView},
        {"B_FattCli", "Gestione Fatt. a Clienti o terzi", "TFatture_Clienti", kGuide, QStyle::SP_FileIcon},
    });
}

TFrameVeline::TFrameVeline(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameVeline"), dm, parent)
{
    addWindowButtons({
        {"B_GestVeline", "Veline - Pagamenti", "TGest_Veline", kGuide, QStyle::SP_FileIcon},
        {"B_StatVeline", "Statistiche - Provvigioni", "TGest_Stat_Veline", kNone, QStyle::SP_FileDialogContentsView},
        {"Btn_Ges_Incassi", "Gestione Distinte Incasso", "TGes_Incassi", kNone, QStyle::SP_FileDialogDetailedView},
    });
}

TFrameVisite::TFrameVisite(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameVisite"), dm, parent)
{
    addWindowButtons({
        {"B_CheckVisite", "Check e Programmazione Visite", "TCheckVisite", app::Placement::CheckGuide, QStyle::SP_DialogApplyButton},
        {"Btn_RicCliPot", "Ricerca Clienti Potenziali", "TRicCliPot", kNone, QStyle::SP_FileDialogContentsView},
        {"btn_PromApp", "Promemoria Appuntamenti", "TRiep_Visite", kNone, QStyle::SP_MessageBoxInformation},
        {"B_ResetData", "Reset Data Visite / Cambio Freq. Visite", "TResetDataVisite", kNone, QStyle::SP_BrowserReload},
        {"btn_AnalisiVisite", "Analisi visite", "TAnalisiVisite", kNone, QStyle::SP_FileDialogDetailedView},
        {"btn_GesPercorso", "Gestione Percorso", "TConfig_Percorso", kNone, QStyle::SP_ArrowRight},
    });
}

TFrameSubRivova::TFrameSubRivova(app::TDM_Tarsello& dm, QWidget* parent)
    : ButtonFrame(QStringLiteral("FrameSubRivova"), dm, parent)
{
    addWindowButtons({
        {"B_ImportaDati", "Importa Dati SubRivova", "TImportSubRivova", kNone, QStyle::SP_ArrowDown},
        {"B_GestSubRivova", "Gestione SubRivova", "TGest_SubRivova", kNone, QStyle::SP_FileIcon},
        {"B_StatSubRivova", "Statistiche SubRivova", "TStat_SubRivova", kNone, QStyle::SP_FileDialogContentsView},
    });
}

TFrameGestDoc::TFrameGestDoc(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameGestDoc"), dm, parent)
{
    addWindowButtons({
        {"B_GestDoc", "Gestione Documenti", "TGest_Documentale", kGuide, QStyle::SP_DirOpenIcon},
    });
}

TFrameSpese::TFrameSpese(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameSpese"), dm, parent)
{
    addWindowButtons({
        {"B_GesTipoCosto", "Tipi Costo", "TGes_TipoCostiSpese", kNone, QStyle::SP_FileDialogListView},
        {"B_ModPagam", "Metodi Pagamento", "TGes_TipoMetodoPagam", kNone, QStyle::SP_FileDialogListView},
        {"Btn_Ges_Soggetti", "Soggetti di pertinenza \r\ndella spesa", "TGes_SogPertinenti", kNone, QStyle::SP_FileDialogListView},
        {"Btn_Exp_Veline", "Spese Agente", "TSpeseAgente", kGuide, QStyle::SP_FileIcon},
    });
}

} // namespace shell
