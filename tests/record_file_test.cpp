#include "datafiles/record_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "datafiles/file_size_limit.h"
#include "datafiles/in_out_error.h"
#include "tests/support/temp_folder.h"

namespace stadedit {
namespace {

using testing::TempFolder;

constexpr std::uint32_t kSize = 78;

// Three records of 78 bytes, each byte telling its record and place.
std::string ThreeRecords() {
    std::string bytes;
    for (int record = 0; record < 3; ++record) {
        for (std::uint32_t i = 0; i < kSize; ++i) {
            bytes += static_cast<char>(record * 80 + static_cast<int>(i));
        }
    }
    return bytes;
}

std::string Record(const std::string& file, std::size_t index) {
    return file.substr(index * kSize, kSize);
}

// Runs `operation` and returns the I/O code it failed with, or 0 if it succeeded.
std::int32_t CodeOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const EInOutError& error) {
        return error.code();
    }
    return 0;
}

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

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder.write("stadium.dat", ThreeRecords()); }

    void openStadiums() {
        file.Bind(folder.path() + "\\stadium.dat");
        file.Open(kSize);
    }

    std::string read() {
        std::string buffer(kSize, '\0');
        file.ReadNext(buffer.data());
        return buffer;
    }

    TempFolder folder;
    TRecordFile file;
};

TEST_F(RecordFileTest, ReadsEachWholeRecordThenFailsAtTheEndLeavingTheBufferAlone) {
    openStadiums();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read(), Record(ThreeRecords(), i));
    }
    // The fill differs from what the reads before it returned, so a failing read that touched the
    // buffer would show.
    std::string buffer(kSize, 'k');
    EXPECT_EQ(CodeOf([&] { file.ReadNext(buffer.data()); }), 100);
    EXPECT_EQ(buffer, std::string(kSize, 'k'));
}

TEST_F(RecordFileTest, ATrailingPartialRecordLandsAtTheStartOfTheBufferAndIsNoRecord) {
    const std::string tail = "0123456789";
    folder.write("stadium.dat", ThreeRecords() + tail);
    openStadiums();
    std::string buffer(kSize, '\0');
    for (int i = 0; i < 3; ++i) {
        file.ReadNext(buffer.data());
    }
    EXPECT_EQ(CodeOf([&] { file.ReadNext(buffer.data()); }), 100);
    // The ten bytes of the tail overwrite the start of the buffer, and bytes 10 to 77 still hold
    // record 2 from the last good read. The caller must go by the code, as the buffer then mixes
    // two records.
    EXPECT_EQ(buffer, tail + Record(ThreeRecords(), 2).substr(10));
    // Trying again gives the same code and leaves the buffer with the same contents.
    EXPECT_EQ(CodeOf([&] { file.ReadNext(buffer.data()); }), 100);
    EXPECT_EQ(buffer, tail + Record(ThreeRecords(), 2).substr(10));
}

TEST_F(RecordFileTest, OpenAgainStartsOverAtRecordZeroWithTheNewRecordSize) {
    openStadiums();
    read();
    // Opens the bound path again without another Bind. The earlier read had moved to byte 78, so
    // getting the first ten bytes shows that both the position and the size were reset.
    file.Open(10);
    std::string buffer(10, '\0');
    file.ReadNext(buffer.data());
    EXPECT_EQ(buffer, ThreeRecords().substr(0, 10));
}

TEST_F(RecordFileTest, BackslashesAndDoubledBackslashesSeparateFolders) {
    file.Bind(folder.path() + "\\\\stadium.dat");
    EXPECT_EQ(CodeOf([&] { file.Open(kSize); }), 0);
}

TEST(RecordFile, AWindows1252PathNamesTheUtf8FolderOfTheSameName) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() + "/M\u00fcller");  // UTF-8 on disk
    std::ofstream(folder.path() + "/M\u00fcller/stadium.dat") << ThreeRecords();
    TRecordFile file;
    file.Bind(folder.path() + "\\M\xFCller\\stadium.dat");  // as the window hands it over
    EXPECT_EQ(CodeOf([&] { file.Open(kSize); }), 0);
}

// Each case sets up its own folder through prepare, which runs inside the test, as the folder's
// path isn't known when the cases are listed.
struct OpenFailure {
    std::string what;
    std::function<std::string(const TempFolder&)> prepare;  // returns the path to bind
    std::int32_t code;
};

