#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stadedit::testing {

// What the programs tell the user, as the tests expect to read it: each text once for all
// of them, so that a reworded message is one edit here.

// A failed file operation, by its code: the text the window's failure box and the table tool
// show.
inline constexpr char kFileNotFound[] = "File not found";
inline constexpr char kInvalidFilename[] = "Invalid filename";
inline constexpr char kTooManyOpenFiles[] = "Too many open files";
inline constexpr char kFileAccessDenied[] = "File access denied";
inline constexpr char kReadBeyondEnd[] = "Read beyond end of file";
inline constexpr char kDiskFull[] = "Disk full";
inline constexpr char kInvalidNumericInput[] = "Invalid numeric input";

// A failure as its box shows it: the message with a full stop after it.
inline std::string InBox(std::string_view message) {
    return std::string(message) + ".";
}

// A number or a name typed that cannot be taken as it stands.
inline std::string NotAnInteger(std::string_view typed) {
    return "'" + std::string(typed) + "' is not a valid integer value";
}
inline std::string CannotBeHeld(std::string_view typed) {
    return "'" + std::string(typed) + "' has characters that the data files cannot hold";
}

// A row of a table refused because its record changed after the export.
inline std::string ChangedSinceExport(std::size_t record) {
    return "record " + std::to_string(record) + " has changed since this table was exported";
}

}  // namespace stadedit::testing
