#include "datafiles/data_folder.h"

#include <cstring>
#include <limits>

#include "datafiles/exception.h"
#include "datafiles/in_out_error.h"

namespace stadedit {

void DataFolder::Open(const std::string& folder) {
    // Joined with "\", the game's separator, which the record files take as a folder separator.
    StadiumFile.Bind(folder + "\\stadium.dat");
    StadiumFile.Open(sizeof(TStadiumRec));
    CityFile.Bind(folder + "\\city.dat");
    CityFile.Open(sizeof(TCityRec));
    ClubFile.Bind(folder + "\\club.dat");
    ClubFile.Open(sizeof(TClubRec));
}

std::optional<std::int64_t> DataFolder::shownStadiumIndex() const {
    if (!ShownOrigin) {
        return std::nullopt;
    }
    return ShownOrigin->index;
}

void DataFolder::OpenStadiumFile() {
    StadiumFile.Open(sizeof(TStadiumRec));
}

// Judged by the files themselves, not by the folder text: "data", "./data" and "DATA\" are one
// folder. A file put in place of the stadium's own (a program that saves by writing a new file
// and renaming it) is the same folder, but its records may stand in another order.
void DataFolder::RefuseSaveElsewhere() const {
    if (!ShownOrigin) {
        throw Exception("No stadium to save");
    }
    if (StadiumFile.identity() == ShownOrigin->file) {
        return;
    }
    if (StadiumFile.folderIdentity() == ShownOrigin->folder) {
        throw Exception("The stadium's record has changed since it was shown; search for it again");
    }
    throw Exception("The stadium on display was read from another data folder");
}

// The record is read again just before it is written: if another program (the game, a second
// editor) has changed, moved or shortened it since, writing would lose that change or land on
// another stadium. A record that is no longer there ends with "Read beyond end of file".
void DataFolder::WriteShownStadium(const TStadiumRec& edited) {
    TStadiumRec stored;
    seekShownStadium();
    StadiumFile.ReadNext(&stored);
    if (std::memcmp(&stored, &Shown, sizeof stored) != 0) {
        throw Exception("The stadium's record has changed since it was shown; search for it again");
    }
    seekShownStadium();
    try {
        StadiumFile.WriteRecord(&edited);
    } catch (const EInOutError&) {
        putBack(stored);
        throw;
    }
    Shown = edited;
}

void DataFolder::show(const Found<TStadiumRec>& found) {
    Shown = found.record;
    ShownOrigin = Origin{StadiumFile.identity(), StadiumFile.folderIdentity(), found.index};
}

// A stadium found past the positions a record file can seek to is out of reach of a save, as
// it is of the game.
void DataFolder::seekShownStadium() {
    if (ShownOrigin->index > std::numeric_limits<std::int32_t>::max()) {
        throw EInOutError(IoCode::SeekOutOfRange);
    }
    StadiumFile.SeekRecord(static_cast<std::int32_t>(ShownOrigin->index));
}

// A write cut short (no room left) has put part of the new record over the old one. Writing
// the old record again puts back at least those bytes, since the room they took is still
// there; the user is told of the first failure, not of this repair.
void DataFolder::putBack(const TStadiumRec& stored) noexcept {
    try {
        seekShownStadium();
        StadiumFile.WriteRecord(&stored);
    } catch (const EInOutError&) {
    }
}

}  // namespace stadedit
