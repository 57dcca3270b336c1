/*
 * Computes the two amounts derived from an expense note, fills in a new note, checks the
 * deductible percentage before a save, and clears the reimbursement fields when a box is unticked.
 * All functions are free and keep no state. Those that take a Dataset write its fields directly,
 * and the two clearing functions change nothing unless the note is being edited.
 */
#include "office/ExpenseRules.h"

#include "core/Format.h"
#include "db/Dataset.h"
#include "office/SaveErrors.h"

namespace office {

namespace {

const QString kNo = QStringLiteral("N");

} // namespace

core::Money deductibleAmount(core::Money valSpesa, double deducib)
{
    // The percentage is divided before it multiplies, and rounding is applied once to the product:
    // 200.00 at 40 gives 200 x 0.40 = 80.00.
    return core::roundHalfAwayFromZero(valSpesa * (deducib / 100.0), 2);
}

std::optional<core::Money> mileageAmount(const QVariant& distanza, core::Money costoKM, core::Money extraKM)
{
    // A null or invalid distance yields no amount at all, while a stored 0 yields 0.00.
    if (distanza.isNull() || !distanza.isValid())
        return std::nullopt;
    const double km = distanza.toDouble();
    // Both rates apply to the same kilometres: 120 km at 0.30 and 0.05 gives 36.00 + 6.00 = 42.00.
    return core::roundHalfAwayFromZero(costoKM * km + extraKM * km, 2);
}

void applyNewNoteDefaults(db::Dataset& note, const QDate& today)
{
    note.field(QStringLiteral("DataSpesa")).setValue(today);
    note.field(QStringLiteral("Deducib")).setValue(100.0);
    for (const char* zero : {"ValSpesa", "Distanza", "CostoKM", "ExtraKM"})
        note.field(QString::fromUtf8(zero)).setValue(0);
    note.field(QStringLiteral("Flg_Rimborsabile")).setValue(kNo);
    note.field(QStringLiteral("Flg_Rimborsato")).setValue(kNo);
}

QString checkNoteBeforePost(db::Dataset& note)
{
    const db::Field deducib = note.field(QStringLiteral("Deducib"));
    // A null percentage passes, so only a stored value outside the range is refused.
    if (deducib.isNull())
        return {};
    const double value = deducib.asDouble();
    if (value < 0 || value > 100)
        return QStringLiteral("Il valore ") + core::fmt::number(value, 2)
               + QStringLiteral(" del campo \"Deducibilità %\" non è compreso tra 0 e 100.");
    return {};
}

QString notePostErrorMessage(const db::Error& error)
{
    return saveErrorMessage(error, QStringLiteral("Impossibile registrare la nota spesa."));
}

QString reimbursableWarning(bool editing, bool ticked, double deducib)
{
    if (editing && ticked && deducib != 0)
        return QStringLiteral("La spesa è rimborsabile controlla la deducibilità.");
    return {};
}

void clearReimbursable(db::Dataset& note)
{
    if (!note.isEditing())
        return;
    note.field(QStringLiteral("Flg_Rimborsato")).setValue(kNo);
    note.field(QStringLiteral("IdPertin")).clear();
    // The note is already known to be editing here, so clearReimbursed's own test always passes on
    // this path.
    clearReimbursed(note);
}

void clearReimbursed(db::Dataset& note)
{
    if (note.isEditing())
        note.field(QStringLiteral("DataRimborso")).clear();
}

} // namespace office
