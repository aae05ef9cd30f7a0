#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/city_rec.h"
#include "datafiles/data_folder.h"
#include "datafiles/record_changes.h"
#include "datafiles/stadium_rec.h"
#include "spreadsheet/csv.h"
#include "spreadsheet/problems.h"
#include "table/edited_records.h"
#include "table/row_checks.h"
#include "table/table_description.h"

namespace stadedit {

// Each of `notes` (what was put right, a damaged change-set set aside) on a line of its own.
void TellNotes(const std::vector<std::string>& notes, std::ostream& problems);

struct ImportOptions {
    bool dryRun = false;
    // Asked, with its question, after the changes are shown and before any is written:
    // nothing is written unless it says yes. Unset, the changes are written unasked.
    std::function<bool(const std::string& question)> confirm;
};

// The steps of every table's import, whatever records its rows edit: the table read a row at
// a time and every row checked before anything is written; the changes listed; the question;
// the writes, which a Ctrl+C cancels and puts back.
class TableImport {
public:
    // A write failed and what it had written could not all be put back: the message names
    // the records the file holds changed.
    static constexpr int kPartlyWritten = 4;

    TableImport(const ImportOptions& options, std::ostream& out, std::ostream& problems);

    // What a program stopped while it wrote `folder` left pending, put right, and told on
    // `problems`: done before anything else touches a folder for writing, and by every
    // command of the tool.
    static void PutRightStopped(DataFolder& folder, std::ostream& problems);

    // The files an import reads: the records its rows edit, and those its links name.
    struct Files {
        EditedRecords records;
        std::span<const TCityRec> cities;
        std::span<const TStadiumRec> stadiums;
    };
    using ReadFiles = std::function<Files()>;
    using WriteChanges =
        std::function<void(RecordChanges changes, const std::function<bool()>& stopRequested)>;

    // Imports `in`, a table of `table` (`other` is the tool's other table, which a player may
    // give the wrong command), into the folder's files that `readFiles` reads, writing the
    // changes through `writeChanges`. Returns the program's exit status.
    int run(const TableDescription& table, const TableDescription& other, DataFolder& folder,
            std::istream& in, const ReadFiles& readFiles, const WriteChanges& writeChanges);
    // Lists the `records` changed (`fields` fields in all; `noun` names what they are:
    // "stadium") through `list`, asks, and writes them through `write`, which is given what
    // says a Ctrl+C asked to stop. Returns the program's exit status.
    int write(std::string_view noun, std::size_t records, std::size_t fields,
              const std::function<void(std::ostream& out)>& list,
              const std::function<void(const std::function<bool()>& stopRequested)>& write);
    bool wroteChanges() const { return wrote_; }

private:
    // Gets the header row and whether a byte-order mark said that the table is Unicode;
    // returns the checks for the rows, or nothing when the header cannot be used (see
    // takeHeader).
    using OnHeader = std::function<RowChecks*(const TableRow& header, bool marked)>;

    // Reads `in` as edits of `records`, a table of `table`. False when it cannot be read or a
    // row is refused: the problems are told.
    bool read(std::istream& in, const RowChecks::Records& records, const TableDescription& table,
              const OnHeader& onHeader);
    // The header's problems told, or its notes: false when it cannot be used.
    bool takeHeader(const TableRow& header, const std::vector<std::string>& problems,
                    const std::vector<std::string>& ignored, bool hasCheck, std::string_view file);

    const ImportOptions& options_;
    std::ostream& out_;
    std::ostream& problems_;
    Problems found_;
    RowChecks* checks_ = nullptr;
    bool wrote_ = false;
};

}  // namespace stadedit
