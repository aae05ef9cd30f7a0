#include "table/caught_signals.h"

#include <windows.h>

#include <atomic>

namespace stadedit {

namespace {

std::atomic<bool> interrupted{false};

// Runs on a thread of its own: notes Ctrl+C or Ctrl+Break and keeps the program going.
BOOL WINAPI NoteInterrupt(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        interrupted = true;
        return TRUE;
    }
    return FALSE;
}

// What the system does to a program at Ctrl+C when nothing handles it.
constexpr UINT kControlCExit = 0xC000013A;

}  // namespace

CaughtSignals::CaughtSignals() {
    interrupted = false;
    ::SetConsoleCtrlHandler(NoteInterrupt, TRUE);
}

CaughtSignals::~CaughtSignals() {
    ::SetConsoleCtrlHandler(NoteInterrupt, FALSE);
}

bool CaughtSignals::arrived() const {
    return interrupted;
}

void CaughtSignals::EndAsTheSignalWould() {
    ::ExitProcess(kControlCExit);
}

}  // namespace stadedit
