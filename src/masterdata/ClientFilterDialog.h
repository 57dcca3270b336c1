#pragma once
// The filter dialog of the advanced client search: a condition for any field of the clients, as a
// text (words "or", "and", "null", wildcard "%") and as a range, with or without regard to case.

#include "masterdata/ClientSearch.h"

#include <QtCore/QHash>
#include <QtWidgets/QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace masterdata {

class ClientFilterDialog : public QDialog {
    Q_OBJECT
public:
    ClientFilterDialog(const QStringList& fields, QWidget* owner = nullptr);

    // The conditions given, one per field that has one.
    QList<search::Condition> conditions() const;
    void setConditions(const QList<search::Condition>& conditions, bool caseSensitive);
    bool caseSensitive() const;
    // Shows the field (the one whose condition the edits hold).
    void chooseField(const QString& field);

    QListWidget* Lst_Campi;
    QLineEdit* Edt_Valore;
    QLineEdit* Edt_Da;
    QLineEdit* Edt_A;
    QCheckBox* CK_Maiuscole;
    QPushButton* Btn_OK;
    QPushButton* Btn_Annulla;

private:
    void keepEdits();
    void showEdits();

    QStringList fields_;
    QHash<QString, search::Condition> conditions_;
    QString shown_;
};

} // namespace masterdata
