#include "table/row_edits.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "datafiles/exception.h"
#include "datafiles/int32_le.h"
#include "datafiles/unencodable_text.h"
#include "datafiles/windows1252.h"
#include "editor/title_case.h"
#include "spreadsheet/code_pages.h"
#include "spreadsheet/row_text.h"
#include "spreadsheet/spreadsheet_conversion.h"
#include "spreadsheet/utf8.h"
#include "table/fingerprint.h"

namespace stadedit {

namespace {

const Problems::Kind kCellFormat{
    "Name", "converted",
    "a spreadsheet or script changed these names by itself when it read the table; open it "
    "again with the Name column as Text (in Calc, tick \"Format quoted field as text\"; in "
    "pandas, read_csv with dtype=str and keep_default_na=False, read_excel with "
    "keep_default_na=False), or leave the Name column out"};
const Problems::Kind kCharacterSet{
    "Name", "character set",
    "a spreadsheet garbled these names: it opened or saved the table in another character "
    "set than the export's; open it again choosing \"Unicode (UTF-8)\", and save it so"};

std::string IdList(const std::vector<std::int32_t>& ids) {
    std::string list;
    for (const std::int32_t id : ids) {
        list += (list.empty() ? "" : ", ") + std::to_string(id);
    }
    return list;
}

std::string_view RecordsOf(LinkedFile file) {
    return file == LinkedFile::kCities ? "cities of city.dat" : "stadiums of stadium.dat";
}

std::string_view PluralOf(LinkedFile file) {
    return file == LinkedFile::kCities ? "cities" : "stadiums";
}

std::string_view NounOf(LinkedFile file) {
    return file == LinkedFile::kCities ? "city" : "stadium";
}

void SetNumber(unsigned char* record, FieldBytes field, std::int32_t value) {
    Int32LE number;
    number.set(value);
    std::memcpy(record + field.offset, &number, sizeof number);
}

constexpr FieldBytes kStadiumName{offsetof(TStadiumRec, Name), sizeof(TStadiumRec::Name)};

}  // namespace

RowEdits::RowEdits(const TableDescription& table, HeaderColumns columns, bool marked, Files files,
                   Problems& problems, std::ostream& notes)
    : RowChecks({table.file, table.noun, files.records.count}, columns.count,
                columns.at[*table.columnShowing(Shows::kCheck)], marked, problems, notes),
      table_(table),
      columns_(std::move(columns)),
      files_(files),
      texts_(table.columns.size()),
      converted_(table.columns.size()),
      changed_(table.recordSize) {
    for (std::size_t link = 0; link < table.links.size(); ++link) {
        linkIdColumns_[link] = FindLinkColumn(table, columns_, Shows::kLinkId, link);
        linkNameColumns_[link] = FindLinkColumn(table, columns_, Shows::kLinkName, link);
    }
}

std::optional<std::size_t> RowEdits::columnOf(Shows shows, std::size_t link) const {
    return (shows == Shows::kLinkId ? linkIdColumns_ : linkNameColumns_)[link];
}

std::optional<std::size_t> RowEdits::FindLinkColumn(const TableDescription& table,
                                                    const HeaderColumns& columns, Shows shows,
                                                    std::size_t link) {
    for (std::size_t k = 0; k < table.columns.size(); ++k) {
        if (table.columns[k].shows == shows && table.columns[k].link == link && columns.at[k]) {
            return k;
        }
    }
    return std::nullopt;
}

// A row names its record by its Record and, where the table has one, its Id, which must agree.
void RowEdits::checkRow() {
    const std::size_t recordColumn = *table_.columnShowing(Shows::kRecord);
    const auto record = number(at(recordColumn), "Record");
    const auto idColumn = table_.columnShowing(Shows::kId);
    const auto id = idColumn ? number(at(*idColumn), "Id") : std::optional<std::int32_t>(0);
    if (!record || !id) {
        return;
    }
    const std::size_t count = recordCount();
    if (idColumn && *record >= 0 && static_cast<std::size_t>(*record) < count) {
        const std::int32_t recordId =
            NumberAt(recordAt(static_cast<std::size_t>(*record)), table_.columns[*idColumn].field);
        if (recordId != *id) {
            fail("record " + std::to_string(*record) + " is " + std::string(table_.noun) + " " +
                     std::to_string(recordId) + ", not " + std::to_string(*id),
                 field(at(*idColumn)), {"Id", "not the Id of its record", ""});
            return;
        }
    }
    const auto index = recordOfRow(*record, at(recordColumn));
    if (!index || !readTexts()) {
        return;
    }
    const auto exported = exportedFrom(*index);
    if (!exported) {
        return;
    }
    std::vector<unsigned char> edited(exported->record, exported->record + table_.recordSize);
    takeEdits(*exported, *index, edited.data());
    const unsigned char* now = recordAt(*index);
    if (exported->fromHistory) {
        // An import that was cut short, or is run again: a write of ours left what the row
        // asks, and the record still holds it. Nothing to write, and nothing wrong. A row that
        // asks nothing of a record that only our own writes changed since has nothing to write
        // either, and nothing of anyone's is lost.
        const bool asksNothing =
            std::memcmp(edited.data(), exported->record, table_.recordSize) == 0;
        if (!failed() && std::memcmp(edited.data(), now, table_.recordSize) == 0) {
            countAlreadyDone();
        } else if (failed() || !asksNothing) {
            failChanged(*index, now);
        }
        return;
    }
    const bool edits = std::memcmp(edited.data(), now, table_.recordSize) != 0;
    if (!checkReadable(exported->match, edits, *index) || failed() || !edits) {
        return;
    }
    changed_.add(static_cast<std::uint32_t>(*index), now, edited.data());
}

bool RowEdits::readTexts() {
    bool read = true;
    for (std::size_t k = 0; k < table_.columns.size(); ++k) {
        const ColumnDescription& column = table_.columns[k];
        if (!at(k)) {
            continue;
        }
        const std::string_view raw = field(at(k));
        if (!IsNameText(column.shows)) {
            texts_[k] = raw;
        } else if (const auto text = nameText(raw, column.name, converted_[k])) {
            texts_[k] = *text;
        } else {
            read = false;
        }
    }
    return read;
}

std::optional<RowEdits::Exported> RowEdits::exportedFrom(std::size_t index) {
    const auto exported = basisOf(index);
    if (!exported) {
        const CheckMatch match = CompareCheck(checkText(), {recordAt(index), table_.recordSize});
        if (!ReadRowCheck(checkText()) && match == CheckMatch::kUnreadable) {
            checkReadable(match, true, index);
        } else {
            failChanged(index, recordAt(index));
        }
    }
    return exported;
}

std::optional<RowEdits::Exported> RowEdits::basisOf(std::size_t index) {
    const unsigned char* now = recordAt(index);
    const std::span<const unsigned char> nowBytes(now, table_.recordSize);
    if (!checkColumn()) {
        return Exported{now, ShownNamesOf(table_, now, files_.names), false, false,
                        CheckMatch::kSame};
    }
    const auto befores = [&] { return files_.ours.before(static_cast<std::uint32_t>(index), now); };
    if (const auto check = ReadRowCheck(checkText())) {
        if (const auto names = namesAsShown(*check, Crc32Of(now), now)) {
            return Exported{now, *names, true, false, CheckMatch::kSame};
        }
        for (const unsigned char* before : befores()) {
            if (const auto names = namesAsShown(*check, Crc32Of(before), before)) {
                return Exported{before, *names, true, true, CheckMatch::kSame};
            }
        }
        return std::nullopt;
    }
    const CheckMatch match = CompareCheck(checkText(), nowBytes);
    if (match == CheckMatch::kOther) {
        for (const unsigned char* before : befores()) {
            if (CompareCheck(checkText(), {before, table_.recordSize}) == CheckMatch::kSame) {
                return Exported{before, ShownNamesOf(table_, before, files_.names), false, true,
                                CheckMatch::kSame};
            }
        }
        return std::nullopt;
    }
    if (match == CheckMatch::kUnreadable) {
        return std::nullopt;
    }
    return Exported{now, ShownNamesOf(table_, now, files_.names), false, false, match};
}

RowChecks::NameBytes RowEdits::nameBytesOf(const TableRow& row) const {
    NameBytes names;
    for (std::size_t k = 0; k < table_.columns.size(); ++k) {
        if (!IsNameText(table_.columns[k].shows) || !at(k) || *at(k) >= row.fields.size()) {
            continue;
        }
        const std::string& raw = row.fields[*at(k)];
        if (IsUtf8(raw)) {
            names.utf8 = names.utf8 || !IsAscii(raw);
        } else {
            names.eightBit.push_back(raw);
        }
    }
    return names;
}

// A name left as exported reads as the export wrote it in the set the table is in, and in
// few others: each such name allows those sets alone.
CodePageSet RowEdits::codePagesOf(const TableRow& row) {
    CodePageSet allowed = CodePageSet().set();
    const auto record = WholeNumberIn(field(at(*table_.columnShowing(Shows::kRecord))));
    const std::size_t count = recordCount();
    if (!record || *record < 0 || static_cast<std::size_t>(*record) >= count) {
        return allowed;
    }
    const auto index = static_cast<std::size_t>(*record);
    const auto exported = basisOf(index);
    if (!exported) {
        return allowed;
    }
    for (std::size_t k = 0; k < table_.columns.size(); ++k) {
        const ColumnDescription& column = table_.columns[k];
        if (!IsNameText(column.shows) || !at(k) || *at(k) >= row.fields.size()) {
            continue;
        }
        const std::string& raw = row.fields[*at(k)];
        if (IsAscii(raw) || IsUtf8(raw)) {
            continue;
        }
        const std::string shown = ShownText(table_, column, index, exported->record, exported->names);
        CodePageSet reads;
        for (std::size_t page = 0; page < kCodePages.size(); ++page) {
            reads[page] = Utf8FromCodePage(kCodePages[page], raw) == shown;
        }
        // A name that reads as its record's own in no set is an edit, and tells nothing.
        if (reads.any()) {
            allowed &= reads;
        }
    }
    return allowed;
}

std::optional<ShownNames> RowEdits::namesAsShown(const RowCheck& check, std::uint32_t recordCrc,
                                                 const unsigned char* record) {
    if (check.record != recordCrc) {
        return std::nullopt;
    }
    ShownNames names = ShownNamesOf(table_, record, files_.names);
    const auto matches = [&] {
        return NamesCrcOf(std::span(names.data(), table_.links.size())) == check.names;
    };
    if (matches()) {
        return names;
    }
    for (std::size_t link = 0; link < table_.links.size(); ++link) {
        const LinkDescription& described = table_.links[link];
        const ShownNames now = names;
        for (const std::string_view before :
             namesBeforeOurWrites(described, NumberAt(record, described.id))) {
            names[link] = before;
            if (matches()) {
                return names;
            }
        }
        names = now;
    }
    return std::nullopt;
}

std::uint32_t RowEdits::Crc32Of(const unsigned char* record) const {
    return RecordCrcOf({record, table_.recordSize});
}

// Says what changed where the row tells it: its record, or the name of a record it shows
// (the row's name column still holding what the export wrote, which is no longer the name).
void RowEdits::failChanged(std::size_t index, const unsigned char* now) {
    const auto check = ReadRowCheck(checkText());
    if (!check || check->record != Crc32Of(now)) {
        failChangedSinceExport("record " + std::to_string(index) +
                               " has changed since this table was exported");
        return;
    }
    const ShownNames names = ShownNamesOf(table_, now, files_.names);
    std::string renamed;
    for (std::size_t link = 0; link < table_.links.size(); ++link) {
        const LinkDescription& described = table_.links[link];
        const auto column = columnOf(Shows::kLinkName, link);
        const std::int32_t id = NumberAt(now, described.id);
        if (!column || texts_[*column] == Utf8FromWindows1252(names[link]) ||
            LinkedNames::IsNone(described, id)) {
            continue;
        }
        renamed += std::string(renamed.empty() ? "" : "; ") + "the name of " +
                   std::string(NounOf(described.file)) + " " + std::to_string(id) +
                   " has changed since the export";
    }
    failShowsRenamed(renamed.empty() ? "record " + std::to_string(index) +
                                           " shows a name that has changed since the export"
                                     : renamed);
}

void RowEdits::takeEdits(const Exported& exported, std::size_t index, unsigned char* edited) {
    for (std::size_t k = 0; k < table_.columns.size(); ++k) {
        const ColumnDescription& column = table_.columns[k];
        const bool ownField = column.shows == Shows::kName || column.shows == Shows::kShownName ||
                              column.shows == Shows::kNumber || column.shows == Shows::kFlag;
        if (!ownField || !at(k) ||
            ShowsAs(table_, column, index, exported.record, exported.names, texts_[k])) {
            continue;
        }
        if (refusedAsValue(k)) {
            continue;
        }
        const auto shown = [&] {
            return ShownText(table_, column, index, exported.record, exported.names);
        };
        switch (column.shows) {
            case Shows::kName:
                takeName(column, texts_[k], shown(), edited);
                break;
            case Shows::kShownName:
                keepShownName(column, texts_[k], shown());
                break;
            case Shows::kNumber:
                if (const auto value = number(at(k), column.name)) {
                    SetNumber(edited, column.field, *value);
                }
                break;
            case Shows::kFlag:
                takeFlag(column, texts_[k], edited);
                break;
            default:
                break;
        }
    }
    for (std::size_t link = 0; link < table_.links.size(); ++link) {
        takeLink(link, exported, edited);
    }
}

// A workbook's name cell that holds a number, date or truth value is one the spreadsheet
// converted as it was typed: its text is no name the player meant.
bool RowEdits::refusedAsValue(std::size_t k) {
    const ColumnDescription& column = table_.columns[k];
    if (!IsNameText(column.shows) || !row().isValueCell(*at(k))) {
        return false;
    }
    fail(std::string(column.name) + " '" + std::string(texts_[k]) +
             "' is a number, date or truth value in the workbook, not text",
         texts_[k],
         {std::string(column.name), "not text",
          "the spreadsheet took what was typed into these cells for numbers, dates or truth "
          "values; format the cells as Text and type them again"});
    return true;
}

void RowEdits::takeName(const ColumnDescription& column, std::string_view name,
                        const std::string& shown, unsigned char* edited) {
    if (const auto conversion = SpreadsheetConversion(shown, name)) {
        fail(std::string(column.name) + " '" + shown + "' became '" + std::string(name) + "', " +
                 std::string(conversion->cause),
             name, conversion->characterSet ? kCharacterSet : kCellFormat);
        return;
    }
    const auto bytes = Windows1252FromUtf8(name);
    if (!bytes) {
        fail(EUnencodableText(std::string(name)).what(), name,
             {std::string(column.name), "characters that the data files cannot hold", ""});
        return;
    }
    try {
        table_.takeName(edited, *bytes);
    } catch (const Exception& refused) {
        fail(refused.what(), name, {std::string(column.name), refused.what(), ""});
    }
}

// A name that a spreadsheet converted by itself is no edit: nothing is written from it.
void RowEdits::keepShownName(const ColumnDescription& column, std::string_view name,
                             const std::string& shown) {
    if (SpreadsheetConversion(shown, name)) {
        return;
    }
    fail(std::string(column.name) + " '" + shown + "' became '" + std::string(name) +
             "': the import does not rename " + std::string(table_.noun) + "s",
         name,
         {std::string(column.name), "not written",
          std::string(table_.noun) + " names are not written by the import; put them back as "
                                     "the export wrote them, and rename them in the game"});
}

// Yes or No as the window shows a flag, 1 or 0 as a player may type it; the byte's own number,
// which earlier exports wrote, is the byte. A flag that keeps its meaning keeps its byte: the
// game stores other values than 1 for yes.
void RowEdits::takeFlag(const ColumnDescription& column, std::string_view text,
                        unsigned char* edited) {
    unsigned char& flag = edited[column.field.offset];
    if (text == std::to_string(flag)) {
        return;
    }
    if (text == "1" || text == "Yes") {
        flag = flag != 0 ? flag : 1;
    } else if (text == "0" || text == "No") {
        flag = 0;
    } else {
        fail("'" + std::string(text) + "': " + std::string(column.name) +
                 " must be 0 or 1, or No or Yes",
             text,
             {std::string(column.name), "not 0 or 1, No or Yes", ""});
    }
}

// Whether `text` in a name column names the record with `id`, as the export would show it or
// as the window's search finds a name.
bool RowEdits::namesRecord(const LinkDescription& link, std::int32_t id,
                           std::string_view text) const {
    const std::string shown = Utf8FromWindows1252(files_.names.shownName(link, id));
    if (text == shown || SpreadsheetConversion(shown, text)) {
        return true;
    }
    const auto bytes = Windows1252FromUtf8(text);
    return bytes && !shown.empty() &&
           TitleCase(*bytes) == files_.names.shownName(link, id);
}

// Only a stadium is renamed by a write of ours: the names of cities are the game's alone.
std::vector<std::string_view> RowEdits::namesBeforeOurWrites(const LinkDescription& link,
                                                             std::int32_t id) {
    const auto target = link.file == LinkedFile::kStadiums && !LinkedNames::IsNone(link, id)
                            ? files_.names.indexOf(link.file, id)
                            : std::nullopt;
    std::vector<std::string_view> names;
    if (target) {
        for (const unsigned char* before :
             files_.stadiumsOurs.before(*target, &files_.names.stadiumAt(*target))) {
            names.push_back(NameAt(before, kStadiumName));
        }
    }
    return names;
}

// A table run again after it renamed a stadium shows the old name beside the Ids of other
// rows: the name the stadium had before a write of ours still names it.
bool RowEdits::namedBeforeOurWrite(const LinkDescription& link, std::int32_t id,
                                   std::string_view text) {
    const auto bytes = Windows1252FromUtf8(text);
    const auto names = namesBeforeOurWrites(link, id);
    return bytes && std::find(names.begin(), names.end(), *bytes) != names.end();
}

void RowEdits::takeLink(std::size_t link, const Exported& exported, unsigned char* edited) {
    const LinkDescription& described = table_.links[link];
    const auto idColumn = columnOf(Shows::kLinkId, link);
    const auto nameColumn = columnOf(Shows::kLinkName, link);
    const std::int32_t exportedId = NumberAt(exported.record, described.id);
    const std::string_view idText = idColumn ? texts_[*idColumn] : "";
    const std::string_view nameText = nameColumn ? texts_[*nameColumn] : "";
    const auto shows = [&](std::size_t column, std::string_view text) {
        return ShowsAs(table_, table_.columns[column], 0, exported.record, exported.names, text);
    };
    const bool idEdited = idColumn && !shows(*idColumn, idText);
    // A name that a spreadsheet converted by itself (a Nearby "0711" read as 711) is no edit.
    const bool nameEdited =
        nameColumn && !shows(*nameColumn, nameText) &&
        !SpreadsheetConversion(Utf8FromWindows1252(exported.names[link]), nameText) &&
        !namedBeforeOurWrite(described, exportedId, nameText);
    if ((!idEdited && !nameEdited) || (nameEdited && refusedAsValue(*nameColumn))) {
        return;
    }
    const std::string idHeading(described.idColumn);
    const std::string nameHeading(described.nameColumn);
    const auto id = WholeNumberIn(idText);
    // Judged against the record as it is, a row whose Id and name disagree may hold either
    // edit, or the other column as an earlier run of the table left it: which is unknown.
    if (!exported.againstExport && idColumn && nameColumn && id &&
        !namesRecord(described, *id, nameText) && !namedBeforeOurWrite(described, *id, nameText)) {
        fail(idHeading + " " + std::string(idText) + " and " + nameHeading + " '" +
                 std::string(nameText) + "' name different " +
                 std::string(PluralOf(described.file)) +
                 "; change one and leave the other as it was, or delete the other column",
             nameText, {nameHeading, "names another record than its Id", ""});
        return;
    }
    std::optional<std::int32_t> asked;
    if (idEdited) {
        if (!id || (!LinkedNames::IsNone(described, *id) &&
                    !files_.names.nameOf(described.file, *id))) {
            fail("'" + std::string(idText) + "': " + idHeading + " must be the Id of one of the " +
                     std::string(RecordsOf(described.file)) + ", or " +
                     (described.noneId == 0 ? "below 1" : "negative") + " for none",
                 idText, {idHeading, "not an Id of a record", ""});
            return;
        }
        if (nameEdited && !namesRecord(described, *id, nameText)) {
            fail(idHeading + " " + std::to_string(*id) + " is '" +
                     Utf8FromWindows1252(files_.names.shownName(described, *id)) + "', not '" +
                     std::string(nameText) + "'; change " + idHeading + " or " + nameHeading +
                     ", not both",
                 nameText, {nameHeading, "another record than its Id", ""});
            return;
        }
        asked = id;
    } else {
        asked = idNamed(described, nameText);
    }
    if (!asked) {
        return;
    }
    const auto ownId = table_.columnShowing(Shows::kId);
    if (!described.mayBeItself && ownId && *asked != exportedId &&
        *asked == NumberAt(exported.record, table_.columns[*ownId].field)) {
        fail(nameHeading + " would be this " + std::string(table_.noun) + " itself (Id " +
                 std::to_string(*asked) + "); a " + std::string(table_.noun) + " is not its own " +
                 "nearby " + std::string(table_.noun),
             std::to_string(*asked), {nameHeading, "the record itself", ""});
        return;
    }
    SetNumber(edited, described.id, *asked);
}

std::optional<std::int32_t> RowEdits::idNamed(const LinkDescription& link, std::string_view text) {
    const std::string idHeading(link.idColumn);
    const std::string nameHeading(link.nameColumn);
    const auto name = Windows1252FromUtf8(text);
    if (name && TitleCase(*name) == link.noneName) {
        return link.noneId;
    }
    if (!link.byName) {
        fail(nameHeading + " '" + std::string(text) + "' is not the nearby " +
                 std::string(table_.noun) + "'s name; change " + idHeading +
                 " to change the nearby " + std::string(table_.noun),
             text, {nameHeading, "not the nearby stadium's name", ""});
        return std::nullopt;
    }
    const auto ids = name ? files_.names.idsNamed(link.file, *name) : std::vector<std::int32_t>();
    if (ids.empty()) {
        fail(nameHeading + " '" + std::string(text) + "' names none of the " +
                 std::string(RecordsOf(link.file)) + "; set " + idHeading,
             text, {nameHeading, "names no record", ""});
        return std::nullopt;
    }
    if (ids.size() > 1) {
        fail(nameHeading + " '" + std::string(text) + "' names " + std::to_string(ids.size()) +
                 " " + std::string(PluralOf(link.file)) + " (Ids " + IdList(ids) + "); set " +
                 idHeading,
             text, {nameHeading, "names more than one record", ""});
        return std::nullopt;
    }
    return ids.front();
}

}  // namespace stadedit
