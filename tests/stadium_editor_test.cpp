/*
 * Tests the stadium editor end to end: searching, showing a record, saving marked fields, and
 * saving after the files were disturbed. Each test gets its own data folder, fake form fields and
 * editor; text typed into the fields reaches the editor through click and change handlers, and
 * results are read back from the fields, the editor's in-memory record and the raw file bytes. A
 * save depends on an earlier search, which opens the files and fixes the record index to write to.
 * Change events tick marks, and marks decide which fields a save takes over.
 */
#include "editor/stadium_editor.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include "datafiles/exception.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_editor_fields.h"
#include "tests/support/records.h"

namespace stadedit {
namespace {

using testing::BytesOf;
using testing::DataFolder;
using testing::FakeEditorFields;
using testing::MakeCity;
using testing::MakeClub;
using testing::MakeStadium;

// A pointer to characters, but it is compared with the std::string from FailureOf, so the text is
// compared and not the address.
constexpr auto kReadBeyondEnd = "Read beyond end of file";

// Record indexes differ from Ids on purpose: nothing may take one for the other.
std::vector<TStadiumRec> FixtureStadiums() {
    // Ids 10 to 13 sit at indexes 0 to 3, so Id 12 is record 2 and starts at byte 2 * 78 = 156.
    // Two stadiums share a name on purpose, to show that the first in file order wins. The flags
    // use 0, 1 and 255 because a nonzero value must read as "Yes". Tests rely on these positions,
    // so append new records instead of inserting them.
    return {
        MakeStadium({.id = 10,
                     .name = "Harbour Park",
                     .cityId = 1,
                     .capacity = 30000,
                     .seating = 25000,
                     .nearbyId = 12,
                     .covered = 1,
                     .heating = 0}),
        MakeStadium({.id = 11,
                     .name = "Twin Oaks Ground",
                     .cityId = 2,
                     .capacity = 8000,
                     .seating = 6000,
                     .nearbyId = -1,
                     .covered = 0,
                     .heating = 255}),
        MakeStadium({.id = 12,
                     .name = "Twin Oaks Ground",
                     .cityId = 3,
                     .capacity = 9000,
                     .seating = 7000,
                     .nearbyId = 10,
                     .covered = 255,
                     .heating = 1}),
        MakeStadium({.id = 13,
                     .name = "Est\xE1"
                             "dio Vale \xC1rido",
                     .cityId = 1,
                     .capacity = 45000,
                     .seating = 45000,
                     .nearbyId = 13}),
    };
}

class StadiumEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeRecords("stadium.dat", FixtureStadiums());
        folder.writeRecords("city.dat", std::vector{MakeCity(1, "Ashbury"), MakeCity(2, "Dunmere"),
                                                    MakeCity(3, "Felton")});
        // "Kelmar" is the short name of two clubs, and the one for stadium 12 comes first, so a
        // search by that name must end at stadium 12. "Lost Wanderers" points to Id 99, which no
        // stadium has; this lets a club match succeed while its stadium lookup fails.
        folder.writeRecords("club.dat",
                            std::vector{MakeClub("Harbour Athletic Football Club", "Harbour", 10),
                                        MakeClub("Kelmar Rovers", "Kelmar", 12),
                                        MakeClub("Lost Wanderers", "Lost", 99),
                                        MakeClub("Kelmar Town", "Kelmar", 11)});
        fields.type(TextField::Path, folder.path());
        // Plays the part of the form's change events. It runs for text the editor itself puts into
        // a field as well as for text typed by a test, which is why showing a record can tick
        // marks. It is set after Path is filled, when no other field has been touched.
        fields.changed = [this](TextField field) {
            if (field == TextField::StadName) {
                editor.StadNameChange();
            } else if (field == TextField::Capacity) {
                editor.CapacityChange();
            } else if (field == TextField::StadSeat) {
                editor.StadSeatChange();
            }
        };
    }

    void search(std::optional<SearchMode> mode, const std::string& text) {
        // Passing no mode leaves the selection as it is; it does not clear one made by an earlier
        // call. A test of "no mode selected" must therefore come before any search with a mode.
        if (mode) {
            fields.select(*mode);
        }
        fields.type(TextField::SearchStad, text);
        editor.SearchButtonClick();
    }

    // The message of the failure `operation` ends with, or "" when it succeeds.
    static std::string FailureOf(const std::function<void()>& operation) {
        // Only the editor's Exception type becomes text. Anything else, such as a filesystem_error
        // from the test's own code, escapes and fails the test instead of passing for an editor
        // message.
        try {
            operation();
        } catch (const Exception& error) {
            return error.what();
        }
        return "";
    }

    bool anyMarkTicked() const {
        return fields.isChecked(CheckMark::NameCheck) || fields.isChecked(CheckMark::Capcheck) ||
               fields.isChecked(CheckMark::SeatCheck);
    }

    std::string storedStadium(std::int32_t index) const {
        // Index 2 gives bytes 156 to 233. The result is shorter than 78 bytes if the file ends
        // inside the record, and substr throws if the record would start past the end.
        return folder.read("stadium.dat").substr(static_cast<std::size_t>(index) * 78, 78);
    }

    // The order matters: the editor is built on fields, so fields must come first, and members are
    // destroyed in reverse, so the editor goes before the fields and the folder it works on.
    DataFolder folder;
    FakeEditorFields fields;
    StadiumEditor editor{fields};
};

