#include "datafiles/history.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "datafiles/exception.h"
#include "table/stadium_table.h"
#include "tests/support/data_folder_fixture.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

// The history on Linux alone: it is kept where XDG_STATE_HOME or HOME says, and when neither
// gives a place it can be written to, nothing is written to the game's files either.
namespace stadedit {
namespace {

using testing::DataFolderTest;
using testing::ScopedEnvironment;

struct NoPlace {
    std::string what;
    // XDG_STATE_HOME and HOME: one that starts with "/" is in the test's scratch folder, and
    // none is not set.
    std::optional<std::string> stateHome;
    std::optional<std::string> home;
    // What the message says after "the history of changes could not be written: ", before
    // "; nothing was written"; empty: whatever the system says.
    std::string why;
};

class HistoryWithoutAPlace : public DataFolderTest, public ::testing::WithParamInterface<NoPlace> {
protected:
    testing::TempFolder scratch;
};

// The change-set goes on the disk before the game's file changes: when it cannot, the import
// stops there with the history's reason, and not a byte of the data folder has changed.
TEST_P(HistoryWithoutAPlace, StopsAnImportBeforeAnythingIsWritten) {
    scratch.write("state", "a regular file, where a folder should be");
    const auto inScratch = [&](const std::optional<std::string>& name) {
        return name && name->starts_with("/") ? scratch.path() + *name : name;
    };
    const ScopedEnvironment stateHome("XDG_STATE_HOME", inScratch(GetParam().stateHome));
    const ScopedEnvironment home("HOME", inScratch(GetParam().home));
    const auto before = files.snapshot();
    std::istringstream table("Record,Id,Capacity\n0,7,1234\n2,9,5678\n");
    std::ostringstream out;
    std::ostringstream problems;
    try {
        StadiumTable(files.path()).Import(table, {}, out, problems);
        ADD_FAILURE() << "imported: " << out.str() << problems.str();
    } catch (const Exception& failure) {
        const std::string said = failure.what();
        constexpr std::string_view kStart = "the history of changes could not be written: ";
        constexpr std::string_view kEnd = "; nothing was written";
        EXPECT_TRUE(said.starts_with(kStart) && said.ends_with(kEnd)) << said;
        if (!GetParam().why.empty()) {
            EXPECT_EQ(said, std::string(kStart) + GetParam().why + std::string(kEnd));
        }
    }
    EXPECT_EQ(files.snapshot(), before);
    EXPECT_EQ(scratch.read("state"), "a regular file, where a folder should be");
}

constexpr auto kNoHome = "there is no home folder to keep it in (HOME is not set to one)";

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryWithoutAPlace,
    ::testing::Values(
        // A home that could be written: the history must not go there instead.
        NoPlace{"StateHomeIsARegularFile", "/state", "/home", ""},
        NoPlace{"NeitherStateHomeNorHomeIsSet", std::nullopt, std::nullopt, kNoHome},
        // The XDG rule: a relative XDG_STATE_HOME is no place, and is not taken as one.
        NoPlace{"StateHomeIsRelativeAndHomeIsNotSet", "state", std::nullopt, kNoHome}),
    [](const auto& info) { return info.param.what; });

}  // namespace
}  // namespace stadedit