class RecordFileOpenFailure : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(RecordFileOpenFailure, RaisesItsCodeAndLeavesTheHandleClosed) {
    TempFolder folder;
    const std::string path = GetParam().prepare(folder);
    // Taken after prepare, so the files a case needs count as already there.
    const auto prepared = folder.snapshot();

    TRecordFile file;
    file.Bind(path);
    EXPECT_EQ(CodeOf([&] { file.Open(kSize); }), GetParam().code);
    EXPECT_FALSE(file.isOpen());
    char buffer[kSize] = {};
    // After a failed open, reading and seeking give 103 but writing gives 5. Callers that tell
    // these codes apart rely on the difference.
    EXPECT_EQ(CodeOf([&] { file.ReadNext(buffer); }), 103);
    EXPECT_EQ(CodeOf([&] { file.SeekRecord(0); }), 103);
    EXPECT_EQ(CodeOf([&] { file.WriteRecord(buffer); }), 5);
    EXPECT_EQ(folder.snapshot(), prepared) << "opening must never create or change a file";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFileOpenFailure,
    ::testing::Values(
        OpenFailure{"MissingFile", [](const TempFolder& f) { return f.path() + "\\stadium.dat"; },
                    2},
        OpenFailure{"MissingFolder",
                    [](const TempFolder& f) { return f.path() + "\\nowhere\\stadium.dat"; }, 3},
        OpenFailure{"FileUsedAsFolder",
                    [](const TempFolder& f) {
                        f.write("data", "x");
                        return f.path() + "\\data\\stadium.dat";
                    },
                    3},
        OpenFailure{"ReadOnlyFile",
                    [](const TempFolder& f) {
                        f.write("stadium.dat", ThreeRecords());
                        ::chmod(f.file("stadium.dat").c_str(), 0444);
                        return f.file("stadium.dat");
                    },
                    5},
        OpenFailure{"FolderNamedLikeTheFile",
                    [](const TempFolder& f) {
                        std::filesystem::create_directory(f.file("stadium.dat"));
                        return f.file("stadium.dat");
                    },
                    5},
        OpenFailure{"Fifo",
                    [](const TempFolder& f) {
                        ::mkfifo(f.file("stadium.dat").c_str(), 0666);
                        return f.file("stadium.dat");
                    },
                    5},
        OpenFailure{"Device", [](const TempFolder&) { return std::string("/dev/null"); }, 5},
        OpenFailure{"NameTooLong",
                    [](const TempFolder& f) { return f.path() + "\\" + std::string(300, 'n'); }, 3},
        OpenFailure{"NulInsideThePath",
                    [](const TempFolder& f) {
                        f.write("city.dat", ThreeRecords());
                        return f.path() + "\\city.dat" + std::string(1, '\0') + "\\stadium.dat";
                    },
                    3}),
    [](const auto& info) { return info.param.what; });

// Without a path, Open gives 102, a code apart from those for a path that fails. The handle then
// behaves as a closed one.
TEST(RecordFile, AnUnboundHandleOpensNothing) {
    TRecordFile file;
    char buffer[kSize] = {};
    EXPECT_EQ(CodeOf([&] { file.Open(kSize); }), 102);
    EXPECT_FALSE(file.isBound());
    EXPECT_EQ(CodeOf([&] { file.ReadNext(buffer); }), 103);
    EXPECT_EQ(CodeOf([&] { file.SeekRecord(0); }), 103);
    EXPECT_EQ(CodeOf([&] { file.WriteRecord(buffer); }), 5);
}

TEST_F(RecordFileTest, ABoundButNeverOpenedHandleFailsLikeAClosedOne) {
    file.Bind(folder.file("stadium.dat"));
    char buffer[kSize] = {};
    EXPECT_EQ(CodeOf([&] { file.ReadNext(buffer); }), 103);
    EXPECT_EQ(CodeOf([&] { file.WriteRecord(buffer); }), 5);
}

TEST_F(RecordFileTest, AFailedOpenOfAnOpenHandleClosesTheEarlierFile) {
    openStadiums();
    std::filesystem::remove(folder.file("stadium.dat"));
    EXPECT_EQ(CodeOf([&] { file.Open(kSize); }), 2);
    EXPECT_FALSE(file.isOpen());
}

