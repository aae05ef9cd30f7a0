#include "table/club_table.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "table/fingerprint.h"
#include "tests/support/messages.h"
#include "tests/support/record_check.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

namespace stadedit {
namespace {

using testing::ChangedSinceExport;
using testing::MakeClub;
using testing::MakeStadium;

// A stadium Id that two records have (a club plays at the first), a stadium name that two
// Ids have, a club whose stadium is in no record, a Windows-1252 name, a comma in a name, a
// short name a spreadsheet takes for a date.
const std::vector<TStadiumRec> kStadiums = {
    MakeStadium({.id = 10, .name = "Harbour Park"}),
    MakeStadium({.id = 11, .name = "Park, Lower"}),
    MakeStadium({.id = 10, .name = "Second Ten"}),
    MakeStadium({.id = 12, .name = "Harbour Park"}),
    MakeStadium({.id = 13, .name = "Castle Field"}),
    MakeStadium({.id = 0, .name = "Gate Zero"}),
};
const std::vector<TClubRec> kClubs = {
    MakeClub("Harbour Rovers", "Rovers", 10),
    MakeClub("Sporting Lower", "May 1", 11),
    MakeClub("Wanderers", "Wands", 99),
    MakeClub("Preu\xDF"
             "en M\xFCnster",
             "M\xFCnster", -1),
};

std::string CheckOf(std::size_t club) {
    return testing::RecordCheck(kClubs[club]);
}

class ClubTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeRecords("stadium.dat", kStadiums);
        folder.writeRecords("city.dat", std::vector{testing::MakeCity(1, "Ashbury")});
        folder.writeRecords("club.dat", kClubs);
    }

    // The exit status; what was printed is in `out` and `problems`.
    int import(const std::string& csv, const ImportOptions& options = {}) {
        std::istringstream table(csv);
        out.str("");
        problems.str("");
        return ClubTable(folder.path()).Import(table, options, out, problems);
    }

    // The folder as it is once club `index` plays at stadium `stadiumId`: four bytes at offset
    // 105 of its record, and nothing else.
    std::map<std::string, std::string> folderWithClubAt(std::size_t index,
                                                        std::int32_t stadiumId) {
        auto expected = folder.snapshot();
        TClubRec club = kClubs[index];
        club.StadiumId.set(stadiumId);
        expected["club.dat"].replace(index * sizeof club, sizeof club,
                                     std::string(reinterpret_cast<const char*>(&club), sizeof club));
        return expected;
    }

    testing::TempFolder folder;
    std::ostringstream out;
    std::ostringstream problems;
};

// Club `club`'s row as an earlier version's export wrote it, from the fields between its
// Record and Check: a table whose edits are judged against the records as they are.
std::string Row(std::size_t club, const std::string& fields) {
    return std::to_string(club) + "," + fields + "," + CheckOf(club) + "\r\n";
}

// The same row as the export writes it now: its Check covers the name of the stadium it shows.
std::string ExportedRow(std::size_t club, const std::string& fields, std::string_view stadium) {
    const std::span record(reinterpret_cast<const unsigned char*>(&kClubs[club]), sizeof(TClubRec));
    const std::array names = {stadium};
    char check[kRowCheckBytes];
    return std::to_string(club) + "," + fields + "," +
           std::string(check, WriteRowCheck(RowCheckOf(record, names), check)) + "\r\n";
}

TEST_F(ClubTableTest, ExportsEveryClubInFileOrderWithItsStadiumAndItsCheck) {
    const auto before = folder.snapshot();
    std::ostringstream out;
    ClubTable(folder.path()).Export(out);
    EXPECT_EQ(out.str(), "\xEF\xBB\xBFRecord,Name,ShortName,StadiumId,Stadium,Check\r\n" +
                             ExportedRow(0, "\"Harbour Rovers\",\"Rovers\",10,\"Harbour Park\"",
                                         "Harbour Park") +
                             ExportedRow(1, "\"Sporting Lower\",\"May 1\",11,\"Park, Lower\"",
                                         "Park, Lower") +
                             ExportedRow(2, "\"Wanderers\",\"Wands\",99,\"\"", "") +
                             ExportedRow(3,
                                         "\"Preu\xC3\x9F"
                                         "en M\xC3\xBCnster\",\"M\xC3\xBCnster\",-1,\"\"",
                                         ""));
    EXPECT_EQ(folder.snapshot(), before);
}

