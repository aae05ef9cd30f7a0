#include "table/stadium_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "datafiles/exception.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

namespace stadedit {
namespace {

using testing::BytesOf;
using testing::MakeCity;
using testing::MakeClub;
using testing::MakeStadium;

constexpr auto kHeader =
    "Record,Id,Name,Capacity,Seating,CityId,City,NearbyId,Nearby,Heating,Covered\r\n";

// Ids differ from record indexes on purpose; a name with leftover bytes after its end, a
// Windows-1252 name, a comma in a name, a city and a neighbour that are in no record.
std::vector<TStadiumRec> FixtureStadiums() {
    auto stadiums = std::vector{
        MakeStadium({.id = 10,
                     .name = "Harbour Park",
                     .cityId = 1,
                     .capacity = 30000,
                     .seating = 25000,
                     .nearbyId = 12,
                     .covered = 1,
                     .heating = 0}),
        MakeStadium({.id = 11,
                     .name = "Est\xE1"
                             "dio Vale \xC1rido",
                     .cityId = 9,
                     .capacity = 8000,
                     .seating = 6000,
                     .nearbyId = 77,
                     .heating = 255}),
        MakeStadium({.id = 12,
                     .name = "Park, Lower",
                     .cityId = 0,
                     .capacity = -5,
                     .seating = 7000,
                     .nearbyId = -1}),
        MakeStadium({.id = 13, .name = " Spaced ", .cityId = -3, .nearbyId = 0}),
    };
    std::copy_n("\0OLDER", 7, stadiums[0].Name.b + 12);
    return stadiums;
}

class StadiumTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeRecords("stadium.dat", FixtureStadiums());
        folder.writeRecords("city.dat", std::vector{MakeCity(1, "Ashbury")});
        folder.writeRecords("club.dat", std::vector{MakeClub("Rovers", "Rovers", 10)});
    }

    std::string exported() {
        std::ostringstream out;
        StadiumTable(folder.path()).Export(out);
        return out.str();
    }

    // The exit status; what was printed is in `out` and `problems`.
    int import(const std::string& csv, bool dryRun = false) {
        out.str("");
        problems.str("");
        return StadiumTable(folder.path()).Import(csv, dryRun, out, problems);
    }

    std::string storedStadium(std::size_t index) const {
        return folder.read("stadium.dat").substr(index * 78, 78);
    }

    // The data files under test. The tests of stale and forged records write stadium.dat here a
    // second time, as another program would.
    testing::TempFolder folder;
    std::ostringstream out;
    std::ostringstream problems;
};

TEST_F(StadiumTableTest, ExportsEveryRecordInFileOrderAsTheWindowShowsIt) {
    EXPECT_EQ(exported(), std::string(kHeader) +
                              "0,10,Harbour Park,30000,25000,1,Ashbury,12,\"Park, Lower\",0,1\r\n"
                              "1,11,Estádio Vale Árido,8000,6000,9,,77,,255,0\r\n"
                              "2,12,\"Park, Lower\",-5,7000,0,,-1,None,0,0\r\n"
                              "3,13,\" Spaced \",0,0,-3,,0,,0,0\r\n");
}

TEST_F(StadiumTableTest, AnImportOfAnUnchangedExportChangesNoByte) {
    const auto before = folder.snapshot();
    EXPECT_EQ(import(exported()), 0);
    EXPECT_EQ(folder.snapshot(), before);
    EXPECT_EQ(out.str(), "0 records changed\n");
}

