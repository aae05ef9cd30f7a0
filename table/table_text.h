#pragma once

#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct UConverter;

namespace stadedit {

// The bytes of a table as spreadsheets save it, read piece by piece. A byte-order mark says
// which Unicode form it is in: UTF-8's is dropped, and UTF-16 (either byte order, as "Unicode
// text" is saved) is turned into UTF-8. Without a mark the bytes come as they are: UTF-8, or
// a single-byte code page that only the whole table can tell. A read that fails anywhere
// raises Exception, so that no part of a table is ever taken for the whole.
class TableText {
public:
    explicit TableText(std::istream& in);
    TableText(const TableText&) = delete;
    TableText& operator=(const TableText&) = delete;
    ~TableText();

    // The next piece; empty at the end of the table.
    std::string_view next();
    // A byte-order mark said that the table is Unicode, so its bytes are UTF-8 now.
    bool isMarkedUnicode() const { return marked_; }

private:
    struct ConverterCloser {
        void operator()(UConverter* converter) const;
    };
    using Converter = std::unique_ptr<UConverter, ConverterCloser>;

    std::string_view readRaw();
    void startUtf16(const char* name);
    std::string_view fromUtf16(std::string_view raw, bool last);

    std::istream& in_;
    std::vector<char> raw_;
    std::string converted_;
    bool started_ = false;
    bool ended_ = false;
    bool marked_ = false;
    Converter utf16_;
    Converter utf8_;
    std::vector<char16_t> pivot_;
    char16_t* pivotSource_ = nullptr;
    char16_t* pivotTarget_ = nullptr;
};

}  // namespace stadedit
