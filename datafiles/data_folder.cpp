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
    const TStadiumRec stored = readStadium(ShownOrigin->index);
    if (std::memcmp(&stored, &Shown, sizeof stored) != 0) {
        throw Exception("The stadium's record has changed since it was shown; search for it again");
    }
    try {
        writeStadium(ShownOrigin->index, edited);
    } catch (const EInOutError&) {
        putBack(ShownOrigin->index, stored);
        throw;
    }
    Shown = edited;
}

std::vector<TStadiumRec> DataFolder::ReadAllStadiums() {
    auto stadiums = ReadAll<TStadiumRec>(StadiumFile);
    ReadAllOrigin = StadiumFile.identity();
    return stadiums;
}

std::vector<TCityRec> DataFolder::ReadAllCities() {
    return ReadAll<TCityRec>(CityFile);
}

// Every record is checked before the first is written, so that a table of edits goes in whole
// or not at all.
void DataFolder::WriteStadiums(const std::vector<StadiumChange>& changes) {
    OpenStadiumFile();
    if (!ReadAllOrigin || StadiumFile.identity() != *ReadAllOrigin) {
        throw Exception("stadium.dat was replaced since it was read; nothing was written");
    }
    for (const auto& change : changes) {
        const TStadiumRec stored = readStadium(change.index);
        if (std::memcmp(&stored, &change.before, sizeof stored) != 0) {
            throw Exception("record " + std::to_string(change.index) +
                            " of stadium.dat has changed since it was read; nothing was written");
        }
    }
    std::size_t tried = 0;
    try {
        for (const auto& change : changes) {
            ++tried;
            writeStadium(change.index, change.after);
        }
    } catch (const EInOutError& failure) {
        for (std::size_t i = 0; i < tried; ++i) {
            putBack(changes[i].index, changes[i].before);
        }
        throw Exception(std::string(failure.what()) +
                        "; the records already written were put back");
    }
}

void DataFolder::show(const Found<TStadiumRec>& found) {
    Shown = found.record;
    ShownOrigin = Origin{StadiumFile.identity(), StadiumFile.folderIdentity(), found.index};
}

// A stadium past the positions a record file can seek to is out of reach of a save, as it is
// of the game.
void DataFolder::seekStadium(std::int64_t index) {
    if (index > std::numeric_limits<std::int32_t>::max()) {
        throw EInOutError(IoCode::SeekOutOfRange);
    }
    StadiumFile.SeekRecord(static_cast<std::int32_t>(index));
}

TStadiumRec DataFolder::readStadium(std::int64_t index) {
    TStadiumRec stored;
    seekStadium(index);
    StadiumFile.ReadNext(&stored);
    return stored;
}

void DataFolder::writeStadium(std::int64_t index, const TStadiumRec& record) {
    seekStadium(index);
    StadiumFile.WriteRecord(&record);
}

// A write cut short (no room left) has put part of the new record over the old one. Writing
// the old record again puts back at least those bytes, since the room they took is still
// there; the user is told of the first failure, not of this repair.
void DataFolder::putBack(std::int64_t index, const TStadiumRec& stored) noexcept {
    try {
        writeStadium(index, stored);
    } catch (const EInOutError&) {
    }
}

}  // namespace stadedit