// ---- Search --------------------------------------------------------------------------------

struct Found {
    SearchMode mode;
    std::string typed;
    // What the field holds after the search has capitalised the words; an Id search leaves the
    // typed text.
    std::string searchTextAfter;
    std::int32_t id;
    std::int32_t index;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from StadiumEditorTest.
class StadiumEditorFinds : public StadiumEditorTest, public ::testing::WithParamInterface<Found> {};

TEST_P(StadiumEditorFinds, TheStadiumByteForByteAndRemembersItsRecordIndex) {
    search(GetParam().mode, GetParam().typed);
    EXPECT_EQ(fields.text(TextField::SearchStad), GetParam().searchTextAfter);
    EXPECT_EQ(editor.currentStadium().Id.get(), GetParam().id);
    EXPECT_EQ(editor.currentStadiumIndex(), GetParam().index);
    EXPECT_EQ(BytesOf(editor.currentStadium()), storedStadium(GetParam().index));
}

// Covers first match, accents, club names and number formats. "kelmar" stops at the first club
// with that short name and gives Id 12, while "kelmar town" matches a full name further on and
// gives Id 11. "$d" and "x0B" are hexadecimal 13 and 11. Literals break after \xE1 because the
// next letter, d, would be read as part of the hex escape; \xC1 before r needs no break.
INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumEditorFinds,
    ::testing::Values(Found{SearchMode::Stadrad, "harbour park", "Harbour Park", 10, 0},
                      Found{SearchMode::Stadrad, "Twin Oaks Ground", "Twin Oaks Ground", 11, 1},
                      Found{SearchMode::Stadrad,
                            "est\xE1"
                            "dio vale \xC1rido",
                            "Est\xE1"
                            "dio Vale \xC1rido",
                            13, 3},
                      Found{SearchMode::userrad, "harbour athletic football club",
                            "Harbour Athletic Football Club", 10, 0},
                      Found{SearchMode::userrad, "harbour", "Harbour", 10, 0},
                      Found{SearchMode::userrad, "kelmar", "Kelmar", 12, 2},
                      Found{SearchMode::userrad, "kelmar town", "Kelmar Town", 11, 1},
                      Found{SearchMode::idrad, "12", "12", 12, 2},
                      Found{SearchMode::idrad, " $d", " $d", 13, 3},
                      Found{SearchMode::idrad, "x0B", "x0B", 11, 1}));

struct NotFound {
    SearchMode mode;
    std::string typed;
    std::string message;
    std::string searchTextAfter;
};

class StadiumEditorSearchFails : public StadiumEditorTest,
                                 public ::testing::WithParamInterface<NotFound> {};

// Starts from index 1 so that a failed search has something to damage: record bytes and index must
// both stay, although the search text has already been rewritten.
TEST_P(StadiumEditorSearchFails, WithItsMessageAndKeepsTheStadiumOnDisplay) {
    search(SearchMode::Stadrad, "twin oaks ground");
    const std::string shown = BytesOf(editor.currentStadium());

    EXPECT_EQ(FailureOf([&] { search(GetParam().mode, GetParam().typed); }), GetParam().message);
    EXPECT_EQ(fields.text(TextField::SearchStad), GetParam().searchTextAfter);
    EXPECT_EQ(BytesOf(editor.currentStadium()), shown);
    EXPECT_EQ(editor.currentStadiumIndex(), 1);
}

// The names miss for different reasons: a trailing space, letters that are not lowered, a mere
// prefix, a capital accented letter inside a word, and 52 characters where the record holds 51.
// That last one must not be cut to a shorter name that matches. Of the Ids, "abc" and "12 " fail
// to convert, and "99" is a valid number that no record carries.
INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumEditorSearchFails,
    ::testing::Values(
        NotFound{SearchMode::Stadrad, "harbour park ", kReadBeyondEnd, "Harbour Park "},
        NotFound{SearchMode::Stadrad, "HARBOUR PARK", kReadBeyondEnd, "HARBOUR PARK"},
        NotFound{SearchMode::Stadrad, "harbour", kReadBeyondEnd, "Harbour"},
        NotFound{SearchMode::Stadrad,
                 "Est\xC1"
                 "dio Vale \xC1rido",
                 kReadBeyondEnd,
                 "Est\xC1"
                 "dio Vale \xC1rido"},
        NotFound{SearchMode::Stadrad, "Harbour Park" + std::string(40, 'k'), kReadBeyondEnd,
                 "Harbour Park" + std::string(40, 'k')},
        NotFound{SearchMode::userrad, "nobody", kReadBeyondEnd, "Nobody"},
        NotFound{SearchMode::userrad, "lost", kReadBeyondEnd, "Lost"},
        NotFound{SearchMode::idrad, "abc", "'abc' is not a valid integer value", "abc"},
        NotFound{SearchMode::idrad, "12 ", "'12 ' is not a valid integer value", "12 "},
        NotFound{SearchMode::idrad, "99", kReadBeyondEnd, "99"}));

class StadiumEditorMissingFile : public StadiumEditorTest,
                                 public ::testing::WithParamInterface<std::string> {};

