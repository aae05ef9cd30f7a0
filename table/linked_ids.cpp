/*
 * Connects a stadium's CityId and NearbyId with their table columns, giving names for an export
 * and Ids for an import. During an import, apply resolves both links of a row, but puts off a
 * complaint about an unknown name of an existing neighbour. renamed and changedSinceExport record
 * what is learned about other stadiums, and failPending reports what still stands, so it comes
 * last. A rename has to be recorded before apply meets a row that shows the old name. The links
 * refer to this object and its members, so it must stay where it was built.
 */
#include "table/linked_ids.h"

#include "datafiles/windows1252.h"

namespace stadedit {

LinkedIds::LinkedIds(const TableColumns& columns, std::span<const TCityRec> cities,
                     std::span<const TStadiumRec> stadiums)
    : stadiums_(stadiums), citiesById_(cities), stadiumsById_(stadiums) {
    city_ = LinkedId::ToRecords("CityId", "City", 0, columns.cityId, columns.city, cities,
                                citiesById_, cityIds_, "cities of city.dat");
    // The exported name has to agree with nearbyName, or untouched rows would look edited. Id 0 is
    // neither "None" nor looked up there: it gives an empty field.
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
    // `fail` is passed twice because an unknown city name is refused at once, not put off.
    if (const auto cityId = city_.asked(fields, exported.CityId.get(), fail, fail)) {
        edited.CityId.set(*cityId);
    }
    const TStadiumRec* neighbour =
        exported.NearbyId.get() > 0 ? stadiumsById_.find(exported.NearbyId.get()) : nullptr;
    // Handed to asked only when there is a neighbour, which keeps the subtraction valid. The value
    // is copied because the entry outlives the row's fields.
    const Fail defer = [&](std::string message, std::string, std::string_view value,
                           std::string kind) {
        pending_.push_back({line, static_cast<std::uint32_t>(neighbour - stadiums_.data()),
                            std::move(message), std::string(value), std::move(kind)});
    };
    const auto nearbyId =
        nearby_.asked(fields, exported.NearbyId.get(), fail, neighbour != nullptr ? defer : fail);
    // Only a new link to itself is refused; a record exported with its own Id there keeps it.
    if (nearbyId && *nearbyId != exported.NearbyId.get() && *nearbyId == exported.Id.get()) {
        fail("Nearby would be this stadium itself (Id " + std::to_string(*nearbyId) +
                 "); a stadium is not its own nearby stadium",
             "Nearby", std::to_string(*nearbyId), "the stadium itself");
    } else if (nearbyId) {
        edited.NearbyId.set(*nearbyId);
    }
}

void LinkedIds::renamed(std::uint32_t index, const decltype(TStadiumRec::Name)& exported) {
    // emplace keeps the first name given for an index, so a second call cannot replace the
    // exported one.
    exportedNames_.emplace(index, exported);
}

void LinkedIds::changedSinceExport(std::uint32_t index, std::size_t line) {
    changedSinceExport_.insert(index);
    // Drops what the row on this line had put off, so the call must follow that row's apply. The
    // index above silences other rows that have this stadium as neighbour.
    std::erase_if(pending_, [line](const Pending& pending) { return pending.line == line; });
}

bool LinkedIds::asksFor(const std::vector<std::string>& fields, const TStadiumRec& stored) const {
    return city_.asksFor(fields, stored.CityId.get()) &&
           nearby_.asksFor(fields, stored.NearbyId.get());
}

void LinkedIds::failPending(const FailOn& fail) const {
    for (const auto& pending : pending_) {
        // Decided only now, since a later row may still show that the neighbour has changed.
        if (!changedSinceExport_.contains(pending.neighbour)) {
            fail(pending.line, pending.message, pending.value, "Nearby", pending.kind);
        }
    }
}

std::optional<std::string> LinkedIds::exportedStadiumName(std::int32_t id) const {
    const TStadiumRec* stadium = stadiumsById_.find(id);
    if (stadium == nullptr) {
        return std::nullopt;
    }
    // The name before a rename wins: after "Old Park" becomes "New Park", a row still showing "Old
    // Park" for that neighbour is no edit.
    const auto renamed =
        exportedNames_.find(static_cast<std::uint32_t>(stadium - stadiums_.data()));
    return std::string(renamed != exportedNames_.end() ? renamed->second.view()
                                                       : stadium->Name.view());
}

std::string LinkedIds::cityName(std::int32_t id) const {
    // Ids below 1 mean no city, as they do for city_, even if a record had one.
    const TCityRec* city = id >= 1 ? citiesById_.find(id) : nullptr;
    return city == nullptr ? std::string() : Utf8FromWindows1252(city->Name.view());
}

std::string LinkedIds::nearbyName(std::int32_t id) const {
    if (id < 0) {
        return "None";
    }
    // Takes the record's present name, unlike exportedStadiumName, which prefers the one before a
    // rename.
    const TStadiumRec* nearby = id > 0 ? stadiumsById_.find(id) : nullptr;
    return nearby == nullptr ? std::string() : Utf8FromWindows1252(nearby->Name.view());
}

}  // namespace stadedit
