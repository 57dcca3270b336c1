#pragma once
// The record navigator: picture buttons that move through a dataset, start an edit ("Modifica") or a
// new record ("Crea Nuovo"), save, cancel, delete and reload. The buttons that change data show their
// name beside the picture; every button has its hint as a tooltip (the program's Italian navigator
// texts by default). Buttons are enabled as the dataset's state and position allow; "Modifica" on an
// empty table stays enabled and says that there is nothing to edit. A window whose navigator moves
// between tables names them (setTableCaption), and the navigator shows the one it acts on ("Tabella:
// Righe") in a place as wide as the longest name, so that its buttons never move.
//
// Delete: the dataset's BeforeDelete handler does the checks and the confirmation of the window; the
// navigator only calls remove(), unless setConfirmDelete(true) makes it ask "Cancellare record?"
// itself. Save: a refusal of BeforePost or OnPostError leaves the record in edit silently; any other
// database error goes to onError (by default the standard error box).
//
//   auto* edit = new widgets::DbNavigator(this);
//   edit->setButtons(widgets::DbNavigator::editButtons());
//   edit->setMasterDataHints();
//   edit->setMessages(dm.platform().messages);
//   edit->setDataset(&tb_Rivova);
//   edit->beforeAction = [this](widgets::DbNavigator::Button b) {
//       return b != widgets::DbNavigator::Insert || tb_Rivova.isEmpty();   // one row only
//   };

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <array>
#include <functional>

class QLabel;
class QToolButton;

namespace db {
class Dataset;
class Error;
}
namespace platform {
class Messages;
}

namespace widgets {

class DbNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    Q_ENUM(Button)
    static constexpr int buttonCount = Refresh + 1;

    explicit DbNavigator(QWidget* parent = nullptr);

    // The dataset may change at any time (a window points its navigators at the table in focus).
    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return dataset_; }
    // The name shown for a table while the navigator acts on it ("Rubrica"); none shows no name.
    void setTableCaption(const db::Dataset* dataset, const QString& caption);
    QString tableCaption() const;

    // Which buttons show, in their fixed order; all by default.
    void setButtons(const QList<Button>& buttons);
    static QList<Button> moveButtons();   // First, Prior, Next, Last
    static QList<Button> editButtons();   // Insert, Delete, Edit, Post, Cancel

    void setHint(Button button, const QString& hint);
    QString hint(Button button) const;
    // The hints of the master-data windows: "Crea Nuovo", "Cancella", "Modifica", "Conferma",
    // "Annulla le modifiche apportate", "Primo", "Precedente", "Successivo", "Ultimo".
    void setMasterDataHints();

    void setMessages(platform::Messages* messages) { messages_ = messages; }
    void setConfirmDelete(bool on) { confirmDelete_ = on; }

    QToolButton* button(Button button) const { return buttons_[size_t(button)]; }
    // Does what the button does (also when hidden or disabled: callers check isEnabled()).
    void run(Button button);

    // Runs before every action; returning false stops it.
    std::function<bool(Button)> beforeAction;
    // For a dataset that holds part of its rows and reads the others as the user moves (beforeAction
    // reads them): whether there are rows before the first one held, after the last one held. First and
    // Prior, Next and Last stay enabled while there are.
    std::function<bool(const db::Dataset&)> moreBefore;
    std::function<bool(const db::Dataset&)> moreAfter;
    // A database error the dataset did not handle itself.
    std::function<void(const db::Error&)> onError;

signals:
    void done(widgets::DbNavigator::Button button);

private:
    void updateButtons();
    void perform(Button button);
    void showTable();
    void explainNothingToEdit();

    QPointer<db::Dataset> dataset_;
    std::array<QToolButton*, buttonCount> buttons_{};
    QLabel* tableLabel_ = nullptr;
    QHash<const db::Dataset*, QString> captions_;
    std::vector<QMetaObject::Connection> connections_;
    platform::Messages* messages_ = nullptr;
    bool confirmDelete_ = false;
};

} // namespace widgets
