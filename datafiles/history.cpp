#include "datafiles/history.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

#include "datafiles/exception.h"
#include "datafiles/history_files.h"

namespace stadedit {

namespace {

// A change-set's state is its file's extension: a stopped write is found by listing the
// folder, without opening a file, and a change of state is a rename, which no power cut tears.
struct StateName {
    ChangeSet::State state;
    std::string_view extension;
};
constexpr StateName kStateNames[] = {
    {ChangeSet::State::Pending, ".pending"},
    {ChangeSet::State::PuttingBack, ".puttingback"},
    {ChangeSet::State::Complete, ".changeset"},
    {ChangeSet::State::PutRight, ".putright"},
};

std::string_view ExtensionOf(ChangeSet::State state) {
    for (const StateName& named : kStateNames) {
        if (named.state == state) {
            return named.extension;
        }
    }
    return {};
}

std::optional<ChangeSet::State> StateNamed(const std::filesystem::path& extension) {
    for (const StateName& named : kStateNames) {
        if (extension == named.extension) {
            return named.state;
        }
    }
    return std::nullopt;
}

bool IsFinished(ChangeSet::State state) {
    return state == ChangeSet::State::Complete || state == ChangeSet::State::PutRight;
}

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Names sort as the change-sets were made: the time in nanoseconds, of a fixed width, then a
// random part, so that two programs at the same instant never take one name.
std::string NewName() {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    char time[21];
    std::snprintf(time, sizeof time, "%020lld", static_cast<long long>(now));
    std::random_device random;
    return std::string(time) + "-" + Hex(random()).substr(8);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!in || error) {
        throw EDamagedChangeSet("it cannot be read");
    }
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        throw EDamagedChangeSet("it cannot be read");
    }
    return bytes;
}

std::filesystem::path HistoryRoot() {
    return StateFolder() / "history";
}

// The bound on all folders' change-sets together is kept by the first write of each process:
// it takes a walk through every folder's history, which a session that saves again and again
// would otherwise repeat at every save; the bound of each folder's own is kept at every write.
bool AllFoldersBounded = false;

}  // namespace

History::History(const FileIdentity& folder)
    : folder_(Hex(folder.device) + "-" + Hex(folder.inode)) {}

std::filesystem::path History::pathOf(const std::string& name, ChangeSet::State state) const {
    return HistoryRoot() / folder_ / (name + std::string(ExtensionOf(state)));
}

// Newest first. A folder that is not there has no history. A name under two states (a
// program stopped between writing the finished one and removing the other) is the finished
// one.
std::vector<History::Named> History::names() const {
    std::vector<Named> names;
    std::error_code error;
    const std::filesystem::path folder = HistoryRoot() / folder_;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (const auto state = StateNamed(path.extension())) {
            names.push_back({path.stem().string(), *state});
        }
    }
    std::sort(names.begin(), names.end(), [](const Named& a, const Named& b) {
        return a.name != b.name ? a.name > b.name : IsFinished(a.state) > IsFinished(b.state);
    });
    const auto twice = std::unique(names.begin(), names.end(),
                                   [](const Named& a, const Named& b) { return a.name == b.name; });
    for (auto it = twice; it != names.end(); ++it) {
        std::filesystem::remove(pathOf(it->name, it->state), error);
    }
    names.erase(twice, names.end());
    return names;
}

std::vector<History::Entry> History::all(std::vector<std::string>& notes) const {
    return read(notes, false);
}

std::vector<History::Entry> History::unfinished(std::vector<std::string>& notes) const {
    return read(notes, true);
}

std::vector<History::Entry> History::read(std::vector<std::string>& notes,
                                          bool unfinishedOnly) const {
    std::vector<Entry> entries;
    std::vector<Named> found;
    try {
        found = names();
    } catch (const Exception&) {
        return entries;  // no home folder: no history to read
    }
    for (const Named& named : found) {
        if (unfinishedOnly && IsFinished(named.state)) {
            continue;
        }
        const std::filesystem::path path = pathOf(named.name, named.state);
        try {
            ChangeSet changes = ChangeSet::Parse(ReadFile(path));
            changes.setState(named.state);
            entries.push_back({named.name, std::move(changes)});
        } catch (const EDamagedChangeSet& damaged) {
            std::filesystem::path aside = path;
            aside += ".damaged";
            std::error_code error;
            std::filesystem::rename(path, aside, error);
            notes.push_back("the history's change-set " + path.string() + " is damaged (" +
                            damaged.what() + "), so it is not used; " +
                            (error ? "it could not be set aside: " + error.message()
                                   : "it was set aside as " + aside.filename().string()));
        }
    }
    return entries;
}

