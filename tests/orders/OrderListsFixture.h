#pragma once
// Orders written straight into the tables with the stored row values a case needs (TotArt, excise,
// FlagSC, confirmation and fulfilment), for the order searches, the fulfilment report and the schedule.

#include "OrderFixture.h"

#include <QtCore/QDate>
#include <QtCore/QVariantHash>

namespace orders_test {

class OrderListsFixture : public OrderFixture {
protected:
    // A header of the first principal and the client unless `fields` say otherwise; returns its CodOrd.
    qint64 header(int number, const QDate& dataOrd, const QVariantHash& fields = {})
    {
        const qint64 codOrd = ++lastCodOrd_;
        QVariantHash values{{QStringLiteral("CodOrd"), codOrd},
                            {QStringLiteral("DataOrd"), dataOrd.toString(Qt::ISODate)},
                            {QStringLiteral("IdMand"), idMand},
                            {QStringLiteral("IdCli"), idCli},
                            {QStringLiteral("NOrd_Ditta"), number}};
        insert(QStringLiteral("TestaOrdine"), values, fields);
        return codOrd;
    }

    // A row of the order with TotArt `totArt` (its principal's, season "Art. non Stagionale").
    void line(qint64 codOrd, const QString& codArt, double totArt, const QVariantHash& fields = {})
    {
        QVariantHash values{{QStringLiteral("CodOrd"), codOrd},
                            {QStringLiteral("IdMand"), db().scalar(QStringLiteral("SELECT IdMand FROM TestaOrdine WHERE CodOrd = ?"), {codOrd})},
                            {QStringLiteral("CodArt"), codArt},
                            {QStringLiteral("Stagione"), QStringLiteral("Art. non Stagionale")},
                            {QStringLiteral("Qta"), 1},
                            {QStringLiteral("PrzUn"), totArt},
                            {QStringLiteral("TotArt"), totArt},
                            {QStringLiteral("TotAccisaArt"), 0},
                            {QStringLiteral("AliIVA"), 22}};
        insert(QStringLiteral("RigheOrdine"), values, fields);
    }

private:
    void insert(const QString& table, QVariantHash values, const QVariantHash& fields)
    {
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values.insert(it.key(), it.value());
        QStringList names;
        QStringList marks;
        QVariantList params;
        for (auto it = values.begin(); it != values.end(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        db().exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                      + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                  params);
    }

    qint64 lastCodOrd_ = 1000;
};

} // namespace orders_test
