/*
 * Makes reads and writes of one chosen file fail, fall short or trigger a callback, while other
 * descriptors reach the real calls. It relies on the linker's --wrap option, which sends read and
 * write to the __wrap_ functions here and keeps the originals as __real_. A test plans a fault by
 * path, and each wrapped call then asks OutcomeOf what to do. The single plan is unguarded global
 * state, so a new one replaces the last.
 */
#include "tests/support/failing_disk.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

extern "C" ssize_t __real_read(int fd, void* buffer, size_t count);
extern "C" ssize_t __real_write(int fd, const void* buffer, size_t count);

namespace stadedit::testing {

namespace {

struct Fault {
    // FailWrite and BeforeWrite rely on this default.
    DiskCall call = DiskCall::Write;
    dev_t device = 0;
    ino_t inode = 0;
    int skip = 0;
    std::size_t unwritten = 0;
    bool lasting = false;
    std::function<void()> act;
};

std::optional<Fault> planned;

// What the call that is being made does: runs as asked, fails, or writes less.
enum class Outcome { Pass, Fail, Short };

// Judged by the file, not the descriptor: the code under test opens its files itself.
Outcome OutcomeOf(DiskCall call, int fd, std::size_t& count) {
    struct stat info {};
    if (!planned || planned->call != call || ::fstat(fd, &info) != 0 ||
        info.st_dev != planned->device || info.st_ino != planned->inode) {
        return Outcome::Pass;
    }
    // Only matching calls count: skip 2 lets two through and hits the third.
    if (planned->skip > 0) {
        --planned->skip;
        return Outcome::Pass;
    }
    // The plan is cleared before the callback runs, so the callback can write to the same file or
    // plan another fault.
    if (planned->act) {
        const auto act = std::move(planned->act);
        planned.reset();
        act();
        return Outcome::Pass;
    }
    // With unwritten 30, a 100-byte write stores 70; if lasting, the next one fails with EIO,
    // since unwritten is now 0. A write of 30 bytes or fewer fails at once.
    const std::size_t unwritten = planned->unwritten;
    planned->unwritten = 0;
    if (!planned->lasting) {
        planned.reset();
    }
    if (unwritten > 0 && unwritten < count) {
        count -= unwritten;
        return Outcome::Short;
    }
    errno = EIO;
    return Outcome::Fail;
}

// The file must already exist, because its device and inode are taken now; a file later renamed
// over the path won't match.
void Plan(const std::string& path, Fault fault) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        fault.device = info.st_dev;
        fault.inode = info.st_ino;
        planned = std::move(fault);
    }
}

}  // namespace

void FailOnce(DiskCall call, const std::string& path, int skip) {
    Fault fault;
    fault.call = call;
    fault.skip = skip;
    Plan(path, std::move(fault));
}

void FailWrite(const std::string& path, int skip, std::size_t unwritten, bool lasting) {
    Fault fault;
    fault.skip = skip;
    fault.unwritten = unwritten;
    fault.lasting = lasting;
    Plan(path, std::move(fault));
}

void BeforeWrite(const std::string& path, int skip, std::function<void()> act) {
    Fault fault;
    fault.skip = skip;
    fault.act = std::move(act);
    Plan(path, std::move(fault));
}

void HealDisk() {
    planned.reset();
}

}  // namespace stadedit::testing

using stadedit::testing::DiskCall;
using stadedit::testing::Outcome;

extern "C" ssize_t __wrap_read(int fd, void* buffer, size_t count) {
    return stadedit::testing::OutcomeOf(DiskCall::Read, fd, count) == Outcome::Fail
               ? -1
               : __real_read(fd, buffer, count);
}

extern "C" ssize_t __wrap_write(int fd, const void* buffer, size_t count) {
    return stadedit::testing::OutcomeOf(DiskCall::Write, fd, count) == Outcome::Fail
               ? -1
               : __real_write(fd, buffer, count);
}
