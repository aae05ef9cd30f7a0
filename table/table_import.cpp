#include "table/table_import.h"

#include <sstream>

#include "datafiles/exception.h"
#include "datafiles/partly_written.h"
#include "datafiles/writes_interrupted.h"
#include "spreadsheet/printable.h"
#include "spreadsheet/table_text.h"
#include "spreadsheet/table_unreadable.h"
#include "spreadsheet/workbook_reader.h"
#include "table/caught_signals.h"
#include "datafiles/data_file_unreadable.h"
#include "spreadsheet/write_in_chunks.h"
#include "table/change_lines.h"
#include "table/header_columns.h"
#include "table/linked_names.h"
#include "table/our_writes.h"
#include "table/row_edits.h"

namespace stadedit {

namespace {

// A header line longer than this is no header of ours; the bound keeps an endless first line
// from being held whole while the separator is looked for.
constexpr std::size_t kLongestHeaderLine = 1 << 16;

// The header row stops the reading when it cannot be used.
struct HeaderRefused {};

// The first row to `onHeader`, with whether the table is known to be Unicode (`marked()`),
// and `header` set; each row after it to `onRow`. A table lists each record once at most, so
// one with more rows than its file has records is refused without reading on (an endless
// input among them).
template <typename OnHeader, typename OnRow, typename Marked>
auto HeaderThenRows(const RowChecks::Records& records, bool& header, OnHeader onHeader, OnRow onRow,
                    Marked marked) {
    return [&records, &header, onHeader, onRow, marked,
            rows = std::size_t{0}](const TableRow& row) mutable {
        if (!header) {
            header = true;
            onHeader(row, marked());
            return;
        }
        if (rows++ == records.count) {
            throw Exception("line " + std::to_string(row.line) + ": more rows than " +
                            std::string(records.file) + " has records (" +
                            std::to_string(records.count) + ")");
        }
        onRow(row);
    };
}

// A CSV table read a row at a time, so that it is never held whole; blank lines, which some
// spreadsheets add at the end, are allowed a generous number beside the rows.
template <typename OnHeader, typename OnRow>
void ReadCsvTable(std::istream& in, const RowChecks::Records& records,
                  const TableDescription& table, OnHeader onHeader, OnRow onRow) {
    const std::size_t mostLines = 2 * records.count + (1 << 20);
    TableText text(in);
    std::string head;
    for (std::string_view piece; head.find_first_of("\r\n") == std::string::npos;) {
        if ((piece = text.next()).empty()) {
            break;
        }
        head += piece;
        if (head.size() > kLongestHeaderLine && head.find_first_of("\r\n") > kLongestHeaderLine) {
            throw Exception("line 1 is longer than any header");
        }
    }
    bool header = false;
    CsvReader reader(SeparatorOf(head.substr(0, head.find_first_of("\r\n")), table),
                     HeaderThenRows(records, header, onHeader, onRow,
                                    [&text] { return text.isMarkedUnicode(); }));
    reader.read(head);
    for (std::string_view piece = text.next(); !piece.empty(); piece = text.next()) {
        reader.read(piece);
        if (reader.line() > mostLines) {
            throw Exception("the table has more than " + std::to_string(mostLines) +
                            " lines, more than a table of " + std::string(records.file) +
                            " can have");
        }
    }
    reader.finish();
    if (!header) {
        throw Exception("the table is empty: it needs a header row");
    }
}

// Reads a table, CSV or workbook: `onHeader` gets its first row and whether it is known to be
// Unicode (a byte-order mark said so, or a workbook, whose XML is), `onRow` each row after it.
// Raises Exception when the table cannot be read.
template <typename OnHeader, typename OnRow>
void ReadTable(std::istream& in, const RowChecks::Records& records, const TableDescription& table,
               OnHeader onHeader, OnRow onRow) {
    const auto whole = WholeWhenWorkbookLike(in);
    if (!whole) {
        ReadCsvTable(in, records, table, onHeader, onRow);
        return;
    }
    if (!IsWorkbook(*whole)) {
        std::istringstream text(*whole);
        ReadCsvTable(text, records, table, onHeader, onRow);
        return;
    }
    // A workbook's XML is Unicode.
    bool header = false;
    ReadWorkbook(*whole, HeaderThenRows(records, header, onHeader, onRow, [] { return true; }));
    if (!header) {
        throw Exception("the workbook's sheet is empty: it needs a header row");
    }
}

}  // namespace

TableImport::TableImport(const ImportOptions& options, std::ostream& out, std::ostream& problems)
    : options_(options), out_(out), problems_(problems), found_(problems) {}

void TellNotes(const std::vector<std::string>& notes, std::ostream& problems) {
    for (const std::string& note : notes) {
        problems << "stadium-table: " << note << "\n";
    }
}

void TableImport::PutRightStopped(DataFolder& folder, std::ostream& problems) {
    TellNotes(folder.PutRightStopped(), problems);
}

int TableImport::run(const TableDescription& table, const TableDescription& other,
                     DataFolder& folder, std::istream& in, const ReadFiles& readFiles,
                     const WriteChanges& writeChanges) {
    PutRightStopped(folder, problems_);
    const auto unreadable = [&](const EDataFileUnreadable& failure) {
        problems_ << "stadium-table: " << failure.what()
                  << "; nothing was written; run the import again once the disk works\n";
        return 1;
    };
    Files files;
    try {
        files = readFiles();
    } catch (const EDataFileUnreadable& failure) {
        return unreadable(failure);
    }
    LinkedNames names(files.cities, files.stadiums);
    OurWrites ours(folder, std::string(table.file), problems_);
    OurWrites stadiumsOurs(folder, "stadium.dat", problems_);
    std::optional<RowEdits> edits;
    const RowChecks::Records records{table.file, table.noun, files.records.count};
    const auto onHeader = [&](const TableRow& header, bool marked) -> RowChecks* {
        HeaderColumns columns = FindHeaderColumns(header.fields, table, other);
        const bool hasCheck = columns.at[*table.columnShowing(Shows::kCheck)].has_value();
        if (!takeHeader(header, columns.problems, columns.ignored, hasCheck, table.file)) {
            return nullptr;
        }
        return &edits.emplace(
            table, std::move(columns), marked,
            RowEdits::Files{files.records, names, ours,
                            table.file == "stadium.dat" ? ours : stadiumsOurs},
            found_, problems_);
    };
    // Rows may read their records as they are checked (see EditedRecords).
    try {
        if (!this->read(in, records, table, onHeader)) {
            return 1;
        }
    } catch (const EDataFileUnreadable& failure) {
        return unreadable(failure);
    }
    const RecordChanges& changes = edits->changed();
    std::size_t fields = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        fields += ChangedFields(table, changes.read(i), changes.edited(i));
    }
    return write(
        table.noun, changes.size(), fields,
        [&](std::ostream& list) {
            WriteInChunks(list, changes.size(), LongestChangeOf(table),
                          [&](std::size_t first, std::size_t last, char* text) {
                              for (std::size_t i = first; i < last; ++i) {
                                  text = WriteChange(table, changes.index(i), changes.read(i),
                                                     changes.edited(i), names, text);
                              }
                              return text;
                          });
        },
        [&](const std::function<bool()>& stopRequested) {
            writeChanges(edits->takeChanged(), stopRequested);
        });
}

