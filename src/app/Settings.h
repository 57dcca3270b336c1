#pragma once
// The settings of the program: the numbered slots of Parametri_Vex and the general parameters of
// ParametriGenerali. Each slot has one typed accessor here, with its meaning, so that no window reads
// "P_Num02" or "P_Bool05" by name with an interpretation of its own. A flag is tested against the one
// value its reader names; any other value, also an empty one, counts as the opposite.

#include "core/Money.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <vector>

namespace db {
class Database;
}

namespace app {

struct SettingSlot {
    enum class Kind { Flag, Number, Text, Memo };
    const char* field;
    Kind kind;
    QVariant defaultValue;   // the value of the shipped row
    double minimum = 0;      // numbers: the range of its editor
    double maximum = 0;
    bool checkedOnSave = false;   // the range is enforced when the row is saved
    const char* meaning;
};

// Every slot of Parametri_Vex, in field order.
const std::vector<SettingSlot>& settingSlots();

class ParametriVex {
public:
    // The first row of Parametri_Vex; an empty table gives every slot empty (agent edition, default skin).
    static ParametriVex load(db::Database& db);
    static ParametriVex fromValues(QHash<QString, QVariant> values) { return ParametriVex(std::move(values)); }

    QVariant raw(const QString& field) const { return values_.value(field); }

    bool printClientCodeInOrderHeader() const;   // P_Bool01 "T": client code in the order documents' header
    bool showReminderAtStart() const;            // P_Bool02 "T": reminder of appointments 3 s after start
    bool copyClientNotesToOrder() const;         // P_Bool03 "T": client notes appended to the order's notes
    bool usageAsSubAgent() const;                // P_Bool04 "S": used by a sub-agent (no new principals/articles)
    bool pickerShowsLastPrice() const;           // P_Bool05 "F": ordered articles shown with the last price applied
    bool mailUsesTls() const;                    // P_Bool06 "T": stored only
    bool reminderListsMissedVisits() const;      // P_Bool07 "T": reminder lists clients not visited in time
    bool orderWindowResizes() const;             // P_Bool08 not "F": proportional resizing of the order window
    bool packsShownInPieces() const;             // P_Bool09 "S": packs of an order shown in pieces
    bool articleCodeChangeAllowed() const;       // P_Bool10 "S": an article's code may change after use
    QString editionFlag() const;                 // P_Bool11: "O" visit-organizer edition, else agent edition

    int reminderDaysAhead() const;               // P_Num01, 1..365
    int unitPriceDecimals() const;               // P_Num02, 2..4: unit prices of orders, lists, pickers
    int sizeGridQuantityDecimals() const;        // P_Num03, 0..2
    int mailPort() const;                        // P_Num04, 0..9999
    int invoiceUnitPriceDecimals() const;        // P_Num05, 2..4: unit prices of invoices to clients
    int priceListsInUse() const;                 // P_Num06, 1..5: "Listino Base" and up to four more
    int markerGreenDays() const;                 // P_Num07, stored only
    int markerYellowDays() const;                // P_Num08: days overdue above which a map marker is yellow
    int markerRedDays() const;                   // P_Num09: ... red
    int markerBlackDays() const;                 // P_Num10: ... black
    int vatRateDecimals() const;                 // P_Num11, 0..2: VAT rate in printed price lists

    QString skinName() const;                    // P_Str100_01: the skin applied at start
    QString mailUserName() const;                // P_Str100_02
    QString smtpServer() const;                  // P_Str100_04
    QString mailSenderName() const;              // P_Str100_05
    QString mailSenderAddress() const;           // P_Str100_06
    QString invoiceFooterNote() const;           // P_Memo1

    // The first slot whose value is outside its checked range, or "" when all pass (an empty slot
    // counts as 0; a fraction inside the range passes).
    QString firstSlotOutOfRange() const;
    // The message that refuses to save the row: the first slot out of range, in field order; "" when
    // the row may be saved.
    QString saveRefusal() const;

private:
    explicit ParametriVex(QHash<QString, QVariant> values) : values_(std::move(values)) {}
    QString flag(const char* field) const;
    double number(const char* field) const;
    int wholeNumber(const char* field, int minimum, int maximum) const;
    QString text(const char* field) const;

    QHash<QString, QVariant> values_;
};

// Stores the skin name (the main window does it when it closes).
void storeSkinName(db::Database& db, const QString& skin);

struct ParametriGenerali {
    double percEnasarco = 0;    // pension contribution, percent of the taxable amount
    double percRitenuta = 0;    // withholding tax, percent of the taxable amount
    core::Money massimaleEnas;  // yearly ceiling of commissions subject to the contribution

    static ParametriGenerali load(db::Database& db);
};

} // namespace app
