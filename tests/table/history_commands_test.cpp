#include "table/history_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/data_folder.h"
#include "datafiles/exception.h"
#include "table/club_table.h"
#include "table/stadium_table.h"
#include "tests/support/history_folder.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

namespace stadedit {
namespace {

using testing::MakeCity;
using testing::MakeClub;
using testing::MakeStadium;

// Record indexes differ from Ids, and every record's opaque bytes are its own (see
// MakeStadium), so that an undo that wrote a wrong byte or a wrong record shows.
struct Records {
    std::vector<TStadiumRec> stadiums = {
        MakeStadium({.id = 10, .name = "Harbour Park", .cityId = 1, .capacity = 30000}),
        MakeStadium(
            {.id = 11, .name = "Castle Field", .cityId = 1, .capacity = 8000, .seating = 6000}),
        MakeStadium({.id = 12, .name = "Mill Lane", .cityId = 2, .capacity = 9000}),
        MakeStadium(
            {.id = 13, .name = "Quayside", .cityId = 2, .capacity = 12000, .seating = 9000}),
    };
    std::vector<TCityRec> cities = {MakeCity(1, "Ashbury"), MakeCity(2, "Dunmere")};
    std::vector<TClubRec> clubs = {MakeClub("Harbour Rovers", "Rovers", 10),
                                   MakeClub("Castle United", "United", 11),
                                   MakeClub("Millside Athletic", "Athletic", 12)};
};

template <typename Record>
std::string BytesOfAll(const std::vector<Record>& records) {
    return std::string(reinterpret_cast<const char*>(records.data()),
                       records.size() * sizeof(Record));
}

// The data folder as a snapshot holds it.
std::map<std::string, std::string> FolderOf(const Records& records) {
    return {{"city.dat", BytesOfAll(records.cities)},
            {"club.dat", BytesOfAll(records.clubs)},
            {"stadium.dat", BytesOfAll(records.stadiums)}};
}

class HistoryCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Records records;
        folder.writeRecords("stadium.dat", records.stadiums);
        folder.writeRecords("city.dat", records.cities);
        folder.writeRecords("club.dat", records.clubs);
        DataFolder opened{"stadium-table"};
        opened.Open(folder.path());
        testing::StartHistoryAfresh(opened);
    }

    int undo(std::size_t number, const ImportOptions& options = {}) {
        return undo(folder.path(), number, options);
    }
    int undo(const std::string& spelling, std::size_t number, const ImportOptions& options = {}) {
        out.str("");
        problems.str("");
        return HistoryCommands(spelling).Undo(number, options, out, problems);
    }
    int list(const std::string& spelling) {
        out.str("");
        problems.str("");
        return HistoryCommands(spelling).List(out, problems);
    }
    // How many change-sets the folder's history holds.
    std::size_t kept() {
        DataFolder opened{"stadium-table"};
        opened.Open(folder.path());
        std::vector<std::string> notes;
        return opened.history().all(notes).size();
    }

    testing::TempFolder folder;
    std::ostringstream out;
    std::ostringstream problems;
};

// What is done to the folder before the undo: a write of ours, or another program's.
using Step = std::function<void(const testing::TempFolder& folder)>;

Step ImportStadiums(std::string table) {
    return [table](const testing::TempFolder& folder) {
        std::istringstream in(table);
        std::ostringstream out;
        std::ostringstream problems;
        ASSERT_EQ(StadiumTable(folder.path()).Import(in, {}, out, problems), 0) << problems.str();
    };
}

Step ImportClubs(std::string table) {
    return [table](const testing::TempFolder& folder) {
        std::istringstream in(table);
        std::ostringstream out;
        std::ostringstream problems;
        ASSERT_EQ(ClubTable(folder.path()).Import(in, {}, out, problems), 0) << problems.str();
    };
}

// A save of the window: the stadium found, edited and written as the editor writes it.
Step Save(std::int32_t id, std::function<void(TStadiumRec&)> edit) {
    return [id, edit](const testing::TempFolder& folder) {
        DataFolder window{"Stadedit"};
        window.Open(folder.path());
        window.SelectStadium([id](const TStadiumRec& record) { return record.Id.get() == id; });
        TStadiumRec edited = window.shownStadium();
        edit(edited);
        window.OpenStadiumFile();
        window.RefuseSaveElsewhere();
        window.WriteShownStadium(edited);
    };
}

