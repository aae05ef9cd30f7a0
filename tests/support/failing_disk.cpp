#include "tests/support/failing_disk.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

extern "C" ssize_t __real_read(int fd, void* buffer, size_t count);
extern "C" ssize_t __real_write(int fd, const void* buffer, size_t count);

namespace stadedit::testing {

namespace {

struct Failure {
    DiskCall call;
    dev_t device;
    ino_t inode;
    int skip;
};

std::optional<Failure> planned;

// Judged by the file, not the descriptor: the code under test opens its files itself.
bool FailsNow(DiskCall call, int fd) {
    struct stat info {};
    if (!planned || planned->call != call || ::fstat(fd, &info) != 0 ||
        info.st_dev != planned->device || info.st_ino != planned->inode) {
        return false;
    }
    if (planned->skip-- > 0) {
        return false;
    }
    planned.reset();
    errno = EIO;
    return true;
}

}  // namespace

void FailOnce(DiskCall call, const std::string& path, int skip) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        planned = Failure{call, info.st_dev, info.st_ino, skip};
    }
}

}  // namespace stadedit::testing

using stadedit::testing::DiskCall;

extern "C" ssize_t __wrap_read(int fd, void* buffer, size_t count) {
    return stadedit::testing::FailsNow(DiskCall::Read, fd) ? -1 : __real_read(fd, buffer, count);
}

extern "C" ssize_t __wrap_write(int fd, const void* buffer, size_t count) {
    return stadedit::testing::FailsNow(DiskCall::Write, fd) ? -1 : __real_write(fd, buffer, count);
}
