#include "masterdata/Utf8.h"

namespace masterdata {

int utf8CharLength(const unsigned char* bytes, qsizetype size)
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

char32_t utf8Code(const unsigned char* bytes, int length)
{
    if (length == 1)
        return bytes[0];
    char32_t code = bytes[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        code = (code << 6) | char32_t(bytes[i] & 0x3F);
    return code;
}

qsizetype wellFormedUtf8Prefix(const char* data, qsizetype size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < size) {
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = utf8CharLength(bytes + i, size - i);
        if (length <= 0)
            return i;
        i += length;
    }
    return size;
}

} // namespace masterdata