Step Undo(std::size_t number) {
    return [number](const testing::TempFolder& folder) {
        std::ostringstream out;
        std::ostringstream problems;
        ASSERT_EQ(HistoryCommands(folder.path()).Undo(number, {}, out, problems), 0)
            << problems.str();
    };
}

// Another program (the game) rewrites record `index` of a file in place.
template <typename Record>
Step AnotherProgram(std::string file, std::size_t index, std::function<void(Record&)> edit) {
    return [=](const testing::TempFolder& folder) {
        std::string bytes = folder.read(file);
        Record record;
        std::memcpy(&record, bytes.data() + index * sizeof record, sizeof record);
        edit(record);
        bytes.replace(index * sizeof record, sizeof record, testing::BytesOf(record));
        folder.write(file, bytes);
    };
}

Step TheGame(std::size_t index, std::function<void(TStadiumRec&)> edit) {
    return AnotherProgram<TStadiumRec>("stadium.dat", index, edit);
}

Step TheGameOnClubs(std::size_t index, std::function<void(TClubRec&)> edit) {
    return AnotherProgram<TClubRec>("club.dat", index, edit);
}

constexpr auto kCapacityOfMillLane = "Record,Id,Capacity\n2,12,31000\n";

struct UndoCase {
    std::string what;
    std::vector<Step> steps;
    std::size_t number;
    // The records once undone, from the fixture's.
    std::function<void(Records&)> undone;
    std::string listed;
};

class HistoryCommandsUndoes : public HistoryCommandsTest,
                              public ::testing::WithParamInterface<UndoCase> {};

