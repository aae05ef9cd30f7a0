#include "table/stadium_table.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <sstream>
#include <system_error>

#include "datafiles/exception.h"
#include "editor/stadium_name.h"
#include "table/fingerprint.h"
#include "tests/support/fixture_folder.h"
#include "tests/support/forged_crc.h"
#include "tests/support/messages.h"
#include "tests/support/record_check.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

namespace stadedit {
namespace {

using testing::BytesOf;
using testing::CannotBeHeld;
using testing::ChangedSinceExport;
using testing::FixtureStadiums;
using testing::MakeCity;
using testing::MakeClub;
using testing::MakeStadium;
using testing::WriteFixtureFolder;

constexpr auto kHeader =
    "Record,Id,Name,Capacity,Seating,CityId,City,NearbyId,Nearby,Heating,Covered,Check\r\n";

std::string CheckOf(std::size_t index) {
    return testing::RecordCheck(FixtureStadiums()[index]);
}

// A row's Check as the export writes it: over the record and the City and Nearby it shows.
std::string RowCheckText(const TStadiumRec& record, std::string_view city,
                         std::string_view nearby) {
    const std::span bytes(reinterpret_cast<const unsigned char*>(&record), sizeof record);
    const std::array names = {city, nearby};
    char text[kRowCheckBytes];
    return std::string(text, WriteRowCheck(RowCheckOf(bytes, names), text));
}

// A row with only the columns the import reads, and the Check of the record alone that
// earlier versions exported: its edits are judged against the record as it is.
std::string Row(std::size_t index, const std::string& values) {
    return std::to_string(index) + "," + std::to_string(10 + index) + "," + values + "," +
           CheckOf(index) + "\n";
}

// The same with the Check that the export writes now, taken from an export of the fixture:
// its edits are judged against the row as exported.
std::string ExportedRow(std::size_t index, const std::string& values) {
    testing::TempFolder folder;
    WriteFixtureFolder(folder);
    std::ostringstream out;
    StadiumTable(folder.path()).Export(out);
    std::istringstream lines(out.str());
    std::string line;
    for (std::size_t skip = 0; skip <= index + 1; ++skip) {
        std::getline(lines, line);
    }
    const std::string check = line.substr(line.rfind(',') + 1, kRowCheckBytes);
    return std::to_string(index) + "," + std::to_string(10 + index) + "," + values + "," + check +
           "\n";
}

// Yields a piece of a table, then fails as a disk does on a read error.
class FailingRead : public std::streambuf {
public:
    explicit FailingRead(std::string first) : first_(std::move(first)) {
        setg(first_.data(), first_.data(), first_.data() + first_.size());
    }

protected:
    int_type underflow() override { throw std::system_error(EIO, std::generic_category()); }

private:
    std::string first_;
};

// An input without end, as /dev/zero is: `start`, then `unit` again and again.
class Endless : public std::streambuf {
public:
    Endless(const std::string& start, const std::string& unit) : bytes_(start) {
        while (bytes_.size() < (1 << 16)) {
            bytes_ += unit;
        }
        unit_ = std::string(bytes_.size() - bytes_.size() % unit.size(), '\0');
        for (std::size_t at = 0; at < unit_.size(); at += unit.size()) {
            unit_.replace(at, unit.size(), unit);
        }
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

protected:
    int_type underflow() override {
        setg(unit_.data(), unit_.data(), unit_.data() + unit_.size());
        return traits_type::to_int_type(unit_[0]);
    }

private:
    std::string bytes_;
    std::string unit_;
};

class StadiumTableTest : public ::testing::Test {
protected:
    void SetUp() override { WriteFixtureFolder(folder); }

    std::string exported() {
        std::ostringstream out;
        StadiumTable(folder.path()).Export(out);
        return out.str();
    }

    // The exit status; what was printed is in `out` and `problems`.
    int import(std::istream& table, const ImportOptions& options = {}) {
        out.str("");
        problems.str("");
        return StadiumTable(folder.path()).Import(table, options, out, problems);
    }
    int import(const std::string& csv, const ImportOptions& options = {}) {
        std::istringstream table(csv);
        return import(table, options);
    }

    // Expects the table refused with `message` among the problems and no byte written.
    void expectRefused(std::istream& table, const std::string& message) {
        const auto before = folder.snapshot();
        EXPECT_EQ(import(table), 1);
        EXPECT_NE(problems.str().find(message), std::string::npos) << problems.str();
        EXPECT_NE(problems.str().find("nothing was written"), std::string::npos);
        EXPECT_EQ(folder.snapshot(), before);
        EXPECT_EQ(out.str(), "");
    }
    void expectRefused(const std::string& csv, const std::string& message) {
        std::istringstream table(csv);
        expectRefused(table, message);
    }

    // The folder as it is once `change` is made to record `index`.
    std::map<std::string, std::string> folderWith(std::size_t index,
                                                  const std::function<void(TStadiumRec&)>& change) {
        auto expected = folder.snapshot();
        auto record = FixtureStadiums()[index];
        change(record);
        expected["stadium.dat"].replace(index * 78, 78, BytesOf(record));
        return expected;
    }

