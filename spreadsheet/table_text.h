#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stadedit {

// The bytes of a table as spreadsheets save it, read piece by piece. A byte-order mark says
// which Unicode form it is in: UTF-8's is dropped (twice over, where a script added a second),
// and UTF-16 (either byte order, as "Unicode text" is saved) is turned into UTF-8, as is UTF-16
// saved without its mark, which its zero bytes tell. Without a mark the bytes come as they
// are: UTF-8, or a single-byte code page that only the whole table can tell. A read that fails anywhere
// raises Exception, so that no part of a table is ever taken for the whole.
class TableText {
public:
    explicit TableText(std::istream& in);
    TableText(const TableText&) = delete;
    TableText& operator=(const TableText&) = delete;

    // The next piece; empty at the end of the table.
    std::string_view next();
    // A byte-order mark said that the table is Unicode, so its bytes are UTF-8 now.
    bool isMarkedUnicode() const { return marked_; }

private:
    enum class Form { kBytes, kUtf16LittleEndian, kUtf16BigEndian };

    static std::optional<Form> Utf16WithoutMark(std::string_view raw);

    std::string_view readRaw();
    std::string_view fromUtf16(std::string_view raw, bool last);
    char16_t unitOf(char first, char second) const;

    std::istream& in_;
    std::vector<char> raw_;
    std::string converted_;
    std::u16string units_;
    bool started_ = false;
    bool ended_ = false;
    bool marked_ = false;
    bool unmarked_ = false;  // UTF-16 without its mark
    Form form_ = Form::kBytes;
    // What a piece ended with that needs the next one: the first byte of a unit, the first
    // unit of a surrogate pair.
    std::optional<char> oddByte_;
    std::optional<char16_t> highSurrogate_;
};

}  // namespace stadedit