std::string History::begin(const ChangeSet& changes) {
    try {
        const std::filesystem::path folder = HistoryRoot() / folder_;
        std::filesystem::create_directories(folder);
        const std::string name = NewName();
        WriteDurably(pathOf(name, ChangeSet::State::Pending), changes.serialize());
        return name;
    } catch (const std::filesystem::filesystem_error& failure) {
        throw Exception("the history of changes could not be written: " + failure.path1().string() +
                        ": " + failure.code().message() + "; nothing was written");
    } catch (const std::exception& failure) {
        throw Exception(std::string("the history of changes could not be written: ") +
                        failure.what() + "; nothing was written");
    }
}

// Written whole under its new state before the old one goes, so that one of the two is there
// whatever instant a program is stopped at.
void History::rewrite(const std::string& name, const ChangeSet& changes) {
    const auto was = stateOf(name);
    WriteDurably(pathOf(name, changes.state()), changes.serialize());
    if (was && *was != changes.state()) {
        std::error_code error;
        std::filesystem::remove(pathOf(name, *was), error);
    }
    dropOldest();
}

// Only a change-set being put back must stay so through a power cut: the next program
// finishes the put-back. One marked complete that a power cut leaves pending is put right as
// a write stopped after its last record: every record keeps its change.
void History::setState(const std::string& name, ChangeSet::State state) {
    const auto was = stateOf(name);
    if (!was) {
        return;
    }
    if (state == ChangeSet::State::PuttingBack) {
        RenameDurably(pathOf(name, *was), pathOf(name, state));
    } else {
        // A mark that cannot be made leaves the change-set as it was, which the next program
        // puts right as it would after a power cut.
        std::error_code error;
        std::filesystem::rename(pathOf(name, *was), pathOf(name, state), error);
    }
    if (IsFinished(state)) {
        dropOldest();
    }
}

std::optional<ChangeSet::State> History::stateOf(const std::string& name) const {
    std::error_code error;
    for (const StateName& named : kStateNames) {
        if (std::filesystem::exists(pathOf(name, named.state), error)) {
            return named.state;
        }
    }
    return std::nullopt;
}

void History::drop(const std::string& name) noexcept {
    std::error_code error;
    for (const StateName& named : kStateNames) {
        std::filesystem::remove(pathOf(name, named.state), error);
    }
}

// A change-set left half-made by a program stopped while it wrote one (it is written under
// another name, then renamed) was never begun: nothing of the game's was written after it.
// One that another program is writing now is not half-made, so only those older than any
// write takes are removed.
void History::removeHalfMade() const {
    constexpr auto kOlderThanAnyWrite = std::chrono::hours(1);
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (std::filesystem::directory_iterator it(HistoryRoot() / folder_, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->path().extension() == ".partial" &&
            now - it->last_write_time(ignored) > kOlderThanAnyWrite) {
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

// An unfinished change-set is never dropped: it is what puts a stopped write right. Nor is the
// newest of all, however large: it is the one a user most likely undoes.
void History::dropOldest() const {
    std::error_code error;
    std::size_t kept = 0;
    for (const Named& named : names()) {
        if (++kept > kMostPerFolder && IsFinished(named.state)) {
            std::filesystem::remove(pathOf(named.name, named.state), error);
        }
    }
    removeHalfMade();
    if (AllFoldersBounded) {
        return;
    }
    AllFoldersBounded = true;
    struct Kept {
        std::string name;
        std::filesystem::path path;
        std::uintmax_t size;
    };
    std::vector<Kept> finished;
    std::uintmax_t total = 0;
    const std::filesystem::path root = HistoryRoot();
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        const auto state = StateNamed(it->path().extension());
        if (!state || !it->is_regular_file(error)) {
            continue;
        }
        const std::uintmax_t size = it->file_size(error);
        total += size;
        if (IsFinished(*state)) {
            finished.push_back({it->path().stem().string(), it->path(), size});
        }
    }
    std::sort(finished.begin(), finished.end(),
              [](const Kept& a, const Kept& b) { return a.name < b.name; });
    for (std::size_t i = 0; total > kMostBytes && i + 1 < finished.size(); ++i) {
        if (std::filesystem::remove(finished[i].path, error)) {
            total -= finished[i].size;
        }
    }
}

}  // namespace stadedit
