#pragma once

namespace stadedit {

// While one lives, an interrupt (Ctrl+C), a request to terminate or a hang-up does not stop the
// program: it is noted, so that the import's writes can stop at the next record and put back
// what they wrote, rather than be cut off. One at a time; what was in place before comes back
// when it is destroyed.
class CaughtSignals {
public:
    CaughtSignals();
    CaughtSignals(const CaughtSignals&) = delete;
    CaughtSignals& operator=(const CaughtSignals&) = delete;
    ~CaughtSignals();

    // Whether one arrived since this was made.
    bool arrived() const;
    // Ends the program as the signal that arrived would have, so that whatever started it
    // (a shell, a script) sees it stopped by that signal.
    [[noreturn]] void EndAsTheSignalWould();
};

}  // namespace stadedit
