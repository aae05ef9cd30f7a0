#include "datafiles/data_folder.h"

#include <gtest/gtest.h>

#include "datafiles/in_out_error.h"
#include "tests/support/data_folder.h"
#include "tests/support/records.h"

namespace stadedit {
namespace {

using testing::BytesOf;
using testing::MakeCity;
using testing::MakeClub;
using testing::MakeStadium;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.writeRecords("stadium.dat", std::vector{MakeStadium({.id = 7, .name = "North"}),
                                                      MakeStadium({.id = 5, .name = "South"}),
                                                      MakeStadium({.id = 9, .name = "East"})});
        files.writeRecords("city.dat", std::vector{MakeCity(1, "Ashbury")});
        files.writeRecords("club.dat", std::vector{MakeClub("Rovers", "Rovers", 5)});
        folder.Open(files.path());
    }

    static auto IdIs(std::int32_t id) {
        return [id](const auto& record) { return record.Id.get() == id; };
    }

    testing::DataFolder files;
    DataFolder folder;
};

TEST_F(DataFolderTest, EveryScanStartsAtRecordZeroWhateverReadTheFileBefore) {
    EXPECT_EQ(folder.FindStadium(IdIs(9)).index, 2);
    EXPECT_EQ(folder.FindStadium(IdIs(7)).index, 0);
    try {
        folder.FindStadium(IdIs(4));
    } catch (const EInOutError&) {
    }
    const auto found = folder.FindStadium(IdIs(5));
    EXPECT_EQ(found.index, 1);
    EXPECT_EQ(found.record.Name.get(), "South");
}

TEST_F(DataFolderTest, AStadiumNotFoundLeavesTheOneOnDisplay) {
    EXPECT_EQ(BytesOf(folder.shownStadium()), std::string(78, '\0'));
    EXPECT_EQ(folder.shownStadiumIndex(), std::nullopt);

    folder.SelectStadium(IdIs(5));
    EXPECT_THROW(folder.SelectStadium(IdIs(4)), EInOutError);
    EXPECT_EQ(folder.shownStadium().Name.get(), "South");
    EXPECT_EQ(folder.shownStadiumIndex(), 1);
}

TEST_F(DataFolderTest, AWrittenStadiumIsTheOneTheNextSaveIsCheckedAgainst) {
    folder.SelectStadium(IdIs(9));
    auto edited = folder.shownStadium();
    for (const std::int32_t capacity : {100, 200}) {
        edited.Capacity.set(capacity);
        folder.OpenStadiumFile();
        folder.RefuseSaveElsewhere();
        folder.WriteShownStadium(edited);
    }
    EXPECT_EQ(files.read("stadium.dat").substr(2 * 78), BytesOf(edited));
}

}  // namespace
}  // namespace stadedit
