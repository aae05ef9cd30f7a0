#pragma once

#include <cstddef>

namespace stadedit {

// Every byte the program has asked of operator new so far, to show that the editor's memory
// does not grow with the size of the data files.
std::size_t HeapBytesAllocated();

}  // namespace stadedit
