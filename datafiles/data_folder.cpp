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

// A run of neighbouring records that an import changes: locked, checked and written as one.
struct Run {
    std::int64_t first;
    std::size_t count;
};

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

    void Take(const Run& run) {
        if (!file_.LockRecords(run.first, run.count)) {
            throw Exception("stadium.dat is being written by another program; try again");
        }
        runs_.push_back(run);
    }

private:
    TRecordFile& file_;
    std::vector<Run> runs_;
};

// The runs of neighbouring records among `changed`, which is in record order.
std::vector<Run> RunsOf(const StadiumChanges& changed) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const std::int64_t index = changed.index(i);
        if (!runs.empty() &&
            runs.back().first + static_cast<std::int64_t>(runs.back().count) == index) {
            ++runs.back().count;
        } else {
            runs.push_back({index, 1});
        }
    }
    return runs;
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
    lock.Take({ShownOrigin->index, 1});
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

LargePageVector<TStadiumRec> DataFolder::ReadAllStadiums() {
    auto stadiums = ReadAll<TStadiumRec>(StadiumFile);
    ReadAllOrigin = StadiumFile.identity();
    return stadiums;
}

LargePageVector<TCityRec> DataFolder::ReadAllCities() {
    return ReadAll<TCityRec>(CityFile);
}

// Every record is checked before the first is written, so that a table of edits goes in whole
// or not at all. Neighbouring records are checked and written in large blocks, so a change to
// every record costs a few large reads and writes, not one call per record, and the check
// holds one block at a time, not a second copy of the file.
void DataFolder::WriteStadiums(std::span<const TStadiumRec> stadiums, StadiumChanges& changed) {
    changed.sortByRecord();
    const auto runs = RunsOf(changed);
    OpenStadiumFile();
    if (!ReadAllOrigin || StadiumFile.identity() != *ReadAllOrigin) {
        throw Exception("stadium.dat was replaced since it was read; nothing was written");
    }
    StadiumLocks locks(StadiumFile);
    for (const auto& run : runs) {
        locks.Take(run);
    }
    for (std::size_t first = 0; const auto& run : runs) {
        checkUnchanged(stadiums, changed, first, run.count);
        first += run.count;
    }
    std::size_t tried = 0;
    try {
        for (const auto& run : runs) {
            tried += run.count;
            seekStadium(run.first);
            StadiumFile.WriteRecords(&stadiums[static_cast<std::size_t>(run.first)], run.count);
        }
    } catch (const EInOutError& failure) {
        for (std::size_t i = 0; i < tried; ++i) {
            const std::uint32_t index = changed.index(i);
            putBack(index, changed.read(i, stadiums[index]));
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

// A run read again a block at a time: checking every record of a large file then holds one
// block, not a second copy of the file.
void DataFolder::checkUnchanged(std::span<const TStadiumRec> stadiums,
                                const StadiumChanges& changed, std::size_t first,
                                std::size_t count) {
    constexpr std::size_t kRecordsPerRead = 8192;
    LargePageVector<TStadiumRec> stored(std::min(count, kRecordsPerRead));
    seekStadium(changed.index(first));
    for (std::size_t done = 0; done < count;) {
        const std::size_t wanted = std::min(count - done, kRecordsPerRead);
        const std::size_t got = StadiumFile.ReadRecords(stored.data(), wanted);
        for (std::size_t i = 0; i < wanted; ++i) {
            const std::size_t change = first + done + i;
            const std::uint32_t index = changed.index(change);
            const TStadiumRec read = changed.read(change, stadiums[index]);
            if (i >= got || std::memcmp(&stored[i], &read, sizeof read) != 0) {
                throw Exception("record " + std::to_string(index) +
                                " of stadium.dat has changed since it was read; nothing was "
                                "written");
            }
        }
        done += wanted;
    }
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
