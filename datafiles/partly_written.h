#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/exception.h"

namespace stadedit {

// A write that stopped part-way and could not put back all it had written, as the disk failed
// again: the message names the records not yet put back. Their change-set stays pending in the
// history, so the next of our programs to open the folder puts them back.
class EPartlyWritten : public Exception {
public:
    // `cause`: why the writes stopped. `fileName`: the file written, "stadium.dat".
    // `notPutBack`: in record order.
    EPartlyWritten(const std::string& cause, const std::string& fileName,
                   const std::vector<std::uint32_t>& notPutBack);
};

}  // namespace stadedit
