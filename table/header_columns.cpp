#include "table/header_columns.h"

#include <algorithm>
#include <cctype>

#include "table/typing_distance.h"

namespace stadedit {

namespace {

// UTF-8's byte-order mark (EF BB BF) read in Windows-1252 or Latin-1 is "ï»¿", which a
// spreadsheet then saves in UTF-8 as the first header's first three letters.
constexpr std::string_view kMarkReadAsText = "\xC3\xAF\xC2\xBB\xC2\xBF";

// Without case, quotes and outer spaces, a no-break space among them (UTF-8's C2 A0, or
// Windows-1252's A0): a spreadsheet's cell may hold one where a space was typed.
std::string Folded(std::string_view text) {
    constexpr std::string_view kAround = " \"\xC2\xA0";
    const std::size_t first = text.find_first_not_of(kAround);
    if (first == std::string_view::npos) {
        return {};
    }
    text = text.substr(first, text.find_last_not_of(kAround) - first + 1);
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

// A column the player meant as `known`: the same but for case, quotes and spaces, or up to two
// letters mistyped; fewer for short names, of which a couple of letters make another word
// ("Id" and "No").
bool Resembles(std::string_view name, std::string_view known) {
    const std::string folded = Folded(name);
    const std::string knownFolded = Folded(known);
    const std::size_t allowed = std::min<std::size_t>(2, (knownFolded.size() - 1) / 2);
    // Letters inserted or dropped count one each: names further apart in length are others.
    const std::size_t longer = std::max(folded.size(), knownFolded.size());
    const std::size_t shorter = std::min(folded.size(), knownFolded.size());
    return longer - shorter <= allowed && TypingDistance(folded, knownFolded) <= allowed;
}

std::optional<std::string_view> Resembled(std::string_view name, const TableDescription& table) {
    for (const ColumnDescription& column : table.columns) {
        if (Resembles(name, column.name)) {
            return column.name;
        }
    }
    return std::nullopt;
}

bool HasColumn(const TableDescription& table, std::string_view name) {
    return std::any_of(table.columns.begin(), table.columns.end(),
                       [name](const ColumnDescription& column) { return column.name == name; });
}

// A column of `other` that `table` has not: what tells the two tables apart.
bool IsOnlyOf(const TableDescription& other, const TableDescription& table,
              std::string_view name) {
    return HasColumn(other, name) && !HasColumn(table, name);
}

std::string ImportCommand(const TableDescription& table) {
    return "'stadium-table " + std::string(table.command) + "'";
}

std::string WrittenColumns(const TableDescription& table) {
    std::string names;
    for (const ColumnDescription& column : table.columns) {
        if (IsWritten(column.shows)) {
            names += (names.empty() ? "" : ", ") + std::string(column.name);
        }
    }
    return names;
}

}  // namespace

HeaderColumns FindHeaderColumns(const std::vector<std::string>& header,
                                const TableDescription& table, const TableDescription& other) {
    HeaderColumns columns;
    columns.count = header.size();
    columns.at.resize(table.columns.size());
    const bool ours = std::any_of(header.begin(), header.end(), [&](const std::string& name) {
        return IsOnlyOf(table, other, name);
    });
    const bool theirs = std::any_of(header.begin(), header.end(), [&](const std::string& name) {
        return IsOnlyOf(other, table, name);
    });
    if (theirs && !ours) {
        columns.problems.push_back("this is a " + std::string(other.tableName) +
                                   ": import it with " + ImportCommand(other));
        return columns;
    }
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& name = header[i];
        const auto known =
            std::find_if(table.columns.begin(), table.columns.end(),
                         [&name](const ColumnDescription& column) { return column.name == name; });
        if (known != table.columns.end()) {
            auto& first = columns.at[static_cast<std::size_t>(known - table.columns.begin())];
            if (first) {
                columns.problems.push_back("column '" + name + "' is there twice (fields " +
                                           std::to_string(*first + 1) + " and " +
                                           std::to_string(i + 1) + "); keep one");
            } else {
                first = i;
            }
        } else if (name.starts_with(kMarkReadAsText)) {
            columns.problems.push_back(
                "column '" + name +
                "' begins with the table's byte-order mark read as letters, as happens when a "
                "spreadsheet opens the table in the wrong character set; open it again choosing "
                "\"Unicode (UTF-8)\"");
        } else if (IsOnlyOf(other, table, name)) {
            columns.problems.push_back("column '" + name + "' is a column of the " +
                                       std::string(other.tableName) + ", which " +
                                       ImportCommand(other) + " imports; delete it here");
        } else if (const auto resembled = Resembled(name, table)) {
            columns.problems.push_back("column '" + name + "': did you mean '" +
                                       std::string(*resembled) + "'?");
        } else if (!name.empty()) {
            columns.ignored.push_back(name);
        }
    }
    if (!columns.problems.empty()) {
        return columns;
    }
    for (std::size_t k = 0; k < table.columns.size(); ++k) {
        const Shows shows = table.columns[k].shows;
        if ((shows == Shows::kRecord || shows == Shows::kId) && !columns.at[k]) {
            columns.problems.push_back("no column '" + std::string(table.columns[k].name) + "'");
            return columns;
        }
    }
    bool writes = false;
    for (std::size_t k = 0; k < table.columns.size(); ++k) {
        writes = writes || (columns.at[k] && IsWritten(table.columns[k].shows));
    }
    if (!writes) {
        columns.problems.push_back("no column that " + ImportCommand(table) +
                                   " writes; it writes " + WrittenColumns(table));
    }
    return columns;
}

char SeparatorOf(std::string_view line, const TableDescription& table) {
    char best = ',';
    std::size_t bestNames = 0;
    for (const char separator : {',', ';', '\t'}) {
        std::size_t names = 0;
        for (std::size_t at = 0; at <= line.size();) {
            const std::size_t end = std::min(line.find(separator, at), line.size());
            names += Resembled(line.substr(at, end - at), table) ? 1 : 0;
            at = end + 1;
        }
        if (names > bestNames) {
            best = separator;
            bestNames = names;
        }
    }
    return best;
}

}  // namespace stadedit
