// What the fuzz targets share: a property that must hold for every input, and the reading of
// the input's bytes as the targets' small command languages.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A property that fails stops the run as a crash does, so libFuzzer keeps the input. The
// detail, a function giving the text that shows the failure, is formed only then.
[[noreturn]] inline void PropertyFailed(std::string_view what, const std::string& detail) {
    std::fprintf(stderr, "property failed: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
    std::abort();
}

inline void Require(bool holds, std::string_view what) {
    if (!holds) PropertyFailed(what, {});
}

template <typename Detail>
void Require(bool holds, std::string_view what, const Detail& detail) {
    if (!holds) PropertyFailed(what, detail());
}

// The bytes as C string escapes, for a failure message.
inline std::string Escaped(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            text += c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            text += code;
        }
    }
    return text;
}

// The fuzz input read front to back; past its end every read gives zeros.
struct InputReader {
    std::string_view bytes;
    std::size_t at = 0;
};

inline bool AtEnd(const InputReader& in) { return in.at >= in.bytes.size(); }

inline unsigned char NextByte(InputReader& in) {
    return AtEnd(in) ? 0 : static_cast<unsigned char>(in.bytes[in.at++]);
}

// Up to count bytes, fewer where the input ends.
inline std::string_view NextBytes(InputReader& in, std::size_t count) {
    const std::string_view taken = in.bytes.substr(std::min(in.at, in.bytes.size()), count);
    in.at += taken.size();
    return taken;
}
