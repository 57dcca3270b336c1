/*
 * Sets up the grid search over every client: the base dialog gets its object name, title and grid
 * name, and the Clienti dataset is opened over all clients sorted by company name. It is then
 * handed to setList with the caption and field searched as one types, the key field returned on
 * choice and four columns. Column widths scale with the font's average character width, so 10 * ch
 * is ten average characters and Prov gets four characters plus 16 pixels.
 */
#include "masterdata/ClientSearchDialog.h"

namespace masterdata {

ClientSearchDialog::ClientSearchDialog(db::Database& db, QWidget* owner)
    : GridSearchDialog(QStringLiteral("Trova_Clienti"), QStringLiteral("Elenco Clienti"), QStringLiteral("Grid_Clienti"), owner),
      Clienti(db), Grid_Clienti(Grid)
{
    Clienti.setQuery(QStringLiteral("SELECT IdCliente, CodCli, RagioneSociale, Località, Prov FROM Cliente ORDER BY RagioneSociale"));
    Clienti.open();
    const int ch = fontMetrics().averageCharWidth();
    setList(&Clienti, QStringLiteral("Ragione Sociale :"), QStringLiteral("RagioneSociale"), QStringLiteral("IdCliente"),
            {{.field = QStringLiteral("CodCli"), .title = QStringLiteral("Cod. Cli"), .width = 10 * ch},
             {.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 40 * ch},
             {.field = QStringLiteral("Località"), .title = QStringLiteral("Località"), .width = 40 * ch},
             {.field = QStringLiteral("Prov"), .title = QStringLiteral("Prov"), .width = 4 * ch + 16}});
}

} // namespace masterdata
