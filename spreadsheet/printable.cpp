#include "spreadsheet/printable.h"

#include <cstddef>

#include "datafiles/windows1252.h"

namespace stadedit {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// How many bytes of `text` from `at` are one well-formed UTF-8 character: none when they are
// not one (a stray byte, an overlong form, a surrogate, a sequence cut short).
std::size_t Utf8CharacterAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    const std::size_t size = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
    if (size == 0 || at + size > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < size; ++i) {
        if (!IsContinuation(byte(i))) {
            return 0;
        }
    }
    // The second byte's range where the lead alone allows forms that are not characters.
    const unsigned char second = size > 1 ? byte(1) : 0;
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return size;
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t size = Utf8CharacterAt(text, at)) {
            shown.append(text.substr(at, size));
            at += size;
        } else {
            shown += Utf8FromWindows1252(text.substr(at, 1));
            ++at;
        }
    }
    return shown;
}

}  // namespace stadedit
