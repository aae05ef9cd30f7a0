// Opens a Start-menu entry as a double-click does and works it as a player works its console:
// waits for what the console shows, types the answers, and writes what its screen showed to
// standard output once the entry has ended.
//
// Usage: menu_entry_driver ENTRY.lnk STEP...
//   TEXT    wait until the console shows TEXT (below what it showed when the last answer was
//           typed; texts waited for one after another may come in either order)
//   >LINE   type LINE and Enter
//   @FILE   wait until FILE exists: what a program the entry started leaves once it is done
// Exits 0 when every text was shown, the entry ended with 0 and its window closed; otherwise
// says why on standard error, with the screen.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/console_keys_windows.h"
#include "ui_win32/utf16.h"

namespace {

using stadedit::testing::ConsoleScreen;
using stadedit::testing::TypeIntoConsole;

// How long a step may take before the run fails: many times what the slowest takes under Wine,
// so that only what never comes fails it.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(100);

// Whether `done` comes true before `over` does and before the patience runs out.
template <typename Done, typename Over>
bool Waited(Done done, Over over) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (over() || std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}
const auto kNever = [] { return false; };

HANDLE output = INVALID_HANDLE_VALUE;
HANDLE error = INVALID_HANDLE_VALUE;

void Write(HANDLE to, const std::string& text) {
    DWORD written = 0;
    WriteFile(to, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// The console of the entry's process, as this program sees it once attached to it.
class EntryConsole {
public:
    explicit EntryConsole(HANDLE process) : process_(process) {}

    ~EntryConsole() { detach(); }

    // The console is the process's from its start, but Wine may not let another process
    // attach to it until the process runs.
    bool attach() {
        const DWORD id = GetProcessId(process_);
        if (!Waited([&] { return AttachConsole(id) != 0; }, [&] { return ended(); })) {
            Write(error, "menu_entry_driver: cannot attach to the console of process " +
                             std::to_string(id) + ": error " + std::to_string(GetLastError()) +
                             "\n");
            return false;
        }
        input_ =
            CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, 0, nullptr);
        screen_ =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        // Wide and tall enough that no listed line wraps and none scrolls away: the screen is
        // then every line the entry wrote, whole.
        SetConsoleScreenBufferSize(screen_, COORD{400, 3000});
        return true;
    }

    bool ended() const { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }

    void detach() {
        if (screen_ != INVALID_HANDLE_VALUE) {
            CloseHandle(input_);
            CloseHandle(screen_);
            screen_ = INVALID_HANDLE_VALUE;
            FreeConsole();
        }
    }

    void type(std::wstring_view line) const {
        TypeIntoConsole(input_, std::wstring(line) + L'\r');
    }

    std::wstring screen() const { return ConsoleScreen(screen_); }

private:
    HANDLE process_;
    HANDLE input_ = INVALID_HANDLE_VALUE;
    HANDLE screen_ = INVALID_HANDLE_VALUE;
};

// The program the shell started from this process, or null: Wine opens a shortcut through its
// context menu handler, which gives ShellExecuteExW no process handle to return.
HANDLE StartedProgram() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    HANDLE process = nullptr;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && process == nullptr;
         more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID == GetCurrentProcessId()) {
            process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                  entry.th32ProcessID);
        }
    }
    CloseHandle(snapshot);
    return process;
}

// The entry opened as Explorer opens it on a double-click: through the shell, by a process with
// no console, so that the program it starts gets a console window of its own.
HANDLE OpenEntry(const std::wstring& entry) {
    FreeConsole();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof open;
    // Not returned before the program has started, so that it is found at once.
    open.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    open.lpFile = entry.c_str();
    open.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&open)) {
        Write(error, "menu_entry_driver: the shell did not open " + stadedit::Utf8FromWide(entry) +
                         ": error " + std::to_string(GetLastError()) + "\n");
        return nullptr;
    }
    HANDLE process = nullptr;
    if (!Waited([&] { return (process = StartedProgram()) != nullptr; }, kNever)) {
        Write(error, "menu_entry_driver: the shell opened " + stadedit::Utf8FromWide(entry) +
                         " but started no program\n");
    }
    return process;
}

}  // namespace

int main() {
    output = GetStdHandle(STD_OUTPUT_HANDLE);
    error = GetStdHandle(STD_ERROR_HANDLE);
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count < 2) {
        Write(error, "usage: menu_entry_driver ENTRY.lnk [TEXT | >LINE | @FILE]...\n");
        return 2;
    }
    const HANDLE process = OpenEntry(arguments[1]);
    if (process == nullptr) {
        return 1;
    }
    EntryConsole console(process);
    if (!console.attach()) {
        return 1;
    }
    const auto failed = [&](const std::string& why) {
        Write(error, "menu_entry_driver: " + why + "; the console shows:\n" +
                         stadedit::Utf8FromWide(console.screen()));
        return 1;
    };
    const auto ended = [&] { return console.ended(); };
    const auto stopped = [&](const std::wstring_view& step) {
        return failed("the entry " + std::string(console.ended() ? "ended" : "waits") + " before " +
                      (step.starts_with(L'@') ? stadedit::Utf8FromWide(step.substr(1)) + " was made"
                                              : "showing '" + stadedit::Utf8FromWide(step) + "'"));
    };
    // Where the texts are looked for: below the last answer, so that a question asked again is
    // not taken for its answered self.
    std::size_t from = 0;
    std::size_t shownTo = 0;
    for (int i = 2; i < count; ++i) {
        const std::wstring_view step = arguments[i];
        if (step.starts_with(L'>')) {
            console.type(step.substr(1));
            from = shownTo;
        } else if (step.starts_with(L'@')) {
            const std::wstring file(step.substr(1));
            if (!Waited([&] { return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES; },
                        ended)) {
                return stopped(step);
            }
        } else {
            std::size_t at = std::wstring::npos;
            if (!Waited(
                    [&] { return (at = console.screen().find(step, from)) != std::wstring::npos; },
                    ended)) {
                return stopped(step);
            }
            shownTo = std::max(shownTo, at + step.size());
        }
    }
    if (WaitForSingleObject(process,
                            static_cast<DWORD>(std::chrono::milliseconds(kPatience).count())) !=
        WAIT_OBJECT_0) {
        return failed("the entry did not end after the last answer");
    }
    const std::string screen = stadedit::Utf8FromWide(console.screen());
    Write(output, screen);
    DWORD status = 0;
    GetExitCodeProcess(process, &status);
    if (status != 0) {
        return failed("the entry ended with " + std::to_string(status));
    }
    // The entry's console window, shown while it ran, closes once no process holds the console:
    // this program, attached to it, is the last.
    const HWND window = GetConsoleWindow();
    if (!IsWindowVisible(window)) {
        return failed("the entry ran in no console window of its own");
    }
    console.detach();
    if (!Waited([&] { return !IsWindow(window); }, kNever)) {
        Write(error, "menu_entry_driver: the entry's console window stayed open after it ended\n");
        return 1;
    }
    return 0;
}
