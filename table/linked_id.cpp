/*
 * Works out which record a table row asks a link for. asked compares the row's Id and name fields
 * with what the export wrote for the exported Id, and either resolves the edit to an Id or reports
 * it through a callback and returns nothing. asksFor checks the other way round, whether a row
 * agrees with an Id already at hand. Both reach the records only through the functions stored in
 * the link, so the same rules serve every kind of record.
 */
#include "table/linked_id.h"

#include <algorithm>
#include <charconv>

#include "datafiles/windows1252.h"
#include "editor/title_case.h"
#include "spreadsheet/spreadsheet_conversion.h"
#include "spreadsheet/utf8.h"

namespace stadedit {

namespace {

// A name column's text in the code page: a table saved as Windows-1252 holds it so already.
// Nothing when the code page cannot hold it, so that it names no record.
std::optional<std::string> Windows1252Of(std::string_view field) {
    return IsUtf8(field) ? Windows1252FromUtf8(field) : std::string(field);
}

// A whole number as the export writes one, and nothing else.
std::optional<std::int32_t> IdIn(std::string_view text) {
    std::int32_t id = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so "12.0" and "12 " fail the test on
    // `stop`, while a number beyond 32 bits sets `error`.
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return id;
}

std::string IdList(const std::vector<std::int32_t>& ids) {
    std::string list;
    for (const std::int32_t id : ids) {
        list += (list.empty() ? "" : ", ") + std::to_string(id);
    }
    return list;
}

}  // namespace

std::string_view LinkedId::FieldOf(const std::vector<std::string>& fields,
                                   const std::optional<std::size_t>& column) {
    return column && *column < fields.size() ? std::string_view(fields[*column])
                                             : std::string_view();
}

void LinkedId::AddName(IdsByName& ids, std::string_view name, std::int32_t id) {
    auto& named = ids[std::string(name)];
    // Records that share both name and Id count once, or asked would call the name ambiguous
    // though it leads to a single Id.
    if (std::find(named.begin(), named.end(), id) == named.end()) {
        named.push_back(id);
    }
}

std::optional<std::int32_t> LinkedId::asked(const std::vector<std::string>& fields,
                                            std::int32_t exportedId, const Fail& fail,
                                            const Fail& failUnknownName) const {
    const std::string_view idText = FieldOf(fields, idField);
    const std::string_view nameText = FieldOf(fields, nameField);
    // Compared as text: "007" for 7 counts as changed but resolves to 7 again, while an emptied Id
    // field is refused below.
    const bool idChanged = idField && idText != std::to_string(exportedId);
    // A name that the code page cannot hold is unequal to any exported name, so it goes on as a
    // change and is refused instead of being ignored.
    const auto name = Windows1252Of(nameText);
    const std::string nameAsExported = exportedName(exportedId);
    // A name that a spreadsheet converted by itself (a Nearby "0711" read as 711) is no edit.
    const bool nameChanged = nameField && name != nameAsExported &&
                             !SpreadsheetConversion(Utf8FromWindows1252(nameAsExported), nameText);
    const std::string idHeading(idColumn);
    const std::string nameHeading(nameColumn);
    if (!idChanged && !nameChanged) {
        return std::nullopt;
    }
    // The name as the window's search would look for it.
    const std::string wanted = name ? TitleCase(*name) : std::string();
    if (idChanged) {
        const auto id = IdIn(idText);
        // An Id that means none is not looked up, so the test below has to let it through
        // separately.
        const auto named = id && !isNone(*id) ? nameOf(*id) : std::nullopt;
        if (!id || (!isNone(*id) && !named)) {
            fail("'" + std::string(idText) + "': " + idHeading + " must be the Id of one of the " +
                     std::string(records) + ", or " +
                     (noneId == 0 ? "below 1" : "negative") + " for none",
                 idHeading, idText, "not an Id of a record");
            return std::nullopt;
        }
        const std::string idName = isNone(*id) ? std::string(noneName) : *named;
        // A name left as exported may stay beside a new Id. A changed one is also compared as
        // typed, because a record's own name need not be title-cased.
        if (nameChanged && (!name || (*name != idName && wanted != idName))) {
            fail(idHeading + " " + std::to_string(*id) + " is '" + Utf8FromWindows1252(idName) +
                     "', not '" + std::string(nameText) + "'; change " + idHeading + " or " +
                     nameHeading + ", not both",
                 nameHeading, nameText, "another record than its Id");
            return std::nullopt;
        }
        // An Id that means none is returned as typed, not replaced by noneId.
        return id;
    }
    // Only the name has changed from here on. `name` is tested first, because `wanted` says
    // nothing about a name that could not be converted.
    if (name && wanted == noneName) {
        return noneId;
    }
    if (!idsByName) {
        failUnknownName(nameHeading + " '" + std::string(nameText) +
                            "' is not the nearby stadium's name; change " + idHeading +
                            " to change the nearby stadium",
                        nameHeading, nameText, "not the nearby stadium's name");
        return std::nullopt;
    }
    const IdsByName& byName = idsByName();
    const auto found = name ? byName.find(wanted) : byName.end();
    if (found == byName.end()) {
        failUnknownName(nameHeading + " '" + std::string(nameText) + "' names none of the " +
                            std::string(records) + "; set " + idHeading,
                        nameHeading, nameText, "names no record");
        return std::nullopt;
    }
    // Never settled by picking the first: with cities 12 and 90 of one name, the message reads
    // "names 2 cities (Ids 12, 90)", its noun being the first word of `records`.
    if (found->second.size() > 1) {
        fail(nameHeading + " '" + std::string(nameText) + "' names " +
                 std::to_string(found->second.size()) + " " +
                 std::string(records.substr(0, records.find(' '))) + " (Ids " +
                 IdList(found->second) + "); set " + idHeading,
             nameHeading, nameText, "names more than one record");
        return std::nullopt;
    }
    return found->second.front();
}

bool LinkedId::asksFor(const std::vector<std::string>& fields, std::int32_t id) const {
    if (!idField && !nameField) {
        return true;
    }
    // A matching Id settles it, so an outdated name beside it does no harm; the name counts only
    // when the Id differs or has no column.
    if (idField && FieldOf(fields, idField) == std::to_string(id)) {
        return true;
    }
    const auto name = nameField ? Windows1252Of(FieldOf(fields, nameField)) : std::nullopt;
    if (!name) {
        return false;
    }
    const std::string wanted = TitleCase(*name);
    if (isNone(id)) {
        return wanted == noneName;
    }
    const auto named = nameOf(id);
    // Compared as typed and title-cased, as in asked, so that a row asked accepted is recognised
    // once its Id is stored.
    return named && (*name == *named || wanted == *named);
}

}  // namespace stadedit
