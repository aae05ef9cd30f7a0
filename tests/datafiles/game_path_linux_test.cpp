#include "datafiles/game_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "datafiles/in_out_error.h"
#include "datafiles/record_file.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace stadedit {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnvironment;

// A home folder holding a Wine prefix as Wine makes one, and the game installed from a disc,
// its names in capitals.
class GamePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefix = fs::path(home.path()) / ".wine";
        data = prefix / "drive_c" / "BRENMOOR9900" / "Data";
        fs::create_directories(data);
        fs::create_directories(prefix / "dosdevices");
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        home.write(".wine/drive_c/BRENMOOR9900/Data/STADIUM.DAT", std::string(78, 'S'));
    }

    // The I/O code that opening the path fails with, 0 when it opens.
    static std::int32_t OpenCodeOf(const std::string& path) {
        TRecordFile file;
        file.Bind(path);
        try {
            file.Open(78);
        } catch (const EInOutError& error) {
            return error.code();
        }
        return 0;
    }

    testing::TempFolder home;
    fs::path prefix;
    fs::path data;
    ScopedEnvironment homeVariable{"HOME", home.path()};
    ScopedEnvironment winePrefix{"WINEPREFIX", std::nullopt};
};

TEST_F(GamePathTest, ADriveLetterNamesThatDriveOfTheWinePrefixInAnyCase) {
    const fs::path file = data / "STADIUM.DAT";
    for (const auto* typed :
         {"c:\\brenmoor9900\\data\\stadium.dat", "C:\\BRENMOOR9900\\Data\\STADIUM.DAT",
          "c:/Brenmoor9900/DATA/Stadium.Dat", "C:\\\\brenmoor9900\\data\\\\stadium.dat"}) {
        EXPECT_TRUE(fs::equivalent(LinuxPathOf(typed), file)) << typed;
    }
}

struct PrefixCase {
    std::string what;
    std::optional<std::string> winePrefix;  // relative to the home folder
    std::int32_t code;
};

class GamePathPrefix : public GamePathTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(GamePathPrefix, IsWinePrefixWhenSetAndNotEmptyElseTheHomeFolders) {
    fs::rename(prefix, fs::path(home.path()) / "games");
    fs::create_directories(fs::path(home.path()) / ".wine" / "dosdevices");
    const auto& relative = GetParam().winePrefix;
    ScopedEnvironment variable{
        "WINEPREFIX", relative && !relative->empty() ? home.path() + "/" + *relative : relative};
    EXPECT_EQ(OpenCodeOf("c:\\brenmoor9900\\data\\stadium.dat"), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Cases, GamePathPrefix,
                         ::testing::Values(PrefixCase{"Set", "games", 0},
                                           PrefixCase{"Unset", std::nullopt, 3},
                                           PrefixCase{"Empty", "", 3},
                                           PrefixCase{"Missing", "nowhere", 3}),
                         [](const auto& info) { return info.param.what; });

struct MissingCase {
    std::string what;
    std::string typed;
    std::int32_t code;
};

class GamePathMissing : public GamePathTest, public ::testing::WithParamInterface<MissingCase> {};

// Opening creates nothing, so a name found in no case stays missing.
TEST_P(GamePathMissing, KeepsTheCodeOfWhatIsMissing) {
    const auto before = home.snapshot();
    EXPECT_EQ(OpenCodeOf(GetParam().typed), GetParam().code);
    EXPECT_EQ(home.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GamePathMissing,
    ::testing::Values(MissingCase{"NoSuchDrive", "d:\\brenmoor9900\\data\\stadium.dat", 3},
                      MissingCase{"NoSuchFolderInAnyCase", "c:\\brenmoor9900\\dat\\stadium.dat", 3},
                      MissingCase{"NoSuchFileInAnyCase", "c:\\brenmoor9900\\data\\city.dat", 2},
                      MissingCase{"ALongerName", "c:\\brenmoor9900\\data\\stadium.dat2", 2}),
    [](const auto& info) { return info.param.what; });

TEST(GamePath, TakesTheNameAsWrittenFirstThenTheFirstInByteOrderIgnoringCase) {
    testing::TempFolder folder;
    for (const auto* name : {"Stadium.dat", "stadium.DAT", "STADIUM.dat"}) {
        folder.write(name, "");
    }
    EXPECT_EQ(LinuxPathOf(folder.path() + "\\stadium.DAT"), folder.path() + "/stadium.DAT");
    EXPECT_EQ(LinuxPathOf(folder.path() + "\\stadium.dat"), folder.path() + "/STADIUM.dat");
}

TEST(GamePath, FoldsTheCaseOfLettersOutsideAscii) {
    testing::TempFolder folder;
    fs::create_directories(fs::path(folder.path()) / "MÜLLER" / "STRASSE");
    // As the window hands it over: Windows-1252 text.
    EXPECT_EQ(LinuxPathOf(folder.path() + "\\m\xFCller\\stra\xDF"
                                          "e"),
              folder.path() + "/MÜLLER/STRASSE");
}

}  // namespace
}  // namespace stadedit
