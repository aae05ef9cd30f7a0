#include "datafiles/record_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "datafiles/in_out_error.h"
#include "tests/support/record_file_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

// What a record file does on every platform; record_file_linux_test.cpp and
// record_file_windows_test.cpp hold what differs.
namespace stadedit {
namespace {

using testing::CaseName;
using testing::CodeOf;
using testing::kSize;
using testing::Record;
using testing::RecordFileTest;
using testing::TempFolder;
using testing::ThreeRecords;

// Read-only for everyone: the read-only attribute on Windows, no write bit on Linux.
void MakeReadOnly(const std::string& path) {
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
}

TEST_F(RecordFileTest, ReadsEachWholeRecordThenFailsAtTheEndLeavingTheBufferAlone) {
    openStadiums();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read(), Record(ThreeRecords(), i));
    }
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
    EXPECT_EQ(buffer, tail + Record(ThreeRecords(), 2).substr(10));
    EXPECT_EQ(CodeOf([&] { file.ReadNext(buffer.data()); }), 100);
    EXPECT_EQ(buffer, tail + Record(ThreeRecords(), 2).substr(10));
}

TEST_F(RecordFileTest, OpenAgainStartsOverAtRecordZeroWithTheNewRecordSize) {
    openStadiums();
    read();
    file.Open(10);
    std::string buffer(10, '\0');
    file.ReadNext(buffer.data());
    EXPECT_EQ(buffer, ThreeRecords().substr(0, 10));
}

TEST_F(RecordFileTest, BackslashesAndDoubledBackslashesSeparateFolders) {
    file.Bind(folder.path() + "\\\\stadium.dat");
    EXPECT_EQ(CodeOf([&] { file.Open(kSize); }), 0);
}

// The folder is made with its name in Unicode, as the system keeps it; the window hands over
// its name in the code page.
TEST(RecordFile, AWindows1252PathReachesTheFolderOfTheSameName) {
    TempFolder folder;
    const auto named = std::filesystem::path(folder.path()) / std::filesystem::path(u8"M\u00fcller");
    std::filesystem::create_directory(named);
    std::ofstream(named / "stadium.dat", std::ios::binary) << ThreeRecords();
    TRecordFile file;
    file.Bind(folder.path() + "\\M\xFCller\\stadium.dat");
    EXPECT_EQ(CodeOf([&] { file.Open(kSize); }), 0);
}

struct OpenFailure {
    std::string what;
    std::function<std::string(const TempFolder&)> prepare;  // returns the path to bind
    std::int32_t code;
};

class RecordFileOpenFailure : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(RecordFileOpenFailure, RaisesItsCodeAndLeavesTheHandleClosed) {
    TempFolder folder;
    const std::string path = GetParam().prepare(folder);
    const auto prepared = folder.snapshot();

    TRecordFile file;
    file.Bind(path);
    EXPECT_EQ(CodeOf([&] { file.Open(kSize); }), GetParam().code);
    EXPECT_FALSE(file.isOpen());
    char buffer[kSize] = {};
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
                        MakeReadOnly(f.file("stadium.dat"));
                        return f.file("stadium.dat");
                    },
                    5},
        OpenFailure{"FolderNamedLikeTheFile",
                    [](const TempFolder& f) {
                        std::filesystem::create_directory(f.file("stadium.dat"));
                        return f.file("stadium.dat");
                    },
                    5},
        OpenFailure{"NameTooLong",
                    [](const TempFolder& f) { return f.path() + "\\" + std::string(300, 'n'); }, 3},
        OpenFailure{"NulInsideThePath",
                    [](const TempFolder& f) {
                        f.write("city.dat", ThreeRecords());
                        return f.path() + "\\city.dat" + std::string(1, '\0') + "\\stadium.dat";
                    },
                    3}),
    [](const auto& info) { return info.param.what; });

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
    MakeReadOnly(folder.file("stadium.dat"));
    EXPECT_EQ(CodeOf([&] { file.Open(kSize); }), 5);
    EXPECT_FALSE(file.isOpen());
}

struct SeekCase {
    std::int32_t index;
    std::int32_t code;
};

