#pragma once

#include <string>
#include <string_view>

namespace stadedit {

// The program's title, the caption of its message boxes: the executable's file name cut at
// its first ".", every character after the first lower-cased, so EDITOR.EXE gives "Editor"
// and My.Tool.exe gives "My".
std::wstring ApplicationTitle(std::wstring_view executablePath);

// The title of the running program.
std::wstring ApplicationTitle();

}  // namespace stadedit
