#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/exception.h"
#include "datafiles/file_identity.h"
#include "datafiles/record_changes.h"

namespace stadedit {

// A change-set of the history that cannot be read back as it was written: a torn or altered
// file, which is never trusted.
class EDamagedChangeSet : public Exception {
public:
    using Exception::Exception;
};

// What one write of ours (a save, an import, an undo) changes in one of the game's files:
// each record written, with its bytes before and after. It is kept in the history before the
// first byte of the file changes, so that a write cut short can be put back and a finished one
// undone.
class ChangeSet {
public:
    // Where a change-set stands in the history, which keeps it (see History). Pending from
    // before the first byte of the game's file is written until the last is on the disk;
    // putting back while what was written is being put back, after a stop. Either found later
    // belongs to a program that was stopped (killed, a power cut), and is put right by the
    // next: a pending one by putting back each record left half written, one being put back
    // by putting back each record it wrote.
    enum class State : char { Pending = 'P', PuttingBack = 'B', Complete = 'C', PutRight = 'R' };
    bool unfinished() const { return state_ == State::Pending || state_ == State::PuttingBack; }

    struct About {
        std::int64_t time = 0;   // seconds since 1970, UTC
        std::string program;     // "stadium-table", "Stadedit"
        std::string action;      // "save", "import", "import-clubs", "undo"
        std::string folderText;  // the data folder as typed
        std::string fileName;    // the file written: "stadium.dat" or "club.dat"
        FileIdentity folder;
        FileIdentity file;  // the file written
        // stadium.dat, city.dat and club.dat as they were then.
        std::array<FileIdentity, 3> files;
        std::string undoes;  // for an undo, the change-set it undid
    };

    // What a record holds now, judged over the fields that the change-set changes in it.
    enum class Holds {
        Before,       // none of its changes: as before the write
        After,        // all of them
        HalfWritten,  // some bytes as before, the rest as after: a write that was cut short
        Other,        // bytes that are neither: another program changed it since
    };

    // A run of whole fields that differ, in bytes from the record's start.
    struct Span {
        std::size_t offset;
        std::size_t length;
    };

    ChangeSet(About about, std::uint32_t recordSize);
    // The records of a bulk edit, taken over rather than copied: an import of every record
    // holds them once. Each is changed by its edit.
    ChangeSet(About about, RecordChanges records);

    // `before` and `after` are record `index`, whole. A record whose bytes stay as they are is
    // no change: nothing is written to it, and nothing is kept of it.
    void add(std::uint32_t index, const void* before, const void* after);
    // A write goes in record order.
    void sortByRecord();

    const About& about() const { return about_; }
    std::uint32_t recordSize() const { return recordSize_; }
    State state() const { return state_; }
    void setState(State state) { state_ = state; }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.size() == 0; }
    std::uint32_t index(std::size_t change) const { return records_.index(change); }
    // In record order once sorted; a change-set is kept sorted.
    const std::vector<std::uint32_t>& indexes() const { return records_.indexes(); }
    const unsigned char* before(std::size_t change) const { return records_.read(change); }
    const unsigned char* after(std::size_t change) const { return records_.edited(change); }
    // The fields of `change` that differ, neighbours joined: what its write writes.
    std::vector<Span> spans(std::size_t change) const;
    Holds holds(std::size_t change, const void* record) const;

    // All but the state.
    std::string serialize() const;
    // Raises EDamagedChangeSet for anything that is not a change-set written whole; the state
    // is pending until set.
    static ChangeSet Parse(std::string_view bytes);

private:
    About about_;
    std::uint32_t recordSize_;
    std::span<const std::uint16_t> fieldStarts_;
    State state_ = State::Pending;
    RecordChanges records_;
};

}  // namespace stadedit
