#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace stadedit {

// A zip archive held in memory (a workbook is one), its entries read through minizip. Nothing
// it holds is trusted: an entry is inflated a piece at a time and refused as soon as it grows
// past the bound its reader sets, whatever its header claims, so a zip bomb costs no more
// than the bound. Failures raise Exception.
class ZipArchive {
public:
    // More entries than any workbook of a table has; a directory of millions is refused
    // before it is walked.
    static constexpr std::size_t kMostEntries = 10000;

    // `bytes` outlive the archive.
    explicit ZipArchive(std::string_view bytes);
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    bool has(const std::string& name);
    // The entry `name`, a piece at a time to `onPiece`; false when there is none. More than
    // `mostBytes` inflated bytes raise Exception naming `what` the entry is.
    bool read(const std::string& name, std::size_t mostBytes, std::string_view what,
              const std::function<void(std::string_view piece)>& onPiece);
    // The same, whole.
    std::string readWhole(const std::string& name, std::size_t mostBytes, std::string_view what);

    // Where the read position of the bytes is, for minizip's callbacks.
    struct Bytes {
        std::string_view all;
        std::size_t at = 0;
    };

private:
    Bytes bytes_;
    void* zip_ = nullptr;
};

}  // namespace stadedit
