#pragma once

#include <string>

#include "datafiles/exception.h"

namespace stadedit {

// One of the game's files could not be read whole ("I/O error 1117 while reading
// stadium.dat"): the disk's fault, never that of a table read beside it.
class EDataFileUnreadable : public Exception {
public:
    explicit EDataFileUnreadable(std::string message) : Exception(std::move(message)) {}
};

}  // namespace stadedit
