#pragma once
// The check every master-data window runs before a record is deleted: a progress dialog while the
// window looks for data that uses the record, the window's refusal when it finds some, and otherwise
// the user's confirmation "Confermi la cancellazione di < description >".
//
//   table.beforeDelete = [this](db::Dataset& d) {
//       shell::DeleteCheck check;
//       check.description = d.field("Categoria").asString();
//       check.findDependents = [&] { return articlesUse(d) ? QStringLiteral("Categoria in uso ...") : QString(); };
//       if (!shell::confirmDelete(this, dm.messages(), check))
//           throw db::Abort();
//   };

#include <QtCore/QString>
#include "core/TextFunction.h"

#include <functional>

class QWidget;

namespace platform {
class Messages;
}

namespace shell {

struct DeleteCheck {
    // Shown in the confirmation between "< " and " >".
    QString description;
    // Looks for data that uses the record: the refusal message when there is some, else an empty text.
    core::TextFunction<> findDependents;
    // After a refusal, also report "Operazione annullata" in the standard error box (else silent).
    bool refusalReportsAbort = false;
};

// Observes the progress steps (percentage and message), for whoever needs to follow them.
using ProgressObserver = std::function<void(int percent, const QString& message)>;

// Runs the check; true when the record may be deleted. The progress dialog is gone and the cursor
// restored on every way out, also when a dependency check throws.
bool confirmDelete(QWidget* owner, platform::Messages& messages, const DeleteCheck& check,
                   const ProgressObserver& observer = {});

QString deleteConfirmationText(const QString& description);

} // namespace shell
