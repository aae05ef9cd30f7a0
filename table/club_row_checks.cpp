#include "table/club_row_checks.h"

#include <cstring>
#include <utility>

#include "datafiles/windows1252.h"
#include "spreadsheet/spreadsheet_conversion.h"
#include "table/fingerprint.h"

namespace stadedit {

ClubRowChecks::ClubRowChecks(ClubColumns columns, bool marked, std::span<TClubRec> clubs,
                             std::span<const TStadiumRec> stadiums, Problems& problems,
                             std::ostream& notes)
    : RowChecks({"club.dat", "club", clubs.size()}, columns.count, marked, problems, notes),
      columns_(std::move(columns)),
      clubs_(clubs),
      stadiumsById_(stadiums) {
    // As the export and the window's search by team take it, a club plays at any stadium
    // with its StadiumId, 0 included: none is a negative Id.
    stadium_ = LinkedId::ToRecords("StadiumId", "Stadium", -1, columns_.stadiumId,
                                   columns_.stadium, stadiums, stadiumsById_, stadiumIds_,
                                   "stadiums of stadium.dat");
    changed_.reserve(clubs.size());
}

std::string ClubRowChecks::stadiumName(std::int32_t id) const {
    const TStadiumRec* stadium = stadiumsById_.find(id);
    return stadium == nullptr ? std::string() : Utf8FromWindows1252(stadium->Name.view());
}

void ClubRowChecks::checkRow() {
    const auto record = number(columns_.record, "Record");
    if (!record) {
        return;
    }
    const auto index = recordOfRow(*record, columns_.record);
    if (!index) {
        return;
    }
    const TClubRec& stored = clubs_[*index];
    TClubRec edited = stored;
    if (columns_.name) {
        keepName(columns_.name, "Name", stored.Name.view());
    }
    if (columns_.shortName) {
        keepName(columns_.shortName, "ShortName", stored.ShortName.view());
    }
    const bool namesKept = !failed();
    const LinkedId::Fail failLink = [this](std::string message, std::string column,
                                           std::string_view value, std::string what) {
        fail(std::move(message), value, {std::move(column), std::move(what), ""});
    };
    if (const auto id = stadium_.asked(row().fields, stored.StadiumId.get(), failLink, failLink)) {
        edited.StadiumId.set(*id);
    }
    const CheckMatch match =
        columns_.check ? CompareCheck(field(columns_.check), stored) : CheckMatch::kSame;
    bool done = std::memcmp(&stored, &edited, sizeof stored) == 0;
    // Run again after a move by the Stadium name, a row still holds the StadiumId it was
    // exported with, which no longer agrees with its name: it is done when its names are as
    // they were and it asks for the stadium the club plays at now.
    if (match == CheckMatch::kOther && namesKept &&
        stadium_.asksFor(row().fields, stored.StadiumId.get())) {
        done = true;
        clearProblems();
    }
    if (judge(match, *index, done, columns_.check) == Verdict::kEdit) {
        changed_.add(static_cast<std::uint32_t>(*index), stored);
        clubs_[*index] = edited;
    }
}

// A name that a spreadsheet converted by itself is no edit: nothing is written from it.
void ClubRowChecks::keepName(const std::optional<std::size_t>& at, std::string_view column,
                             std::string_view stored) {
    const auto text = nameText(field(at), column);
    const std::string before = Utf8FromWindows1252(stored);
    if (!text || *text == before || SpreadsheetConversion(before, *text)) {
        return;
    }
    fail(std::string(column) + " '" + before + "' became '" + *text +
             "': the import moves clubs to other stadiums and does not rename them",
         *text,
         {std::string(column), "not written",
          "club names are not written by the import; put them back as the export wrote them, "
          "and rename clubs in the game"});
}

}  // namespace stadedit
