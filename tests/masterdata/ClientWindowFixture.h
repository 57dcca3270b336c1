/*
 * Shared setup for the client window tests. SetUp seeds client type 1 and principals 1 and 2, and
 * the helpers insert clients, orders and order rows with plain SQL. window() builds
 * masterdata::TClienti over the data module only on its first call, so a test inserts its rows
 * before the window reads them.
 */
#pragma once
// A data module with a client type, two principals and a few clients, and the client window on it.

#include "common/TestContext.h"
#include "masterdata/ClientiU.h"

#include <QtCore/QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace clients_test {

// The standard output of a program that reads back a file we wrote.
inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    // Waits at most 30 seconds, then returns whatever the program wrote to standard output.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ClientWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.connected();
        c.db().exec(QStringLiteral("INSERT INTO TipoCliente (IdTipoCliente, CodTipoCliente, DesTipoCliente) VALUES (1, 'N', 'Negozio')"));
        // Principal 1 has a full address; principal 2 has only name, province and code.
        c.db().exec(QStringLiteral("INSERT INTO Mandante (Idmand, RagioneSociale, Prov, CodDitta, Indirizzo, Località) "
                                   "VALUES (1, 'Ditta Uno', 'BO', 'D1', 'Via Emilia 3', 'Bologna')"));
        c.db().exec(QStringLiteral("INSERT INTO Mandante (Idmand, RagioneSociale, Prov, CodDitta) VALUES (2, 'Ditta Due', 'PD', 'D2')"));
    }

    // extraColumns must start with a comma and name as many columns as extra holds, one ? each.
    // Type 1 and province MI are always set so the client passes the save checks.
    qint64 addClient(const QString& code, const QString& name, const QString& extraColumns = {}, const QVariantList& extra = {})
    {
        QString marks;
        for (qsizetype i = 0; i < extra.size(); ++i)
            marks += QStringLiteral(", ?");
        c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, IdTipoCliente, Prov") + extraColumns
                        + QStringLiteral(") VALUES (?, ?, 1, 'MI'") + marks + QStringLiteral(")"),
                    QVariantList{code, name} + extra);
        return c.db().lastInsertId();
    }

    // Flag O by default; the three discounts go into the order head.
    qint64 addOrder(qint64 idCli, int idMand, const QString& flag = QStringLiteral("O"), double sc1 = 0, double sc2 = 0, double sc3 = 0)
    {
        c.db().exec(QStringLiteral("INSERT INTO TestaOrdine (DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, Sc1Cli, Sc2Cli, Sc3Cli) "
                                   "VALUES ('2019-09-01', ?, ?, 1, ?, ?, ?, ?)"),
                    {idMand, idCli, flag, sc1, sc2, sc3});
        return c.db().lastInsertId();
    }

    void addRow(qint64 codOrd, const QString& flagSC, double totArt, double accisa, double provv)
    {
        c.db().exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, CodArt, FlagSC, TotArt, TotAccisaArt, TotProvv) VALUES (?, 'A', ?, ?, ?, ?)"),
                    {codOrd, flagSC, totArt, accisa, provv});
    }

    masterdata::TClienti& window()
    {
        // Built on first use and kept for the rest of the test.
        if (!window_)
            window_ = std::make_unique<masterdata::TClienti>(c.dm());
        return *window_;
    }

    QString clientValue(qint64 id, const char* field)
    {
        // The column name is double-quoted so names such as Località are read as identifiers; a
        // NULL value comes back as an empty string.
        return c.db()
            .scalar(QStringLiteral("SELECT \"") + QString::fromUtf8(field) + QStringLiteral("\" FROM Cliente WHERE IdCliente = ?"), {id})
            .toString();
    }

    testing_support::TestContext c;
    std::unique_ptr<masterdata::TClienti> window_;
};

} // namespace clients_test
