#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "datafiles/club_rec.h"

namespace stadedit {

// The records an export writes rows for, a piece at a time in file order: `pieces(take)`
// calls `take(first, records)` for each piece, its records' bytes from record `first` on. A
// file read whole is one piece; club.dat, the game's largest file by far, comes a piece at a
// time, so that a command holds only the rows it is writing. A workbook runs it twice.
using RecordPieces = std::function<void(
    const std::function<void(std::size_t first, std::span<const unsigned char> records)>& take)>;

// Whether the export has a row for the record at `index`.
using HasRow = std::function<bool(std::size_t index, const unsigned char* record)>;

// Every record of `records`, read whole, as one piece.
inline RecordPieces WholeFile(std::span<const unsigned char> records) {
    return [records](const auto& take) { take(0, records); };
}

// club.dat's records as DataFolder::ReadClubsInPieces reads them.
using ClubPieces = std::function<void(
    const std::function<void(std::size_t first, std::span<const TClubRec> clubs)>& take)>;

}  // namespace stadedit
