#pragma once

#include "datafiles/exception.h"

namespace stadedit {

// A write that was asked to stop (the user pressed Ctrl+C) and put back what it had written;
// the message says what it could not, as another program had written there since.
class EWritesInterrupted : public Exception {
public:
    using Exception::Exception;
};

}  // namespace stadedit
