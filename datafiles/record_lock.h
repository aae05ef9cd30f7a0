#pragma once

#include <cstdint>
#include <string>

#include "datafiles/exception.h"
#include "datafiles/record_file.h"

namespace stadedit {

// Our programs' write lock on a span of records, from reading them again until the writes
// end: without it, two of our programs could each read a record, both find it as they left
// it, and the second write would undo the first. One lock over the whole span, however
// scattered the records in it: the locks stand on bytes past the data (see TRecordFile), so a
// wide one keeps no reader and no game out, and a lock per record would cost the system time
// that grows with the locks already held.
class RecordLock {
public:
    // `fileName` names the file in the refusal: "stadium.dat".
    RecordLock(TRecordFile& file, const std::string& fileName, std::int64_t first,
               std::uint64_t count)
        : file_(file), first_(first), count_(count) {
        if (!file_.LockRecords(first_, count_)) {
            throw Exception(fileName + " is being written by another program; try again");
        }
    }
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;
    ~RecordLock() { file_.UnlockRecords(first_, count_); }

private:
    TRecordFile& file_;
    std::int64_t first_;
    std::uint64_t count_;
};

}  // namespace stadedit
