#pragma once

#include <string_view>

#include "datafiles/stadium_rec.h"

namespace stadedit {

// Gives the stadium the name (Windows-1252 bytes), as a save of the window or of the table
// does. An unchanged name keeps its bytes, those after its end included, so that saving a
// stadium changes only what the user changed. A new name with a control character raises
// EUnencodableText, one wider than the field Exception; either changes nothing.
void TakeStadiumName(TStadiumRec& stadium, std::string_view name);

}  // namespace stadedit
