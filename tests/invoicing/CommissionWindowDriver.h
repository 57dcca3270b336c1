#pragma once
// The commission-invoice window driven as a user drives it: navigator buttons, look-ups, the document
// kind and "Conteggio Enasarco" clicked, rows typed and saved; and what the database then holds.

#include "InvoiceFixture.h"
#include "invoicing/Fatture_ProvvU.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbCheck.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbRadioGroup.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

namespace testing_support::commission_window {

using invoicing::TFatture_Provv;
using Nav = widgets::DbNavigator;

inline void press(TFatture_Provv& w, Nav::Button b)
{
    Nav* nav = b <= Nav::Last ? w.DBNScroll : w.DBNEdit;
    ASSERT_TRUE(nav->button(b)->isEnabled()) << int(b);
    QTest::mouseClick(nav->button(b), Qt::LeftButton);
}

inline void choose(widgets::DbLookupCombo* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text));
    ASSERT_GE(combo->currentIndex(), 0) << text.toStdString();
    emit combo->activated(combo->currentIndex());
}

inline void set(db::Dataset& d, const char* field, const QVariant& value)
{
    d.field(QString::fromLatin1(field)).setValue(value);
}

// A new row of the current document, saved.
inline void addRow(TFatture_Provv& w, const QString& description, double importo)
{
    w.parts.selectRows();
    press(w, Nav::Insert);
    set(w.RigheFattura, "Desc_Fattura", description);
    set(w.RigheFattura, "Importo", importo);
    set(w.RigheFattura, "Iva", 22);
    press(w, Nav::Post);
}

// The document kind chosen in the header being edited: "Fattura", "Nota di credito" or "Nota di debito".
inline void chooseKind(TFatture_Provv& w, const QString& kind)
{
    for (QRadioButton* choice : w.TipoDoc->findChildren<QRadioButton*>())
        if (choice->text() == kind)
            QTest::mouseClick(choice, Qt::LeftButton);
}

// A new document of `kind` ("Fattura", "Nota di credito", "Nota di debito") to the principal, saved;
// "Conteggio Enasarco" ticked when `enasarco`; of the competence year `annoCompet` when given, else of
// the current year.
inline void newDocument(TFatture_Provv& w, const QString& principal, const QString& kind, bool enasarco, int annoCompet = 0)
{
    w.parts.selectHeader();
    press(w, Nav::Insert);
    choose(w.IdMand, principal);
    choose(w.Pagamento, QStringLiteral("Bonifico 30 gg"));
    if (enasarco)
        QTest::mouseClick(w.Flg_Enasarco, Qt::LeftButton);
    chooseKind(w, kind);
    if (annoCompet != 0)
        set(w.TestaFattura, "AnnoCompet", annoCompet);
    press(w, Nav::Post);
    ASSERT_FALSE(w.TestaFattura.isEditing());
}

// The current document's "Conteggio Enasarco" ticked or unticked and the header saved.
inline void toggleEnasarco(TFatture_Provv& w)
{
    w.parts.selectHeader();
    press(w, Nav::Edit);
    QTest::mouseClick(w.Flg_Enasarco, Qt::LeftButton);
    press(w, Nav::Post);
}

// The current document's "Conteggio Ritenuta Acconto" ticked or unticked and the header saved.
inline void toggleWithholding(TFatture_Provv& w)
{
    w.parts.selectHeader();
    press(w, Nav::Edit);
    QTest::mouseClick(w.Flg_Ritenuta, Qt::LeftButton);
    press(w, Nav::Post);
}

// The current document's header opened with "Modifica" and confirmed with "Conferma" as it is.
inline void confirmHeader(TFatture_Provv& w)
{
    w.parts.selectHeader();
    press(w, Nav::Edit);
    press(w, Nav::Post);
}

// The current document made of another kind and the header saved: its rows re-rated.
inline void changeKind(TFatture_Provv& w, const QString& kind)
{
    w.parts.selectHeader();
    press(w, Nav::Edit);
    chooseKind(w, kind);
    press(w, Nav::Post);
}

// Text typed into a cell of the row being written, through the cell's editor as a double click opens it.
inline void typeInCell(TFatture_Provv& w, const char* field, const QString& text)
{
    widgets::DatasetModel* model = w.Grid_RigheFattura->datasetModel();
    const QModelIndex cell = model->index(model->currentRow(), model->columnOf(QString::fromLatin1(field)));
    w.Grid_RigheFattura->setCurrentIndex(cell);
    w.Grid_RigheFattura->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(w.Grid_RigheFattura->indexWidget(cell));
    ASSERT_NE(editor, nullptr) << field;
    editor->selectAll();
    QTest::keyClicks(editor, text);
}

// The row of that description edited to `importo` and saved.
inline void editRow(TFatture_Provv& w, const QString& description, double importo)
{
    w.parts.selectRows();
    ASSERT_TRUE(w.RigheFattura.locate(QStringLiteral("Desc_Fattura"), description));
    press(w, Nav::Edit);
    set(w.RigheFattura, "Importo", importo);
    press(w, Nav::Post);
}

// The row of that description opened with "Modifica" and confirmed with "Conferma" as it is.
inline void confirmRow(TFatture_Provv& w, const QString& description)
{
    w.parts.selectRows();
    ASSERT_TRUE(w.RigheFattura.locate(QStringLiteral("Desc_Fattura"), description));
    press(w, Nav::Edit);
    press(w, Nav::Post);
}

// The row of that description deleted, once the window's question is answered (Yes unless told).
inline void deleteRow(TFatture_Provv& w, const QString& description)
{
    w.parts.selectRows();
    ASSERT_TRUE(w.RigheFattura.locate(QStringLiteral("Desc_Fattura"), description));
    press(w, Nav::Delete);
}

// The current document deleted with its rows, once the window's question is answered.
inline void deleteDocument(TFatture_Provv& w)
{
    w.parts.selectHeader();
    press(w, Nav::Delete);
}

// Importo/P_Enasarco/I_Enasarco/P_Ritenuta/I_Ritenuta/ImportoIvato of the row of that description.
inline QString row(InvoiceFixture& f, const QString& description)
{
    return f.value(QStringLiteral("SELECT printf('%.4f/%g/%.4f/%g/%.4f/%.4f', Importo, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, "
                                  "ImportoIvato) FROM RigheFattura WHERE Desc_Fattura = ?"),
                   {description})
        .toString();
}

// The contributions of the principal's competence year as stored, to the cent: invoices and debit notes
// less credit notes.
inline QString yearContributions(InvoiceFixture& f, int idMand, int year)
{
    return f.value(QStringLiteral("SELECT printf('%.2f', coalesce(Sum(CASE WHEN t.TipoDoc = 'N' THEN -r.I_Enasarco ELSE r.I_Enasarco END), 0)) "
                                  "FROM TestaFattura t JOIN RigheFattura r ON r.IdFatt = t.IdFatt WHERE t.IdMand = ? AND t.AnnoCompet = ?"),
                   {idMand, year})
        .toString();
}

} // namespace testing_support::commission_window
