// Shift_JIS for the tests, by the system's iconv.
#include "ShiftJisCheck.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// Converts whole strings between UTF-8 and CP932 through one iconv helper, and classifies lead
// bytes by range. Problems are recorded as non-fatal test failures, so callers still get a string
// back, empty if no converter could be opened.
std::string ConvertText(std::string_view text, const char* to, const char* from) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no conversion from " << from << " to " << to;
        return {};
    }
    // A one-byte half-width katakana takes three bytes in UTF-8.
    std::string out(text.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* next = out.data();
    std::size_t outLeft = out.size();
    const bool failed =
        iconv(converter, &in, &inLeft, &next, &outLeft) == static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (failed) ADD_FAILURE() << "cannot convert \"" << text << "\" to " << to;
    // iconv lowers outLeft as it writes, so this cuts the unused tail, also after a failure.
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

bool IsShiftJisLeadByte(unsigned char byte) {
    // The gap from 0xA0 to 0xDF holds the single-byte half-width katakana, such as 0xB1.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string ShiftJis(std::string_view utf8) { return ConvertText(utf8, "CP932", "UTF-8"); }

std::string Utf8(std::string_view shiftJis) { return ConvertText(shiftJis, "UTF-8", "CP932"); }