bool TableImport::takeHeader(const TableRow& header, const std::vector<std::string>& problems,
                             const std::vector<std::string>& ignored, bool hasCheck,
                             std::string_view file) {
    for (const auto& problem : problems) {
        found_.add(header.line, problem, "", {"header", problem, ""});
    }
    if (!problems.empty()) {
        return false;
    }
    if (!ignored.empty()) {
        problems_ << "stadium-table: not read, as no column of the export:";
        for (const auto& name : ignored) {
            problems_ << " '" << Printable(name) << "'";
        }
        problems_ << "\n";
    }
    if (!hasCheck) {
        problems_ << "stadium-table: the table has no Check column, so changes made to " << file
                  << " since it was exported cannot be detected\n";
    }
    return true;
}

bool TableImport::read(std::istream& in, const RowChecks::Records& records,
                       const TableDescription& table, const OnHeader& onHeader) {
    try {
        ReadTable(
            in, records, table,
            [&](const TableRow& header, bool marked) {
                checks_ = onHeader(header, marked);
                if (checks_ == nullptr) {
                    throw HeaderRefused{};
                }
            },
            [&](const TableRow& row) { checks_->check(row); });
    } catch (const HeaderRefused&) {
        found_.finish();
        return false;
    } catch (const ETableUnreadable& failure) {
        problems_ << "stadium-table: " << failure.what()
                  << ", so nothing was written; run the import again once it can be read\n";
        return false;
    } catch (const Exception& failure) {
        found_.add(failure.what());
        found_.finish();
        return false;
    }
    checks_->finish();
    if (found_.count() > 0) {
        found_.finish();
        return false;
    }
    if (checks_->alreadyDone() > 0) {
        out_ << checks_->alreadyDone() << (checks_->alreadyDone() == 1 ? " row was" : " rows were")
             << " already done: the record changed since the export, to what the row asks\n";
    }
    return true;
}

int TableImport::write(std::string_view noun, std::size_t records, std::size_t fields,
                       const std::function<void(std::ostream& out)>& list,
                       const std::function<void(const std::function<bool()>&)>& write) {
    list(out_);
    const std::string changed = std::to_string(records) + (records == 1 ? " record" : " records");
    if (options_.dryRun || records == 0) {
        out_ << changed
             << (options_.dryRun ? " would change (dry run: nothing written)\n" : " changed\n");
        return 0;
    }
    out_.flush();
    // The list is the user's record of what is written: without it whole, nothing is.
    if (!out_) {
        problems_ << "stadium-table: the list of changes could not be written whole, so "
                     "nothing was written\n";
        return 1;
    }
    if (options_.confirm &&
        !options_.confirm("Write " + std::to_string(fields) +
                          (fields == 1 ? " change to " : " changes to ") + std::to_string(records) +
                          " " + std::string(noun) + (records == 1 ? "? [y/N] " : "s? [y/N] "))) {
        problems_ << "stadium-table: nothing was written\n";
        return 1;
    }
    // From here a Ctrl+C cancels: the writes stop at the next record and are put back. Once
    // they have ended it is too late to cancel, and the report is finished instead.
    CaughtSignals signals;
    try {
        write([&] { return signals.arrived(); });
    } catch (const EWritesInterrupted& interrupted) {
        problems_ << "stadium-table: " << interrupted.what() << std::endl;
        signals.EndAsTheSignalWould();
    } catch (const EPartlyWritten& partly) {
        problems_ << "stadium-table: " << partly.what() << std::endl;
        return kPartlyWritten;
    }
    wrote_ = true;
    out_ << changed << " changed\n";
    out_.flush();
    return 0;
}

}  // namespace stadedit
