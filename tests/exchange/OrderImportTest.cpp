#include "common/TestDatabase.h"
#include "exchange/ExchangeFixture.h"
#include "exchange/OrderExchangeLayout.h"
#include "exchange/OrderExport.h"
#include "exchange/OrderImport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A value as the files can carry it: no difference between null and empty, nor between null and 0,
// blanks around a text dropped, numbers by value, dates without the time of day.
QString comparable(const QString& field, const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toDouble() == 0 ? QString() : QString::number(v.toDouble(), 'g', 15);
    const QString text = v.toString().trimmed();
    return field.startsWith(QLatin1String("Data")) ? text.left(10) : text;
}

// The rows of a query, each as "field=value" texts, sorted.
QStringList rows(db::Database& db, const QString& sql)
{
    const db::QueryResult r = db.query(sql);
    QStringList out;
    for (const QVariantList& row : r.rows) {
        QStringList cells;
        for (int i = 0; i < r.columns.size(); ++i)
            cells << r.columns[i] + QLatin1Char('=') + comparable(r.columns[i], row[i]);
        out << cells.join(QStringLiteral("; "));
    }
    out.sort();
    return out;
}

const QString kHeaders = QStringLiteral(
    "SELECT M.CodDitta, M.RagioneSociale AS Ditta, M.Indirizzo AS DInd, M.Cap AS DCap, M.\"Località\" AS DLoc, M.Prov AS DProv, "
    "M.Naz AS DNaz, M.Tel AS DTel, M.Cell AS DCell, M.Fax AS DFax, M.PartitaIVA AS DPIva, M.CodFiscale AS DCF, M.EMail AS DMail, "
    "C.CodCli, C.RagioneSociale, C.Indirizzo, C.Cap, C.\"Località\", C.Prov, C.Naz, C.Tel, C.Cell, C.Fax, C.PartitaIVA, "
    "C.CodiceFiscale, C.EMail, C.Zona, C.Banca, C.AgBanca, C.IBANCli, C.BIC, TC.DesTipoCliente, D.Destinaz, D.DestInd, D.DestCAP, "
    "D.DestLoc, D.DestProv, S.SubAgente, T.DataOrd, T.DataCons, T.ScontoCli, T.Annotazioni, T.FlagPreventivo, T.NOrd_Ditta, "
    "T.DataTrasm, T.FlagInviato, T.Pagamento, T.CodSubAge, T.RifOrdDitta, T.DocAllegato, T.Sc1Cli, T.Sc2Cli, T.Sc3Cli, "
    "T.Ind_Omaggio, T.D_SCFin, T.P_SCFin, T.Note_Piede, T.Flg_Contab, T.IdTrasp, T.Trasporto, T.CostoTrasporto, "
    "T.CostoTrasportoIvato FROM TestaOrdine T JOIN Mandante M ON T.IdMand = M.Idmand JOIN Cliente C ON T.IdCli = C.IdCliente "
    "LEFT JOIN TipoCliente TC ON C.IdTipoCliente = TC.IdTipoCliente LEFT JOIN DestCliente D ON T.IdDest = D.IdDest "
    "LEFT JOIN SubRivova S ON T.CodSubAge = S.CodSubAgente");

const QString kLines = QStringLiteral(
    "SELECT M.CodDitta, T.DataOrd, T.NOrd_Ditta, R.CodArt, R.Qta, R.Sc1, R.Sc2, R.Sc3, R.Sc4, R.UnMis, R.PrzUn, R.TotArt, R.AliIVA, "
    "R.TotArtIvato, R.PrzListino, R.PrzOfferta, R.FlagOfferta, R.ScontoProv, R.DiffProvv, R.TotProvv, R.ProvvDitta, R.FlagPeso, "
    "R.PesoProdotto, R.TGColore, R.Nota_Art, R.FlagSC, R.ProvvAge, R.TotProvvAge, R.Stagione, R.QtaEvasa, R.FlagConf, R.TotArtE, "
    "R.AccisaArt, R.TotAccisaArt, R.TotAccisaArtIvato, R.UniRiga, R.TotProvvE, R.TotProvvEAge, (R.IdMand = T.IdMand) AS SameIdMand "
    "FROM RigheOrdine R JOIN TestaOrdine T ON R.CodOrd = T.CodOrd JOIN Mandante M ON T.IdMand = M.Idmand");

