#pragma once
// The attachment lists of the client and order windows: a document linked by its full path, never
// copied. Its name is chosen through the file dialog while the row is edited, and it is opened only
// through the shell opener's checks (an existing file that is not a program).

class QWidget;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Dataset;
}

namespace masterdata {

// While `attachments` is edited: the file dialog; the chosen file's name goes to DocAllegato and its
// full path to PathAllegato. Nothing outside an edit or when the dialog is cancelled.
void chooseAttachment(app::TDM_Tarsello& dm, QWidget* owner, db::Dataset& attachments);

// Opens the document of the row at `position` of `attachments`: a row without a name beeps; a file
// the checks refuse is told with their message.
void openAttachment(app::TDM_Tarsello& dm, QWidget* owner, db::Dataset& attachments, int position);

} // namespace masterdata
