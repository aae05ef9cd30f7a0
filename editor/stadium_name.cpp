#include "editor/stadium_name.h"

#include "datafiles/exception.h"

namespace stadedit {

void TakeStadiumName(TStadiumRec& stadium, std::string_view name) {
    if (name != stadium.Name.view() && !stadium.Name.set(name)) {
        throw Exception("Stadium name is longer than 51 characters");
    }
}

}  // namespace stadedit