// Every mode fails for each of the three files, even where the search has no use for that file,
// because all are opened first. The index stays unset since no record was reached.
TEST_P(StadiumEditorMissingFile, StopsEverySearchWhateverTheMode) {
    std::filesystem::remove(folder.file(GetParam()));
    for (const auto mode : {SearchMode::Stadrad, SearchMode::userrad, SearchMode::idrad}) {
        EXPECT_EQ(FailureOf([&] { search(mode, "Harbour Park"); }), "File not found");
    }
    EXPECT_EQ(editor.currentStadiumIndex(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, StadiumEditorMissingFile,
                         ::testing::Values("stadium.dat", "city.dat", "club.dat"));

TEST_F(StadiumEditorTest, AMissingDataFolderIsAnInvalidFilename) {
    fields.type(TextField::Path, folder.path() + "\\gone");
    EXPECT_EQ(FailureOf([&] { search(SearchMode::Stadrad, "Harbour Park"); }), "Invalid filename");
}

TEST_F(StadiumEditorTest, WithNoModeSelectedItReopensTheFilesAndKeepsTheStadium) {
    EXPECT_EQ(FailureOf([&] { search(std::nullopt, "Harbour Park"); }), "");
    EXPECT_EQ(BytesOf(editor.currentStadium()), std::string(78, '\0'));
    EXPECT_EQ(editor.currentStadiumIndex(), std::nullopt);
    EXPECT_EQ(fields.text(TextField::SearchStad), "Harbour Park");
    EXPECT_EQ(fields.text(TextField::Capacity), "0") << "the all-zero record is on display";
    EXPECT_EQ(fields.text(TextField::StadHeating), "No");

    std::filesystem::remove(folder.file("club.dat"));
    EXPECT_EQ(FailureOf([&] { search(std::nullopt, ""); }), "File not found");
}

TEST_F(StadiumEditorTest, AnEmptySearchTextLooksForAnEmptyName) {
    EXPECT_EQ(FailureOf([&] { search(SearchMode::Stadrad, ""); }), kReadBeyondEnd);
    EXPECT_EQ(FailureOf([&] { search(SearchMode::userrad, ""); }), kReadBeyondEnd);

    auto stadiums = FixtureStadiums();
    stadiums.push_back(MakeStadium({.id = 40, .name = ""}));
    folder.writeRecords("stadium.dat", stadiums);
    search(SearchMode::Stadrad, "");
    EXPECT_EQ(editor.currentStadium().Id.get(), 40);
}

// With no record to compare, the Id text is never converted: the end of the file is reported and
// not the bad number. Converting before the first read would change this message.
TEST_F(StadiumEditorTest, AnIdTextIsReadOnlyOnceARecordIsThere) {
    folder.write("stadium.dat", "");
    EXPECT_EQ(FailureOf([&] { search(SearchMode::idrad, "abc"); }), kReadBeyondEnd);
}

// The club record is filled as soon as a club matches, before its stadium is looked up. "lost"
// therefore replaces it although the search fails on Id 99, and "nobody" leaves it alone.
TEST_F(StadiumEditorTest, ATeamSearchKeepsTheClubItFoundEvenWhenItsStadiumIsMissing) {
    EXPECT_EQ(FailureOf([&] { search(SearchMode::userrad, "lost"); }), kReadBeyondEnd);
    EXPECT_EQ(editor.clubRecord().Name.get(), "Lost Wanderers");

    EXPECT_EQ(FailureOf([&] { search(SearchMode::userrad, "nobody"); }), kReadBeyondEnd);
    EXPECT_EQ(editor.clubRecord().Name.get(), "Lost Wanderers") << "replaced only by a match";
}

TEST_F(StadiumEditorTest, TheDataFolderIsTakenRelativeToTheCurrentFolderWithBackslashes) {
    // On this platform "c:" is an ordinary folder name and a backslash is not a separator. The
    // typed path can only work if the editor turns backslashes into slashes and resolves the
    // result from the current folder.
    const auto data = std::filesystem::path(folder.path()) / "c:" / "brenmoor9900" / "data";
    std::filesystem::create_directories(data);
    for (const auto* name : {"stadium.dat", "city.dat", "club.dat"}) {
        std::filesystem::copy_file(folder.file(name), data / name);
    }
    // The current folder is shared by the whole process. It is restored before the expectations,
    // and FailureOf holds back the editor's failure so that a failed search cannot skip the
    // restore.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    fields.type(TextField::Path, "c:\\brenmoor9900\\data");
    const std::string failure = FailureOf([&] { search(SearchMode::idrad, "11"); });
    std::filesystem::current_path(previous);

    EXPECT_EQ(failure, "");
    EXPECT_EQ(editor.currentStadium().Id.get(), 11);
}

// ---- Stadium view -------------------------------------------------------------------------

struct View {
    std::string name;
    std::string capacity;
    std::string id;
    std::string seating;
    std::string nearby;
    std::string city;
    std::string heating;
    std::string covered;

    bool operator==(const View&) const = default;
};

View Shown(const FakeEditorFields& fields) {
    // The order must follow the members of View. All are strings, so a swapped pair would still
    // compile and would only show up as confusing mismatches.
    return {fields.text(TextField::StadName),    fields.text(TextField::Capacity),
            fields.text(TextField::StadId),      fields.text(TextField::StadSeat),
            fields.text(TextField::NearbyStad),  fields.text(TextField::StadCity),
            fields.text(TextField::StadHeating), fields.text(TextField::StadCovered)};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of View;
// without it a failed comparison would not print the fields readably.
void PrintTo(const View& v, std::ostream* os) {
    *os << "{" << v.name << " | " << v.capacity << " | " << v.id << " | " << v.seating << " | "
        << v.nearby << " | " << v.city << " | " << v.heating << " | " << v.covered << "}";
}

TEST_F(StadiumEditorTest, ShowsTheStadiumItFoundAndClearsTheMarks) {
    search(SearchMode::idrad, "12");
    EXPECT_EQ(Shown(fields), (View{"Twin Oaks Ground", "9000", "12", "7000", "Harbour Park",
                                   "Felton", "Yes", "Yes"}));
    EXPECT_FALSE(anyMarkTicked());
    EXPECT_EQ(BytesOf(editor.currentStadium()), storedStadium(2))
        << "the nearby lookup must not read into the stadium on display";
}

// The name search stops at the first match, index 1, so the second stadium is reachable only by
// its Id here. Nearby Id -1 shows as "None", and heating 255 as "Yes".
TEST_F(StadiumEditorTest, TellsTwoStadiumsOfOneNameApartByTheirOwnRecords) {
    search(SearchMode::Stadrad, "twin oaks ground");
    EXPECT_EQ(Shown(fields),
              (View{"Twin Oaks Ground", "8000", "11", "6000", "None", "Dunmere", "Yes", "No"}));
    search(SearchMode::idrad, "12");
    EXPECT_EQ(Shown(fields), (View{"Twin Oaks Ground", "9000", "12", "7000", "Harbour Park",
                                   "Felton", "Yes", "Yes"}));
}

// Searching for the same stadium again sets the same texts, so the marks cannot depend on a change
// event to be reset. The mark ticked by hand must go as well.
TEST_F(StadiumEditorTest, ClearsTheMarksEvenWhenNoFieldChanged) {
    search(SearchMode::idrad, "12");
    fields.setChecked(CheckMark::Capcheck, true);
    search(SearchMode::idrad, "12");
    EXPECT_FALSE(anyMarkTicked());
}

struct ViewCase {
    // Also the name of the generated test, so it must be unique in its table and use only letters,
    // digits and underscores.
    std::string what;
    testing::StadiumValues stadium;
    View shown;
};

class StadiumEditorShows : public StadiumEditorTest,
                           public ::testing::WithParamInterface<ViewCase> {};

TEST_P(StadiumEditorShows, EachFieldOfTheRecord) {
    search(SearchMode::idrad, "12");  // a stadium with a neighbour and a city is on display
    auto stadiums = FixtureStadiums();
    stadiums.push_back(MakeStadium(GetParam().stadium));
    // The editor already has stadium.dat open from the first search. The new record is seen
    // because the next search opens the file again.
    folder.writeRecords("stadium.dat", stadiums);

    search(SearchMode::idrad, std::to_string(GetParam().stadium.id));
    EXPECT_EQ(Shown(fields), GetParam().shown);
    EXPECT_FALSE(anyMarkTicked());
}

// A negative nearby Id gives "None" without a lookup, even INT32_MIN. Zero gives an empty field,
// as do zero and negative city Ids, and none of these is an error. A stadium may be its own
// neighbour. Covered value 2 reads as "Yes", so flags are tested for nonzero and not for 1. The
// 51-character name fills its field with no terminating NUL, so reading has to stop at the field's
// width.
INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumEditorShows,
    ::testing::Values(
        ViewCase{"NegativeCapacityIdZeroAndFlags",
                 {.id = 0,
                  .name = "Zero Park",
                  .cityId = 1,
                  .capacity = -5,
                  .seating = 0,
                  .nearbyId = -1,
                  .covered = 0,
                  .heating = 255},
                 {"Zero Park", "-5", "0", "0", "None", "Ashbury", "Yes", "No"}},
        ViewCase{"OwnNeighbour",
                 {.id = 50,
                  .name = "Lone Field",
                  .cityId = 2,
                  .capacity = 1,
                  .seating = 1,
                  .nearbyId = 50,
                  .covered = 2,
                  .heating = 0},
                 {"Lone Field", "1", "50", "1", "Lone Field", "Dunmere", "No", "Yes"}},
        ViewCase{"AnyNegativeNearbyIdIsNone",
                 {.id = 51, .name = "Far Field", .cityId = 3, .nearbyId = INT32_MIN},
                 {"Far Field", "0", "51", "0", "None", "Felton", "No", "No"}},
        ViewCase{"NearbyIdZeroAndNoCityShowNothing",
                 {.id = 52, .name = "Unknown Lane", .cityId = 0, .nearbyId = 0},
                 {"Unknown Lane", "0", "52", "0", "", "", "No", "No"}},
        ViewCase{"NegativeCityIdShowsNoCity",
                 {.id = 53, .name = "Nowhere Road", .cityId = -3, .nearbyId = 11},
                 {"Nowhere Road", "0", "53", "0", "Twin Oaks Ground", "", "No", "No"}},
        ViewCase{
            "FullWidthName",
            {.id = 54, .name = std::string(51, 'W'), .cityId = 1, .nearbyId = 54},
            {std::string(51, 'W'), "0", "54", "0", std::string(51, 'W'), "Ashbury", "No", "No"}}),
    [](const auto& info) { return info.param.what; });

struct BrokenLookup {
    std::string what;
    testing::StadiumValues stadium;
    View shown;
};

class StadiumEditorLookupFails : public StadiumEditorTest,
                                 public ::testing::WithParamInterface<BrokenLookup> {};

// The new record is already current and its first fields are shown when the lookup fails. Fields
// not yet reached must be empty, or they would still show stadium 12's neighbour, city and flags
// beside the new name. Marks are cleared only after a complete display, so those ticked by the new
// texts remain.
TEST_P(StadiumEditorLookupFails, EmptiesTheFieldsItCouldNotFillAndStillFails) {
    search(SearchMode::idrad, "12");
    auto stadiums = FixtureStadiums();
    stadiums.push_back(MakeStadium(GetParam().stadium));
    folder.writeRecords("stadium.dat", stadiums);

    EXPECT_EQ(FailureOf([&] { search(SearchMode::idrad, std::to_string(GetParam().stadium.id)); }),
              kReadBeyondEnd);
    EXPECT_EQ(Shown(fields), GetParam().shown);
    EXPECT_EQ(editor.currentStadium().Id.get(), GetParam().stadium.id);
    EXPECT_TRUE(fields.isChecked(CheckMark::NameCheck)) << "the name changed, so its mark stays";
    EXPECT_TRUE(fields.isChecked(CheckMark::Capcheck));
}

// The two cases show the order of filling: neighbour, then city, then the flags. With neighbour 77
// missing, everything after seating is empty; with city 9 missing, "Harbour Park" is already in
// place and only the city and flags are empty. Unlike an Id of 0, a positive Id without a record
// is a failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumEditorLookupFails,
    ::testing::Values(
        BrokenLookup{"MissingNeighbour",
                     {.id = 60, .name = "Gap Park", .cityId = 1, .capacity = 5, .nearbyId = 77},
                     {"Gap Park", "5", "60", "0", "", "", "", ""}},
        BrokenLookup{"MissingCity",
                     {.id = 61, .name = "Gap Road", .cityId = 9, .capacity = 6, .nearbyId = 10},
                     {"Gap Road", "6", "61", "0", "Harbour Park", "", "", ""}}),
    [](const auto& info) { return info.param.what; });

TEST_F(StadiumEditorTest, ChangeEventsTickTheirOwnMarks) {
    search(SearchMode::idrad, "12");
    fields.type(TextField::Capacity, "9001");
    EXPECT_TRUE(fields.isChecked(CheckMark::Capcheck));
    EXPECT_FALSE(fields.isChecked(CheckMark::NameCheck));
    EXPECT_FALSE(fields.isChecked(CheckMark::SeatCheck));
    fields.type(TextField::StadName, "New Name");
    fields.type(TextField::StadSeat, "1");
    EXPECT_TRUE(fields.isChecked(CheckMark::NameCheck));
    EXPECT_TRUE(fields.isChecked(CheckMark::SeatCheck));
}

// ---- Saving --------------------------------------------------------------------------------

// What the user does between finding stadium 12 (record index 2) and pressing Save.
struct Edit {
    std::string what = {};
    // An unset value leaves the field untouched, so no change event ticks its mark. The same holds
    // for the other two texts.
    std::optional<std::string> name = {};
    std::optional<std::string> capacity = {};
    std::optional<std::string> seating = {};
    std::vector<CheckMark> untick = {};
    std::vector<CheckMark> tick = {};
};

// How stadium 12's record should read after the save.
struct SaveCase {
    Edit edit;
    std::function<void(TStadiumRec&)> expected;
};

class StadiumEditorSaves : public StadiumEditorTest,
                           public ::testing::WithParamInterface<SaveCase> {
protected:
    // Typing comes first because it ticks the field's mark; unticking earlier would be undone by
    // the change event. The explicit ticks come last and serve fields whose text was not changed.
    void apply(const Edit& edit) {
        if (edit.name) {
            fields.type(TextField::StadName, *edit.name);
        }
        if (edit.capacity) {
            fields.type(TextField::Capacity, *edit.capacity);
        }
        if (edit.seating) {
            fields.type(TextField::StadSeat, *edit.seating);
        }
        for (const auto mark : edit.untick) {
            fields.setChecked(mark, false);
        }
        for (const auto mark : edit.tick) {
            fields.setChecked(mark, true);
        }
    }
};

TEST_P(StadiumEditorSaves, ExactlyTheMarkedFieldsIntoTheStadiumsOwnRecord) {
    search(SearchMode::idrad, "12");
    // The whole folder is taken before the edit and only bytes 156 to 233 of stadium.dat are
    // replaced. Comparing complete snapshots afterwards also catches a write to a neighbouring
    // record, to another file or to a file left behind.
    auto expected = folder.snapshot();
    TStadiumRec record = FixtureStadiums()[2];
    GetParam().expected(record);
    expected["stadium.dat"].replace(2 * 78, 78, BytesOf(record));

    apply(GetParam().edit);
    editor.SaveClick();
    EXPECT_EQ(folder.snapshot(), expected);
}

// Number fields take leading spaces, a sign and hexadecimal, so "$10" is stored as 16. A name of
// 51 characters fills the field without a NUL, and one of 50 leaves room for exactly one. An
// unticked mark makes the save ignore the typed name. Marks ticked on unchanged fields write the
// same values back, so no byte differs.
INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumEditorSaves,
    ::testing::Values(
        SaveCase{{.what = "Capacity", .capacity = "31000"},
                 [](TStadiumRec& r) { r.Capacity.set(31000); }},
        SaveCase{{.what = "CapacityWithLeadingSpace", .capacity = "  -4"},
                 [](TStadiumRec& r) { r.Capacity.set(-4); }},
        SaveCase{{.what = "SeatingInHex", .seating = "$10"},
                 [](TStadiumRec& r) { r.Seating.set(16); }},
        SaveCase{{.what = "Name", .name = "Kelmar Bowl"},
                 [](TStadiumRec& r) { r.Name.set("Kelmar Bowl"); }},
        SaveCase{{.what = "Windows1252Name",
                  .name = "Está"
                          "dio Kühlbrook"},
                 [](TStadiumRec& r) {
                     r.Name.set(
                         "Está"
                         "dio Kühlbrook");
                 }},
        SaveCase{{.what = "FullWidthNameWithNoNul", .name = std::string(51, 'F')},
                 [](TStadiumRec& r) { r.Name.set(std::string(51, 'F')); }},
        SaveCase{{.what = "NameOneShortOfTheWidth", .name = std::string(50, 'F')},
                 [](TStadiumRec& r) { r.Name.set(std::string(50, 'F')); }},
        SaveCase{{.what = "AllThree", .name = "Kelmar Bowl", .capacity = "1", .seating = "2"},
                 [](TStadiumRec& r) {
                     r.Name.set("Kelmar Bowl");
                     r.Capacity.set(1);
                     r.Seating.set(2);
                 }},
        SaveCase{{.what = "UntickedNameKeepsTheOldOne",
                  .name = "Kelmar Bowl",
                  .capacity = "1",
                  .seating = "2",
                  .untick = {CheckMark::NameCheck}},
                 [](TStadiumRec& r) {
                     r.Capacity.set(1);
                     r.Seating.set(2);
                 }},
        SaveCase{{.what = "MarksTickedByHandOnUnchangedFields",
                  .tick = {CheckMark::NameCheck, CheckMark::Capcheck, CheckMark::SeatCheck}},
                 [](TStadiumRec&) {}}),
    [](const auto& info) { return info.param.edit.what; });

