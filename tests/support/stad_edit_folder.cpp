/*
 * Writes stadium.dat, city.dat and club.dat so that their ids fit together. The stadiums lie in
 * cities 1 and 2, the clubs carry the stadium ids 0 and 1, and a nearby id is another stadium's id
 * or -1.
 */
#include "tests/support/stad_edit_folder.h"

#include "tests/support/records.h"

namespace stadedit::testing {

std::vector<TStadiumRec> StadEditStadiums() {
    // Each id equals the position in the list. Stadiums 0 and 2 name each other as nearby, while 3
    // names 1, which names none. The literal after \xE1 is split because a hex escape takes in
    // every hex digit that follows, and the d of "dio" is one; the r after \xC1 is not.
    return {MakeStadium({.id = 0,
                         .name = "Harbour Park",
                         .cityId = 1,
                         .capacity = 30000,
                         .seating = 25000,
                         .nearbyId = 2,
                         .covered = 1,
                         .heating = 0}),
            MakeStadium({.id = 1,
                         .name = "Est\xE1"
                                 "dio Vale \xC1rido",
                         .cityId = 2,
                         .capacity = 45000,
                         .seating = 44000,
                         .nearbyId = -1,
                         .covered = 0,
                         .heating = 1}),
            MakeStadium({.id = 2,
                         .name = "Twin Oaks Ground",
                         .cityId = 1,
                         .capacity = 9000,
                         .seating = 7000,
                         .nearbyId = 0,
                         .covered = 255,
                         .heating = 255}),
            MakeStadium({.id = 3,
                         .name = "Upper Wexbridge Vale Memorial Municipal Stadium Ltd",
                         .cityId = 2,
                         .capacity = 1234567,
                         .seating = 1234000,
                         .nearbyId = 1,
                         .covered = 1,
                         .heating = 1})};
}

void WriteStadEditFolder(const TempFolder& folder) {
    folder.writeRecords("stadium.dat", StadEditStadiums());
    folder.writeRecords("city.dat",
                        std::vector{MakeCity(1, "Ashbury"), MakeCity(2, "Sankt \xD6mmerby")});
    folder.writeRecords(
        "club.dat", std::vector{MakeClub("Harbour Athletic Football Club", "Harbour", 0),
                                MakeClub("F\xFCrstenau Kickers Football Club", "F\xFCrstenau", 1)});
}

}  // namespace stadedit::testing