struct SeekCase {
    std::int32_t index;
    std::int32_t code;
};

class RecordFileSeek : public RecordFileTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(RecordFileSeek, AcceptsExactlyThePositionsOfASigned32BitOffset) {
    openStadiums();
    // Moves to record 1 first, so a refused seek that went back to the start would be noticed.
    read();
    EXPECT_EQ(CodeOf([&] { file.SeekRecord(GetParam().index); }), GetParam().code);
    if (GetParam().code != 0) {
        EXPECT_EQ(read(), Record(ThreeRecords(), 1)) << "a refused seek keeps the position";
    }
}

// The limit is on the byte offset, not on the file's length, so index 3, the end of the file, is
// accepted. One step past 27,531,841 the offset would be 2,147,483,676, more than INT32_MAX
// (2,147,483,647), so the seek gives 131. Negative indexes give the same code.
INSTANTIATE_TEST_SUITE_P(Cases, RecordFileSeek,
                         ::testing::Values(SeekCase{0, 0}, SeekCase{3, 0}, SeekCase{-1, 131},
                                           SeekCase{27'531'841, 0}, SeekCase{27'531'842, 131},
                                           SeekCase{INT32_MAX, 131}, SeekCase{INT32_MIN, 131}));

TEST_F(RecordFileTest, SeekingMovesToIndexTimesRecordSize) {
    openStadiums();
    file.SeekRecord(2);
    EXPECT_EQ(read(), Record(ThreeRecords(), 2));
    file.SeekRecord(0);
    EXPECT_EQ(read(), Record(ThreeRecords(), 0));
    // Index 3 is byte 234, the end of the file. Seeking there succeeds and it is the read that
    // fails.
    file.SeekRecord(3);
    EXPECT_EQ(CodeOf([&] { read(); }), 100);
}

TEST_F(RecordFileTest, TheLargestIndexReachesTheLastByteOfA31BitPosition) {
    openStadiums();
    file.SeekRecord(27'531'841);
    // 27,531,841 x 78 = 2,147,483,598: far beyond the file, so nothing is there to read.
    EXPECT_EQ(CodeOf([&] { read(); }), 100);
}

TEST_F(RecordFileTest, WritingInsideTheFileReplacesExactlyThatRecord) {
    openStadiums();
    const std::string record(kSize, 'W');
    file.SeekRecord(1);
    file.WriteRecord(record.data());
    std::string expected = ThreeRecords();
    // Record 1 takes bytes 78 to 155, and the rest must stay as it was, including the length.
    expected.replace(kSize, kSize, record);
    // Reads the file by its name while the handle is still open, so the write can't be waiting for
    // a close.
    EXPECT_EQ(folder.read("stadium.dat"), expected);
    EXPECT_EQ(read(), Record(ThreeRecords(), 2)) << "the position moved past the record";
}

TEST_F(RecordFileTest, WritingAtTheEndAppendsARecord) {
    openStadiums();
    const std::string record(kSize, 'A');
    // Appending has no call of its own: a caller seeks to the record count, here 3, and writes.
    file.SeekRecord(3);
    file.WriteRecord(record.data());
    EXPECT_EQ(folder.read("stadium.dat"), ThreeRecords() + record);
}

TEST_F(RecordFileTest, WritingPastTheEndLeavesZeroRecordsInTheGap) {
    openStadiums();
    const std::string record(kSize, 'G');
    // Record 8 starts at byte 624, so bytes 234 to 623, five records of 78, are the gap. They read
    // as zeros, and the file ends up 702 bytes long.
    file.SeekRecord(3 + 5);
    file.WriteRecord(record.data());
    EXPECT_EQ(folder.read("stadium.dat"), ThreeRecords() + std::string(5 * kSize, '\0') + record);
}

TEST_F(RecordFileTest, AWrittenRecordIsSeenAtOnceByAnotherHandleAndAnotherProcess) {
    openStadiums();
    TRecordFile other;
    other.Bind(folder.file("stadium.dat"));
    other.Open(kSize);  // both handles hold the file open together

    const std::string record(kSize, 'V');
    file.WriteRecord(record.data());

    std::string seen(kSize, '\0');
    other.ReadNext(seen.data());
    EXPECT_EQ(seen, record);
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
