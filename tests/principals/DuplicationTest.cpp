/*
 * Checks copying one principal's articles onto other principals, first through PriceListCopy and
 * then through the TDuplica_listini dialog. The fixture builds on BulkFixture, whose principal
 * moda is the source, and gives moda's A001 offer, stock, picture and discount values. It then
 * creates two targets: T1, which already holds A002 in the same season, A002 in another season and
 * its own Z900, and T2, which holds nothing. articlesOf reads whole article rows in code and
 * season order, so a target and the source can be compared row by row, while messages and their
 * scripted answers go through the context's fakes.
 */
#include "BulkFixture.h"
#include "principals/Duplica_ListiniU.h"
#include "principals/PriceListDuplication.h"
#include "principals/PrincipalsWindows.h"
#include "shell/FrameUtilityU.h"
#include "widgets/DbGrid.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

using namespace principals;
using namespace bulk_tests;
using platform::MessageAnswer;

namespace {

class Duplication : public BulkFixture {
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        // Filling the offer, stock, picture and discount columns of A001 lets the whole-row
        // comparisons show that these columns are copied too.
        c.db().exec(QStringLiteral("UPDATE Articoli SET PrezzoOfferta = 1.5, IniOfferta = '2019-09-01', FinOfferta = '2019-09-30', "
                                   "Giacenza = 7, ImmagineArt = '/foto/a.jpg', Sconto1 = 5 WHERE CodiceArticolo = 'A001'"));
        target = createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("T1")},
                                          {QStringLiteral("RagioneSociale"), QStringLiteral("Bottega Spa")}});
        second = createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("T2")},
                                          {QStringLiteral("RagioneSociale"), QStringLiteral("Alfa Srl")}});
        // The target already has A002 of the same season (other values), A002 of another season and one of its own.
        add(QStringLiteral("A002"), kPE, kCucina, 99, 4, target);
        add(QStringLiteral("A002"), kAI, kCasa, 98, 4, target);
        add(QStringLiteral("Z900"), kPE, kCasa, 5, 22, target);
        // Stock 50 and a null category make the target's same-season A002 differ from the source,
        // so the later comparison shows that the update replaced them.
        c.db().exec(QStringLiteral("UPDATE Articoli SET Giacenza = 50, Categoria = NULL WHERE IdMand = ? AND CodiceArticolo = 'A002' "
                                   "AND Stagione = ?"),
                    {target, kPE});
    }

    // Every article of a principal, every column but the key, by code and season.
    std::vector<QVariantList> articlesOf(qint64 idMand, bool withKey = false)
    {
        // With withKey the IdArticolo column comes first, which lets a second copy be checked to
        // update rows in place instead of giving them new keys.
        return c.db()
            .query(QString(QStringLiteral("SELECT ") + (withKey ? QStringLiteral("IdArticolo, ") : QString())
                           + QStringLiteral("CodiceArticolo, Stagione, DesArticolo, PrezzoUnitario, Prz_L4, Categoria, AliquotaIVA, "
                                            "PrezzoOfferta, IniOfferta, FinOfferta, Giacenza, ImmagineArt, Sconto1, ProvvProdotto, UM "
                                            "FROM Articoli WHERE IdMand = ? ORDER BY CodiceArticolo, Stagione")),
                   {idMand})
            .rows;
    }

    // Ids of T1 and T2, set in SetUp.
    qint64 target = 0;
    qint64 second = 0;
};

} // namespace

TEST_F(Duplication, OverwritesTheSameCodeAndSeasonAddsTheRestAndKeepsTheOthers)
{
    PriceListCopy copy(c.db(), moda);
    // The source has five articles, which is also the length of the progress sequence expected
    // below.
    EXPECT_EQ(copy.articleCount(), 5);
    std::vector<int> progress;
    // Of the five source articles only A002 of season kPE already exists on the target, so one
    // update and four inserts; the progress callback gets the running count after each article.
    const CopyResult first = copy.DuplicaSuDitta(target, [&](int done) { progress.push_back(done); });
    EXPECT_EQ(first.updated, 1);
    EXPECT_EQ(first.inserted, 4);
    EXPECT_EQ(first.failed, 0);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 5}));

    const std::vector<QVariantList> source = articlesOf(moda);
    std::vector<QVariantList> copied = articlesOf(target);
    // Seven rows: the five copied ones plus the target's A002 of the other season and Z900.
    ASSERT_EQ(copied.size(), 7u);
    // A002/AI (the target's own season) and Z900 stay; the rest is the source, field by field.
    EXPECT_EQ(copied.at(2).at(3).toDouble(), 98);
    EXPECT_EQ(copied.at(6).at(0).toString(), QStringLiteral("Z900"));
    // The higher index is erased first so that index 2 still points at the same row afterwards.
    copied.erase(copied.begin() + 6);
    copied.erase(copied.begin() + 2);
    EXPECT_EQ(copied, source);   // empty values included: the copy of A003 has no price either

    // Twice gives the same rows, keys included.
    const std::vector<QVariantList> once = articlesOf(target, true);
    // Now all five codes and seasons exist on the target, so every article is an update and the
    // keys read before must come back unchanged.
    const CopyResult again = PriceListCopy(c.db(), moda).DuplicaSuDitta(target);
    EXPECT_EQ(again.updated, 5);
    EXPECT_EQ(again.inserted, 0);
    EXPECT_EQ(articlesOf(target, true), once);
    // The source rows stay as they were after both copies.
    EXPECT_EQ(articlesOf(moda), source);
}

