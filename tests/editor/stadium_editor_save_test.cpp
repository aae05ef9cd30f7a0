#include "editor/stadium_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "tests/support/stadium_editor_fixture.h"
#include "tests/support/messages.h"
#include "tests/support/open_files.h"

namespace stadedit {
namespace {

using testing::BytesOf;
using testing::CannotBeHeld;
using testing::ConnectChangeEvents;
using testing::FakeEditorFields;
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
using testing::TempFolder;

// What the user does between finding stadium 17 (record index 7) and pressing Save.
struct Edit {
    std::string what = {};
    std::optional<std::string> name = {};
    std::optional<std::string> capacity = {};
    std::optional<std::string> seating = {};
    std::vector<CheckMark> untick = {};
    std::vector<CheckMark> tick = {};
};

// How stadium 17's record should read after the save.
struct SaveCase {
    Edit edit;
    std::function<void(TStadiumRec&)> expected;
};

class StadiumEditorSaves : public StadiumEditorTest,
                           public ::testing::WithParamInterface<SaveCase> {
protected:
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
    search(SearchMode::idrad, "17");
    auto expected = folder.snapshot();
    TStadiumRec record = FixtureStadiums()[7];
    GetParam().expected(record);
    expected["stadium.dat"].replace(7 * 78, 78, BytesOf(record));

    apply(GetParam().edit);
    editor.SaveClick();
    EXPECT_EQ(folder.snapshot(), expected);
}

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

// Record 0 holds "Harbour Park", a NUL and leftover bytes.
TEST_F(StadiumEditorTest, AnUnchangedNameKeepsItsBytesAndANewOneClearsTheLeftovers) {
    search(SearchMode::Stadrad, "harbour park");
    fields.setChecked(CheckMark::NameCheck, true);
    editor.SaveClick();
    EXPECT_EQ(storedStadium(0), BytesOf(FixtureStadiums()[0]));

    fields.type(TextField::StadName, "Harbour Pk");
    editor.SaveClick();
    EXPECT_EQ(storedStadium(0).substr(4, 51), "Harbour Pk" + std::string(41, '\0'));
}

struct Refusal {
    std::string what = {};
    std::optional<std::string> name = {};
    std::optional<std::string> capacity = {};
    std::optional<std::string> seating = {};
    std::optional<std::string> id = {};
    std::string message = {};
};

class StadiumEditorRefusesToSave : public StadiumEditorTest,
                                   public ::testing::WithParamInterface<Refusal> {};

TEST_P(StadiumEditorRefusesToSave, AndChangesNoByte) {
    search(SearchMode::idrad, "17");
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

INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumEditorRefusesToSave,
    ::testing::Values(
        Refusal{.what = "ThousandsSeparator",
                .capacity = "12,000",
                .message = NotAnInteger("12,000")},
        Refusal{.what = "TrailingSpace",
                .capacity = "12000 ",
                .message = NotAnInteger("12000 ")},
        Refusal{.what = "SeatingNotANumber",
                .seating = "many",
                .message = NotAnInteger("many")},
        Refusal{.what = "IdNotANumber",
                .id = "twelve",
                .message = NotAnInteger("twelve")},
        Refusal{
            .what = "IdOfAnotherStadium", .id = "10", .message = "Stadium Id cannot be changed"},
        Refusal{.what = "IdPastTheEnd", .id = "40", .message = "Stadium Id cannot be changed"},
        Refusal{.what = "NegativeId", .id = "-1", .message = "Stadium Id cannot be changed"},
        Refusal{.what = "NameTooLong",
                .name = std::string(52, 'L'),
                .capacity = "1",
                .message = "Stadium name is longer than 51 characters"},
        // The game would end the name at the NUL and keep "cd" behind it.
        Refusal{.what = "NulInName",
                .name = std::string("Ab\0cd", 5),
                .message = CannotBeHeld("Ab\u2400cd")},
        Refusal{.what = "TabInName",
                .name = "Twin\tOaks",
                .capacity = "1",
                .message = CannotBeHeld("Twin\u2409Oaks")}),
    [](const auto& info) { return info.param.what; });

TEST_F(StadiumEditorTest, ATooLongNameChangesNothingInTheStadiumOnDisplay) {
    search(SearchMode::idrad, "17");
    fields.type(TextField::StadName, std::string(52, 'L'));
    fields.type(TextField::Capacity, "1");
    EXPECT_NE(FailureOf([&] { editor.SaveClick(); }), "");

    fields.setChecked(CheckMark::NameCheck, false);
    fields.setChecked(CheckMark::Capcheck, false);
    editor.SaveClick();
    EXPECT_EQ(storedStadium(7), BytesOf(FixtureStadiums()[7]));
}

TEST_F(StadiumEditorTest, BeforeAnySearchSavingFindsNoFileAndWritesNothing) {
    const auto before = folder.snapshot();
    fields.type(TextField::StadId, "0");
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }), "I/O error 102");
    EXPECT_EQ(folder.snapshot(), before);
}

