#include "table_cli/console_output.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "spreadsheet/utf8.h"

namespace stadedit {

namespace {

// How many bytes at the end of the text begin a character whose other bytes are still to come.
std::size_t UnfinishedTail(const std::string& text) {
    const std::size_t searched = std::min<std::size_t>(text.size(), 3);
    for (std::size_t back = 1; back <= searched; ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;  // a continuation byte: its lead is further back
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

}  // namespace

bool ConsoleOutput::IsConsole(void* handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           ::GetConsoleMode(static_cast<HANDLE>(handle), &mode) != 0;
}

std::streamsize ConsoleOutput::xsputn(const char* text, std::streamsize count) {
    if (error() != 0) {
        return count;
    }
    unfinished_.append(text, static_cast<std::size_t>(count));
    const std::size_t whole = unfinished_.size() - UnfinishedTail(unfinished_);
    if (whole == 0) {
        return count;
    }
    const std::u16string units = Utf16FromUtf8(std::string_view(unfinished_).substr(0, whole));
    unfinished_.erase(0, whole);
    const auto* wide = reinterpret_cast<const wchar_t*>(units.data());
    for (std::size_t written = 0; written < units.size();) {
        DWORD done = 0;
        if (!::WriteConsoleW(console_, wide + written, static_cast<DWORD>(units.size() - written),
                             &done, nullptr) ||
            done == 0) {
            fail(EIO);
            break;
        }
        written += done;
    }
    return count;
}

// Nothing waits but a character cut short, which only its rest can finish.
int ConsoleOutput::sync() {
    return error() == 0 ? 0 : -1;
}

}  // namespace stadedit
