#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stadedit {

// "record 4" or "records 2, 3, 7-120", in the order given: runs of neighbours shortened, as a
// failure far into a large import can name tens of thousands.
std::string RecordsText(const std::vector<std::uint32_t>& records);

}  // namespace stadedit
