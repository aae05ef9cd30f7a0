#pragma once

#include <string>

#include "datafiles/exception.h"

namespace stadedit {

// The table's bytes could not be read (a disk or network error): nothing in the table itself
// is wrong, so the user is not told to fix it.
class ETableUnreadable : public Exception {
public:
    explicit ETableUnreadable(const std::string& cause)
        : Exception("the table could not be read whole (" + cause + ")") {}
};

}  // namespace stadedit