// One edit: the table to import, the one record it touches, and the same change made directly to
// that record. The test asks that both ways give the same folder.
struct Edit {
    std::string what;
    std::string csv;
    std::size_t index;
    std::function<void(TStadiumRec&)> change;
};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one that the fixture already has.
class StadiumTableImports : public StadiumTableTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(StadiumTableImports, ExactlyTheBytesOfTheFieldsThatChanged) {
    auto expected = folder.snapshot();
    auto record = FixtureStadiums()[GetParam().index];
    GetParam().change(record);
    expected["stadium.dat"].replace(GetParam().index * 78, 78, BytesOf(record));
    EXPECT_EQ(import(GetParam().csv), 0) << problems.str();
    EXPECT_EQ(folder.snapshot(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumTableImports,
    ::testing::Values(Edit{"Capacity", "Record,Id,Capacity\n2,12,31000\n", 2,
                           [](TStadiumRec& r) { r.Capacity.set(31000); }},
                      Edit{"SeatingInHexWithTheColumnsReordered",
                           "Seating,Id,Record\r\n$10,11,1\r\n", 1,
                           [](TStadiumRec& r) { r.Seating.set(16); }},
                      Edit{"NameShorterClearsTheRest", "Record,Id,Name\n0,10,Harbour\n", 0,
                           [](TStadiumRec& r) { r.Name.set("Harbour"); }},
                      Edit{"Windows1252Name", "Record,Id,Name\n3,13,Kühlbrook\n", 3,
                           [](TStadiumRec& r) { r.Name.set("K\xFChlbrook"); }},
                      Edit{"QuotedNameWithQuotesAndAComma",
                           "\xEF\xBB\xBFRecord,Id,Name\n3,13,\"The \"\"Den\"\", North\"\n", 3,
                           [](TStadiumRec& r) { r.Name.set("The \"Den\", North"); }},
                      Edit{"UnchangedNameKeepsItsLeftovers",
                           "Record,Id,Name,Capacity\n0,10,Harbour Park,1\n", 0,
                           [](TStadiumRec& r) { r.Capacity.set(1); }},
                      Edit{"FullWidthName", "Record,Id,Name\n1,11," + std::string(51, 'W') + "\n",
                           1, [](TStadiumRec& r) { r.Name.set(std::string(51, 'W')); }}),
    [](const auto& info) { return info.param.what; });

// A table that must be refused, and a part of the message that says why.
struct BadTable {
    std::string what;
    std::string csv;
    std::string problem;
};

class StadiumTableRefuses : public StadiumTableTest,
                            public ::testing::WithParamInterface<BadTable> {};

// The good row before the bad one is not written either.
TEST_P(StadiumTableRefuses, EveryRowWhenOneIsBadAndSaysWhereAndWhy) {
    const auto before = folder.snapshot();
    std::string problem;
    try {
        EXPECT_EQ(import(GetParam().csv), 1);
        problem = problems.str();
    } catch (const Exception& failure) {
        problem = failure.what();
    }
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
    EXPECT_EQ(folder.snapshot(), before);
    EXPECT_EQ(out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StadiumTableRefuses,
    ::testing::Values(
        BadTable{"ThousandsSeparator", "Record,Id,Capacity\n0,10,1\n2,12,\"12,000\"\n",
                 "line 3: '12,000' is not a valid integer value"},
        BadTable{"NameTooLong", "Record,Id,Name\n0,10,A\n1,11," + std::string(52, 'L') + "\n",
                 "line 3: Stadium name is longer than 51 characters"},
        BadTable{"LetterOutsideTheCodePage", "Record,Id,Name\n0,10,A\n1,11,Łódź\n",
                 "line 3: 'Łódź' has characters that the data files cannot hold"},
        BadTable{"ZeroWidthSpaceInName", "Record,Id,Name\n0,10,A\n1,11,Gro\u200Bund\n",
                 "line 3: 'Gro\u200Bund' has characters that the data files cannot hold"},
        BadTable{"NulInName", std::string("Record,Id,Name\n0,10,A\n1,11,Ab\0cd\n", 33),
                 "line 3: 'Ab\u2400cd' has characters that the data files cannot hold"},
        BadTable{"IdOfAnotherRecord", "Record,Id,Capacity\n0,10,1\n1,12,1\n",
                 "line 3: record 1 is stadium 11, not 12"},
        BadTable{"RecordPastTheEnd", "Record,Id,Capacity\n0,10,1\n4,14,1\n",
                 "line 3: record 4 is not in stadium.dat, which holds 4 records"},
        BadTable{"RecordTwice", "Record,Id,Capacity\n0,10,1\n0,10,2\n",
                 "line 3: record 0 is on line 2 already"},
        BadTable{"TooFewFields", "Record,Id,Capacity\n0,10,1\n1,11\n",
                 "line 3: has 2 fields, too few for the header"},
        BadTable{"NoRecordColumn", "Id,Capacity\n10,1\n", "line 1: no column 'Record'"},
        BadTable{"UnclosedQuote", "Record,Id,Name\n0,10,\"Harbour\n", "line 2:"}),
    [](const auto& info) { return info.param.what; });

TEST_F(StadiumTableTest, ADryRunPrintsTheChangesAndWritesNothing) {
    const auto before = folder.snapshot();
    EXPECT_EQ(import("Record,Id,Name,Capacity\n1,11,Vale,8000\n2,12,Park Lower,1\n", true), 0);
    EXPECT_EQ(folder.snapshot(), before);
    EXPECT_EQ(out.str(),
              "record 1, Id 11: Name 'Estádio Vale Árido' -> 'Vale'\n"
              "record 2, Id 12: Name 'Park, Lower' -> 'Park Lower'\n"
              "record 2, Id 12: Capacity -5 -> 1\n"
              "2 records would change (dry run: nothing written)\n");
}

}  // namespace
}  // namespace stadedit