TEST_F(ClubTableTest, AnExportOfAFindHoldsTheClubsByTheirNamesAndTheirStadiumsNames) {
    const auto rowsFor = [&](const std::string& text) {
        std::ostringstream out;
        ClubTable(folder.path()).Export(out, NameSearch(text));
        std::string rows = out.str();
        return rows.substr(rows.find('\n') + 1);
    };
    EXPECT_EQ(rowsFor("park"),
              ExportedRow(0, "\"Harbour Rovers\",\"Rovers\",10,\"Harbour Park\"", "Harbour Park") +
                  ExportedRow(1, "\"Sporting Lower\",\"May 1\",11,\"Park, Lower\"", "Park, Lower"));
    EXPECT_EQ(rowsFor("wands"), ExportedRow(2, "\"Wanderers\",\"Wands\",99,\"\"", ""));
    EXPECT_EQ(rowsFor("Second Ten"), "");
}

// club.dat is read a piece at a time: a file of several pieces and a part of one has every
// club's row once, numbered by its place in the whole file, and a find reaches all of them.
TEST_F(ClubTableTest, ExportsAClubFileOfManyPiecesInFileOrder) {
    constexpr std::size_t kManyClubs = 2'500;
    std::vector<TClubRec> clubs;
    for (std::size_t c = 0; c < kManyClubs; ++c) {
        clubs.push_back(MakeClub("Club " + std::to_string(c), "C", c % 2 == 0 ? 13 : 99));
    }
    folder.writeRecords("club.dat", clubs);
    const auto rowsOf = [&](const std::string& find) {
        std::ostringstream out;
        if (find.empty()) {
            ClubTable(folder.path()).Export(out);
        } else {
            ClubTable(folder.path()).Export(out, NameSearch(find));
        }
        std::istringstream table(out.str());
        std::vector<std::string> rows;
        std::string row;
        std::getline(table, row);
        while (std::getline(table, row)) {
            rows.push_back(row.substr(0, row.rfind(',')));
        }
        return rows;
    };
    const auto rowOf = [](std::size_t c) {
        return std::to_string(c) + ",\"Club " + std::to_string(c) + "\",\"C\"," +
               (c % 2 == 0 ? "13,\"Castle Field\"" : "99,\"\"");
    };
    const auto every = rowsOf("");
    ASSERT_EQ(every.size(), kManyClubs);
    for (std::size_t c = 0; c < kManyClubs; ++c) {
        ASSERT_EQ(every[c], rowOf(c));
    }
    std::vector<std::string> atTheCastle;
    for (std::size_t c = 0; c < kManyClubs; c += 2) {
        atTheCastle.push_back(rowOf(c));
    }
    EXPECT_EQ(rowsOf("castle"), atTheCastle);
    EXPECT_EQ(rowsOf("Club 2499"), std::vector{rowOf(2499)});
}

constexpr auto kHeader = "Record,Name,ShortName,StadiumId,Stadium,Check\r\n";

struct ClubMove {
    std::string what;
    std::string row;  // a row of the table, edited
    std::size_t club;
    std::int32_t stadiumId;
    std::string listed;
};

class ClubTableMoves : public ClubTableTest, public ::testing::WithParamInterface<ClubMove> {};

