#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace stadedit::testing {

// A disk that fails: the next read or write of this program to one file fails with EIO, as a
// bad sector or a lost connection to the disk makes it fail. Only programs linked with
// -Wl,--wrap=read,--wrap=write,--wrap=pread,--wrap=pwrite have it. One fault is planned at a time.
enum class DiskCall { Read, Write };

// The call that comes after `skip` successful ones of its kind fails, once.
void FailOnce(DiskCall call, const std::string& path, int skip = 0);

// The write to the file that comes after `skip` successful ones writes all but its last
// `unwritten` bytes (with none written: it fails), as a disk that fills up or fails part-way
// does; `lasting`: every write to the file after it fails too.
void FailWrite(const std::string& path, int skip, std::size_t unwritten, bool lasting);

// The write to the file that comes after `skip` ones writes all but its last `unwritten`
// bytes, and the process is killed straight after: a kill, or a power cut, in the middle of a
// write.
void TearWrite(const std::string& path, int skip, std::size_t unwritten);

// Just before the write to the file that comes after `skip` ones, `act` runs: a kill, a
// signal, at a known point of a program's writes.
void BeforeWrite(const std::string& path, int skip, std::function<void()> act);

// The disk works again: a fault not yet met, or a lasting one, is gone.
void HealDisk();

}  // namespace stadedit::testing
