#pragma once

#include <cstdint>
#include <string>

#include "datafiles/exception.h"

namespace stadedit {

// A failed file operation, with the code that the host game's modders know from the
// original tool: 2 "File not found", 100 "Read beyond end of file" and so on.
class EInOutError : public Exception {
public:
    explicit EInOutError(std::int32_t code);
    std::int32_t code() const noexcept { return code_; }

    static std::string MessageFor(std::int32_t code);

private:
    std::int32_t code_;
};

}  // namespace stadedit
