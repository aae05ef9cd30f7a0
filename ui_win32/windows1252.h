#pragma once

#include <string>

namespace stadedit {

// The window's texts to and from the data files' code page. A character that code page has no
// byte for is refused with EUnencodableText, never replaced by a look-alike or a "?".
std::string EncodeWindows1252(const std::wstring& text);
std::wstring DecodeWindows1252(const std::string& bytes);

}  // namespace stadedit
