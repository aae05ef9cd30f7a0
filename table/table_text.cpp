#include "table/table_text.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <system_error>

#include "datafiles/exception.h"

namespace stadedit {

namespace {

constexpr std::size_t kPiece = 1 << 16;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

}  // namespace

void TableText::ConverterCloser::operator()(UConverter* converter) const {
    ucnv_close(converter);
}

TableText::TableText(std::istream& in) : in_(in), raw_(kPiece) {
    // A failing read of a file or pipe reaches us as the stream's exception, with its cause.
    in_.exceptions(std::ios::badbit);
}

TableText::~TableText() = default;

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
            raw.remove_prefix(kUtf8Mark.size());
        } else if (raw.starts_with(kUtf16LeMark) || raw.starts_with(kUtf16BeMark)) {
            marked_ = true;
            startUtf16(raw.starts_with(kUtf16LeMark) ? "UTF-16LE" : "UTF-16BE");
            raw.remove_prefix(kUtf16LeMark.size());
        }
    }
    ended_ = last;
    if (utf16_) {
        return fromUtf16(raw, last);
    }
    // A piece that the mark took whole is not the end.
    return raw.empty() && !last ? next() : raw;
}

std::string_view TableText::readRaw() {
    try {
        in_.read(raw_.data(), static_cast<std::streamsize>(raw_.size()));
    } catch (const std::system_error& failure) {
        throw Exception("the table could not be read whole (" + failure.code().message() + ")");
    }
    return {raw_.data(), static_cast<std::size_t>(in_.gcount())};
}

void TableText::startUtf16(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    utf16_.reset(ucnv_open(name, &status));
    utf8_.reset(ucnv_open("UTF-8", &status));
    // An unpaired surrogate stops the conversion instead of becoming a substitute character.
    ucnv_setToUCallBack(utf16_.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
        throw Exception("cannot start the UTF-16 reader");
    }
    pivot_.resize(1024);
    pivotSource_ = pivotTarget_ = pivot_.data();
}

// Two bytes of UTF-16 are at most three of UTF-8, a surrogate pair's four are four, and what
// the pivot still holds from the piece before is at most three bytes a unit.
std::string_view TableText::fromUtf16(std::string_view raw, bool last) {
    converted_.resize(raw.size() * 3 / 2 + 3 * pivot_.size() + 16);
    char* target = converted_.data();
    const char* source = raw.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_convertEx(
        utf8_.get(), utf16_.get(), &target, converted_.data() + converted_.size(), &source,
        raw.data() + raw.size(), reinterpret_cast<UChar*>(pivot_.data()),
        reinterpret_cast<UChar**>(&pivotSource_), reinterpret_cast<UChar**>(&pivotTarget_),
        reinterpret_cast<const UChar*>(pivot_.data() + pivot_.size()), false, last, &status);
    if (U_FAILURE(status)) {
        throw Exception("the table starts with UTF-16's byte-order mark but is not UTF-16 text");
    }
    converted_.resize(static_cast<std::size_t>(target - converted_.data()));
    return converted_.empty() && !last ? next() : std::string_view(converted_);
}

}  // namespace stadedit
