#pragma once
// What the date cells of the grids and the date fields share: a date is typed as a user writes it
// ("13/12/2026", "13122026", "131226": core::parseTypedDate), with digits and the separators "/", "."
// and "-" only, ten at most; a date that cannot be taken is refused with one message.

class QObject;
class QString;
class QValidator;

namespace widgets {

QValidator* makeTypedDateValidator(QObject* parent);
// Whether `text` may still be typed on to a date: what the validator takes.
bool isTypedDateText(const QString& text);
QString refusedDateText();

} // namespace widgets
