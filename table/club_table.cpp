#include "table/club_table.h"

#include <numeric>
#include <span>
#include <vector>

#include "table/clubs_by_stadium.h"
#include "table/fingerprint.h"
#include "table/records_by_id.h"
#include "table/row_text.h"
#include "table/write_in_chunks.h"

namespace stadedit {

namespace {

constexpr std::string_view kHeader = "Record,Name,ShortName,StadiumId,Stadium,Check";

constexpr std::size_t kLongestRow =
    2 * kMostNumberBytes +
    3 * (kMostCsvFieldBytes(kMostUtf8BytesPerByte * sizeof(TClubRec::Name)) + 1) +
    kFingerprintBytes + 2;

char* WriteRow(std::size_t index, const TClubRec& club, const TStadiumRec* stadium, char* out) {
    out = WriteNumber(index, out);
    out = WriteName(club.Name.view(), out);
    out = WriteName(club.ShortName.view(), out);
    out = WriteNumber(club.StadiumId.get(), out);
    out = WriteName(stadium == nullptr ? std::string_view() : stadium->Name.view(), out);
    out = WriteFingerprint(club, out);
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// The rows of the clubs at `rows`, record indexes in file order.
void WriteRows(std::ostream& out, std::span<const TStadiumRec> stadiums,
               std::span<const TClubRec> clubs, const ClubsByStadium& grounds,
               std::span<const std::uint32_t> rows) {
    // UTF-8's byte-order mark first, as the stadium table has it (see StadiumTable::Export).
    out << "\xEF\xBB\xBF" << kHeader << "\r\n";
    WriteInChunks(out, rows.size(), kLongestRow,
                  [&](std::size_t first, std::size_t last, char* text) {
                      for (std::size_t row = first; row < last; ++row) {
                          const auto ground = grounds.stadiumOf(rows[row]);
                          text = WriteRow(rows[row], clubs[rows[row]],
                                          ground ? &stadiums[*ground] : nullptr, text);
                      }
                      return text;
                  });
}

}  // namespace

ClubTable::ClubTable(const std::string& folder) {
    Folder.Open(folder);
}

void ClubTable::Export(std::ostream& out) {
    const auto stadiums = Folder.ReadAllStadiums();
    const auto clubs = Folder.ReadAllClubs();
    const ClubsByStadium grounds(stadiums, RecordsById(stadiums), clubs);
    std::vector<std::uint32_t> rows(clubs.size());
    std::iota(rows.begin(), rows.end(), 0);
    WriteRows(out, stadiums, clubs, grounds, rows);
}

void ClubTable::Export(std::ostream& out, const NameSearch& only) {
    const auto stadiums = Folder.ReadAllStadiums();
    const auto clubs = Folder.ReadAllClubs();
    const ClubsByStadium grounds(stadiums, RecordsById(stadiums), clubs);
    WriteRows(out, stadiums, clubs, grounds, only.clubsIn(stadiums, clubs, grounds));
}

}  // namespace stadedit