// Everything an import may write, as it stands.
QStringList everything(db::Database& db)
{
    QStringList all;
    for (const char* table : {"TestaOrdine", "RigheOrdine", "Mandante", "Cliente", "TipoCliente", "DestCliente", "SubRivova",
                              "SubRivova_Ditte", "TipoScadenze", "ScontiFinanziari", "Progressivi", "Articoli"})
        all << QString::fromLatin1(table) << rows(db, QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
    return all;
}

class OrderImport : public ::testing::Test {
protected:
    QString folder() const { return files.path(); }
    QString path(const QString& name) const { return QDir(folder()).filePath(name); }

    void exportBoth()
    {
        exchange_test::OrderFixture f = exchange_test::fillOrders(source.db());
        const exchange::ExportResult r =
            exchange::exportOrders(source.db(), folder(), {QDate(2019, 1, 1), QDate(2019, 12, 31), false, {f.fullOrder, f.plainOrder}});
        ASSERT_TRUE(r.ok) << r.technical.toStdString();
    }

    void write(const QString& name, const QString& text)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    QString read(const QString& name)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }

    exchange::OrderImportReport run(const exchange::OrderImportOptions& options = {})
    {
        return exchange::importOrders(target.db(), folder(), options);
    }

    testing_support::TestDatabase source;
    testing_support::TestDatabase target;
    QTemporaryDir files;
};

} // namespace

// The orders arrive whole in an empty installation: every value the files carry, the masters found or
// added by their natural keys; a second import of the same files changes nothing.
TEST_F(OrderImport, RoundTripIntoAnEmptyDatabaseIsExactAndIdempotent)
{
    exportBoth();
    const exchange::OrderImportReport first = run();
    EXPECT_TRUE(first.failure.isEmpty()) << first.failure.toStdString();
    EXPECT_EQ(first.headersImported, 2);
    EXPECT_EQ(first.linesImported, 4);
    EXPECT_EQ(first.log.last(), QStringLiteral("Ordini importati: 2, righe importate: 4 (aggiunte: 4, aggiornate: 0, invariate: 0)."));
    EXPECT_EQ(first.log[first.log.size() - 2], QStringLiteral("Importazione Completata con Successo."));

    EXPECT_EQ(rows(target.db(), kHeaders), rows(source.db(), kHeaders));
    EXPECT_EQ(rows(target.db(), kLines), rows(source.db(), kLines));
    // Keys of this installation: the counter's, and no sub-agent is NULL.
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT group_concat(CodOrd) FROM TestaOrdine")).toString(), QStringLiteral("1,2"));
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT PrgOrd FROM Progressivi")).toInt(), 2);
    EXPECT_TRUE(target->scalar(QStringLiteral("SELECT CodSubAge FROM TestaOrdine WHERE NOrd_Ditta = 13")).isNull());
    // A client without type gets none; a new sub-agent his rate of 0 at the principal; no payment term
    // or sub-agent from "--".
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT count(*) FROM TipoCliente")).toInt(), 1);
    EXPECT_TRUE(target->scalar(QStringLiteral("SELECT IdTipoCliente FROM Cliente WHERE CodCli = 'C002'")).isNull());
    EXPECT_EQ(rows(target.db(), QStringLiteral("SELECT CodSubAgente, IdMand, ProvDitta, ProvDittaVelina FROM SubRivova_Ditte")),
              QStringList{QStringLiteral("CodSubAgente=SA1; IdMand=1; ProvDitta=; ProvDittaVelina=")});
    EXPECT_EQ(rows(target.db(), QStringLiteral("SELECT Scadenza FROM TipoScadenze")), QStringList{QStringLiteral("Scadenza=RB 60 gg")});
    EXPECT_EQ(rows(target.db(), QStringLiteral("SELECT D_ScontoFin, P_ScontoFin FROM ScontiFinanziari")),
              QStringList{QStringLiteral("D_ScontoFin=Sconto cassa; P_ScontoFin=3")});
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT count(*) FROM SubRivova")).toInt(), 1);
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT IdDest FROM TestaOrdine WHERE NOrd_Ditta = 13")).toInt(), 0);

    const QStringList before = everything(target.db());
    const int changesBefore = target->scalar(QStringLiteral("SELECT total_changes()")).toInt();
    const exchange::OrderImportReport second = run();
    EXPECT_TRUE(second.failure.isEmpty()) << second.failure.toStdString();
    EXPECT_EQ(everything(target.db()), before);
    // Not a row is rewritten: records that hold every value already are left as they are.
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT total_changes()")).toInt(), changesBefore);

    // No note and no colour here against the file's empty ones: the same values, nothing rewritten.
    target->exec(QStringLiteral("UPDATE RigheOrdine SET TGColore = NULL WHERE coalesce(TGColore, '') = ''"));
    target->exec(QStringLiteral("UPDATE RigheOrdine SET Nota_Art = NULL WHERE coalesce(Nota_Art, '') = ''"));
    ASSERT_GT(target->scalar(QStringLiteral("SELECT count(*) FROM RigheOrdine WHERE TGColore IS NULL")).toInt(), 0);
    const int changesAfterNulls = target->scalar(QStringLiteral("SELECT total_changes()")).toInt();
    EXPECT_TRUE(run().failure.isEmpty());
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT total_changes()")).toInt(), changesAfterNulls);
}

