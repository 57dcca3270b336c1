/*
 * Builds the print and export items of the principals window's menus and carries them out. The
 * reports member holds the queries and layouts the previews show. State passes through fields of
 * the window: vMenuTag remembers the chosen list between printList and the later printSeason call
 * from the season dialog, vSconto tells the list report whether discounts apply, and vTag names
 * the list an export item picked. Prints are refused while the window is editing. Exports go
 * through saveWorkbook, which refuses only while the principal itself is being edited.
 */
#include "principals/Mandanti2Outputs.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "app/WindowRegistry.h"
#include "masterdata/MasterDataShared.h"
#include "principals/Filtra_StagioneU.h"
#include "principals/Mandanti2U.h"
#include "principals/PrincipalExports.h"
#include "reports/ReportPreview.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <algorithm>
#include <functional>

namespace principals {

namespace {

// Shown by refusePrint. The toolbar's print button shows the same text before the menu even opens.
const QString kNoPrint = QStringLiteral("Se si è in modalità\r\nModifica la Stampa non è consentita.");

// Clamps the stored decimals into range rather than resetting them. A unit price setting of 5
// gives 4 here, while the window's own priceDecimals_ falls back to 2 for the same setting. A VAT
// rate setting of 3 gives 2.
PrintFormats formatsOf(db::Database& db)
{
    const app::ParametriVex settings = app::ParametriVex::load(db);
    PrintFormats f;
    f.priceDecimals = std::clamp(settings.unitPriceDecimals(), 2, 4);
    f.vatDecimals = std::clamp(settings.vatRateDecimals(), 0, 2);
    return f;
}

// Takes the hundreds of the tag, minus one, as the list index, then clamps it. 150 and 100 give 0,
// 250 gives 1, 550 gives 4, and a stray 50 gives -1, which is clamped to 0.
PriceList listOfTag(int tag)
{
    return PriceList(std::clamp(tag / 100 - 1, 0, kPriceLists - 1));
}

// "S" for the tags of the lists with discounts (100, 200 ..), "N" for those without (150, 250 ..).
QString discountsOfTag(int tag)
{
    return tag % 100 == 0 ? QStringLiteral("S") : QStringLiteral("N");
}

// Trimmed and case-insensitive, so " s" counts as yes, while an empty flag or "N" does not.
bool isYes(const QString& flag)
{
    return flag.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The reports member binds to the window's datasets and its vSconto, which the window's
// constructor has already made. buildMenus needs M_Stampe and Menu_Export, so this object must be
// created after the window's toolbar. The window is its QObject parent, so it is destroyed with
// the window.
Mandanti2Outputs::Mandanti2Outputs(TMandanti2& window, app::TDM_Tarsello& dm)
    : QObject(&window),
      reports(dm.cnTarsello(), window.tb_Mandante, window.tb_Articoli, window.vSconto, formatsOf(dm.cnTarsello())),
      window_(window),
      dm_(dm)
{
    setObjectName(QStringLiteral("Mandanti2Outputs"));
    buildMenus();
}

// Each of the kPriceLists lists gets a submenu with two items. "Con Sconti" carries tag (i+1)*100
// and "Senza Sconti" that tag plus 50. For i = 1 these are tags 200 and 250, with item names "C2"
// and "S2". The export items carry (i+1)*10 instead, for example 20, which EsportaListinoExcel
// turns back into the list.
void Mandanti2Outputs::buildMenus()
{
    QMenu* lists = window_.M_Stampe->addMenu(QStringLiteral("Listini"));
    lists->setObjectName(QStringLiteral("M_Listini_Stampa"));
    for (int i = 0; i < kPriceLists; ++i) {
        QMenu* list = lists->addMenu(priceListName(PriceList(i)));
        const int tag = (i + 1) * 100;
        const QByteArray with = "C" + QByteArray::number(i + 1);
        const QByteArray without = "S" + QByteArray::number(i + 1);
        connect(masterdata::addMenuItem(list, with.constData(), QStringLiteral("Con Sconti")), &QAction::triggered, this,
                [this, tag] { printList(tag); });
        connect(masterdata::addMenuItem(list, without.constData(), QStringLiteral("Senza Sconti")), &QAction::triggered, this,
                [this, tag] { printList(tag + 50); });
    }
    connect(masterdata::addMenuItem(lists, "TuttiListini", QStringLiteral("Tutti i listini")), &QAction::triggered, this,
            &Mandanti2Outputs::TuttiListiniClick);
    connect(masterdata::addMenuItem(window_.M_Stampe, "StampaSchedaDitta1", QStringLiteral("Scheda Ditta")), &QAction::triggered, this,
            &Mandanti2Outputs::StampaSchedaDitta1Click);
    connect(masterdata::addMenuItem(window_.M_Stampe, "StampaSchedaArticolo1", QStringLiteral("Scheda Articolo")), &QAction::triggered,
            this, &Mandanti2Outputs::StampaSchedaArticolo1Click);

    connect(masterdata::addMenuItem(window_.Menu_Export, "E1", QStringLiteral("Esporta Anagrafiche Ditte in Excel")), &QAction::triggered,
            this, &Mandanti2Outputs::E1Click);
    for (int i = 0; i < kPriceLists; ++i) {
        const QByteArray name = "EsportaListino" + QByteArray::number(i);
        const int tag = (i + 1) * 10;
        connect(masterdata::addMenuItem(window_.Menu_Export, name.constData(),
                                        QStringLiteral("Esporta ") + priceListName(PriceList(i)) + QStringLiteral(" in Excel")),
                &QAction::triggered, this, [this, tag] {
                    // EsportaListinoExcel takes no argument and reads the list from vTag, so vTag
                    // must be set first.
                    window_.vTag = tag;
                    EsportaListinoExcel();
                });
    }
}

// With articleOrPrincipalOnly set, an edit in progress in ProvvigioniSconti does not block the
// card prints. On refusal the warning is shown here and true is returned, so callers just return.
bool Mandanti2Outputs::refusePrint(bool articleOrPrincipalOnly)
{
    const bool editing = window_.tb_Mandante.isEditing() || window_.tb_Articoli.isEditing() ||
                         (!articleOrPrincipalOnly && window_.ProvvigioniSconti.isEditing());
    if (editing)
        dm_.messages().warning(&window_, kNoPrint);
    return editing;
}

// Principals without sizes and colours print straight away. For the others the season dialog
// opens, and its onPrint callback later calls printSeason. vMenuTag is stored first because
// printSeason reads the list from it, not from the tag.
void Mandanti2Outputs::printList(int tag)
{
    if (refusePrint(false) || window_.tb_Mandante.isEmpty())
        return;
    window_.vMenuTag = tag;
    if (!isYes(window_.tb_Mandante.field(QStringLiteral("Flg_TaglieColori")).asString())) {
        const PriceList list = listOfTag(tag);
        reports.listQuery(list).run({window_.tb_Mandante.field(QStringLiteral("Idmand")).asInteger(), PriceUse::PrintedList,
                                     dm_.clock().today(), std::nullopt});
        window_.vSconto = discountsOfTag(tag);
        reports::showPreview(reports.listReport(list), dm_.platform(), &window_);
        return;
    }
    // Only tags ending in 50 set vSconto here. printSeason sets it again from vMenuTag, which
    // gives the same value.
    if (discountsOfTag(tag) == QLatin1String("N"))
        window_.vSconto = QStringLiteral("N");
    // The hook is set while the dialog is being set up. It captures the dialog, so the season
    // preview opens over the dialog rather than over the window.
    dm_.windows().open(QStringLiteral("TFiltra_Stagione"), &window_, dm_, app::Placement::Default, [this](QDialog& dialog) {
        if (auto* seasons = qobject_cast<TFiltra_Stagione*>(&dialog))
            seasons->onPrint = [this, seasons](const std::optional<QString>& season) { printSeason(season, seasons); };
    });
}

// Must follow a printList call that stored vMenuTag. The season, or none, goes to the query
// together with the principal's Idmand and today's date.
void Mandanti2Outputs::printSeason(const std::optional<QString>& season, QWidget* owner)
{
    if (window_.tb_Mandante.isEmpty())
        return;
    const PriceList list = listOfTag(window_.vMenuTag);
    reports.listQuery(list).run(
        {window_.tb_Mandante.field(QStringLiteral("Idmand")).asInteger(), PriceUse::PrintedSeasonList, dm_.clock().today(), season});
    window_.vSconto = discountsOfTag(window_.vMenuTag);
    reports::showPreview(reports.listReport(list), dm_.platform(), owner);
}

void Mandanti2Outputs::TuttiListiniClick()
{
    if (refusePrint(false) || window_.tb_Mandante.isEmpty())
        return;
    // Runs for all lists of the current principal at once, so no tag and no vSconto are involved.
    reports.Qry_TuttiListini.run(window_.tb_Mandante.field(QStringLiteral("Idmand")).asInteger());
    reports::showPreview(reports.Rep_TuttiListini, dm_.platform(), &window_);
}

void Mandanti2Outputs::StampaSchedaDitta1Click()
{
    if (refusePrint(true) || window_.tb_Mandante.isEmpty())
        return;
    reports.loadPrincipalCard();
    reports::showPreview(reports.Rep_Scheda_Ditta, dm_.platform(), &window_);
}

// The article card needs a current article, so an empty article set gets a message instead of an
// empty preview.
void Mandanti2Outputs::StampaSchedaArticolo1Click()
{
    if (refusePrint(true))
        return;
    if (window_.tb_Articoli.isEmpty()) {
        dm_.messages().warning(&window_, QStringLiteral("Per la ditta non è ancora stato inserito alcun articolo."));
        return;
    }
    reports.loadArticleCard();
    reports::showPreview(reports.Rep_Articolo, dm_.platform(), &window_);
}

// The default file name is the given name plus ".xlsx". A cancelled dialog returns an empty path
// and ends the call silently. The writer's error text is shown as it stands, and only a successful
// write reports completion.
void Mandanti2Outputs::saveWorkbook(const QString& caption, const QString& name,
                                    const std::function<reports::XlsxResult(const QString&)>& write)
{
    if (window_.tb_Mandante.isEditing()) {
        dm_.messages().warning(&window_, QStringLiteral("Terminare prima le modifiche."));
        return;
    }
    const QString path = dm_.platform().fileDialogs->saveFile(&window_, caption, name + QStringLiteral(".xlsx"),
                                                              QStringLiteral("Tutti (*.xls *.xlsx)"));
    if (path.isEmpty())
        return;
    const reports::XlsxResult written = write(path);
    if (!written.ok) {
        dm_.messages().error(&window_, written.error);
        return;
    }
    dm_.messages().information(&window_, QStringLiteral("Esportazione terminata."));
}

void Mandanti2Outputs::E1Click()
{
    saveWorkbook(QStringLiteral("Esporta Anagrafiche Ditte"), principalsWorkbookName(),
                 [this](const QString& path) { return exportPrincipals(dm_.cnTarsello(), path); });
}

void Mandanti2Outputs::EsportaListinoExcel()
{
    if (window_.tb_Mandante.isEmpty())
        return;
    // vTag / 10 - 1, clamped: 10 gives the base list (index 0) and 50 gives index 4.
    const PriceList list = PriceList(std::clamp(window_.vTag / 10 - 1, 0, kPriceLists - 1));
    // Idmand is read before the file dialog opens, so the export uses the principal that was
    // current when the item was chosen.
    const qint64 idMand = window_.tb_Mandante.field(QStringLiteral("Idmand")).asInteger();
    saveWorkbook(QStringLiteral("Esporta ") + priceListName(list), priceListWorkbookName(list),
                 [this, idMand, list](const QString& path) { return exportPriceList(dm_.cnTarsello(), idMand, list, path); });
}

} // namespace principals
