#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/change_set.h"
#include "datafiles/history.h"
#include "datafiles/record_file.h"

namespace stadedit {

// Writes a change-set into one open record file, and puts one back: the one path by which the
// editor and the table tool change the game's files, whatever their records.
//
// The order is a rollback journal's. Every record is checked before anything is written, so
// that a change-set goes in whole or not at all; the change-set is then kept in the history, on
// the disk, before the first byte of the file changes; each record is read again just before
// its own write (a run of neighbours by one read, then one write), and only from the first
// field that changes to the last, so that a byte another program (the game) wrote elsewhere
// in the file meanwhile is kept; the file is flushed after the last write, and then the
// change-set is marked complete. A program stopped at any instant (killed, a power cut) leaves
// a pending change-set, from which the next one puts right a record left half written.
// The records are locked against our other programs from the first check to the end.
class RecordWrites {
public:
    // `fileName` names the file in every message: "stadium.dat".
    RecordWrites(TRecordFile& file, std::string fileName)
        : file_(file), fileName_(std::move(fileName)) {}

    // Writes `changes`, whose records were read as their befores. `stopRequested` is asked
    // before each run of neighbours; when it answers yes, or a record changed since it was
    // checked, or a write fails, what was written is put back (see putBack) and the exception
    // says so: EWritesInterrupted for a stop. A put-back that fails raises EPartlyWritten, and
    // leaves the change-set to the next program to finish.
    void write(ChangeSet& changes, History& history, const std::function<bool()>& stopRequested);

    // A change-set that a stopped program left unfinished: each record that holds part of its
    // change (a write cut short) is put back as it was before, and so is every record written
    // when the program was putting back; the change-set is left holding what the file holds
    // of it. What was done is said in `notes`, in words a player understands. A change-set
    // whose records another of our programs holds locked is that program's, still running, and
    // is left alone.
    void putRight(History& history, const History::Entry& entry, std::vector<std::string>& notes);

private:
    // Neighbours read again and written by one call each way, up to so many bytes.
    static constexpr std::size_t kMostRunBytes = 1 << 16;

    void checkUnchanged(const ChangeSet& changes);
    std::size_t runEnd(const ChangeSet& changes, std::size_t start) const;
    std::vector<unsigned char> readRun(const ChangeSet& changes, std::size_t start,
                                       std::size_t end);
    // The first record of the run that no longer holds its before, if any.
    static std::optional<std::uint32_t> firstChanged(const ChangeSet& changes, std::size_t start,
                                                     std::size_t end,
                                                     const std::vector<unsigned char>& run);
    void writeRun(const ChangeSet& changes, std::size_t start, std::size_t end,
                  std::vector<unsigned char>& run);
    std::vector<unsigned char> read(std::uint32_t index);
    void writeSpans(const ChangeSet& changes, std::size_t change, const unsigned char* bytes);
    // The first `count` records of `changes` put back where they still hold what was written
    // to them; those another program changed since are left as it left them and returned.
    std::vector<std::uint32_t> putBack(const ChangeSet& changes, std::size_t count,
                                       History& history, const std::string& name,
                                       const std::string& cause);
    bool holdsBefore(const ChangeSet& changes, std::size_t change) noexcept;
    std::string stoppedText(const std::string& cause, const std::vector<std::uint32_t>& kept) const;

    TRecordFile& file_;
    const std::string fileName_;
};

}  // namespace stadedit
