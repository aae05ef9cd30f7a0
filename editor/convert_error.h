#pragma once

#include <string>

#include "datafiles/exception.h"

namespace stadedit {

// A text the user typed that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace stadedit
