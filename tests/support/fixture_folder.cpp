#include "tests/support/fixture_folder.h"

#include <algorithm>

#include "tests/support/records.h"

namespace stadedit::testing {

// Every Id differs from its record's index, so that nothing may take one for the other; each
// is 10 more than its index, which the table's tests write rows by.
std::vector<TStadiumRec> FixtureStadiums() {
    auto stadiums = std::vector{
        // 0, Id 10: the stadium most tests find, the editor's and the windows' by its name and
        // by its club Harbour, and the one the table's edits of links and flags start from: in
        // Ashbury (1), roofed (Covered 1), no heating. Its neighbour is record 2, so that the
        // table's Nearby column quotes a comma and shows record 2's renames. Leftover bytes
        // after its name's end (below): no table row shows them, and the editor's save and the
        // table's import keep them until the name itself changes.
        MakeStadium({.id = 10,
                     .name = "Harbour Park",
                     .cityId = 1,
                     .capacity = 30000,
                     .seating = 25000,
                     .nearbyId = 12,
                     .covered = 1,
                     .heating = 0}),
        // 1, Id 11: the table's Windows-1252 name, which tells the character set of a table
        // that leaves it untouched and which a spreadsheet garbles; a city (9) and a neighbour
        // (77) that are in no file, which the table leaves empty and the editor cannot look
        // up; heating stored as 255, which the table's Yes and 1 keep and its No clears.
        MakeStadium({.id = 11,
                     .name = "Est\xE1"
                             "dio Vale \xC1rido",
                     .cityId = 9,
                     .capacity = 8000,
                     .seating = 6000,
                     .nearbyId = 77,
                     .heating = 255}),
        // 2, Id 12: a comma in a name; no city (0), no neighbour (-1), a negative capacity.
        // Found by the table's searches for "lower" and for its clubs.
        MakeStadium({.id = 12,
                     .name = "Park, Lower",
                     .cityId = 0,
                     .capacity = -5,
                     .seating = 7000,
                     .nearbyId = -1}),
        // 3, Id 13: spaces around a name, which spreadsheets trim; a negative city Id; nearby
        // Id 0, which shows no name. The editor's search finds it by " $d", its Id in
        // hexadecimal.
        MakeStadium({.id = 13, .name = " Spaced ", .cityId = -3, .nearbyId = 0}),
        // 4, Id 14: a name that a spreadsheet takes for a number.
        MakeStadium({.id = 14, .name = "0711", .capacity = 33613}),
        // 5, Id 15: a name that a spreadsheet takes for a date.
        MakeStadium({.id = 15, .name = "May 1"}),
        // 6, Id 16: a name that record 7 repeats, so that the editor's search by name finds
        // this, the first; the club Kelmar Town, searched by its full name, plays here. No
        // neighbour (-1) and heating stored as 255, which the editor and the windows show as
        // None and Yes; the windows find it by its Id and save a new name into it.
        MakeStadium({.id = 16,
                     .name = "Twin Oaks Ground",
                     .cityId = 2,
                     .capacity = 8000,
                     .seating = 6000,
                     .nearbyId = -1,
                     .covered = 0,
                     .heating = 255}),
        // 7, Id 17: the second of that name, reached by its Id or by the short name Kelmar
        // alone, whose first club plays here; the record the editor's saves write. Covered
        // stored as 255, which shows as Yes, and record 0 as its neighbour, whose lookup must
        // not read into the stadium on display.
        MakeStadium({.id = 17,
                     .name = "Twin Oaks Ground",
                     .cityId = 7,
                     .capacity = 9000,
                     .seating = 7000,
                     .nearbyId = 10,
                     .covered = 255,
                     .heating = 1}),
        // 8, Id 18: a Windows-1252 name that the editor's search finds and that a search in
        // another case of its letter does not; its own neighbour; in the city of a
        // Windows-1252 name, where the club of a Windows-1252 name plays, by which the windows
        // find it.
        MakeStadium({.id = 18,
                     .name = "F\xFCrstenau Waldstadion",
                     .cityId = 3,
                     .capacity = 45000,
                     .seating = 44000,
                     .nearbyId = 18,
                     .covered = 0,
                     .heating = 1}),
        // 9, Id 19: a name of the field's whole width, without a NUL, wider than the windows'
        // name field, which shows it from its first letter as it shows the city and the
        // neighbour beside it; the last record, which the editor's save after the file was
        // shortened looks for.
        MakeStadium({.id = 19,
                     .name = "Upper Wexbridge Vale Memorial Municipal Stadium Ltd",
                     .cityId = 3,
                     .capacity = 1234567,
                     .seating = 1234000,
                     .nearbyId = 18,
                     .covered = 1,
                     .heating = 1}),
    };
    std::copy_n("\0OLDER", 7, stadiums[0].Name.b + 12);
    return stadiums;
}

void WriteFixtureFolder(const TempFolder& folder) {
    folder.writeRecords("stadium.dat", FixtureStadiums());
    // Two cities of one name, as there are in the game, which the table's City column cannot
    // tell apart; Felton, to which the table's edits move record 0; no city 5 or 9.
    folder.writeRecords(
        "city.dat",
        std::vector{MakeCity(1, "Ashbury"), MakeCity(2, "Dunmere"), MakeCity(3, "Sankt \xD6mmerby"),
                    MakeCity(4, "Northport"), MakeCity(7, "Felton"), MakeCity(19, "Northport")});
    // Kelmar, the short name of two clubs, is the first one's; Lost Wanderers play in a
    // stadium that is in no record.
    folder.writeRecords(
        "club.dat",
        std::vector{MakeClub("Harbour Athletic Football Club", "Harbour", 10),
                    MakeClub("Kelmar Rovers", "Kelmar", 17), MakeClub("Lost Wanderers", "Lost", 99),
                    MakeClub("Kelmar Town", "Kelmar", 16),
                    MakeClub("F\xFCrstenau Kickers Football Club", "F\xFCrstenau", 18)});
}

}  // namespace stadedit::testing
