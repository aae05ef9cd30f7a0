/*
 * Turns a game path into a Linux one in two stages: the whole text becomes UTF-8 with "/"
 * separators, then a starting point (a drive's folder, the root or nothing) is extended name by
 * name. Each name is looked up inside the part already found, so a folder whose case was corrected
 * is the one searched for the next name. Nothing is cached: each call reads the environment and
 * the disk again.
 */
#include "datafiles/game_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "datafiles/windows1252.h"

namespace stadedit {

namespace {

std::string WinePrefix() {
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix != nullptr && *prefix != '\0') {
        return prefix;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.wine";
}

bool IsDriveLetter(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
}

std::vector<std::string> NamesOf(std::string_view path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // Empty names are dropped: "a//b/" gives "a" and "b". The last name ends at the path's size,
    // which moves start past it and ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            names.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

std::string Join(const std::string& folder, const std::string& name) {
    // Keeps a relative path relative: a "/" put before its first name would lead to the root.
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool Exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow a link in the last name, so a link with a missing target still counts
    // as there.
    return ::lstat(path.c_str(), &info) == 0;
}

// Full Unicode case folding, as the game's platform compares names: "Müller" and "MÜLLER",
// "Straße" and "STRASSE" are one name.
std::string Folded(const std::string& name) {
    std::string folded;
    icu::UnicodeString::fromUTF8(name).foldCase().toUTF8String(folded);
    return folded;
}

std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
    DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
    if (entries == nullptr) {
        return std::nullopt;
    }
    const std::string wanted = Folded(name);
    std::optional<std::string> first;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string candidate = entry->d_name;
        // Folders are listed in no set order, so the smallest name is kept: "STADIUM.DAT" wins
        // over "Stadium.dat", as "T" sorts before "t".
        if (candidate != "." && candidate != ".." && Folded(candidate) == wanted &&
            (!first || candidate < *first)) {
            first = candidate;
        }
    }
    ::closedir(entries);
    return first;
}

}  // namespace

std::string LinuxPathOf(std::string_view gamePath) {
    std::string path = Utf8FromWindows1252(gamePath);
    std::replace(path.begin(), path.end(), '\\', '/');

    std::string found;
    std::string_view rest = path;
    if (IsDriveLetter(path)) {
        const char letter = static_cast<char>(path[0] | 0x20);  // lower case
        found = WinePrefix() + "/dosdevices/" + letter + ":";
        rest.remove_prefix(2);
    } else if (path.starts_with('/')) {
        // A char, not the literal "/": GCC 12 warns falsely of overlapping copies
        // (-Wrestrict) when a literal is assigned here.
        found = '/';
    }

    const std::vector<std::string> names = NamesOf(rest);
    for (auto name = names.begin(); name != names.end(); ++name) {
        const std::string asWritten = Join(found, *name);
        // "." and ".." are taken as they stand, since FindIgnoringCase skips them.
        if (*name == "." || *name == ".." || Exists(asWritten)) {
            found = asWritten;
        } else if (const auto other = FindIgnoringCase(found, *name)) {
            found = Join(found, *other);
        } else {
            // Below a missing name nothing can be found, so the rest is added unsearched. This
            // loop leaves name at the end, and without the break the outer loop would step past
            // it.
            for (; name != names.end(); ++name) {
                found = Join(found, *name);
            }
            break;
        }
    }
    return found;
}

}  // namespace stadedit
