#include "datafiles/record_writes.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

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
    // The records whose writes may have begun: the last run of them may hold part of its
    // change.
    std::size_t begun = 0;
    try {
        while (begun < changes.size()) {
            if (stopRequested()) {
                const auto kept = putBack(changes, begun, history, name, "interrupted");
                throw EWritesInterrupted(stoppedText("interrupted: ", kept));
            }
            const std::size_t start = begun;
            const std::size_t end = runEnd(changes, start);
            std::vector<unsigned char> run = readRun(changes, start, end);
            if (const auto changed = firstChanged(changes, start, end, run)) {
                const std::string cause =
                    RecordsText({*changed}) + " of " + fileName_ + " has changed since it was read";
                const auto kept = putBack(changes, start, history, name, cause);
                throw Exception(stoppedText(cause + "; ", kept));
            }
            begun = end;
            writeRun(changes, start, end, run);
        }
        file_.Flush();
    } catch (const EInOutError& failure) {
        const auto kept = putBack(changes, begun, history, name, failure.what());
        throw Exception(stoppedText(failure.what() + std::string("; "), kept));
    }
    history.setState(name, ChangeSet::State::Complete);
}

// Neighbouring records are read again and written by one call each way, as many as fit
// kMostRunBytes: the system's time is per call, so an import of every record costs a few
// hundred calls, not two for each record. The bytes between the fields that change are
// written back as they were read just before, in the same instant.
std::size_t RecordWrites::runEnd(const ChangeSet& changes, std::size_t start) const {
    const std::size_t most = std::max<std::size_t>(1, kMostRunBytes / changes.recordSize());
    std::size_t end = start + 1;
    while (end < changes.size() && end - start < most &&
           changes.index(end) == changes.index(end - 1) + 1) {
        ++end;
    }
    return end;
}

std::vector<unsigned char> RecordWrites::readRun(const ChangeSet& changes, std::size_t start,
                                                 std::size_t end) {
    std::vector<unsigned char> run((end - start) * changes.recordSize());
    if (file_.ReadRecordsAt(IndexOf(changes.index(start)), run.data(), end - start) < end - start) {
        throw EInOutError(IoCode::ReadBeyondEnd);
    }
    return run;
}

std::optional<std::uint32_t> RecordWrites::firstChanged(const ChangeSet& changes, std::size_t start,
                                                        std::size_t end,
                                                        const std::vector<unsigned char>& run) {
    const std::size_t size = changes.recordSize();
    for (std::size_t change = start; change < end; ++change) {
        if (std::memcmp(run.data() + (change - start) * size, changes.before(change), size) != 0) {
            return changes.index(change);
        }
    }
    return std::nullopt;
}

// `run` holds the records of changes `start` to `end` as just read; their changed fields are
// put in and the bytes from the first to the last written.
void RecordWrites::writeRun(const ChangeSet& changes, std::size_t start, std::size_t end,
                            std::vector<unsigned char>& run) {
    const std::size_t size = changes.recordSize();
    std::size_t from = run.size();
    std::size_t to = 0;
    for (std::size_t change = start; change < end; ++change) {
        const std::size_t at = (change - start) * size;
        for (const ChangeSet::Span& span : changes.spans(change)) {
            std::memcpy(run.data() + at + span.offset, changes.after(change) + span.offset,
                        span.length);
            from = std::min(from, at + span.offset);
            to = std::max(to, at + span.offset + span.length);
        }
    }
    if (from < to) {
        file_.WriteBytesAt(IndexOf(changes.index(start)), from, run.data() + from, to - from);
    }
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
    const auto state = history.stateOf(entry.name);
    if (state != ChangeSet::State::Pending && state != ChangeSet::State::PuttingBack) {
        return;
    }
    // A program stopped while it put back its writes is finished by putting back the rest; one
    // stopped while it wrote, by putting back only what it left half written, so that the
    // same import run again completes it.
    const bool puttingBack = state == ChangeSet::State::PuttingBack;
    const std::string noun = NounOf(changes.about());
    const std::string stopped = WithArticle(noun) + " that was stopped";
    if (file_.identity() != changes.about().file) {
        notes.push_back(fileName_ + " was put in place of the one that " + stopped +
                        " was writing; nothing of it was put back");
        history.setState(entry.name, ChangeSet::State::PutRight);
        return;
    }
    ChangeSet::About about = changes.about();
    ChangeSet written(std::move(about), changes.recordSize());
    written.setState(ChangeSet::State::PutRight);
    std::vector<std::uint32_t> halfWritten;
    std::vector<std::uint32_t> putBack;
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
                if (puttingBack) {
                    writeSpans(changes, change, changes.before(change));
                    putBack.push_back(changes.index(change));
                } else {
                    written.add(changes.index(change), changes.before(change),
                                changes.after(change));
                }
                break;
            case ChangeSet::Holds::Before:
            case ChangeSet::Holds::Other:
                break;
        }
    }
    file_.Flush();
    // What is left in the history is what the file holds of it: the records written whole,
    // which an undo may take back and a run again finds done, and none it never reached.
    if (written.empty()) {
        history.drop(entry.name);
    } else {
        history.rewrite(entry.name, written);
    }
    if (!halfWritten.empty()) {
        const char* they = halfWritten.size() == 1 ? "it was" : "they were";
        notes.push_back(RecordsWere(halfWritten, fileName_) + " left half-written by " + stopped +
                        "; " + they + " put back as " + they + " before that " + noun);
    }
    if (!putBack.empty()) {
        notes.push_back(RecordsWere(putBack, fileName_) + " put back as " +
                        (putBack.size() == 1 ? "it was" : "they were") + " before " + stopped);
    }
    if (!written.empty()) {
        notes.push_back(stopped + " had written " + std::to_string(written.size()) + " of its " +
                        std::to_string(changes.size()) + " records of " + fileName_ +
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
        file_.WriteBytesAt(IndexOf(changes.index(change)), span.offset, bytes + span.offset,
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
    // Marked first, so that a program stopped while it puts back is finished by the next one
    // the same way. A history that cannot take the mark does not keep the put-back from being
    // made.
    try {
        history.setState(name, ChangeSet::State::PuttingBack);
    } catch (const Exception&) {
    }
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
    // Nothing of ours is left to undo: the records another program changed since are that
    // program's now.
    history.drop(name);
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
