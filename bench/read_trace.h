#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stadedit {

// A run of read() calls one after the other on one file: `count` reads of `size` bytes each,
// starting at `offset`.
struct ReadRun {
    std::string path;
    std::int64_t offset = 0;
    std::size_t size = 0;
    std::int64_t count = 0;
};

// Every read() that `operation` makes through the editor's code, as runs. The benchmark
// program is linked with --wrap=read, so the editor's calls pass through a recorder; the
// benchmark's own reads (and the libraries') do not.
std::vector<ReadRun> TraceReads(const std::function<void()>& operation);

std::int64_t ReadCount(const std::vector<ReadRun>& runs);

// The same reads made directly: each file opened once, then per run a seek and its reads
// into one buffer. What a search costs beyond this is the editor's own work.
class ReadReplay {
public:
    explicit ReadReplay(std::vector<ReadRun> runs);
    ~ReadReplay();
    ReadReplay(const ReadReplay&) = delete;
    ReadReplay& operator=(const ReadReplay&) = delete;

    void run();

private:
    std::vector<ReadRun> runs_;
    std::vector<int> fds_;  // one per run, shared by runs of the same file
    std::vector<char> buffer_;
};

}  // namespace stadedit
