#include "datafiles/data_folder.h"

#include <cstring>

#include "datafiles/exception.h"
#include "datafiles/in_out_error.h"
#include "datafiles/record_lock.h"
#include "datafiles/record_writes.h"

namespace stadedit {

namespace {

constexpr auto kRecordChanged =
    "The stadium's record has changed since it was shown; search for it again";

}  // namespace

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
        throw Exception(kRecordChanged);
    }
    throw Exception("The stadium on display was read from another data folder");
}

// The record is read again just before it is written: if another program (the game, a second
// editor) has changed, moved or shortened it since, writing would lose that change or land on
// another stadium. A record that is no longer there ends with "Read beyond end of file".
void DataFolder::WriteShownStadium(const TStadiumRec& edited) {
    using Writes = RecordWrites<TStadiumRec>;
    const std::int64_t index = ShownOrigin->index;
    Writes writes(StadiumFile, "stadium.dat");
    const RecordLock lock(StadiumFile, "stadium.dat", index, 1);
    const TStadiumRec stored = writes.read(index);
    if (std::memcmp(&stored, &Shown, sizeof stored) != 0) {
        throw Exception(kRecordChanged);
    }
    try {
        writes.write(index, edited);
    } catch (const EInOutError& failure) {
        if (writes.putBack(index, stored)) {
            throw;
        }
        const Writes::Left left = writes.leftAs(index, stored, edited);
        if (left == Writes::Left::AsRead) {
            throw;
        }
        const std::string record = "record " + std::to_string(index) + " of stadium.dat";
        if (left == Writes::Left::AsEdited) {
            Shown = edited;
            throw Exception(std::string(failure.what()) + "; " + record +
                            " holds this save all the same, as it could not be put back");
        }
        throw Exception(std::string(failure.what()) + "; " + record +
                        " is left half written, as it could not be put back; search for the "
                        "stadium again once the disk works and save it, or restore your copy");
    }
    Shown = edited;
}

LargePageVector<TStadiumRec> DataFolder::ReadAllStadiums() {
    auto stadiums = ReadAll<TStadiumRec>(StadiumFile);
    StadiumsReadWhole = StadiumFile.identity();
    return stadiums;
}

LargePageVector<TCityRec> DataFolder::ReadAllCities() {
    return ReadAll<TCityRec>(CityFile);
}

LargePageVector<TClubRec> DataFolder::ReadAllClubs() {
    auto clubs = ReadAll<TClubRec>(ClubFile);
    ClubsReadWhole = ClubFile.identity();
    return clubs;
}

void DataFolder::WriteStadiums(std::span<const TStadiumRec> stadiums, StadiumChanges& changed,
                               const std::function<bool()>& stopRequested) {
    RefuseReplaced(StadiumFile, sizeof(TStadiumRec), StadiumsReadWhole, "stadium.dat");
    RecordWrites<TStadiumRec>(StadiumFile, "stadium.dat")
        .writeChanged(stadiums, changed, stopRequested);
}

void DataFolder::WriteClubs(std::span<const TClubRec> clubs, ClubChanges& changed,
                            const std::function<bool()>& stopRequested) {
    RefuseReplaced(ClubFile, sizeof(TClubRec), ClubsReadWhole, "club.dat");
    RecordWrites<TClubRec>(ClubFile, "club.dat").writeChanged(clubs, changed, stopRequested);
}

// Opened again, so that a file put in place of the one read (a program that saves by writing
// a new file and renaming it), whose records may stand in another order, is told apart.
void DataFolder::RefuseReplaced(TRecordFile& file, std::uint32_t recordSize,
                                const std::optional<FileIdentity>& readWhole,
                                const std::string& fileName) {
    file.Open(recordSize);
    if (!readWhole || file.identity() != *readWhole) {
        throw Exception(fileName + " was replaced since it was read; nothing was written");
    }
}

void DataFolder::show(const Found<TStadiumRec>& found) {
    Shown = found.record;
    ShownOrigin = Origin{StadiumFile.identity(), StadiumFile.folderIdentity(), found.index};
}

}  // namespace stadedit
