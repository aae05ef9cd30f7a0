#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/club_rec.h"
#include "datafiles/stadium_rec.h"
#include "table/record_pieces.h"
#include "table/records_by_id.h"

namespace stadedit {

// Part of a name, compared as the window's searches compare whole names: the text is
// title-cased (see TitleCase) and then found byte for byte, with case, in the code page's
// bytes. So "rovers" finds "Bramhall Rovers", while "ROVERS" does not, and an accented letter
// is a letter of its own: "Munster" does not find "Münster".
class NameSearch {
public:
    // `utf8` as typed. Raises EUnencodableText when the data files could not hold it, since no
    // name could then contain it.
    explicit NameSearch(std::string_view utf8);

    bool isIn(std::string_view windows1252Name) const;
    // The text as it is looked for, in UTF-8.
    const std::string& text() const { return shown_; }

    // The records, in file order, of the stadiums whose name holds the text, or the name or
    // short name of a club that plays there (see GroundOf): a find for "Rovers" lists the
    // Rovers' grounds.
    std::vector<std::uint32_t> stadiumsIn(std::span<const TStadiumRec> stadiums,
                                          const RecordsById<TStadiumRec>& byId,
                                          const ClubPieces& clubs) const;
    // Whether the club's name or short name holds the text, or the name of the stadium it
    // plays at.
    bool findsClub(const TClubRec& club, const RecordsById<TStadiumRec>& stadiums) const;

private:
    bool isInClub(const TClubRec& club) const;

    std::string bytes_;
    std::string shown_;
};

}  // namespace stadedit
