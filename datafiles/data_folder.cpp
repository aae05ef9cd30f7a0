#include "datafiles/data_folder.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "datafiles/exception.h"
#include "datafiles/in_out_error.h"

namespace stadedit {

namespace {

constexpr auto kRecordChanged =
    "The stadium's record has changed since it was shown; search for it again";

// Our programs' write lock on runs of stadium records, from reading them again until the
// writes end: without it, two of our programs could each read a record, both find it as they
// left it, and the second write would undo the first.
class StadiumLocks {
public:
    explicit StadiumLocks(TRecordFile& file) : file_(file) {}
    StadiumLocks(const StadiumLocks&) = delete;
    StadiumLocks& operator=(const StadiumLocks&) = delete;
    ~StadiumLocks() {
        for (const auto& run : runs_) {
            file_.UnlockRecords(run.first, run.count);
        }
    }

    void Take(std::int64_t first, std::uint64_t count) {
        if (!file_.LockRecords(first, count)) {
            throw Exception("stadium.dat is being written by another program; try again");
        }
        runs_.push_back({first, count});
    }

private:
    struct Run {
        std::int64_t first;
        std::uint64_t count;
    };
    TRecordFile& file_;
    std::vector<Run> runs_;
};

// Where the run of neighbouring records that starts at `first` ends; `changes` is in record
// order. Such a run is locked and written in one call.
std::size_t EndOfRun(const std::vector<DataFolder::StadiumChange>& changes, std::size_t first) {
    std::size_t end = first + 1;
    while (end < changes.size() && changes[end].index == changes[end - 1].index + 1) {
        ++end;
    }
    return end;
}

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
    StadiumLocks lock(StadiumFile);
    lock.Take(ShownOrigin->index, 1);
    const TStadiumRec stored = readStadium(ShownOrigin->index);
    if (std::memcmp(&stored, &Shown, sizeof stored) != 0) {
        throw Exception(kRecordChanged);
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
// or not at all; the file is read again whole for that, and neighbouring records are written
// in one call, so a change to every record costs a few large reads and writes, not one call
// per record.
void DataFolder::WriteStadiums(std::vector<StadiumChange> changes) {
    std::sort(changes.begin(), changes.end(),
              [](const auto& a, const auto& b) { return a.index < b.index; });
    OpenStadiumFile();
    if (!ReadAllOrigin || StadiumFile.identity() != *ReadAllOrigin) {
        throw Exception("stadium.dat was replaced since it was read; nothing was written");
    }
    StadiumLocks locks(StadiumFile);
    for (std::size_t first = 0, end = 0; first < changes.size(); first = end) {
        end = EndOfRun(changes, first);
        locks.Take(changes[first].index, end - first);
    }
    const auto stored = ReadAll<TStadiumRec>(StadiumFile);
    for (const auto& change : changes) {
        const auto index = static_cast<std::size_t>(change.index);
        if (index >= stored.size() ||
            std::memcmp(&stored[index], &change.before, sizeof change.before) != 0) {
            throw Exception("record " + std::to_string(change.index) +
                            " of stadium.dat has changed since it was read; nothing was written");
        }
    }
    std::vector<TStadiumRec> after;
    after.reserve(changes.size());
    for (const auto& change : changes) {
        after.push_back(change.after);
    }
    std::size_t tried = 0;
    try {
        while (tried < changes.size()) {
            const std::size_t first = tried;
            tried = EndOfRun(changes, first);
            seekStadium(changes[first].index);
            StadiumFile.WriteRecords(&after[first], tried - first);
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
