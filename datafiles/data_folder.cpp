#include "datafiles/data_folder.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "datafiles/exception.h"
#include "datafiles/in_out_error.h"
#include "datafiles/partly_written.h"
#include "datafiles/writes_interrupted.h"

namespace stadedit {

namespace {

constexpr auto kRecordChanged =
    "The stadium's record has changed since it was shown; search for it again";

// Our programs' write lock on a span of stadium records, from reading them again until the
// writes end: without it, two of our programs could each read a record, both find it as they
// left it, and the second write would undo the first. One lock over the whole span, however
// scattered the records in it: the locks stand on bytes past the data (see TRecordFile), so a
// wide one keeps no reader and no game out, and a lock per record would cost the system time
// that grows with the locks already held.
class StadiumLock {
public:
    StadiumLock(TRecordFile& file, std::int64_t first, std::uint64_t count)
        : file_(file), first_(first), count_(count) {
        if (!file_.LockRecords(first_, count_)) {
            throw Exception("stadium.dat is being written by another program; try again");
        }
    }
    StadiumLock(const StadiumLock&) = delete;
    StadiumLock& operator=(const StadiumLock&) = delete;
    ~StadiumLock() { file_.UnlockRecords(first_, count_); }

private:
    TRecordFile& file_;
    std::int64_t first_;
    std::uint64_t count_;
};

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
    const std::int64_t index = ShownOrigin->index;
    const StadiumLock lock(StadiumFile, index, 1);
    const TStadiumRec stored = readStadium(index);
    if (std::memcmp(&stored, &Shown, sizeof stored) != 0) {
        throw Exception(kRecordChanged);
    }
    try {
        writeStadium(index, edited);
    } catch (const EInOutError& failure) {
        if (putBack(index, stored)) {
            throw;
        }
        const Left left = leftAs(index, stored, edited);
        if (left == Left::AsRead) {
            throw;
        }
        const std::string record = "record " + std::to_string(index) + " of stadium.dat";
        if (left == Left::AsEdited) {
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
    ReadAllOrigin = StadiumFile.identity();
    return stadiums;
}

LargePageVector<TCityRec> DataFolder::ReadAllCities() {
    return ReadAll<TCityRec>(CityFile);
}

LargePageVector<TClubRec> DataFolder::ReadAllClubs() {
    return ReadAll<TClubRec>(ClubFile);
}

// Every record is checked before the first is written, so that a table of edits goes in whole
// or not at all.
void DataFolder::WriteStadiums(std::span<const TStadiumRec> stadiums, StadiumChanges& changed,
                               const std::function<bool()>& stopRequested) {
    changed.sortByRecord();
    OpenStadiumFile();
    if (!ReadAllOrigin || StadiumFile.identity() != *ReadAllOrigin) {
        throw Exception("stadium.dat was replaced since it was read; nothing was written");
    }
    if (changed.size() == 0) {
        return;
    }
    const std::int64_t first = changed.index(0);
    const StadiumLock lock(StadiumFile, first, changed.index(changed.size() - 1) - first + 1);
    checkUnchanged(stadiums, changed);
    std::size_t written = 0;
    try {
        // A write leaves the file at the next record: a neighbour needs no seek of its own,
        // which for a change to every record is a third of the system's time.
        for (std::int64_t next = -1; written < changed.size(); ++written) {
            if (stopRequested()) {
                putBackWritten(stadiums, changed, written, "interrupted");
                throw EWritesInterrupted();
            }
            const std::uint32_t index = changed.index(written);
            if (index != next) {
                seekStadium(index);
            }
            StadiumFile.WriteRecord(&stadiums[index]);
            next = std::int64_t{index} + 1;
        }
    } catch (const EInOutError& failure) {
        // The record whose write failed may hold part of it.
        putBackWritten(stadiums, changed, written + 1, failure.what());
        throw Exception(std::string(failure.what()) +
                        "; the records already written were put back");
    }
}

// The first `written` changes put back. Those that cannot be are read again, so that the user
// is told what each holds, not what it should.
void DataFolder::putBackWritten(std::span<const TStadiumRec> stadiums,
                                const StadiumChanges& changed, std::size_t written,
                                const std::string& cause) {
    std::vector<std::uint32_t> holdingTheirChange;
    std::vector<std::uint32_t> halfWritten;
    for (std::size_t i = 0; i < written; ++i) {
        const std::uint32_t index = changed.index(i);
        const TStadiumRec read = changed.read(i, stadiums[index]);
        if (putBack(index, read)) {
            continue;
        }
        switch (leftAs(index, read, stadiums[index])) {
            case Left::AsRead:
                break;
            case Left::AsEdited:
                holdingTheirChange.push_back(index);
                break;
            case Left::HalfWritten:
                halfWritten.push_back(index);
                break;
        }
    }
    if (holdingTheirChange.empty() && halfWritten.empty()) {
        return;
    }
    throw EPartlyWritten(cause, changed.size(), holdingTheirChange, halfWritten);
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

// The span of the changes read again a block at a time, whatever lies between them: the
// reads grow with the span, not with the number of runs of neighbours in it, and checking
// every record of a large file holds one block, not a second copy of the file.
void DataFolder::checkUnchanged(std::span<const TStadiumRec> stadiums,
                                const StadiumChanges& changed) {
    constexpr std::int64_t kRecordsPerRead = 8192;
    const std::int64_t first = changed.index(0);
    const std::int64_t end = std::int64_t{changed.index(changed.size() - 1)} + 1;
    LargePageVector<TStadiumRec> block(
        static_cast<std::size_t>(std::min(end - first, kRecordsPerRead)));
    seekStadium(first);
    std::size_t change = 0;
    for (std::int64_t start = first; start < end; start += kRecordsPerRead) {
        const auto wanted = static_cast<std::size_t>(std::min(end - start, kRecordsPerRead));
        const std::size_t got = StadiumFile.ReadRecords(block.data(), wanted);
        for (; change < changed.size() && changed.index(change) < start + kRecordsPerRead;
             ++change) {
            const std::uint32_t index = changed.index(change);
            const TStadiumRec read = changed.read(change, stadiums[index]);
            const auto at = static_cast<std::size_t>(index - start);
            if (at >= got || std::memcmp(&block[at], &read, sizeof read) != 0) {
                throw Exception("record " + std::to_string(index) +
                                " of stadium.dat has changed since it was read; nothing was "
                                "written");
            }
        }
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
// there. False when that write fails too.
bool DataFolder::putBack(std::int64_t index, const TStadiumRec& stored) noexcept {
    try {
        writeStadium(index, stored);
        return true;
    } catch (const EInOutError&) {
        return false;
    }
}

// A record that cannot even be read is told as half written: nothing better is known of it.
DataFolder::Left DataFolder::leftAs(std::int64_t index, const TStadiumRec& read,
                                    const TStadiumRec& edited) noexcept {
    try {
        const TStadiumRec now = readStadium(index);
        if (std::memcmp(&now, &read, sizeof now) == 0) {
            return Left::AsRead;
        }
        return std::memcmp(&now, &edited, sizeof now) == 0 ? Left::AsEdited : Left::HalfWritten;
    } catch (const EInOutError&) {
        return Left::HalfWritten;
    }
}

}  // namespace stadedit
