#include "datafiles/partly_written.h"

#include "datafiles/records_text.h"

namespace stadedit {

EPartlyWritten::EPartlyWritten(const std::string& cause, const std::string& fileName,
                               const std::vector<std::uint32_t>& notPutBack)
    : Exception(cause + "; " + RecordsText(notPutBack) + " of " + fileName +
                " could not be put back yet; once the disk works, the next import, undo, " +
                "history or save on this data folder puts " +
                (notPutBack.size() == 1 ? "it" : "them") + " back") {}

}  // namespace stadedit
