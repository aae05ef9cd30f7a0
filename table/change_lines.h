#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "datafiles/club_rec.h"
#include "datafiles/stadium_rec.h"
#include "datafiles/windows1252.h"
#include "spreadsheet/row_text.h"

namespace stadedit {

// The lines that list a change of a record, one for each field that changed, old and new as
// the window shows them: before an import writes them, and in the history of what was
// written. `Names` gives the names of linked records as they are now: cityName and
// nearbyName for a stadium's links, stadiumName for a club's ground.

// A line for each of the fields that can change: the record, its Id, a few words (under 64
// bytes with the numbers) and two values, no longer than names.
inline constexpr std::size_t kLongestChanges =
    7 * (64 + 2 * kMostUtf8BytesPerByte * sizeof(TStadiumRec::Name));

inline std::size_t ChangedFields(const TStadiumRec& before, const TStadiumRec& after) {
    return (std::memcmp(&before.Name, &after.Name, sizeof before.Name) != 0 ? 1 : 0) +
           (before.Capacity.get() != after.Capacity.get() ? 1 : 0) +
           (before.Seating.get() != after.Seating.get() ? 1 : 0) +
           (before.CityId.get() != after.CityId.get() ? 1 : 0) +
           (before.NearbyId.get() != after.NearbyId.get() ? 1 : 0) +
           (before.Heating != after.Heating ? 1 : 0) + (before.Covered != after.Covered ? 1 : 0);
}

// Every field that changed, old and new, as the window shows it.
template <typename Names>
char* WriteChange(const TStadiumRec& before, const TStadiumRec& after, std::size_t index,
                  const Names& links, char* out) {
    const auto start = [&](std::string_view field) {
        out = Write("record ", out);
        out = WriteDecimal(index, out);
        out = Write(", Id ", out);
        out = WriteDecimal(before.Id.get(), out);
        out = Write(": ", out);
        out = Write(field, out);
    };
    const auto numberChange = [&](std::string_view field, Int32LE from, Int32LE to) {
        if (from.get() != to.get()) {
            start(field);
            out = WriteDecimal(from.get(), out);
            out = Write(" -> ", out);
            out = WriteDecimal(to.get(), out);
            *out++ = '\n';
        }
    };
    if (std::memcmp(&before.Name, &after.Name, sizeof before.Name) != 0) {
        start("Name '");
        out = WriteUtf8FromWindows1252(before.Name.view(), out);
        out = Write("' -> '", out);
        out = WriteUtf8FromWindows1252(after.Name.view(), out);
        out = Write("'\n", out);
    }
    numberChange("Capacity ", before.Capacity, after.Capacity);
    numberChange("Seating ", before.Seating, after.Seating);
    // A linked record by its name and Id, the name as it is after the import.
    const auto linkChange = [&](std::string_view field, std::int32_t from, std::int32_t to,
                                const std::string& fromName, const std::string& toName) {
        if (from != to) {
            start(field);
            out = Write("'", out);
            out = Write(fromName, out);
            out = Write("' (", out);
            out = WriteDecimal(from, out);
            out = Write(") -> '", out);
            out = Write(toName, out);
            out = Write("' (", out);
            out = WriteDecimal(to, out);
            out = Write(")\n", out);
        }
    };
    linkChange("City ", before.CityId.get(), after.CityId.get(),
               links.cityName(before.CityId.get()), links.cityName(after.CityId.get()));
    linkChange("Nearby ", before.NearbyId.get(), after.NearbyId.get(),
               links.nearbyName(before.NearbyId.get()), links.nearbyName(after.NearbyId.get()));
    // As the window shows a flag: any byte but 0 is yes.
    const auto flagChange = [&](std::string_view field, unsigned char from, unsigned char to) {
        if (from != to) {
            start(field);
            out = Write(from != 0 ? "Yes -> " : "No -> ", out);
            out = Write(to != 0 ? "Yes\n" : "No\n", out);
        }
    };
    flagChange("Heating ", before.Heating, after.Heating);
    flagChange("Covered ", before.Covered, after.Covered);
    return out;
}

// A line for a club moved: its record and name (under 64 bytes with the numbers) and two
// stadiums' names.
inline constexpr std::size_t kLongestClubChange =
    64 + (kMostUtf8BytesPerByte * sizeof(TClubRec::Name)) +
    2 * (kMostUtf8BytesPerByte * sizeof(TStadiumRec::Name));

template <typename Names>
char* WriteChange(std::size_t index, const TClubRec& before, const TClubRec& after,
                  const Names& checks, char* out) {
    const auto stadium = [&](std::int32_t id, char* text) {
        text = Write("'", text);
        text = Write(checks.stadiumName(id), text);
        text = Write("' (", text);
        text = WriteDecimal(id, text);
        return Write(")", text);
    };
    out = Write("record ", out);
    out = WriteDecimal(index, out);
    out = Write(", ", out);
    out = WriteUtf8FromWindows1252(before.Name.view(), out);
    out = Write(": Stadium ", out);
    out = stadium(before.StadiumId.get(), out);
    out = Write(" -> ", out);
    out = stadium(after.StadiumId.get(), out);
    *out++ = '\n';
    return out;
}

}  // namespace stadedit
