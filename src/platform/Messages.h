#pragma once
// The system's message boxes: Italian texts in a modal box titled "ATTENZIONE" by default, with a
// warning icon for a failed validation, an error icon for a failure, an information icon for "done",
// and a question icon for a Yes/No confirmation (some messages show the question icon with OK only,
// or with Yes/No whose answer is not used).

#include <QtCore/QString>
#include <exception>
#include <functional>

class QWidget;

namespace platform {

enum class MessageIcon { Warning, Error, Information, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct Message {
    MessageIcon icon = MessageIcon::Warning;
    QString text;
    QString title = QStringLiteral("ATTENZIONE");
    MessageButtons buttons = MessageButtons::Ok;
};

class Messages {
public:
    virtual ~Messages() = default;
    virtual MessageAnswer show(QWidget* parent, const Message& message) = 0;

    void warning(QWidget* parent, const QString& text);
    void error(QWidget* parent, const QString& text);
    void information(QWidget* parent, const QString& text);
    // Yes/No with the question icon; true on Yes.
    bool question(QWidget* parent, const QString& text);
    // The application's standard error box (title "Corvalto"), used where an operation is aborted
    // ("Operazione annullata") or a database error reaches the user.
    void standardError(QWidget* parent, const QString& text);
    // A failure in the standard error box: the Italian message naming its likely cause (db/ErrorText.h),
    // after `context` when one is given ("Impossibile aprire il database."); the technical text goes
    // to the error sink (error.log), never to the user.
    void standardError(QWidget* parent, const std::exception& error, const QString& context = {});
    // The same in the "ATTENZIONE" box with the error icon.
    void error(QWidget* parent, const std::exception& error, const QString& context = {});

    // Where the technical text of a failure goes (the data module writes it to error.log).
    using ErrorSink = std::function<void(const std::exception& error, const QString& technical)>;
    void setErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }
    // The Italian text of a failure for the user, after `context`; its technical text is handed to the sink.
    // `file`: the database file written when it is not the program's own (db::describeError).
    QString describe(const std::exception& error, const QString& context = {}, const QString& file = {});

private:
    ErrorSink errorSink_;
};

class QtMessages final : public Messages {
public:
    MessageAnswer show(QWidget* parent, const Message& message) override;
};

} // namespace platform
