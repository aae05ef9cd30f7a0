#include "datafiles/record_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "datafiles/file_size_limit.h"
#include "datafiles/in_out_error.h"
#include "tests/support/record_file_fixture.h"
#include "tests/support/temp_folder.h"

// The record file on Linux alone: files that are no regular files, the process's limits on
// handles and file size (set in a child process), and other processes.
namespace stadedit {
namespace {

using testing::CodeOf;
using testing::kSize;
using testing::RecordFileTest;
using testing::TempFolder;
using testing::ThreeRecords;

// Runs `body` in a child process, for tests that change process-wide limits, and returns
// its exit code.
int InChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct NoRegularFile {
    std::string what;
    std::function<std::string(const TempFolder&)> prepare;  // returns the path to bind
};

class RecordFileNoRegularFile : public ::testing::TestWithParam<NoRegularFile> {};

TEST_P(RecordFileNoRegularFile, IsRefusedAsAccessDenied) {
    TempFolder folder;
    TRecordFile file;
    file.Bind(GetParam().prepare(folder));
    EXPECT_EQ(CodeOf([&] { file.Open(kSize); }), 5);
    EXPECT_FALSE(file.isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFileNoRegularFile,
    ::testing::Values(
        NoRegularFile{"Fifo",
                      [](const TempFolder& f) {
                          ::mkfifo(f.file("stadium.dat").c_str(), 0666);
                          return f.file("stadium.dat");
                      }},
        NoRegularFile{"Device", [](const TempFolder&) { return std::string("/dev/null"); }}),
    [](const auto& info) { return info.param.what; });

TEST_F(RecordFileTest, AWrittenRecordIsSeenAtOnceByAnotherProcess) {
    openStadiums();
    const std::string record(kSize, 'V');
    file.WriteRecord(record.data());
    const std::string path = folder.file("stadium.dat");
    EXPECT_EQ(InChild([&] {
                  const int fd = ::open(path.c_str(), O_RDONLY);
                  char bytes[kSize];
                  const bool same = ::read(fd, bytes, kSize) == kSize &&
                                    std::string(bytes, kSize) == std::string(kSize, 'V');
                  return same ? 0 : 1;
              }),
              0);
}

TEST_F(RecordFileTest, BindingAnOpenHandleAgainClosesItsFile) {
    const auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    const auto before = openFiles();
    openStadiums();
    EXPECT_EQ(openFiles(), before + 1);
    file.Bind(folder.file("city.dat"));
    EXPECT_EQ(openFiles(), before);
}

TEST_F(RecordFileTest, RunningOutOfFileHandlesIsTooManyOpenFiles) {
    const std::string path = folder.file("stadium.dat");
    EXPECT_EQ(InChild([&] {
                  // Use up every handle the process may have.
                  const rlimit few{64, 64};
                  ::setrlimit(RLIMIT_NOFILE, &few);
                  while (::dup(STDERR_FILENO) >= 0) {
                  }
                  TRecordFile file;
                  file.Bind(path);
                  return CodeOf([&] { file.Open(kSize); });
              }),
              4);
}

struct NoRoom {
    std::string what;
    rlim_t fileSizeLimit;
};

class RecordFileNoRoom : public RecordFileTest, public ::testing::WithParamInterface<NoRoom> {};

// With the program's start-up setting: the signal that would end it is ignored.
TEST_P(RecordFileNoRoom, AWriteThatFindsNoRoomIsDiskFull) {
    const std::string path = folder.file("stadium.dat");
    EXPECT_EQ(InChild([&] {
                  ReportFileSizeLimitAsDiskFull();
                  const rlimit room{GetParam().fileSizeLimit, GetParam().fileSizeLimit};
                  ::setrlimit(RLIMIT_FSIZE, &room);
                  TRecordFile file;
                  file.Bind(path);
                  file.Open(kSize);
                  file.SeekRecord(3);
                  const std::string record(kSize, 'F');
                  return CodeOf([&] { file.WriteRecord(record.data()); });
              }),
              101);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordFileNoRoom,
                         ::testing::Values(NoRoom{"PartOfTheRecordFits", 3 * kSize + 10},
                                           NoRoom{"NoByteFits", 3 * kSize}),
                         [](const auto& info) { return info.param.what; });

}  // namespace
}  // namespace stadedit
