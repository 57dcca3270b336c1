#pragma once
// The rules of an expense note: the two amounts derived from it (never stored), the values of a new
// note, the checks before a note is saved, and what the two reimbursement boxes do to the note.
//
//   deductibleAmount(core::Money::fromInt(200), 40);                        // 80.00
//   mileageAmount(120, core::Money::fromDouble(0.30), core::Money::fromDouble(0.05));   // 42.00

#include "core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace db {
class Dataset;
class Error;
}

namespace office {

// The part of the amount that may be deducted: ValSpesa x Deducib / 100, rounded to the cent.
core::Money deductibleAmount(core::Money valSpesa, double deducib);

// The mileage reimbursement: Distanza x CostoKM + Distanza x ExtraKM, rounded to the cent; none when
// the note has no distance at all.
std::optional<core::Money> mileageAmount(const QVariant& distanza, core::Money costoKM, core::Money extraKM);

// A new note: today, 100 % deductible, amounts and kilometres 0, neither reimbursable nor reimbursed.
void applyNewNoteDefaults(db::Dataset& note, const QDate& today);

// Before a note is saved: a deductible percentage outside 0..100 is refused. Returns the refusal or "".
QString checkNoteBeforePost(db::Dataset& note);

// The message for a note the database would not save (see saveErrorMessage).
QString notePostErrorMessage(const db::Error& error);

// "Rimborsabile" ticked while editing a note that is still deductible: the warning to show, else "".
QString reimbursableWarning(bool editing, bool ticked, double deducib);

// "Rimborsabile" cleared: the note is not reimbursed, has no reimbursing party and no date.
// "Rimborsato" cleared: the note has no reimbursement date. Only on a note being edited.
void clearReimbursable(db::Dataset& note);
void clearReimbursed(db::Dataset& note);

} // namespace office
