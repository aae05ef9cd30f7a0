#include "editor/stadium_editor.h"

#include <gtest/gtest.h>

#include "tests/support/stadium_editor_fixture.h"

namespace stadedit {
namespace {

using testing::BytesOf;
using testing::FakeEditorFields;
using testing::FixtureStadiums;
using testing::kReadBeyondEnd;
using testing::MakeCity;
using testing::MakeClub;
using testing::MakeStadium;
using testing::StadiumEditorTest;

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
    return {fields.text(TextField::StadName),    fields.text(TextField::Capacity),
            fields.text(TextField::StadId),      fields.text(TextField::StadSeat),
            fields.text(TextField::NearbyStad),  fields.text(TextField::StadCity),
            fields.text(TextField::StadHeating), fields.text(TextField::StadCovered)};
}

void PrintTo(const View& v, std::ostream* os) {
    *os << "{" << v.name << " | " << v.capacity << " | " << v.id << " | " << v.seating << " | "
        << v.nearby << " | " << v.city << " | " << v.heating << " | " << v.covered << "}";
}

TEST_F(StadiumEditorTest, ShowsTheStadiumItFoundAndClearsTheMarks) {
    search(SearchMode::idrad, "17");
    EXPECT_EQ(Shown(fields), (View{"Twin Oaks Ground", "9000", "17", "7000", "Harbour Park",
                                   "Felton", "Yes", "Yes"}));
    EXPECT_FALSE(anyMarkTicked());
    EXPECT_EQ(BytesOf(editor.currentStadium()), storedStadium(7))
        << "the nearby lookup must not read into the stadium on display";
}

TEST_F(StadiumEditorTest, TellsTwoStadiumsOfOneNameApartByTheirOwnRecords) {
    search(SearchMode::Stadrad, "twin oaks ground");
    EXPECT_EQ(Shown(fields),
              (View{"Twin Oaks Ground", "8000", "16", "6000", "None", "Dunmere", "Yes", "No"}));
    search(SearchMode::idrad, "17");
    EXPECT_EQ(Shown(fields), (View{"Twin Oaks Ground", "9000", "17", "7000", "Harbour Park",
                                   "Felton", "Yes", "Yes"}));
}

TEST_F(StadiumEditorTest, ClearsTheMarksEvenWhenNoFieldChanged) {
    search(SearchMode::idrad, "17");
    fields.setChecked(CheckMark::Capcheck, true);
    search(SearchMode::idrad, "17");
    EXPECT_FALSE(anyMarkTicked());
}

struct ViewCase {
    std::string what;
    testing::StadiumValues stadium;
    View shown;
};

class StadiumEditorShows : public StadiumEditorTest,
                           public ::testing::WithParamInterface<ViewCase> {};

TEST_P(StadiumEditorShows, EachFieldOfTheRecord) {
    search(SearchMode::idrad, "17");  // a stadium with a neighbour and a city is on display
    auto stadiums = FixtureStadiums();
    stadiums.push_back(MakeStadium(GetParam().stadium));
    folder.writeRecords("stadium.dat", stadiums);

    search(SearchMode::idrad, std::to_string(GetParam().stadium.id));
    EXPECT_EQ(Shown(fields), GetParam().shown);
    EXPECT_FALSE(anyMarkTicked());
}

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
                 {.id = 51, .name = "Far Field", .cityId = 7, .nearbyId = INT32_MIN},
                 {"Far Field", "0", "51", "0", "None", "Felton", "No", "No"}},
        ViewCase{"NearbyIdZeroAndNoCityShowNothing",
                 {.id = 52, .name = "Unknown Lane", .cityId = 0, .nearbyId = 0},
                 {"Unknown Lane", "0", "52", "0", "", "", "No", "No"}},
        ViewCase{"NegativeCityIdShowsNoCity",
                 {.id = 53, .name = "Nowhere Road", .cityId = -3, .nearbyId = 16},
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

TEST_P(StadiumEditorLookupFails, EmptiesTheFieldsItCouldNotFillAndStillFails) {
    search(SearchMode::idrad, "17");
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
    search(SearchMode::idrad, "17");
    fields.type(TextField::Capacity, "9001");
    EXPECT_TRUE(fields.isChecked(CheckMark::Capcheck));
    EXPECT_FALSE(fields.isChecked(CheckMark::NameCheck));
    EXPECT_FALSE(fields.isChecked(CheckMark::SeatCheck));
    fields.type(TextField::StadName, "New Name");
    fields.type(TextField::StadSeat, "1");
    EXPECT_TRUE(fields.isChecked(CheckMark::NameCheck));
    EXPECT_TRUE(fields.isChecked(CheckMark::SeatCheck));
}

}  // namespace
}  // namespace stadedit
