/*
 * Exercises the order print menu end to end: each test opens the menu of one fixture order through
 * the same call the order window uses, presses an entry by its object name, and checks what came
 * out, whether a report preview saved to PDF and read back as text, a mail, a message or another
 * modal window. The fake window layer answers every modal dialog through onModal, so choose
 * installs a handler before each opening and removes it afterwards. The principal's
 * size-and-colour flag is switched before the menu is opened, since several entries depend on it.
 */
#include "OrderFixture.h"
#include "app/WindowRegistry.h"
#include "common/PdfText.h"
#include "orders/MenuStampeU.h"
#include "orders/OrderDocumentWindows.h"
#include "reports/ReportPreview.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using orders_test::OrderFixture;

namespace {

class PrintMenu : public OrderFixture {
protected:
    // The order gets one line of A1 at 2 and 45, the source of the 90,00 taxable total that the
    // print cases look for; both mail addresses feed the offer mail test.
    void SetUp() override
    {
        OrderFixture::SetUp();
        orders::registerOrderDocumentWindows(c.dm().windows());
        db().exec(QStringLiteral("UPDATE Mandante SET EMail = 'ordini@dittauno.it' WHERE Idmand = ?"), {idMand});
        db().exec(QStringLiteral("UPDATE Cliente SET EMail = 'bar@centrale.it' WHERE IdCliente = ?"), {idCli});
        article(QStringLiteral("A1"));
        codOrd = order(12);
        append(codOrd, row(QStringLiteral("A1"), 2, 45));
    }

    // Opens the menu of the order as the order window does and presses the entry `name` (a button, or
    // an action of the sub-menu).
    reports::ReportPreview* choose(const QString& name, bool editing = false)
    {
        reports::ReportPreview* shown = nullptr;
        // Dialogs other than the menu, such as a window an entry opens, are rejected at once so
        // the test never blocks on them.
        c.fakes.windows.onModal = [&](QDialog& dialog) {
            // A window the entry opens comes here too: it is closed at once.
            auto* menu = qobject_cast<orders::TMenuStampe*>(&dialog);
            if (!menu)
                return int(QDialog::Rejected);
            EXPECT_EQ(menu->order(), codOrd);
            if (auto* button = dialog.findChild<QToolButton*>(name))
                button->click();
            else if (auto* action = dialog.findChild<QAction*>(name))
                action->trigger();
            else
                ADD_FAILURE() << "no entry " << name.toStdString();
            // shown stays null when the entry opened no preview, which is how a refusal or a
            // separate window is told apart from a print.
            shown = menu->lastPreview();
            return dialog.result();
        };
        orders::openPrintMenu(c.dm(), &owner, codOrd, editing);
        // The handler captures shown and name by reference; clearing it keeps a later modal from
        // reaching the locals of a finished call.
        c.fakes.windows.onModal = nullptr;
        return shown;
    }

    QString savedPdf(reports::ReportPreview& preview, const QString& name)
    {
        const QString path = QDir(c.dataDir()).filePath(name);
        // The fake save dialog answers savePdf with this path, so the PDF lands where pdfLines
        // then reads it.
        c.fakes.fileDialogs.saveResults.push_back(path);
        EXPECT_TRUE(preview.savePdf().ok);
        return testing_support::pdfLines(path).join(u'\n');
    }

    void sellsSizes(bool sizes)
    {
        db().exec(QStringLiteral("UPDATE Mandante SET Flg_TaglieColori = ? WHERE Idmand = ?"), {sizes ? QStringLiteral("S") : QStringLiteral("N"), idMand});
    }

    QWidget owner;
    qint64 codOrd = 0;
};

} // namespace

TEST_F(PrintMenu, EachEntryOpensItsDocumentInThePreview)
{
    struct Case {
        const char* entry;
        const char* expected;
        const char* absent;
    };
    const Case cases[] = {
        {"StampaOrdinecorrente1", "Totale imponibile : € 90,00", "PREVENTIVO / OFFERTA"},
        {"S3", "Sconto (%)", "€ 45,00"},
        {"S2", "PREVENTIVO / OFFERTA", "Spett.le"},
        {"StampaOrdinecorrenteimponibile1", "Totale imponibile : € 90,00", "Totale ordine IVA comp."},
        {"StampaOrdineconprovvigioni1", "Tot. Provvigione :", "Spett.le : Bar"},
        {"StampaOrdinecorrentecostiIvati1", "Totale ordine IVA Comp. : € 109,80", "Totale imponibile"},
        {"ReportTGC", "Costo Iva escl.", "Costo Iva incl."},
        {"StampaOrdinecorrente1", "Totale ordine IVA comp.: € 109,80", "Per accettazione"},
    };
    // n numbers the files stampa1.pdf onward, so no case can read a PDF written by an earlier one.
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        // Only the matrix needs a principal with sizes; the flag goes back off for the other
        // entries, including the last case, which repeats the first entry after the matrix.
        sellsSizes(QString::fromUtf8(k.entry) == QLatin1String("ReportTGC"));
        reports::ReportPreview* preview = choose(QString::fromUtf8(k.entry));
        ASSERT_NE(preview, nullptr);
        const QString text = savedPdf(*preview, QStringLiteral("stampa%1.pdf").arg(++n));
        EXPECT_TRUE(text.contains(QString::fromUtf8(k.expected))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromUtf8(k.absent))) << text.toStdString();
        preview->close();
    }
    // A refusal would show up here as a message as well as a null preview.
    EXPECT_TRUE(c.fakes.messages.shown.empty());
}

