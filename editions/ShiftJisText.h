// The Shift_JIS (code page 932) bytes of a UTF-8 text, formed by the compiler from the table the
// build takes from iconv. The Japanese edition's texts are written in UTF-8 for readability;
// the program carries only their Shift_JIS bytes and converts nothing when it starts.
#pragma once

#include <cstddef>

#include "ShiftJisTable.h"

// Stands where a text cannot be converted: a call to it is no constant, so the build stops at
// the text at fault instead of the program starting with wrong bytes. (It is only ever reached
// while the compiler forms a text, never at run time.)
inline void TextIsNotUtf8WithAShiftJisForm() {}

struct ShiftJisText {
    // Shift_JIS never needs more bytes than UTF-8 for the same character.
    static constexpr std::size_t Capacity = 255;
    char bytes[Capacity] = {};
    std::size_t length = 0;

    template <std::size_t N>
    consteval ShiftJisText(const char (&utf8)[N]) {
        static_assert(N - 1 <= Capacity, "text too long for a ShiftJisText");
        for (std::size_t i = 0; i < N - 1;) {
            const ShiftJisEntry& entry = EntryOf(NextCodePoint(utf8, N - 1, i));
            for (std::size_t b = 0; b < entry.length; ++b)
                bytes[length++] = static_cast<char>(entry.bytes[b]);
        }
    }

private:
    // The character starting at i, moving i behind it. Only the shortest form of a character
    // is UTF-8, and a stray or missing continuation byte is none; a character of four bytes
    // lies beyond code page 932.
    static constexpr char32_t NextCodePoint(const char* utf8, std::size_t size, std::size_t& i) {
        const auto lead = static_cast<unsigned char>(utf8[i++]);
        if (lead < 0x80) return lead;
        std::size_t more = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2 : 0;
        if (more == 0 || i + more > size) TextIsNotUtf8WithAShiftJisForm();
        const char32_t shortest = more == 1 ? 0x80 : 0x800;
        char32_t c = lead & (more == 1 ? 0x1F : 0x0F);
        for (; more > 0; --more) {
            const auto next = static_cast<unsigned char>(utf8[i++]);
            if ((next & 0xC0) != 0x80) TextIsNotUtf8WithAShiftJisForm();
            c = (c << 6) | (next & 0x3F);
        }
        if (c < shortest) TextIsNotUtf8WithAShiftJisForm();
        return c;
    }

    // The table's entry for the character (binary search over the ascending code points).
    static constexpr const ShiftJisEntry& EntryOf(char32_t c) {
        std::size_t low = 0, high = sizeof ShiftJisTable / sizeof ShiftJisTable[0];
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (ShiftJisTable[middle].codePoint < c)
                low = middle + 1;
            else
                high = middle;
        }
        if (low == sizeof ShiftJisTable / sizeof ShiftJisTable[0] ||
            ShiftJisTable[low].codePoint != c)
            TextIsNotUtf8WithAShiftJisForm();
        return ShiftJisTable[low];
    }
};
