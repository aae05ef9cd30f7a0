#include "datafiles/records_text.h"

namespace stadedit {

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

}  // namespace stadedit
