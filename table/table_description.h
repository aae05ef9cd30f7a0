#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace stadedit {

// Where a field of a record lies: the bytes an import may write for a column.
struct FieldBytes {
    std::uint16_t offset = 0;
    std::uint16_t size = 0;
};

// What a column shows of its row's record, and so how the export writes it and the import
// reads it.
enum class Shows {
    kRecord,     // the record's place in its file: the row's key
    kId,         // the record's Id, which must agree with its place; never written
    kNumber,     // a whole number, written
    kName,       // a name, written under the window's rules for names
    kShownName,  // a name shown for finding the row and never written: an edit is refused
    kFlag,       // a flag byte, as the window shows it: Yes for any byte but 0, or No
    kLinkId,     // the Id of a record of another file (or another of the same), written
    kLinkName,   // that record's name, beside the Id: an edit of it asks for another record
    kCheck,      // what the row showed when exported, so that a change since is told
};

// The files whose records a link names.
enum class LinkedFile { kCities, kStadiums };

// A field that holds another record's Id, and the pair of columns that show it.
struct LinkDescription {
    std::string_view idColumn;    // "CityId"
    std::string_view nameColumn;  // "City"
    FieldBytes id;
    LinkedFile file;
    // None is 0 for every Id below 1, or -1 for every negative Id.
    std::int32_t noneId;
    std::string_view noneName;  // what the export shows for a negative Id
    // Whether a typed name asks for the record of that name. A nearby stadium is not found by
    // name: the game's stadium names repeat, and a neighbour's Id is what the window shows.
    bool byName;
    // Whether the record may name itself (a stadium is not its own nearby stadium).
    bool mayBeItself;
};

struct ColumnDescription {
    std::string_view name;
    Shows shows;
    FieldBytes field{};
    std::size_t link = 0;  // of kLinkId and kLinkName: which of the table's links
};

// One table of the tool: the file its rows edit, and its columns in the export's order, from
// which its export, its import's checks, its Check and the lines that list its changes all
// follow.
struct TableDescription {
    std::string_view file;       // "stadium.dat"
    std::string_view noun;       // what a record is: "stadium"
    std::string_view tableName;  // "stadium table"
    std::string_view command;    // the command that imports it: "import"
    std::size_t recordSize;
    std::span<const ColumnDescription> columns;
    std::span<const LinkDescription> links;
    // Writes a name typed for a kName column into `record` under the window's rules, or
    // raises Exception with why not.
    void (*takeName)(unsigned char* record, std::string_view windows1252);

    // The column of the export's that shows `shows`, if the table has one.
    std::optional<std::size_t> columnShowing(Shows shows) const {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].shows == shows) {
                return i;
            }
        }
        return std::nullopt;
    }
};

// Whether the import writes what a column shows.
constexpr bool IsWritten(Shows shows) {
    return shows == Shows::kNumber || shows == Shows::kName || shows == Shows::kFlag ||
           shows == Shows::kLinkId || shows == Shows::kLinkName;
}

// Whether a column holds a name, in the table's one character set.
constexpr bool IsNameText(Shows shows) {
    return shows == Shows::kName || shows == Shows::kShownName || shows == Shows::kLinkName;
}

}  // namespace stadedit
