#pragma once
// The check of an Italian IBAN: 27 characters, check digits by ISO 13616 (remainder 1 modulo 97).
//
//   QString warning;
//   if (!IbanValido(edit->text(), &warning))
//       messages.warning(this, warning);   // caption "ATTENZIONE", warning icon

#include <QtCore/QString>

// True when the text is empty or a valid 27-character IBAN. Otherwise false, and *warning (when
// given) receives the text the caller shows: "LUNGHEZZA CODICE IBAN NON VALIDA" when the text as
// typed, blanks included, is not 27 characters long, else "CODICE IBAN NON VALIDO".
bool IbanValido(const QString& text, QString* warning = nullptr);

// The ISO 13616 remainder of an IBAN text (0 to 96); 0 also when a character is neither a digit nor
// a letter A to Z. Letters count as upper case; a first "IBAN" in the text is ignored.
int IbanMod97(const QString& text);

// Every letter A to Z replaced by its number, A = 10 ... Z = 35; other characters stay.
QString IbanLettersToDigits(const QString& text);
