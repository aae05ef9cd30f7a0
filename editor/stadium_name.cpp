#include "editor/stadium_name.h"

#include <algorithm>

#include "datafiles/exception.h"
#include "datafiles/unencodable_text.h"
#include "datafiles/windows1252.h"

namespace stadedit {

namespace {

// The game ends a name at its first NUL, so "Ab\0cd" would be saved as "Ab" with "cd" left
// behind in the field; no control character belongs in a name the game shows.
bool HasControlCharacter(std::string_view name) {
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 32; });
}

}  // namespace

void TakeStadiumName(TStadiumRec& stadium, std::string_view name) {
    if (name == stadium.Name.view()) {
        return;
    }
    if (HasControlCharacter(name)) {
        throw EUnencodableText(Utf8FromWindows1252(name));
    }
    if (!stadium.Name.set(name)) {
        throw Exception("Stadium name is longer than 51 characters");
    }
}

}  // namespace stadedit
