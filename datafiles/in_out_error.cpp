/*
 * Pairs a failure's code with the text shown for it, both set by the constructor from one number,
 * so that code() and what() agree.
 */
#include "datafiles/in_out_error.h"

namespace stadedit {

EInOutError::EInOutError(std::int32_t code) : Exception(MessageFor(code)), code_(code) {}

std::string EInOutError::MessageFor(std::int32_t code) {
    switch (code) {
        case IoCode::FileNotFound:
            return "File not found";
        case IoCode::PathNotFound:
            return "Invalid filename";
        case IoCode::TooManyOpenFiles:
            return "Too many open files";
        case IoCode::AccessDenied:
            return "File access denied";
        case IoCode::ReadBeyondEnd:
            return "Read beyond end of file";
        case IoCode::DiskFull:
            return "Disk full";
        case IoCode::InvalidNumericInput:
            return "Invalid numeric input";
        // NotBound and NotOpen land here too: reading a file that is not open gives "I/O error
        // 103".
        default:
            return "I/O error " + std::to_string(code);
    }
}

}  // namespace stadedit