    testing::TempFolder folder;
    std::ostringstream out;
    std::ostringstream problems;
};

// UTF-8's byte-order mark first, so that a spreadsheet opened by double-click reads UTF-8; every
// text quoted, so that "Format quoted field as text" keeps "0711" and "May 1" as they are.
TEST_F(StadiumTableTest, ExportsEveryRecordInFileOrderAsTheWindowShowsItWithItsCheck) {
    const auto stadiums = FixtureStadiums();
    EXPECT_EQ(
        exported(),
        "\xEF\xBB\xBF" + std::string(kHeader) +
            "0,10,\"Harbour Park\",30000,25000,1,\"Ashbury\",12,\"Park, Lower\",\"No\","
            "\"Yes\"," +
            RowCheckText(stadiums[0], "Ashbury", "Park, Lower") +
            "\r\n1,11,\"Estádio Vale Árido\",8000,6000,9,\"\",77,\"\",\"Yes\",\"No\"," +
            RowCheckText(stadiums[1], "", "") +
            "\r\n2,12,\"Park, Lower\",-5,7000,0,\"\",-1,\"None\",\"No\",\"No\"," +
            RowCheckText(stadiums[2], "", "None") +
            "\r\n3,13,\" Spaced \",0,0,-3,\"\",0,\"\",\"No\",\"No\"," +
            RowCheckText(stadiums[3], "", "") +
            "\r\n4,14,\"0711\",33613,0,0,\"\",-1,\"None\",\"No\",\"No\"," +
            RowCheckText(stadiums[4], "", "None") +
            "\r\n5,15,\"May 1\",0,0,0,\"\",-1,\"None\",\"No\",\"No\"," +
            RowCheckText(stadiums[5], "", "None") +
            "\r\n6,16,\"Twin Oaks Ground\",8000,6000,2,\"Dunmere\",-1,\"None\",\"Yes\","
            "\"No\"," +
            RowCheckText(stadiums[6], "Dunmere", "None") +
            "\r\n7,17,\"Twin Oaks Ground\",9000,7000,7,\"Felton\",10,\"Harbour Park\","
            "\"Yes\",\"Yes\"," +
            RowCheckText(stadiums[7], "Felton", "Harbour Park") +
            "\r\n8,18,\"Fürstenau Waldstadion\",45000,44000,3,\"Sankt Ömmerby\",18,"
            "\"Fürstenau Waldstadion\",\"Yes\",\"No\"," +
            RowCheckText(stadiums[8], "Sankt \xD6mmerby", "F\xFCrstenau Waldstadion") +
            "\r\n9,19,\"Upper Wexbridge Vale Memorial Municipal Stadium Ltd\",1234567,1234000,"
            "3,\"Sankt Ömmerby\",18,\"Fürstenau Waldstadion\",\"Yes\",\"Yes\"," +
            RowCheckText(stadiums[9], "Sankt \xD6mmerby", "F\xFCrstenau Waldstadion") + "\r\n");
}

TEST_F(StadiumTableTest, FindListsEachStadiumFoundWithItsCityCapacityAndClubs) {
    folder.writeRecords("club.dat", std::vector{MakeClub("Harbour Rovers", "Rovers", 10),
                                                MakeClub("Park Athletic", "Park Athletic", 12),
                                                MakeClub("Harbour Town", "Town", 10)});
    std::ostringstream found;
    EXPECT_EQ(StadiumTable(folder.path()).Find(NameSearch("rovers"), found), 1u);
    EXPECT_EQ(found.str(),
              "record 0, Id 10: Harbour Park; Ashbury; capacity 30000; "
              "clubs: Harbour Rovers (Rovers), Harbour Town (Town)\n");
    found.str("");
    EXPECT_EQ(StadiumTable(folder.path()).Find(NameSearch("est\xC3\xA1"), found), 1u);
    EXPECT_EQ(found.str(),
              "record 1, Id 11: Est\xC3\xA1"
              "dio Vale \xC3\x81rido; no city; capacity 8000; no club\n");
    found.str("");
    EXPECT_EQ(StadiumTable(folder.path()).Find(NameSearch("Lower"), found), 1u);
    EXPECT_EQ(found.str(),
              "record 2, Id 12: Park, Lower; no city; capacity -5; clubs: Park Athletic\n");
    found.str("");
    EXPECT_EQ(StadiumTable(folder.path()).Find(NameSearch("Nowhere"), found), 0u);
    EXPECT_EQ(found.str(), "");
}

// club.dat is read a piece at a time: a stadium found by a club of a late piece is listed, with
// every club that plays there, in file order, whichever piece it is in.
TEST_F(StadiumTableTest, FindListsTheClubsOfEveryPieceOfClubDat) {
    std::vector<TClubRec> clubs;
    for (std::int32_t c = 0; c < 2'500; ++c) {
        clubs.push_back(MakeClub("Club " + std::to_string(c), "Club " + std::to_string(c),
                                 c % 1'000 == 0 ? 12 : 99));
    }
    clubs.push_back(MakeClub("Late Rovers", "Late Rovers", 12));
    folder.writeRecords("club.dat", clubs);
    std::ostringstream found;
    EXPECT_EQ(StadiumTable(folder.path()).Find(NameSearch("late rovers"), found), 1u);
    EXPECT_EQ(found.str(), "record 2, Id 12: Park, Lower; no city; capacity -5; "
                           "clubs: Club 0, Club 1000, Club 2000, Late Rovers\n");
}

// The rows of a find are the export's own rows, byte for byte, in file order.
TEST_F(StadiumTableTest, AnExportOfAFindHoldsOnlyTheRowsOfTheStadiumsFound) {
    folder.writeRecords("club.dat", std::vector{MakeClub("Lower Rovers", "Rovers", 14)});
    std::istringstream whole(exported());
    std::vector<std::string> lines;
    for (std::string line; std::getline(whole, line);) {
        lines.push_back(line + "\n");
    }
    std::ostringstream out;
    StadiumTable(folder.path()).Export(out, NameSearch("lower"));
    EXPECT_EQ(out.str(), lines[0] + lines[3] + lines[5]);
    out.str("");
    StadiumTable(folder.path()).Export(out, NameSearch("Nowhere"));
    EXPECT_EQ(out.str(), lines[0]);
}

// More stadiums than a chunk of the export's rows or of the import's change lines, each named
// after its Id, each with another as its neighbour.
constexpr std::int32_t kManyStadiums = 40'000;

std::int32_t NearbyOf(std::int32_t id) {
    return 1 + id * 7919 % (kManyStadiums - 1);
}

std::vector<TStadiumRec> ManyStadiums() {
    std::vector<TStadiumRec> stadiums;
    for (std::int32_t id = 0; id < kManyStadiums; ++id) {
        stadiums.push_back(MakeStadium(
            {.id = id, .name = "Ground " + std::to_string(id), .nearbyId = NearbyOf(id)}));
    }
    return stadiums;
}

// However many chunks, every record has its row, in file order, each naming its neighbour.
TEST_F(StadiumTableTest, ExportsAFolderOfManyChunksInFileOrder) {
    const auto stadiums = ManyStadiums();
    folder.writeRecords("stadium.dat", stadiums);
    std::istringstream rows(exported());
    std::string row;
    std::getline(rows, row);
    std::int32_t id = 0;
    for (; std::getline(rows, row); ++id) {
        ASSERT_LT(id, kManyStadiums);
        const std::string nearby = std::to_string(NearbyOf(id));
        ASSERT_EQ(row, std::to_string(id) + "," + std::to_string(id) + ",\"Ground " +
                           std::to_string(id) + "\",0,0,0,\"\"," + nearby + ",\"Ground " + nearby +
                           "\",\"No\",\"No\"," +
                           RowCheckText(stadiums[static_cast<std::size_t>(id)], "",
                                        "Ground " + nearby) +
                           "\r");
    }
    EXPECT_EQ(id, kManyStadiums);
}

// However many chunks, every change is listed once, in the table's order.
TEST_F(StadiumTableTest, ListsTheChangesOfManyChunksInTheTablesOrder) {
    folder.writeRecords("stadium.dat", ManyStadiums());
    std::string table = "Record,Id,Capacity\n";
    for (std::int32_t id = kManyStadiums - 1; id >= 0; --id) {
        table +=
            std::to_string(id) + "," + std::to_string(id) + "," + std::to_string(id + 1) + "\n";
    }
    ASSERT_EQ(import(table), 0) << problems.str();
    std::istringstream lines(out.str());
    std::string line;
    for (std::int32_t id = kManyStadiums - 1; id >= 0; --id) {
        ASSERT_TRUE(std::getline(lines, line));
        ASSERT_EQ(line, "record " + std::to_string(id) + ", Id " + std::to_string(id) +
                            ": Capacity 0 -> " + std::to_string(id + 1));
    }
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "40000 records changed");
    EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(StadiumTableTest, AnImportOfAnUnchangedExportChangesNoByte) {
    const auto before = folder.snapshot();
    EXPECT_EQ(import(exported()), 0) << problems.str();
    EXPECT_EQ(folder.snapshot(), before);
    EXPECT_EQ(out.str(), "0 records changed\n");
    EXPECT_EQ(problems.str(), "");
}

struct Edit {
    std::string what;
    std::string csv;
    std::size_t index;
    std::function<void(TStadiumRec&)> change;
};

class StadiumTableImports : public StadiumTableTest, public ::testing::WithParamInterface<Edit> {};

// Run again, the same table is already done, whichever of a link's two columns the edit was
// made in.
TEST_P(StadiumTableImports, ExactlyTheBytesOfTheFieldsThatChangedOnceOnly) {
    const auto expected = folderWith(GetParam().index, GetParam().change);
    EXPECT_EQ(import(GetParam().csv), 0) << problems.str();
    EXPECT_EQ(folder.snapshot(), expected);
    EXPECT_EQ(import(GetParam().csv), 0) << problems.str();
    EXPECT_EQ(folder.snapshot(), expected);
    EXPECT_TRUE(out.str().ends_with("\n0 records changed\n") || out.str() == "0 records changed\n")
        << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumTableImports,
    ::testing::Values(Edit{"Capacity", "Record,Id,Capacity,Check\n" + Row(2, "31000"), 2,
                           [](TStadiumRec& r) { r.Capacity.set(31000); }},
                      Edit{"SignedSeatingWithTheColumnsReordered",
                           "Seating,Check,Id,Record\r\n+16," + CheckOf(1) + ",11,1\r\n", 1,
                           [](TStadiumRec& r) { r.Seating.set(16); }},
                      Edit{"NameShorterClearsTheRest", "Record,Id,Name,Check\n" + Row(0, "Harbour"),
                           0, [](TStadiumRec& r) { r.Name.set("Harbour"); }},
                      Edit{"QuotedNameWithQuotesAndAComma",
                           "Record,Id,Name,Check\n" + Row(3, "\"The \"\"Den\"\", North\""), 3,
                           [](TStadiumRec& r) { r.Name.set("The \"Den\", North"); }},
                      Edit{"UnchangedNameKeepsItsLeftovers",
                           "Record,Id,Name,Capacity,Check\n" + Row(0, "Harbour Park,1"), 0,
                           [](TStadiumRec& r) { r.Capacity.set(1); }},
                      Edit{"FullWidthName", "Record,Id,Name,Check\n" + Row(1, std::string(51, 'W')),
                           1, [](TStadiumRec& r) { r.Name.set(std::string(51, 'W')); }},
                      Edit{"NumberLikeNameRenamedForReal",
                           "Record,Id,Name,Check\n" + Row(4, "0712"), 4,
                           [](TStadiumRec& r) { r.Name.set("0712"); }},
                      Edit{"WithoutCheckColumn", "Record,Id,Capacity\n4,14,12345\n", 4,
                           [](TStadiumRec& r) { r.Capacity.set(12345); }},
                      Edit{"LowestCapacityWithLeadingZeros",
                           "Record,Id,Capacity,Check\n" + Row(2, "-0002147483648"), 2,
                           [](TStadiumRec& r) { r.Capacity.set(INT32_MIN); }},
                      Edit{"HighestSeating", "Record,Id,Seating,Check\n" + Row(2, "2147483647"), 2,
                           [](TStadiumRec& r) { r.Seating.set(INT32_MAX); }},
                      // Gnumeric saves negative numbers "as shown" with Unicode's minus sign:
                      // the capacity of -5 beside is as it was.
                      Edit{"UnicodeMinusBesideAnEdit",
                           "Record,Id,Capacity,Seating,Check\n" + Row(2, "\xE2\x88\x92" "5,7001"), 2,
                           [](TStadiumRec& r) { r.Seating.set(7001); }},
                      Edit{"UnicodeMinusTyped",
                           "Record,Id,Capacity,Check\n" + Row(1, "\xE2\x88\x92" "7"), 1,
                           [](TStadiumRec& r) { r.Capacity.set(-7); }}),
    [](const auto& info) { return info.param.what; });

// Record 0 is in Ashbury (CityId 1) with Park, Lower (12) nearby.
INSTANTIATE_TEST_SUITE_P(
    CityAndNearby, StadiumTableImports,
    ::testing::Values(
        Edit{"CityIdAlone", "Record,Id,CityId,Check\n" + ExportedRow(0, "7"), 0,
             [](TStadiumRec& r) { r.CityId.set(7); }},
        Edit{"CityByName", "Record,Id,CityId,City,Check\n" + ExportedRow(0, "1,Felton"), 0,
             [](TStadiumRec& r) { r.CityId.set(7); }},
        Edit{"CityByNameTitleCasedAsTheWindowSearches", "Record,Id,City,Check\n" + ExportedRow(0, "felton"),
             0, [](TStadiumRec& r) { r.CityId.set(7); }},
        Edit{"CityIdAndCityAgreeing", "Record,Id,CityId,City,Check\n" + ExportedRow(0, "7,Felton"), 0,
             [](TStadiumRec& r) { r.CityId.set(7); }},
        Edit{"CityEmptiedIsNone", "Record,Id,City,Check\n" + ExportedRow(0, ""), 0,
             [](TStadiumRec& r) { r.CityId.set(0); }},
        Edit{"CityIdBelowOneIsNone", "Record,Id,CityId,Check\n" + ExportedRow(0, "-1"), 0,
             [](TStadiumRec& r) { r.CityId.set(-1); }},
        Edit{"NearbyIdAlone", "Record,Id,NearbyId,Check\n" + ExportedRow(0, "14"), 0,
             [](TStadiumRec& r) { r.NearbyId.set(14); }},
        Edit{"NearbyIdWithItsName", "Record,Id,NearbyId,Nearby,Check\n" + ExportedRow(0, "14,0711"), 0,
             [](TStadiumRec& r) { r.NearbyId.set(14); }},
        Edit{"NearbyIdBesideTheOldNearby",
             "Record,Id,NearbyId,Nearby,Check\n" + ExportedRow(0, "14,\"Park, Lower\""), 0,
             [](TStadiumRec& r) { r.NearbyId.set(14); }},
        Edit{"NearbyNone", "Record,Id,Nearby,Check\n" + ExportedRow(0, "None"), 0,
             [](TStadiumRec& r) { r.NearbyId.set(-1); }},
        Edit{"NearbyIdNegative", "Record,Id,NearbyId,Check\n" + ExportedRow(0, "-7"), 0,
             [](TStadiumRec& r) { r.NearbyId.set(-7); }},
        Edit{"NearbyIdWithAUnicodeMinus",
             "Record,Id,NearbyId,Check\n" + ExportedRow(0, "\xE2\x88\x92" "1"), 0,
             [](TStadiumRec& r) { r.NearbyId.set(-1); }},
        Edit{"NearbyOfAStadiumWithNoneBefore",
             "Record,Id,NearbyId,Nearby,Check\n" + ExportedRow(2, "10,Harbour Park"), 2,
             [](TStadiumRec& r) { r.NearbyId.set(10); }},
        Edit{"EveryColumnAtOnce",
             "Record,Id,Name,Capacity,Seating,CityId,City,NearbyId,Nearby,Heating,"
             "Covered,Check\n" +
                 ExportedRow(0, "Harbour Road,1,2,1,felton,15,may 1,Yes,No"),
             0,
             [](TStadiumRec& r) {
                 r.Name.set("Harbour Road");
                 r.Capacity.set(1);
                 r.Seating.set(2);
                 r.CityId.set(7);
                 r.NearbyId.set(15);
                 r.Heating = 1;
                 r.Covered = 0;
             }}),
    [](const auto& info) { return info.param.what; });

// Record 0 has no heating and a roof (Covered 1); record 1 has heating stored as 255.
INSTANTIATE_TEST_SUITE_P(
    Flags, StadiumTableImports,
    ::testing::Values(Edit{"HeatingAsAWord", "Record,Id,Heating,Check\n" + Row(0, "Yes"), 0,
                           [](TStadiumRec& r) { r.Heating = 1; }},
                      Edit{"HeatingAsANumber", "Record,Id,Heating,Check\n" + Row(0, "1"), 0,
                           [](TStadiumRec& r) { r.Heating = 1; }},
                      Edit{"RoofTakenOffAsAWord", "Record,Id,Covered,Check\n" + Row(0, "No"), 0,
                           [](TStadiumRec& r) { r.Covered = 0; }},
                      Edit{"RoofTakenOffAsANumber", "Record,Id,Covered,Check\n" + Row(0, "0"), 0,
                           [](TStadiumRec& r) { r.Covered = 0; }},
                      Edit{"YesKeepsTheGamesOwnByteForYes",
                           "Record,Id,Heating,Capacity,Check\n" + Row(1, "Yes,1"), 1,
                           [](TStadiumRec& r) { r.Capacity.set(1); }},
                      Edit{"OneKeepsItToo", "Record,Id,Heating,Capacity,Check\n" + Row(1, "1,1"), 1,
                           [](TStadiumRec& r) { r.Capacity.set(1); }},
                      Edit{"NoClearsIt", "Record,Id,Heating,Check\n" + Row(1, "No"), 1,
                           [](TStadiumRec& r) { r.Heating = 0; }},
                      Edit{"BothFlagsWithOtherColumns",
                           "Record,Id,Covered,Capacity,Heating,Check\n" + Row(2, "Yes,100,1"), 2,
                           [](TStadiumRec& r) {
                               r.Covered = 1;
                               r.Capacity.set(100);
                               r.Heating = 1;
                           }}),
    [](const auto& info) { return info.param.what; });

struct Variant {
    std::string what;
    std::string bytes;
};

class SpreadsheetSaves : public StadiumTableTest, public ::testing::WithParamInterface<Variant> {};

// Each is the same edit, saved as one spreadsheet or another saves it: record 3 renamed
// "Kühlbrook", record 1's capacity 9000.
TEST_P(SpreadsheetSaves, AreReadAsTheSameEdits) {
    auto expected = folderWith(3, [](TStadiumRec& r) { r.Name.set("K\xFChlbrook"); });
    auto record1 = FixtureStadiums()[1];
    record1.Capacity.set(9000);
    expected["stadium.dat"].replace(78, 78, BytesOf(record1));
    EXPECT_EQ(import(GetParam().bytes), 0) << problems.str();
    EXPECT_EQ(folder.snapshot(), expected);
}

std::string Edits(const std::string& separator, const std::string& lineEnd,
                  const std::string& kuehl) {
    const auto row = [&](std::size_t index, const std::string& name, const std::string& cap) {
        return std::to_string(index) + separator + std::to_string(10 + index) + separator + name +
               separator + cap + separator + CheckOf(index) + lineEnd;
    };
    return "Record" + separator + "Id" + separator + "Name" + separator + "Capacity" + separator +
           "Check" + lineEnd +
           row(1,
               "Est\xC3\xA1"
               "dio Vale \xC3\x81rido",
               "9000") +
           row(3, kuehl, "0");
}

// UTF-16 of a text of Latin-1 letters.
std::string Utf16Of(const std::string& utf8, bool bigEndian) {
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(((c & 0x1F) << 6) | (utf8[++i] & 0x3F));
        }
    }
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : units) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

std::string Windows1252Of(std::string utf8) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\xC3\xA1", "\xE1"},
                                   {"\xC3\x81", "\xC1"},
                                   {"\xC3\xBC", "\xFC"}}) {
        for (std::size_t at; (at = utf8.find(from)) != std::string::npos;) {
            utf8.replace(at, from.size(), to);
        }
    }
    return utf8;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpreadsheetSaves,
    ::testing::Values(
        Variant{"CommaUtf8", Edits(",", "\n", "K\xC3\xBChlbrook")},
        Variant{"ByteOrderMark", "\xEF\xBB\xBF" + Edits(",", "\r\n", "K\xC3\xBChlbrook")},
        Variant{"SemicolonWindows1252", Windows1252Of(Edits(";", "\r\n", "K\xC3\xBChlbrook"))},
        Variant{"Tab", Edits("\t", "\r\n", "K\xC3\xBChlbrook")},
        Variant{"Utf16LittleEndian", Utf16Of(Edits("\t", "\r\n", "K\xC3\xBChlbrook"), false)},
        Variant{"Utf16BigEndian", Utf16Of(Edits(",", "\n", "K\xC3\xBChlbrook"), true)},
        Variant{"CarriageReturnsOnly", Edits(",", "\r", "K\xC3\xBChlbrook")},
        Variant{"TrailingEmptyRows", Edits(",", "\r\n", "K\xC3\xBChlbrook") + ",,,,\r\n,,,,\r\n"},
        Variant{"NotesColumnAndPaddedRows",
                "Record,Id,Name,Capacity,Check,Notes,,\n1,11,Estádio Vale Árido,9000," +
                    CheckOf(1) + ",bigger,,\n3,13,Kühlbrook,0," + CheckOf(3) + ",,,\n"}),
    [](const auto& info) { return info.param.what; });

