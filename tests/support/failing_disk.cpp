#include "tests/support/failing_disk.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

extern "C" ssize_t __real_read(int fd, void* buffer, size_t count);
extern "C" ssize_t __real_write(int fd, const void* buffer, size_t count);
extern "C" ssize_t __real_pread(int fd, void* buffer, size_t count, off_t offset);
extern "C" ssize_t __real_pwrite(int fd, const void* buffer, size_t count, off_t offset);

namespace stadedit::testing {

namespace {

struct Fault {
    DiskCall call = DiskCall::Write;
    dev_t device = 0;
    ino_t inode = 0;
    int skip = 0;
    std::size_t unwritten = 0;
    bool lasting = false;
    bool dies = false;
    std::function<void()> act;
};

std::optional<Fault> planned;

// What the call that is being made does: runs as asked, fails, writes less, or writes less
// and the process dies straight after.
enum class Outcome { Pass, Fail, Short, ShortThenDie };

// Judged by the file, not the descriptor: the code under test opens its files itself.
Outcome OutcomeOf(DiskCall call, int fd, std::size_t& count) {
    struct stat info {};
    if (!planned || planned->call != call || ::fstat(fd, &info) != 0 ||
        info.st_dev != planned->device || info.st_ino != planned->inode) {
        return Outcome::Pass;
    }
    if (planned->skip > 0) {
        --planned->skip;
        return Outcome::Pass;
    }
    if (planned->act) {
        const auto act = std::move(planned->act);
        planned.reset();
        act();
        return Outcome::Pass;
    }
    const std::size_t unwritten = planned->unwritten;
    const bool dies = planned->dies;
    planned->unwritten = 0;
    if (!planned->lasting) {
        planned.reset();
    }
    if (unwritten > 0 && unwritten < count) {
        count -= unwritten;
        return dies ? Outcome::ShortThenDie : Outcome::Short;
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

void TearWrite(const std::string& path, int skip, std::size_t unwritten) {
    Fault fault;
    fault.skip = skip;
    fault.unwritten = unwritten;
    fault.dies = true;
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

// A write that the process does not outlive: the bytes it wrote stay, and nothing after it
// runs, as with a kill during the copy or a power cut during the write-back.
namespace {

template <typename Write>
ssize_t Written(Outcome outcome, Write write) {
    if (outcome == Outcome::Fail) {
        return -1;
    }
    const ssize_t put = write();
    if (outcome == Outcome::ShortThenDie) {
        ::raise(SIGKILL);
    }
    return put;
}

}  // namespace

extern "C" ssize_t __wrap_write(int fd, const void* buffer, size_t count) {
    const Outcome outcome = stadedit::testing::OutcomeOf(DiskCall::Write, fd, count);
    return Written(outcome, [&] { return __real_write(fd, buffer, count); });
}

extern "C" ssize_t __wrap_pread(int fd, void* buffer, size_t count, off_t offset) {
    return stadedit::testing::OutcomeOf(DiskCall::Read, fd, count) == Outcome::Fail
               ? -1
               : __real_pread(fd, buffer, count, offset);
}

extern "C" ssize_t __wrap_pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    const Outcome outcome = stadedit::testing::OutcomeOf(DiskCall::Write, fd, count);
    return Written(outcome, [&] { return __real_pwrite(fd, buffer, count, offset); });
}
