// Shared by the fuzz targets: turning raw input into text, and stopping at a broken rule with a
// message libFuzzer shows beside the crash input.
#pragma once

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Stops the run: libFuzzer saves the input that got here as a crash.
#define FUZZ_CHECK(condition, ...)                                                                 \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed: %s\n  ", #condition);                         \
            std::fprintf(stderr, __VA_ARGS__);                                                     \
            std::fprintf(stderr, "\n");                                                            \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace fuzzsupport {

// The bytes as UTF-8 (malformed sequences become U+FFFD, as in any text read from outside) or
// as UTF-16 code units, which may leave surrogates unpaired, as Windows file names can.
inline QString decode(const uint8_t* data, size_t size, bool utf16) {
    if (!utf16)
        return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Copied first: fuzz input has no alignment promise and char16_t reads need one.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    return QString::fromStdU16String(units);
}

// For messages: the text's start as UTF-8, with its length.
inline std::string show(const QString& text) {
    return "\"" + text.left(120).toStdString() + (text.size() > 120 ? "...\" (" : "\" (") +
           std::to_string(text.size()) + " units)";
}

} // namespace fuzzsupport
