#pragma once

#include "table/table_description.h"

namespace stadedit {

// The stadium table: one row per record of stadium.dat, as the window shows a stadium.
extern const TableDescription kStadiumColumns;

}  // namespace stadedit
