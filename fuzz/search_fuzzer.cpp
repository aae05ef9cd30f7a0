// A search in any mode over any bytes as the three data files ends, by a match or by a
// failure the editor raises, and changes no byte of any file.
//
// Input: one byte for the mode (none, name, team, ID), one for the length of the search text,
// the text, two little-endian 16-bit lengths for stadium.dat and city.dat, then the files'
// bytes, club.dat taking the rest.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "datafiles/exception.h"
#include "editor/stadium_editor.h"
#include "tests/support/fake_editor_fields.h"

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    std::string take(std::size_t count) {
        const std::string taken(rest_.substr(0, count));
        rest_.remove_prefix(taken.size());
        return taken;
    }
    unsigned byte() {
        const std::string taken = take(1);
        return taken.empty() ? 0 : static_cast<unsigned char>(taken[0]);
    }
    std::size_t length16() { return byte() | byte() << 8; }
    std::string rest() { return take(rest_.size()); }

private:
    std::string_view rest_;
};

// One folder for the whole run, removed when the fuzzer exits.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("stadedit-search-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& Folder() {
    static const ScratchFolder folder;
    return folder.path();
}

void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(Folder() / name, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const std::string& name) {
    std::ifstream in(Folder() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const unsigned mode = input.byte() % 4;
    const std::string text = input.take(input.byte());
    const std::string stadiums = input.take(input.length16());
    const std::string cities = input.take(input.length16());
    const std::string clubs = input.rest();
    Write("stadium.dat", stadiums);
    Write("city.dat", cities);
    Write("club.dat", clubs);

    stadedit::testing::FakeEditorFields fields;
    stadedit::StadiumEditor editor(fields);
    fields.type(stadedit::TextField::Path, Folder().string());
    if (mode > 0) {
        fields.select(static_cast<stadedit::SearchMode>(mode - 1));
    }
    fields.type(stadedit::TextField::SearchStad, text);
    try {
        editor.SearchButtonClick();
    } catch (const stadedit::Exception&) {
    }
    if (Read("stadium.dat") != stadiums || Read("city.dat") != cities ||
        Read("club.dat") != clubs) {
        std::abort();
    }
    return 0;
}
