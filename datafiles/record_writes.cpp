#include "datafiles/record_writes.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "datafiles/club_changes.h"
#include "datafiles/club_rec.h"
#include "datafiles/exception.h"
#include "datafiles/in_out_error.h"
#include "datafiles/large_pages.h"
#include "datafiles/partly_written.h"
#include "datafiles/record_lock.h"
#include "datafiles/stadium_changes.h"
#include "datafiles/stadium_rec.h"
#include "datafiles/writes_interrupted.h"

namespace stadedit {

template <typename Record>
Record RecordWrites<Record>::read(std::int64_t index) {
    Record stored;
    seek(index);
    file_.ReadNext(&stored);
    return stored;
}

template <typename Record>
void RecordWrites<Record>::write(std::int64_t index, const Record& record) {
    seek(index);
    file_.WriteRecord(&record);
}

// A write cut short (no room left) has put part of the new record over the old one. Writing
// the old record again puts back at least those bytes, since the room they took is still
// there.
template <typename Record>
bool RecordWrites<Record>::putBack(std::int64_t index, const Record& read) noexcept {
    try {
        write(index, read);
        return true;
    } catch (const EInOutError&) {
        return false;
    }
}

// A record that cannot even be read is told as half written: nothing better is known of it.
template <typename Record>
typename RecordWrites<Record>::Left RecordWrites<Record>::leftAs(std::int64_t index,
                                                                 const Record& read,
                                                                 const Record& edited) noexcept {
    try {
        const Record now = this->read(index);
        if (std::memcmp(&now, &read, sizeof now) == 0) {
            return Left::AsRead;
        }
        return std::memcmp(&now, &edited, sizeof now) == 0 ? Left::AsEdited : Left::HalfWritten;
    } catch (const EInOutError&) {
        return Left::HalfWritten;
    }
}

// Every record is checked before the first is written, so that a table of edits goes in whole
// or not at all.
template <typename Record>
template <typename Changes>
void RecordWrites<Record>::writeChanged(std::span<const Record> records, Changes& changed,
                                        const std::function<bool()>& stopRequested) {
    changed.sortByRecord();
    if (changed.size() == 0) {
        return;
    }
    const std::int64_t first = changed.index(0);
    const RecordLock lock(file_, fileName_, first, changed.index(changed.size() - 1) - first + 1);
    checkUnchanged(records, changed);
    std::size_t written = 0;
    try {
        // A write leaves the file at the next record: a neighbour needs no seek of its own,
        // which for a change to every record is a third of the system's time.
        for (std::int64_t next = -1; written < changed.size(); ++written) {
            if (stopRequested()) {
                putBackWritten(records, changed, written, "interrupted");
                throw EWritesInterrupted();
            }
            const std::uint32_t index = changed.index(written);
            if (index != next) {
                seek(index);
            }
            file_.WriteRecord(&records[index]);
            next = std::int64_t{index} + 1;
        }
    } catch (const EInOutError& failure) {
        // The record whose write failed may hold part of it.
        putBackWritten(records, changed, written + 1, failure.what());
        throw Exception(std::string(failure.what()) +
                        "; the records already written were put back");
    }
}

// A record past the positions a record file can seek to is out of reach of a write, as it is
// of the game.
template <typename Record>
void RecordWrites<Record>::seek(std::int64_t index) {
    if (index > std::numeric_limits<std::int32_t>::max()) {
        throw EInOutError(IoCode::SeekOutOfRange);
    }
    file_.SeekRecord(static_cast<std::int32_t>(index));
}

// The span of the changes read again a block at a time, whatever lies between them: the
// reads grow with the span, not with the number of runs of neighbours in it, and checking
// every record of a large file holds one block, not a second copy of the file.
template <typename Record>
template <typename Changes>
void RecordWrites<Record>::checkUnchanged(std::span<const Record> records,
                                          const Changes& changed) {
    constexpr std::int64_t kRecordsPerRead = 8192;
    const std::int64_t first = changed.index(0);
    const std::int64_t end = std::int64_t{changed.index(changed.size() - 1)} + 1;
    LargePageVector<Record> block(static_cast<std::size_t>(std::min(end - first, kRecordsPerRead)));
    seek(first);
    std::size_t change = 0;
    for (std::int64_t start = first; start < end; start += kRecordsPerRead) {
        const auto wanted = static_cast<std::size_t>(std::min(end - start, kRecordsPerRead));
        const std::size_t got = file_.ReadRecords(block.data(), wanted);
        for (; change < changed.size() && changed.index(change) < start + kRecordsPerRead;
             ++change) {
            const std::uint32_t index = changed.index(change);
            const Record read = changed.read(change, records[index]);
            const auto at = static_cast<std::size_t>(index - start);
            if (at >= got || std::memcmp(&block[at], &read, sizeof read) != 0) {
                throw Exception("record " + std::to_string(index) + " of " + fileName_ +
                                " has changed since it was read; nothing was written");
            }
        }
    }
}

// The first `written` changes put back. Those that cannot be are read again, so that the user
// is told what each holds, not what it should.
template <typename Record>
template <typename Changes>
void RecordWrites<Record>::putBackWritten(std::span<const Record> records, const Changes& changed,
                                          std::size_t written, const std::string& cause) {
    std::vector<std::uint32_t> holdingTheirChange;
    std::vector<std::uint32_t> halfWritten;
    for (std::size_t i = 0; i < written; ++i) {
        const std::uint32_t index = changed.index(i);
        const Record read = changed.read(i, records[index]);
        if (putBack(index, read)) {
            continue;
        }
        switch (leftAs(index, read, records[index])) {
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
    throw EPartlyWritten(cause, fileName_, changed.size(), holdingTheirChange, halfWritten);
}

template class RecordWrites<TStadiumRec>;
template void RecordWrites<TStadiumRec>::writeChanged(std::span<const TStadiumRec>,
                                                      StadiumChanges&,
                                                      const std::function<bool()>&);
template class RecordWrites<TClubRec>;
template void RecordWrites<TClubRec>::writeChanged(std::span<const TClubRec>, ClubChanges&,
                                                   const std::function<bool()>&);

}  // namespace stadedit
