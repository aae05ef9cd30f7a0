#include "table/held_signals.h"

#include <signal.h>

namespace stadedit {

namespace {

sigset_t Held() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

HeldSignals::HeldSignals() {
    const sigset_t set = Held();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

HeldSignals::~HeldSignals() {
    const sigset_t set = Held();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace stadedit
