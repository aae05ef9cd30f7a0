#include "editor/stadium_editor.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "datafiles/file_size_limit.h"
#include "tests/support/stadium_editor_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_disk.h"
#include "tests/support/scoped_environment.h"

// Saving on Linux alone: a full disk, made by the process's file-size limit in a child
// process, and the game's files in a Wine prefix.
namespace stadedit {
namespace {

using testing::BytesOf;
using testing::CaseName;
using testing::FixtureStadiums;
using testing::StadiumEditorTest;

// A disk that fills up: the process's file-size limit in a child process, which runs with the
// program's start-up setting, so that the limit is a full disk, not the end of it. The history
// of the save is written first, and is longer than the room left, so the save stops before
// anything of stadium.dat is written, and says why.
TEST_F(StadiumEditorTest, ASaveWhoseHistoryCannotBeWrittenWritesNothingAndSaysWhy) {
    search(SearchMode::idrad, "10");
    fields.type(TextField::Capacity, "1");
    const auto before = folder.snapshot();
    const pid_t child = ::fork();
    if (child == 0) {
        ReportFileSizeLimitAsDiskFull();
        // Up to the middle of record 0's capacity: a save that wrote it before its history
        // would leave half of it written.
        const rlimit room{62, 62};
        ::setrlimit(RLIMIT_FSIZE, &room);
        const std::string said = FailureOf([&] { editor.SaveClick(); });
        ::_exit(said.starts_with("the history of changes could not be written: ") &&
                        said.ends_with(": File too large; nothing was written")
                    ? 0
                    : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder.snapshot(), before);
}

// A disk that takes part of the name and then fails every write: the old bytes cannot be put
// back, and the user is told so. Once the disk works, the next save puts the record back as
// it was before, says so, and saves nothing until the stadium is found again.
TEST_F(StadiumEditorTest, ASaveThatCannotBePutBackIsPutRightByTheNextSave) {
    search(SearchMode::idrad, "17");
    fields.type(TextField::StadName, "A New Name For Three");
    fields.type(TextField::Capacity, "1");
    const auto before = folder.read("stadium.dat");
    testing::FailWrite(folder.file("stadium.dat"), 0, 20, true);
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }),
              "Disk full; record 7 of stadium.dat could not be put back yet; once the disk works, "
              "the next import, undo, history or save on this data folder puts it back");
    testing::HealDisk();
    const std::string after = folder.read("stadium.dat");
    EXPECT_EQ(after.substr(0, 7 * 78 + 4), before.substr(0, 7 * 78 + 4));
    EXPECT_EQ(after.substr(7 * 78 + 4, 20), "A New Name For Three");
    EXPECT_EQ(after.substr(7 * 78 + 55), before.substr(7 * 78 + 55));

    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }),
              "record 7 of stadium.dat was left half-written by a save that was stopped; it was "
              "put back as it was before that save; nothing was saved: search for the stadium "
              "again and save it");
    EXPECT_EQ(folder.read("stadium.dat"), before);
    search(SearchMode::idrad, "17");
    fields.type(TextField::Capacity, "1");
    editor.SaveClick();
    EXPECT_EQ(folder.read("stadium.dat").substr(7 * 78 + 60, 4), std::string("\x01\0\0\0", 4));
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

    auto record = FixtureStadiums()[6];
    record.Capacity.set(1);
    expected["prefix/drive_c/BRENMOOR9900/DATA/STADIUM.DAT"].replace(6 * 78, 78, BytesOf(record));
    EXPECT_EQ(folder.snapshot(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StadiumEditorInAWinePrefix,
                         ::testing::Values("c:\\brenmoor9900\\data", "C:\\BRENMOOR9900\\Data"),
    [](const auto& info) { return CaseName(info.param); });

}  // namespace
}  // namespace stadedit