struct CharacterSet {
    std::string what;
    // Record 0's name in the data file (Windows-1252), and as the table holds it untouched.
    std::string stored;
    std::string inTable;
    // Record 1 renamed: as the table holds the new name, and the name the file gets.
    std::string typed;
    std::string written;
    std::string read;  // the set the import says it read
    std::string umlaut;  // how the set holds the u of the cities' M\xFCnster
};

class StadiumTableCharacterSets
    : public StadiumTableTest,
      public ::testing::WithParamInterface<std::tuple<CharacterSet, bool>> {};

// A table saved in an 8-bit set other than Windows-1252 is read in the set in which its
// untouched names are the records' own, so that neither they nor the edits are garbled; with
// the City column too, whose untouched names are in the same set.
TEST_P(StadiumTableCharacterSets, ReadsTheSetInWhichItsNamesAreTheRecordsOwn) {
    const auto& [set, withCity] = GetParam();
    folder.writeRecords("stadium.dat",
                        std::vector{MakeStadium({.id = 10, .name = set.stored, .cityId = 5}),
                                    MakeStadium({.id = 11, .name = "Old Name", .cityId = 5})});
    folder.writeRecords("city.dat", std::vector{MakeCity(5, "M\xFCnster")});
    const auto expected = [&] {
        auto files = folder.snapshot();
        auto renamed = MakeStadium({.id = 11, .name = "Old Name", .cityId = 5});
        TakeStadiumName(renamed, set.written);
        files["stadium.dat"].replace(78, 78, BytesOf(renamed));
        return files;
    }();
    const std::string city = withCity ? ",M" + set.umlaut + "nster" : "";
    // The edit first: its name alone cannot tell the set, the untouched one after it does.
    EXPECT_EQ(import("Record,Id,Name" + std::string(withCity ? ",City" : "") + "\n1,11," +
                     set.typed + city + "\n0,10," + set.inTable + city + "\n"),
              0)
        << problems.str();
    EXPECT_EQ(folder.snapshot(), expected);
    EXPECT_NE(problems.str().find("it is read as " + set.read), std::string::npos) << problems.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumTableCharacterSets,
    ::testing::Combine(
        ::testing::Values(
            CharacterSet{"Windows1252", "K\xFChlbrook", "K\xFChlbrook", "M\xFCller", "M\xFCller",
                         "Windows-1252", "\xFC"},
            CharacterSet{"MacRoman", "K\xFChlbrook", "K\x9Fhlbrook", "M\x9Fller", "M\xFCller",
                         "Mac Roman", "\x9F"},
            CharacterSet{"Dos850", "K\xFChlbrook", "K\x81hlbrook", "M\x81ller", "M\xFCller",
                         "DOS 850", "\x81"},
            // DOS 437 holds its letters where 850 does: read as 850, they are the same names.
            CharacterSet{"Dos437", "K\xFChlbrook", "K\x81hlbrook", "M\x81ller", "M\xFCller",
                         "DOS 850", "\x81"},
            CharacterSet{"Iso885915", "\x8Aibenik", "\xA6ibenik", "\xB4uta", "\x8Euta",
                         "ISO-8859-15", "\xFC"}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::get<0>(info.param).what + (std::get<1>(info.param) ? "WithCity" : "");
    });

// When no name is left as exported, nothing tells the set: refused rather than guessed.
TEST_F(StadiumTableTest, ATableWhoseNamesCannotTellItsCharacterSetIsRefused) {
    expectRefused("Record,Id,Name\n1,11,M\x9Fller\n3,13,Caf\x8E\n",
                  "line 2: the table is not UTF-8, and no name in it reads as its record's own in "
                  "any of the character sets it may be in (Windows-1252, Mac Roman, DOS 850, DOS "
                  "437, ISO-8859-15)");
    EXPECT_NE(problems.str().find("save the table again as UTF-8"), std::string::npos);
}

// Kühlbrook left as exported reads so in Windows-1252 and in ISO-8859-15 alike; the new name
// after it is "¦uta" in one and "Šuta" in the other. Refused rather than guessed.
TEST_F(StadiumTableTest, ATableWhoseNamesFitTwoCharacterSetsThatReadAnEditApartIsRefused) {
    folder.writeRecords("stadium.dat", std::vector{MakeStadium({.id = 10, .name = "K\xFChlbrook"}),
                                                   MakeStadium({.id = 11, .name = "Old Name"})});
    expectRefused("Record,Id,Name\n0,10,K\xFChlbrook\n1,11,\xA6uta\n",
                  "line 3: the table is not UTF-8, and its names read as their records' own in "
                  "each of Windows-1252, ISO-8859-15, which read this line differently");
}

TEST_F(StadiumTableTest, SaysOnceHowItReadTheTable) {
    EXPECT_EQ(import("Record,Id,Name,Notes,More\n1,11,Est\xE1"
                     "dio Vale \xC1rido,b,\n2,12,K\xFChlbrook,a,\n"),
              0);
    EXPECT_EQ(problems.str(),
              "stadium-table: not read, as no column of the export: 'Notes' 'More'\n"
              "stadium-table: the table has no Check column, so changes made to stadium.dat "
              "since it was exported cannot be detected\n"
              "stadium-table: the table is not UTF-8; it is read as Windows-1252\n");
}

// A row's Nearby holds its neighbour's name as exported, which a row before it renames: no
// edit.
TEST_F(StadiumTableTest, ANeighboursOldNameAfterItsRenameIsNoEdit) {
    std::string table = exported();
    const std::size_t second = table.find("\r\n2,12,") + 2;
    const std::size_t third = table.find("\r\n3,13,") + 2;
    const std::string renamed = "2,12,Park Lower" + table.substr(second + 18, third - second - 18);
    table.erase(second, third - second);
    table.insert(table.find("\r\n") + 2, renamed);
    EXPECT_EQ(import(table), 0) << problems.str();
    EXPECT_EQ(problems.str(), "");
    EXPECT_EQ(folder.snapshot(), folderWith(2, [](TStadiumRec& r) { r.Name.set("Park Lower"); }));
}

// Run again, the renamed neighbour's row is already done and its record's name as exported is
// gone: the other rows' Nearby, which holds that name, is no edit either.
TEST_F(StadiumTableTest, AnImportRunAgainAfterARenameLeavesNoColumnOut) {
    std::string table = exported();
    table.replace(table.find("2,12,\"Park, Lower\""), 18, "2,12,\"Park Lower\"");
    EXPECT_EQ(import(table), 0) << problems.str();
    EXPECT_EQ(import(table), 0) << problems.str();
    EXPECT_EQ(problems.str(), "");
    EXPECT_EQ(out.str(),
              "1 row was already done: the record changed since the export, to what the row "
              "asks\n0 records changed\n");
    EXPECT_EQ(folder.snapshot(), folderWith(2, [](TStadiumRec& r) { r.Name.set("Park Lower"); }));
}

struct BadTable {
    std::string what;
    std::string csv;
    std::string problem;
};

class StadiumTableRefuses : public StadiumTableTest,
                            public ::testing::WithParamInterface<BadTable> {};

// The good row before the bad one is not written either.
TEST_P(StadiumTableRefuses, EveryRowWhenOneIsBadAndSaysWhereAndWhy) {
    expectRefused(GetParam().csv, GetParam().problem);
}

const std::string kGoodRow = Row(0, "1");
const std::string kCapacities = "Record,Id,Capacity,Check\n" + kGoodRow;
const std::string kNames = "Record,Id,Name,Check\n" + Row(0, "A");
const std::string kHeating = "Record,Id,Heating,Check\n" + Row(0, "1");

INSTANTIATE_TEST_SUITE_P(
    Rows, StadiumTableRefuses,
    ::testing::Values(
        BadTable{"NameTooLong", kNames + Row(1, std::string(52, 'L')),
                 "line 3: Stadium name is longer than 51 characters"},
        BadTable{"LetterOutsideTheCodePage", kNames + Row(1, "Łódź"),
                 "line 3: " + CannotBeHeld("Łódź")},
        BadTable{"ZeroWidthSpaceInName", kNames + Row(1, "Gro\u200Bund"),
                 "line 3: " + CannotBeHeld("Gro\u200Bund")},
        BadTable{"NulInName", kNames + Row(1, std::string("Ab\0cd", 5)),
                 "line 3: " + CannotBeHeld("Ab\u2400cd")},
        BadTable{"IdOfAnotherRecord", kCapacities + "1,12,1," + CheckOf(1) + "\n",
                 "line 3: record 1 is stadium 11, not 12"},
        BadTable{"RecordPastTheEnd", kCapacities + "10,20,1,00000000\n",
                 "line 3: record 10 is not in stadium.dat, which holds 10 records"},
        BadTable{"RecordTwice", kCapacities + Row(0, "2"), "line 3: record 0 is on line 2 already"},
        BadTable{"TooFewFields", kCapacities + "1,11,1\n", "line 3: has 3 fields, the header 4"},
        BadTable{"ExtraFieldFromAnUnquotedSeparator",
                 "Record,Id,Name,Check\n" + Row(2, "Park, Lower"),
                 "line 2: has 5 fields, the header 4"},
        BadTable{"UnclosedQuote", kNames + "1,11,\"Harbour\n",
                 "line 3: a quoted field is never closed"},
        BadTable{"Empty", "", "the table is empty: it needs a header row"}),
    [](const auto& info) { return info.param.what; });

INSTANTIATE_TEST_SUITE_P(
    CityAndNearby, StadiumTableRefuses,
    ::testing::Values(
        BadTable{"CityNamingTwo", "Record,Id,City,Check\n" + ExportedRow(0, "northport"),
                 "line 2: City 'northport' names 2 cities (Ids 4, 19); set CityId"},
        BadTable{"CityNamingNone", "Record,Id,City,Check\n" + ExportedRow(0, "Nowhere"),
                 "line 2: City 'Nowhere' names none of the cities of city.dat; set CityId"},
        BadTable{"CityIdOfNoCity", "Record,Id,CityId,Check\n" + ExportedRow(0, "5"),
                 "line 2: '5': CityId must be the Id of one of the cities of city.dat, or below "
                 "1 for none"},
        BadTable{"CityIdAndCityDisagreeing", "Record,Id,CityId,City,Check\n" + ExportedRow(0, "7,Ashby"),
                 "line 2: CityId 7 is 'Felton', not 'Ashby'; change CityId or City, not both"},
        BadTable{"NearbyIdOfNoStadium", "Record,Id,NearbyId,Check\n" + ExportedRow(0, "99"),
                 "line 2: '99': NearbyId must be the Id of one of the stadiums of stadium.dat, "
                 "or negative for none"},
        BadTable{"NearbyIdItself", "Record,Id,NearbyId,Check\n" + ExportedRow(0, "10"),
                 "line 2: Nearby would be this stadium itself (Id 10)"},
        BadTable{"NearbyIdAndNearbyDisagreeing",
                 "Record,Id,NearbyId,Nearby,Check\n" + ExportedRow(0, "14,May 1"),
                 "line 2: NearbyId 14 is '0711', not 'May 1'; change NearbyId or Nearby, not both"},
        BadTable{"NearbyByNameAlone", "Record,Id,Nearby,Check\n" + ExportedRow(0, "0711"),
                 "line 2: Nearby '0711' is not the nearby stadium's name; change NearbyId to "
                 "change the nearby stadium"}),
    [](const auto& info) { return info.param.what; });

// Run again after two stadiums swapped names, a row's Nearby holds its neighbour's old name,
// which the other stadium has now: no edit, and nothing moved to that other stadium.
TEST_F(StadiumTableTest, ANeighboursOldNameRunAgainAfterASwapMovesNothing) {
    std::string table = exported();
    table.replace(table.find("2,12,\"Park, Lower\""), 18, "2,12,\"Lower Park\"");
    table.replace(table.find("3,13,\" Spaced \""), 15, "3,13,\"Park, Lower\"");
    EXPECT_EQ(import(table), 0) << problems.str();
    const auto renamed = folder.snapshot();
    EXPECT_EQ(import(table), 0) << problems.str();
    EXPECT_EQ(problems.str(), "");
    EXPECT_EQ(out.str(),
              "2 rows were already done: the record changed since the export, to what the row "
              "asks\n0 records changed\n");
    EXPECT_EQ(folder.snapshot(), renamed);
}

// The list of changes, and the question before the writes, count and show every field.
TEST_F(StadiumTableTest, TheChangesShowEveryFieldOldAndNewAsTheWindowShowsIt) {
    std::string asked;
    EXPECT_EQ(import("Record,Id,Seating,City,Nearby,Covered\n0,10,1,Felton,None,No\n",
                     {.dryRun = false,
                      .confirm =
                          [&](const std::string& question) {
                              asked = question;
                              return false;
                          }}),
              1);
    EXPECT_EQ(out.str(),
              "record 0, Id 10: Seating 25000 -> 1\n"
              "record 0, Id 10: City 'Ashbury' (1) -> 'Felton' (7)\n"
              "record 0, Id 10: Nearby 'Park, Lower' (12) -> 'None' (-1)\n"
              "record 0, Id 10: Covered Yes -> No\n");
    EXPECT_EQ(asked, "Write 4 changes to 1 stadium? [y/N] ");
}

INSTANTIATE_TEST_SUITE_P(
    Flags, StadiumTableRefuses,
    ::testing::Values(BadTable{"WordInAnotherCase", kHeating + Row(1, "yes"),
                               "line 3: 'yes': Heating must be 0 or 1, or No or Yes"},
                      BadTable{"AnotherNumber", kHeating + Row(1, "2"),
                               "line 3: '2': Heating must be 0 or 1, or No or Yes"}),
    [](const auto& info) { return info.param.what; });

INSTANTIATE_TEST_SUITE_P(
    Numbers, StadiumTableRefuses,
    ::testing::Values(
        BadTable{
            "Currency", kCapacities + Row(1, "$40000"),
            "line 3: '$40000': Capacity must be a whole number, without separators or decimals"},
        BadTable{"ThousandsSeparator", kCapacities + Row(1, "\"40,000\""),
                 "line 3: '40,000': Capacity must be a whole number"},
        BadTable{"Decimals", kCapacities + Row(1, "40000.0"),
                 "line 3: '40000.0': Capacity must be a whole number"},
        // A letter of a Windows-1252 table is shown as the letter, not as a stray byte.
        BadTable{"Windows1252Letter", kCapacities + Row(1, "40000\xE9"),
                 "line 3: '40000\xC3\xA9': Capacity must be a whole number"},
        BadTable{"Exponent", kCapacities + Row(1, "4E+04"), "line 3: '4E+04': Capacity must be"},
        BadTable{"LeadingSpace", kCapacities + Row(1, " 40000"),
                 "line 3: ' 40000': Capacity must be"},
        BadTable{"Emptied", kCapacities + Row(1, ""), "line 3: '': Capacity must be"},
        BadTable{"PlusMinus", kCapacities + Row(1, "+-5"),
                 "line 3: '+-5': Capacity must be a whole number"},
        BadTable{"OutOfRange", kCapacities + Row(1, "2147483648"),
                 "line 3: '2147483648': Capacity must be between -2147483648 and 2147483647"},
        BadTable{"BelowRange", kCapacities + Row(1, "-2147483649"),
                 "line 3: '-2147483649': Capacity must be between"},
        BadTable{"LongRunOfDigits", kCapacities + Row(1, std::string(40, '9')),
                 "line 3: '" + std::string(40, '9') + "': Capacity must be between"},
        BadTable{"DigitsThenLetter", kCapacities + Row(1, std::string(40, '9') + "x"),
                 "line 3: '" + std::string(40, '9') + "x': Capacity must be a whole number"},
        BadTable{"HexadecimalRecord", "Record,Id,Capacity\n$1,11,5\n",
                 "line 2: '$1': Record must be a whole number"}),
    [](const auto& info) { return info.param.what; });

// What a spreadsheet makes of a cell by itself is not the user's edit.
INSTANTIATE_TEST_SUITE_P(
    Conversions, StadiumTableRefuses,
    ::testing::Values(
        BadTable{"LeadingZerosGone", kNames + Row(4, "711"),
                 "a spreadsheet or script changed these names by itself when it read the table; "
                 "open it again with the Name column as Text (in Calc, tick \"Format quoted field "
                 "as text\"; in pandas, read_csv with dtype=str and keep_default_na=False, "
                 "read_excel with keep_default_na=False), or leave the Name column out:\nstadium-table: line 3: Name '0711' became '711', "
                 "as spreadsheets turn text into numbers\n"},
        BadTable{"Date", kNames + Row(5, "01/05/2026"),
                 "line 3: Name 'May 1' became '01/05/2026', as spreadsheets turn text into dates"},
        BadTable{"OuterSpacesTrimmed", kNames + Row(3, "Spaced"),
                 "line 3: Name ' Spaced ' became 'Spaced', as spreadsheets trim the spaces "
                 "around a text"},
        BadTable{"ReadInWindows1252",
                 "\xEF\xBB\xBF" + kNames +
                     Row(1,
                         "Est\xC3\x83\xC2\xA1"
                         "dio Vale \xC3\x83\xC2\x81rido"),
                 "a spreadsheet garbled these names: it opened or saved the table in another "
                 "character set than the export's; open it again choosing \"Unicode (UTF-8)\", "
                 "and save it so:\nstadium-table: line 3: Name 'Estádio Vale Árido' became "
                 "'Est\xC3\x83\xC2\xA1"
                 "dio Vale \xC3\x83\xC2\x81rido', as happens when a spreadsheet opens the table "
                 "in the wrong character set\n"}),
    [](const auto& info) { return info.param.what; });

// A table in two encodings at once: reading either part in the other's would rename its
// stadiums to garbled text.
INSTANTIATE_TEST_SUITE_P(
    Encodings, StadiumTableRefuses,
    ::testing::Values(
        BadTable{"Windows1252AfterUtf8",
                 kNames +
                     Row(1,
                         "Est\xC3\xA1"
                         "dio Vale \xC3\x81rido") +
                     Row(3, "K\xFChlbrook"),
                 "the table's names are in two character sets, as when a spreadsheet opens the "
                 "table in the wrong one and saves what was typed in another; export again, open "
                 "the new table choosing \"Unicode (UTF-8)\", and make the edits there:\n"
                 "stadium-table: line 3: Name 'Est\xC3\xA1"
                 "dio Vale \xC3\x81rido' is in UTF-8\n"
                 "stadium-table: line 4: Name 'K\xC3\xBChlbrook' is in Windows-1252\n"},
        // An untouched name that a spreadsheet read in Windows-1252 and saved in it again keeps
        // its UTF-8 bytes, after a name typed in Windows-1252: both lines are named, neither
        // blamed alone.
        BadTable{"Utf8AfterWindows1252",
                 kNames + Row(3, "K\xFChlbrook") +
                     Row(1,
                         "Est\xC3\xA1"
                         "dio Vale \xC3\x81rido"),
                 "stadium-table: line 3: Name 'K\xC3\xBChlbrook' is in Windows-1252\n"
                 "stadium-table: line 4: Name 'Est\xC3\xA1"
                 "dio Vale \xC3\x81rido' is in UTF-8\n"},
        BadTable{"Windows1252AfterTheUtf8Mark", "\xEF\xBB\xBF" + kNames + Row(3, "K\xFChlbrook"),
                 "line 3: Name 'K\xC3\xBChlbrook' is in Windows-1252, though the table starts "
                 "with UTF-8's byte-order mark"}),
    [](const auto& info) { return info.param.what; });

INSTANTIATE_TEST_SUITE_P(
    Headers, StadiumTableRefuses,
    ::testing::Values(
        BadTable{"KnownColumnTwice", "Record,Id,Capacity,Check,Capacity\n" + Row(1, "1,2"),
                 "line 1: column 'Capacity' is there twice (fields 3 and 5); keep one"},
        BadTable{"OtherCase", "Record,Id,capacity\n1,11,5\n",
                 "line 1: column 'capacity': did you mean 'Capacity'?"},
        BadTable{"TrailingSpace", "Record,Id,Capacity \n1,11,5\n",
                 "line 1: column 'Capacity ': did you mean 'Capacity'?"},
        BadTable{"LeadingSpace", "Record,Id, Name\n1,11,A\n",
                 "line 1: column ' Name': did you mean 'Name'?"},
        BadTable{"NoBreakSpace", "Record,Id,Capacity\xC2\xA0\n1,11,5\n",
                 "line 1: column 'Capacity\xC2\xA0': did you mean 'Capacity'?"},
        BadTable{"MarkReadAsLetters", "\xC3\xAF\xC2\xBB\xC2\xBFRecord,Id,Capacity\n1,11,5\n",
                 "line 1: column '\xC3\xAF\xC2\xBB\xC2\xBFRecord' begins with the table's "
                 "byte-order mark read as letters, as happens when a spreadsheet opens the table "
                 "in the wrong character set; open it again choosing \"Unicode (UTF-8)\""},
        BadTable{"NoRecordColumn", "Id,Capacity\n10,1\n", "line 1: no column 'Record'"}),
    [](const auto& info) { return info.param.what; });

// A record that changed since the export is stale, even when it changed to what its row asks:
// only a change that the history shows as a write of ours makes a row already done.
TEST_F(StadiumTableTest, AStaleRowIsRefusedAndARowOurImportWroteIsAlreadyDone) {
    const std::string table = exported();
    // Another program changes record 4 after the export, and record 5 as the table asks.
    auto stadiums = FixtureStadiums();
    stadiums[4].Capacity.set(12345);
    stadiums[5].Capacity.set(7);
    folder.writeRecords("stadium.dat", stadiums);
    std::string edited = table;
    edited.replace(edited.find("5,15,\"May 1\",0,"), 15, "5,15,\"May 1\",7,");
    expectRefused(edited, "line 6: " + ChangedSinceExport(4));
    EXPECT_NE(problems.str().find("line 7: " + ChangedSinceExport(5)),
              std::string::npos)
        << problems.str();

    // Without the stale rows, the rest goes in.
    edited.erase(edited.find("4,14,"), edited.find("6,16,") - edited.find("4,14,"));
    edited.replace(edited.find("Lower\",-5,"), 10, "Lower\",99,");
    auto expected = folder.snapshot();
    auto record2 = stadiums[2];
    record2.Capacity.set(99);
    expected["stadium.dat"].replace(2 * 78, 78, BytesOf(record2));
    EXPECT_EQ(import(edited), 0) << problems.str();
    EXPECT_EQ(folder.snapshot(), expected);
    EXPECT_EQ(out.str(), "record 2, Id 12: Capacity -5 -> 99\n1 record changed\n");

    // Run again, as after an import that was cut short: the history shows that record 2 holds
    // what this import wrote, so its row is already done.
    EXPECT_EQ(import(edited), 0) << problems.str();
    EXPECT_EQ(folder.snapshot(), expected);
    EXPECT_EQ(out.str(),
              "1 row was already done: the record changed since the export, to what the row asks\n"
              "0 records changed\n");
}

// Earlier exports wrote a check as eight bare digits, which a spreadsheet may save as a number:
// such a check is matched digit for digit, an import run again finds its rows already done, a
// row whose record changed is told so, and only a row that would write and whose check was
// rounded is refused for its form.
TEST_F(StadiumTableTest, ChecksThatASpreadsheetTurnedIntoNumbersStillTellDoneAndChangedRows) {
    auto stadiums = FixtureStadiums();
    testing::ForgeCrc(stadiums[2], 0x1234e123);
    testing::ForgeCrc(stadiums[4], 0x01234567);
    testing::ForgeCrc(stadiums[5], 0x1299e123);
    folder.writeRecords("stadium.dat", stadiums);
    const std::string table =
        "Record,Id,Capacity,Check\n2,12,100,1.234E+126\n4,14,400,1234567\n5,15,0,1.3E+126\n";
    auto expected = folder.snapshot();
    for (const auto& [index, capacity] : {std::pair{2, 100}, std::pair{4, 400}}) {
        stadiums[index].Capacity.set(capacity);
        expected["stadium.dat"].replace(index * 78, 78, BytesOf(stadiums[index]));
    }
    EXPECT_EQ(import(table), 0) << problems.str();
    EXPECT_EQ(folder.snapshot(), expected);
    EXPECT_EQ(import(table), 0) << problems.str();
    EXPECT_EQ(folder.snapshot(), expected);
    EXPECT_EQ(out.str(),
              "2 rows were already done: the record changed since the export, to what the row "
              "asks\n0 records changed\n");

    expectRefused("Record,Id,Capacity,Check\n2,12,101,1.234E+126\n5,15,1,1.3E+126\n",
                  "line 2: " + ChangedSinceExport(2));
    EXPECT_NE(problems.str().find("the Check column was turned into numbers, which lost some of "
                                  "its digits; export again and open the new file:\n"
                                  "stadium-table: line 3: record 5: Check '1.3E+126' was rounded"),
              std::string::npos)
        << problems.str();
}

TEST_F(StadiumTableTest, ProblemsBeyondTheFirstFewAreToldOncePerColumnAndKind) {
    std::vector<TStadiumRec> stadiums;
    std::string table = "Record,Id,Capacity\n";
    for (int i = 0; i < 40; ++i) {
        stadiums.push_back(MakeStadium({.id = i, .name = "S"}));
        table += std::to_string(i) + "," + std::to_string(i) + ",69746.0\n";
    }
    table.replace(table.rfind("39,39,69746.0"), 13, "39,5,1");
    folder.writeRecords("stadium.dat", stadiums);
    expectRefused(table, "");
    EXPECT_EQ(problems.str(),
              "stadium-table: the table has no Check column, so changes made to stadium.dat "
              "since it was exported cannot be detected\n"
              "stadium-table: line 2: '69746.0': Capacity must be a whole number, without "
              "separators or decimals\n"
              "stadium-table: line 3: '69746.0': Capacity must be a whole number, without "
              "separators or decimals\n"
              "stadium-table: line 4: '69746.0': Capacity must be a whole number, without "
              "separators or decimals\n"
              "stadium-table: line 5: '69746.0': Capacity must be a whole number, without "
              "separators or decimals\n"
              "stadium-table: line 6: '69746.0': Capacity must be a whole number, without "
              "separators or decimals\n"
              "stadium-table: and 34 more like that in Capacity ('69746.0'), on lines 7-40\n"
              "stadium-table: line 41: record 39 is stadium 39, not 5\n"
              "stadium-table: 40 problems; nothing was written; fix the table and run the import "
              "again\n");
}

TEST_F(StadiumTableTest, ABrokenReadIsRefusedWhole) {
    // The first block read is whole rows; the next cannot be read.
    std::string part = "Record,Id,Capacity\n0,10,5\n";
    part += std::string((1 << 16) - part.size(), '\n');
    FailingRead broken(part);
    std::istream table(&broken);
    expectRefused(table,
                  "stadium-table: the table could not be read whole (Input/output error), "
                  "so nothing was written; run the import again once it can be read\n");
    EXPECT_EQ(problems.str().find("fix the table"), std::string::npos) << problems.str();
}

struct EndlessInput {
    std::string what;
    std::string start;
    std::string unit;
    std::string problem;
};

class StadiumTableEndless : public StadiumTableTest,
                            public ::testing::WithParamInterface<EndlessInput> {};

// Each is refused as soon as it is past what a table of this folder can be.
TEST_P(StadiumTableEndless, InputIsRefusedPromptly) {
    Endless endless(GetParam().start, GetParam().unit);
    std::istream table(&endless);
    expectRefused(table, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumTableEndless,
    ::testing::Values(EndlessInput{"Zeros", "", std::string(1, '\0'),
                                   "line 1 is longer than any header"},
                      EndlessInput{"Field", "Record,Id,Capacity\n0,10,", "7",
                                   "line 2: a field is longer than 512 bytes"},
                      EndlessInput{"EmptyLines", "Record,Id,Capacity\n", "\n",
                                   "the table has more than 1048596 lines"},
                      EndlessInput{"Rows", "Record,Id,Capacity\n", "0,10,1\n",
                                   "line 12: more rows than stadium.dat has records (10)"}),
    [](const auto& info) { return info.param.what; });

TEST_F(StadiumTableTest, ACutExportIsRefused) {
    const std::string table = exported();
    for (const std::size_t cut : {table.size() - 3, table.find("Vale") + 2}) {
        SCOPED_TRACE(cut);
        expectRefused(table.substr(0, cut), cut > table.find("Vale") + 2
                                                ? "is not a Check the export wrote"
                                                : "a quoted field is never closed");
    }
}

struct Answer {
    std::string what;
    bool yes;
    int status;
};

class StadiumTableAsks : public StadiumTableTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(StadiumTableAsks, BeforeWritingAndWritesOnlyOnYes) {
    const auto before = folder.snapshot();
    const auto after = folderWith(2, [](TStadiumRec& r) {
        r.Name.set("Park Lower");
        r.Capacity.set(1);
    });
    std::string asked;
    ImportOptions options;
    options.confirm = [&](const std::string& question) {
        asked = question;
        EXPECT_EQ(folder.snapshot(), before);
        return GetParam().yes;
    };
    EXPECT_EQ(import("Record,Id,Name,Capacity,Check\n" + Row(2, "Park Lower,1"), options),
              GetParam().status);
    EXPECT_EQ(asked, "Write 2 changes to 1 stadium? [y/N] ");
    EXPECT_EQ(folder.snapshot(), GetParam().yes ? after : before);
}

INSTANTIATE_TEST_SUITE_P(Cases, StadiumTableAsks,
                         ::testing::Values(Answer{"Yes", true, 0}, Answer{"No", false, 1}),
                         [](const auto& info) { return info.param.what; });

TEST_F(StadiumTableTest, ADryRunPrintsTheChangesAndWritesNothing) {
    const auto before = folder.snapshot();
    EXPECT_EQ(import("Record,Id,Name,Capacity,Heating,Covered\n1,11,Vale,8000,No,0\n"
                     "2,12,Park Lower,1,0,Yes\n",
                     {.dryRun = true, .confirm = {}}),
              0);
    EXPECT_EQ(folder.snapshot(), before);
    EXPECT_EQ(out.str(),
              "record 1, Id 11: Name 'Estádio Vale Árido' -> 'Vale'\n"
              "record 1, Id 11: Heating Yes -> No\n"
              "record 2, Id 12: Name 'Park, Lower' -> 'Park Lower'\n"
              "record 2, Id 12: Capacity -5 -> 1\n"
              "record 2, Id 12: Covered No -> Yes\n"
              "2 records would change (dry run: nothing written)\n");
}

// The list of changes is the user's record of what an import writes: when the output has
// failed (a full disk under a redirection), nothing is written.
TEST_F(StadiumTableTest, WritesNothingWhenTheChangesCannotBeListed) {
    const auto before = folder.snapshot();
    out.setstate(std::ios::badbit);
    EXPECT_EQ(import("Record,Id,Capacity\n2,12,1\n", {.dryRun = false, .confirm = {}}), 1);
    EXPECT_NE(problems.str().find(
                  "the list of changes could not be written whole, so nothing was written"),
              std::string::npos)
        << problems.str();
    EXPECT_EQ(folder.snapshot(), before);
}

}  // namespace
}  // namespace stadedit
