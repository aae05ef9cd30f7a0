/*
 * Builds cities, stadiums and clubs in memory and writes each set as one file of raw records. Each
 * record is first filled with random bytes and then has its known fields set; after the loop, a
 * few low-numbered records are overwritten with special cases. One random engine passes through
 * the three builders in turn, so adding, removing or reordering a draw changes the data that
 * follows. The records refer to each other by Id: stadiums count from 0, cities from 1.
 */
#include "tools/sample_data_folder.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "datafiles/city_rec.h"
#include "datafiles/club_rec.h"
#include "datafiles/stadium_rec.h"

namespace stadedit {

namespace {

constexpr std::array<std::string_view, 32> kSyllables = {
    "bren", "mor", "ash", "ca",  "dun", "el",   "fen", "gar", "hol", "is", "kel",
    "lan",  "mar", "nor", "ol",  "pen", "quil", "ros", "sal", "tam", "ul", "ven",
    "wick", "yar", "zel", "bar", "cor", "dal",  "eth", "fal", "gil", "har"};
constexpr std::array<std::string_view, 8> kGroundWords = {"Park",  "Arena", "Ground", "Stadium",
                                                          "Field", "Lane",  "Road",   "Meadow"};
constexpr std::array<std::string_view, 6> kClubWords = {"Athletic", "Wanderers", "Rovers",
                                                        "Albion",   "Town",      "Harriers"};
constexpr std::array<unsigned char, 3> kFlagBytes = {0, 1, 255};

// A made-up word that no other index gives: the index's digits in base 32, two at least,
// each digit a syllable.
std::string WordFor(std::int32_t index) {
    std::string word;
    auto rest = static_cast<std::uint32_t>(index);
    for (int digits = 0; digits < 2 || rest != 0; ++digits) {
        // Digits come out lowest first, so each syllable goes in front. Index 33 gives "mor"
        // twice, "Mormor"; index 7 needs only one digit and is padded with syllable 0 to
        // "Brengar".
        word.insert(0, kSyllables[rest % kSyllables.size()]);
        rest /= kSyllables.size();
    }
    word[0] = static_cast<char>(word[0] - ('a' - 'A'));
    return word;
}

template <typename Record>
void Fill(Record& record, std::mt19937& random) {
    // Overwrites the whole record, so it has to run before any field is set. It takes one draw for
    // each byte, which ties later values to the record's size.
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    std::generate(bytes, bytes + sizeof(Record),
                  [&] { return static_cast<unsigned char>(random()); });
}

template <std::size_t W>
void SetText(Text<W>& field, std::string_view text) {
    // A refused text would leave the random filler in the field, so it stops the run instead.
    if (!field.set(text)) {
        throw std::logic_error("sample text too long: " + std::string(text));
    }
}

template <typename Record>
void WriteFile(const std::filesystem::path& path, const std::vector<Record>& records) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The file is the records' memory laid end to end, with no header or count.
    out.write(reinterpret_cast<const char*>(records.data()),
              static_cast<std::streamsize>(records.size() * sizeof(Record)));
    // A failed open also leaves the stream in a failed state, so this one test catches it as well.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::vector<TCityRec> MakeCities(std::int32_t count, std::mt19937& random) {
    std::vector<TCityRec> cities(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto& city = cities[static_cast<std::size_t>(i)];
        Fill(city, random);  // the bytes we do not interpret are anything but zero
        // Ids start at 1, which leaves 0 free to mean a city that does not exist.
        city.Id.set(i + 1);
        SetText(city.Name, WordFor(i + 7) + "ton");
    }
    SetText(cities[0].Name, "Sankt \xD6mmerby");  // Sankt Ömmerby
    return cities;
}

std::vector<TStadiumRec> MakeStadiums(std::int32_t count, std::int32_t cities,
                                      std::mt19937& random) {
    std::vector<TStadiumRec> stadiums(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto& stadium = stadiums[static_cast<std::size_t>(i)];
        Fill(stadium, random);
        stadium.Id.set(i);
        SetText(stadium.Name,
                WordFor(i) + " " + std::string(kGroundWords[random() % kGroundWords.size()]));
        // Gives 1 to `cities`, the same range as the Ids MakeCities hands out.
        stadium.CityId.set(1 + static_cast<std::int32_t>(random() % static_cast<unsigned>(cities)));
        const auto capacity = 2'000 + static_cast<std::int32_t>(random() % 78'000);
        stadium.Capacity.set(capacity);
        // Capacity is 2,000 to 79,999 and at most 1,999 is taken off, so seating stays at 1 or
        // more and never exceeds capacity.
        stadium.Seating.set(capacity - static_cast<std::int32_t>(random() % 2'000));
        // Gives 1 to count - 1, so count must be above 1. It is drawn even when a negative value
        // replaces it below, so the number of draws does not depend on the record.
        const auto nearby =
            1 + static_cast<std::int32_t>(random() % static_cast<unsigned>(count - 1));
        // The test for 5 comes first: record 13 gets -7, but record 65, a multiple of both, gets
        // -1.
        stadium.NearbyId.set(i % 5 == 0 ? -1 : i % 13 == 0 ? -7 : nearby);
        stadium.Covered = kFlagBytes[static_cast<std::size_t>(i) % kFlagBytes.size()];
        // Dividing by 3 makes this flag change once for each full round of Covered, so nine
        // records in a row show all nine pairs. Record 5 has Covered 255 and Heating 1.
        stadium.Heating = kFlagBytes[static_cast<std::size_t>(i / 3) % kFlagBytes.size()];
    }
    SetText(stadiums[1].Name,
            "Est\xE1"
            "dio Vale \xC1rido");                     // Estádio Vale Árido
    SetText(stadiums[2].Name, "K\xFChlbrook Arena");  // Kühlbrook Arena
    // Exactly 51 bytes, the full width of the field; one letter more and SetText would throw.
    SetText(stadiums[3].Name, "Upper Wexbridge Vale Memorial Municipal Stadium Ltd");
    SetText(stadiums[4].Name, "Riverside Meadow");
    // "Riverside Meadow" is 16 bytes, so the NUL lands right behind it and OLDNAME after that.
    // This must follow SetText, which clears the rest of the field. The count is explicit because
    // the literal begins with a NUL.
    std::copy_n("\0OLDNAME", 8, stadiums[4].Name.b + 16);  // leftovers of an older, longer name
    SetText(stadiums[5].Name, "Twin Oaks Ground");
    SetText(stadiums[6].Name, "Twin Oaks Ground");
    // Stadium Ids equal their index, so this one names itself.
    stadiums[7].NearbyId.set(7);
    stadiums[8].CityId.set(0);
    return stadiums;
}

std::vector<TClubRec> MakeClubs(std::int32_t count, std::int32_t stadiums, std::mt19937& random) {
    std::vector<TClubRec> clubs(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto& club = clubs[static_cast<std::size_t>(i)];
        Fill(club, random);
        const std::string town = WordFor(i + 3);
        SetText(club.Name, town + " " + std::string(kClubWords[random() % kClubWords.size()]) +
                               " Football Club");
        SetText(club.ShortName, town);
        // Wraps round the stadium Ids from 0. With twice as many clubs as stadiums, each stadium
        // gets two: of 10 stadiums, number 3 has clubs 3 and 13.
        club.StadiumId.set(i % stadiums);
    }
    SetText(clubs[0].Name, "Kelmarford");  // a club whose short name is its full name
    SetText(clubs[0].ShortName, "Kelmarford");
    SetText(clubs[1].Name, "F\xFCrstenau Kickers Football Club");  // Fürstenau Kickers
    SetText(clubs[1].ShortName, "F\xFCrstenau");
    return clubs;
}

}  // namespace

SampleDataSummary WriteSampleDataFolder(const std::string& folder, std::int32_t stadiums) {
    // Checked before anything is created, because MakeStadiums writes to fixed indexes up to 8 and
    // divides by count - 1.
    if (stadiums < kMinimumSampleStadiums) {
        throw std::invalid_argument("a sample folder needs at least " +
                                    std::to_string(kMinimumSampleStadiums) + " stadiums");
    }
    SampleDataSummary summary;
    summary.stadiums = stadiums;
    summary.cities = std::max(1, stadiums * 3 / 5);
    summary.clubs = stadiums * 2;

    // The builders reduce raw draws with % rather than a standard distribution, whose results may
    // differ between libraries.
    std::mt19937 random(1993);  // fixed, so every run writes the same bytes
    const auto cityRecs = MakeCities(summary.cities, random);
    const auto stadiumRecs = MakeStadiums(summary.stadiums, summary.cities, random);
    const auto clubRecs = MakeClubs(summary.clubs, summary.stadiums, random);
    summary.lastStadiumName = stadiumRecs.back().Name.get();
    summary.lastClubName = clubRecs.back().Name.get();

    const std::filesystem::path root(folder);
    // Opening a file for writing does not create its folder, so this comes first; a folder that
    // already exists is no error.
    std::filesystem::create_directories(root);
    WriteFile(root / "stadium.dat", stadiumRecs);
    WriteFile(root / "city.dat", cityRecs);
    WriteFile(root / "club.dat", clubRecs);
    return summary;
}

}  // namespace stadedit