// Each is written, then imported again, which is already done.
TEST_P(ClubTableMoves, WriteTheClubsStadiumIdAndNothingElseOnceOnly) {
    const ClubMove& move = GetParam();
    const auto expected = folderWithClubAt(move.club, move.stadiumId);
    ASSERT_EQ(import(kHeader + move.row), 0) << problems.str();
    EXPECT_EQ(folder.snapshot(), expected);
    EXPECT_EQ(out.str(), move.listed + "1 record changed\n");

    ASSERT_EQ(import(kHeader + move.row), 0) << problems.str();
    EXPECT_EQ(folder.snapshot(), expected);
    EXPECT_EQ(out.str(),
              "1 row was already done: the record changed since the export, to what the row "
              "asks\n0 records changed\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClubTableMoves,
    ::testing::Values(
        ClubMove{"ByStadiumId", ExportedRow(2, "\"Wanderers\",\"Wands\",13,\"\"", ""), 2, 13,
                 "record 2, Wanderers: Stadium '' (99) -> 'Castle Field' (13)\n"},
        ClubMove{"ByStadiumName", ExportedRow(0, "\"Harbour Rovers\",\"Rovers\",10,\"Castle Field\"", "Harbour Park"),
                 0, 13, "record 0, Harbour Rovers: Stadium 'Harbour Park' (10) -> 'Castle Field' (13)\n"},
        ClubMove{"ByANameTitleCasedAsTheWindowSearches",
                 ExportedRow(0, "\"Harbour Rovers\",\"Rovers\",10,\"castle field\"", "Harbour Park"), 0, 13,
                 "record 0, Harbour Rovers: Stadium 'Harbour Park' (10) -> 'Castle Field' (13)\n"},
        ClubMove{"ByBothAgreeing", ExportedRow(1, "\"Sporting Lower\",\"May 1\",13,\"Castle Field\"", "Park, Lower"),
                 1, 13, "record 1, Sporting Lower: Stadium 'Park, Lower' (11) -> 'Castle Field' (13)\n"},
        // A name that two stadiums have, where the Id says which.
        ClubMove{"ToARepeatedNameById", ExportedRow(1, "\"Sporting Lower\",\"May 1\",12,\"Harbour Park\"", "Park, Lower"),
                 1, 12, "record 1, Sporting Lower: Stadium 'Park, Lower' (11) -> 'Harbour Park' (12)\n"},
        // Stadium Id 0 is a stadium like any other; none is negative, or an emptied Stadium.
        ClubMove{"ToStadiumIdZero", ExportedRow(0, "\"Harbour Rovers\",\"Rovers\",0,\"Harbour Park\"", "Harbour Park"), 0, 0,
                 "record 0, Harbour Rovers: Stadium 'Harbour Park' (10) -> 'Gate Zero' (0)\n"},
        ClubMove{"ToNoStadiumByItsEmptiedName", ExportedRow(0, "\"Harbour Rovers\",\"Rovers\",10,\"\"", "Harbour Park"), 0, -1,
                 "record 0, Harbour Rovers: Stadium 'Harbour Park' (10) -> '' (-1)\n"},
        // A short name that a spreadsheet turned into a date is no edit: names are not written.
        ClubMove{"BesideAShortNameASpreadsheetConverted",
                 ExportedRow(1, "\"Sporting Lower\",\"01-May\",13,\"Castle Field\"", "Park, Lower"), 1, 13,
                 "record 1, Sporting Lower: Stadium 'Park, Lower' (11) -> 'Castle Field' (13)\n"}),
    [](const auto& info) { return info.param.what; });

struct ClubRefusal {
    std::string what;
    std::string rows;
    std::string message;
};

class ClubTableRefusals : public ClubTableTest, public ::testing::WithParamInterface<ClubRefusal> {};

// One bad row and nothing is written, the good rows beside it included.
TEST_P(ClubTableRefusals, WriteNothing) {
    const auto before = folder.snapshot();
    const std::string good = ExportedRow(2, "\"Wanderers\",\"Wands\",13,\"\"", "");
    EXPECT_EQ(import(kHeader + good + GetParam().rows), 1);
    EXPECT_NE(problems.str().find(GetParam().message), std::string::npos) << problems.str();
    EXPECT_NE(problems.str().find("nothing was written"), std::string::npos) << problems.str();
    EXPECT_EQ(folder.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClubTableRefusals,
    ::testing::Values(
        ClubRefusal{"ANameTwoStadiumsHave",
                    ExportedRow(0, "\"Harbour Rovers\",\"Rovers\",10,\"Park, Lower\"", "Harbour Park") +
                        ExportedRow(1, "\"Sporting Lower\",\"May 1\",11,\"Harbour Park\"", "Park, Lower"),
                    "line 4: Stadium 'Harbour Park' names 2 stadiums (Ids 10, 12); set StadiumId"},
        ClubRefusal{"ANameNoStadiumHas",
                    ExportedRow(0, "\"Harbour Rovers\",\"Rovers\",10,\"Nowhere Lane\"", "Harbour Park"),
                    "Stadium 'Nowhere Lane' names none of the stadiums of stadium.dat; set "
                    "StadiumId"},
        ClubRefusal{"AnIdNoStadiumHas", ExportedRow(0, "\"Harbour Rovers\",\"Rovers\",77,\"Harbour Park\"", "Harbour Park"),
                    "'77': StadiumId must be the Id of one of the stadiums of stadium.dat, or "
                    "negative for none"},
        ClubRefusal{"AnIdAndANameThatDisagree",
                    ExportedRow(0, "\"Harbour Rovers\",\"Rovers\",11,\"Castle Field\"", "Harbour Park"),
                    "StadiumId 11 is 'Park, Lower', not 'Castle Field'; change StadiumId or "
                    "Stadium, not both"},
        ClubRefusal{"AClubRenamed", ExportedRow(0, "\"Harbour Royals\",\"Rovers\",13,\"\"", "Harbour Park"),
                    "line 3: Name 'Harbour Rovers' became 'Harbour Royals': the import does not "
                    "rename clubs"},
        ClubRefusal{"AShortNameChanged", ExportedRow(0, "\"Harbour Rovers\",\"Rov\",10,\"Harbour Park\"", "Harbour Park"),
                    "ShortName 'Rovers' became 'Rov'"},
        ClubRefusal{"ARecordNotInClubDat", "9,\"X\",\"X\",13,\"\"," + CheckOf(0) + "\r\n",
                    "record 9 is not in club.dat, which holds 4 records"},
        ClubRefusal{"ARecordTwice", ExportedRow(2, "\"Wanderers\",\"Wands\",13,\"\"", ""),
                    "record 2 is on line 2 already"},
        // A spreadsheet that saved typed names in another character set than the table's.
        ClubRefusal{"NamesInTwoCharacterSets",
                    ExportedRow(3, "\"Preu\xC3\x9F"
                        "en M\xC3\xBCnster\",\"M\xC3\xBCnster\",-1,\"\"", "") +
                        ExportedRow(1, "\"Sporting Lower\",\"M\xFCnster\",11,\"Park, Lower\"", "Park, Lower"),
                    "line 4: ShortName 'M\xC3\xBCnster' is in Windows-1252"},
        ClubRefusal{"AStadiumIdThatIsNoNumber", ExportedRow(0, "\"Harbour Rovers\",\"Rovers\",1e1,\"\"", "Harbour Park"),
                    "StadiumId must be the Id of one of the stadiums"}),
    [](const auto& info) { return info.param.what; });

// The game saved the club since the export: its row is refused, whatever it asks.
TEST_F(ClubTableTest, AClubChangedSinceTheExportIsRefusedAsStale) {
    TClubRec changed = kClubs[0];
    changed.Opaque109[0] ^= 1;
    auto clubs = kClubs;
    clubs[0] = changed;
    folder.writeRecords("club.dat", clubs);
    const auto before = folder.snapshot();
    EXPECT_EQ(import(kHeader + Row(0, "\"Harbour Rovers\",\"Rovers\",13,\"\"")), 1);
    EXPECT_NE(problems.str().find(ChangedSinceExport(0)),
              std::string::npos)
        << problems.str();
    EXPECT_NE(problems.str().find("these clubs have changed since the table was exported"),
              std::string::npos);
    EXPECT_EQ(folder.snapshot(), before);
}

// The question names clubs; a dry run lists the moves and writes nothing.
TEST_F(ClubTableTest, AsksBeforeWritingAndADryRunWritesNothing) {
    const std::string table = kHeader + Row(2, "\"Wanderers\",\"Wands\",13,\"Castle Field\"");
    const auto before = folder.snapshot();
    std::string asked;
    ImportOptions no;
    no.confirm = [&](const std::string& question) {
        asked = question;
        return false;
    };
    EXPECT_EQ(import(table, no), 1);
    EXPECT_EQ(asked, "Write 1 change to 1 club? [y/N] ");
    EXPECT_EQ(folder.snapshot(), before);

    ImportOptions dryRun;
    dryRun.dryRun = true;
    EXPECT_EQ(import(table, dryRun), 0);
    EXPECT_EQ(out.str(), "record 2, Wanderers: Stadium '' (99) -> 'Castle Field' (13)\n"
                         "1 record would change (dry run: nothing written)\n");
    EXPECT_EQ(folder.snapshot(), before);
}

}  // namespace
}  // namespace stadedit
