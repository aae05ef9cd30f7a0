#pragma once

#include <cstdint>
#include <string>

#include "datafiles/exception.h"

namespace stadedit {

// The codes of failed file operations: Windows' own system error codes, and 100 to 106 for
// the failures Windows has no code for (a read past the end, a short write, a file not bound
// or not open, a number that is not one). A platform error with no code of its own keeps its
// own number, unless that number is one of these with another meaning: then it takes the
// Windows code of the same failure (the last three).
namespace IoCode {
inline constexpr std::int32_t FileNotFound = 2;
inline constexpr std::int32_t PathNotFound = 3;
inline constexpr std::int32_t TooManyOpenFiles = 4;
inline constexpr std::int32_t AccessDenied = 5;
inline constexpr std::int32_t ReadBeyondEnd = 100;
inline constexpr std::int32_t DiskFull = 101;
inline constexpr std::int32_t NotBound = 102;
inline constexpr std::int32_t NotOpen = 103;
inline constexpr std::int32_t InvalidNumericInput = 106;
inline constexpr std::int32_t SeekOutOfRange = 131;
inline constexpr std::int32_t GeneralFailure = 31;
inline constexpr std::int32_t UnexpectedNetworkError = 59;
inline constexpr std::int32_t DeviceIoError = 1117;
}  // namespace IoCode

// A failed file operation, with its code and the text that goes with it: 2 "File not
// found", 100 "Read beyond end of file", "I/O error %d" for a code with no text.
class EInOutError : public Exception {
public:
    explicit EInOutError(std::int32_t code);
    std::int32_t code() const noexcept { return code_; }

    static std::string MessageFor(std::int32_t code);

private:
    std::int32_t code_;
};

}  // namespace stadedit
