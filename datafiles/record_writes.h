#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "datafiles/record_file.h"

namespace stadedit {

// Writes over records of one open record file, each only where it still holds what was read,
// and the way back when a write fails: the one path by which the editor and the table tool
// change a file, whatever its records.
template <typename Record>
class RecordWrites {
public:
    // `fileName` names the file in every message: "stadium.dat".
    RecordWrites(TRecordFile& file, std::string fileName)
        : file_(file), fileName_(std::move(fileName)) {}

    // What a record holds once a put-back of it failed.
    enum class Left { AsRead, AsEdited, HalfWritten };

    Record read(std::int64_t index);
    void write(std::int64_t index, const Record& record);
    // Writing the record as read again, after a write of it failed. False when that write
    // fails too.
    bool putBack(std::int64_t index, const Record& read) noexcept;
    Left leftAs(std::int64_t index, const Record& read, const Record& edited) noexcept;

    // Writes the `changed` records (each once at most) of `records`, the file as read whole
    // and edited, provided each of those records still holds the bytes it read: otherwise
    // nothing is written. The span from the first changed record to the last is locked
    // against our other programs from the check to the end of the writes. `changed` is put
    // in record order; it answers `size()`, `index(i)` and `read(i, edited)`.
    //
    // Each record is written by a call of its own, so that a program stopped at any instant
    // (killed, or ended by a failing write) leaves every record either as read or as edited,
    // and the same edits run again complete the work. `stopRequested` is asked before each
    // record; when it answers yes, the records written are put back and EWritesInterrupted is
    // raised. A write that fails puts back the records already written. A put-back that fails
    // raises EPartlyWritten, which names what the file holds then.
    template <typename Changes>
    void writeChanged(std::span<const Record> records, Changes& changed,
                      const std::function<bool()>& stopRequested);

private:
    void seek(std::int64_t index);
    template <typename Changes>
    void checkUnchanged(std::span<const Record> records, const Changes& changed);
    template <typename Changes>
    void putBackWritten(std::span<const Record> records, const Changes& changed,
                        std::size_t written, const std::string& cause);

    TRecordFile& file_;
    const std::string fileName_;
};

}  // namespace stadedit