TEST_F(StadiumEditorTest, ANameSavedClearsTheLeftoverBytesOfTheOldOne) {
    auto stadiums = FixtureStadiums();
    // The seven bytes are the leading NUL, the five letters and the literal's own final NUL. They
    // start at 12, the length of "Harbour Park", so the name still reads the same. The mark is
    // ticked by hand because nothing was typed, and the save must then fill the remaining 51 - 12
    // = 39 bytes with zeros.
    std::copy_n("\0OLDER", 7, stadiums[0].Name.b + 12);  // "Harbour Park", NUL, leftovers
    folder.writeRecords("stadium.dat", stadiums);
    search(SearchMode::Stadrad, "harbour park");
    fields.setChecked(CheckMark::NameCheck, true);
    editor.SaveClick();
    EXPECT_EQ(storedStadium(0).substr(4, 51), "Harbour Park" + std::string(39, '\0'));
}

struct Refusal {
    std::string what = {};
    std::optional<std::string> name = {};
    std::optional<std::string> capacity = {};
    std::optional<std::string> seating = {};
    // The Id field has no mark: its text is checked on every save, whatever else was edited.
    std::optional<std::string> id = {};
    std::string message = {};
};

class StadiumEditorRefusesToSave : public StadiumEditorTest,
                                   public ::testing::WithParamInterface<Refusal> {};

