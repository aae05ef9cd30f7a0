/*
 * Records the read() calls made while an operation runs, then repeats them without the operation's
 * own work. TraceReads points the file-wide state at its own list and switches tracing on; the
 * wrapped read() then passes each call to Record before the real read. That state is plain
 * globals, so traces must not nest or overlap across threads. ReadReplay takes the resulting runs
 * and reopens their files by path.
 */
#include "bench/read_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace {

bool tracing = false;
std::vector<stadedit::ReadRun>* trace = nullptr;
int lastFd = -1;

std::string PathOf(int fd) {
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
}

// A read continues the current run when it is on the same descriptor of the same size and
// starts where the run ends; a reopened file starts again at 0, so it begins a new run.
void Record(int fd, std::size_t size) {
    // Taken before the real read moves the position, so this is where the read starts.
    const std::int64_t offset = ::lseek(fd, 0, SEEK_CUR);
    if (!trace->empty()) {
        auto& run = trace->back();
        // With size 100, offset 0 and count 3, only a read of 100 bytes at 300 extends the run; a
        // seek or an earlier short read breaks it.
        if (fd == lastFd && size == run.size &&
            offset == run.offset + run.count * static_cast<std::int64_t>(run.size)) {
            ++run.count;
            return;
        }
    }
    trace->push_back({PathOf(fd), offset, size, 1});
    lastFd = fd;
}

}  // namespace

extern "C" {
ssize_t __real_read(int fd, void* buffer, std::size_t size);

ssize_t __wrap_read(int fd, void* buffer, std::size_t size) {
    if (tracing) {
        Record(fd, size);
    }
    return __real_read(fd, buffer, size);
}
}

namespace stadedit {

std::vector<ReadRun> TraceReads(const std::function<void()>& operation) {
    std::vector<ReadRun> runs;
    trace = &runs;
    lastFd = -1;
    tracing = true;
    try {
        operation();
    } catch (...) {
        // The list dies with this frame, so recording must stop before the exception leaves.
        tracing = false;
        throw;
    }
    tracing = false;
    return runs;
}

std::int64_t ReadCount(const std::vector<ReadRun>& runs) {
    std::int64_t count = 0;
    for (const auto& run : runs) {
        count += run.count;
    }
    return count;
}

ReadReplay::ReadReplay(std::vector<ReadRun> runs) : runs_(std::move(runs)) {
    std::map<std::string, int> opened;
    std::size_t largest = 0;
    for (const auto& run : runs_) {
        auto found = opened.find(run.path);
        if (found == opened.end()) {
            const int fd = ::open(run.path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                throw std::runtime_error("cannot open " + run.path);
            }
            found = opened.emplace(run.path, fd).first;
        }
        fds_.push_back(found->second);
        largest = std::max(largest, run.size);
    }
    buffer_.resize(largest);
}

ReadReplay::~ReadReplay() {
    // Runs of one file repeat its descriptor; duplicates go so that each is closed once.
    std::sort(fds_.begin(), fds_.end());
    fds_.erase(std::unique(fds_.begin(), fds_.end()), fds_.end());
    for (const int fd : fds_) {
        ::close(fd);
    }
}

void ReadReplay::run() {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const auto& run = runs_[i];
        ::lseek(fds_[i], run.offset, SEEK_SET);
        for (std::int64_t n = 0; n < run.count; ++n) {
            // Calls the real read directly, so a replay never adds to a trace.
            if (__real_read(fds_[i], buffer_.data(), run.size) < 0) {
                throw std::runtime_error("cannot read " + run.path);
            }
        }
    }
}

}  // namespace stadedit
