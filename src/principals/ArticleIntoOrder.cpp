#include "principals/ArticleIntoOrder.h"

#include "core/Money.h"

namespace principals {

namespace {

QDateTime storedMoment(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime();
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate().startOfDay();
    const QString text = stored.toString().trimmed();
    if (text.size() > 10) {
        const QDateTime moment = QDateTime::fromString(text.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                                                       QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (moment.isValid())
            return moment;
    }
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() ? date.startOfDay() : QDateTime();
}

double number(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

bool offerRunsAt(const QVariant& iniOfferta, const QVariant& finOfferta, const QDateTime& now)
{
    const QDateTime from = storedMoment(iniOfferta);
    const QDateTime to = storedMoment(finOfferta);
    return from.isValid() && to.isValid() && from <= now && now <= to;
}

masterdata::NewOrderRow articleOrderRow(const std::function<QVariant(const QString&)>& article, std::optional<double> provvSubAge,
                                        const QDateTime& now)
{
    const auto text = [&article](const char* field) { return article(QString::fromUtf8(field)).toString(); };
    const auto value = [&article](const char* field) { return number(article(QString::fromUtf8(field))); };
    masterdata::NewOrderRow row;
    const bool offer = offerRunsAt(article(QStringLiteral("IniOfferta")), article(QStringLiteral("FinOfferta")), now);
    row.codArt = text("CodiceArticolo");
    row.stagione = text("Stagione");
    row.qta = value("QtaMinima");
    row.flagOfferta = offer ? QStringLiteral("O") : QStringLiteral("N");
    row.przListino = core::Money::fromDb(article(QStringLiteral("PrezzoUnitario")));
    row.przOfferta = core::Money::fromDb(article(QStringLiteral("PrezzoOfferta")));
    row.przUn = offer ? row.przOfferta : row.przListino;
    row.unMis = text("UM");
    row.aliIva = value("AliquotaIVA");
    row.sc1 = value("Sconto1");
    row.sc2 = value("Sconto2");
    row.sc3 = value("Sconto3");
    row.sc4 = int(value("Sconto4"));
    const masterdata::RowCommission commission = masterdata::rowCommission(provvSubAge, value("ProvvProdotto"));
    row.provvDitta = commission.provvDitta;
    row.provvAge = commission.provvAge;
    row.flagPeso = text("FlagPeso");
    row.pesoProdotto = value("PesoProdotto");
    row.accisaArt = core::Money::fromDb(article(QStringLiteral("Accisa")));
    row.qtaEvasa = 0;
    row.flagConf = QStringLiteral("C");
    return row;
}

QString articleIntoOrderQuestion(const QString& desArticolo)
{
    return QStringLiteral("Confermi l'inserimento dell'articolo \r\n< ") + desArticolo + QStringLiteral(" > ") + QStringLiteral("\r\n")
        + QStringLiteral("nell'Ordine corrente ? ");
}

QString articleIntoOrderFailure(const QString& codiceArticolo)
{
    return QStringLiteral("Imposibile inserire Articolo <") + codiceArticolo + QStringLiteral(" >");
}

} // namespace principals