TEST_P(StadiumEditorRefusesToSave, AndChangesNoByte) {
    search(SearchMode::idrad, "12");
    const auto before = folder.snapshot();
    for (const auto& [field, text] : {std::pair{TextField::StadName, GetParam().name},
                                      std::pair{TextField::Capacity, GetParam().capacity},
                                      std::pair{TextField::StadSeat, GetParam().seating},
                                      std::pair{TextField::StadId, GetParam().id}}) {
        if (text) {
            fields.type(field, *text);
        }
    }
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }), GetParam().message);
    EXPECT_EQ(folder.snapshot(), before);
}

// The Id text must equal the Id of the stadium on display, 12. Another stadium's Id is refused
// just like one that does not exist, because a save goes to the remembered record and cannot be
// redirected. Trailing spaces are refused although leading ones are accepted. In the last case the
// capacity is valid, but the 52-character name still stops the whole save.
INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumEditorRefusesToSave,
    ::testing::Values(
        Refusal{.what = "ThousandsSeparator",
                .capacity = "12,000",
                .message = "'12,000' is not a valid integer value"},
        Refusal{.what = "TrailingSpace",
                .capacity = "12000 ",
                .message = "'12000 ' is not a valid integer value"},
        Refusal{.what = "SeatingNotANumber",
                .seating = "many",
                .message = "'many' is not a valid integer value"},
        Refusal{.what = "IdNotANumber",
                .id = "twelve",
                .message = "'twelve' is not a valid integer value"},
        Refusal{
            .what = "IdOfAnotherStadium", .id = "10", .message = "Stadium Id cannot be changed"},
        Refusal{.what = "IdPastTheEnd", .id = "40", .message = "Stadium Id cannot be changed"},
        Refusal{.what = "NegativeId", .id = "-1", .message = "Stadium Id cannot be changed"},
        Refusal{.what = "NameTooLong",
                .name = std::string(52, 'L'),
                .capacity = "1",
                .message = "Stadium name is longer than 51 characters"}),
    [](const auto& info) { return info.param.what; });

