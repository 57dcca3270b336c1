#pragma once
// An agent's database with one principal ("D1", commission 8), a second principal, a client with its
// discounts at the first, a sub-agent with a rate of 3 at the first, payment terms, and articles
// added on demand; the order model on the test context's clock (12 September 2019) and random source.

#include "common/TestContext.h"
#include "orders/OrderModel.h"

#include <QtWidgets/QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace orders_test {

// An amount written as in the documents ("27.4459").
inline core::Money money(const char* text)
{
    return *core::Money::parse(QString::fromUtf8(text));
}

class OrderFixture : public ::testing::Test {
protected:
    void SetUp() override;

    db::Database& db() { return c.db(); }
    orders::OrderModel& model() { return *model_; }

    // An article of principal `idMand` (default: the first) with a stock.
    void article(const QString& code, int stock = 0, const QVariantHash& fields = {}, qint64 principal = 0);
    int stock(const QString& code, const QString& season = QStringLiteral("Art. non Stagionale"), qint64 principal = 0);
    // A saved order of the first principal and the client, numbered `number`, with `fields` on top.
    qint64 order(int number, const QVariantHash& fields = {});
    // A row of the article `code` with the quantity and unit price given, discounts and rates 0.
    static orders::NewOrderRow row(const QString& code, double qta, double price);
    qint64 append(qint64 codOrd, const orders::NewOrderRow& row);
    QVariant rowValue(qint64 prgRiga, const QString& field);
    QVariant headerValue(qint64 codOrd, const QString& field);
    int count(const QString& sql, const QVariantList& params = {});

    // The modal windows of class Dialog are driven by `drive`, whose result is theirs, and counted in
    // `driven`; any other modal window is rejected at once.
    template <typename Dialog>
    void driveModal(std::function<int(Dialog&)> drive)
    {
        c.fakes.windows.onModal = [this, drive](QDialog& dialog) {
            auto* d = qobject_cast<Dialog*>(&dialog);
            if (!d)
                return int(QDialog::Rejected);
            ++driven;
            return drive(*d);
        };
    }
    int driven = 0;

    testing_support::TestContext c;
    qint64 idMand = 0;
    qint64 otherMand = 0;
    qint64 idCli = 0;

private:
    std::unique_ptr<orders::OrderModel> model_;
};

} // namespace orders_test