// A line whose quantity changed on the other side is updated in place; an existing order keeps its
// client; a line of an order that is not here is skipped and named, and the log does not end in success.
TEST_F(OrderImport, KnownLinesAreUpdatedAndOrphanLinesSkipped)
{
    exportBoth();
    ASSERT_TRUE(run().failure.isEmpty());
    target->exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C009', 'Altro')"));

    QString heads = read(QStringLiteral("Qry_Testa.xml"));
    write(QStringLiteral("Qry_Testa.xml"), heads.replace(QStringLiteral("<CliCodice>C002</CliCodice>"), QStringLiteral("<CliCodice>C009</CliCodice>")));
    QString lines = read(QStringLiteral("Qry_Righe.xml"));
    lines.replace(QStringLiteral("<Qta>12</Qta>"), QStringLiteral("<Qta>14</Qta>"));
    lines.replace(QStringLiteral("<Nota_Art>Nota &amp; co.</Nota_Art>"), QStringLiteral("<Nota_Art>NOTA &amp; CO.</Nota_Art>"));
    // The last line moves to an order number that does not exist here.
    const qsizetype last = lines.lastIndexOf(QStringLiteral("<NOrd_Ditta>13</NOrd_Ditta>"));
    lines.replace(last, 27, QStringLiteral("<NOrd_Ditta>99</NOrd_Ditta>"));
    write(QStringLiteral("Qry_Righe.xml"), lines);

    const exchange::OrderImportReport r = run();
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT Qta FROM RigheOrdine WHERE UniRiga = 1045")).toDouble(), 14);
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT Nota_Art FROM RigheOrdine WHERE UniRiga = 1045")).toString(), QStringLiteral("NOTA & CO."));
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT count(*) FROM RigheOrdine")).toInt(), 4);
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT C.CodCli FROM TestaOrdine T JOIN Cliente C ON T.IdCli = C.IdCliente WHERE NOrd_Ditta = 13"))
                  .toString(),
              QStringLiteral("C002"));
    EXPECT_EQ(r.refusedLines, std::vector<int>{4});
    EXPECT_TRUE(r.log.join(QLatin1Char('\n')).contains(QStringLiteral("Riga non importata: l'ordine n° 99 del 07/03/2019 della ditta ALFA non è presente")));
    EXPECT_NE(r.log.last(), QStringLiteral("Importazione Completata con Successo."));
    EXPECT_FALSE(r.log.contains(QStringLiteral("Importazione Completata con Successo.")));
    EXPECT_TRUE(r.failure.contains(QStringLiteral("Qry_Righe.xml non importati: record no. 4.")));
}