TEST_F(StadiumEditorTest, AfterSearchesThatFoundNothingThereIsNoStadiumToSave) {
    EXPECT_EQ(FailureOf([&] { search(SearchMode::Stadrad, "nowhere"); }), kReadBeyondEnd);
    const auto before = folder.snapshot();
    fields.type(TextField::StadId, "0");
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }), "No stadium to save");
    EXPECT_EQ(folder.snapshot(), before);
}

TEST_F(StadiumEditorTest, AStadiumIsNeverSavedIntoAnotherDataFolder) {
    search(SearchMode::idrad, "17");
    TempFolder other;
    other.writeRecords("stadium.dat", FixtureStadiums());
    other.writeRecords("city.dat", std::vector{MakeCity(1, "Ashbury")});
    other.writeRecords("club.dat", std::vector{MakeClub("Kelmar Rovers", "Kelmar", 17)});
    fields.type(TextField::Path, other.path());
    EXPECT_EQ(FailureOf([&] { search(SearchMode::Stadrad, "nowhere"); }), kReadBeyondEnd);

    const auto before = folder.snapshot();
    const auto otherBefore = other.snapshot();
    fields.type(TextField::Capacity, "1");
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }),
              "The stadium on display was read from another data folder");
    EXPECT_EQ(folder.snapshot(), before);
    EXPECT_EQ(other.snapshot(), otherBefore);
}

TEST_F(StadiumEditorTest, ARefusedSaveLeavesNoFieldBehindForTheNextSave) {
    search(SearchMode::idrad, "17");
    fields.type(TextField::StadName, "Typo");
    fields.type(TextField::Capacity, "12,000");
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }), NotAnInteger("12,000"));
    EXPECT_EQ(BytesOf(editor.currentStadium()), BytesOf(FixtureStadiums()[7]));

    fields.setChecked(CheckMark::NameCheck, false);
    fields.type(TextField::Capacity, "12000");
    editor.SaveClick();
    auto expected = FixtureStadiums()[7];
    expected.Capacity.set(12000);
    EXPECT_EQ(storedStadium(7), BytesOf(expected));
}

TEST_F(StadiumEditorTest, MarksStayTickedAndASecondSaveWritesTheSameRecordAgain) {
    search(SearchMode::idrad, "17");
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
    EXPECT_EQ(editor.currentStadium().Id.get(), 16);
    EXPECT_EQ(editor.currentStadiumIndex(), 6);
}

TEST_F(StadiumEditorTest, ASaveNeverGrowsAFileThatWasShortenedMeanwhile) {
    search(SearchMode::idrad, "19");
    folder.write("stadium.dat", folder.read("stadium.dat").substr(0, 9 * 78));
    const auto before = folder.snapshot();
    fields.type(TextField::Capacity, "1");
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }), kReadBeyondEnd);
    EXPECT_EQ(folder.snapshot(), before);
}

// ---- Faults between a search and a save ----------------------------------------------------

