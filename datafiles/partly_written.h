#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/exception.h"

namespace stadedit {

// A bulk write that stopped part-way and could not put back all it had written: the message
// names the records left holding their change, and those left neither as they were nor as the
// write meant them (a record cut short whose old bytes could not be written again), so that
// the user knows exactly what the file holds and what to do.
class EPartlyWritten : public Exception {
public:
    // `cause`: why the writes stopped. `fileName`: the file written, "stadium.dat".
    // `changes`: how many records the write was to change. Both lists are in record order.
    EPartlyWritten(const std::string& cause, const std::string& fileName, std::size_t changes,
                   const std::vector<std::uint32_t>& holdingTheirChange,
                   const std::vector<std::uint32_t>& halfWritten);

private:
    static std::string MessageOf(const std::string& cause, const std::string& fileName,
                                 std::size_t changes,
                                 const std::vector<std::uint32_t>& holdingTheirChange,
                                 const std::vector<std::uint32_t>& halfWritten);
};

}  // namespace stadedit
