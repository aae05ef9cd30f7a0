// An import writes what the player edited in the table, judged against the table as it was
// exported: never what a column left as exported happens to say about the folder as it is now.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "datafiles/data_folder.h"
#include "table/club_table.h"
#include "table/stadium_table.h"
#include "tests/support/history_folder.h"
#include "tests/support/messages.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

namespace stadedit {
namespace {

using testing::ChangedSinceExport;
using testing::MakeCity;
using testing::MakeClub;
using testing::MakeStadium;

struct Files {
    std::vector<TStadiumRec> stadiums;
    std::vector<TCityRec> cities;
    std::vector<TClubRec> clubs;
};

// Two stadiums whose names differ in case alone, so that a typed name shows whether the exact
// name wins over title-casing; heating stored as 2 and as 255, which the game writes for yes;
// a neighbour and a club's stadium that are in no record; an Id that two records have, of
// which rows show the first.
Files Start() {
    return Files{
        .stadiums =
            {
                MakeStadium({.id = 4,
                             .name = "Harbour Park",
                             .cityId = 1,
                             .capacity = 30000,
                             .seating = 25000,
                             .nearbyId = 7,
                             .covered = 1,
                             .heating = 0}),
                MakeStadium({.id = 7,
                             .name = "Castle Field",
                             .cityId = 2,
                             .capacity = 12000,
                             .seating = 9000,
                             .nearbyId = -1,
                             .covered = 0,
                             .heating = 2}),
                MakeStadium({.id = 10,
                             .name = "the oval",
                             .cityId = 5,
                             .capacity = 8000,
                             .seating = 6000,
                             .nearbyId = 4,
                             .covered = 0,
                             .heating = 255}),
                MakeStadium({.id = 11,
                             .name = "The Oval",
                             .cityId = 0,
                             .capacity = 5000,
                             .seating = 5000,
                             .nearbyId = 14,
                             .covered = 1,
                             .heating = 1}),
                MakeStadium({.id = 14,
                             .name = "Mill Lane",
                             .cityId = 1,
                             .capacity = 4000,
                             .seating = 1000,
                             .nearbyId = 99,
                             .covered = 0,
                             .heating = 0}),
                MakeStadium({.id = 7,
                             .name = "Seven Acres",
                             .cityId = 2,
                             .capacity = 3000,
                             .seating = 3000,
                             .nearbyId = -1}),
            },
        .cities = {MakeCity(1, "Ashbury"), MakeCity(2, "Felton"), MakeCity(5, "Northport")},
        .clubs =
            {
                MakeClub("Harbour Rovers", "Rovers", 4),
                MakeClub("Castle United", "Castle", 7),
                MakeClub("Oval Athletic FC", "Oval", 10),
                MakeClub("Mill Town", "Mill", 14),
                MakeClub("Wandering Stars", "Wands", 99),
            },
    };
}

template <typename Record>
std::string BytesOfAll(const std::vector<Record>& records) {
    std::string bytes;
    for (const auto& record : records) {
        bytes += testing::BytesOf(record);
    }
    return bytes;
}

void Write(const testing::TempFolder& folder, const Files& files) {
    folder.writeRecords("stadium.dat", files.stadiums);
    folder.writeRecords("city.dat", files.cities);
    folder.writeRecords("club.dat", files.clubs);
}

// Says where two files differ, by record and byte: the bytes themselves mean nothing to a reader.
void ExpectSameBytes(const std::string& file, const std::string& actual,
                     const std::string& expected, std::size_t recordSize) {
    if (actual == expected) {
        return;
    }
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    ADD_FAILURE() << file << " holds " << actual.size() << " bytes, expected " << expected.size()
                  << "; the first that differs is byte " << at % recordSize << " of record "
                  << at / recordSize;
}

void ExpectFolderHolds(const testing::TempFolder& folder, const Files& expected) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : folder.snapshot()) {
        names.insert(name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"city.dat", "club.dat", "stadium.dat"}));
    ExpectSameBytes("stadium.dat", folder.read("stadium.dat"), BytesOfAll(expected.stadiums),
                    sizeof(TStadiumRec));
    ExpectSameBytes("city.dat", folder.read("city.dat"), BytesOfAll(expected.cities),
                    sizeof(TCityRec));
    ExpectSameBytes("club.dat", folder.read("club.dat"), BytesOfAll(expected.clubs),
                    sizeof(TClubRec));
}

bool Contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

std::size_t Occurrences(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

// A table's text cut into lines and each line into its fields as written, quotes and all, so
// that an edit changes one field and leaves every other byte as the export wrote it.
struct CsvText {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> ends;
};

CsvText Split(const std::string& csv) {
    CsvText text;
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (c == '"') {
            quoted = !quoted;  // a doubled quote inside quotes turns it off and on again
        }
        if (!quoted && c == ',') {
            fields.emplace_back();
        } else if (!quoted && (c == '\r' || c == '\n')) {
            std::string end(1, c);
            if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
                end += '\n';
                ++i;
            }
            text.lines.push_back(std::move(fields));
            text.ends.push_back(end);
            fields = std::vector<std::string>(1);
        } else {
            fields.back() += c;
        }
    }
    if (fields.size() > 1 || !fields.front().empty()) {
        text.lines.push_back(std::move(fields));
        text.ends.emplace_back();
    }
    return text;
}

std::string Join(const CsvText& text) {
    std::string csv;
    for (std::size_t line = 0; line < text.lines.size(); ++line) {
        for (std::size_t field = 0; field < text.lines[line].size(); ++field) {
            csv += (field == 0 ? "" : ",") + text.lines[line][field];
        }
        csv += text.ends[line];
    }
    return csv;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A field's text as a spreadsheet reads it; a header's without the byte-order mark before it.
std::string Unquoted(std::string field) {
    if (field.starts_with(kByteOrderMark)) {
        field.erase(0, kByteOrderMark.size());
    }
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') {
        return field;
    }
    std::string text;
    for (std::size_t i = 1; i + 1 < field.size(); ++i) {
        text += field[i];
        if (field[i] == '"') {
            ++i;
        }
    }
    return text;
}

// As a spreadsheet saves a cell: quoted only when it must be.
std::string Saved(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) {
        return value;
    }
    std::string field = "\"";
    for (const char c : value) {
        field += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return field + "\"";
}

std::size_t ColumnOf(const CsvText& text, const std::string& column) {
    const auto& header = text.lines.at(0);
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (Unquoted(header[i]) == column) {
            return i;
        }
    }
    throw std::invalid_argument("the export has no column " + column);
}

std::size_t LineOf(const CsvText& text, std::size_t record) {
    for (std::size_t line = 1; line < text.lines.size(); ++line) {
        if (Unquoted(text.lines[line].front()) == std::to_string(record)) {
            return line;
        }
    }
    throw std::invalid_argument("the export has no row for record " + std::to_string(record));
}

std::string FieldOf(const std::string& csv, std::size_t record, const std::string& column) {
    const CsvText text = Split(csv);
    return Unquoted(text.lines[LineOf(text, record)][ColumnOf(text, column)]);
}

