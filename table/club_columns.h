#pragma once

#include "table/table_description.h"

namespace stadedit {

// The clubs table: one row per record of club.dat, with the stadium it plays at. Only a
// club's StadiumId is written: its names are shown so that a player finds the club.
extern const TableDescription kClubColumns;

}  // namespace stadedit