// Values changed here since the last import are written back from the files column by column, each in
// its own column, whichever columns they are; the rest of the row stays as it is, and the order totals
// follow the lines and the client discounts.
TEST_F(OrderImport, ValuesChangedHereAreWrittenBackFromTheFiles)
{
    exportBoth();
    ASSERT_TRUE(run().failure.isEmpty());
    // Every value with its type, as stored.
    const auto exactly = [this]() -> QStringList {
        QStringList all;
        for (const char* table : {"TestaOrdine", "RigheOrdine", "TotaliOrdine"}) {
            const db::QueryResult r = target->query(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
            for (const QVariantList& row : r.rows) {
                QStringList cells;
                for (const QVariant& v : row)
                    cells << QString::fromLatin1(v.typeName()) + QLatin1Char(':')
                                 + (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString());
                all << QString::fromLatin1(table) + QLatin1Char(' ') + cells.join(QLatin1Char('|'));
            }
        }
        return all;
    };
    const QStringList imported = exactly();

    const char* const changes[] = {
        "UPDATE RigheOrdine SET Qta = Qta + 1 WHERE UniRiga = 1045",
        "UPDATE RigheOrdine SET TotArt = TotArt + 0.5, FlagSC = 'N', Nota_Art = 'altra' WHERE UniRiga = 77",
        "UPDATE RigheOrdine SET CodArt = lower(CodArt), TGColore = 'xx', IdMand = 99 WHERE UniRiga = 5",
        "UPDATE RigheOrdine SET TotProvvEAge = 1, Sc1 = NULL WHERE UniRiga = 0",
        "UPDATE TestaOrdine SET DataCons = '2001-01-01', Sc1Cli = 50, CostoTrasportoIvato = 0 WHERE NOrd_Ditta = 12",
        "UPDATE TestaOrdine SET Annotazioni = 'scritta qui', FlagInviato = 's' WHERE NOrd_Ditta = 13",
    };
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        target->exec(QString::fromLatin1(change));
        ASSERT_NE(exactly(), imported);
        const exchange::OrderImportReport r = run();
        EXPECT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();
        EXPECT_EQ(exactly(), imported);
    }
    // Several records changed at once.
    target->exec(QString::fromLatin1(changes[0]));
    target->exec(QString::fromLatin1(changes[4]));
    ASSERT_TRUE(run().failure.isEmpty());
    EXPECT_EQ(exactly(), imported);
}

