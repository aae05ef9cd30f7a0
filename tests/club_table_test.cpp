#include "table/club_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "table/fingerprint.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

namespace stadedit {
namespace {

using testing::MakeClub;
using testing::MakeStadium;

// A stadium Id that two records have (a club plays at the first), a club whose stadium is in
// no record, a Windows-1252 name, a comma in a name, a short name a spreadsheet takes for a
// date.
const std::vector<TStadiumRec> kStadiums = {
    MakeStadium({.id = 10, .name = "Harbour Park"}),
    MakeStadium({.id = 11, .name = "Park, Lower"}),
    MakeStadium({.id = 10, .name = "Second Ten"}),
};
// A club's position here is the record number that Row, CheckOf and the expected messages use, so
// reordering the list breaks them, and adding to it changes the count of 4 records in a refusal
// below. The literals are split after \xDF because a hex escape takes in as many hex digits as
// follow, and the "e" of "en" is one.
const std::vector<TClubRec> kClubs = {
    MakeClub("Harbour Rovers", "Rovers", 10),
    MakeClub("Sporting Lower", "May 1", 11),
    MakeClub("Wanderers", "Wands", 99),
    MakeClub("Preu\xDF"
             "en M\xFCnster",
             "M\xFCnster", -1),
};

// Taken from kClubs and not from the file, so it stays the check of the record as first written
// even after a test has changed club.dat.
std::string CheckOf(std::size_t club) {
    char digits[kFingerprintBytes];
    return std::string(digits, WriteFingerprint(kClubs[club], digits));
}

class ClubTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeRecords("stadium.dat", kStadiums);
        folder.writeRecords("city.dat", std::vector{testing::MakeCity(1, "Ashbury")});
        folder.writeRecords("club.dat", kClubs);
    }

    testing::TempFolder folder;
};

// Club `club`'s row as the export writes it, from the fields between its Record and Check.
std::string Row(std::size_t club, const std::string& fields) {
    // The check belongs to the unedited record whatever the fields say, just as a spreadsheet
    // leaves the Check cell alone when another cell is edited. Row(2, ...) with StadiumId 13 still
    // carries the fingerprint of the club at 99.
    return std::to_string(club) + "," + fields + "," + CheckOf(club) + "\r\n";
}

TEST_F(ClubTableTest, ExportsEveryClubInFileOrderWithItsStadiumAndItsCheck) {
    const auto before = folder.snapshot();
    std::ostringstream out;
    ClubTable(folder.path()).Export(out);
    // The text starts with a UTF-8 byte order mark, and names are converted from Windows-1252:
    // \xDF in the record is \xC3\x9F here. Id 10 is in two stadium records and the first gives the
    // name, Harbour Park. Ids 99 and -1 match no record, so their Stadium is empty.
    EXPECT_EQ(out.str(), "\xEF\xBB\xBFRecord,Name,ShortName,StadiumId,Stadium,Check\r\n" +
                             Row(0, "\"Harbour Rovers\",\"Rovers\",10,\"Harbour Park\"") +
                             Row(1, "\"Sporting Lower\",\"May 1\",11,\"Park, Lower\"") +
                             Row(2, "\"Wanderers\",\"Wands\",99,\"\"") +
                             Row(3,
                                 "\"Preu\xC3\x9F"
                                 "en M\xC3\xBCnster\",\"M\xC3\xBCnster\",-1,\"\""));
    EXPECT_EQ(folder.snapshot(), before);
}

TEST_F(ClubTableTest, AnExportOfAFindHoldsTheClubsByTheirNamesAndTheirStadiumsNames) {
    // Cuts off the header line, so a find without a hit gives an empty string.
    const auto rowsFor = [&](const std::string& text) {
        std::ostringstream out;
        ClubTable(folder.path()).Export(out, NameSearch(text));
        std::string rows = out.str();
        return rows.substr(rows.find('\n') + 1);
    };
    // Neither club has "park" in its own names. Both are found through their stadiums, Harbour
    // Park and Park, Lower, and in spite of the lower-case p.
    EXPECT_EQ(rowsFor("park"), Row(0, "\"Harbour Rovers\",\"Rovers\",10,\"Harbour Park\"") +
                                   Row(1, "\"Sporting Lower\",\"May 1\",11,\"Park, Lower\""));
    EXPECT_EQ(rowsFor("wands"), Row(2, "\"Wanderers\",\"Wands\",99,\"\""));
    // Only the second record with Id 10 has this name, and the club with that Id counts as playing
    // at the first, so no club is found.
    EXPECT_EQ(rowsFor("Second Ten"), "");
}

}  // namespace
}  // namespace stadedit
