#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/change_set.h"
#include "datafiles/file_identity.h"

namespace stadedit {

// The history of our writes to one data folder: a change-set for each save, import and undo,
// kept in the user's state folder (see StateFolder), never in the data folder itself. It is
// written in the order of a rollback journal: the change-set flushed to the disk before the
// first byte of the game's file changes, marked complete once the last is on the disk. The
// newest are kept, a bounded number and size; a change-set that cannot be read back whole is
// set aside and never trusted.
class History {
public:
    // How much is kept: so many change-sets a data folder, so many bytes for all folders.
    static constexpr std::size_t kMostPerFolder = 100;
    static constexpr std::uintmax_t kMostBytes = 200u << 20;

    // The data folder is known by its identity, so that another spelling of it (a relative
    // path, a Wine drive letter, another case) has the same history.
    explicit History(const FileIdentity& folder);

    struct Entry {
        std::string name;
        ChangeSet changes;
    };

    // The folder's change-sets, newest first: all of them, or those a stopped program left
    // unfinished. A damaged one is set aside and said in `notes`.
    std::vector<Entry> all(std::vector<std::string>& notes) const;
    std::vector<Entry> unfinished(std::vector<std::string>& notes) const;

    // Keeps `changes` as pending, on the disk, before anything of the game's file is written;
    // returns its name. Raises Exception saying why when it cannot, and then nothing may be
    // written.
    std::string begin(const ChangeSet& changes);
    // The change-set `name` now stands as `state`; once finished, the oldest are dropped
    // beyond the bounds.
    void setState(const std::string& name, ChangeSet::State state);
    // None when it is gone.
    std::optional<ChangeSet::State> stateOf(const std::string& name) const;
    // The change-set `name` replaced by `changes`, in the state `changes` has, on the disk:
    // what is left of it once put right.
    void rewrite(const std::string& name, const ChangeSet& changes);
    // A change-set whose every write was put back: nothing of it is left in the game's file.
    void drop(const std::string& name) noexcept;

private:
    struct Named {
        std::string name;
        ChangeSet::State state;
    };

    std::vector<Named> names() const;
    std::filesystem::path pathOf(const std::string& name, ChangeSet::State state) const;
    std::vector<Entry> read(std::vector<std::string>& notes, bool unfinishedOnly) const;
    void dropOldest() const;
    void removeHalfMade() const;

    std::filesystem::path folder_;
};

}  // namespace stadedit