class RecordFileSeek : public RecordFileTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(RecordFileSeek, AcceptsExactlyThePositionsOfASigned32BitOffset) {
    openStadiums();
    read();
    EXPECT_EQ(CodeOf([&] { file.SeekRecord(GetParam().index); }), GetParam().code);
    if (GetParam().code != 0) {
        EXPECT_EQ(read(), Record(ThreeRecords(), 1)) << "a refused seek keeps the position";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordFileSeek,
                         ::testing::Values(SeekCase{0, 0}, SeekCase{3, 0}, SeekCase{-1, 131},
                                           SeekCase{27'531'841, 0}, SeekCase{27'531'842, 131},
                                           SeekCase{INT32_MAX, 131}, SeekCase{INT32_MIN, 131}),
    [](const auto& info) { return CaseName(std::to_string(info.param.index)); });

TEST_F(RecordFileTest, SeekingMovesToIndexTimesRecordSize) {
    openStadiums();
    file.SeekRecord(2);
    EXPECT_EQ(read(), Record(ThreeRecords(), 2));
    file.SeekRecord(0);
    EXPECT_EQ(read(), Record(ThreeRecords(), 0));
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
    expected.replace(kSize, kSize, record);
    EXPECT_EQ(folder.read("stadium.dat"), expected);
    EXPECT_EQ(read(), Record(ThreeRecords(), 2)) << "the position moved past the record";
}

TEST_F(RecordFileTest, WritingAtTheEndAppendsARecord) {
    openStadiums();
    const std::string record(kSize, 'A');
    file.SeekRecord(3);
    file.WriteRecord(record.data());
    EXPECT_EQ(folder.read("stadium.dat"), ThreeRecords() + record);
}

TEST_F(RecordFileTest, WritingPastTheEndLeavesZeroRecordsInTheGap) {
    openStadiums();
    const std::string record(kSize, 'G');
    file.SeekRecord(3 + 5);
    file.WriteRecord(record.data());
    EXPECT_EQ(folder.read("stadium.dat"), ThreeRecords() + std::string(5 * kSize, '\0') + record);
}

TEST_F(RecordFileTest, AWrittenRecordIsSeenAtOnceByAnotherHandle) {
    openStadiums();
    TRecordFile other;
    openStadiums(other);  // both handles hold the file open together

    const std::string record(kSize, 'V');
    file.WriteRecord(record.data());

    std::string seen(kSize, '\0');
    other.ReadNext(seen.data());
    EXPECT_EQ(seen, record);
    EXPECT_EQ(Record(folder.read("stadium.dat"), 0), record);
}

// Two handles of one program exclude each other, as two programs do: the lock belongs to the
// open file. Records outside the locked run stay free.
TEST_F(RecordFileTest, ALockedRunOfRecordsKeepsOutEveryOtherHandleUntilUnlocked) {
    openStadiums();
    TRecordFile other;
    openStadiums(other);

    ASSERT_TRUE(file.LockRecords(1, 2));
    EXPECT_FALSE(other.LockRecords(2, 1));
    EXPECT_FALSE(other.LockRecords(0, 2));
    ASSERT_TRUE(other.LockRecords(0, 1));
    other.UnlockRecords(0, 1);
    file.UnlockRecords(1, 2);
    EXPECT_TRUE(other.LockRecords(1, 2));
}

// The game takes no lock and must not be kept out by ours: a locked record can still be read
// and written by another handle that does not lock.
TEST_F(RecordFileTest, ALockedRecordCanStillBeReadAndWrittenByAHandleThatDoesNotLock) {
    openStadiums();
    TRecordFile game;
    openStadiums(game);
    ASSERT_TRUE(file.LockRecords(0, 3));

    std::string seen(kSize, '\0');
    game.SeekRecord(1);
    game.ReadNext(seen.data());
    EXPECT_EQ(seen, Record(folder.read("stadium.dat"), 1));
    const std::string written(kSize, 'g');
    game.SeekRecord(1);
    game.WriteRecord(written.data());
    EXPECT_EQ(Record(folder.read("stadium.dat"), 1), written);
    file.UnlockRecords(0, 3);
}

}  // namespace
}  // namespace stadedit
