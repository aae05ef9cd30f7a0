#include "editor/stadium_editor.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "datafiles/file_size_limit.h"
#include "tests/stadium_editor_fixture.h"
#include "tests/support/failing_disk.h"
#include "tests/support/scoped_environment.h"

// Saving on Linux alone: a full disk, made by the process's file-size limit in a child
// process, and the game's files in a Wine prefix.
namespace stadedit {
namespace {

using testing::BytesOf;
using testing::FixtureStadiums;
using testing::StadiumEditorTest;

// Room for the stadium's record (index 2) up to the middle of its capacity field (offset 60),
// as on a disk that fills up mid-write, or for none of it. The child process runs with the
// program's start-up setting, so the file-size limit is a full disk, not the end of it.
class StadiumEditorSaveOnAFullDisk : public StadiumEditorTest,
                                     public ::testing::WithParamInterface<rlim_t> {};

TEST_P(StadiumEditorSaveOnAFullDisk, ReportsDiskFullAndPutsTheOldBytesBack) {
    search(SearchMode::idrad, "12");
    fields.type(TextField::Capacity, "1");
    const auto before = folder.snapshot();
    const pid_t child = ::fork();
    if (child == 0) {
        ReportFileSizeLimitAsDiskFull();
        const rlimit room{GetParam(), GetParam()};
        ::setrlimit(RLIMIT_FSIZE, &room);
        ::_exit(FailureOf([&] { editor.SaveClick(); }) == "Disk full" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, StadiumEditorSaveOnAFullDisk,
                         ::testing::Values(2 * 78 + 62, 2 * 78));

// A disk that takes part of the record and then fails every write: the old bytes cannot be
// put back, and the user is told that the record is left half written rather than that the
// disk is full and all is as it was.
TEST_F(StadiumEditorTest, ASaveThatCannotBePutBackSaysTheRecordIsLeftHalfWritten) {
    search(SearchMode::idrad, "12");
    fields.type(TextField::StadName, "A New Name For Three");
    fields.type(TextField::Capacity, "1");
    const auto before = folder.read("stadium.dat");
    testing::FailWrite(folder.file("stadium.dat"), 0, 20, true);
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }),
              "Disk full; record 2 of stadium.dat is left half written, as it could not be put "
              "back; search for the stadium again once the disk works and save it, or restore "
              "your copy");
    testing::HealDisk();
    const std::string after = folder.read("stadium.dat");
    EXPECT_EQ(after.substr(0, 2 * 78), before.substr(0, 2 * 78));
    EXPECT_EQ(after.substr(2 * 78 + 4, 20), "A New Name For Three");
    EXPECT_EQ(after.substr(2 * 78 + 58), before.substr(2 * 78 + 58));
}

class StadiumEditorInAWinePrefix : public StadiumEditorTest,
                                   public ::testing::WithParamInterface<std::string> {};

// The game as installed from a disc into a Wine prefix: the files named in capitals. The save
// writes into the file it found and creates none.
TEST_P(StadiumEditorInAWinePrefix, FindsAndSavesTheStadiumInFilesNamedInAnyCase) {
    const auto prefix = std::filesystem::path(folder.path()) / "prefix";
    const auto data = prefix / "drive_c" / "BRENMOOR9900" / "DATA";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(prefix / "dosdevices");
    std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
    for (const auto* name : {"stadium.dat", "city.dat", "club.dat"}) {
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        std::filesystem::rename(folder.file(name), data / upper);
    }
    const testing::ScopedEnvironment winePrefix("WINEPREFIX", prefix.string());
    auto expected = folder.snapshot();

    fields.type(TextField::Path, GetParam());
    search(SearchMode::Stadrad, "twin oaks ground");
    fields.type(TextField::Capacity, "1");
    editor.SaveClick();

    auto record = FixtureStadiums()[1];
    record.Capacity.set(1);
    expected["prefix/drive_c/BRENMOOR9900/DATA/STADIUM.DAT"].replace(78, 78, BytesOf(record));
    EXPECT_EQ(folder.snapshot(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StadiumEditorInAWinePrefix,
                         ::testing::Values("c:\\brenmoor9900\\data", "C:\\BRENMOOR9900\\Data"));

}  // namespace
}  // namespace stadedit
