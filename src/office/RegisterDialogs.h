#pragma once
// The two dialogs of the document register: "Filtra documenti per ...." (TFiltraDocumenti: a client,
// a binder, a dossier; its result read from three public texts after it closes) and "Stampa
// Scadenzario Documenti" (TSelDocumenti: the documents whose validity ends in a period, of every client
// or of one, in the preview).

#include "db/Dataset.h"
#include "reports/Report.h"

#include <QtWidgets/QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace office {

class SingleChoiceBox;

// The clients by name, with the key IdCliente and the name RagioneSociale.
void openClientList(db::Dataset& clients);

class TFiltraDocumenti : public QDialog {
    Q_OBJECT
public:
    TFiltraDocumenti(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    // The result: the client's key as decimal text, the binder, the dossier; each empty when not given.
    QString Filtro_Cliente;
    QString Filtro_Faldone;
    QString Filtro_Pratica;

    db::Dataset Clienti;
    SingleChoiceBox* RG_Clienti;
    QComboBox* CBFaldone;
    QComboBox* CBPratica;
    QPushButton* Btn_Filtra;
    QPushButton* Btn_Esci;

    // "Filtra": false (and the dialog stays open) when "Singolo" has no client.
    bool filtra();

private:
    void fillLists(const QVariant& idCli);

    app::TDM_Tarsello& dm_;
};

class TSelDocumenti : public QDialog {
    Q_OBJECT
public:
    TSelDocumenti(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset Clienti;
    db::Dataset Qry_SelDoc;
    reports::Report Rep_QrySelDoc;

    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    SingleChoiceBox* RG_Clienti;
    QPushButton* Btn_Stampa;
    QPushButton* Btn_Esci;

    // "Stampa": false when a check refused or there was nothing to print.
    bool stampa();

private:
    app::TDM_Tarsello& dm_;
};

} // namespace office
