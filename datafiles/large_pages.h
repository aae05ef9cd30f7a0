#pragma once

#include <cstddef>

namespace stadedit {

// The tools that hold whole files touch tens of megabytes of fresh memory once each. The system
// gives it page by page, one fault each, and on virtual machines a fault costs microseconds:
// reading a 40 MB stadium.dat into fresh memory took longer than reading it. Such buffers ask
// for large pages instead, where the system has them; elsewhere this does nothing.
void AdviseLargePages(const void* data, std::size_t bytes) noexcept;

}  // namespace stadedit