TEST_F(StadiumEditorTest, ATooLongNameChangesNothingInTheStadiumOnDisplay) {
    search(SearchMode::idrad, "12");
    fields.type(TextField::StadName, std::string(52, 'L'));
    fields.type(TextField::Capacity, "1");
    EXPECT_NE(FailureOf([&] { editor.SaveClick(); }), "");

    // With both marks off, the next save writes the in-memory record as it stands. Finding the
    // fixture's bytes in the file proves that the refused save changed neither name nor capacity
    // in memory.
    fields.setChecked(CheckMark::NameCheck, false);
    fields.setChecked(CheckMark::Capcheck, false);
    editor.SaveClick();
    EXPECT_EQ(storedStadium(2), BytesOf(FixtureStadiums()[2]));
}

TEST_F(StadiumEditorTest, BeforeAnySearchSavingFindsNoFileAndWritesNothing) {
    const auto before = folder.snapshot();
    // Matches the Id of the all-zero record, so the Id text gives no reason to refuse and the
    // failure comes from the file that no search has opened.
    fields.type(TextField::StadId, "0");
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }), "I/O error 102");
    EXPECT_EQ(folder.snapshot(), before);
}

// Here the failed search has opened the files, but no record index was ever set. The save must
// stop on that instead of writing the all-zero record to index 0.
TEST_F(StadiumEditorTest, AfterSearchesThatFoundNothingThereIsNoStadiumToSave) {
    EXPECT_EQ(FailureOf([&] { search(SearchMode::Stadrad, "nowhere"); }), kReadBeyondEnd);
    const auto before = folder.snapshot();
    fields.type(TextField::StadId, "0");
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }), "No stadium to save");
    EXPECT_EQ(folder.snapshot(), before);
}

