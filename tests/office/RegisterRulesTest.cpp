#include "common/TestDatabase.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "db/Statement.h"
#include "office/RegisterRules.h"

#include <gtest/gtest.h>

using namespace office;

namespace {

// Two clients; entry 1 of client 1 with two documents (expiring 10 March and 10 April 2019), entry 2 of
// client 2 with one document without an end, entry 3 of client 1 without documents.
struct RegisterFixture {
    RegisterFixture()
    {
        t->execScript(QStringLiteral(
            "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale) VALUES (1, 'C1', 'Rossi Srl'), (2, 'C2', 'Bianchi Spa');"
            "INSERT INTO TestaRegDoc (IDDoc, IDCli, RifDoc, PratDoc, FaldDoc, DataReg) VALUES "
            "(1, 1, 'R-1', 'Mutuo', 'A', '2019-01-10'), (2, 2, 'R-2', 'Leasing', 'B''s', '2019-01-11'),"
            "(3, 1, 'R-3', 'Leasing', 'B', '2019-01-12');"
            "INSERT INTO RigheRegDoc (DesDoc, DtInEf, DtFnEf, IDDoc) VALUES "
            "('Contratto', '2019-01-10', '2019-03-10', 1), ('Polizza', '2019-01-10', '2019-04-10', 1),"
            "('Visura', '2019-01-11', NULL, 2);"));
    }

    QStringList documents(const BoundQuery& q)
    {
        QStringList result;
        t->forEach(q.sql, q.params, [&result](const db::Statement& st) {
            result << st.value(8).toString();
            return true;
        });
        return result;
    }

    testing_support::TestDatabase t;
};

} // namespace

// The checks of an entry come in order: client, reference, date; a client 0 counts as missing.
TEST(RegisterRules, EntryChecksInOrder)
{
    struct Case {
        QVariant client;
        const char* reference;
        QVariant date;
        const char* refusal;
    };
    const QDate day(2019, 9, 12);
    const std::vector<Case> cases{
        {QVariant(), "R-1", day, "Mancano i dati del cliente."},
        {0, "R-1", day, "Mancano i dati del cliente."},
        {QVariant(), "", QVariant(), "Mancano i dati del cliente."},
        {1, "  ", QVariant(), "Manca il Riferimento documento."},
        {1, "R-1", QVariant(), "Manca la data registrazione."},
        {1, "R-1", day, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.refusal);
        EXPECT_EQ(checkEntryBeforePost(k.client, QString::fromLatin1(k.reference), k.date), QString::fromUtf8(k.refusal));
    }
}

// A new entry and a new document take today; a document needs its description; a refused save of an
// entry is reported as a duplicate only when it is one.
TEST(RegisterRules, DefaultsDocumentsAndSaveErrors)
{
    RegisterFixture f;
    db::Dataset entries(f.t.db());
    entries.setTable(QStringLiteral("TestaRegDoc"));
    entries.open();
    entries.append();
    applyNewEntryDefaults(entries, QDate(2019, 9, 12));
    EXPECT_EQ(entries.field(QStringLiteral("DataReg")).asDate(), QDate(2019, 9, 12));
    entries.field(QStringLiteral("IDCli")).setValue(2);
    entries.field(QStringLiteral("RifDoc")).setValue(QStringLiteral("r-1"));   // the reference is unique without regard to case
    EXPECT_EQ(checkEntryBeforePost(entries), QString());
    try {
        entries.post();
        FAIL() << "a duplicate reference was saved";
    } catch (const db::Error& e) {
        EXPECT_EQ(entryPostErrorMessage(e), QStringLiteral("Si sta cercando di utilizzare un numero documento già esistente."));
    }
    const QString other = entryPostErrorMessage(db::Error(QStringLiteral("disk I/O error")));
    EXPECT_TRUE(other.startsWith(QStringLiteral("Impossibile registrare il documento."))) << other.toStdString();
    EXPECT_EQ(entryPostErrorMessage(db::TextTooLongError(QStringLiteral("RifDoc"), 50, 51)),
              QStringLiteral("Il campo \"RifDoc\" accetta al massimo 50 caratteri (ne contiene 51)."));
    entries.cancel();

    db::Dataset documents(f.t.db());
    documents.setTable(QStringLiteral("RigheRegDoc"));
    documents.open();
    documents.append();
    applyNewDocumentDefaults(documents, QDate(2019, 9, 12));
    EXPECT_EQ(documents.field(QStringLiteral("DtInEf")).asDate(), QDate(2019, 9, 12));
    EXPECT_EQ(documents.field(QStringLiteral("DtFnEf")).asDate(), QDate(2019, 9, 12));
    EXPECT_EQ(checkDocumentBeforePost(documents), QStringLiteral("Manca descrizione Documento."));
    documents.field(QStringLiteral("DesDoc")).setValue(QStringLiteral("Contratto"));
    EXPECT_EQ(checkDocumentBeforePost(documents), QString());
    documents.cancel();

    // An entry with documents keeps its client; one without may change it.
    EXPECT_TRUE(entryHasDocuments(f.t.db(), 1));
    EXPECT_FALSE(entryHasDocuments(f.t.db(), 3));
    EXPECT_TRUE(clientChangeRefused(f.t.db(), 1, 2));
    EXPECT_FALSE(clientChangeRefused(f.t.db(), 1, 1));
    EXPECT_FALSE(clientChangeRefused(f.t.db(), 3, 2));

    // Deleting an entry takes its documents with it.
    f.t->exec(QStringLiteral("DELETE FROM TestaRegDoc WHERE IDDoc = 1"));
    EXPECT_EQ(f.t->scalar(QStringLiteral("SELECT count(*) FROM RigheRegDoc")).toInt(), 1);
}

