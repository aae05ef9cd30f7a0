#include "table_cli/console_output.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>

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
    const int bytes = static_cast<int>(whole);
    std::wstring wide(static_cast<std::size_t>(
                          ::MultiByteToWideChar(CP_UTF8, 0, unfinished_.data(), bytes, nullptr, 0)),
                      L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, unfinished_.data(), bytes, wide.data(),
                          static_cast<int>(wide.size()));
    unfinished_.erase(0, whole);
    for (std::size_t written = 0; written < wide.size();) {
        DWORD done = 0;
        if (!::WriteConsoleW(console_, wide.data() + written,
                             static_cast<DWORD>(wide.size() - written), &done, nullptr) ||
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
