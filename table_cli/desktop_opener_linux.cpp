#include "table_cli/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace stadedit {

namespace {

// xdg-open hands the file on and ends at once, or runs the program itself on some desktops;
// its failures (no program for the file, no desktop) it reports within this.
constexpr auto kFailureWait = std::chrono::seconds(3);

}  // namespace

bool OpenWithDesktop(const std::filesystem::path& file) {
    // Run without a shell, the path an argument of its own: no name a file may have can
    // become a command.
    char program[] = "xdg-open";
    std::string path = file.string();
    char* arguments[] = {program, path.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0) {
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + kFailureWait;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (ended < 0) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;  // still running: the program it started is showing the file
}

}  // namespace stadedit
