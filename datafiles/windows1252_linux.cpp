#include "datafiles/windows1252.h"

#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace stadedit {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Stops at the first character the code page has no byte for, instead of writing the
// converter's substitute.
Converter StrictWindows1252() {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open("windows-1252", &status));
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// Each byte of the code page stands for one character whatever its neighbours, so a text is
// decoded byte by byte from ICU's decoding of each byte, made once. Asking ICU's converter for
// every name cost the table tool's export most of its time: it decodes three names a row.
const std::array<std::string, 256>& Utf8OfEachByte() {
    static const auto table = [] {
        std::array<std::string, 256> utf8;
        for (std::size_t byte = 0; byte < utf8.size(); ++byte) {
            const char single = static_cast<char>(byte);
            icu::UnicodeString(&single, 1, "windows-1252").toUTF8String(utf8[byte]);
        }
        return utf8;
    }();
    return table;
}

}  // namespace

std::string Utf8FromWindows1252(std::string_view bytes) {
    if (IsAscii(bytes)) {
        return std::string(bytes);  // reads the same in both; the scans compare names often
    }
    std::string utf8(bytes.size() * kMostUtf8BytesPerByte, '\0');
    utf8.resize(WriteUtf8FromWindows1252(bytes, utf8.data()) - utf8.data());
    return utf8;
}

char* WriteUtf8FromWindows1252(std::string_view bytes, char* out) {
    // Eight bytes at a time while they are ASCII, which most names are throughout: they read
    // the same in both.
    std::uint64_t eight = 0;
    while (bytes.size() >= sizeof eight &&
           (std::memcpy(&eight, bytes.data(), sizeof eight), eight & 0x8080808080808080) == 0) {
        out = std::copy_n(bytes.data(), sizeof eight, out);
        bytes.remove_prefix(sizeof eight);
    }
    const auto& utf8OfByte = Utf8OfEachByte();
    for (const char byte : bytes) {
        if ((byte & 0x80) == 0) {
            *out++ = byte;
        } else {
            const std::string& utf8 = utf8OfByte[static_cast<unsigned char>(byte)];
            out = std::copy(utf8.begin(), utf8.end(), out);
        }
    }
    return out;
}

std::optional<std::string> Windows1252FromUtf8(std::string_view text) {
    if (IsAscii(text)) {
        return std::string(text);
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::UnicodeString composed =
        nfc->normalize(icu::UnicodeString::fromUTF8(
                           icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))),
                       status);
    const Converter converter = StrictWindows1252();
    if (U_FAILURE(status) || !converter) {
        return std::nullopt;
    }
    // One byte per UTF-16 unit at most: every character of the code page is a single unit.
    std::string bytes(static_cast<std::size_t>(composed.length()), '\0');
    const int32_t length =
        composed.extract(bytes.data(), static_cast<int32_t>(bytes.size()), converter.get(), status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(length));
    // The converter passes over characters that Unicode calls ignorable (a zero-width space,
    // a byte-order mark, a variation selector) without a word, which would make "data" and
    // "data" with a zero-width space one folder, and save a name other than the one typed.
    // Only bytes that read back as the very text are the text.
    if (icu::UnicodeString(bytes.data(), length, "windows-1252") != composed) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace stadedit
