#include "datafiles/record_writes.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "datafiles/exception.h"
#include "datafiles/in_out_error.h"
#include "datafiles/partly_written.h"
#include "datafiles/record_lock.h"
#include "datafiles/records_text.h"
#include "datafiles/writes_interrupted.h"

namespace stadedit {

namespace {

// A record past the positions a record file can seek to is out of reach of a write, as it is
// of the game.
std::int32_t IndexOf(std::uint32_t index) {
    if (index > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        throw EInOutError(IoCode::SeekOutOfRange);
    }
    return static_cast<std::int32_t>(index);
}

// What a player calls the write of a change-set: "import", "undo", "save".
std::string NounOf(const ChangeSet::About& about) {
    if (about.action == "save" || about.action == "undo") {
        return about.action;
    }
    return "import";
}

std::string WithArticle(const std::string& noun) {
    return (noun == "save" ? "a " : "an ") + noun;
}

// "record 4 was" or "records 4, 7 were".
std::string RecordsWere(const std::vector<std::uint32_t>& records, const std::string& fileName) {
    return RecordsText(records) + " of " + fileName + (records.size() == 1 ? " was" : " were");
}

}  // namespace

void RecordWrites::write(ChangeSet& changes, History& history,
                         const std::function<bool()>& stopRequested) {
    changes.sortByRecord();
    if (changes.empty()) {
        return;
    }
    const std::uint32_t first = changes.index(0);
    const RecordLock lock(file_, fileName_, first,
                          std::uint64_t{changes.index(changes.size() - 1)} - first + 1);
    checkUnchanged(changes);
    const std::string name = history.begin(changes);
    // The records whose writes have begun: the last of them may hold part of its change.
    std::size_t begun = 0;
    try {
        for (; begun < changes.size(); ++begun) {
            if (stopRequested()) {
                const auto kept = putBack(changes, begun, history, name, "interrupted");
                throw EWritesInterrupted(stoppedText("interrupted: ", kept));
            }
            const std::uint32_t index = changes.index(begun);
            if (std::memcmp(read(index).data(), changes.before(begun), changes.recordSize()) != 0) {
                const std::string cause =
                    RecordsText({index}) + " of " + fileName_ + " has changed since it was read";
                const auto kept = putBack(changes, begun, history, name, cause);
                throw Exception(stoppedText(cause + "; ", kept));
            }
            writeSpans(changes, begun, changes.after(begun));
        }
        file_.Flush();
    } catch (const EInOutError& failure) {
        const std::size_t touched = std::min(begun + 1, changes.size());
        const auto kept = putBack(changes, touched, history, name, failure.what());
        throw Exception(stoppedText(failure.what() + std::string("; "), kept));
    }
    history.setState(name, ChangeSet::State::Complete);
}

void RecordWrites::putRight(History& history, const History::Entry& entry,
                            std::vector<std::string>& notes) {
    const ChangeSet& changes = entry.changes;
    if (changes.empty()) {
        history.setState(entry.name, ChangeSet::State::PutRight);
        return;
    }
    const std::uint32_t first = changes.index(0);
    const std::uint64_t count = std::uint64_t{changes.index(changes.size() - 1)} - first + 1;
    if (!file_.LockRecords(first, count)) {
        return;
    }
    const struct Unlock {
        TRecordFile& file;
        std::uint32_t first;
        std::uint64_t count;
        ~Unlock() { file.UnlockRecords(first, count); }
    } unlock{file_, first, count};
    // Another of our programs may have finished it while the lock was waited for.
    if (history.stateOf(entry.name) != ChangeSet::State::Pending) {
        return;
    }
    const std::string noun = NounOf(changes.about());
    const std::string stopped = WithArticle(noun) + " that was stopped";
    if (file_.identity() != changes.about().file) {
        notes.push_back(fileName_ + " was put in place of the one that " + stopped +
                        " was writing; nothing of it was put back");
        history.setState(entry.name, ChangeSet::State::PutRight);
        return;
    }
    std::vector<std::uint32_t> halfWritten;
    std::size_t holdingTheirChange = 0;
    for (std::size_t change = 0; change < changes.size(); ++change) {
        std::vector<unsigned char> now;
        try {
            now = read(changes.index(change));
        } catch (const EInOutError&) {
            continue;  // no longer in the file: nothing of ours to put back
        }
        switch (changes.holds(change, now.data())) {
            case ChangeSet::Holds::HalfWritten:
                writeSpans(changes, change, changes.before(change));
                halfWritten.push_back(changes.index(change));
                break;
            case ChangeSet::Holds::After:
                ++holdingTheirChange;
                break;
            case ChangeSet::Holds::Before:
            case ChangeSet::Holds::Other:
                break;
        }
    }
    file_.Flush();
    history.setState(entry.name, ChangeSet::State::PutRight);
    if (!halfWritten.empty()) {
        const char* they = halfWritten.size() == 1 ? "it was" : "they were";
        notes.push_back(RecordsWere(halfWritten, fileName_) + " left half-written by " + stopped +
                        "; " + they + " put back as " + they + " before that " + noun);
    }
    if (holdingTheirChange > 0) {
        notes.push_back(stopped + " had written " + std::to_string(holdingTheirChange) +
                        " of its " + std::to_string(changes.size()) + " records of " + fileName_ +
                        "; they keep their changes");
    }
}

// The span of the changes read again a block at a time, whatever lies between them: the
// reads grow with the span, not with the number of runs of neighbours in it.
void RecordWrites::checkUnchanged(const ChangeSet& changes) {
    constexpr std::int64_t kRecordsPerRead = 8192;
    const std::size_t size = changes.recordSize();
    const std::int64_t first = changes.index(0);
    const std::int64_t end = std::int64_t{changes.index(changes.size() - 1)} + 1;
    std::vector<unsigned char> block(
        static_cast<std::size_t>(std::min(end - first, kRecordsPerRead)) * size);
    file_.SeekRecord(IndexOf(static_cast<std::uint32_t>(first)));
    std::size_t change = 0;
    for (std::int64_t start = first; start < end; start += kRecordsPerRead) {
        const auto wanted = static_cast<std::size_t>(std::min(end - start, kRecordsPerRead));
        const std::size_t got = file_.ReadRecords(block.data(), wanted);
        for (; change < changes.size() && changes.index(change) < start + kRecordsPerRead;
             ++change) {
            const auto at = static_cast<std::size_t>(changes.index(change) - start);
            if (at >= got ||
                std::memcmp(block.data() + at * size, changes.before(change), size) != 0) {
                throw Exception(RecordsText({changes.index(change)}) + " of " + fileName_ +
                                " has changed since it was read; nothing was written");
            }
        }
    }
}

std::vector<unsigned char> RecordWrites::read(std::uint32_t index) {
    std::vector<unsigned char> record(file_.recordSize());
    file_.SeekRecord(IndexOf(index));
    file_.ReadNext(record.data());
    return record;
}

// `bytes` is a whole record, as before or as after: only its bytes of the fields that the
// change changes are written.
void RecordWrites::writeSpans(const ChangeSet& changes, std::size_t change,
                              const unsigned char* bytes) {
    for (const ChangeSet::Span& span : changes.spans(change)) {
        file_.WriteFields(IndexOf(changes.index(change)), span.offset, bytes + span.offset,
                          span.length);
    }
}

// A record is put back only where it still holds what was written to it, byte for byte (or
// part of it, cut short): a record that another program changed since keeps that program's
// change. When a record cannot be put back (the disk fails again), the change-set stays
// pending, and the next of our programs to open the folder finishes the work.
std::vector<std::uint32_t> RecordWrites::putBack(const ChangeSet& changes, std::size_t count,
                                                 History& history, const std::string& name,
                                                 const std::string& cause) {
    std::vector<std::uint32_t> changedSince;
    std::vector<std::uint32_t> notPutBack;
    for (std::size_t change = 0; change < count; ++change) {
        try {
            const std::vector<unsigned char> now = read(changes.index(change));
            switch (changes.holds(change, now.data())) {
                case ChangeSet::Holds::After:
                case ChangeSet::Holds::HalfWritten:
                    writeSpans(changes, change, changes.before(change));
                    break;
                case ChangeSet::Holds::Other:
                    changedSince.push_back(changes.index(change));
                    break;
                case ChangeSet::Holds::Before:
                    break;
            }
        } catch (const EInOutError&) {
            // A put-back cut short as the write was (no room past a point) has put back the
            // bytes that write reached: the record may be whole again all the same.
            if (!holdsBefore(changes, change)) {
                notPutBack.push_back(changes.index(change));
            }
        }
    }
    try {
        file_.Flush();
    } catch (const EInOutError&) {
        if (notPutBack.empty() && count > 0) {
            notPutBack.push_back(changes.index(0));
        }
    }
    if (!notPutBack.empty()) {
        throw EPartlyWritten(cause, fileName_, notPutBack);
    }
    if (changedSince.empty()) {
        history.drop(name);
    } else {
        history.setState(name, ChangeSet::State::PutRight);
    }
    return changedSince;
}

bool RecordWrites::holdsBefore(const ChangeSet& changes, std::size_t change) noexcept {
    try {
        return changes.holds(change, read(changes.index(change)).data()) ==
               ChangeSet::Holds::Before;
    } catch (const EInOutError&) {
        return false;
    }
}

// `cause` ends in its separator: "interrupted: ".
std::string RecordWrites::stoppedText(const std::string& cause,
                                      const std::vector<std::uint32_t>& kept) const {
    if (kept.empty()) {
        return cause + "nothing was written";
    }
    const bool one = kept.size() == 1;
    return cause + "what was written was put back, except " + RecordsText(kept) + " of " +
           fileName_ + ", which another program changed since: " + (one ? "it is" : "they are") +
           " left as that program left " + (one ? "it" : "them");
}

}  // namespace stadedit