TEST_F(Duplication, AnArticleTheTargetRefusesIsReportedAndSkipped)
{
    // The trigger aborts any insert of A004, on any principal, with the text rifiutato.
    c.db().exec(QStringLiteral("CREATE TRIGGER NoA004 BEFORE INSERT ON Articoli WHEN NEW.CodiceArticolo = 'A004' "
                               "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
    std::vector<CopyFailure> failures;
    // T2 has no articles, so all five are inserts: four succeed and the refused one reaches the
    // failure callback with its code and the database error text.
    const CopyResult r = PriceListCopy(c.db(), moda).DuplicaSuDitta(second, {}, [&](const CopyFailure& f) { failures.push_back(f); });
    EXPECT_EQ(r.inserted, 4);
    EXPECT_EQ(r.failed, 1);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, QStringLiteral("A004"));
    EXPECT_TRUE(failures[0].error.contains(QStringLiteral("rifiutato")));
    EXPECT_EQ(articlesOf(second).size(), 4u);
    // No transaction is left open after the failed insert.
    EXPECT_EQ(c.db().transactionDepth(), 0);

    // The dialog says so for each article, and does not end with a success.
    TDuplica_listini d(c.dm());
    // Source moda with both other principals ticked: A004 fails once on each target, giving two
    // error messages, and the closing message is a warning rather than the success text.
    d.CB_Ditta->setCurrentIndex(d.CB_Ditta->findText(QStringLiteral("Moda Srl")));
    d.sourceChosen();
    d.Grid_Ditte->toggleAllRows();
    c.fakes.messages.shown.clear();
    d.Btn_Duplica->click();
    const QStringList texts = c.fakes.messages.texts();
    EXPECT_EQ(texts.count(QStringLiteral("Impossibile inserire in ARTICOLI")), 2);   // one per target
    EXPECT_EQ(texts.last(), QStringLiteral("Duplica terminata, ma alcuni articoli non sono stati copiati."));
    EXPECT_EQ(c.fakes.messages.shown.back().icon, platform::MessageIcon::Warning);
}

TEST_F(Duplication, TheDialogAsksForASourceConfirmsAndCopiesOntoTheTickedPrincipals)
{
    TDuplica_listini d(c.dm());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Duplica Listini"));
    // The dialog is expected to have no close button.
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    // Before a source is chosen the list holds all three principals: moda, T1 and T2.
    EXPECT_EQ(d.Qry_ElencoDitte.recordCount(), 3);
    d.Btn_Duplica->click();
    // With no source chosen the button only asks for one, with a question icon.
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Mancano i dati della ditta da cui duplicare il listino.")});
    EXPECT_EQ(c.fakes.messages.shown.back().icon, platform::MessageIcon::Question);

    d.CB_Ditta->setCurrentIndex(d.CB_Ditta->findText(QStringLiteral("Moda Srl")));
    emit d.CB_Ditta->activated(d.CB_Ditta->currentIndex());
    ASSERT_EQ(d.Qry_ElencoDitte.recordCount(), 2);   // the source is no target
    // Column 1 holds the company name; Alfa Srl, that is T2, is row 0.
    EXPECT_EQ(d.Qry_ElencoDitte.valueAt(0, 1).toString(), QStringLiteral("Alfa Srl"));

    // No: nothing happens. Yes with no target: "Selezionarla ora ?", Yes stays.
    c.fakes.messages.shown.clear();
    // Two clicks use three answers in order: No for the first confirmation, then Yes for the
    // second confirmation and Yes for the empty-selection question.
    c.fakes.messages.answers = {MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::Yes};
    QSignalSpy finished(&d, &QDialog::finished);
    d.Btn_Duplica->click();
    d.Btn_Duplica->click();
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Nessun Ditta selezionata.\r\nSelezionarla ora ? "));
    EXPECT_EQ(finished.count(), 0);

    // With every row ticked and one Yes, the copy runs on both targets and the dialog finishes
    // once with the success text.
    d.Grid_Ditte->toggleAllRows();
    c.fakes.messages.shown.clear();
    c.fakes.messages.answers = {MessageAnswer::Yes};
    d.Btn_Duplica->click();
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Duplica terminata con successo."));
    EXPECT_EQ(finished.count(), 1);
    // T2 ends up with exactly the source rows, and T1 with seven, as in the first test.
    EXPECT_EQ(articlesOf(second), articlesOf(moda));
    EXPECT_EQ(articlesOf(target).size(), 7u);
}

TEST_F(Duplication, ASourceWithoutArticlesLeavesTheTargetsAsTheyAre)
{
    // Alfa Srl (T2) has no articles; the other two principals are ticked and their rows, keys
    // included, must not change while the dialog still reports success.
    const std::vector<QVariantList> before = articlesOf(target, true);
    TDuplica_listini d(c.dm());
    d.CB_Ditta->setCurrentIndex(d.CB_Ditta->findText(QStringLiteral("Alfa Srl")));
    emit d.CB_Ditta->activated(d.CB_Ditta->currentIndex());
    d.Grid_Ditte->toggleAllRows();
    d.Btn_Duplica->click();
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Duplica terminata con successo."));
    EXPECT_EQ(articlesOf(target, true), before);
}

TEST_F(Duplication, TheUtilityFrameOpensIt)
{
    // The windows are registered before the frame's button is expected to open the dialog by
    // class.
    registerPrincipalsWindows(c.dm().windows());
    shell::TFrameUtility frame(c.dm());
    frame.B_DupListini->click();
    EXPECT_EQ(c.fakes.windows.modalClasses(), QStringList{QStringLiteral("principals::TDuplica_listini")});
}
