#include "tools/sample_data_folder.h"

#include <gtest/gtest.h>

#include "datafiles/stadium_rec.h"
#include "editor/stadium_editor.h"
#include "tests/support/fake_editor_fields.h"
#include "tests/support/temp_folder.h"

namespace stadedit {
namespace {

using testing::FakeEditorFields;
using testing::TempFolder;

TEST(SampleDataFolder, WritesTheSameBytesForTheSameSize) {
    TempFolder first;
    TempFolder second;
    WriteSampleDataFolder(first.path(), 50);
    WriteSampleDataFolder(second.path(), 50);
    EXPECT_EQ(first.snapshot(), second.snapshot());
}

TEST(SampleDataFolder, WritesWholeRecordsInTheRatiosOfARealFolder) {
    TempFolder folder;
    const auto summary = WriteSampleDataFolder(folder.path(), 5000);
    EXPECT_EQ(summary.cities, 3000);
    EXPECT_EQ(summary.clubs, 10000);
    EXPECT_EQ(folder.read("stadium.dat").size(), 5000u * 78);
    EXPECT_EQ(folder.read("city.dat").size(), 3000u * 56);
    EXPECT_EQ(folder.read("club.dat").size(), 10000u * 581);
}

TEST(SampleDataFolder, RefusesASizeTooSmallForItsSpecialCases) {
    TempFolder folder;
    EXPECT_THROW(WriteSampleDataFolder(folder.path(), kMinimumSampleStadiums - 1),
                 std::invalid_argument);
}

// The editor finds what the sample promises, including the last records that the benchmarks
// search for.
class SampleDataFolderSearch : public ::testing::Test {
protected:
    void SetUp() override {
        summary = WriteSampleDataFolder(folder.path(), 200);
        fields.type(TextField::Path, folder.path());
    }

    std::int32_t find(SearchMode mode, const std::string& text) {
        fields.select(mode);
        fields.type(TextField::SearchStad, text);
        editor.SearchButtonClick();
        return *editor.currentStadiumIndex();
    }

    TempFolder folder;
    SampleDataSummary summary;
    FakeEditorFields fields;
    StadiumEditor editor{fields};
};

TEST_F(SampleDataFolderSearch, FindsItsSpecialCases) {
    EXPECT_EQ(find(SearchMode::Stadrad,
                   "est\xE1"
                   "dio vale \xC1rido"),
              1);
    EXPECT_EQ(find(SearchMode::Stadrad, "k\xFChlbrook arena"), 2);
    EXPECT_EQ(find(SearchMode::Stadrad, "Upper Wexbridge Vale Memorial Municipal Stadium Ltd"), 3);
    EXPECT_EQ(find(SearchMode::Stadrad, "riverside meadow"), 4);
    EXPECT_EQ(find(SearchMode::Stadrad, "twin oaks ground"), 5);
    EXPECT_EQ(find(SearchMode::userrad, "f\xFCrstenau"), 1);
    EXPECT_EQ(find(SearchMode::userrad, summary.lastClubName), summary.stadiums - 1);
    EXPECT_EQ(find(SearchMode::Stadrad, summary.lastStadiumName), summary.stadiums - 1);
}

}  // namespace
}  // namespace stadedit
