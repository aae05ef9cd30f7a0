#include "table/standard_streams.h"

#include <windows.h>

namespace stadedit {

// Windows hands out no number of a closed standard stream to the next file opened (the record
// files use handles of their own), so nothing needs a stand-in; only a missing output is told.
void ReserveStandardStreams() {}

bool StandardOutputWasClosed() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    return output == nullptr || output == INVALID_HANDLE_VALUE;
}

}  // namespace stadedit
