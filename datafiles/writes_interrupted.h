#pragma once

#include "datafiles/exception.h"

namespace stadedit {

// A bulk write that was asked to stop (the user pressed Ctrl+C) and put back every record it
// had written.
class EWritesInterrupted : public Exception {
public:
    EWritesInterrupted() : Exception("interrupted: nothing was written") {}
};

}  // namespace stadedit
