#pragma once
// The keys a text edit accepts, as a validator: only the characters of an allowed set reach the text
// (Backspace, Delete and Tab always work), and optionally every letter a to z becomes upper case.
//
//   edit->setValidator(widgets::KeyFilter::digitsAndComma(edit));
//   fisGiur->setValidator(new widgets::KeyFilter(QStringLiteral("FGfg"), fisGiur));

#include <QtGui/QValidator>

namespace widgets {

class KeyFilter : public QValidator {
    Q_OBJECT
public:
    // An empty set allows every character.
    explicit KeyFilter(QString allowed, QObject* parent = nullptr);

    static KeyFilter* digits(QObject* parent);
    static KeyFilter* digitsAndComma(QObject* parent);
    static KeyFilter* digitsCommaAndPoint(QObject* parent);
    // Any character; letters a to z are turned to upper case.
    static KeyFilter* upperCase(QObject* parent);

    void setUpperCase(bool on) { upperCase_ = on; }
    bool upperCase() const { return upperCase_; }
    QString allowed() const { return allowed_; }

    State validate(QString& input, int& pos) const override;

private:
    QString allowed_;
    bool upperCase_ = false;
};

} // namespace widgets
