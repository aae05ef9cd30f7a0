// An import of any bytes as a table ends, by writing or by refusing, and never crashes. A
// refused import writes no byte; one that writes changes only the fields that the stadium
// table's columns write, and never the length of the file.
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/exception.h"
#include "datafiles/stadium_rec.h"
#include "fuzz/scratch_folder.h"
#include "table/stadium_columns.h"
#include "table/stadium_table.h"

namespace {

// The history of the imports' writes is kept in a scratch folder of its own, never in the
// user's state folder.
const stadedit::fuzzing::ScratchFolder& Folder() {
    static const stadedit::fuzzing::ScratchFolder state("state");
    [[maybe_unused]] static const int kept = ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
    static const stadedit::fuzzing::ScratchFolder folder("table");
    return folder;
}

// Four stadiums with Ids 10 to 13 and every other byte set, so that a byte written where it
// should not be shows.
std::string Stadiums() {
    std::string bytes(4 * sizeof(stadedit::TStadiumRec), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7 + 1);
    }
    for (int index = 0; index < 4; ++index) {
        stadedit::TStadiumRec record;
        std::memcpy(&record, bytes.data() + index * sizeof record, sizeof record);
        record.Id.set(10 + index);
        std::memcpy(bytes.data() + index * sizeof record, &record, sizeof record);
    }
    return bytes;
}

// Only the fields the import may write differ, as the table's own description says them.
bool OnlyEditableFieldsDiffer(const std::string& before, const std::string& after) {
    if (before.size() != after.size()) {
        return false;
    }
    std::array<bool, sizeof(stadedit::TStadiumRec)> editable{};
    for (const stadedit::ColumnDescription& column : stadedit::kStadiumColumns.columns) {
        if (stadedit::IsWritten(column.shows)) {
            std::fill_n(editable.begin() + column.field.offset, column.field.size, true);
        }
    }
    for (std::size_t at = 0; at < before.size(); ++at) {
        if (!editable[at % sizeof(stadedit::TStadiumRec)] && before[at] != after[at]) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string stadiums = Stadiums();
    Folder().write("stadium.dat", stadiums);
    Folder().write("city.dat", "");
    Folder().write("club.dat", "");

    std::ostringstream out;
    std::ostringstream problems;
    int status = 1;
    try {
        stadedit::StadiumTable table(Folder().path().string());
        std::istringstream csv(std::string(reinterpret_cast<const char*>(data), size));
        status = table.Import(csv, {}, out, problems);
    } catch (const stadedit::Exception&) {
    }
    const std::string after = Folder().read("stadium.dat");
    if (status == 0 ? !OnlyEditableFieldsDiffer(stadiums, after) : after != stadiums) {
        std::abort();
    }
    return 0;
}
