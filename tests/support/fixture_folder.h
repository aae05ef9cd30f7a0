#pragma once

#include <vector>

#include "datafiles/stadium_rec.h"
#include "tests/support/temp_folder.h"

// The data folder that the editor's, the table tool's and the windows' tests start from.
namespace stadedit::testing {

// Its stadiums, in file order. Each record's part is said beside it in fixture_folder.cpp.
std::vector<TStadiumRec> FixtureStadiums();

// Writes stadium.dat, city.dat and club.dat of the folder.
void WriteFixtureFolder(const TempFolder& folder);

}  // namespace stadedit::testing
