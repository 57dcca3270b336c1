/*
 * The warning, error, information and question shortcuts build a Message with the matching icon
 * and buttons and pass it to show; only question reads the answer back. describe turns an
 * exception into text for the user through db::describeError, hands any technical detail to
 * errorSink_ when one is set, and puts a non-empty context on the line above. QtMessages::show
 * displays a Message as a modal QMessageBox with Italian button labels and returns which answer
 * was chosen.
 */
#include "platform/Messages.h"

#include "db/ErrorText.h"
#include "platform/WindowFit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace platform {

namespace {

Message makeMessage(MessageIcon icon, const QString& text, MessageButtons buttons = MessageButtons::Ok)
{
    Message m;
    m.icon = icon;
    m.text = text;
    m.buttons = buttons;
    return m;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    // Reached only for a value outside the enumerators, which then shows as a warning.
    return QMessageBox::Warning;
}

} // namespace

void Messages::warning(QWidget* parent, const QString& text)
{
    show(parent, makeMessage(MessageIcon::Warning, text));
}

void Messages::error(QWidget* parent, const QString& text)
{
    show(parent, makeMessage(MessageIcon::Error, text));
}

void Messages::information(QWidget* parent, const QString& text)
{
    show(parent, makeMessage(MessageIcon::Information, text));
}

bool Messages::question(QWidget* parent, const QString& text)
{
    // True only when Sì is clicked; closing the box with Escape picks No.
    return show(parent, makeMessage(MessageIcon::Question, text, MessageButtons::YesNo)) == MessageAnswer::Yes;
}

void Messages::standardError(QWidget* parent, const QString& text)
{
    Message m = makeMessage(MessageIcon::Error, text);
    m.title = QStringLiteral("Corvalto");
    show(parent, m);
}

QString Messages::describe(const std::exception& error, const QString& context, const QString& file)
{
    const db::ErrorText text = db::describeError(error, file);
    if (!text.technical.isEmpty() && errorSink_)
        errorSink_(error, text.technical);
    // Context and message are joined with CR LF; with no context the message stands alone.
    return context.isEmpty() ? text.message : context + QStringLiteral("\r\n") + text.message;
}

void Messages::standardError(QWidget* parent, const std::exception& error, const QString& context)
{
    standardError(parent, describe(error, context));
}

void Messages::error(QWidget* parent, const std::exception& error, const QString& context)
{
    this->error(parent, describe(error, context));
}

MessageAnswer QtMessages::show(QWidget* parent, const Message& message)
{
    QMessageBox box(parent);
    box.setWindowTitle(message.title);
    box.setIcon(boxIcon(message.icon));
    box.setText(message.text);
    // A short text ("Solo numeri") makes a narrow box: it is made as wide as its title needs.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());

    if (message.buttons == MessageButtons::YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("Sì"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
    }

    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // With one button, Enter and Escape both choose OK, and the answer is always Ok.
    box.setEscapeButton(ok);
    box.exec();
    return MessageAnswer::Ok;
}

} // namespace platform
