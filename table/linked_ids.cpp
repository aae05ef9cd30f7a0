#include "table/linked_ids.h"

#include <algorithm>
#include <charconv>

#include "datafiles/windows1252.h"
#include "editor/title_case.h"
#include "table/spreadsheet_conversion.h"
#include "table/utf8.h"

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
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return id;
}

void AddName(std::unordered_map<std::string, std::vector<std::int32_t>>& ids, std::string_view name,
             std::int32_t id) {
    auto& named = ids[std::string(name)];
    if (std::find(named.begin(), named.end(), id) == named.end()) {
        named.push_back(id);
    }
}

std::string IdList(const std::vector<std::int32_t>& ids) {
    std::string list;
    for (const std::int32_t id : ids) {
        list += (list.empty() ? "" : ", ") + std::to_string(id);
    }
    return list;
}

}  // namespace

LinkedIds::LinkedIds(const TableColumns& columns, std::span<const TCityRec> cities,
                     std::span<const TStadiumRec> stadiums)
    : stadiums_(stadiums), citiesById_(cities), stadiumsById_(stadiums) {
    city_ = {"CityId",
             "City",
             "",
             0,
             columns.cityId,
             columns.city,
             [this](std::int32_t id) -> std::optional<std::string> {
                 const TCityRec* city = citiesById_.find(id);
                 return city == nullptr ? std::nullopt
                                        : std::optional<std::string>(city->Name.get());
             },
             [this](std::int32_t id) {
                 const TCityRec* city = id >= 1 ? citiesById_.find(id) : nullptr;
                 return city == nullptr ? std::string() : city->Name.get();
             },
             [](std::int32_t id) { return id < 1; },
             [this, cities]() -> const IdsByName& {
                 if (!cityIds_) {
                     cityIds_.emplace();
                     for (const auto& city : cities) {
                         AddName(*cityIds_, city.Name.view(), city.Id.get());
                     }
                 }
                 return *cityIds_;
             },
             "cities of city.dat"};
    nearby_ = {"NearbyId", "Nearby", "None", -1, columns.nearbyId, columns.nearby,
               [this](std::int32_t id) { return exportedStadiumName(id); },
               [this](std::int32_t id) {
                   return id < 0    ? std::string("None")
                          : id == 0 ? std::string()
                                    : exportedStadiumName(id).value_or("");
               },
               [](std::int32_t id) { return id < 0; },
               // Not looked up by name: a table run again after a rename holds a neighbour's
               // old name, which may be another stadium's now (see failPending).
               nullptr, "stadiums of stadium.dat"};
}

void LinkedIds::apply(const std::vector<std::string>& fields, std::size_t line,
                      const TStadiumRec& exported, TStadiumRec& edited, const Fail& fail) {
    if (const auto cityId = asked(city_, fields, exported.CityId.get(), fail, fail)) {
        edited.CityId.set(*cityId);
    }
    const TStadiumRec* neighbour =
        exported.NearbyId.get() > 0 ? stadiumsById_.find(exported.NearbyId.get()) : nullptr;
    const Fail defer = [&](std::string message, std::string, std::string_view value,
                           std::string kind) {
        pending_.push_back({line, static_cast<std::uint32_t>(neighbour - stadiums_.data()),
                            std::move(message), std::string(value), std::move(kind)});
    };
    const auto nearbyId =
        asked(nearby_, fields, exported.NearbyId.get(), fail, neighbour != nullptr ? defer : fail);
    if (nearbyId && *nearbyId != exported.NearbyId.get() && *nearbyId == exported.Id.get()) {
        fail("Nearby would be this stadium itself (Id " + std::to_string(*nearbyId) +
                 "); a stadium is not its own nearby stadium",
             "Nearby", std::to_string(*nearbyId), "the stadium itself");
    } else if (nearbyId) {
        edited.NearbyId.set(*nearbyId);
    }
}

void LinkedIds::renamed(std::uint32_t index, const decltype(TStadiumRec::Name)& exported) {
    exportedNames_.emplace(index, exported);
}

void LinkedIds::changedSinceExport(std::uint32_t index) {
    changedSinceExport_.insert(index);
}

void LinkedIds::failPending(const FailOn& fail) const {
    for (const auto& pending : pending_) {
        if (!changedSinceExport_.contains(pending.neighbour)) {
            fail(pending.line, pending.message, pending.value, "Nearby", pending.kind);
        }
    }
}

