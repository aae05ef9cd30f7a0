#include "table/name_search.h"

#include "datafiles/unencodable_text.h"
#include "datafiles/windows1252.h"
#include "editor/title_case.h"
#include "table/club_ground.h"

namespace stadedit {

// Title-cased as UTF-8: the casing changes ASCII letters only, which are the same bytes in
// both encodings.
NameSearch::NameSearch(std::string_view utf8) : shown_(TitleCase(std::string(utf8))) {
    auto bytes = Windows1252FromUtf8(shown_);
    if (!bytes) {
        throw EUnencodableText(std::string(utf8));
    }
    bytes_ = std::move(*bytes);
}

// Empty bytes_ are found at position 0, so they match every name.
bool NameSearch::isIn(std::string_view windows1252Name) const {
    return windows1252Name.find(bytes_) != std::string_view::npos;
}

bool NameSearch::isInClub(const TClubRec& club) const {
    return isIn(club.Name.view()) || isIn(club.ShortName.view());
}

std::vector<std::uint32_t> NameSearch::stadiumsIn(std::span<const TStadiumRec> stadiums,
                                                  const RecordsById<TStadiumRec>& byId,
                                                  const ClubPieces& clubs) const {
    std::vector<bool> isFound(stadiums.size());
    for (std::size_t s = 0; s < stadiums.size(); ++s) {
        isFound[s] = isIn(stadiums[s].Name.view());
    }
    clubs([&](std::size_t, std::span<const TClubRec> piece) {
        for (const TClubRec& club : piece) {
            const TStadiumRec* ground = GroundOf(club, byId);
            if (ground != nullptr && isInClub(club)) {
                isFound[ground - stadiums.data()] = true;
            }
        }
    });
    std::vector<std::uint32_t> found;
    for (std::size_t s = 0; s < stadiums.size(); ++s) {
        if (isFound[s]) {
            found.push_back(static_cast<std::uint32_t>(s));
        }
    }
    return found;
}

bool NameSearch::findsClub(const TClubRec& club, const RecordsById<TStadiumRec>& stadiums) const {
    const TStadiumRec* ground = GroundOf(club, stadiums);
    return isInClub(club) || (ground != nullptr && isIn(ground->Name.view()));
}

}  // namespace stadedit
