#include "table_cli/edit_folder.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

#include "datafiles/history_files.h"

namespace stadedit {

namespace {

// When the round began, as its folder is named: "2026-12-30 22-41-07".
std::string NowForAFileName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char text[32];
    // The tool runs one thread: localtime's shared result is not overwritten meanwhile.
    return std::string(text,
                       std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", std::localtime(&now)));
}

// The whole of a file, to tell whether the spreadsheet saved it.
std::string BytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsTableFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string name = path.filename().string();
    // Calc's ".~lock.NAME#", Excel's "~$NAME": the spreadsheet's, while it has the file open.
    const bool lock = name.starts_with(".~lock.") || name.starts_with("~$");
    return !lock && (extension == ".xlsx" || extension == ".ods" || extension == ".csv" ||
                     extension == ".tsv" || extension == ".txt");
}

}  // namespace

EditFolder::EditFolder(std::string_view table) {
    const std::filesystem::path edits = StateFolder() / "edits";
    std::filesystem::create_directories(edits);
    const std::string name = NowForAFileName();
    folder_ = edits / name;
    for (int again = 2; !std::filesystem::create_directory(folder_); ++again) {
        folder_ = edits / (name + " (" + std::to_string(again) + ")");
    }
    workbook_ = folder_ / (std::string(table) + ".xlsx");
}

void EditFolder::keepExported() {
    exported_ = BytesOf(workbook_);
}

std::optional<std::filesystem::path> EditFolder::saved() const {
    std::optional<std::filesystem::path> newest;
    std::filesystem::file_time_type newestTime;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        if (!entry.is_regular_file() || !IsTableFile(entry.path()) ||
            (entry.path() == workbook_ && BytesOf(workbook_) == exported_)) {
            continue;
        }
        const auto time = entry.last_write_time();
        if (!newest || time > newestTime) {
            newest = entry.path();
            newestTime = time;
        }
    }
    return newest;
}

void EditFolder::remove() const {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace stadedit
