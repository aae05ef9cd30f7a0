#pragma once

namespace stadedit {

// While one lives, an interrupt (Ctrl+C) or a request to terminate waits: the import's writes
// end, or are put back, before the program stops, so that no record is left half written.
// What arrived meanwhile takes effect when it is destroyed.
class HeldSignals {
public:
    HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;
    ~HeldSignals();
};

}  // namespace stadedit
