#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace stadedit {

// The data files hold text in Windows-1252, the game's code page; the desktop, the terminal
// and Linux file names use UTF-8. One codec for the whole program, so the window, the table
// tool and the file names agree on every byte.

// Every byte has a character, so decoding cannot fail.
std::string Utf8FromWindows1252(std::string_view bytes);
// The same, written at `out`, which has room for `kMostUtf8BytesPerByte` a byte; returns its
// end. Every character of the code page is in Unicode's first plane.
constexpr std::size_t kMostUtf8BytesPerByte = 3;
char* WriteUtf8FromWindows1252(std::string_view bytes, char* out);

// The text composed first (an "é" given as "e" and a combining accent is the code page's one
// byte for it); nothing when a character has no byte in the code page, never a look-alike, a
// "?" or the text without it: the bytes always decode to the (composed) text again.
std::optional<std::string> Windows1252FromUtf8(std::string_view text);

}  // namespace stadedit
