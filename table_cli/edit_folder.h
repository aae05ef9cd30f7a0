#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace stadedit {

// The folder that one round of `edit` keeps its workbook in: the user's own (in the state
// folder beside the history), never the game's, and new for each round, so that whatever the
// spreadsheet saved there, under any name, is that round's.
class EditFolder {
public:
    // `table` names the workbook: "stadiums" keeps stadiums.xlsx.
    explicit EditFolder(std::string_view table);

    const std::filesystem::path& workbook() const { return workbook_; }
    // What the export wrote into the workbook, read once it is written, so that saved() can
    // tell a workbook left as it was.
    void keepExported();
    // The table the spreadsheet saved last: the newest workbook or CSV file of the folder,
    // whatever its name, the spreadsheet's lock files aside, and the workbook itself only
    // once it holds other bytes than the export wrote. So a file saved beside it in the
    // second it was written is found too, where the system's file times count whole seconds
    // (as Windows' do through MinGW's library) and cannot tell the two apart. None when
    // nothing was saved.
    std::optional<std::filesystem::path> saved() const;
    void remove() const;

private:
    std::filesystem::path folder_;
    std::filesystem::path workbook_;
    std::string exported_;
};

}  // namespace stadedit
