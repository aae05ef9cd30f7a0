/*
 * Finds stadiums and clubs by part of a name. The constructor turns the typed text once into
 * title-cased Windows-1252 bytes, and both searches test records against those bytes, crossing
 * between clubs and stadiums by the indices that ClubsByStadium gives.
 */
#include "table/name_search.h"

#include <algorithm>

#include "datafiles/unencodable_text.h"
#include "datafiles/windows1252.h"
#include "editor/title_case.h"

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
                                                  std::span<const TClubRec> clubs,
                                                  const ClubsByStadium& grounds) const {
    std::vector<std::uint32_t> found;
    for (std::size_t s = 0; s < stadiums.size(); ++s) {
        const auto playing = grounds.clubsAt(s);
        // The stadium's own name is tried first, so its clubs are read only when that fails. Two
        // matching clubs still list their stadium once, as any_of stops at the first.
        if (isIn(stadiums[s].Name.view()) ||
            std::any_of(playing.begin(), playing.end(),
                        [&](std::uint32_t club) { return isInClub(clubs[club]); })) {
            found.push_back(static_cast<std::uint32_t>(s));
        }
    }
    return found;
}

std::vector<std::uint32_t> NameSearch::clubsIn(std::span<const TStadiumRec> stadiums,
                                               std::span<const TClubRec> clubs,
                                               const ClubsByStadium& grounds) const {
    std::vector<std::uint32_t> found;
    for (std::size_t c = 0; c < clubs.size(); ++c) {
        const auto ground = grounds.stadiumOf(c);
        // A club without a ground is judged by its own names alone: ground is tested before it is
        // dereferenced.
        if (isInClub(clubs[c]) || (ground && isIn(stadiums[*ground].Name.view()))) {
            found.push_back(static_cast<std::uint32_t>(c));
        }
    }
    return found;
}

}  // namespace stadedit
