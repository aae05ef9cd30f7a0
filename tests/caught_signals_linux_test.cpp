#include "table/held_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// A signal that stops the program must wait while the import writes, and must still stop it
// afterwards: neither a half-written record nor an interrupt swallowed. Linux alone: the
// signal goes to a child process of the test's own, while Windows's Ctrl+C goes to every
// program on the console, the one running the tests too.
namespace stadedit {
namespace {

class HeldSignalsLinux : public ::testing::TestWithParam<int> {};

TEST_P(HeldSignalsLinux, WaitUntilTheWritesEndAndThenStopTheProgram) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        {
            const HeldSignals held;
            ::kill(::getpid(), GetParam());
            // Still running: the writes would go on here.
            const char written = 'w';
            (void)!::write(pipe[1], &written, 1);
        }
        ::_exit(0);  // reached only if the signal was lost
    }
    ::close(pipe[1]);
    char written = 0;
    EXPECT_EQ(::read(pipe[0], &written, 1), 1);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, HeldSignalsLinux, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace stadedit