constexpr auto kRecordChanged =
    "The stadium's record has changed since it was shown; search for it again";

// The fixture's stadiums in another order, or some left out, as the bytes of stadium.dat.
std::string Stadiums(std::initializer_list<std::size_t> order) {
    std::string bytes;
    for (const auto index : order) {
        bytes += BytesOf(FixtureStadiums()[index]);
    }
    return bytes;
}

struct Fault {
    std::string what;
    std::function<void(const TempFolder&)> strike;
    std::string message;
    bool replacesTheOpenFile = false;  // deletes, renames or replaces it
};

class StadiumEditorSaveAfterFault : public StadiumEditorTest,
                                    public ::testing::WithParamInterface<Fault> {};

TEST_P(StadiumEditorSaveAfterFault, FailsWithItsMessageAndChangesNoFile) {
    if (GetParam().replacesTheOpenFile && !testing::kOpenFilesCanBeReplaced) {
        GTEST_SKIP() << testing::kOpenFilesStay;
    }
    search(SearchMode::idrad, "17");
    fields.type(TextField::Capacity, "1");
    GetParam().strike(folder);
    const auto before = folder.snapshot();
    EXPECT_EQ(FailureOf([&] { editor.SaveClick(); }), GetParam().message);
    EXPECT_EQ(folder.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumEditorSaveAfterFault,
    ::testing::Values(
        Fault{"FileDeleted",
              [](const TempFolder& f) { std::filesystem::remove(f.file("stadium.dat")); },
              kFileNotFound, true},
        Fault{"FileTruncated",
              [](const TempFolder& f) { std::filesystem::resize_file(f.file("stadium.dat"), 100); },
              kReadBeyondEnd},
        Fault{"FileReplacedByAFolder",
              [](const TempFolder& f) {
                  std::filesystem::remove(f.file("stadium.dat"));
                  std::filesystem::create_directory(f.file("stadium.dat"));
              },
              kFileAccessDenied, true},
        Fault{"FileMadeReadOnly",
              [](const TempFolder& f) {
                  std::filesystem::permissions(f.file("stadium.dat"),
                                               std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
              },
              kFileAccessDenied},
        Fault{"FolderDeleted",
              [](const TempFolder& f) {
                  for (const auto* name : {"stadium.dat", "city.dat", "club.dat"}) {
                      std::filesystem::remove(f.file(name));
                  }
                  std::filesystem::rename(f.path(), f.path() + ".gone");
                  std::filesystem::create_directory(f.path());
              },
              kFileNotFound, true},
        Fault{"RecordsSwappedInPlace",
              [](const TempFolder& f) {
                  f.write("stadium.dat", Stadiums({0, 1, 2, 3, 4, 5, 7, 6, 8, 9}));
              },
              kRecordChanged},
        Fault{"ARecordBeforeItRemoved",
              [](const TempFolder& f) {
                  f.write("stadium.dat", Stadiums({0, 1, 2, 3, 4, 5, 7, 8, 9}));
              },
              kRecordChanged},
        Fault{"ReplacedByAFileInAnotherOrder",
              [](const TempFolder& f) {
                  f.replace("stadium.dat", Stadiums({0, 1, 2, 3, 4, 5, 7, 6, 8, 9}));
              },
              kRecordChanged, true},
        Fault{"ReplacedByAFileOfTheSameBytes",
              [](const TempFolder& f) {
                  f.replace("stadium.dat", Stadiums({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
              },
              kRecordChanged, true},
        Fault{"ItsNameChangedByAnotherProgram",
              [](const TempFolder& f) {
                  auto stadiums = FixtureStadiums();
                  stadiums[7].Name.set("Renamed Elsewhere");
                  f.writeRecords("stadium.dat", stadiums);
              },
              kRecordChanged}),
    [](const auto& info) { return info.param.what; });

TEST_F(StadiumEditorTest, ASaveKeepsWhatAnotherProgramWroteMeanwhile) {
    search(SearchMode::idrad, "17");
    fields.type(TextField::Capacity, "1");
    const std::string path = folder.file("stadium.dat");
    const auto other = MakeStadium({.id = 10, .name = "Rewritten Elsewhere"});
    {
        // Another program's own handle on the file, with its own position.
        std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
        out.write(reinterpret_cast<const char*>(&other), sizeof other);
        ASSERT_TRUE(out.flush());
    }

    editor.SaveClick();
    auto expected = FixtureStadiums();
    expected[0] = other;
    expected[7].Capacity.set(1);
    EXPECT_EQ(folder.read("stadium.dat"),
              std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 78));
}

TEST_F(StadiumEditorTest, OfTwoEditorsOnOneStadiumTheSecondSaveIsRefusedUntilItSearchesAgain) {
    FakeEditorFields otherFields;
    StadiumEditor other{otherFields};
    ConnectChangeEvents(otherFields, other);
    otherFields.type(TextField::Path, folder.path());
    otherFields.select(SearchMode::idrad);
    otherFields.type(TextField::SearchStad, "17");
    other.SearchButtonClick();
    search(SearchMode::idrad, "17");

    fields.type(TextField::StadName, "Kelmar Bowl");
    editor.SaveClick();
    const auto renamed = folder.snapshot();
    otherFields.type(TextField::Capacity, "1");
    EXPECT_EQ(FailureOf([&] { other.SaveClick(); }), kRecordChanged);
    EXPECT_EQ(folder.snapshot(), renamed);

    other.SearchButtonClick();
    otherFields.type(TextField::Capacity, "1");
    other.SaveClick();
    auto expected = FixtureStadiums()[7];
    expected.Name.set("Kelmar Bowl");
    expected.Capacity.set(1);
    EXPECT_EQ(storedStadium(7), BytesOf(expected));
}

// A view that stops at a missing neighbour leaves the marks of the fields it had changed
// ticked; the next save must still leave the unchanged name's bytes alone.
TEST_F(StadiumEditorTest, AfterAViewThatFailedASaveWritesOnlyWhatChanged) {
    auto stadiums = FixtureStadiums();
    stadiums[6].NearbyId.set(77);
    std::copy_n("\0OLDER", 7, stadiums[6].Name.b + 16);  // "Twin Oaks Ground", NUL, leftovers
    folder.writeRecords("stadium.dat", stadiums);
    EXPECT_EQ(FailureOf([&] { search(SearchMode::idrad, "16"); }), kReadBeyondEnd);
    ASSERT_TRUE(fields.isChecked(CheckMark::NameCheck));

    fields.type(TextField::Capacity, "1");
    editor.SaveClick();
    stadiums[6].Capacity.set(1);
    EXPECT_EQ(storedStadium(6), BytesOf(stadiums[6]));
}

struct FolderText {
    std::string what;
    std::function<std::string(const std::filesystem::path&)> of;
};

class StadiumEditorSameFolderTypedAnotherWay : public StadiumEditorTest,
                                               public ::testing::WithParamInterface<FolderText> {};

TEST_P(StadiumEditorSameFolderTypedAnotherWay, IsNoOtherDataFolder) {
    search(SearchMode::idrad, "17");
    fields.type(TextField::Path, GetParam().of(folder.path()));
    EXPECT_EQ(FailureOf([&] { search(SearchMode::Stadrad, "nowhere"); }), kReadBeyondEnd);
    fields.type(TextField::Capacity, "1");
    editor.SaveClick();
    auto expected = FixtureStadiums()[7];
    expected.Capacity.set(1);
    EXPECT_EQ(storedStadium(7), BytesOf(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumEditorSameFolderTypedAnotherWay,
    ::testing::Values(
        FolderText{"TrailingBackslash", [](const auto& p) { return p.string() + "\\"; }},
        FolderText{"TrailingDot", [](const auto& p) { return p.string() + "/."; }},
        FolderText{"ThroughItsParent",
                   [](const auto& p) { return p.string() + "\\..\\" + p.filename().string(); }}),
    [](const auto& info) { return info.param.what; });

TEST_F(StadiumEditorTest, AFolderTextHoldingANulIsAnInvalidFilenameNotAnotherFile) {
    const auto before = folder.snapshot();
    fields.type(TextField::Path, folder.path() + "\\city.dat" + std::string(1, '\0'));
    EXPECT_EQ(FailureOf([&] { search(SearchMode::idrad, "17"); }), kInvalidFilename);
    fields.type(TextField::Capacity, "1");
    EXPECT_NE(FailureOf([&] { editor.SaveClick(); }), "");
    EXPECT_EQ(folder.snapshot(), before);
}

// ---- Two editors and another program, in random order -------------------------------------

// One user at one window on the folder.
struct Window {
    explicit Window(const std::string& folder) {
        ConnectChangeEvents(fields, editor);
        fields.type(TextField::Path, folder);
        fields.select(SearchMode::idrad);
    }
    FakeEditorFields fields;
    StadiumEditor editor{fields};
};

// What another program does to stadium.dat meanwhile: a record changed in place, two records
// swapped in place, or the whole file replaced by one in another order.
void OutsideWrite(const TempFolder& folder, std::mt19937& random) {
    auto stadiums = FixtureStadiums();
    std::string bytes = folder.read("stadium.dat");
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const std::size_t a = pick(stadiums.size());
    const std::size_t b = pick(stadiums.size());
    switch (pick(3)) {
        case 0:
            bytes[a * 78 + 60] = static_cast<char>(random());  // a byte of its capacity
            folder.write("stadium.dat", bytes);
            break;
        case 1: {
            const std::string first = bytes.substr(a * 78, 78);
            bytes.replace(a * 78, 78, bytes.substr(b * 78, 78));
            bytes.replace(b * 78, 78, first);
            folder.write("stadium.dat", bytes);
            break;
        }
        default:
            if (!testing::kOpenFilesCanBeReplaced) {
                break;
            }
            std::shuffle(stadiums.begin(), stadiums.end(), random);
            folder.replace(
                "stadium.dat",
                std::string(reinterpret_cast<const char*>(stadiums.data()), stadiums.size() * 78));
    }
}

// After every step, every byte of the folder is what the step may have changed: nothing, or
// for a save that succeeded, exactly the record the saving window had shown, unchanged until
// then.
TEST_F(StadiumEditorTest, NoSaveEverWritesOutsideTheRecordItShowedAsItShowedIt) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(random);
        };
        folder.writeRecords("stadium.dat", FixtureStadiums());
        Window windows[2] = {Window(folder.path()), Window(folder.path())};
        for (int step = 0; step < 40; ++step) {
            Window& window = windows[pick(2)];
            auto before = folder.snapshot();
            const std::string shown = BytesOf(window.editor.currentStadium());
            const auto index = window.editor.currentStadiumIndex();
            switch (pick(5)) {
                case 0:
                    window.fields.type(TextField::SearchStad, std::to_string(9 + pick(12)));
                    FailureOf([&] { window.editor.SearchButtonClick(); });
                    break;
                case 1:
                    window.fields.type(TextField::StadName, "Ground " + std::to_string(pick(3)));
                    break;
                case 2:
                    window.fields.type(TextField::Capacity,
                                       pick(4) ? std::to_string(pick(3)) : "12,000");
                    break;
                case 3: {
                    if (!FailureOf([&] { window.editor.SaveClick(); }).empty()) {
                        break;
                    }
                    ASSERT_TRUE(index);
                    const auto at = static_cast<std::size_t>(*index) * 78;
                    EXPECT_EQ(before["stadium.dat"].substr(at, 78), shown)
                        << "saved over a record it did not show";
                    before["stadium.dat"].replace(at, 78, BytesOf(window.editor.currentStadium()));
                    break;
                }
                default:
                    OutsideWrite(folder, random);
                    before = folder.snapshot();
            }
            ASSERT_EQ(folder.snapshot(), before) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace stadedit
