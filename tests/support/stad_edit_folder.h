#pragma once

#include <vector>

#include "datafiles/stadium_rec.h"
#include "tests/support/temp_folder.h"

namespace stadedit::testing {

// The stadiums of the folder both editor windows are tested on: one with Windows-1252
// letters in its name, one whose name is wider than the name field, nearby stadiums that
// point both ways and none, and covered and heating bytes that are neither 0 nor 1.
std::vector<TStadiumRec> StadEditStadiums();

// Writes those stadiums with two cities, one of them with a Windows-1252 letter, and two
// clubs that play in the first two stadiums.
void WriteStadEditFolder(const TempFolder& folder);

}  // namespace stadedit::testing