TEST_F(PrintMenu, TheOfferIsMailedToTheClientAsAPdfNamedAfterIt)
{
    reports::ReportPreview* preview = choose(QStringLiteral("S2"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->sendEmail().ok);
    ASSERT_EQ(c.fakes.mail.sent.size(), 1u);
    const platform::MailMessage& mail = c.fakes.mail.sent[0];
    EXPECT_EQ(mail.to, QStringList{QStringLiteral("bar@centrale.it")});
    EXPECT_EQ(mail.subject, QStringLiteral("Offerta n° 12 del 12/09/2019"));
    ASSERT_EQ(mail.attachments.size(), 1);
    // The subject keeps the slashes of the date, while the attachment name has dashes in their
    // place.
    EXPECT_EQ(QFileInfo(mail.attachments[0]).fileName(), QStringLiteral("Offerta n° 12 del 12-09-2019.pdf"));
}

// The size and colour prints are offered only for an order of a principal with sizes and colours.
TEST_F(PrintMenu, TheSizeAndColourPrintsOnlyForAPrincipalWithSizes)
{
    for (const bool sizes : {false, true}) {
        sellsSizes(sizes);
        driveModal<orders::TMenuStampe>([&](orders::TMenuStampe& dialog) {
            orders::TMenuStampe* menu = &dialog;
            auto* grid = menu->findChild<QToolButton*>(QStringLiteral("ReportTGC"));
            // A disabled button ignores click(), so with no sizes the click below opens no
            // preview.
            EXPECT_EQ(grid->isEnabled(), sizes);
            for (const char* name : {"MultiTGIVAIncl", "MultiTGIVAEscl"})
                EXPECT_EQ(menu->findChild<QAction*>(QString::fromLatin1(name))->isEnabled(), sizes) << name;
            EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("MultiOrdStnd"))->isEnabled());
            grid->click();
            EXPECT_EQ(menu->lastPreview() != nullptr, sizes);
            if (menu->lastPreview())
                menu->lastPreview()->close();
            return dialog.result();
        });
        orders::openPrintMenu(c.dm(), &owner, codOrd, false);
    }
    // driven counts the menus handled by driveModal: two means one opening per flag value.
    EXPECT_EQ(driven, 2);
    c.fakes.windows.onModal = nullptr;
}

TEST_F(PrintMenu, RefusalsEditingMatrixAndWindowsOfOtherAreas)
{
    sellsSizes(true);
    // The order being edited: the entries that print it refuse; the matrix does not ask.
    EXPECT_EQ(choose(QStringLiteral("StampaOrdinecorrente1"), true), nullptr);
    EXPECT_EQ(choose(QStringLiteral("StampaOrdinecorrentecostiIvati1"), true), nullptr);
    EXPECT_EQ(c.fakes.messages.texts(),
              QStringList(2, QStringLiteral("Terminare prima le modifiche.")));
    // The matrix entry does not check the editing flag and still opens its preview.
    EXPECT_NE(choose(QStringLiteral("ReportTGC"), true), nullptr);

    // Fourteen sizes of one article and colour: the matrix is refused with its message, nothing opens.
    c.fakes.messages.shown.clear();
    // Sizes 36 to 49 on one colour make fourteen distinct sizes, one more than the thirteen the
    // message names.
    for (int i = 0; i < 14; ++i) {
        orders::NewOrderRow r = row(QStringLiteral("A1"), 1, 10);
        r.tgColore = QString::number(36 + i) + QStringLiteral(" / Nero");
        append(codOrd, r);
    }
    EXPECT_EQ(choose(QStringLiteral("ReportTGC")), nullptr);
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Error);
    EXPECT_TRUE(c.fakes.messages.shown[0].text.startsWith(QStringLiteral("Sono state utilizzate più di 13 Taglie/misure")));
    EXPECT_TRUE(c.fakes.messages.shown[0].text.endsWith(QStringLiteral("al assistenza@corvalto.it")));

    // The multiple prints and the fulfilment report are windows of their own, opened by name.
    c.fakes.messages.shown.clear();
    c.fakes.windows.modal.clear();
    // These entries open a window instead of a preview, so choose returns null for each.
    for (const char* entry : {"MultiOrdStnd", "MultiTGIVAIncl", "MultiTGIVAEscl", "RapportoEvaso"})
        EXPECT_EQ(choose(QString::fromUtf8(entry)), nullptr);
    // Each choice shows the menu first; the fourth shows only the menu, and the registry's
    // not-available message stands for its window.
    EXPECT_EQ(c.fakes.windows.modalClasses(),
              (QStringList{QStringLiteral("orders::TMenuStampe"), QStringLiteral("orders::TStampaOrdMultiStnd"),
                           QStringLiteral("orders::TMenuStampe"), QStringLiteral("orders::TStampaOrdMultiTGCol"),
                           QStringLiteral("orders::TMenuStampe"), QStringLiteral("orders::TStampaOrdMultiTGCol2"),
                           QStringLiteral("orders::TMenuStampe")}));
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{app::WindowRegistry::notAvailableMessage({})});
}
