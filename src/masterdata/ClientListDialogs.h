#pragma once
// The five dialogs that print client lists restricted by client type, province, zone, ordered amount
// in a period, or agent and sub-agent. Each composes the list's statement and has the client window
// print it (set `printer` before showing; the client window does it when it opens them).

#include "masterdata/ClientListPrinter.h"

#include <QtWidgets/QDialog>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace app {
class TDM_Tarsello;
}

namespace masterdata {

class ClientListDialog : public QDialog {
    Q_OBJECT
public:
    ClientListPrinter* printer = nullptr;

    QPushButton* Btn_Stampa;
    QPushButton* Btn_Esci;

protected:
    ClientListDialog(const QString& objectName, const QString& caption, app::TDM_Tarsello& dm, QWidget* owner);
    virtual void print() = 0;
    QFormLayout* form() const { return form_; }

    app::TDM_Tarsello& dm_;

private:
    QFormLayout* form_;
};

class TFiltra_Categorie : public ClientListDialog {
    Q_OBJECT
public:
    TFiltra_Categorie(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    QComboBox* CB_Tipologia;
protected:
    void print() override;
};

class TFiltra_Provincia : public ClientListDialog {
    Q_OBJECT
public:
    TFiltra_Provincia(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    QComboBox* CB_Provincia;
protected:
    void print() override;
};

class TFiltra_Zone : public ClientListDialog {
    Q_OBJECT
public:
    TFiltra_Zone(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    QComboBox* CB_Zona;
protected:
    void print() override;
};

class TFiltra_Fatturato : public ClientListDialog {
    Q_OBJECT
public:
    TFiltra_Fatturato(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    QDateEdit* DataDal;
    QDateEdit* DataAl;
    QDoubleSpinBox* ValoreDa;
    QDoubleSpinBox* ValoreA;
    QGroupBox* GB_Valori;
    QRadioButton* RB_Attivo;
    QRadioButton* RB_NonAttivo;
protected:
    void print() override;
};

class TFiltra_SubAgente : public ClientListDialog {
    Q_OBJECT
public:
    TFiltra_SubAgente(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    QComboBox* CB_SubAgente;
    QComboBox* CB_Ordinamento1;
    QComboBox* CB_Ordinamento2;
    QComboBox* CB_TipoStampa;
protected:
    void print() override;
};

} // namespace masterdata
