/*
 * Turns the rows of an imported stadium table into edits of the records in memory. checkRow finds
 * the record that a row names, builds an edited copy from the link columns and then from the plain
 * fields, and asks judge for a verdict; only kEdit puts the copy in the record's place. Before
 * that, the old contents go to changed_ and a replaced name to links_. Link problems that a single
 * row cannot settle wait in links_ until finishTable reports them.
 */
#include "table/stadium_row_checks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "datafiles/exception.h"
#include "datafiles/unencodable_text.h"
#include "datafiles/windows1252.h"
#include "editor/stadium_name.h"
#include "spreadsheet/spreadsheet_conversion.h"
#include "table/fingerprint.h"

namespace stadedit {

namespace {

// `edited` is taken by value, so its links can be overwritten with the stored ones without
// touching the caller's copy; what still differs in the bytes is then another field.
bool SameBesidesLinks(const TStadiumRec& stored, TStadiumRec edited) {
    edited.CityId = stored.CityId;
    edited.NearbyId = stored.NearbyId;
    return std::memcmp(&stored, &edited, sizeof stored) == 0;
}

// The strings are the column, a short label and advice on how to get round the problem. The kinds
// built in place further down leave the advice empty.
const Problems::Kind kCellFormat{
    "Name", "converted",
    "a spreadsheet or script changed these names by itself when it read the table; open it "
    "again with the Name column as Text (in Calc, tick \"Format quoted field as text\"; in "
    "pandas, read_csv with dtype=str and keep_default_na=False), or leave the Name column out"};
const Problems::Kind kCharacterSet{
    "Name", "character set",
    "a spreadsheet garbled these names: it opened or saved the table in another character "
    "set than the export's; open it again choosing \"Unicode (UTF-8)\", and save it so"};
}  // namespace

// The base class is initialised first, so columns.count is read before `columns` is moved from.
// links_ is built from the member columns_, not from the emptied parameter, and therefore has to
// stay declared after columns_.
StadiumRowChecks::StadiumRowChecks(TableColumns columns, bool marked,
                                   std::span<TStadiumRec> stadiums,
                                   std::span<const TCityRec> cities, Problems& problems,
                                   std::ostream& notes)
    : RowChecks({"stadium.dat", "stadium", stadiums.size()}, columns.count, marked, problems,
                notes),
      columns_(std::move(columns)),
      stadiums_(stadiums),
      links_(columns_, cities, stadiums) {
    changed_.reserve(stadiums.size());
}

void StadiumRowChecks::finishTable() {
    links_.failPending([this](std::size_t line, std::string message, std::string_view value,
                              std::string column, std::string what) {
        // The row at fault is no longer the current one, so the problem goes to failOn with the
        // line that links_ kept, not to fail.
        failOn(line, std::move(message), value, {std::move(column), std::move(what), ""});
    });
}

// A row names its record by its Record and its Id, which must agree.
void StadiumRowChecks::checkRow() {
    // Both cells are read before either is tested, so a bad Record does not keep the Id from being
    // looked at.
    const auto record = number(columns_.record, "Record");
    const auto id = number(columns_.id, "Id");
    if (!record || !id) {
        return;
    }
    // Only a Record inside the table has an Id to compare. A negative or too large one skips this
    // test and goes on to recordOfRow, where an empty result ends the row.
    if (*record >= 0 && static_cast<std::size_t>(*record) < stadiums_.size() &&
        stadiums_[static_cast<std::size_t>(*record)].Id.get() != *id) {
        fail("record " + std::to_string(*record) + " is stadium " +
                 std::to_string(stadiums_[static_cast<std::size_t>(*record)].Id.get()) +
                 ", not " + std::to_string(*id),
             field(columns_.id), {"Id", "not the Id of its record", ""});
        return;
    }
    const auto index = recordOfRow(*record, columns_.record);
    if (!index) {
        return;
    }
    // `stored` refers to the element of stadiums_ itself, not to a copy, so it holds the old
    // contents only until the assignment under kEdit.
    const TStadiumRec& stored = stadiums_[*index];
    TStadiumRec edited = stored;
    links_.apply(
        row().fields, row().line, stored, edited,
        [this](std::string message, std::string column, std::string_view value, std::string what) {
            fail(std::move(message), value, {std::move(column), std::move(what), ""});
        });
    // Counting from here keeps link problems out of fieldsFit: it is false only when takeFields
    // itself added a problem. The test for a repeated import below needs the two told apart.
    const std::size_t linkProblems = problemCount();
    takeFields(edited);
    const bool fieldsFit = problemCount() == linkProblems;
    bool done = std::memcmp(&stored, &edited, sizeof stored) == 0;
    // Without a Check column the row cannot show that its record has changed since the export, so
    // it counts as the same.
    const CheckMatch match =
        columns_.check ? CompareCheck(field(columns_.check), stored) : CheckMatch::kSame;
    // Run again after a change of City by name or of NearbyId, a row still holds the CityId
    // or the Nearby it was exported with, which no longer agrees with the other column: it is
    // done when its other fields are as the record holds them and its links ask for those the
    // record has now.
    if (match == CheckMatch::kOther && fieldsFit && SameBesidesLinks(stored, edited) &&
        links_.asksFor(row().fields, stored)) {
        done = true;
        // The problems dropped here can only be about links, since fieldsFit holds, and asksFor
        // has just found that the record already has the links the row wants.
        clearProblems();
    }
    switch (judge(match, *index, done, columns_.check)) {
        case Verdict::kAlreadyDone:
            links_.changedSinceExport(static_cast<std::uint32_t>(*index), row().line);
            break;
        case Verdict::kEdit:
            // The order matters: renamed and add both read the old contents through `stored`, and
            // the assignment after them overwrites those. The name is compared over its whole
            // field, byte by byte.
            if (std::memcmp(&stored.Name, &edited.Name, sizeof stored.Name) != 0) {
                links_.renamed(static_cast<std::uint32_t>(*index), stored.Name);
            }
            changed_.add(static_cast<std::uint32_t>(*index), stored, edited);
            stadiums_[*index] = edited;
            break;
        case Verdict::kRefused:
        case Verdict::kUnchanged:
            break;
    }
}

// `edited` comes in as a copy of the record, so a column that the table lacks, or a number that
// cannot be read, leaves its field as stored.
void StadiumRowChecks::takeFields(TStadiumRec& edited) {
    if (columns_.name) {
        takeName(edited);
    }
    if (columns_.capacity) {
        if (const auto capacity = number(columns_.capacity, "Capacity")) {
            edited.Capacity.set(*capacity);
        }
    }
    if (columns_.seating) {
        if (const auto seating = number(columns_.seating, "Seating")) {
            edited.Seating.set(*seating);
        }
    }
    if (columns_.heating) {
        takeFlag(columns_.heating, "Heating", edited.Heating);
    }
    if (columns_.covered) {
        takeFlag(columns_.covered, "Covered", edited.Covered);
    }
}

// 0 or 1 as the export writes a flag, No or Yes as the window shows it; the byte's own number,
// which the export wrote, is the byte. A flag that keeps its meaning keeps its byte: the game
// may store other values than 1 for yes.
void StadiumRowChecks::takeFlag(const std::optional<std::size_t>& at, std::string_view column,
                                unsigned char& flag) {
    const std::string_view text = field(at);
    if (text == std::to_string(flag)) {
        return;
    }
    // For a stored byte of 5, "5" has already returned above, "1" and "Yes" keep the 5, "No" makes
    // it 0, and "7" is a problem. The match is exact, so "yes" and an empty text are refused as
    // well.
    if (text == "1" || text == "Yes") {
        flag = flag != 0 ? flag : 1;
    } else if (text == "0" || text == "No") {
        flag = 0;
    } else {
        fail(
            "'" + std::string(text) + "': " + std::string(column) + " must be 0 or 1, or No or Yes",
            text, {std::string(column), "not 0 or 1, No or Yes", ""});
    }
}

void StadiumRowChecks::takeName(TStadiumRec& edited) {
    const auto text = nameText(field(columns_.name), "Name");
    if (!text) {
        return;
    }
    const std::string& name = *text;
    // The names are compared as UTF-8, the form nameText gives. An equal name returns before any
    // encoding, so the record's own bytes stay untouched.
    const std::string before = Utf8FromWindows1252(edited.Name.view());
    if (name == before) {
        return;
    }
    // This test comes before the encoding test, so that a name the spreadsheet changed gets the
    // advice for its cause and not just a complaint about its characters.
    if (const auto conversion = SpreadsheetConversion(before, name)) {
        fail("Name '" + before + "' became '" + name + "', " + std::string(conversion->cause), name,
             conversion->characterSet ? kCharacterSet : kCellFormat);
        return;
    }
    const auto bytes = Windows1252FromUtf8(name);
    if (!bytes) {
        // The exception object is made only for its message and is not thrown: a name that does
        // not fit is a problem of this row, and the rows after it are still to be checked.
        fail(EUnencodableText(name).what(), name,
             {"Name", "characters that the data files cannot hold", ""});
        return;
    }
    // A refusal by TakeStadiumName becomes a problem of the row instead of ending the import. Its
    // message also serves as the label of the kind.
    try {
        TakeStadiumName(edited, *bytes);
    } catch (const Exception& refused) {
        fail(refused.what(), name, {"Name", refused.what(), ""});
    }
}

}  // namespace stadedit