// The filter holds every criterion given, texts without regard to case and quotes as they are; the
// lists offer each binder and dossier once, of every client or of one.
TEST(RegisterRules, FilterAndItsLists)
{
    struct Case {
        RegisterFilter filter;
        QVariant client;
        const char* binder;
        const char* dossier;
        bool matches;
    };
    const std::vector<Case> cases{
        {{}, 1, "A", "Mutuo", true},
        {{QStringLiteral("1"), {}, {}}, 1, "A", "Mutuo", true},
        {{QStringLiteral("1"), {}, {}}, 2, "A", "Mutuo", false},
        {{QStringLiteral("1"), {}, {}}, QVariant(), "A", "Mutuo", false},
        {{{}, QStringLiteral("a"), {}}, 2, "A", "", true},
        {{{}, QStringLiteral("B's"), {}}, 2, "B's", "", true},
        {{{}, QStringLiteral("B's"), {}}, 2, "B", "", false},
        {{QStringLiteral("2"), QStringLiteral("B's"), QStringLiteral("leasing")}, 2, "B's", "Leasing", true},
        {{QStringLiteral("2"), QStringLiteral("B's"), QStringLiteral("Mutuo")}, 2, "B's", "Leasing", false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& k = cases[i];
        EXPECT_EQ(k.filter.matches(k.client, QString::fromLatin1(k.binder), QString::fromLatin1(k.dossier)), k.matches) << i;
    }
    EXPECT_FALSE(RegisterFilter{}.active());
    EXPECT_TRUE((RegisterFilter{{}, {}, QStringLiteral("x")}).active());

    RegisterFixture f;
    f.t->exec(QStringLiteral("INSERT INTO TestaRegDoc (IDCli, RifDoc, FaldDoc, DataReg) VALUES (1, 'R-4', NULL, '2019-02-01')"));
    EXPECT_EQ(registerBinders(f.t.db()), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B's")}));
    EXPECT_EQ(registerBinders(f.t.db(), 1), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(registerDossiers(f.t.db()), (QStringList{QStringLiteral("Leasing"), QStringLiteral("Mutuo")}));
    EXPECT_EQ(registerDossiers(f.t.db(), 2), QStringList{QStringLiteral("Leasing")});
}

// The schedule lists the documents whose validity ends in the period: for March only the one of
// 10 March; documents without an end and entries without documents never.
TEST(RegisterRules, ExpirySelection)
{
    RegisterFixture f;
    struct Case {
        const char* name;
        ExpirySelection selection;
        QStringList documents;
    };
    const std::vector<Case> cases{
        {"March", {QDate(2019, 3, 1), QDate(2019, 3, 31)}, {QStringLiteral("Contratto")}},
        {"the year", {QDate(2019, 1, 1), QDate(2019, 12, 31)}, {QStringLiteral("Contratto"), QStringLiteral("Polizza")}},
        {"one day, the last of validity", {QDate(2019, 4, 10), QDate(2019, 4, 10)}, {QStringLiteral("Polizza")}},
        {"another client", {QDate(2019, 1, 1), QDate(2019, 12, 31), {true, 2}}, {}},
        {"the client", {QDate(2019, 1, 1), QDate(2019, 12, 31), {true, 1}}, {QStringLiteral("Contratto"), QStringLiteral("Polizza")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(expiryRefusal(k.selection), QString());
        EXPECT_EQ(f.documents(expiryQuery(k.selection)), k.documents);
    }
    EXPECT_EQ(expiryRefusal({QDate(2019, 4, 1), QDate(2019, 3, 31), {true, {}}}), QStringLiteral("Periodo selezionato non valido."));
    EXPECT_EQ(expiryRefusal({QDate(2019, 3, 1), QDate(2019, 3, 31), {true, {}}}), QStringLiteral("Nessun cliente selezionata."));
}
