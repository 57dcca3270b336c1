/*
 * Reads the first row of Parametri_Vex into a map from field to value and turns each slot into a
 * typed value. It also reads the three general parameters of ParametriGenerali. The slot table
 * gives each field its default, its editor range and whether that range is checked on save.
 * firstSlotOutOfRange walks the table in field order, and saveRefusal maps the first failing field
 * to its message. Flags are trimmed text compared with one letter, numbers are rounded and clamped
 * to the range each accessor passes, and texts are returned as stored.
 */
#include "app/Settings.h"

#include "db/Database.h"

#include <algorithm>
#include <cmath>

namespace app {

using Kind = SettingSlot::Kind;

const std::vector<SettingSlot>& settingSlots()
{
    // Built once on the first call and kept for the program's life. The order decides which slot
    // firstSlotOutOfRange reports first. Only P_Num02, P_Num03, P_Num06 and P_Num11 are checked on
    // save.
    static const std::vector<SettingSlot> all = {
        {"P_Bool01", Kind::Flag, QStringLiteral("F"), 0, 0, false, "\"T\": client code printed in the order documents' header"},
        {"P_Bool02", Kind::Flag, QStringLiteral("F"), 0, 0, false, "\"T\": reminder of appointments and payments at start"},
        {"P_Bool03", Kind::Flag, QStringLiteral("F"), 0, 0, false, "\"T\": client notes appended to a new order's notes"},
        {"P_Bool04", Kind::Flag, QStringLiteral("A"), 0, 0, false, "\"S\": usage as a sub-agent, else main agent or agency"},
        {"P_Bool05", Kind::Flag, QStringLiteral("F"), 0, 0, false, "\"F\": ordered articles with the last price applied, else the base list"},
        {"P_Bool06", Kind::Flag, QStringLiteral("T"), 0, 0, false, "TLS of the mass-mail connection (stored only)"},
        {"P_Bool07", Kind::Flag, QStringLiteral("F"), 0, 0, false, "\"T\": the reminder also lists clients not visited in time"},
        {"P_Bool08", Kind::Flag, QStringLiteral("T"), 0, 0, false, "\"F\": no proportional resizing of the order window"},
        {"P_Bool09", Kind::Flag, QStringLiteral("N"), 0, 0, false, "\"S\": packs of an order shown in pieces"},
        {"P_Bool10", Kind::Flag, QStringLiteral("N"), 0, 0, false, "\"S\": an article's code may change after it was ordered"},
        {"P_Bool11", Kind::Flag, QStringLiteral("A"), 0, 0, false, "edition: \"O\" visit organizer, else agent"},
        {"P_Num01", Kind::Number, 7, 1, 365, false, "days ahead of the reminder"},
        {"P_Num02", Kind::Number, 2, 2, 4, true, "decimals of unit prices in orders, price lists and pickers"},
        {"P_Num03", Kind::Number, 0, 0, 2, true, "decimals of quantities in the size and colour documents"},
        {"P_Num04", Kind::Number, 587, 0, 9999, false, "port of the mass-mail server"},
        {"P_Num05", Kind::Number, 2, 2, 4, false, "decimals of unit prices in invoices to clients"},
        {"P_Num06", Kind::Number, 1, 1, 5, true, "number of price lists in use"},
        {"P_Num07", Kind::Number, 30, 0, 999, false, "days overdue of the green map marker (stored only)"},
        {"P_Num08", Kind::Number, 30, 0, 999, false, "days overdue above which a map marker is yellow"},
        {"P_Num09", Kind::Number, 60, 0, 999, false, "days overdue above which a map marker is red"},
        {"P_Num10", Kind::Number, 90, 0, 999, false, "days overdue above which a map marker is black"},
        {"P_Num11", Kind::Number, 0, 0, 2, true, "decimals of the VAT rate in printed price lists"},
        {"P_Str100_01", Kind::Text, QStringLiteral("Snow Leopard (internal)"), 0, 0, false, "skin applied at start"},
        {"P_Str100_02", Kind::Text, QString(), 0, 0, false, "user name of the mass-mail server"},
        {"P_Str100_03", Kind::Text, QString(), 0, 0, false, "password of the mass-mail server (kept out of the database)"},
        {"P_Str100_04", Kind::Text, QString(), 0, 0, false, "mass-mail server name"},
        {"P_Str100_05", Kind::Text, QString(), 0, 0, false, "sender name of mass mail"},
        {"P_Str100_06", Kind::Text, QString(), 0, 0, false, "sender address of mass mail"},
        {"P_Memo1", Kind::Memo, QString(), 0, 0, false, "footer note of invoices to clients"},
    };
    return all;
}

ParametriVex ParametriVex::load(db::Database& db)
{
    QHash<QString, QVariant> values;
    // Takes at most one row, and column names become the keys. A column missing from the table
    // later reads as an invalid QVariant, which gives an empty string or 0.
    const db::QueryResult r = db.query(QStringLiteral("SELECT * FROM Parametri_Vex LIMIT 1"));
    if (!r.isEmpty()) {
        for (int i = 0; i < r.columns.size(); ++i)
            values.insert(r.columns.at(i), r.rows.front().at(i));
    }
    return ParametriVex(std::move(values));
}

QString ParametriVex::flag(const char* field) const
{
    // Trimmed, so a stored "T " still counts as "T"; each reader's comparison stays
    // case-sensitive.
    return values_.value(QString::fromUtf8(field)).toString().trimmed();
}

double ParametriVex::number(const char* field) const
{
    return values_.value(QString::fromUtf8(field)).toDouble();   // empty counts as 0
}

int ParametriVex::wholeNumber(const char* field, int minimum, int maximum) const
{
    // The nearest whole number, halves to the even neighbour (2.5 gives 2), kept within the range.
    const double n = number(field);
    // NaN or infinity falls back to the range's minimum instead of reaching the clamp.
    if (!std::isfinite(n))
        return minimum;
    // Examples with the range 2..4: 3.6 rounds to 4, 7 clamps to 4, and an empty slot gives 0,
    // which clamps up to 2.
    return int(std::clamp(std::nearbyint(n), double(minimum), double(maximum)));
}

QString ParametriVex::text(const char* field) const
{
    // Unlike flag(), this is not trimmed, so texts, the memo and the edition flag keep their
    // spaces.
    return values_.value(QString::fromUtf8(field)).toString();
}

bool ParametriVex::printClientCodeInOrderHeader() const { return flag("P_Bool01") == QLatin1String("T"); }
bool ParametriVex::showReminderAtStart() const { return flag("P_Bool02") == QLatin1String("T"); }
bool ParametriVex::copyClientNotesToOrder() const { return flag("P_Bool03") == QLatin1String("T"); }
bool ParametriVex::usageAsSubAgent() const { return flag("P_Bool04") == QLatin1String("S"); }
// The reading is inverted: the slot must hold "F" for the last price to be shown.
bool ParametriVex::pickerShowsLastPrice() const { return flag("P_Bool05") == QLatin1String("F"); }
bool ParametriVex::mailUsesTls() const { return flag("P_Bool06") == QLatin1String("T"); }
bool ParametriVex::reminderListsMissedVisits() const { return flag("P_Bool07") == QLatin1String("T"); }
// On by default: only an exact "F" turns resizing off, and empty or any other value keeps it on.
bool ParametriVex::orderWindowResizes() const { return flag("P_Bool08") != QLatin1String("F"); }
bool ParametriVex::packsShownInPieces() const { return flag("P_Bool09") == QLatin1String("S"); }
bool ParametriVex::articleCodeChangeAllowed() const { return flag("P_Bool10") == QLatin1String("S"); }
// Read as untrimmed text and tested later by editionFromFlag.
QString ParametriVex::editionFlag() const { return text("P_Bool11"); }

// Each range here is the clamp applied on reading, so an out-of-range stored value is pulled to
// the nearest bound rather than refused.
int ParametriVex::reminderDaysAhead() const { return wholeNumber("P_Num01", 0, 365); }
int ParametriVex::unitPriceDecimals() const { return wholeNumber("P_Num02", 2, 4); }
int ParametriVex::sizeGridQuantityDecimals() const { return wholeNumber("P_Num03", 0, 2); }
int ParametriVex::mailPort() const { return wholeNumber("P_Num04", 0, 9999); }
int ParametriVex::invoiceUnitPriceDecimals() const { return wholeNumber("P_Num05", 2, 4); }
int ParametriVex::priceListsInUse() const { return wholeNumber("P_Num06", 1, 5); }
int ParametriVex::markerGreenDays() const { return wholeNumber("P_Num07", 0, 999); }
int ParametriVex::markerYellowDays() const { return wholeNumber("P_Num08", 0, 999); }
int ParametriVex::markerRedDays() const { return wholeNumber("P_Num09", 0, 999); }
int ParametriVex::markerBlackDays() const { return wholeNumber("P_Num10", 0, 999); }
int ParametriVex::vatRateDecimals() const { return wholeNumber("P_Num11", 0, 2); }

QString ParametriVex::skinName() const { return text("P_Str100_01"); }
QString ParametriVex::mailUserName() const { return text("P_Str100_02"); }
QString ParametriVex::smtpServer() const { return text("P_Str100_04"); }
QString ParametriVex::mailSenderName() const { return text("P_Str100_05"); }
QString ParametriVex::mailSenderAddress() const { return text("P_Str100_06"); }
QString ParametriVex::invoiceFooterNote() const { return text("P_Memo1"); }

QString ParametriVex::firstSlotOutOfRange() const
{
    for (const SettingSlot& s : settingSlots()) {
        if (!s.checkedOnSave)
            continue;
        // Uses the raw number, not the rounded one. For example, 2.5 passes the 2..4 range, while
        // 5 or an empty value for P_Num06 fails.
        const double v = number(s.field);
        if (v < s.minimum || v > s.maximum)
            return QString::fromUtf8(s.field);
    }
    return {};
}

QString ParametriVex::saveRefusal() const
{
    // Keyed by exactly the fields checked on save, so every name firstSlotOutOfRange can return
    // has a message. An empty name gives an empty string, which means the row may be saved.
    static const QHash<QString, QString> messages{
        {QStringLiteral("P_Num02"), QStringLiteral("I valori ammessi sono 2 o 3 o 4.")},
        {QStringLiteral("P_Num03"), QStringLiteral("I valori ammessi sono 0 - 1 - 2 .")},
        {QStringLiteral("P_Num06"), QStringLiteral("I valori ammessi sono 1 - 2 - 3 - 4 - 5 .")},
        {QStringLiteral("P_Num11"), QStringLiteral("I valori ammessi sono 0 o 1 o 2.")},
    };
    return messages.value(firstSlotOutOfRange());
}

void storeSkinName(db::Database& db, const QString& skin)
{
    // There is no WHERE clause, so every row of Parametri_Vex gets the skin, and an empty table
    // stays unchanged.
    db.exec(QStringLiteral("UPDATE Parametri_Vex SET P_Str100_01 = ?"), {skin});
}

ParametriGenerali ParametriGenerali::load(db::Database& db)
{
    ParametriGenerali p;
    const db::QueryResult r =
        db.query(QStringLiteral("SELECT Perc_Enasarco, Perc_Ritenuta, Massimale_Enas FROM ParametriGenerali LIMIT 1"));
    if (!r.isEmpty()) {
        p.percEnasarco = r.rows.front().at(0).toDouble();
        p.percRitenuta = r.rows.front().at(1).toDouble();
        p.massimaleEnas = core::Money::fromDb(r.rows.front().at(2));
    }
    return p;
}

} // namespace app
