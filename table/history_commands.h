#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "datafiles/data_folder.h"
#include "table/table_import.h"

namespace stadedit {

// The history of our writes to a data folder, for the user: each save, import and undo listed,
// newest first, with its changes; and any of them undone while its records still hold what it
// wrote. An undo is written as an import is (the question, the lock, the records read again,
// Ctrl+C), and is a change-set of its own, which can be undone in turn.
class HistoryCommands {
public:
    // The folder as the game writes paths (see LinuxPathOf), in Windows-1252.
    explicit HistoryCommands(const std::string& folder);

    // Told on `problems`: what a stopped program left and was put right, and damaged
    // change-sets set aside.
    void PutRightStopped(std::ostream& problems);
    // Every change-set of the folder, newest first, numbered from 1 as undo takes them.
    // Returns the program's exit status.
    int List(std::ostream& out, std::ostream& problems);
    // Undoes change-set `number` (1: the newest). Nothing is undone when any of its records
    // has changed since it was written: those are named. Returns the program's exit status.
    int Undo(std::size_t number, const ImportOptions& options, std::ostream& out,
             std::ostream& problems);
    // Whether the undo wrote its changes: what its report on `out` said, for when that report
    // could not be written.
    bool wroteChanges() const { return wrote_; }

private:
    DataFolder Folder{"stadium-table"};
    bool wrote_ = false;
};

}  // namespace stadedit
