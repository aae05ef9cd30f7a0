#pragma once

#include <string>
#include <string_view>

namespace stadedit {

// Windows takes text as UTF-16; the program keeps its own texts as UTF-8.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace stadedit