// Records that do not fit are refused by number before anything of theirs is written; an unreadable
// file writes nothing of the pair and is named.
TEST_F(OrderImport, RecordsThatDoNotFitAreRefusedWithTheDatabaseUntouched)
{
    exportBoth();
    const QString heads = read(QStringLiteral("Qry_Testa.xml"));
    const QString lines = read(QStringLiteral("Qry_Righe.xml"));
    const QStringList empty = everything(target.db());

    const struct {
        const char* what;
        QString headers;
        QString lines;
        QString reason;
    } cases[] = {
        {"a value missing", QString(heads).replace(QStringLiteral("<CliZona>Nord</CliZona>"), QString()), lines,
         QStringLiteral("il record ha 66 valori invece di 67.")},
        {"a text too long", QString(heads).replace(QStringLiteral(">C001<"), QStringLiteral(">C0010000000<")), lines,
         QStringLiteral("il campo CodCli ammette al massimo 10 caratteri, il valore ne ha 11.")},
        {"a decimal with a point", QString(heads).replace(QStringLiteral("<Sc3Cli>2,5</Sc3Cli>"), QStringLiteral("<Sc3Cli>2.5</Sc3Cli>")), lines,
         QStringLiteral("il campo Sc3Cli richiede un numero, non \"2.5\".")},
        {"an order date missing", QString(heads).replace(QStringLiteral("<DataOrd>05/03/2019</DataOrd>"), QStringLiteral("<DataOrd>--</DataOrd>")),
         lines, QStringLiteral("manca il valore del campo DataOrd.")},
        {"a date that is not one", QString(heads).replace(QStringLiteral("<DataOrd>05/03/2019</DataOrd>"), QStringLiteral("<DataOrd>31/02/2019</DataOrd>")),
         lines, QStringLiteral("il campo DataOrd richiede una data (gg/mm/aaaa), non \"31/02/2019\".")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        write(QStringLiteral("Qry_Testa.xml"), k.headers);
        // Only the first order's header is wrong: its lines find no order, the second order goes in.
        write(QStringLiteral("Qry_Righe.xml"), k.lines);
        exchange::OrderImportReport r = run();
        EXPECT_EQ(r.refusedHeaders, std::vector<int>{1});
        EXPECT_TRUE(r.log.contains(QStringLiteral("Errore durante aggiornamento..... Riprovare .....! ") + k.reason))
            << r.log.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(r.technical, QStringList{QStringLiteral("Qry_Testa.xml, record no. 1: ") + k.reason});
        EXPECT_EQ(target->scalar(QStringLiteral("SELECT group_concat(NOrd_Ditta) FROM TestaOrdine")).toString(), QStringLiteral("13"));
        EXPECT_EQ(target->scalar(QStringLiteral("SELECT count(*) FROM Mandante")).toInt(), 1);
        EXPECT_FALSE(r.log.contains(QStringLiteral("Importazione Completata con Successo.")));
        EXPECT_FALSE(r.failure.isEmpty());
        target->execScript(QStringLiteral("DELETE FROM RigheOrdine; DELETE FROM TestaOrdine; DELETE FROM SubRivova_Ditte; DELETE FROM SubRivova; "
                                          "DELETE FROM Mandante; DELETE FROM Cliente; DELETE FROM TipoCliente; DELETE FROM DestCliente; "
                                          "DELETE FROM TipoScadenze; DELETE FROM ScontiFinanziari; DELETE FROM Articoli; "
                                          "UPDATE Progressivi SET PrgOrd = 0"));
    }

    // A line with a decimal VAT rate is read as it is.
    write(QStringLiteral("Qry_Testa.xml"), heads);
    write(QStringLiteral("Qry_Righe.xml"), lines);
    ASSERT_TRUE(run().failure.isEmpty());
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT AliIVA FROM RigheOrdine WHERE CodArt = 'A-20' AND UniRiga = 0")).toDouble(), 10.5);
    target->execScript(QStringLiteral("DELETE FROM RigheOrdine; DELETE FROM TestaOrdine; DELETE FROM SubRivova_Ditte; DELETE FROM SubRivova; "
                                      "DELETE FROM Mandante; DELETE FROM Cliente; DELETE FROM TipoCliente; DELETE FROM DestCliente; "
                                      "DELETE FROM TipoScadenze; DELETE FROM ScontiFinanziari; DELETE FROM Articoli; "
                                      "UPDATE Progressivi SET PrgOrd = 0"));

    // A bad line file stops the pair: the good header file is not written either. After the document
    // element only blanks, comments and processing instructions may follow, also past the first 64 KiB.
    auto pastItsFirstPiece = [&](const QString& tail) -> QString {
        const qsizetype end = lines.lastIndexOf(QStringLiteral("</Qry_Righe>")) + 12;
        return lines.left(end - 12) + QString(65536 - lines.left(end).toUtf8().size(), u' ') + lines.mid(end - 12) + tail;
    };
    const struct {
        const char* what;
        QString lines;
        QString reason;
    } unreadable[] = {
        {"cut short", lines.left(lines.size() / 2), QStringLiteral("il file non è un documento XML valido")},
        {"a second document past 64 KiB", pastItsFirstPiece(lines.mid(lines.indexOf(QStringLiteral("<Qry_Righe>")))),
         QStringLiteral("il file non è un documento XML valido")},
        {"NUL bytes past 64 KiB", pastItsFirstPiece(QString(2, QChar(0))), QStringLiteral("il file non è un documento XML valido")},
        {"with entities", QStringLiteral("<!DOCTYPE Qry_Righe [<!ENTITY a \"aaaa\">]><Qry_Righe><Records><A>&a;</A></Records></Qry_Righe>"),
         QStringLiteral("il file contiene una DTD")},
    };
    for (const auto& k : unreadable) {
        SCOPED_TRACE(k.what);
        write(QStringLiteral("Qry_Righe.xml"), k.lines);
        const exchange::OrderImportReport r = run();
        EXPECT_TRUE(r.failure.startsWith(QStringLiteral("Il file Qry_Righe.xml non si può leggere: ") + k.reason)) << r.failure.toStdString();
        EXPECT_TRUE(r.failure.endsWith(QStringLiteral("Nessun dato è stato importato.")));
        EXPECT_EQ(everything(target.db()), empty);
    }
}

// The totals of the orders end as the triggers keep them, batch after batch, and the trigger of the
// added rows is there afterwards.
TEST_F(OrderImport, OrderTotalsEndAsTheTriggersKeepThem)
{
    exportBoth();
    const QString trigger = QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = 'RigheOrdine_Totali_Insert'");
    const QString kept = target->scalar(trigger).toString();
    exchange::OrderImportOptions options;
    options.maxLockMilliseconds = 0;   // an order a batch
    ASSERT_TRUE(run(options).failure.isEmpty());
    EXPECT_EQ(target->scalar(trigger).toString(), kept);
    const QStringList totals = rows(target.db(), QStringLiteral("SELECT CodOrd, SommaTotOrdine FROM TotaliOrdine"));
    EXPECT_EQ(totals.size(), 2);
    EXPECT_EQ(totals, rows(target.db(), QStringLiteral("SELECT CodOrd, SommaTotOrdine FROM SommeOrdini")));
    EXPECT_EQ(rows(target.db(), QStringLiteral("SELECT SommaTotOrdine FROM TotaliOrdine")),
              rows(source.db(), QStringLiteral("SELECT SommaTotOrdine FROM TotaliOrdine")));
}

// The two files are checked side by side: when neither can be read the header file is named, as the
// one read first; a bad header file alone stops the pair too.
TEST_F(OrderImport, AnUnreadableHeaderFileIsNamedFirst)
{
    exportBoth();
    const QString lines = read(QStringLiteral("Qry_Righe.xml"));
    const QStringList empty = everything(target.db());
    write(QStringLiteral("Qry_Testa.xml"), QStringLiteral("<Qry_Testa><Records><A>1</A></Records>"));
    for (const QString& lineFile : {lines, lines.left(lines.size() / 2)}) {
        write(QStringLiteral("Qry_Righe.xml"), lineFile);
        const exchange::OrderImportReport r = run();
        EXPECT_TRUE(r.failure.startsWith(QStringLiteral("Il file Qry_Testa.xml non si può leggere: "))) << r.failure.toStdString();
        EXPECT_EQ(everything(target.db()), empty);
    }
}

TEST_F(OrderImport, TheFolderMustHoldBothFiles)
{
    EXPECT_EQ(exchange::checkImportFolder(QString()), QStringLiteral("Indicare una cartella :"));
    write(QStringLiteral("Qry_Testa.xml"), QStringLiteral("<Qry_Testa/>"));
    EXPECT_EQ(exchange::checkImportFolder(folder()), QStringLiteral("Il file Qry_Righe.xml Non Esiste!"));
    QFile::remove(path(QStringLiteral("Qry_Testa.xml")));
    EXPECT_EQ(exchange::checkImportFolder(folder()), QStringLiteral("Il file Qry_Testa.xml Non Esiste!"));
}

// A line key repeated in one file is one line: the later record updates the line the earlier wrote, and
// a second import of the same folder changes nothing.
TEST_F(OrderImport, ALineKeyRepeatedInAFileIsOneLine)
{
    exportBoth();
    QString lines = read(QStringLiteral("Qry_Righe.xml"));
    const qsizetype start = lines.indexOf(QStringLiteral("<Records>"));
    const qsizetype end = lines.indexOf(QStringLiteral("</Records>")) + 10;
    lines.insert(end, lines.mid(start, end - start).replace(QStringLiteral("<Qta>12</Qta>"), QStringLiteral("<Qta>15</Qta>")));
    write(QStringLiteral("Qry_Righe.xml"), lines);
    ASSERT_TRUE(run().failure.isEmpty());
    EXPECT_EQ(rows(target.db(), QStringLiteral("SELECT Qta FROM RigheOrdine WHERE UniRiga = 1045")), QStringList{QStringLiteral("Qta=15")});
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT count(*) FROM RigheOrdine")).toInt(), 4);
    const QStringList before = everything(target.db());
    EXPECT_TRUE(run().failure.isEmpty());
    EXPECT_EQ(everything(target.db()), before);
}

// An order that arrives with a number that another order of its principal holds in the same year is
// refused by its record number, with nothing of it written; its lines find no order.
TEST_F(OrderImport, ANumberTakenInTheYearIsRefused)
{
    exportBoth();
    ASSERT_TRUE(run().failure.isEmpty());
    const QStringList before = everything(target.db());
    QString heads = read(QStringLiteral("Qry_Testa.xml"));
    write(QStringLiteral("Qry_Testa.xml"), heads.replace(QStringLiteral("<DataOrd>05/03/2019</DataOrd>"), QStringLiteral("<DataOrd>06/05/2019</DataOrd>")));
    QString lines = read(QStringLiteral("Qry_Righe.xml"));
    write(QStringLiteral("Qry_Righe.xml"), lines.replace(QStringLiteral("<DataOrd>05/03/2019</DataOrd>"), QStringLiteral("<DataOrd>06/05/2019</DataOrd>")));

    const exchange::OrderImportReport r = run();
    EXPECT_EQ(r.refusedHeaders, std::vector<int>{1});
    EXPECT_EQ(r.refusedLines, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(r.log.contains(QStringLiteral("Errore durante aggiornamento..... Riprovare .....! il n° 12 è già di un altro ordine della "
                                              "ditta ALFA nel 2019: ordine non importato.")))
        << r.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.failure.contains(QStringLiteral("Qry_Testa.xml non importati: record no. 1.")));
    EXPECT_EQ(everything(target.db()), before);
}


// Files this program does not write itself, or writes at its bounds: a CDATA section is text, a long memo
// goes through, a value past any memo is refused; a second import of the same folder changes nothing.
TEST_F(OrderImport, UnusualFilesAreImportedAsTheyMean)
{
    const QString memo = QString(72393, u'n');
    const QString spaced = QStringLiteral("\u00A0RIF-9\u00A0");   // non-breaking spaces are no blanks to trim
    exchange_test::fillOrders(source.db());
    source->exec(QStringLiteral("UPDATE TestaOrdine SET Note_Piede = ?, RifOrdDitta = ? WHERE CodOrd = 101"), {memo, spaced});
    ASSERT_TRUE(exchange::exportOrders(source.db(), folder(), {QDate(2019, 1, 1), QDate(2019, 12, 31), false, {101, 102}}).ok);

    QString heads = read(QStringLiteral("Qry_Testa.xml"));
    heads.replace(QStringLiteral("<Annotazioni>Consegna al mattino</Annotazioni>"),
                  QStringLiteral("<Annotazioni><![CDATA[Consegna <al> ]]>mattino</Annotazioni>"));
    write(QStringLiteral("Qry_Testa.xml"), heads);

    const exchange::OrderImportReport first = run();
    EXPECT_TRUE(first.failure.isEmpty()) << first.failure.toStdString();
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT Annotazioni FROM TestaOrdine WHERE NOrd_Ditta = 12")).toString(),
              QStringLiteral("Consegna <al> mattino"));
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT Note_Piede FROM TestaOrdine WHERE NOrd_Ditta = 12")).toString(), memo);
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT RifOrdDitta FROM TestaOrdine WHERE NOrd_Ditta = 12")).toString(), spaced);
    const QStringList before = everything(target.db());
    EXPECT_TRUE(run().failure.isEmpty());
    EXPECT_EQ(everything(target.db()), before);

    // A value longer than any memo the export writes.
    write(QStringLiteral("Qry_Testa.xml"),
          QString(heads).replace(memo, QString(exchange::kMaxTextLength + 1, u'n')));
    const exchange::OrderImportReport huge = run();
    EXPECT_EQ(huge.failure, QStringLiteral("Il file Qry_Testa.xml non si può leggere: il record no. 1 contiene un valore più lungo di "
                                           "1048576 caratteri.\r\nNessun dato è stato importato."));
    EXPECT_EQ(everything(target.db()), before);
}

