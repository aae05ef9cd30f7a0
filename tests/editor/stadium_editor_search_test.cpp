#include "editor/stadium_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/stadium_editor_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/messages.h"

namespace stadedit {
namespace {

using testing::BytesOf;
using testing::CaseName;
using testing::FixtureStadiums;
using testing::kFileAccessDenied;
using testing::kFileNotFound;
using testing::kInvalidFilename;
using testing::kReadBeyondEnd;
using testing::MakeCity;
using testing::MakeClub;
using testing::MakeStadium;
using testing::NotAnInteger;
using testing::StadiumEditorTest;

// The search's mode as a case's name says it.
const char* ModeName(SearchMode mode) {
    switch (mode) {
        case SearchMode::Stadrad:
            return "ByStadiumName";
        case SearchMode::userrad:
            return "ByTeam";
        case SearchMode::idrad:
            return "ById";
    }
    return "";
}

struct Found {
    SearchMode mode;
    std::string typed;
    std::string searchTextAfter;
    std::int32_t id;
    std::int32_t index;
};

class StadiumEditorFinds : public StadiumEditorTest, public ::testing::WithParamInterface<Found> {};

TEST_P(StadiumEditorFinds, TheStadiumByteForByteAndRemembersItsRecordIndex) {
    search(GetParam().mode, GetParam().typed);
    EXPECT_EQ(fields.text(TextField::SearchStad), GetParam().searchTextAfter);
    EXPECT_EQ(editor.currentStadium().Id.get(), GetParam().id);
    EXPECT_EQ(editor.currentStadiumIndex(), GetParam().index);
    EXPECT_EQ(BytesOf(editor.currentStadium()), storedStadium(GetParam().index));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumEditorFinds,
    ::testing::Values(Found{SearchMode::Stadrad, "harbour park", "Harbour Park", 10, 0},
                      Found{SearchMode::Stadrad, "Twin Oaks Ground", "Twin Oaks Ground", 16, 6},
                      Found{SearchMode::Stadrad, "f\xFCrstenau waldstadion",
                            "F\xFCrstenau Waldstadion", 18, 8},
                      Found{SearchMode::userrad, "harbour athletic football club",
                            "Harbour Athletic Football Club", 10, 0},
                      Found{SearchMode::userrad, "harbour", "Harbour", 10, 0},
                      Found{SearchMode::userrad, "kelmar", "Kelmar", 17, 7},
                      Found{SearchMode::userrad, "kelmar town", "Kelmar Town", 16, 6},
                      Found{SearchMode::idrad, "17", "17", 17, 7},
                      Found{SearchMode::idrad, " $d", " $d", 13, 3},
                      Found{SearchMode::idrad, "x0C", "x0C", 12, 2}),
    [](const auto& info) { return std::string(ModeName(info.param.mode)) + "_" + CaseName(info.param.typed); });

struct NotFound {
    SearchMode mode;
    std::string typed;
    std::string message;
    std::string searchTextAfter;
};

class StadiumEditorSearchFails : public StadiumEditorTest,
                                 public ::testing::WithParamInterface<NotFound> {};

TEST_P(StadiumEditorSearchFails, WithItsMessageAndKeepsTheStadiumOnDisplay) {
    search(SearchMode::Stadrad, "twin oaks ground");
    const std::string shown = BytesOf(editor.currentStadium());

    EXPECT_EQ(FailureOf([&] { search(GetParam().mode, GetParam().typed); }), GetParam().message);
    EXPECT_EQ(fields.text(TextField::SearchStad), GetParam().searchTextAfter);
    EXPECT_EQ(BytesOf(editor.currentStadium()), shown);
    EXPECT_EQ(editor.currentStadiumIndex(), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumEditorSearchFails,
    ::testing::Values(
        NotFound{SearchMode::Stadrad, "harbour park ", kReadBeyondEnd, "Harbour Park "},
        NotFound{SearchMode::Stadrad, "HARBOUR PARK", kReadBeyondEnd, "HARBOUR PARK"},
        NotFound{SearchMode::Stadrad, "harbour", kReadBeyondEnd, "Harbour"},
        NotFound{SearchMode::Stadrad, "F\xDCrstenau Waldstadion", kReadBeyondEnd,
                 "F\xDCrstenau Waldstadion"},
        NotFound{SearchMode::Stadrad, "Harbour Park" + std::string(40, 'k'), kReadBeyondEnd,
                 "Harbour Park" + std::string(40, 'k')},
        NotFound{SearchMode::userrad, "nobody", kReadBeyondEnd, "Nobody"},
        NotFound{SearchMode::userrad, "lost", kReadBeyondEnd, "Lost"},
        NotFound{SearchMode::idrad, "abc", NotAnInteger("abc"), "abc"},
        NotFound{SearchMode::idrad, "12 ", NotAnInteger("12 "), "12 "},
        NotFound{SearchMode::idrad, "99", kReadBeyondEnd, "99"}),
    [](const auto& info) { return std::string(ModeName(info.param.mode)) + "_" + CaseName(info.param.typed); });

class StadiumEditorMissingFile : public StadiumEditorTest,
                                 public ::testing::WithParamInterface<std::string> {};

TEST_P(StadiumEditorMissingFile, StopsEverySearchWhateverTheMode) {
    std::filesystem::remove(folder.file(GetParam()));
    for (const auto mode : {SearchMode::Stadrad, SearchMode::userrad, SearchMode::idrad}) {
        EXPECT_EQ(FailureOf([&] { search(mode, "Harbour Park"); }), kFileNotFound);
    }
    EXPECT_EQ(editor.currentStadiumIndex(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, StadiumEditorMissingFile,
                         ::testing::Values("stadium.dat", "city.dat", "club.dat"),
    [](const auto& info) { return CaseName(info.param); });

TEST_F(StadiumEditorTest, AMissingDataFolderIsAnInvalidFilename) {
    fields.type(TextField::Path, folder.path() + "\\gone");
    EXPECT_EQ(FailureOf([&] { search(SearchMode::Stadrad, "Harbour Park"); }), kInvalidFilename);
}

TEST_F(StadiumEditorTest, WithNoModeSelectedItReopensTheFilesAndKeepsTheStadium) {
    EXPECT_EQ(FailureOf([&] { search(std::nullopt, "Harbour Park"); }), "");
    EXPECT_EQ(BytesOf(editor.currentStadium()), std::string(78, '\0'));
    EXPECT_EQ(editor.currentStadiumIndex(), std::nullopt);
    EXPECT_EQ(fields.text(TextField::SearchStad), "Harbour Park");
    EXPECT_EQ(fields.text(TextField::Capacity), "0") << "the all-zero record is on display";
    EXPECT_EQ(fields.text(TextField::StadHeating), "No");

    // Read-only now: only opening it again finds out.
    std::filesystem::permissions(folder.file("club.dat"), std::filesystem::perms::owner_write |
                                                              std::filesystem::perms::group_write |
                                                              std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(FailureOf([&] { search(std::nullopt, ""); }), kFileAccessDenied);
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

TEST_F(StadiumEditorTest, AnIdTextIsReadOnlyOnceARecordIsThere) {
    folder.write("stadium.dat", "");
    EXPECT_EQ(FailureOf([&] { search(SearchMode::idrad, "abc"); }), kReadBeyondEnd);
}

TEST_F(StadiumEditorTest, ATeamSearchKeepsTheClubItFoundEvenWhenItsStadiumIsMissing) {
    EXPECT_EQ(FailureOf([&] { search(SearchMode::userrad, "lost"); }), kReadBeyondEnd);
    EXPECT_EQ(editor.clubRecord().Name.get(), "Lost Wanderers");

    EXPECT_EQ(FailureOf([&] { search(SearchMode::userrad, "nobody"); }), kReadBeyondEnd);
    EXPECT_EQ(editor.clubRecord().Name.get(), "Lost Wanderers") << "replaced only by a match";
}

TEST_F(StadiumEditorTest, TheDataFolderIsTakenRelativeToTheCurrentFolderWithBackslashes) {
    const auto data = std::filesystem::path(folder.path()) / "brenmoor9900" / "data";
    std::filesystem::create_directories(data);
    for (const auto* name : {"stadium.dat", "city.dat", "club.dat"}) {
        std::filesystem::copy_file(folder.file(name), data / name);
    }
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    fields.type(TextField::Path, "brenmoor9900\\data");
    const std::string failure = FailureOf([&] { search(SearchMode::idrad, "16"); });
    std::filesystem::current_path(previous);

    EXPECT_EQ(failure, "");
    EXPECT_EQ(editor.currentStadium().Id.get(), 16);
}

}  // namespace
}  // namespace stadedit
