#include "spreadsheet/workbook_writer.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "datafiles/exception.h"
#include "datafiles/history_files.h"
#include "spreadsheet/xlsxwriter_functions.h"

namespace stadedit {

namespace {

// Wider columns than this would push the others off the screen; a longer text is still whole.
constexpr std::size_t kWidestColumn = 50;

struct WorkbookClose {
    void operator()(lxw_workbook* workbook) const { XlsxWriter().workbook_close(workbook); }
};

void Check(lxw_error error) {
    if (error != LXW_NO_ERROR) {
        throw Exception(std::string("the workbook could not be made: ") +
                        XlsxWriter().lxw_strerror(error));
    }
}

// The width a text takes in a spreadsheet's column, in characters: one a code point.
std::size_t WidthOf(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A column's width for texts of `characters`: a spreadsheet counts widths in its font's
// digits, which most letters and the bold header's exceed, and pads the cell at both ends.
double WidthFor(std::size_t characters) {
    return static_cast<double>(std::max<std::size_t>(characters, 4)) * 1.2 + 2;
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
          sheet_(xlsx_.workbook_add_worksheet(workbook, std::string(name).c_str())),
          columns_(columns) {
        if (sheet_ == nullptr) {
            throw Exception("the workbook could not be made: no sheet");
        }
        header_ = xlsx_.workbook_add_format(workbook);
        xlsx_.format_set_bold(header_);
        // One format object for each kind of cell: libxlsxwriter looks up a format equal to
        // one already used by hashing it again for every cell it is given with.
        lxw_format* kinds[2][2] = {};
        for (const WorkbookColumn& column : columns) {
            const bool number = column.cells == WorkbookColumn::Cells::kNumber;
            lxw_format*& format = kinds[number][column.key];
            if (format == nullptr) {
                format = xlsx_.workbook_add_format(workbook);
                xlsx_.format_set_num_format(format, number ? "0" : "@");
                if (column.key) {
                    xlsx_.format_set_bg_color(format, 0xE8E8E8);
                }
            }
            formats_.push_back(format);
        }
    }

    void setWidths(const std::vector<std::size_t>& widths) {
        for (lxw_col_t column = 0; column < columns_.size(); ++column) {
            lxw_row_col_options options{};
            options.hidden = columns_[column].hidden;
            Check(xlsx_.worksheet_set_column_opt(sheet_, column, column, WidthFor(widths[column]),
                                                 formats_[column], &options));
        }
    }

    void writeHeader() {
        for (lxw_col_t column = 0; column < columns_.size(); ++column) {
            Check(xlsx_.worksheet_write_string(
                sheet_, 0, column, std::string(columns_[column].header).c_str(), header_));
        }
        xlsx_.worksheet_freeze_panes(sheet_, 1, 0);
    }

    void writeRow(lxw_row_t at, const std::vector<std::string>& texts) {
        for (lxw_col_t column = 0; column < columns_.size(); ++column) {
            const std::string& text = texts[column];
            double number = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), number);
            if (columns_[column].cells == WorkbookColumn::Cells::kNumber && error == std::errc() &&
                end == text.data() + text.size()) {
                Check(xlsx_.worksheet_write_number(sheet_, at, column, number, formats_[column]));
            } else {
                Check(xlsx_.worksheet_write_string(sheet_, at, column, text.c_str(),
                                                   formats_[column]));
            }
        }
    }

    // The filters over the whole table, and each column's list to pick from. The lists lie
    // in a hidden sheet of their own, a column of it for each, short ones too: Gnumeric offers
    // a list typed into the validation as one choice, commas and all. Its rows are written in
    // order, as a workbook of constant memory must be.
    void finish(lxw_row_t rows) {
        Check(xlsx_.worksheet_autofilter(sheet_, 0, 0, rows,
                                         static_cast<lxw_col_t>(columns_.size() - 1)));
        std::vector<lxw_col_t> listed;
        std::size_t longest = 0;
        for (lxw_col_t column = 0; column < columns_.size(); ++column) {
            if (!columns_[column].choices.empty()) {
                listed.push_back(column);
                longest = std::max(longest, columns_[column].choices.size());
            }
        }
        if (listed.empty()) {
            return;
        }
        lxw_worksheet* lists = xlsx_.workbook_add_worksheet(workbook_, "Lists");
        if (lists == nullptr) {
            throw Exception("the workbook could not be made: no sheet for the lists");
        }
        xlsx_.worksheet_hide(lists);
        for (lxw_row_t row = 0; row <= longest; ++row) {
            for (lxw_col_t at = 0; at < listed.size(); ++at) {
                const WorkbookColumn& column = columns_[listed[at]];
                if (row == 0) {
                    Check(xlsx_.worksheet_write_string(
                        lists, 0, at, std::string(column.header).c_str(), header_));
                } else if (row <= column.choices.size()) {
                    Check(xlsx_.worksheet_write_string(lists, row, at,
                                                       column.choices[row - 1].c_str(), nullptr));
                }
            }
        }
        for (lxw_col_t at = 0; at < listed.size() && rows > 0; ++at) {
            const std::string letters = ColumnLetters(at);
            std::string formula = "=Lists!$" + letters + "$2:$" + letters + "$" +
                                  std::to_string(columns_[listed[at]].choices.size() + 1);
            lxw_data_validation validation{};
            validation.validate = LXW_VALIDATION_TYPE_LIST_FORMULA;
            validation.value_formula = formula.data();
            // A warning, not a refusal: the import takes a name in other letter cases too,
            // and tells what it cannot find.
            validation.error_type = LXW_VALIDATION_ERROR_TYPE_WARNING;
            Check(xlsx_.worksheet_data_validation_range(sheet_, 1, listed[at], rows, listed[at],
                                                        &validation));
        }
    }

private:
    // First, as the other members are made with it.
    const XlsxWriterFunctions& xlsx_ = XlsxWriter();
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
                   std::span<const WorkbookColumn> columns, const WorkbookRows& rows) {
    // Before the scratch file: without the library there is nothing to write it with.
    const XlsxWriterFunctions& xlsx = XlsxWriter();
    const ScratchFile file;
    {
        lxw_workbook_options options{};
        // Each row goes to the disk once written, so that a workbook of any length takes
        // little memory.
        options.constant_memory = LXW_TRUE;
        std::unique_ptr<lxw_workbook, WorkbookClose> workbook(
            xlsx.workbook_new_opt(file.path().string().c_str(), &options));
        if (!workbook) {
            throw Exception("the workbook could not be made at " + file.path().string());
        }
        Sheet sheet(workbook.get(), sheetName, columns);
        std::vector<std::size_t> widths(columns.size());
        for (std::size_t column = 0; column < columns.size(); ++column) {
            // The header shares its cell with the filter's button.
            widths[column] = WidthOf(columns[column].header) + 2;
        }
        rows([&](const std::vector<std::string>& texts) {
            for (std::size_t column = 0; column < columns.size(); ++column) {
                widths[column] =
                    std::max(widths[column], std::min(WidthOf(texts[column]), kWidestColumn));
            }
        });
        sheet.setWidths(widths);
        sheet.writeHeader();
        // Counted as written: a file that another program changed between the two runs has
        // the rows of the second.
        lxw_row_t written = 0;
        rows([&](const std::vector<std::string>& texts) { sheet.writeRow(++written, texts); });
        sheet.finish(written);
        Check(xlsx.workbook_close(workbook.release()));
    }
    CopyFile(file.path(), out);
}

}  // namespace stadedit