TEST_F(StadiumEditorTest, AStadiumIsNeverSavedIntoAnotherDataFolder) {
    search(SearchMode::idrad, "12");
    DataFolder other;
    other.writeRecords("stadium.dat", FixtureStadiums());
    other.writeRecords("city.dat", std::vector{MakeCity(1, "Ashbury")});
    other.writeRecords("club.dat", std::vector{MakeClub("Kelmar Rovers", "Kelmar", 12)});
    fields.type(TextField::Path, other.path());
    // The search opens the files in the other folder but finds nothing, so stadium 12 from the
    // first folder stays on display. Index 2 exists in both folders, and a save going by index
    // alone would overwrite a record in the wrong one.
    EXPECT_EQ(FailureOf([&] { search(SearchMode::Stadrad, "nowhere"); }), kReadBeyondEnd);

    const auto before = folder.snapshot();
    const auto otherBefore = other.snapshot();
    fields.type(TextField::Capacity, "1");
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }),
              "The stadium on display was read from another data folder");
    EXPECT_EQ(folder.snapshot(), before);
    EXPECT_EQ(other.snapshot(), otherBefore);
}

TEST_F(StadiumEditorTest, ARefusedFieldKeepsTheEarlierOnesForTheNextSave) {
    search(SearchMode::idrad, "12");
    fields.type(TextField::StadName, "Kelmar Bowl");
    fields.type(TextField::Capacity, "lots");
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }), "'lots' is not a valid integer value");
    // The name length is checked before anything changes, but number texts are converted one after
    // another. The name was therefore already taken into the in-memory record when "lots" was
    // refused.
    EXPECT_EQ(editor.currentStadium().Name.get(), "Kelmar Bowl");

    fields.setChecked(CheckMark::NameCheck, false);
    fields.setChecked(CheckMark::Capcheck, false);
    // No mark is ticked, yet the new name reaches the file: marks control what is copied from the
    // fields, and the write covers the record in memory.
    editor.SaveClick();
    search(SearchMode::Stadrad, "kelmar bowl");
    EXPECT_EQ(editor.currentStadiumIndex(), 2);
}

TEST_F(StadiumEditorTest, MarksStayTickedAndASecondSaveWritesTheSameRecordAgain) {
    search(SearchMode::idrad, "12");
    fields.type(TextField::Capacity, "9999");
    editor.SaveClick();
    const auto afterFirst = folder.snapshot();
    EXPECT_TRUE(fields.isChecked(CheckMark::Capcheck));
    EXPECT_EQ(fields.text(TextField::Capacity), "9999");
    editor.SaveClick();
    EXPECT_EQ(folder.snapshot(), afterFirst);
}

TEST_F(StadiumEditorTest, AStadiumSavedUnderANewNameIsFoundByIt) {
    search(SearchMode::Stadrad, "twin oaks ground");
    fields.type(TextField::StadName, "Twin Oaks Lower Ground");
    editor.SaveClick();
    search(SearchMode::Stadrad, "twin oaks lower ground");
    EXPECT_EQ(editor.currentStadium().Id.get(), 11);
    EXPECT_EQ(editor.currentStadiumIndex(), 1);
}

