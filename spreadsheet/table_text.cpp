#include "spreadsheet/table_text.h"

#include <system_error>
#include <utility>

#include "datafiles/exception.h"
#include "spreadsheet/table_unreadable.h"
#include "spreadsheet/utf8.h"

namespace stadedit {

namespace {

constexpr std::size_t kPiece = 1 << 16;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

TableText::TableText(std::istream& in) : in_(in), raw_(kPiece) {
    // A failing read of a file or pipe reaches us as the stream's exception, with its cause.
    in_.exceptions(std::ios::badbit);
}

std::string_view TableText::next() {
    if (ended_) {
        return {};
    }
    std::string_view raw = readRaw();
    const bool last = raw.size() < raw_.size();
    if (!started_) {
        started_ = true;
        if (raw.starts_with(kUtf8Mark)) {
            marked_ = true;
            // A script that read the table without taking its mark for one and wrote it with a
            // mark of its own (Python's "utf-8" then "utf-8-sig") leaves two: neither is text.
            while (raw.starts_with(kUtf8Mark)) {
                raw.remove_prefix(kUtf8Mark.size());
            }
        } else if (raw.starts_with(kUtf16LeMark) || raw.starts_with(kUtf16BeMark)) {
            marked_ = true;
            form_ =
                raw.starts_with(kUtf16LeMark) ? Form::kUtf16LittleEndian : Form::kUtf16BigEndian;
            raw.remove_prefix(kUtf16LeMark.size());
        } else if (const auto form = Utf16WithoutMark(raw)) {
            marked_ = true;
            unmarked_ = true;
            form_ = *form;
        }
    }
    ended_ = last;
    if (form_ != Form::kBytes) {
        return fromUtf16(raw, last);
    }
    // A piece that the mark took whole is not the end.
    return raw.empty() && !last ? next() : raw;
}

// A table's header is letters of ASCII, and text holds no zero byte: a zero beside each of its
// first two letters is UTF-16 saved without its mark, the zero on the side of the byte order.
std::optional<TableText::Form> TableText::Utf16WithoutMark(std::string_view raw) {
    if (raw.size() < 4) {
        return std::nullopt;
    }
    const auto zero = [&raw](std::size_t at) { return raw[at] == '\0'; };
    if (!zero(0) && zero(1) && !zero(2) && zero(3)) {
        return Form::kUtf16LittleEndian;
    }
    if (zero(0) && !zero(1) && zero(2) && !zero(3)) {
        return Form::kUtf16BigEndian;
    }
    return std::nullopt;
}

std::string_view TableText::readRaw() {
    try {
        in_.read(raw_.data(), static_cast<std::streamsize>(raw_.size()));
    } catch (const std::system_error& failure) {
        throw ETableUnreadable(failure.code().message());
    }
    return {raw_.data(), static_cast<std::size_t>(in_.gcount())};
}

// A piece ends where the read stopped, which can be inside a unit or between the two units of
// a pair: those wait for the next piece, and the end of the table must not leave one waiting.
std::string_view TableText::fromUtf16(std::string_view raw, bool last) {
    units_.clear();
    if (highSurrogate_) {
        units_ += *std::exchange(highSurrogate_, std::nullopt);
    }
    if (oddByte_ && !raw.empty()) {
        units_ += unitOf(*std::exchange(oddByte_, std::nullopt), raw.front());
        raw.remove_prefix(1);
    }
    for (; raw.size() >= 2; raw.remove_prefix(2)) {
        units_ += unitOf(raw[0], raw[1]);
    }
    if (!raw.empty()) {
        oddByte_ = raw.front();
    }
    if (!last && !units_.empty() && IsHighSurrogate(units_.back())) {
        highSurrogate_ = units_.back();
        units_.pop_back();
    }
    std::optional<std::string> utf8 = Utf8FromUtf16(units_);
    if (!utf8 || (last && oddByte_)) {
        throw Exception(unmarked_ ? "the table begins as UTF-16 text but is not UTF-16 text"
                                  : "the table starts with UTF-16's byte-order mark but is not "
                                    "UTF-16 text");
    }
    converted_ = std::move(*utf8);
    return converted_.empty() && !last ? next() : std::string_view(converted_);
}

char16_t TableText::unitOf(char first, char second) const {
    const bool littleEndian = form_ == Form::kUtf16LittleEndian;
    const auto low = static_cast<unsigned char>(littleEndian ? first : second);
    const auto high = static_cast<unsigned char>(littleEndian ? second : first);
    return static_cast<char16_t>(high << 8 | low);
}

}  // namespace stadedit