// Each undo puts back the fields that its change-set wrote, where they still hold what it
// wrote, and not one byte more: the whole folder is compared.
TEST_P(HistoryCommandsUndoes, PutBackExactlyWhatThatChangeWrote) {
    for (const Step& step : GetParam().steps) {
        ASSERT_NO_FATAL_FAILURE(step(folder));
    }
    Records expected;
    GetParam().undone(expected);
    const std::size_t before = kept();
    EXPECT_EQ(undo(GetParam().number), 0) << problems.str();
    EXPECT_EQ(folder.snapshot(), FolderOf(expected));
    EXPECT_EQ(out.str(), GetParam().listed);
    EXPECT_EQ(problems.str(), "");
    // An undo is a change of its own, which the next undo undoes; one that wrote nothing is
    // none.
    EXPECT_EQ(kept(), before + (GetParam().listed.starts_with("nothing") ? 0 : 1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryCommandsUndoes,
    ::testing::Values(
        UndoCase{"ASaveOfTheWindow",
                 {Save(12, [](TStadiumRec& r) { r.Capacity.set(31000); })},
                 1,
                 [](Records&) {},
                 "record 2, Id 12: Capacity 31000 -> 9000\n1 record changed\n"},
        UndoCase{"AStadiumImport",
                 {ImportStadiums("Record,Id,Name,Capacity,Seating\n"
                                 "1,11,Castle Park,8000,6500\n3,13,Quayside,12500,9000\n")},
                 1,
                 [](Records&) {},
                 "record 1, Id 11: Name 'Castle Park' -> 'Castle Field'\n"
                 "record 1, Id 11: Seating 6500 -> 6000\n"
                 "record 3, Id 13: Capacity 12500 -> 12000\n2 records changed\n"},
        UndoCase{"AClubsImport",
                 {ImportClubs("Record,StadiumId\n0,13\n2,-1\n")},
                 1,
                 [](Records&) {},
                 "record 0, Harbour Rovers: Stadium 'Quayside' (13) -> 'Harbour Park' (10)\n"
                 "record 2, Millside Athletic: Stadium '' (-1) -> 'Mill Lane' (12)\n"
                 "2 records changed\n"},
        UndoCase{"AnUndoWhichRedoesTheImport",
                 {ImportStadiums(kCapacityOfMillLane), Undo(1)},
                 1,
                 [](Records& r) { r.stadiums[2].Capacity.set(31000); },
                 "record 2, Id 12: Capacity 9000 -> 31000\n1 record changed\n"},
        UndoCase{"TheOlderOfTwoChanges",
                 {ImportStadiums("Record,Id,Capacity\n1,11,8500\n"),
                  Save(13, [](TStadiumRec& r) { r.Name.set("Quay Road"); })},
                 2,
                 [](Records& r) { r.stadiums[3].Name.set("Quay Road"); },
                 "record 1, Id 11: Capacity 8500 -> 8000\n1 record changed\n"},
        // The newer change wrote another field of the same record: that field keeps it.
        UndoCase{"TheOlderOfTwoChangesToOneRecord",
                 {ImportStadiums(kCapacityOfMillLane),
                  Save(12, [](TStadiumRec& r) { r.Name.set("Mill Road"); })},
                 2,
                 [](Records& r) { r.stadiums[2].Name.set("Mill Road"); },
                 "record 2, Id 12: Capacity 31000 -> 9000\n1 record changed\n"},
        // The game wrote a byte of its own beside the capacity since: it is kept.
        UndoCase{"BesideAByteTheGameChangedSince",
                 {ImportStadiums(kCapacityOfMillLane),
                  TheGame(2, [](TStadiumRec& r) { r.Opaque68[0] ^= 0xFF; })},
                 1,
                 [](Records& r) { r.stadiums[2].Opaque68[0] ^= 0xFF; },
                 "record 2, Id 12: Capacity 31000 -> 9000\n1 record changed\n"},
        UndoCase{"ThatAnotherProgramPutBackAlready",
                 {ImportStadiums(kCapacityOfMillLane),
                  TheGame(2, [](TStadiumRec& r) { r.Capacity.set(9000); })},
                 1,
                 [](Records&) {},
                 "nothing to undo: the records of that import hold what they held before it\n"}),
    [](const auto& info) { return info.param.what; });

struct Refusal {
    std::string what;
    std::vector<Step> steps;
    std::size_t number;
    std::string said;
};

class HistoryCommandsRefuses : public HistoryCommandsTest,
                               public ::testing::WithParamInterface<Refusal> {};

// An undo over a change made since would lose that change: the undo is refused whole, even
// for the records that could be put back, and those records are named.
TEST_P(HistoryCommandsRefuses, AnUndoThatWouldLoseAChangeAndWritesNothing) {
    for (const Step& step : GetParam().steps) {
        ASSERT_NO_FATAL_FAILURE(step(folder));
    }
    const auto before = folder.snapshot();
    const std::size_t changes = kept();
    EXPECT_EQ(undo(GetParam().number), 1);
    EXPECT_EQ(problems.str(), "stadium-table: " + GetParam().said + "\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(folder.snapshot(), before);
    EXPECT_EQ(kept(), changes);
}

constexpr auto kTwoCapacities = "Record,Id,Capacity\n1,11,8500\n3,13,12500\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryCommandsRefuses,
    ::testing::Values(
        Refusal{"AnotherProgramRewroteTheChangedField",
                {ImportStadiums(kCapacityOfMillLane),
                 TheGame(2, [](TStadiumRec& r) { r.Capacity.b[1] ^= 1; })},
                1,
                "record 2 of stadium.dat has changed since that import wrote it; nothing was "
                "undone"},
        Refusal{"ANewerSaveOfTheSameField",
                {ImportStadiums(kCapacityOfMillLane),
                 Save(12, [](TStadiumRec& r) { r.Capacity.set(32000); })},
                2,
                "record 2 of stadium.dat has changed since that import wrote it; nothing was "
                "undone"},
        Refusal{
            "OneOfItsTwoRecordsChangedSince",
            {ImportStadiums(kTwoCapacities), TheGame(3, [](TStadiumRec& r) { r.Capacity.set(1); })},
            1,
            "record 3 of stadium.dat has changed since that import wrote it; nothing was "
            "undone"},
        Refusal{
            "BothOfItsRecordsChangedSince",
            {ImportStadiums(kTwoCapacities), TheGame(1, [](TStadiumRec& r) { r.Capacity.set(1); }),
             TheGame(3, [](TStadiumRec& r) { r.Capacity.set(1); })},
            1,
            "records 1, 3 of stadium.dat have changed since that import wrote them; nothing "
            "was undone"},
        Refusal{"AClubMovedSinceByAnotherProgram",
                {ImportClubs("Record,StadiumId\n0,13\n"),
                 TheGameOnClubs(0, [](TClubRec& r) { r.StadiumId.set(11); })},
                1,
                "record 0 of club.dat has changed since that import wrote it; nothing was "
                "undone"},
        Refusal{"ASaveWhoseNameWasChangedSince",
                {Save(12, [](TStadiumRec& r) { r.Name.set("Mill Road"); }),
                 TheGame(2, [](TStadiumRec& r) { r.Name.set("Mill Roads"); })},
                1,
                "record 2 of stadium.dat has changed since that save wrote it; nothing was "
                "undone"},
        // The file cut short since: its record is no longer there to put back.
        Refusal{"ARecordNoLongerInTheFile",
                {ImportStadiums("Record,Id,Capacity\n3,13,12500\n"),
                 [](const testing::TempFolder& folder) {
                     folder.write("stadium.dat", folder.read("stadium.dat").substr(0, 3 * 78));
                 }},
                1,
                "record 3 of stadium.dat has changed since that import wrote it; nothing was "
                "undone"},
        Refusal{"NoSuchChange",
                {ImportStadiums(kCapacityOfMillLane)},
                2,
                "the history of this data folder holds 1 change, so there is no change 2 to undo "
                "(stadium-table history lists them)"},
        Refusal{"AnEmptyHistory",
                {},
                1,
                "the history of this data folder holds 0 changes, so there is no change 1 to "
                "undo (stadium-table history lists them)"}),
    [](const auto& info) { return info.param.what; });

// A stadium.dat put in place of the one written (a copy restored, a program that saves by
// renaming) may hold its records in another order: nothing of it is undone.
TEST_F(HistoryCommandsTest, AnUndoIntoAFilePutInPlaceOfTheOneWrittenIsRefused) {
    ImportStadiums(kCapacityOfMillLane)(folder);
    folder.replace("stadium.dat", folder.read("stadium.dat"));
    const auto before = folder.snapshot();
    try {
        undo(1);
        ADD_FAILURE() << "undone: " << out.str();
    } catch (const Exception& failure) {
        EXPECT_STREQ(failure.what(),
                     "stadium.dat was put in place of the file that change was written to; "
                     "nothing can be undone");
    }
    EXPECT_EQ(folder.snapshot(), before);
}

TEST_F(HistoryCommandsTest, ADryRunListsTheUndoAndWritesNothing) {
    ImportStadiums(kCapacityOfMillLane)(folder);
    const auto before = folder.snapshot();
    ImportOptions dryRun;
    dryRun.dryRun = true;
    EXPECT_EQ(undo(1, dryRun), 0) << problems.str();
    EXPECT_EQ(out.str(),
              "record 2, Id 12: Capacity 31000 -> 9000\n"
              "1 record would change (dry run: nothing written)\n");
    EXPECT_EQ(folder.snapshot(), before);
    EXPECT_EQ(kept(), 1u);
}

// The list with each time as "<time>": when a write was made is the clock's.
std::string WithoutTimes(const std::string& listed) {
    static const std::regex time("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} UTC");
    return std::regex_replace(listed, time, "<time>");
}

// Newest first, numbered as undo takes them, each with its program, its folder as typed and
// the lines of its changes; an undo says which change it undid.
TEST_F(HistoryCommandsTest, HistoryListsEachChangeNewestFirstWithItsLines) {
    EXPECT_EQ(list(folder.path()), 0);
    EXPECT_EQ(out.str(), "no change of ours to this data folder is in its history\n");

    Save(12, [](TStadiumRec& r) { r.Capacity.set(31000); })(folder);
    ImportClubs("Record,StadiumId\n1,13\n")(folder);
    EXPECT_EQ(list(folder.path()), 0);
    const std::string clubs = "1. <time>: import by stadium-table of " + folder.path() +
                              ", 1 club\n"
                              "  record 1, Castle United: Stadium 'Castle Field' (11) -> "
                              "'Quayside' (13)\n";
    const std::string save = ". <time>: save by Stadedit of " + folder.path() +
                             ", 1 stadium\n"
                             "  record 2, Id 12: Capacity 9000 -> 31000\n";
    EXPECT_EQ(WithoutTimes(out.str()), clubs + "2" + save);
    EXPECT_EQ(problems.str(), "");

    EXPECT_EQ(undo(1), 0) << problems.str();
    EXPECT_EQ(list(folder.path()), 0);
    EXPECT_EQ(WithoutTimes(out.str()),
              "1. <time>: undo by stadium-table of " + folder.path() +
                  ", 1 club, undoing the import of <time>\n"
                  "  record 1, Castle United: Stadium 'Quayside' (13) -> 'Castle Field' (11)\n"
                  "2" +
                  clubs.substr(1) + "3" + save);
}

// A change-set's time is seconds since 1970, shown in UTC whatever the system's zone.
TEST_F(HistoryCommandsTest, HistoryShowsTheTimeOfAChangeInUtc) {
    DataFolder opened{"stadium-table"};
    opened.Open(folder.path());
    ChangeSet::About about;
    about.time = 1'700'000'000;
    about.program = "stadium-table";
    about.action = "import";
    about.folderText = "C:\\Brenmoor\\Data";
    about.fileName = "stadium.dat";
    ChangeSet changes(about, sizeof(TStadiumRec));
    const Records records;
    TStadiumRec after = records.stadiums[0];
    after.Seating.set(1);
    changes.add(0, &records.stadiums[0], &after);
    History history = opened.history();
    history.setState(history.begin(changes), ChangeSet::State::Complete);

    EXPECT_EQ(list(folder.path()), 0);
    EXPECT_EQ(out.str(),
              "1. 2023-11-14 22:13:20 UTC: import by stadium-table of C:\\Brenmoor\\Data, 1 "
              "stadium\n  record 0, Id 10: Seating 0 -> 1\n");
}

struct Spelling {
    std::string what;
    // The folder by another name; GTEST_SKIP where the system cannot give it one.
    std::function<std::string(const std::string& path, const testing::TempFolder& scratch)> of;
};

class HistoryCommandsSpellings : public HistoryCommandsTest,
                                 public ::testing::WithParamInterface<Spelling> {
protected:
    testing::TempFolder scratch;
};

// The history belongs to the folder, not to its name: written through one spelling, it is
// listed and undone through another.
TEST_P(HistoryCommandsSpellings, ShareOneHistory) {
    std::string spelling;
    try {
        spelling = GetParam().of(folder.path(), scratch);
    } catch (const std::filesystem::filesystem_error& failure) {
        GTEST_SKIP() << "the system gives the folder no such name: " << failure.what();
    }
    const auto before = folder.snapshot();
    ImportStadiums(kCapacityOfMillLane)(folder);
    EXPECT_EQ(list(spelling), 0);
    EXPECT_EQ(WithoutTimes(out.str()), "1. <time>: import by stadium-table of " + folder.path() +
                                           ", 1 stadium\n"
                                           "  record 2, Id 12: Capacity 9000 -> 31000\n");
    EXPECT_EQ(undo(spelling, 1), 0) << problems.str();
    EXPECT_EQ(folder.snapshot(), before);
    EXPECT_EQ(kept(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryCommandsSpellings,
    ::testing::Values(
        Spelling{"WithADotAtItsEnd",
                 [](const std::string& path, const testing::TempFolder&) { return path + "/."; }},
        Spelling{"ThroughItsParent",
                 [](const std::string& path, const testing::TempFolder&) {
                     return path + "/../" + std::filesystem::path(path).filename().string();
                 }},
        Spelling{"ThroughASymbolicLink",
                 [](const std::string& path, const testing::TempFolder& scratch) {
                     std::filesystem::create_directory_symlink(path, scratch.file("link"));
                     return scratch.file("link");
                 }}),
    [](const auto& info) { return info.param.what; });

}  // namespace
}  // namespace stadedit
