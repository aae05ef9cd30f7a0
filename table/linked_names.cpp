#include "table/linked_names.h"

#include <algorithm>

#include "editor/title_case.h"

namespace stadedit {

LinkedNames::LinkedNames(std::span<const TCityRec> cities, std::span<const TStadiumRec> stadiums)
    : cities_(cities), stadiums_(stadiums), citiesById_(cities), stadiumsById_(stadiums) {}

std::optional<std::string_view> LinkedNames::nameOf(LinkedFile file, std::int32_t id) const {
    if (file == LinkedFile::kCities) {
        const TCityRec* city = citiesById_.find(id);
        return city == nullptr ? std::nullopt : std::optional(city->Name.view());
    }
    const TStadiumRec* stadium = stadiumsById_.find(id);
    return stadium == nullptr ? std::nullopt : std::optional(stadium->Name.view());
}

std::optional<std::uint32_t> LinkedNames::indexOf(LinkedFile file, std::int32_t id) const {
    if (file == LinkedFile::kCities) {
        const TCityRec* city = citiesById_.find(id);
        return city == nullptr ? std::nullopt
                               : std::optional(static_cast<std::uint32_t>(city - cities_.data()));
    }
    const TStadiumRec* stadium = stadiumsById_.find(id);
    return stadium == nullptr
               ? std::nullopt
               : std::optional(static_cast<std::uint32_t>(stadium - stadiums_.data()));
}

std::string_view LinkedNames::shownName(const LinkDescription& link, std::int32_t id) const {
    if (IsNone(link, id)) {
        return id < 0 ? link.noneName : std::string_view();
    }
    return nameOf(link.file, id).value_or(std::string_view());
}

std::vector<std::string_view> LinkedNames::namesIn(LinkedFile file) const {
    std::vector<std::string_view> names;
    const auto add = [&names](const auto& records) {
        names.reserve(records.size());
        for (const auto& record : records) {
            names.push_back(record.Name.view());
        }
    };
    if (file == LinkedFile::kCities) {
        add(cities_);
    } else {
        add(stadiums_);
    }
    return names;
}

template <typename Record>
void LinkedNames::AddNames(IdsByName& ids, std::span<const Record> records) {
    for (const Record& record : records) {
        auto& named = ids[std::string(record.Name.view())];
        if (std::find(named.begin(), named.end(), record.Id.get()) == named.end()) {
            named.push_back(record.Id.get());
        }
    }
}

std::vector<std::int32_t> LinkedNames::idsNamed(LinkedFile file, std::string_view name) {
    auto& ids = file == LinkedFile::kCities ? cityIds_ : stadiumIds_;
    if (!ids) {
        ids.emplace();
        if (file == LinkedFile::kCities) {
            AddNames(*ids, cities_);
        } else {
            AddNames(*ids, stadiums_);
        }
    }
    auto found = ids->find(std::string(name));
    if (found == ids->end()) {
        found = ids->find(TitleCase(std::string(name)));
    }
    return found == ids->end() ? std::vector<std::int32_t>() : found->second;
}

}  // namespace stadedit
