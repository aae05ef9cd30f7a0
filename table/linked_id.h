#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "table/records_by_id.h"

namespace stadedit {

// One Id field of a record and the column beside it that shows the linked record's name (a
// stadium's CityId and City, a club's StadiumId and Stadium), as a row asks for them: from the
// Id column, or where that is unchanged from the name column, looked up as the window's
// searches compare names (title-cased, then byte for byte). A changed name must name exactly
// one record; a changed Id must be a record's Id, or none; a name changed with its Id must
// name the same record.
struct LinkedId {
    // What a refused row is told: its message, the column, the value and the kind of problem
    // it is one of.
    using Fail = std::function<void(std::string message, std::string column, std::string_view value,
                                    std::string kind)>;
    // The Ids of the records a name names, each once, in file order; names in Windows-1252.
    using IdsByName = std::unordered_map<std::string, std::vector<std::int32_t>>;

    static void AddName(IdsByName& ids, std::string_view name, std::int32_t id);

    // A link to the `all` records of a file by their Id, or by a name looked up among them in
    // `ids`, built the first time a name is. None is `noneId` and, with it, every Id below 1
    // for 0, every negative Id for -1. The records, `byId` and `ids` outlive the link.
    template <typename Record>
    static LinkedId ToRecords(std::string_view idColumn, std::string_view nameColumn,
                              std::int32_t noneId, std::optional<std::size_t> idField,
                              std::optional<std::size_t> nameField, std::span<const Record> all,
                              const RecordsById<Record>& byId, std::optional<IdsByName>& ids,
                              std::string_view records) {
        const auto isNone = [noneId](std::int32_t id) { return noneId == 0 ? id < 1 : id < 0; };
        const auto nameOf = [&byId](std::int32_t id) -> std::optional<std::string> {
            const Record* record = byId.find(id);
            return record == nullptr ? std::nullopt : std::optional<std::string>(record->Name.get());
        };
        return {idColumn,
                nameColumn,
                "",
                noneId,
                idField,
                nameField,
                nameOf,
                [isNone, nameOf](std::int32_t id) {
                    return isNone(id) ? std::string() : nameOf(id).value_or("");
                },
                isNone,
                [all, &ids]() -> const IdsByName& {
                    if (!ids) {
                        ids.emplace();
                        for (const Record& record : all) {
                            AddName(*ids, record.Name.view(), record.Id.get());
                        }
                    }
                    return *ids;
                },
                records};
    }

    // Nothing when the row's `fields` ask for no change of `exportedId`, or for one that is
    // refused: `fail` is told why, or for a name that names no record `failUnknownName`.
    std::optional<std::int32_t> asked(const std::vector<std::string>& fields,
                                      std::int32_t exportedId, const Fail& fail,
                                      const Fail& failUnknownName) const;

    // Whether the row asks for the record with `id`: its Id field holds it, its name field
    // names that record, or it has neither column.
    bool asksFor(const std::vector<std::string>& fields, std::int32_t id) const;

    // The row's field in `column`; empty where the row has none.
    static std::string_view FieldOf(const std::vector<std::string>& fields,
                                    const std::optional<std::size_t>& column);

    std::string_view idColumn;
    std::string_view nameColumn;
    std::string_view noneName;  // what the export writes for no record
    std::int32_t noneId;        // what a row that asks for none is given
    std::optional<std::size_t> idField;
    std::optional<std::size_t> nameField;
    // The name of the record with the Id, in Windows-1252; nothing for an Id of no record.
    std::function<std::optional<std::string>(std::int32_t id)> nameOf;
    // The name as the export wrote it for the Id.
    std::function<std::string(std::int32_t id)> exportedName;
    std::function<bool(std::int32_t id)> isNone;
    std::function<const IdsByName&()> idsByName;  // none: not looked up by name
    std::string_view records;  // "cities of city.dat", "stadiums of stadium.dat"
};

}  // namespace stadedit