// What the player (or a spreadsheet) does to the exported text.
using Edit = std::function<std::string(const std::string& csv)>;

// One field of one row typed over.
Edit Set(std::size_t record, std::string column, std::string value) {
    return [=](const std::string& csv) {
        CsvText text = Split(csv);
        text.lines[LineOf(text, record)][ColumnOf(text, column)] = Saved(value);
        return Join(text);
    };
}

Edit Drop(std::string column) {
    return [=](const std::string& csv) {
        CsvText text = Split(csv);
        const std::size_t at = ColumnOf(text, column);
        for (auto& fields : text.lines) {
            fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return Join(text);
    };
}

Edit KeepOnly(std::vector<std::string> columns) {
    return [=](const std::string& csv) {
        const CsvText text = Split(csv);
        std::vector<std::size_t> kept;
        for (const auto& column : columns) {
            kept.push_back(ColumnOf(text, column));
        }
        CsvText only;
        only.ends = text.ends;
        for (const auto& fields : text.lines) {
            only.lines.emplace_back();
            for (const std::size_t at : kept) {
                only.lines.back().push_back(fields[at]);
            }
        }
        return Join(only);
    };
}

// The header's name of a column retyped, as a player who mistypes it does.
Edit Rename(std::string from, std::string to) {
    return [=](const std::string& csv) {
        CsvText text = Split(csv);
        text.lines[0][ColumnOf(text, from)] = to;
        return Join(text);
    };
}

// A column of the player's own at the end, with `value` in every row.
Edit AddColumn(std::string column, std::string value) {
    return [=](const std::string& csv) {
        CsvText text = Split(csv);
        text.lines[0].push_back(column);
        for (std::size_t line = 1; line < text.lines.size(); ++line) {
            text.lines[line].push_back(value);
        }
        return Join(text);
    };
}

enum class Table { kStadiums, kClubs };

// One run of an import: of the exported `from` table with `edits` made to it, by the command
// of the `into` table.
struct Step {
    Table from = Table::kStadiums;
    std::vector<Edit> edits{};
    Table into = Table::kStadiums;
    int status = 0;
    std::vector<std::string> said{};  // each among the problems
    std::vector<std::string> told{};  // each in the list of changes
    std::string saidOnce{};           // among the problems exactly once
    // What this run writes beyond what the case's earlier runs wrote.
    std::function<void(Files&)> writes{};

    Step refused(std::vector<std::string> messages = {}) const {
        Step step = *this;
        step.status = 1;
        step.said = std::move(messages);
        return step;
    }
    Step telling(std::vector<std::string> lines) const {
        Step step = *this;
        step.told = std::move(lines);
        return step;
    }
    Step by(Table command) const {
        Step step = *this;
        step.into = command;
        return step;
    }
    Step writing(std::function<void(Files&)> change) const {
        Step step = *this;
        step.writes = std::move(change);
        return step;
    }
};

Step Stadiums(std::vector<Edit> edits = {}) {
    return Step{.from = Table::kStadiums, .edits = std::move(edits), .into = Table::kStadiums};
}

Step Clubs(std::vector<Edit> edits = {}) {
    return Step{.from = Table::kClubs, .edits = std::move(edits), .into = Table::kClubs};
}

// The same table imported again, as a player who is not sure the first run went in does: the
// second run finds the rows already done and writes nothing, above all never back.
std::vector<Step> Twice(const Step& step) {
    return {step, step.telling({"already done", "0 records changed"})};
}

// Without a Check the second run sees records that already hold the table's values.
std::vector<Step> TwiceWithoutCheck(const Step& step) {
    return {step, step.telling({"0 records changed"})};
}

struct Case {
    std::string what{};
    // What the game writes to the folder between the export and the imports.
    std::function<void(Files&)> outside{};
    std::vector<Step> steps{};
    // What the first import writes, made by hand on the folder as the game left it; nothing
    // for a case whose imports write nothing. The runs after it write only their own `writes`.
    std::function<void(Files&)> written{};
};

// The case's name, not its bytes, in gtest's messages.
void PrintTo(const Case& edit, std::ostream* out) {
    *out << edit.what;
}

class RowEdits : public ::testing::TestWithParam<Case> {
protected:
    std::string exported(Table table) {
        std::ostringstream text;
        if (table == Table::kStadiums) {
            StadiumTable(folder.path()).Export(text);
        } else {
            ClubTable(folder.path()).Export(text);
        }
        return text.str();
    }

    int import(Table command, const std::string& csv) {
        std::istringstream table(csv);
        out.str("");
        problems.str("");
        if (command == Table::kStadiums) {
            return StadiumTable(folder.path()).Import(table, ImportOptions{}, out, problems);
        }
        return ClubTable(folder.path()).Import(table, ImportOptions{}, out, problems);
    }

    testing::TempFolder folder;
    std::ostringstream out;
    std::ostringstream problems;
};

// Every step leaves the folder as the case expects: a refused one writes nothing at all, and
// one run again changes nothing.
TEST_P(RowEdits, WriteExactlyWhatThePlayerEdited) {
    const Case& edit = GetParam();
    Files files = Start();
    Write(folder, files);
    {
        // The folder may have the identity of one an earlier case removed, and with it that
        // folder's history: every case starts from none.
        DataFolder opened{"stadium-table"};
        opened.Open(folder.path());
        testing::StartHistoryAfresh(opened);
    }
    std::map<Table, std::string> exports;
    for (const Step& step : edit.steps) {
        if (!exports.contains(step.from)) {
            exports[step.from] = exported(step.from);
        }
    }
    if (edit.outside) {
        edit.outside(files);
        Write(folder, files);
    }
    Files expected = files;

    for (std::size_t i = 0; i < edit.steps.size(); ++i) {
        SCOPED_TRACE("import " + std::to_string(i + 1));
        const Step& step = edit.steps[i];
        std::string csv = exports[step.from];
        for (const Edit& change : step.edits) {
            csv = change(csv);
        }
        if (i == 0 && edit.written) {
            edit.written(expected);
        }
        if (step.writes) {
            step.writes(expected);
        }
        EXPECT_EQ(import(step.into, csv), step.status) << "table:\n"
                                                       << csv << "problems:\n"
                                                       << problems.str() << "out:\n"
                                                       << out.str();
        for (const auto& message : step.said) {
            EXPECT_TRUE(Contains(problems.str(), message))
                << "'" << message << "' not among the problems:\n"
                << problems.str();
        }
        for (const auto& line : step.told) {
            EXPECT_TRUE(Contains(out.str(), line))
                << "'" << line << "' not in the list of changes:\n"
                << out.str();
        }
        if (!step.saidOnce.empty()) {
            EXPECT_EQ(Occurrences(problems.str(), step.saidOnce), 1u) << problems.str();
        }
        ExpectFolderHolds(folder, expected);
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.what;
}

void SwapNames(TStadiumRec& a, TStadiumRec& b) {
    const std::string name = a.Name.get();
    a.Name.set(b.Name.get());
    b.Name.set(name);
}

// Record 0 (Id 4) is in Ashbury with Castle Field (7) nearby; record 1 (Id 7) has heating
// stored as 2, record 2 (Id 10) as 255.
INSTANTIATE_TEST_SUITE_P(
    StadiumColumns, RowEdits,
    ::testing::Values(Case{.what = "Name",
                           .steps = Twice(Stadiums({Set(2, "Name", "Oval Road")})),
                           .written = [](Files& f) { f.stadiums[2].Name.set("Oval Road"); }},
                      Case{.what = "Capacity",
                           .steps = Twice(Stadiums({Set(0, "Capacity", "31000")})),
                           .written = [](Files& f) { f.stadiums[0].Capacity.set(31000); }},
                      Case{.what = "Seating",
                           .steps = Twice(Stadiums({Set(4, "Seating", "1200")})),
                           .written = [](Files& f) { f.stadiums[4].Seating.set(1200); }},
                      Case{.what = "EditsInTwoRows",
                           .steps = Twice(Stadiums({Set(0, "Capacity", "31000"),
                                                    Set(3, "Name", "Oval Two")})),
                           .written =
                               [](Files& f) {
                                   f.stadiums[0].Capacity.set(31000);
                                   f.stadiums[3].Name.set("Oval Two");
                               }},
                      // City left as exported says Ashbury: it is no edit, on either run.
                      Case{.what = "CityIdAlone",
                           .steps = Twice(Stadiums({Set(0, "CityId", "2")})),
                           .written = [](Files& f) { f.stadiums[0].CityId.set(2); }},
                      Case{.what = "CityByName",
                           .steps = Twice(Stadiums({Set(0, "City", "Felton")})),
                           .written = [](Files& f) { f.stadiums[0].CityId.set(2); }},
                      Case{.what = "CityByATitleCasedName",
                           .steps = Twice(Stadiums({Set(3, "City", "northport")})),
                           .written = [](Files& f) { f.stadiums[3].CityId.set(5); }},
                      Case{.what = "CityEmptiedIsNoCity",
                           .steps = Twice(Stadiums({Set(0, "City", "")})),
                           .written = [](Files& f) { f.stadiums[0].CityId.set(0); }},
                      // Nearby left as exported says Castle Field.
                      Case{.what = "NearbyIdAlone",
                           .steps = Twice(Stadiums({Set(0, "NearbyId", "14")})),
                           .written = [](Files& f) { f.stadiums[0].NearbyId.set(14); }},
                      Case{.what = "NearbyIdToNone",
                           .steps = Twice(Stadiums({Set(0, "NearbyId", "-1")})),
                           .written = [](Files& f) { f.stadiums[0].NearbyId.set(-1); }},
                      // The Id that two records have names the first of them.
                      Case{.what = "NearbyIdOfTwoRecords",
                           .steps = Twice(Stadiums({Set(4, "NearbyId", "7")})),
                           .written = [](Files& f) { f.stadiums[4].NearbyId.set(7); }}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(Flags, RowEdits,
                         ::testing::Values(
                             // Exported as Yes and left so: the game's own byte for yes stays.
                             Case{.what = "HeatingStoredAsTwoKept",
                                  .steps = Twice(Stadiums({Set(1, "Capacity", "12500")})),
                                  .written = [](Files& f) { f.stadiums[1].Capacity.set(12500); }},
                             Case{.what = "HeatingStoredAs255Kept",
                                  .steps = Twice(Stadiums({Set(2, "Seating", "6500")})),
                                  .written = [](Files& f) { f.stadiums[2].Seating.set(6500); }},
                             Case{.what = "HeatingNoToYes",
                                  .steps = Twice(Stadiums({Set(0, "Heating", "Yes")})),
                                  .written = [](Files& f) { f.stadiums[0].Heating = 1; }},
                             Case{.what = "HeatingYesToNo",
                                  .steps = Twice(Stadiums({Set(1, "Heating", "No")})),
                                  .written = [](Files& f) { f.stadiums[1].Heating = 0; }},
                             Case{.what = "HeatingTypedZero",
                                  .steps = Twice(Stadiums({Set(2, "Heating", "0")})),
                                  .written = [](Files& f) { f.stadiums[2].Heating = 0; }},
                             Case{.what = "CoveredTypedOne",
                                  .steps = Twice(Stadiums({Set(4, "Covered", "1")})),
                                  .written = [](Files& f) { f.stadiums[4].Covered = 1; }},
                             Case{.what = "CoveredYesToNo",
                                  .steps = Twice(Stadiums({Set(0, "Covered", "No")})),
                                  .written = [](Files& f) { f.stadiums[0].Covered = 0; }},
                             Case{.what = "HeatingTypedTwoRefused",
                                  .steps = {Stadiums({Set(0, "Heating", "2")}).refused()}}),
                         CaseName);

// Club 0 plays at Harbour Park (4); stadium 10 is "the oval" and 11 "The Oval".
INSTANTIATE_TEST_SUITE_P(
    ClubColumns, RowEdits,
    ::testing::Values(
        // Stadium left as exported says Harbour Park: it is no edit, on either run.
        Case{.what = "StadiumIdAlone",
             .steps = Twice(Clubs({Set(0, "StadiumId", "14")})),
             .written = [](Files& f) { f.clubs[0].StadiumId.set(14); }},
        Case{.what = "StadiumByName",
             .steps = Twice(Clubs({Set(0, "Stadium", "Mill Lane")})),
             .written = [](Files& f) { f.clubs[0].StadiumId.set(14); }},
        Case{.what = "StadiumByTheExactLowerCaseName",
             .steps = Twice(Clubs({Set(0, "Stadium", "the oval")})),
             .written = [](Files& f) { f.clubs[0].StadiumId.set(10); }},
        Case{.what = "StadiumByTheExactTitleCaseName",
             .steps = Twice(Clubs({Set(0, "Stadium", "The Oval")})),
             .written = [](Files& f) { f.clubs[0].StadiumId.set(11); }},
        // Title-casing raises the first letter of each word and lowers none, as the window's
        // search does.
        Case{.what = "StadiumByANameNoneHasTitleCased",
             .steps = Twice(Clubs({Set(0, "Stadium", "the Oval")})),
             .written = [](Files& f) { f.clubs[0].StadiumId.set(11); }},
        Case{.what = "StadiumEmptiedIsNoStadium",
             .steps = Twice(Clubs({Set(0, "Stadium", "")})),
             .written = [](Files& f) { f.clubs[0].StadiumId.set(-1); }},
        Case{.what = "ClubsOfTwoRows",
             .steps = Twice(Clubs({Set(1, "StadiumId", "4"), Set(4, "Stadium", "Castle Field")})),
             .written =
                 [](Files& f) {
                     f.clubs[1].StadiumId.set(4);
                     f.clubs[4].StadiumId.set(7);
                 }}),
    CaseName);

// The game wrote the files between the export and the import.
INSTANTIATE_TEST_SUITE_P(
    OutsideChanges, RowEdits,
    ::testing::Values(
        // The player's edit of another row does not go in beside a row the game changed.
        Case{.what = "AnotherRecordChanged",
             .outside = [](Files& f) { f.stadiums[1].Capacity.set(11000); },
             .steps = {Stadiums({Set(0, "Capacity", "31000")})
                           .refused({ChangedSinceExport(1)})}},
        Case{.what = "TheEditedRecordChangedInABytePastTheColumns",
             .outside = [](Files& f) { f.stadiums[0].Opaque68[0] ^= 1; },
             .steps = {Stadiums({Set(0, "Capacity", "31000")})
                           .refused({ChangedSinceExport(0)})}},
        Case{.what = "ACityRenamed",
             .outside = [](Files& f) { f.cities[1].Name.set("Feltham"); },
             .steps = {Stadiums({Set(0, "Capacity", "31000")})
                           .refused({"the name of city 2 has changed since the export"})}},
        Case{.what = "ANeighbourRenamed",
             .outside = [](Files& f) { f.stadiums[4].Name.set("Mill Road"); },
             .steps = {Stadiums({Set(0, "Capacity", "31000")})
                           .refused({ChangedSinceExport(4),
                                     "the name of stadium 14 has changed since the export"})}},
        Case{.what = "TwoStadiumsSwappedNamesUnderTheStadiumTable",
             .outside = [](Files& f) { SwapNames(f.stadiums[0], f.stadiums[1]); },
             .steps = {Stadiums().refused({ChangedSinceExport(0),
                                           ChangedSinceExport(1),
                                           "the name of stadium 4 has changed since the export"})}},
        // An untouched clubs table looked up by the new names would move both clubs.
        Case{.what = "TwoStadiumsSwappedNamesUnderTheClubsTable",
             .outside = [](Files& f) { SwapNames(f.stadiums[0], f.stadiums[1]); },
             .steps = {Clubs().refused({"the name of stadium 4 has changed since the export",
                                        "the name of stadium 7 has changed since the export"})}},
        Case{.what = "TheStadiumsRenamedUnderAnEditedClubsTable",
             .outside =
                 [](Files& f) {
                     f.stadiums[0].Name.set("Harbour Arena");
                     f.stadiums[2].Name.set("Oval Park");
                 },
             .steps = {Clubs({Set(3, "StadiumId", "11")})
                           .refused({"the name of stadium 4 has changed since the export",
                                     "the name of stadium 10 has changed since the export"})}},
        // A club's stadium that was in no record when exported is one now: its row shows
        // another name than the export's.
        Case{.what = "AStadiumAddedForAClubsMissingId",
             .outside =
                 [](Files& f) {
                     f.stadiums.push_back(MakeStadium({.id = 99, .name = "New Ground"}));
                 },
             .steps = {Clubs().refused({"stadium 99"})}},
        Case{.what = "AStadiumAddedThatThePlayerTyped",
             .outside =
                 [](Files& f) {
                     f.stadiums.push_back(MakeStadium({.id = 20, .name = "Riverside"}));
                 },
             .steps = Twice(Clubs({Set(1, "Stadium", "Riverside")})),
             .written = [](Files& f) { f.clubs[1].StadiumId.set(20); }},
        // Castle Field names two stadiums now; the rows that show it and were left as exported
        // are not looked up.
        Case{.what = "AStadiumAddedOfANameAnUntouchedClubShows",
             .outside =
                 [](Files& f) {
                     f.stadiums.push_back(MakeStadium({.id = 20, .name = "Castle Field"}));
                 },
             .steps = Twice(Clubs({Set(3, "Stadium", "The Oval")})),
             .written = [](Files& f) { f.clubs[3].StadiumId.set(11); }},
        Case{.what = "AStadiumAddedOfANameAnUntouchedNearbyShows",
             .outside =
                 [](Files& f) {
                     f.stadiums.push_back(MakeStadium({.id = 20, .name = "Castle Field"}));
                 },
             .steps = Twice(Stadiums({Set(4, "Capacity", "4500")})),
             .written = [](Files& f) { f.stadiums[4].Capacity.set(4500); }}),
    CaseName);

// What our own earlier import wrote is no change of the game's: the rows it left untouched are
// neither refused nor moved to follow it.
INSTANTIATE_TEST_SUITE_P(
    OurOwnWrites, RowEdits,
    ::testing::Values(
        Case{.what = "NamesSwappedThenTheUntouchedClubsTable",
             .steps = {Stadiums({Set(0, "Name", "Castle Field"), Set(1, "Name", "Harbour Park")}),
                       Clubs().telling({"0 records changed"})},
             .written = [](Files& f) { SwapNames(f.stadiums[0], f.stadiums[1]); }},
        Case{.what = "NamesSwappedTwice",
             .steps = Twice(Stadiums({Set(0, "Name", "Castle Field"),
                                      Set(1, "Name", "Harbour Park")})),
             .written = [](Files& f) { SwapNames(f.stadiums[0], f.stadiums[1]); }},
        // A name typed after our swap is looked up among the names as they are now.
        Case{.what = "NamesSwappedThenAClubMovedByName",
             .steps = {Stadiums({Set(0, "Name", "Castle Field"), Set(1, "Name", "Harbour Park")}),
                       Clubs({Set(2, "Stadium", "Harbour Park")}).writing([](Files& f) {
                           f.clubs[2].StadiumId.set(7);
                       })},
             .written = [](Files& f) { SwapNames(f.stadiums[0], f.stadiums[1]); }},
        // The untouched export still shows Mill Lane: not written back.
        Case{.what = "ARenameThenTheUntouchedExport",
             .steps = {Stadiums({Set(4, "Name", "Mill Road")}),
                       Stadiums().telling({"0 records changed"})},
             .written = [](Files& f) { f.stadiums[4].Name.set("Mill Road"); }},
        Case{
            .what = "ACityIdThenTheUntouchedExport",
            .steps = {Stadiums({Set(0, "CityId", "5")}), Stadiums().telling({"0 records changed"})},
            .written = [](Files& f) { f.stadiums[0].CityId.set(5); }},
        Case{.what = "AClubMovedThenTheUntouchedExport",
             .steps = {Clubs({Set(0, "Stadium", "Mill Lane")}),
                       Clubs().telling({"0 records changed"})},
             .written = [](Files& f) { f.clubs[0].StadiumId.set(14); }}),
    CaseName);

// Without a Check, the edits are what differs from the records as they are now; an Id and a
// name beside it that disagree cannot tell which of them the player typed.
INSTANTIATE_TEST_SUITE_P(
    WithoutCheck, RowEdits,
    ::testing::Values(Case{.what = "Capacity",
                           .steps = TwiceWithoutCheck(Stadiums({Drop("Check"),
                                                                Set(0, "Capacity", "31000")})),
                           .written = [](Files& f) { f.stadiums[0].Capacity.set(31000); }},
                      Case{.what = "CityIdBesideItsOldCity",
                           .steps = {Stadiums({Drop("Check"), Set(0, "CityId", "5")})
                                         .refused({"name different cities"})}},
                      Case{.what = "CityBesideItsOldCityId",
                           .steps = {Stadiums({Drop("Check"), Set(0, "City", "Northport")})
                                         .refused({"name different cities"})}},
                      Case{.what = "CityIdWithoutTheCityColumn",
                           .steps = TwiceWithoutCheck(Stadiums({Drop("Check"), Drop("City"),
                                                                Set(0, "CityId", "5")})),
                           .written = [](Files& f) { f.stadiums[0].CityId.set(5); }},
                      Case{.what = "CityWithoutTheCityIdColumn",
                           .steps = TwiceWithoutCheck(Stadiums({Drop("Check"), Drop("CityId"),
                                                                Set(0, "City", "Northport")})),
                           .written = [](Files& f) { f.stadiums[0].CityId.set(5); }},
                      Case{.what = "NearbyIdBesideItsOldNearby",
                           .steps = {Stadiums({Drop("Check"), Set(0, "NearbyId", "14")})
                                         .refused({"name different stadiums"})}},
                      Case{.what = "NearbyIdWithoutTheNearbyColumn",
                           .steps = TwiceWithoutCheck(Stadiums({Drop("Check"), Drop("Nearby"),
                                                                Set(0, "NearbyId", "14")})),
                           .written = [](Files& f) { f.stadiums[0].NearbyId.set(14); }},
                      Case{.what = "StadiumIdBesideItsOldStadium",
                           .steps = {Clubs({Drop("Check"), Set(0, "StadiumId", "14")})
                                         .refused({"name different stadiums"})}},
                      Case{.what = "StadiumBesideItsOldStadiumId",
                           .steps = {Clubs({Drop("Check"), Set(0, "Stadium", "Mill Lane")})
                                         .refused({"name different stadiums"})}},
                      Case{.what = "StadiumWithoutTheStadiumIdColumn",
                           .steps = TwiceWithoutCheck(Clubs({Drop("Check"), Drop("StadiumId"),
                                                             Set(0, "Stadium", "Mill Lane")})),
                           .written = [](Files& f) { f.clubs[0].StadiumId.set(14); }},
                      Case{.what = "StadiumIdWithoutTheStadiumColumn",
                           .steps = TwiceWithoutCheck(Clubs({Drop("Check"), Drop("Stadium"),
                                                             Set(0, "StadiumId", "14")})),
                           .written = [](Files& f) { f.clubs[0].StadiumId.set(14); }},
                      // The untouched rows show the old names beside the Ids: nothing moves.
                      Case{.what = "UntouchedClubsTableAfterTheGameSwappedNames",
                           .outside = [](Files& f) { SwapNames(f.stadiums[0], f.stadiums[1]); },
                           .steps = {Clubs({Drop("Check")}).refused({"name different stadiums"})}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Headers, RowEdits,
    ::testing::Values(
        Case{.what = "StadiumTableToImportClubs",
             .steps =
                 {Stadiums().by(Table::kClubs).refused({"import it with 'stadium-table import'"})}},
        Case{.what = "ClubsTableToImport",
             .steps = {Clubs()
                           .by(Table::kStadiums)
                           .refused({"import it with 'stadium-table import-clubs'"})}},
        Case{.what = "StadiumTableOfNoWrittenColumn",
             .steps = {Stadiums({KeepOnly({"Record", "Id"})}).refused({"no column that"})}},
        Case{.what = "ClubsTableOfNoWrittenColumn",
             .steps = {Clubs({KeepOnly({"Record", "Name"})}).refused({"no column that"})}},
        Case{.what = "Capacty",
             .steps = {Stadiums({Set(0, "Capacity", "31000"), Rename("Capacity", "Capacty")})
                           .refused({"did you mean 'Capacity'?"})}},
        Case{.what = "Seatin",
             .steps =
                 {Stadiums({Rename("Seating", "Seatin")}).refused({"did you mean 'Seating'?"})}},
        Case{.what = "Staduim",
             .steps = {Clubs({Set(0, "Stadium", "Mill Lane"), Rename("Stadium", "Staduim")})
                           .refused({"did you mean 'Stadium'?"})}},
        Case{.what = "NotesColumnBesideAnEdit",
             .steps = {[] {
                 Step step = Stadiums({AddColumn("Notes", "bigger"), Set(0, "Capacity", "31000")});
                 step.saidOnce = "not read";
                 return step;
             }()},
             .written = [](Files& f) { f.stadiums[0].Capacity.set(31000); }}),
    CaseName);

// What the rows show of other records, which the cases above leave as exported.
TEST(RowEditsExport, ShowsTheLinkedNamesAndFlagsAsTheWindowDoes) {
    testing::TempFolder folder;
    Write(folder, Start());
    std::ostringstream stadiums;
    StadiumTable(folder.path()).Export(stadiums);
    std::ostringstream clubs;
    ClubTable(folder.path()).Export(clubs);

    struct Shown {
        std::string table;
        std::size_t record;
        std::string column;
        std::string text;
    };
    const std::vector<Shown> shown = {
        {"stadiums", 0, "City", "Ashbury"},
        {"stadiums", 3, "City", ""},  // CityId 0
        {"stadiums", 0, "Nearby", "Castle Field"},
        {"stadiums", 4, "Nearby", ""},  // NearbyId 99, of no record
        {"stadiums", 1, "Nearby", "None"},
        {"stadiums", 0, "Heating", "No"},
        {"stadiums", 1, "Heating", "Yes"},  // byte 2
        {"stadiums", 2, "Heating", "Yes"},  // byte 255
        {"stadiums", 0, "Covered", "Yes"},
        {"stadiums", 4, "Covered", "No"},
        {"clubs", 1, "Stadium", "Castle Field"},  // the first of the two stadiums 7
        {"clubs", 2, "Stadium", "the oval"},
        {"clubs", 4, "Stadium", ""},  // StadiumId 99, of no record
    };
    for (const auto& [table, record, column, text] : shown) {
        EXPECT_EQ(FieldOf(table == "clubs" ? clubs.str() : stadiums.str(), record, column), text)
            << table << " record " << record << " " << column;
    }

    const auto header = [](const std::string& csv) {
        const CsvText text = Split(csv);
        std::string names;
        for (const auto& field : text.lines.at(0)) {
            names += (names.empty() ? "" : ",") + Unquoted(field);
        }
        return names;
    };
    EXPECT_EQ(header(stadiums.str()),
              "Record,Id,Name,Capacity,Seating,CityId,City,NearbyId,Nearby,Heating,Covered,Check");
    EXPECT_EQ(header(clubs.str()), "Record,Name,ShortName,StadiumId,Stadium,Check");

    // Letters that no spreadsheet reads as a number; a check of every row.
    for (const auto& [csv, rows] : {std::pair{stadiums.str(), Start().stadiums.size()},
                                    std::pair{clubs.str(), Start().clubs.size()}}) {
        for (std::size_t record = 0; record < rows; ++record) {
            const std::string check = FieldOf(csv, record, "Check");
            EXPECT_EQ(check.size(), 17u) << check;
            EXPECT_TRUE(check.starts_with('m')) << check;
            EXPECT_EQ(check.find_first_not_of("0123456789abcdef", 1), std::string::npos) << check;
        }
    }
}

// Beyond the cases above, the same rule over sequences nobody wrote out: the game's writes
// after an export, the player's edits of the exported text and the imports, drawn at random.

// The fields of a record that an import may write, where they lie in the record.
struct RecordField {
    std::string_view name;
    std::size_t offset;
    std::size_t size;
};

constexpr std::array kStadiumFields = {
    RecordField{"Name", offsetof(TStadiumRec, Name), sizeof(TStadiumRec::Name)},
    RecordField{"CityId", offsetof(TStadiumRec, CityId), sizeof(Int32LE)},
    RecordField{"Capacity", offsetof(TStadiumRec, Capacity), sizeof(Int32LE)},
    RecordField{"Seating", offsetof(TStadiumRec, Seating), sizeof(Int32LE)},
    RecordField{"NearbyId", offsetof(TStadiumRec, NearbyId), sizeof(Int32LE)},
    RecordField{"Covered", offsetof(TStadiumRec, Covered), 1},
    RecordField{"Heating", offsetof(TStadiumRec, Heating), 1},
};
constexpr std::array kClubFields = {
    RecordField{"StadiumId", offsetof(TClubRec, StadiumId), sizeof(Int32LE)},
};

std::string_view FileOf(Table table) {
    return table == Table::kStadiums ? "stadium.dat" : "club.dat";
}

std::string_view NameOf(Table table) {
    return table == Table::kStadiums ? "stadiums" : "clubs";
}

std::size_t RecordSizeOf(Table table) {
    return table == Table::kStadiums ? sizeof(TStadiumRec) : sizeof(TClubRec);
}

std::span<const RecordField> FieldsOf(Table table) {
    if (table == Table::kStadiums) {
        return kStadiumFields;
    }
    return kClubFields;
}

// The record's field that an edit of the column writes: a linked record's name goes in as its
// Id.
std::string_view FieldWrittenBy(std::string_view column) {
    if (column == "City") {
        return "CityId";
    }
    if (column == "Stadium") {
        return "StadiumId";
    }
    return column;
}

// The field that holds byte `offset` of a record; the bytes between fields belong to none, and
// are named by their offset.
std::string FieldHolding(std::span<const RecordField> fields, std::size_t offset) {
    for (const RecordField& field : fields) {
        if (offset >= field.offset && offset < field.offset + field.size) {
            return std::string(field.name);
        }
    }
    return "byte " + std::to_string(offset);
}

struct ChangedField {
    std::size_t record;
    std::string field;
    auto operator<=>(const ChangedField&) const = default;
};

// Each field of each record whose bytes differ between two states of a file of the table's.
std::set<ChangedField> ChangedFields(Table table, const std::string& before,
                                     const std::string& after) {
    std::set<ChangedField> changed;
    const std::size_t size = RecordSizeOf(table);
    for (std::size_t at = 0; at < before.size() && at < after.size(); ++at) {
        if (before[at] != after[at]) {
            changed.insert({at / size, FieldHolding(FieldsOf(table), at % size)});
        }
    }
    return changed;
}

using Snapshot = std::map<std::string, std::string>;

// What differs between two snapshots of the folder, in words: by record and field for the
// files of the tables, whose bytes alone mean nothing to a reader.
std::string ChangesBetween(const Snapshot& before, const Snapshot& after) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : before) {
        names.insert(name);
    }
    for (const auto& [name, bytes] : after) {
        names.insert(name);
    }
    std::ostringstream said;
    for (const std::string& name : names) {
        if (!before.contains(name) || !after.contains(name)) {
            said << name << (before.contains(name) ? " went" : " appeared") << "\n";
            continue;
        }
        const std::string& was = before.at(name);
        const std::string& is = after.at(name);
        if (was == is) {
            continue;
        }
        if (was.size() != is.size()) {
            said << name << " went from " << was.size() << " to " << is.size() << " bytes\n";
        }
        if (name != "stadium.dat" && name != "club.dat") {
            said << name << " changed\n";
            continue;
        }
        const Table table = name == "stadium.dat" ? Table::kStadiums : Table::kClubs;
        for (const auto& [record, field] : ChangedFields(table, was, is)) {
            said << name << " record " << record << " " << field << "\n";
        }
    }
    return said.str();
}

// The sequences' dice. mt19937 draws the same numbers everywhere, which the standard's
// distributions do not promise: a seed replays its sequence on any platform.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : random_(seed) {}

    std::size_t below(std::size_t count) { return random_() % count; }
    std::int32_t between(std::int32_t low, std::int32_t high) {
        return low + static_cast<std::int32_t>(below(static_cast<std::size_t>(high - low) + 1));
    }
    template <typename T>
    const T& pick(const std::vector<T>& from) {
        return from.at(below(from.size()));
    }

private:
    std::mt19937 random_;
};

// A name as a player may type it: as it is, or with its letters in another case.
std::string InSomeCase(Dice& dice, std::string name) {
    const std::size_t how = dice.below(4);
    bool wordStart = true;
    for (char& c : name) {
        const auto letter = static_cast<unsigned char>(c);
        if (how == 1) {
            c = static_cast<char>(std::tolower(letter));
        } else if (how == 2) {
            c = static_cast<char>(std::toupper(letter));
        } else if (how == 3 && wordStart) {
            c = static_cast<char>(std::islower(letter) ? std::toupper(letter)
                                                       : std::tolower(letter));
        }
        wordStart = c == ' ';
    }
    return name;
}

std::vector<std::string> StadiumNames(const Files& files) {
    std::vector<std::string> names;
    for (const auto& stadium : files.stadiums) {
        names.push_back(stadium.Name.get());
    }
    return names;
}

std::vector<std::string> CityNames(const Files& files) {
    std::vector<std::string> names;
    for (const auto& city : files.cities) {
        names.push_back(city.Name.get());
    }
    return names;
}

// One write of the game's to the folder's records after the export; says what it did.
std::string GameWrites(Dice& dice, Files& files, int& fresh) {
    auto& stadiums = files.stadiums;
    const std::size_t record = dice.below(stadiums.size());
    // Another record than `record`, for a name that two records then share or swap.
    const auto another = [&](std::size_t count, std::size_t notThis) {
        const std::size_t other = dice.below(count - 1);
        return other >= notThis ? other + 1 : other;
    };
    switch (dice.below(5)) {
        case 0: {
            const std::string name = dice.below(2) == 0
                                         ? "Ground " + std::to_string(++fresh)
                                         : stadiums[another(stadiums.size(), record)].Name.get();
            stadiums[record].Name.set(name);
            return "the game renames stadium record " + std::to_string(record) + " '" + name + "'";
        }
        case 1: {
            auto& cities = files.cities;
            const std::size_t city = dice.below(cities.size());
            const std::string name = dice.below(2) == 0
                                         ? "Town " + std::to_string(++fresh)
                                         : cities[another(cities.size(), city)].Name.get();
            cities[city].Name.set(name);
            return "the game renames city " + std::to_string(cities[city].Id.get()) + " '" + name +
                   "'";
        }
        case 2: {
            const std::size_t other = another(stadiums.size(), record);
            const std::string name = stadiums[record].Name.get();
            stadiums[record].Name.set(stadiums[other].Name.get());
            stadiums[other].Name.set(name);
            return "the game swaps the names of stadium records " + std::to_string(record) +
                   " and " + std::to_string(other);
        }
        case 3: {
            const std::int32_t id = dice.below(2) == 0 ? 20 + ++fresh : stadiums[record].Id.get();
            const std::string name = dice.below(2) == 0 ? "New Ground " + std::to_string(++fresh)
                                                        : dice.pick(StadiumNames(files));
            const std::int32_t capacity = dice.between(1000, 50000);
            const testing::StadiumValues values{
                .id = id,
                .name = name,
                .cityId = dice.pick(std::vector<std::int32_t>{0, 1, 2, 5}),
                .capacity = capacity,
                .seating = dice.between(0, capacity),
                .nearbyId = dice.pick(std::vector<std::int32_t>{-1, 4, 7, 10, 14, 99}),
                .covered = static_cast<unsigned char>(dice.below(2)),
                .heating = static_cast<unsigned char>(dice.below(2))};
            stadiums.push_back(MakeStadium(values));
            return "the game adds stadium record " + std::to_string(stadiums.size() - 1) + ": Id " +
                   std::to_string(id) + " '" + name + "' in city " + std::to_string(values.cityId) +
                   ", capacity " + std::to_string(capacity) + ", seating " +
                   std::to_string(values.seating) + ", nearby " + std::to_string(values.nearbyId) +
                   ", covered " + std::to_string(values.covered) + ", heating " +
                   std::to_string(values.heating);
        }
        default: {
            const std::int32_t capacity = dice.between(1000, 60000);
            stadiums[record].Capacity.set(capacity);
            return "the game sets the capacity of stadium record " + std::to_string(record) +
                   " to " + std::to_string(capacity);
        }
    }
}

struct PlayerEdit {
    Table table;
    std::size_t record;
    std::string column;
    std::string value;
};

// One field of one row that the player types over, with what the tables' rows and the folder
// show: a value like the game's, a name that some record has or had, one of no record, or
// one that cannot go in.
PlayerEdit PlayerTypes(Dice& dice, const Files& exported, const Files& now,
                       const std::string& stadiumsCsv, int& fresh) {
    std::vector<std::string> stadiumNames = StadiumNames(exported);
    for (const std::string& name : StadiumNames(now)) {
        stadiumNames.push_back(name);
    }
    std::vector<std::string> cityNames = CityNames(exported);
    for (const std::string& name : CityNames(now)) {
        cityNames.push_back(name);
    }
    const std::vector<std::string> stadiumIds = {"-1", "4",  "7",  "10", "11",
                                                 "14", "99", "20", "21", "3"};
    if (dice.below(10) < 4) {
        const std::size_t record = dice.below(exported.clubs.size());
        if (dice.below(2) == 0) {
            return {Table::kClubs, record, "StadiumId", dice.pick(stadiumIds)};
        }
        const std::size_t how = dice.below(10);
        const std::string name = how < 7    ? InSomeCase(dice, dice.pick(stadiumNames))
                                 : how == 7 ? ""
                                            : "Nowhere Park";
        return {Table::kClubs, record, "Stadium", name};
    }

    const std::size_t record = dice.below(exported.stadiums.size());
    const std::string column = dice.pick(std::vector<std::string>{
        "Name", "Capacity", "Seating", "CityId", "City", "NearbyId", "Heating", "Covered"});
    const std::size_t how = dice.below(10);
    std::string value;
    if (column == "Name") {
        value = how < 3    ? "Player Park " + std::to_string(++fresh)
                : how < 6  ? dice.pick(stadiumNames)
                : how == 6 ? InSomeCase(dice, dice.pick(stadiumNames))
                : how == 7 ? FieldOf(stadiumsCsv, record, column)
                : how == 8 ? "St. Mary's, \"Old\" Ground " + std::to_string(++fresh)
                           : std::string(sizeof(TStadiumRec::Name) + 1, 'L');
    } else if (column == "Capacity") {
        value = how < 7    ? std::to_string(dice.between(1000, 90000))
                : how == 7 ? FieldOf(stadiumsCsv, record, column)
                : how == 8 ? "-5"
                           : "3000000000";
    } else if (column == "Seating") {
        value = how < 8    ? std::to_string(dice.between(0, 40000))
                : how == 8 ? FieldOf(stadiumsCsv, record, column)
                           : "-1";
    } else if (column == "CityId") {
        value = dice.pick(std::vector<std::string>{"0", "1", "2", "5", "3", "-1"});
    } else if (column == "City") {
        value = how < 6    ? InSomeCase(dice, dice.pick(cityNames))
                : how == 6 ? ""
                : how == 7 ? "Atlantis"
                           : "Ashbury Town";
    } else if (column == "NearbyId") {
        value = dice.pick(stadiumIds);
    } else {
        value = dice.pick(std::vector<std::string>{"Yes", "No", "0", "1"});
    }
    return {Table::kStadiums, record, column, value};
}

// The fields of each row, by record, whose text differs from the export's: the player's edits,
// with what each says now. A field typed over with the text it had is no edit.
using RowsEdited = std::map<std::size_t, std::map<std::string, std::string>>;

RowsEdited EditsBetween(const std::string& exportedCsv, const std::string& editedCsv) {
    const CsvText exported = Split(exportedCsv);
    const CsvText edited = Split(editedCsv);
    const std::size_t recordColumn = ColumnOf(exported, "Record");
    RowsEdited rows;
    for (std::size_t line = 1; line < exported.lines.size(); ++line) {
        for (std::size_t field = 0; field < exported.lines[line].size(); ++field) {
            const std::string now = Unquoted(edited.lines.at(line).at(field));
            if (Unquoted(exported.lines[line][field]) != now) {
                const std::string record = Unquoted(exported.lines[line][recordColumn]);
                rows[std::stoul(record)][Unquoted(exported.lines[0][field])] = now;
            }
        }
    }
    return rows;
}

// The number a field's text says, when it says one and nothing else.
std::optional<std::int64_t> NumberIn(const std::string& text) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

std::int32_t Int32At(const std::string& bytes, std::size_t at) {
    Int32LE value;
    bytes.copy(reinterpret_cast<char*>(value.b), sizeof(value.b), at);
    return value.get();
}

int Import(const testing::TempFolder& folder, Table table, const std::string& csv,
           std::ostream& out, std::ostream& problems) {
    std::istringstream in(csv);
    if (table == Table::kStadiums) {
        return StadiumTable(folder.path()).Import(in, ImportOptions{}, out, problems);
    }
    return ClubTable(folder.path()).Import(in, ImportOptions{}, out, problems);
}

// Whatever the game wrote meanwhile and whichever imports are refused, an import writes
// nothing that the player did not type: only the fields the player edited, in the rows
// edited, of the table's own file, and a number exactly as typed; and run again, nothing.
TEST(RowEditsProperty, NoSequenceOfExportsRenamesAndImportsWritesWhatThePlayerDidNotAsk) {
    constexpr std::uint32_t kSequences = 300;
    // Past a few failing sequences the rest only bury the first, which is the one to shrink.
    constexpr std::size_t kFailingSequencesShown = 3;
    const auto failures = [] {
        return ::testing::UnitTest::GetInstance()
            ->current_test_info()
            ->result()
            ->total_part_count();
    };
    std::size_t failingSequences = 0;
    std::size_t sequences = 0;
    std::size_t imports = 0;
    std::size_t succeeded = 0;
    std::size_t wrote = 0;

    for (std::uint32_t seed = 1; seed <= kSequences && failingSequences < kFailingSequencesShown;
         ++seed) {
        const int failuresBefore = failures();
        ++sequences;
        Dice dice(seed);
        int fresh = 0;
        testing::TempFolder folder;
        Files files = Start();
        const Files exportedFiles = files;
        Write(folder, files);
        {
            // A folder may take the identity of one removed before it, and with it that one's
            // history of our writes: each sequence starts with none, so that its seed alone
            // replays it.
            DataFolder opened{"stadium-table"};
            opened.Open(folder.path());
            testing::StartHistoryAfresh(opened);
        }
        std::map<Table, std::string> exported;
        for (const Table table : {Table::kStadiums, Table::kClubs}) {
            std::ostringstream text;
            if (table == Table::kStadiums) {
                StadiumTable(folder.path()).Export(text);
            } else {
                ClubTable(folder.path()).Export(text);
            }
            exported[table] = text.str();
        }

        std::vector<std::string> steps;
        const std::size_t gameWrites =
            std::vector<std::size_t>{0, 0, 0, 0, 0, 0, 1, 1, 2, 3}.at(dice.below(10));
        for (std::size_t i = 0; i < gameWrites; ++i) {
            steps.push_back(GameWrites(dice, files, fresh));
        }
        if (gameWrites > 0) {
            Write(folder, files);
        }

        std::map<Table, std::string> texts = exported;
        const std::size_t edits =
            std::vector<std::size_t>{0, 1, 1, 1, 2, 2, 2, 3, 3, 3}.at(dice.below(10));
        for (std::size_t i = 0; i < edits; ++i) {
            const PlayerEdit edit =
                PlayerTypes(dice, exportedFiles, files, exported[Table::kStadiums], fresh);
            texts[edit.table] = Set(edit.record, edit.column, edit.value)(texts[edit.table]);
            steps.push_back("the player types " + std::string(NameOf(edit.table)) + " row " +
                            std::to_string(edit.record) + " " + edit.column + " '" + edit.value +
                            "'");
        }
        std::map<Table, RowsEdited> edited;
        for (const Table table : {Table::kStadiums, Table::kClubs}) {
            edited[table] = EditsBetween(exported[table], texts[table]);
        }

        std::vector<Table> order(1 + dice.below(3));
        for (Table& table : order) {
            table = dice.below(2) == 0 ? Table::kStadiums : Table::kClubs;
        }
        for (const Table table : order) {
            steps.push_back("import " + std::string(NameOf(table)));
        }

        std::string trace = "seed " + std::to_string(seed) + ":";
        for (const std::string& step : steps) {
            trace += "\n  " + step;
        }
        SCOPED_TRACE(trace);

        for (std::size_t i = 0; i < order.size(); ++i) {
            const Table table = order[i];
            const std::string& csv = texts[table];
            SCOPED_TRACE("import " + std::to_string(i + 1) + " of " + std::string(NameOf(table)));
            const Snapshot before = folder.snapshot();
            std::ostringstream out;
            std::ostringstream problems;
            const int status = Import(folder, table, csv, out, problems);
            const Snapshot after = folder.snapshot();
            ++imports;
            const std::string told =
                "\ntable:\n" + csv + "problems:\n" + problems.str() + "out:\n" + out.str();

            if (i > 0 && order[i - 1] == table) {
                EXPECT_EQ(ChangesBetween(before, after), "")
                    << "the same table imported again, status " << status << told;
            }
            if (status != 0) {
                EXPECT_EQ(ChangesBetween(before, after), "")
                    << "refused, status " << status << told;
                continue;
            }
            ++succeeded;
            wrote += before != after ? 1 : 0;

            // No import writes city.dat, nor the other table's file.
            Snapshot others = after;
            others.erase(std::string(FileOf(table)));
            Snapshot othersBefore = before;
            othersBefore.erase(std::string(FileOf(table)));
            EXPECT_EQ(ChangesBetween(othersBefore, others), "")
                << "a file not of the table" << told;
            const std::string file(FileOf(table));
            if (!before.contains(file) || !after.contains(file)) {
                ADD_FAILURE() << file << " is not in the folder" << told;
                continue;
            }
            const std::string& was = before.at(file);
            const std::string& is = after.at(file);
            EXPECT_EQ(is.size(), was.size()) << file << told;

            const RowsEdited& rows = edited[table];
            for (const auto& [record, field] : ChangedFields(table, was, is)) {
                bool asked = false;
                if (const auto row = rows.find(record); row != rows.end()) {
                    for (const auto& [column, value] : row->second) {
                        asked = asked || FieldWrittenBy(column) == field;
                    }
                }
                EXPECT_TRUE(asked) << file << " record " << record << " " << field
                                   << " changed, which the player did not edit in that row" << told;
            }

            // Every number the player typed is in the record, as typed.
            const std::size_t size = RecordSizeOf(table);
            const std::span<const RecordField> fields = FieldsOf(table);
            for (const auto& [record, columns] : rows) {
                for (const auto& [column, value] : columns) {
                    const auto field =
                        std::find_if(fields.begin(), fields.end(),
                                     [&](const RecordField& f) { return f.name == column; });
                    const std::optional<std::int64_t> typed = NumberIn(value);
                    if (field == fields.end() || field->size != sizeof(Int32LE) || !typed ||
                        (record + 1) * size > is.size()) {
                        continue;
                    }
                    EXPECT_EQ(Int32At(is, record * size + field->offset), *typed)
                        << file << " record " << record << " " << column << told;
                }
            }
        }
        if (failures() > failuresBefore) {
            ++failingSequences;
        }
    }
    ::testing::Test::RecordProperty("sequences", std::to_string(sequences));
    ::testing::Test::RecordProperty("imports", std::to_string(imports));
    ::testing::Test::RecordProperty("succeeded", std::to_string(succeeded));
    ::testing::Test::RecordProperty("wrote", std::to_string(wrote));
}

}  // namespace
}  // namespace stadedit
