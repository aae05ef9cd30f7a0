#pragma once

#include <cstdint>

namespace stadedit {

// Which file (or folder) on which device: two paths that reach the same file give the same
// identity, and a file put in place of another under the same name gives a new one.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

}  // namespace stadedit
