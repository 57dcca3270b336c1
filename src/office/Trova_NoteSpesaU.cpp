/*
 * Sets up the note search window on the given database. The cost-type list is opened first because
 * the note dataset shows the cost type's name as a look-up field built from it. The grid lists the
 * NotaSpese rows in four columns, with DesCosto as the search field and IdNotaSpesa as the chosen
 * key.
 */
#include "office/Trova_NoteSpesaU.h"

namespace office {

Trova_NoteSpesa::Trova_NoteSpesa(db::Database& db, QWidget* owner)
    : GridSearchDialog(QStringLiteral("Trova_NoteSpesa"), QStringLiteral("Elenco Spese"), QStringLiteral("Grid_Note"), owner),
      tb_TipoCostiSpese(db), tb_CercaNote(db)
{
    tb_TipoCostiSpese.setTable(QStringLiteral("TipoCostiSpese"), QStringLiteral("TipoCosto"));
    tb_TipoCostiSpese.open();
    tb_CercaNote.setTable(QStringLiteral("NotaSpese"), QStringLiteral("DataSpesa, IdNotaSpesa"));
    tb_CercaNote.addLookupField(QStringLiteral("TipoCosto"), QStringLiteral("IdTipoCosto"), &tb_TipoCostiSpese,
                                QStringLiteral("IdTipoCosto"), QStringLiteral("TipoCosto"));
    tb_CercaNote.open();
    // Widths are counted in average character widths of the dialog font, so the date column is 18
    // characters wide whatever the font size.
    const int ch = fontMetrics().averageCharWidth();
    setList(&tb_CercaNote, QStringLiteral("Descrizione Costo :"), QStringLiteral("DesCosto"), QStringLiteral("IdNotaSpesa"),
            {{.field = QStringLiteral("DataSpesa"), .title = QStringLiteral("Data Spesa"), .width = 18 * ch},
             {.field = QStringLiteral("Intestatario"), .title = QStringLiteral("Intestatario"), .width = 35 * ch},
             {.field = QStringLiteral("DesCosto"), .title = QStringLiteral("Descrizione Costo"), .width = 50 * ch},
             {.field = QStringLiteral("TipoCosto"), .title = QStringLiteral("Tipo Costo"), .width = 35 * ch}});
}

} // namespace office
