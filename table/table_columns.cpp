/*
 * Matches a table's header row against the column names the export writes. FindHeaderColumns sorts
 * each header field into a known position, a problem or an ignored name; FindColumns runs it for
 * the stadium table and copies the positions into named members through Slot. SeparatorOf works
 * earlier, on the raw header line, and shares the forgiving comparison of Folded and Resembled.
 * That comparison never accepts a misspelt column: it only counts candidates for the separator and
 * words the "did you mean" problem.
 */
#include "table/table_columns.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace stadedit {

namespace {

// UTF-8's byte-order mark (EF BB BF) read in Windows-1252 or Latin-1 is "ï»¿", which a
// spreadsheet then saves in UTF-8 as the first header's first three letters.
constexpr std::string_view kMarkReadAsText = "\xC3\xAF\xC2\xBB\xC2\xBF";

// Without case, quotes and outer spaces, a no-break space among them (UTF-8's C2 A0, or
// Windows-1252's A0): a spreadsheet's cell may hold one where a space was typed.
std::string Folded(std::string_view text) {
    // The set is matched byte by byte, so C2 and A0 are each trimmed on their own, which covers
    // both encodings of the no-break space.
    constexpr std::string_view kAround = " \"\xC2\xA0";
    const std::size_t first = text.find_first_not_of(kAround);
    if (first == std::string_view::npos) {
        return {};
    }
    // For ` "Id" ` the first kept byte is at 2 and the last at 3, so the length is 3 - 2 + 1 = 2.
    text = text.substr(first, text.find_last_not_of(kAround) - first + 1);
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

std::optional<std::string_view> Resembled(std::string_view name,
                                          std::span<const std::string_view> columns) {
    const std::string folded = Folded(name);
    for (const auto exported : columns) {
        if (folded == Folded(exported)) {
            return exported;
        }
    }
    return std::nullopt;
}

// A name added to kExported needs a branch here too: for a null result FindColumns drops the
// position without a word.
std::optional<std::size_t>* Slot(TableColumns& columns, std::string_view name) {
    if (name == "Record")
        return &columns.record;
    if (name == "Id")
        return &columns.id;
    if (name == "Name")
        return &columns.name;
    if (name == "Capacity")
        return &columns.capacity;
    if (name == "Seating")
        return &columns.seating;
    if (name == "CityId")
        return &columns.cityId;
    if (name == "City")
        return &columns.city;
    if (name == "NearbyId")
        return &columns.nearbyId;
    if (name == "Nearby")
        return &columns.nearby;
    if (name == "Heating")
        return &columns.heating;
    if (name == "Covered")
        return &columns.covered;
    if (name == "Check")
        return &columns.check;
    return nullptr;
}

}  // namespace

HeaderColumns FindHeaderColumns(const std::vector<std::string>& header,
                                std::span<const std::string_view> exported,
                                std::span<const std::string_view> required) {
    HeaderColumns columns;
    columns.count = header.size();
    columns.at.resize(exported.size());
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& name = header[i];
        const auto known = std::find(exported.begin(), exported.end(), name);
        if (known != exported.end()) {
            // `at` runs parallel to `exported`, so the place of the name found there is also the
            // index of its slot.
            auto& first = columns.at[static_cast<std::size_t>(known - exported.begin())];
            if (first) {
                // Positions count from 0 but are told from 1: a column at 1 and 4 is reported as
                // fields 2 and 5. The first position is kept.
                columns.problems.push_back("column '" + name + "' is there twice (fields " +
                                           std::to_string(*first + 1) + " and " +
                                           std::to_string(i + 1) + "); keep one");
            } else {
                first = i;
            }
        } else if (name.starts_with(kMarkReadAsText)) {
            // Tested before the ignored names, since the three letters stay in the folded name and
            // it would otherwise pass for a foreign column.
            columns.problems.push_back(
                "column '" + name +
                "' begins with the table's byte-order mark read as letters, as happens when a "
                "spreadsheet opens the table in the wrong character set; open it again choosing "
                "\"Unicode (UTF-8)\"");
        } else if (const auto resembled = Resembled(name, exported)) {
            columns.problems.push_back("column '" + name + "': did you mean '" +
                                       std::string(*resembled) + "'?");
        } else if (!name.empty()) {
            columns.ignored.push_back(name);
        }
    }
    for (const std::string_view name : required) {
        const auto k = static_cast<std::size_t>(
            std::find(exported.begin(), exported.end(), name) - exported.begin());
        // Each required name must be among `exported`, or `k` would lie past the end of `at`. A
        // missing column is told only when nothing else is wrong, as "record" has already been
        // answered with "did you mean 'Record'"; for the same reason only the first missing one is
        // named.
        if (!columns.at[k] && columns.problems.empty()) {
            columns.problems.push_back("no column '" + std::string(name) + "'");
        }
    }
    return columns;
}

TableColumns FindColumns(const std::vector<std::string>& header) {
    constexpr std::array<std::string_view, 2> kRequired = {"Record", "Id"};
    HeaderColumns found = FindHeaderColumns(header, TableColumns::kExported, kRequired);
    TableColumns columns;
    columns.count = found.count;
    for (std::size_t k = 0; k < found.at.size(); ++k) {
        if (auto* slot = Slot(columns, TableColumns::kExported[k])) {
            *slot = found.at[k];
        }
    }
    columns.ignored = std::move(found.ignored);
    columns.problems = std::move(found.problems);
    return columns;
}

char SeparatorOf(std::string_view line, std::span<const std::string_view> columns) {
    char best = ',';
    std::size_t bestNames = 0;
    for (const char separator : {',', ';', '\t'}) {
        std::size_t names = 0;
        // The `<=` lets an empty last field, or an empty line, be looked at once; after the last
        // field `at` becomes size + 1 and ends the loop.
        for (std::size_t at = 0; at <= line.size();) {
            const std::size_t end = std::min(line.find(separator, at), line.size());
            names += Resembled(line.substr(at, end - at), columns) ? 1 : 0;
            at = end + 1;
        }
        // Only a higher count wins, so a tie keeps the earlier separator and a line without known
        // names gives a comma. "Record;Id;Name" scores 0 for the comma, 3 for the semicolon and 0
        // for the tab.
        if (names > bestNames) {
            best = separator;
            bestNames = names;
        }
    }
    return best;
}

}  // namespace stadedit