TEST_F(StadiumEditorTest, ASaveNeverGrowsAFileThatWasShortenedMeanwhile) {
    search(SearchMode::idrad, "13");
    // Stadium 13 is record 3, which starts at byte 234, exactly where the shortened file now ends.
    // A plain write there would succeed and append the record, so the save has to notice that the
    // old record is gone.
    folder.write("stadium.dat", folder.read("stadium.dat").substr(0, 3 * 78));
    const auto before = folder.snapshot();
    fields.type(TextField::Capacity, "1");
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }), kReadBeyondEnd);
    EXPECT_EQ(folder.snapshot(), before);
}

// ---- Faults between a search and a save ----------------------------------------------------

struct Fault {
    std::string what;
    // Runs after the edit and before the save, while the editor has already found its stadium.
    std::function<void(const DataFolder&)> strike;
    std::string message;
};

class StadiumEditorSaveAfterFault : public StadiumEditorTest,
                                    public ::testing::WithParamInterface<Fault> {};

TEST_P(StadiumEditorSaveAfterFault, FailsWithItsMessageAndChangesNoFile) {
    search(SearchMode::idrad, "12");
    fields.type(TextField::Capacity, "1");
    GetParam().strike(folder);
    // Taken after the fault, which itself alters the folder; the comparison concerns only what the
    // save does.
    const auto before = folder.snapshot();
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }), GetParam().message);
    EXPECT_EQ(folder.snapshot(), before);
}

// Deleting or replacing an open file is allowed on this platform, and a write through the old
// handle would vanish without an error. The save must therefore look at the path again to report
// these faults. In the truncated case, 100 bytes hold one record and part of the next, so record
// 2, starting at byte 156, lies past the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumEditorSaveAfterFault,
    ::testing::Values(
        Fault{"FileDeleted",
              [](const DataFolder& f) { std::filesystem::remove(f.file("stadium.dat")); },
              "File not found"},
        Fault{"FileTruncated",
              [](const DataFolder& f) { std::filesystem::resize_file(f.file("stadium.dat"), 100); },
              kReadBeyondEnd},
        Fault{"FileReplacedByAFolder",
              [](const DataFolder& f) {
                  std::filesystem::remove(f.file("stadium.dat"));
                  std::filesystem::create_directory(f.file("stadium.dat"));
              },
              "File access denied"},
        Fault{"FileMadeReadOnly",
              [](const DataFolder& f) {
                  std::filesystem::permissions(f.file("stadium.dat"),
                                               std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
              },
              "File access denied"},
        Fault{"FolderDeleted",
              [](const DataFolder& f) {
                  for (const auto* name : {"stadium.dat", "city.dat", "club.dat"}) {
                      std::filesystem::remove(f.file(name));
                  }
                  // Moves the old folder away and puts an empty one at the same path. The folder
                  // can then still be listed for the snapshot, and the save reports a missing
                  // file, not a missing folder.
                  std::filesystem::rename(f.path(), f.path() + ".gone");
                  std::filesystem::create_directory(f.path());
              },
              "File not found"}),
    [](const auto& info) { return info.param.what; });

TEST_F(StadiumEditorTest, ASaveKeepsWhatAnotherProgramWroteMeanwhile) {
    search(SearchMode::idrad, "12");
    fields.type(TextField::Capacity, "1");
    const std::string path = folder.file("stadium.dat");
    const auto other = MakeStadium({.id = 10, .name = "Rewritten Elsewhere"});
    // The write comes from a separate process with its own file descriptor. The child leaves
    // through _exit, so it runs neither the fixture's destructors nor GoogleTest's shutdown on its
    // copy of the parent's state.
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(path.c_str(), O_WRONLY);
        const bool written = ::pwrite(fd, &other, sizeof other, 0) == sizeof other;
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);

    editor.SaveClick();
    auto expected = FixtureStadiums();
    // Both changes must be present. A save that wrote the whole file back from what it read at the
    // search would restore the old record 0.
    expected[0] = other;
    expected[2].Capacity.set(1);
    EXPECT_EQ(folder.read("stadium.dat"),
              std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 78));
}

TEST_F(StadiumEditorTest, ASaveCutShortByAFullDiskPutsTheOldBytesBack) {
    search(SearchMode::idrad, "12");
    fields.type(TextField::Capacity, "1");
    const auto before = folder.snapshot();
    // The limit is set in a child because it holds for the whole process and a lowered hard limit
    // cannot normally be raised again.
    const pid_t child = ::fork();
    if (child == 0) {
        // Room for the stadium's record (index 2) only up to half its capacity field (offset
        // 60), as on a disk that fills up mid-write.
        std::signal(SIGXFSZ, SIG_IGN);
        // Record 2 starts at 156, so the limit of 218 bytes lets 62 of its 78 bytes through. With
        // SIGXFSZ ignored, writing past the limit returns an error or a short count instead of
        // ending the process. The part already written lies below the limit, so the old bytes can
        // still be put back there.
        const rlimit room{2 * 78 + 62, 2 * 78 + 62};
        ::setrlimit(RLIMIT_FSIZE, &room);
        ::_exit(FailureOf([&] { editor.SaveClick(); }) == "Disk full" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder.snapshot(), before);
}

}  // namespace
}  // namespace stadedit
