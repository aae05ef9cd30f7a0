#include "table/caught_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace stadedit {

namespace {

constexpr std::array kCaught = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t arrivedSignal = 0;
std::array<struct sigaction, kCaught.size()> previous{};

extern "C" void NoteSignal(int signal) {
    arrivedSignal = signal;
}

}  // namespace

// A signal ignored when the program started (a hang-up under nohup) stays ignored: whoever
// started it asked for that. SA_RESTART, so that a signal does not fail a write to standard
// output on its way.
CaughtSignals::CaughtSignals() {
    arrivedSignal = 0;
    struct sigaction note {};
    note.sa_handler = NoteSignal;
    note.sa_flags = SA_RESTART;
    sigemptyset(&note.sa_mask);
    for (std::size_t i = 0; i < kCaught.size(); ++i) {
        ::sigaction(kCaught[i], nullptr, &previous[i]);
        if (previous[i].sa_handler != SIG_IGN) {
            ::sigaction(kCaught[i], &note, nullptr);
        }
    }
}

CaughtSignals::~CaughtSignals() {
    for (std::size_t i = 0; i < kCaught.size(); ++i) {
        ::sigaction(kCaught[i], &previous[i], nullptr);
    }
}

bool CaughtSignals::arrived() const {
    return arrivedSignal != 0;
}

void CaughtSignals::EndAsTheSignalWould() {
    const int signal = arrivedSignal;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    ::_exit(128 + signal);  // reached only if the signal is blocked
}

}  // namespace stadedit
