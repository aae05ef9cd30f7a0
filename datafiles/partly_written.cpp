#include "datafiles/partly_written.h"

namespace stadedit {

namespace {

// "record 4" or "records 2, 3, 7-120": runs of neighbours shortened, as a failure far into a
// large import can leave tens of thousands.
std::string RecordsText(const std::vector<std::uint32_t>& records) {
    std::string text = records.size() == 1 ? "record " : "records ";
    for (std::size_t i = 0; i < records.size();) {
        std::size_t last = i;
        while (last + 1 < records.size() && records[last + 1] == records[last] + 1) {
            ++last;
        }
        if (i > 0) {
            text += ", ";
        }
        text += std::to_string(records[i]);
        if (last > i) {
            text += last == i + 1 ? ", " : "-";
            text += std::to_string(records[last]);
        }
        i = last + 1;
    }
    return text;
}

}  // namespace

EPartlyWritten::EPartlyWritten(const std::string& cause, const std::string& fileName,
                               std::size_t changes,
                               const std::vector<std::uint32_t>& holdingTheirChange,
                               const std::vector<std::uint32_t>& halfWritten)
    : Exception(MessageOf(cause, fileName, changes, holdingTheirChange, halfWritten)) {}

// A record half written is refused by a second run of the same edits (it is neither as
// exported nor as asked), so only the user's copy mends it.
std::string EPartlyWritten::MessageOf(const std::string& cause, const std::string& fileName,
                                      std::size_t changes,
                                      const std::vector<std::uint32_t>& holdingTheirChange,
                                      const std::vector<std::uint32_t>& halfWritten) {
    std::string message = cause + "; " + fileName + " now holds " +
                          std::to_string(holdingTheirChange.size()) + " of the " +
                          std::to_string(changes) + (changes == 1 ? " change" : " changes");
    if (!holdingTheirChange.empty()) {
        message += " (" + RecordsText(holdingTheirChange) + ")";
    }
    if (halfWritten.empty()) {
        return message + "; run the import again once the disk works, or restore your copy";
    }
    return message + ", and " + RecordsText(halfWritten) +
           (halfWritten.size() == 1 ? " is" : " are") +
           " half written; restore your copy of " + fileName + " once the disk works";
}

}  // namespace stadedit
