#pragma once

#include <string>

namespace stadedit::testing {

// A disk that fails: the next read or write of this program to one file fails with EIO, as a
// bad sector or a lost connection to the disk makes it fail. Only programs linked with
// -Wl,--wrap=read,--wrap=write have it.
enum class DiskCall { Read, Write };

// The call that comes after `skip` successful ones of its kind fails, once.
void FailOnce(DiskCall call, const std::string& path, int skip = 0);

}  // namespace stadedit::testing