// The log keeps the values of the first records and says where it stops doing so.
TEST_F(OrderImport, TheLogSaysWhereItStopsListingRecords)
{
    exportBoth();
    exchange::OrderImportOptions options;
    options.detailedRecords = 1;
    const exchange::OrderImportReport r = run(options);
    EXPECT_TRUE(r.failure.isEmpty());
    EXPECT_TRUE(r.log.contains(QStringLiteral("(Qry_Testa.xml: dal record no. 2 il registro riporta solo i record non importati.)")));
    EXPECT_TRUE(r.log.contains(QStringLiteral("(Qry_Righe.xml: dal record no. 2 il registro riporta solo i record non importati.)")));
    EXPECT_FALSE(r.log.contains(QStringLiteral("=======(Qry_Testa.xml, Record no. :2)")));
}

// A run stopped by a database that another program holds, and its retry: the retry's log ends with what
// the whole import wrote and refused, so that a record refused before the stop is not followed by a
// success. A retry whose files no longer read says what was written before it, not that nothing was.
TEST_F(OrderImport, ARetrySaysWhatTheWholeImportWroteAndRefused)
{
    exportBoth();
    QString lines = read(QStringLiteral("Qry_Righe.xml"));
    lines.replace(QStringLiteral("<Qta>12</Qta>"), QStringLiteral("<Qta>dodici</Qta>"));   // a line of n° 12
    write(QStringLiteral("Qry_Righe.xml"), lines);

    auto other = db::Database::open(target.path());
    other->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    target->exec(QStringLiteral("PRAGMA busy_timeout = 50"));
    exchange::OrderImportOptions options;
    options.maxLockMilliseconds = 0;   // an order a batch
    // The refused line (a batch of its own, since it names no order) and order n° 12 with its other lines
    // are written, then the other program holds the database.
    options.progress = [&](int done, int total) {
        if (total > 0 && done == 4)
            other->exec(QStringLiteral("BEGIN IMMEDIATE"));
    };
    const exchange::OrderImportReport stopped = run(options);
    ASSERT_TRUE(stopped.busy);
    ASSERT_EQ(stopped.nextHeader, 1);
    ASSERT_EQ(stopped.refusedLines.size(), 1u);
    const int refused = stopped.refusedLines[0];
    other->exec(QStringLiteral("COMMIT"));

    options.firstHeader = stopped.nextHeader;
    options.firstLine = stopped.nextLine;
    options.continuing = true;
    options.lineMatches = stopped.lineMatches;
    options.before = stopped;
    options.progress = {};
    const exchange::OrderImportReport rest = run(options);
    EXPECT_FALSE(rest.busy);
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT count(*) FROM TestaOrdine")).toInt(), 2);
    EXPECT_FALSE(rest.log.contains(QStringLiteral("Importazione Completata con Successo.")));
    EXPECT_TRUE(rest.log.contains(QStringLiteral("Importazione completata con errori."))) << rest.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rest.log.contains(QStringLiteral("Ordini importati: 2, righe importate: 3 (aggiunte: 3, aggiornate: 0, invariate: 0).")))
        << rest.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rest.failure.contains(QStringLiteral("Qry_Righe.xml non importati: record no. %1.").arg(refused))) << rest.failure.toStdString();

    write(QStringLiteral("Qry_Righe.xml"), lines.left(lines.size() / 2));
    const exchange::OrderImportReport unreadable = run(options);
    EXPECT_TRUE(unreadable.failure.startsWith(QStringLiteral("Importazione interrotta: Il file Qry_Righe.xml non si può leggere: ")))
        << unreadable.failure.toStdString();
    EXPECT_TRUE(unreadable.failure.endsWith(QStringLiteral("Ordini importati: 1, righe importate: 2 (aggiunte: 2, aggiornate: 0, invariate: 0).")))
        << unreadable.failure.toStdString();
}
