/*
 * Scans the bytes, stepping over ASCII one byte at a time and over other characters by their
 * utf8CharLength. It stops at the first ill-formed or cut-off character.
 */
#include "masterdata/Utf8.h"

namespace masterdata {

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
