#include "table_cli/standard_streams.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace stadedit {

namespace {

bool outputClosed = false;

}  // namespace

void ReserveStandardStreams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number is the one just found closed.
            ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
            outputClosed = outputClosed || fd == STDOUT_FILENO;
        }
    }
}

void TakeClosedPipesAsFailedWrites() {
    ::signal(SIGPIPE, SIG_IGN);
}

bool StandardOutputWasClosed() {
    return outputClosed;
}

// A terminal shows UTF-8 as it is written.
void ShowTextAsItsReceiverShowsIt() {}

std::unique_ptr<StandardOutput> OpenStandardOutput() {
    return std::make_unique<StandardOutput>();
}

}  // namespace stadedit
