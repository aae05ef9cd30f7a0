#include "table/caught_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// A signal that would stop the program is noted while the import writes, so that the writes
// stop at a record's end and are put back, and it still stops the program afterwards, as that
// signal: neither a half-written record nor an interrupt swallowed. Linux alone: the signal
// goes to a child process of the test's own, while Windows's Ctrl+C goes to every program on
// the console, the one running the tests too.
namespace stadedit {
namespace {

class CaughtSignalsLinux : public ::testing::TestWithParam<int> {};

TEST_P(CaughtSignalsLinux, AreNotedAndThenEndTheProgramAsTheSignal) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        // As a terminal leaves it: a shell that runs the tests in the background ignores it,
        // and an ignored signal stays ignored.
        ::signal(GetParam(), SIG_DFL);
        CaughtSignals caught;
        const char before = caught.arrived() ? 'y' : 'n';
        ::kill(::getpid(), GetParam());
        // Still running: the writes would stop here and be put back.
        const char noted[] = {before, caught.arrived() ? 'y' : 'n'};
        (void)!::write(pipe[1], noted, sizeof noted);
        caught.EndAsTheSignalWould();
    }
    ::close(pipe[1]);
    char noted[2] = {};
    EXPECT_EQ(::read(pipe[0], noted, sizeof noted), 2);
    ::close(pipe[0]);
    EXPECT_EQ(std::string(noted, 2), "ny");
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, CaughtSignalsLinux, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace stadedit
