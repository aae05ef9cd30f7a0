/*
 * Makes a randomly named folder under the system's temporary directory, hands its files to tests
 * as whole byte strings, and deletes it with its contents on destruction. The path the constructor
 * finds is the root for the other methods. Failing to make the folder throws, while failing to
 * remove something is ignored.
 */
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace stadedit::testing {

// A name nobody has taken: create_directory is false for a folder that is already there.
// (mkdtemp would do it, but Windows has none.)
TempFolder::TempFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto folder =
            std::filesystem::temp_directory_path() / ("stadedit-" + std::to_string(random()));
        // A taken name gives false and another number is tried; other failures, such as a missing
        // parent folder, throw at once.
        if (std::filesystem::create_directory(folder)) {
            path_ = folder.string();
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder() {
    // Calls given this error code report through it instead of throwing, since an exception that
    // leaves a destructor ends the program.
    std::error_code ignored;
    // Tests make files read-only; give the owner rights back so that everything goes.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + name);
    }
}

void TempFolder::replace(const std::string& name, const std::string& bytes) const {
    write(name + ".new", bytes);
    std::filesystem::rename(file(name + ".new"), file(name));
}

std::string TempFolder::read(const std::string& name) const {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> TempFolder::snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
        const auto name = std::filesystem::relative(entry.path(), path_).string();
        // A folder gets an entry too, its name in angle brackets, so an empty folder that comes or
        // goes also changes the snapshot.
        files[name] = entry.is_regular_file() ? read(name) : "<" + name + ">";
    }
    return files;
}

}  // namespace stadedit::testing