// Nothing when the row asks for no change, or for one that is refused.
std::optional<std::int32_t> LinkedIds::asked(const Link& link,
                                             const std::vector<std::string>& fields,
                                             std::int32_t exportedId, const Fail& fail,
                                             const Fail& failUnknownName) {
    const auto field = [&](const std::optional<std::size_t>& at) {
        return at && *at < fields.size() ? std::string_view(fields[*at]) : std::string_view();
    };
    const std::string_view idText = field(link.idField);
    const std::string_view nameText = field(link.nameField);
    const bool idChanged = link.idField && idText != std::to_string(exportedId);
    const auto name = Windows1252Of(nameText);
    const std::string exportedName = link.exportedName(exportedId);
    // A name that a spreadsheet converted by itself (a Nearby "0711" read as 711) is no edit.
    const bool nameChanged = link.nameField && name != exportedName &&
                             !SpreadsheetConversion(Utf8FromWindows1252(exportedName), nameText);
    const std::string idColumn(link.idColumn);
    const std::string nameColumn(link.nameColumn);
    if (!idChanged && !nameChanged) {
        return std::nullopt;
    }
    // The name as the window's search would look for it.
    const std::string wanted = name ? TitleCase(*name) : std::string();
    if (idChanged) {
        const auto id = IdIn(idText);
        const auto named = id && !link.isNone(*id) ? link.nameOf(*id) : std::nullopt;
        if (!id || (!link.isNone(*id) && !named)) {
            fail("'" + std::string(idText) + "': " + idColumn + " must be the Id of one of the " +
                     std::string(link.records) + ", or " +
                     (link.noneId == 0 ? "below 1" : "negative") + " for none",
                 idColumn, idText, "not an Id of a record");
            return std::nullopt;
        }
        const std::string idName = link.isNone(*id) ? std::string(link.noneName) : *named;
        if (nameChanged && (!name || (*name != idName && wanted != idName))) {
            fail(idColumn + " " + std::to_string(*id) + " is '" + Utf8FromWindows1252(idName) +
                     "', not '" + std::string(nameText) + "'; change " + idColumn + " or " +
                     nameColumn + ", not both",
                 nameColumn, nameText, "another record than its Id");
            return std::nullopt;
        }
        return id;
    }
    if (name && wanted == link.noneName) {
        return link.noneId;
    }
    if (!link.idsByName) {
        failUnknownName(nameColumn + " '" + std::string(nameText) +
                            "' is not the nearby stadium's name; change " + idColumn +
                            " to change the nearby stadium",
                        nameColumn, nameText, "not the nearby stadium's name");
        return std::nullopt;
    }
    const IdsByName& byName = link.idsByName();
    const auto found = name ? byName.find(wanted) : byName.end();
    if (found == byName.end()) {
        failUnknownName(nameColumn + " '" + std::string(nameText) + "' names none of the " +
                            std::string(link.records) + "; set " + idColumn,
                        nameColumn, nameText, "names no record");
        return std::nullopt;
    }
    if (found->second.size() > 1) {
        fail(nameColumn + " '" + std::string(nameText) + "' names " +
                 std::to_string(found->second.size()) + " " +
                 std::string(link.records.substr(0, link.records.find(' '))) + " (Ids " +
                 IdList(found->second) + "); set " + idColumn,
             nameColumn, nameText, "names more than one record");
        return std::nullopt;
    }
    return found->second.front();
}

std::optional<std::string> LinkedIds::exportedStadiumName(std::int32_t id) const {
    const TStadiumRec* stadium = stadiumsById_.find(id);
    if (stadium == nullptr) {
        return std::nullopt;
    }
    const auto renamed =
        exportedNames_.find(static_cast<std::uint32_t>(stadium - stadiums_.data()));
    return std::string(renamed != exportedNames_.end() ? renamed->second.view()
                                                       : stadium->Name.view());
}

std::string LinkedIds::cityName(std::int32_t id) const {
    const TCityRec* city = id >= 1 ? citiesById_.find(id) : nullptr;
    return city == nullptr ? std::string() : Utf8FromWindows1252(city->Name.view());
}

std::string LinkedIds::nearbyName(std::int32_t id) const {
    if (id < 0) {
        return "None";
    }
    const TStadiumRec* nearby = id > 0 ? stadiumsById_.find(id) : nullptr;
    return nearby == nullptr ? std::string() : Utf8FromWindows1252(nearby->Name.view());
}

}  // namespace stadedit
