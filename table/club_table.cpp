#include "table/club_table.h"

#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "spreadsheet/row_text.h"
#include "spreadsheet/write_in_chunks.h"
#include "table/change_lines.h"
#include "table/club_row_checks.h"
#include "table/clubs_by_stadium.h"
#include "table/fingerprint.h"
#include "table/our_writes.h"
#include "table/records_by_id.h"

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

int ClubTable::Import(std::istream& table, const ImportOptions& options, std::ostream& out,
                      std::ostream& problems) {
    TableImport::PutRightStopped(Folder, problems);
    TableImport import(options, out, problems);
    auto clubs = Folder.ReadAllClubs();
    LargePageVector<TStadiumRec> stadiums;
    OurWrites ours(Folder, "club.dat", problems);
    std::optional<ClubRowChecks> checks;
    const bool read =
        import.read(table, {"club.dat", "club", clubs.size()}, ClubColumns::kExported,
                    [&](const CsvRow& header, bool marked) -> RowChecks* {
                        ClubColumns columns = FindClubColumns(header.fields);
                        if (!import.takeHeader(header, columns.problems, columns.ignored,
                                               columns.check.has_value(), "club.dat")) {
                            return nullptr;
                        }
                        if (columns.stadium || columns.stadiumId) {
                            stadiums = Folder.ReadAllStadiums();
                        }
                        auto& made = checks.emplace(std::move(columns), marked, clubs, stadiums,
                                                    import.foundProblems(), problems);
                        made.knowOurWrites([&](std::size_t index) {
                            return ours.holdOurs(static_cast<std::uint32_t>(index), &clubs[index]);
                        });
                        return &made;
                    });
    if (!read) {
        return 1;
    }
    auto& changes = checks->changed();
    const int status = import.write(
        "club", changes.size(), changes.size(),
        [&](std::ostream& list) {
            WriteInChunks(list, changes.size(), kLongestClubChange,
                          [&](std::size_t first, std::size_t last, char* text) {
                              for (std::size_t i = first; i < last; ++i) {
                                  const TClubRec& edited = clubs[changes.index(i)];
                                  text = WriteChange(changes.index(i), changes.read(i, edited),
                                                     edited, *checks, text);
                              }
                              return text;
                          });
        },
        [&](const std::function<bool()>& stopRequested) {
            Folder.WriteClubs(clubs, changes, stopRequested);
        });
    wrote_ = import.wroteChanges();
    return status;
}

}  // namespace stadedit
