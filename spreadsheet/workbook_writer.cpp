#include "spreadsheet/workbook_writer.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "datafiles/exception.h"
#include "datafiles/history_files.h"

namespace stadedit {

namespace {

// Wider columns than this would push the others off the screen; a longer text is still whole.
constexpr std::size_t kWidestColumn = 50;
// What a list typed into a validation may hold; a longer one goes into a sheet of its own.
constexpr std::size_t kLongestTypedList = 255;

struct WorkbookClose {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

void Check(lxw_error error) {
    if (error != LXW_NO_ERROR) {
        throw Exception(std::string("the workbook could not be made: ") + lxw_strerror(error));
    }
}

// The width a text takes in a spreadsheet's column, in characters: one a code point.
std::size_t WidthOf(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool FitsTypedList(const std::vector<std::string>& choices) {
    std::size_t length = 0;
    for (const std::string& choice : choices) {
        if (choice.find(',') != std::string::npos) {
            return false;
        }
        length += choice.size() + 1;
    }
    return length <= kLongestTypedList;
}

// A column letter as formulas name it: A, ..., Z, AA, ...
std::string ColumnLetters(lxw_col_t column) {
    std::string letters;
    for (unsigned long n = column + 1UL; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters;
}

// A file of our own to write the workbook at: libxlsxwriter writes only to a named file. In
// the user's own folder rather than the shared temporary one, where another user could have
// put a link under the name first.
std::filesystem::path ScratchPath() {
    const std::filesystem::path folder = StateFolder() / "scratch";
    std::filesystem::create_directories(folder);
    std::random_device random;
    const std::uint64_t name = (std::uint64_t{random()} << 32) ^ random();
    return folder / ("workbook-" + std::to_string(name) + ".xlsx");
}

class ScratchFile {
public:
    ScratchFile() : path_(ScratchPath()) {}
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class Sheet {
public:
    Sheet(lxw_workbook* workbook, std::string_view name, std::span<const WorkbookColumn> columns)
        : workbook_(workbook),
          sheet_(workbook_add_worksheet(workbook, std::string(name).c_str())),
          columns_(columns) {
        if (sheet_ == nullptr) {
            throw Exception("the workbook could not be made: no sheet");
        }
        header_ = workbook_add_format(workbook);
        format_set_bold(header_);
        // One format object for each kind of cell: libxlsxwriter looks up a format equal to
        // one already used by hashing it again for every cell it is given with.
        lxw_format* kinds[2][2] = {};
        for (const WorkbookColumn& column : columns) {
            const bool number = column.cells == WorkbookColumn::Cells::kNumber;
            lxw_format*& format = kinds[number][column.key];
            if (format == nullptr) {
                format = workbook_add_format(workbook);
                format_set_num_format(format, number ? "0" : "@");
                if (column.key) {
                    format_set_bg_color(format, 0xE8E8E8);
                }
            }
            formats_.push_back(format);
        }
    }

    void setWidths(const std::vector<std::size_t>& widths) {
        for (lxw_col_t column = 0; column < columns_.size(); ++column) {
            lxw_row_col_options options{};
            options.hidden = columns_[column].hidden;
            Check(worksheet_set_column_opt(sheet_, column, column,
                                           static_cast<double>(widths[column] + 2),
                                           formats_[column], &options));
        }
    }

    void writeHeader() {
        for (lxw_col_t column = 0; column < columns_.size(); ++column) {
            Check(worksheet_write_string(sheet_, 0, column,
                                         std::string(columns_[column].header).c_str(), header_));
        }
        worksheet_freeze_panes(sheet_, 1, 0);
    }

    void writeRow(lxw_row_t at, const std::vector<std::string>& texts) {
        for (lxw_col_t column = 0; column < columns_.size(); ++column) {
            const std::string& text = texts[column];
            double number = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), number);
            if (columns_[column].cells == WorkbookColumn::Cells::kNumber &&
                error == std::errc() && end == text.data() + text.size()) {
                Check(worksheet_write_number(sheet_, at, column, number, formats_[column]));
            } else {
                Check(worksheet_write_string(sheet_, at, column, text.c_str(), formats_[column]));
            }
        }
    }

    // The filters over the whole table, and each column's list to pick from; `lists` is the
    // sheet that holds the lists too long to type.
    void finish(lxw_row_t rows, lxw_worksheet*& lists, lxw_col_t& listColumns) {
        const lxw_row_t last = rows;  // the header is row 0
        Check(worksheet_autofilter(sheet_, 0, 0, last, static_cast<lxw_col_t>(columns_.size() - 1)));
        if (rows == 0) {
            return;
        }
        for (lxw_col_t column = 0; column < columns_.size(); ++column) {
            const auto& choices = columns_[column].choices;
            if (!choices.empty()) {
                addChoices(column, last, choices, lists, listColumns);
            }
        }
    }

private:
    void addChoices(lxw_col_t column, lxw_row_t last, const std::vector<std::string>& choices,
                    lxw_worksheet*& lists, lxw_col_t& listColumns) {
        lxw_data_validation validation{};
        // A warning, not a refusal: the import takes a name in other letter cases too, and
        // tells what it cannot find.
        validation.error_type = LXW_VALIDATION_ERROR_TYPE_WARNING;
        std::vector<const char*> typed;
        std::string formula;
        if (FitsTypedList(choices)) {
            for (const std::string& choice : choices) {
                typed.push_back(choice.c_str());
            }
            typed.push_back(nullptr);
            validation.validate = LXW_VALIDATION_TYPE_LIST;
            validation.value_list = const_cast<char**>(typed.data());
        } else {
            if (lists == nullptr) {
                lists = workbook_add_worksheet(workbook_, "Lists");
                if (lists == nullptr) {
                    throw Exception("the workbook could not be made: no sheet for the lists");
                }
            }
            const lxw_col_t at = listColumns++;
            Check(worksheet_write_string(lists, 0, at, std::string(columns_[column].header).c_str(),
                                         header_));
            for (lxw_row_t row = 0; row < choices.size(); ++row) {
                Check(worksheet_write_string(lists, row + 1, at, choices[row].c_str(), nullptr));
            }
            const std::string letters = ColumnLetters(at);
            formula = "=Lists!$" + letters + "$2:$" + letters + "$" +
                      std::to_string(choices.size() + 1);
            validation.validate = LXW_VALIDATION_TYPE_LIST_FORMULA;
            validation.value_formula = formula.data();
        }
        Check(worksheet_data_validation_range(sheet_, 1, column, last, column, &validation));
    }

    lxw_workbook* workbook_;
    lxw_worksheet* sheet_;
    std::span<const WorkbookColumn> columns_;
    lxw_format* header_;
    std::vector<lxw_format*> formats_;
};

void CopyFile(const std::filesystem::path& path, std::ostream& out) {
    std::ifstream in(path, std::ios::binary);
    out << in.rdbuf();
    if (!in) {
        throw Exception("the workbook could not be read back from " + path.string());
    }
}

}  // namespace

void WriteWorkbook(std::ostream& out, std::string_view sheetName,
                   std::span<const WorkbookColumn> columns, std::size_t rows,
                   const std::function<void(std::size_t index, std::vector<std::string>& texts)>& row) {
    const ScratchFile file;
    {
        lxw_workbook_options options{};
        // Each row goes to the disk once written, so that a workbook of any length takes
        // little memory.
        options.constant_memory = LXW_TRUE;
        std::unique_ptr<lxw_workbook, WorkbookClose> workbook(
            workbook_new_opt(file.path().string().c_str(), &options));
        if (!workbook) {
            throw Exception("the workbook could not be made at " + file.path().string());
        }
        Sheet sheet(workbook.get(), sheetName, columns);
        std::vector<std::string> texts(columns.size());
        std::vector<std::size_t> widths(columns.size());
        for (std::size_t column = 0; column < columns.size(); ++column) {
            widths[column] = WidthOf(columns[column].header);
        }
        for (std::size_t index = 0; index < rows; ++index) {
            row(index, texts);
            for (std::size_t column = 0; column < columns.size(); ++column) {
                widths[column] = std::max(widths[column], std::min(WidthOf(texts[column]), kWidestColumn));
            }
        }
        sheet.setWidths(widths);
        sheet.writeHeader();
        for (std::size_t index = 0; index < rows; ++index) {
            row(index, texts);
            sheet.writeRow(static_cast<lxw_row_t>(index + 1), texts);
        }
        lxw_worksheet* lists = nullptr;
        lxw_col_t listColumns = 0;
        sheet.finish(static_cast<lxw_row_t>(rows), lists, listColumns);
        if (lists != nullptr) {
            worksheet_hide(lists);
        }
        Check(workbook_close(workbook.release()));
    }
    CopyFile(file.path(), out);
}

}  // namespace stadedit
