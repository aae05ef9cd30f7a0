#include "datafiles/data_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "datafiles/exception.h"
#include "datafiles/in_out_error.h"
#include "tests/support/data_folder_fixture.h"
#include "tests/support/open_files.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

// What the data folder does on every platform; data_folder_linux_test.cpp holds what needs
// Linux's processes and its failing-disk double.
namespace stadedit {
namespace {

using testing::AddOneRepeatedly;
using testing::BytesOf;
using testing::DataFolderTest;
using testing::MakeStadium;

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

struct BulkFault {
    std::string what;
    std::function<void(const testing::TempFolder&)> strike;
    std::string message;
    bool replacesTheOpenFile = false;
};

// Another program changes one byte of a file.
std::function<void(const testing::TempFolder&)> FlipByte(std::string file, std::size_t at) {
    return [file, at](const testing::TempFolder& f) {
        auto bytes = f.read(file);
        bytes[at] ^= 1;
        f.write(file, bytes);
    };
}

class DataFolderWriteStadiums : public DataFolderTest,
                                public ::testing::WithParamInterface<BulkFault> {};

// Between reading every stadium and writing the changed ones, another program changes the
// file: not one record is written.
TEST_P(DataFolderWriteStadiums, WritesNothingWhenTheFileChangedSinceItWasRead) {
    if (GetParam().replacesTheOpenFile && !testing::kOpenFilesCanBeReplaced) {
        GTEST_SKIP() << testing::kOpenFilesStay;
    }
    auto stadiums = folder.ReadAllStadiums();
    auto changed = testing::EditStadiums(stadiums, {0, 2},
                                         [](TStadiumRec& stadium) { stadium.Capacity.set(1); });
    GetParam().strike(files);
    const auto before = files.snapshot();
    try {
        folder.WriteStadiums(changed, testing::NeverStop);
        ADD_FAILURE() << "written";
    } catch (const Exception& failure) {
        EXPECT_EQ(std::string(failure.what()), GetParam().message);
    }
    EXPECT_EQ(files.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderWriteStadiums,
    ::testing::Values(
        BulkFault{"TheLastRecordChanged", FlipByte("stadium.dat", 2 * 78 + 60),
                  "record 2 of stadium.dat has changed since it was read; nothing was written"},
        // A byte that the edit left alone: a record as read is kept as its edited fields
        // only, and must still be checked whole.
        BulkFault{"AFieldTheEditLeftAloneChanged", FlipByte("stadium.dat", 2 * 78 + 56),
                  "record 2 of stadium.dat has changed since it was read; nothing was written"},
        BulkFault{
            "TheFileReplaced",
            [](const testing::TempFolder& f) { f.replace("stadium.dat", f.read("stadium.dat")); },
            "stadium.dat was replaced since it was read; nothing was written", true}),
    [](const auto& info) { return info.param.what; });

// The clubs' write is the stadiums' on club.dat: a club moved to another ground changes the
// four bytes of its StadiumId and nothing else in the folder.
class DataFolderWriteClubs : public DataFolderTest,
                             public ::testing::WithParamInterface<BulkFault> {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        files.writeRecords("club.dat", std::vector{testing::MakeClub("Rovers", "Rovers", 5),
                                                   testing::MakeClub("United", "Utd", 7),
                                                   testing::MakeClub("Athletic", "Ath", 9)});
        folder.Open(files.path());
    }

    // Clubs 0 and 2 read and moved to stadium 7, as an import does.
    RecordChanges moveTwoClubs() {
        folder.OpenClubs();
        RecordChanges changed(sizeof(TClubRec));
        for (const std::uint32_t index : {2u, 0u}) {
            TClubRec read;
            EXPECT_EQ(folder.ReadClubsFrom(index, std::span(&read, 1)), 1u);
            TClubRec moved = read;
            moved.StadiumId.set(7);
            changed.add(index, &read, &moved);
        }
        return changed;
    }
};

TEST_F(DataFolderWriteClubs, WritesTheStadiumIdsOfTheChangedClubsAndNothingElse) {
    auto changed = moveTwoClubs();
    auto expected = files.snapshot();
    for (const std::size_t record : {0, 2}) {
        expected["club.dat"].replace(record * 581 + 105, 4, std::string("\x07\0\0\0", 4));
    }
    folder.WriteClubs(changed, testing::NeverStop);
    EXPECT_EQ(files.snapshot(), expected);
}

TEST_P(DataFolderWriteClubs, WritesNothingWhenTheFileChangedSinceItWasRead) {
    if (GetParam().replacesTheOpenFile && !testing::kOpenFilesCanBeReplaced) {
        GTEST_SKIP() << testing::kOpenFilesStay;
    }
    auto changed = moveTwoClubs();
    GetParam().strike(files);
    const auto before = files.snapshot();
    try {
        folder.WriteClubs(changed, testing::NeverStop);
        ADD_FAILURE() << "written";
    } catch (const Exception& failure) {
        EXPECT_EQ(std::string(failure.what()), GetParam().message);
    }
    EXPECT_EQ(files.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderWriteClubs,
    ::testing::Values(
        // The club's name, which the edit left alone.
        BulkFault{"AFieldTheEditLeftAloneChanged", FlipByte("club.dat", 2 * 581 + 10),
                  "record 2 of club.dat has changed since it was read; nothing was written"},
        BulkFault{"TheFileReplaced",
                  [](const testing::TempFolder& f) { f.replace("club.dat", f.read("club.dat")); },
                  "club.dat was replaced since it was read; nothing was written", true}),
    [](const auto& info) { return info.param.what; });

// A change to every record of a file longer than the blocks it is checked and written in: a
// record changed meanwhile far into the run stops it all, and without one the file holds
// exactly the edited records.
TEST_F(DataFolderTest, ARunOfManyBlocksIsCheckedWholeAndWrittenWhole) {
    std::vector<TStadiumRec> many;
    std::vector<std::uint32_t> every;
    for (std::int32_t id = 0; id < 20'000; ++id) {
        many.push_back(MakeStadium({.id = id, .name = "Ground " + std::to_string(id)}));
        every.push_back(static_cast<std::uint32_t>(id));
    }
    const auto addOne = [](TStadiumRec& stadium) {
        stadium.Capacity.set(stadium.Capacity.get() + 1);
    };
    files.writeRecords("stadium.dat", many);
    folder.Open(files.path());
    auto stadiums = folder.ReadAllStadiums();
    auto changed = testing::EditStadiums(stadiums, every, addOne);
    auto struck = files.read("stadium.dat");
    struck[17'000 * 78 + 60] ^= 1;
    files.write("stadium.dat", struck);
    try {
        folder.WriteStadiums(changed, testing::NeverStop);
        ADD_FAILURE() << "written";
    } catch (const Exception& failure) {
        EXPECT_STREQ(failure.what(),
                     "record 17000 of stadium.dat has changed since it was read; nothing was "
                     "written");
    }
    EXPECT_EQ(files.read("stadium.dat"), struck);

    files.writeRecords("stadium.dat", many);
    stadiums = folder.ReadAllStadiums();
    changed = testing::EditStadiums(stadiums, every, addOne);
    folder.WriteStadiums(changed, testing::NeverStop);
    for (TStadiumRec& stadium : many) {
        addOne(stadium);
    }
    EXPECT_EQ(files.read("stadium.dat"), std::string(reinterpret_cast<const char*>(many.data()),
                                                     many.size() * sizeof(TStadiumRec)));
}

std::pair<int, int> AddOneInTwoThreads(const std::string& path, int attempts) {
    int capacitySaves = 0;
    std::thread other([&] { capacitySaves = AddOneRepeatedly(path, true, attempts); });
    const int seatingSaves = AddOneRepeatedly(path, false, attempts);
    other.join();
    return {capacitySaves, seatingSaves};
}

class DataFolderTwoSavers
    : public DataFolderTest,
      public ::testing::WithParamInterface<std::pair<int, int> (*)(const std::string&, int)> {};

// Each save reads the record again and compares before it writes; without a lock between the
// two, the other saver can write in between, and one of two successful saves is lost.
TEST_P(DataFolderTwoSavers, LoseNoSaveThatSucceeded) {
    const auto initial = folder.FindStadium(IdIs(5)).record;
    const auto [capacitySaves, seatingSaves] = GetParam()(files.path(), 3000);
    const auto stored = folder.FindStadium(IdIs(5)).record;
    EXPECT_GT(capacitySaves + seatingSaves, 0);
    EXPECT_EQ(stored.Capacity.get(), initial.Capacity.get() + capacitySaves);
    EXPECT_EQ(stored.Seating.get(), initial.Seating.get() + seatingSaves);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFolderTwoSavers, ::testing::Values(&AddOneInTwoThreads),
                         [](const auto&) { return "Threads"; });

}  // namespace
}  // namespace stadedit
