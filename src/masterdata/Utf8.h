#pragma once
// Well-formed UTF-8, as the readers of the exchange files check it: the shortest form of each character,
// no surrogates, nothing past U+10FFFF.

#include <QtCore/QtGlobal>

namespace masterdata {

// The length (1 to 4) of the well-formed character that `bytes` begin with; 0 when they cannot begin one
// (a byte that begins no character, a byte out of place, too long a form, a surrogate, a code past
// U+10FFFF); -1 when the `size` bytes are the well-formed beginning of a longer character.
inline int utf8CharLength(const unsigned char* bytes, qsizetype size)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80;   // the range of the second byte, narrower after some leads
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;   // shorter forms
        else if (lead == 0xED)
            high = 0x9F;   // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;   // shorter forms
        else if (lead == 0xF4)
            high = 0x8F;   // past U+10FFFF
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (i == size)
            return -1;
        if (bytes[i] < low || bytes[i] > high)
            return 0;
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

// The code of the well-formed character of `length` bytes that `bytes` begin with.
inline char32_t utf8Code(const unsigned char* bytes, int length)
{
    if (length == 1)
        return bytes[0];
    char32_t code = bytes[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        code = (code << 6) | char32_t(bytes[i] & 0x3F);
    return code;
}

// How many of the first bytes of `data` are whole, well-formed characters: all of them, or those before a
// byte that begins an ill-formed character or a character that `data` ends inside.
qsizetype wellFormedUtf8Prefix(const char* data, qsizetype size);

} // namespace masterdata
