#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace stadedit {

// The 8-bit character sets that spreadsheets save a table in when told to, or by default on
// some systems: Windows-1252 (Excel's and Calc's "Western Europe" on Windows, and ISO-8859-1
// in every letter a name holds), Mac Roman (Excel for Mac's "CSV (Macintosh)"), the DOS code
// pages 850 and 437, and ISO-8859-15. A table without a byte-order mark whose names are not
// UTF-8 is in one of them, which only its names can tell.
enum class CodePage { kWindows1252, kMacRoman, kDos850, kDos437, kIso885915 };

// In the order a table's code page is chosen among those its names fit equally well.
inline constexpr std::array kCodePages = {CodePage::kWindows1252, CodePage::kMacRoman,
                                          CodePage::kDos850, CodePage::kDos437,
                                          CodePage::kIso885915};

// Some of them, each by its place in kCodePages.
using CodePageSet = std::bitset<kCodePages.size()>;

// As a spreadsheet's dialog names it.
std::string_view NameOf(CodePage page);

// The bytes read in the code page, as UTF-8; nothing when a byte is none of its characters.
// Each platform converts with its own library (ICU on Linux, the system's on Windows).
std::optional<std::string> Utf8FromCodePage(CodePage page, std::string_view bytes);

}  // namespace stadedit
