#pragma once
// Well-formed UTF-8, as the readers of the exchange files check it: the shortest form of each character,
// no surrogates, nothing past U+10FFFF.

#include <QtCore/QtGlobal>

namespace masterdata {

// The length (1 to 4) of the well-formed character that `bytes` begin with; 0 when they cannot begin one
// (a byte that begins no character, a byte out of place, too long a form, a surrogate, a code past
// U+10FFFF); -1 when the `size` bytes are the well-formed beginning of a longer character.
int utf8CharLength(const unsigned char* bytes, qsizetype size);

// The code of the well-formed character of `length` bytes that `bytes` begin with.
char32_t utf8Code(const unsigned char* bytes, int length);

// How many of the first bytes of `data` are whole, well-formed characters: all of them, or those before a
// byte that begins an ill-formed character or a character that `data` ends inside.
qsizetype wellFormedUtf8Prefix(const char* data, qsizetype size);

} // namespace masterdata
