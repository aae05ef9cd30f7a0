#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/data_folder.h"
#include "datafiles/history.h"
#include "datafiles/history_files.h"

// The history that the tests' writes to a data folder leave in the state folder.
namespace stadedit::testing {

// A folder that a test makes may take the identity (device and inode) of one that an earlier
// test of the same program removed, and with it that folder's history: the tests that count
// the change-sets of a folder start its history empty.
inline void StartHistoryAfresh(const DataFolder& folder) {
    std::vector<std::string> notes;
    History history = folder.history();
    for (const History::Entry& entry : history.all(notes)) {
        history.drop(entry.name);
    }
}

// Where the change-set `name` of any folder's history is kept, whatever its state (the
// extension of its file); empty when it is nowhere.
inline std::filesystem::path PathOfChangeSet(const std::string& name) {
    std::error_code error;
    const std::filesystem::path root = StateFolder() / "history";
    for (std::filesystem::directory_iterator folder(root, error), end; !error && folder != end;
         folder.increment(error)) {
        for (const char* extension : {".pending", ".puttingback", ".changeset", ".putright"}) {
            const std::filesystem::path path = folder->path() / (name + extension);
            if (std::filesystem::exists(path, error)) {
                return path;
            }
        }
    }
    return {};
}

}  // namespace stadedit::testing
