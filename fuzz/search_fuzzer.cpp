// A search in any mode over any bytes as the three data files ends, by a match or by a
// failure the editor raises, and changes no byte of any file.
//
// Input: one byte for the mode (none, name, team, ID), one for the length of the search text,
// the text, two little-endian 16-bit lengths for stadium.dat and city.dat, then the files'
// bytes, club.dat taking the rest.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "datafiles/exception.h"
#include "editor/stadium_editor.h"
#include "fuzz/scratch_folder.h"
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

const stadedit::fuzzing::ScratchFolder& Folder() {
    static const stadedit::fuzzing::ScratchFolder folder("search");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const unsigned mode = input.byte() % 4;
    const std::string text = input.take(input.byte());
    const std::string stadiums = input.take(input.length16());
    const std::string cities = input.take(input.length16());
    const std::string clubs = input.rest();
    Folder().write("stadium.dat", stadiums);
    Folder().write("city.dat", cities);
    Folder().write("club.dat", clubs);

    stadedit::testing::FakeEditorFields fields;
    stadedit::StadiumEditor editor(fields);
    fields.type(stadedit::TextField::Path, Folder().path().string());
    if (mode > 0) {
        fields.select(static_cast<stadedit::SearchMode>(mode - 1));
    }
    fields.type(stadedit::TextField::SearchStad, text);
    try {
        editor.SearchButtonClick();
    } catch (const stadedit::Exception&) {
    }
    if (Folder().read("stadium.dat") != stadiums || Folder().read("city.dat") != cities ||
        Folder().read("club.dat") != clubs) {
        std::abort();
    }
    return 0;
}
