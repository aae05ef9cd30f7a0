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
    // The table the spreadsheet saved last: the newest workbook or CSV file of the folder,
    // whatever its name, the spreadsheet's lock files aside.
    std::optional<std::filesystem::path> saved() const;
    void remove() const;

private:
    std::filesystem::path folder_;
    std::filesystem::path workbook_;
};

}  // namespace stadedit
