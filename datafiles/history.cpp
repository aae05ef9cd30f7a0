#include "datafiles/history.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include "datafiles/exception.h"
#include "datafiles/history_files.h"

namespace stadedit {

namespace {

constexpr std::string_view kExtension = ".changeset";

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
    return std::string(time) + "-" + Hex(random()).substr(8) + std::string(kExtension);
}

std::string ReadFile(const std::filesystem::path& path, std::size_t most) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw EDamagedChangeSet("it cannot be read");
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::string bytes(std::min<std::uintmax_t>(error ? 0 : size, most), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        throw EDamagedChangeSet("it cannot be read");
    }
    return bytes;
}

bool IsChangeSet(const std::filesystem::path& path) {
    return path.extension() == kExtension;
}

// The state byte alone: enough to tell a pending change-set without reading its records.
std::optional<ChangeSet::State> StateOf(const std::filesystem::path& path) {
    try {
        const std::string head = ReadFile(path, ChangeSet::kStateOffset + 1);
        if (head.size() <= ChangeSet::kStateOffset) {
            return std::nullopt;
        }
        return static_cast<ChangeSet::State>(head[ChangeSet::kStateOffset]);
    } catch (const EDamagedChangeSet&) {
        return std::nullopt;
    }
}

bool Finished(const std::filesystem::path& path) {
    const auto state = StateOf(path);
    return state == ChangeSet::State::Complete || state == ChangeSet::State::PutRight;
}

std::filesystem::path HistoryRoot() {
    return StateFolder() / "history";
}

}  // namespace

History::History(const FileIdentity& folder)
    : folder_(Hex(folder.device) + "-" + Hex(folder.inode)) {}

std::filesystem::path History::pathOf(const std::string& name) const {
    return HistoryRoot() / folder_ / name;
}

// Newest first. A folder that is not there has no history; a change-set left half-made by a
// program stopped while it wrote one (it is written under another name, then renamed) was
// never begun: nothing of the game's was written after it, so it is removed unread.
std::vector<std::string> History::names() const {
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path folder = HistoryRoot() / folder_;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (IsChangeSet(path)) {
            names.push_back(path.filename().string());
        } else if (path.extension() == ".partial") {
            std::filesystem::remove(path, error);
            error.clear();
        }
    }
    std::sort(names.rbegin(), names.rend());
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
    std::vector<std::string> found;
    try {
        found = names();
    } catch (const Exception&) {
        return entries;  // no home folder: no history to read
    }
    for (const std::string& name : found) {
        const std::filesystem::path path = pathOf(name);
        if (const auto state = StateOf(path);
            unfinishedOnly && state &&
            (*state == ChangeSet::State::Complete || *state == ChangeSet::State::PutRight)) {
            continue;
        }
        try {
            ChangeSet changes = ChangeSet::Parse(ReadFile(path, std::string::npos));
            if (unfinishedOnly && !changes.unfinished()) {
                continue;
            }
            entries.push_back({name, std::move(changes)});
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
        WriteDurably(folder / name, changes.serialize());
        return name;
    } catch (const std::filesystem::filesystem_error& failure) {
        throw Exception("the history of changes could not be written: " + failure.path1().string() +
                        ": " + failure.code().message() + "; nothing was written");
    } catch (const std::exception& failure) {
        throw Exception(std::string("the history of changes could not be written: ") +
                        failure.what() + "; nothing was written");
    }
}

void History::rewrite(const std::string& name, const ChangeSet& changes) {
    WriteDurably(pathOf(name), changes.serialize());
    dropOldest();
}

void History::setState(const std::string& name, ChangeSet::State state) {
    OverwriteByteDurably(pathOf(name), ChangeSet::kStateOffset, static_cast<char>(state));
    if (state == ChangeSet::State::Complete || state == ChangeSet::State::PutRight) {
        dropOldest();
    }
}

std::optional<ChangeSet::State> History::stateOf(const std::string& name) const {
    return StateOf(pathOf(name));
}

void History::drop(const std::string& name) noexcept {
    std::error_code error;
    std::filesystem::remove(pathOf(name), error);
}

// An unfinished change-set is never dropped: it is what puts a stopped write right. Nor is the
// newest of all, however large: it is the one a user most likely undoes.
void History::dropOldest() const {
    std::error_code error;
    const std::vector<std::string> mine = names();
    std::size_t kept = 0;
    for (const std::string& name : mine) {
        const std::filesystem::path path = pathOf(name);
        if (++kept > kMostPerFolder && Finished(path)) {
            std::filesystem::remove(path, error);
        }
    }
    struct Kept {
        std::string name;
        std::filesystem::path path;
        std::uintmax_t size;
    };
    std::vector<Kept> everything;
    std::uintmax_t total = 0;
    const std::filesystem::path root = HistoryRoot();
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && IsChangeSet(it->path())) {
            const std::uintmax_t size = it->file_size(error);
            everything.push_back({it->path().filename().string(), it->path(), size});
            total += size;
        }
    }
    std::sort(everything.begin(), everything.end(),
              [](const Kept& a, const Kept& b) { return a.name < b.name; });
    for (std::size_t i = 0; total > kMostBytes && i + 1 < everything.size(); ++i) {
        if (Finished(everything[i].path) && std::filesystem::remove(everything[i].path, error)) {
            total -= everything[i].size;
        }
    }
}

}  // namespace stadedit
