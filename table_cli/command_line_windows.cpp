#include "table_cli/command_line.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "datafiles/windows1252.h"

namespace stadedit {

namespace {

std::string Utf8Of(const wchar_t* text) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), length, nullptr, nullptr);
    utf8.pop_back();  // the terminating NUL
    return utf8;
}

}  // namespace

// argv holds the arguments in the system's ANSI code page, which loses every character
// outside it: the command line is taken as UTF-16 instead. Output in binary mode, or every
// "\n" of the export's CRLF would gain a second CR (messages, too, end in "\n" alone, as on
// Linux); in UTF-8, as it is written, to a file or a pipe (a console takes its own wide
// characters: see ShowTextAsItsReceiverShowsIt). Input in binary mode too: in text mode a
// byte 0x1A, as UTF-16 has in U+011A or U+1A00, would end a table read from "-" where it
// stands.
std::vector<std::string> StartCommandLine(int, char**) {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    for (int i = 1; arguments != nullptr && i < count; ++i) {
        utf8.push_back(Utf8Of(arguments[i]));
    }
    ::LocalFree(arguments);
    return utf8;
}

// Windows opens the game's paths as they are written.
std::string PlatformPathOf(const std::string& gamePath) {
    return Utf8FromWindows1252(gamePath);
}

std::string DriveOf(const std::string& typed) {
    return "drive " + typed.substr(0, 2);
}

const char* const kDataFolderUsage =
    "DATA_FOLDER is a Windows path (c:\\brenmoor9900\\data).\n";

}  // namespace stadedit
