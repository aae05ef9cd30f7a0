#include "datafiles/change_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/city_rec.h"
#include "datafiles/club_rec.h"
#include "datafiles/stadium_rec.h"
#include "table/crc32.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

namespace stadedit {
namespace {

using testing::BytesOf;
using testing::MakeClub;
using testing::MakeStadium;

// A stadium as an import found it, and as it wrote it: a longer name and another capacity,
// two fields with the city between them, so that its change is two runs of bytes.
const TStadiumRec kBefore =
    MakeStadium({.id = 12, .name = "Old Ground", .capacity = 9000, .seating = 7000});

TStadiumRec After() {
    TStadiumRec after = kBefore;
    after.Name.set("New Ground Longer");
    after.Capacity.set(31000);
    return after;
}

ChangeSet::About SomeAbout() {
    ChangeSet::About about;
    about.program = "stadium-table";
    about.action = "import";
    about.fileName = "stadium.dat";
    return about;
}

ChangeSet ImportOfOneStadium() {
    ChangeSet changes(SomeAbout(), sizeof(TStadiumRec));
    const TStadiumRec after = After();
    changes.add(2, &kBefore, &after);
    return changes;
}

struct HoldsCase {
    std::string what;
    // The record as it is now, made from the one before the write and the one after it.
    std::function<TStadiumRec(const TStadiumRec& before, const TStadiumRec& after)> now;
    ChangeSet::Holds holds;
};

class ChangeSetHolds : public ::testing::TestWithParam<HoldsCase> {};

// What a record holds decides what is done with it: a half-written one is put back after a
// stop, one another program changed is left alone, and an undo needs every record as after.
TEST_P(ChangeSetHolds, TellsTheWriteBeforeAfterCutShortOrAnotherProgramsByte) {
    const ChangeSet changes = ImportOfOneStadium();
    const TStadiumRec now = GetParam().now(kBefore, After());
    EXPECT_EQ(changes.holds(0, &now), GetParam().holds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeSetHolds,
    ::testing::Values(
        HoldsCase{"AsBefore", [](const auto& before, const auto&) { return before; },
                  ChangeSet::Holds::Before},
        HoldsCase{"AsAfter", [](const auto&, const auto& after) { return after; },
                  ChangeSet::Holds::After},
        // A write cut short inside the name: its first bytes new, the rest as they were.
        HoldsCase{"TheFirstBytesOfTheNewNameTheRestOld",
                  [](const auto& before, const auto& after) {
                      TStadiumRec now = before;
                      std::memcpy(now.Name.b, after.Name.b, 3);
                      return now;
                  },
                  ChangeSet::Holds::HalfWritten},
        // Stopped between the name's write and the capacity's.
        HoldsCase{"TheNewNameAndTheOldCapacity",
                  [](const auto& before, const auto& after) {
                      TStadiumRec now = before;
                      now.Name = after.Name;
                      return now;
                  },
                  ChangeSet::Holds::HalfWritten},
        HoldsCase{"ANameByteThatIsNeither",
                  [](const auto&, const auto& after) {
                      TStadiumRec now = after;
                      now.Name.b[0] = 'Z';
                      return now;
                  },
                  ChangeSet::Holds::Other},
        // The new name, and a capacity that neither the import nor the record had.
        HoldsCase{"AnotherProgramsCapacity",
                  [](const auto&, const auto& after) {
                      TStadiumRec now = after;
                      now.Capacity.set(12345);
                      return now;
                  },
                  ChangeSet::Holds::Other},
        // Bytes beside the changed fields are the game's to change: they do not count.
        HoldsCase{"AsAfterWithTheGamesOpaqueByteChanged",
                  [](const auto&, const auto& after) {
                      TStadiumRec now = after;
                      now.Opaque68[0] ^= 0xFF;
                      return now;
                  },
                  ChangeSet::Holds::After},
        HoldsCase{"AsBeforeWithAnotherSeating",
                  [](const auto& before, const auto&) {
                      TStadiumRec now = before;
                      now.Seating.set(1);
                      return now;
                  },
                  ChangeSet::Holds::Before}),
    [](const auto& info) { return info.param.what; });

// A record before and after, whole, of any of the three files.
struct Records {
    std::string before;
    std::string after;
};

template <typename Record, typename Edit>
Records Edited(const Record& record, Edit edit) {
    Record after = record;
    edit(after);
    return {BytesOf(record), BytesOf(after)};
}

struct SpansCase {
    std::string what;
    Records records;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // offset, length
};

class ChangeSetSpans : public ::testing::TestWithParam<SpansCase> {};

// The spans are what a write writes: whole fields, so that a byte the game wrote beside them
// meanwhile is kept, and neighbours in one write.
TEST_P(ChangeSetSpans, AreTheChangedFieldsWholeWithNeighboursJoined) {
    const Records& records = GetParam().records;
    ChangeSet changes(SomeAbout(), static_cast<std::uint32_t>(records.before.size()));
    changes.add(0, records.before.data(), records.after.data());
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const ChangeSet::Span& span : changes.spans(0)) {
        spans.emplace_back(span.offset, span.length);
    }
    EXPECT_EQ(spans, GetParam().spans);
}

// A save whose fields hold what the record holds writes nothing, and is no change to keep.
TEST(ChangeSet, ARecordThatStaysAsItWasIsNoChange) {
    const std::string record = BytesOf(kBefore);
    ChangeSet changes(SomeAbout(), static_cast<std::uint32_t>(record.size()));
    changes.add(0, record.data(), record.data());
    EXPECT_TRUE(changes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeSetSpans,
    ::testing::Values(
        SpansCase{"CapacityAndSeatingNeighbours",
                  Edited(kBefore,
                         [](TStadiumRec& r) {
                             r.Capacity.set(1);
                             r.Seating.set(2);
                         }),
                  {{60, 8}}},
        SpansCase{"NameAndCapacityApart",
                  Edited(kBefore,
                         [](TStadiumRec& r) {
                             r.Name.set("Elsewhere");
                             r.Capacity.set(1);
                         }),
                  {{4, 51}, {60, 4}}},
        SpansCase{"TheLastByteOfANameIsTheWholeName",
                  Edited(kBefore, [](TStadiumRec& r) { r.Name.b[50] ^= 1; }),
                  {{4, 51}}},
        SpansCase{"FromTheCityToTheGamesBytesInOneRun",
                  Edited(kBefore,
                         [](TStadiumRec& r) {
                             r.CityId.set(3);
                             r.Capacity.set(1);
                             r.Seating.set(2);
                             r.Opaque68[3] ^= 1;
                         }),
                  {{56, 16}}},
        SpansCase{"CoveredAndHeatingAtTheEnd",
                  Edited(kBefore,
                         [](TStadiumRec& r) {
                             r.Covered ^= 1;
                             r.Heating ^= 1;
                         }),
                  {{76, 2}}},
        SpansCase{"AClubsStadiumId",
                  Edited(MakeClub("Rovers", "Rovers", 5), [](TClubRec& r) { r.StadiumId.set(7); }),
                  {{105, 4}}},
        // No record of city.dat is ever written by a field: it is one field, whole.
        SpansCase{"ACityRecordIsOneField",
                  Edited(testing::MakeCity(1, "Ashbury"), [](TCityRec& r) { r.Name.b[0] = 'E'; }),
                  {{0, 56}}}),
    [](const auto& info) { return info.param.what; });

void ExpectSameRecords(const ChangeSet& parsed, const ChangeSet& made) {
    ASSERT_EQ(parsed.recordSize(), made.recordSize());
    ASSERT_EQ(parsed.indexes(), made.indexes());
    for (std::size_t change = 0; change < made.size(); ++change) {
        EXPECT_EQ(std::memcmp(parsed.before(change), made.before(change), made.recordSize()), 0);
        EXPECT_EQ(std::memcmp(parsed.after(change), made.after(change), made.recordSize()), 0);
    }
}

// Records added out of order are kept in record order, each with its own bytes; every field
// of the change-set comes back from its file as it was, with numbers too large for 32 bits.
TEST(ChangeSet, ARoundTripKeepsEveryFieldAndEachRecordsBytesWithItsIndex) {
    ChangeSet::About about;
    about.time = 0x1'2345'6789;
    about.program = "Stadedit";
    about.action = "undo";
    about.folderText = "C:\\Brenmoor\\D\xE4ta";
    about.fileName = "club.dat";
    about.folder = {0x0102030405060708, 0x1112131415161718};
    about.file = {0x2122232425262728, 0x3132333435363738};
    about.files = {FileIdentity{1, 2}, FileIdentity{3, 4}, FileIdentity{0xFFFFFFFFFFFFFFFF, 6}};
    about.undoes = "00000000001700000000-0a1b2c3d.changeset";
    ChangeSet made(about, sizeof(TClubRec));
    const std::vector<TClubRec> before = {MakeClub("Rovers", "Rovers", 5),
                                          MakeClub("United", "Utd", 7),
                                          MakeClub("Athletic", "Ath", 9)};
    std::vector<TClubRec> after = before;
    for (std::size_t i = 0; i < after.size(); ++i) {
        after[i].StadiumId.set(100 + static_cast<std::int32_t>(i));
    }
    for (const std::uint32_t index : {70000u, 3u, 512u}) {
        const std::size_t i = index % 3;
        made.add(index, &before[i], &after[i]);
    }
    made.sortByRecord();
    ASSERT_EQ(made.indexes(), (std::vector<std::uint32_t>{3, 512, 70000}));
    EXPECT_EQ(std::memcmp(made.after(2), &after[70000 % 3], sizeof(TClubRec)), 0);

    const ChangeSet parsed = ChangeSet::Parse(made.serialize());
    const ChangeSet::About& got = parsed.about();
    EXPECT_EQ(got.time, about.time);
    EXPECT_EQ(got.program, about.program);
    EXPECT_EQ(got.action, about.action);
    EXPECT_EQ(got.folderText, about.folderText);
    EXPECT_EQ(got.fileName, about.fileName);
    EXPECT_EQ(got.folder, about.folder);
    EXPECT_EQ(got.file, about.file);
    EXPECT_EQ(got.files, about.files);
    EXPECT_EQ(got.undoes, about.undoes);
    ExpectSameRecords(parsed, made);
    // The spans come from the record size: a club's are its own fields'.
    ASSERT_EQ(parsed.spans(0).size(), 1u);
    EXPECT_EQ(parsed.spans(0)[0].offset, 105u);
    EXPECT_EQ(parsed.serialize(), made.serialize());
}

// The head: the format's version at 20, the body's CRC-32 at 24 and its length at 28, the
// body from 36.
constexpr std::size_t kVersionAt = 20;
constexpr std::size_t kCrcAt = 24;
constexpr std::size_t kLengthAt = 28;
constexpr std::size_t kBodyAt = 36;

void PutNumber(std::string& bytes, std::size_t at, std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * i));
    }
}

// A body altered and its length and CRC made to fit it, as a program of ours with a fault
// might write one: the CRC cannot tell it, the reading must.
void Resign(std::string& bytes) {
    const std::size_t body = bytes.size() - kBodyAt;
    PutNumber(bytes, kLengthAt, body, 8);
    PutNumber(bytes, kCrcAt, Crc32(bytes.data() + kBodyAt, body), 4);
}

std::uint64_t NumberAt(const std::string& bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    }
    return value;
}

// Where the record count stands in a change-set of SomeAbout(): after the time, its four texts
// (each a length and its bytes), its five identities, the empty `undoes` and the record size.
constexpr std::size_t kCountAt = kBodyAt + 8 + (4 + 13) + (4 + 6) + 4 + (4 + 11) + 5 * 16 + 4 + 4;
// Its one change: its index, its record before, then the number of its runs of changed fields,
// each its offset, its length and its bytes after.
constexpr std::size_t kRunsAt = kCountAt + 8 + 4 + sizeof(TStadiumRec);

std::size_t SecondRunAt(const std::string& bytes) {
    return kRunsAt + 2 + 8 + static_cast<std::size_t>(NumberAt(bytes, kRunsAt + 6, 4));
}

// The form the history's change-sets had before version 2, which a history kept by an earlier
// build holds: each record whole before and after.
std::string WholeRecordsForm(const ChangeSet& changes) {
    std::string bytes = changes.serialize().substr(0, kCountAt + 8);
    for (std::size_t change = 0; change < changes.size(); ++change) {
        bytes.append(4, '\0');
        PutNumber(bytes, bytes.size() - 4, changes.index(change), 4);
        bytes.append(reinterpret_cast<const char*>(changes.before(change)), changes.recordSize());
        bytes.append(reinterpret_cast<const char*>(changes.after(change)), changes.recordSize());
    }
    PutNumber(bytes, kVersionAt, 1, 4);
    Resign(bytes);
    return bytes;
}

// An import of every record of the game's files holds thousands of changes: each keeps its own
// bytes under its own index, sorted from any order, and comes back from its file so.
TEST(ChangeSet, ThousandsOfRecordsAddedInAnyOrderKeepEachOnesBytes) {
    constexpr std::uint32_t kRecords = 1300;
    ChangeSet made(SomeAbout(), sizeof(TStadiumRec));
    for (std::uint32_t index = kRecords; index-- > 0;) {
        const TStadiumRec before = MakeStadium(
            {.id = static_cast<std::int32_t>(index), .name = "Ground " + std::to_string(index)});
        TStadiumRec after = before;
        after.Capacity.set(static_cast<std::int32_t>(index) + 1);
        made.add(index, &before, &after);
    }
    made.sortByRecord();
    const ChangeSet parsed = ChangeSet::Parse(made.serialize());
    ASSERT_EQ(parsed.size(), kRecords);
    for (std::uint32_t change = 0; change < kRecords; ++change) {
        ASSERT_EQ(parsed.index(change), change);
        TStadiumRec before;
        TStadiumRec after;
        std::memcpy(&before, parsed.before(change), sizeof before);
        std::memcpy(&after, parsed.after(change), sizeof after);
        ASSERT_EQ(before.Id.get(), static_cast<std::int32_t>(change)) << "record " << change;
        ASSERT_EQ(after.Capacity.get(), static_cast<std::int32_t>(change) + 1)
            << "record " << change;
    }
    ExpectSameRecords(parsed, made);
}

// A history kept by an earlier build is read as it was written, and written again in today's
// form without a byte of a record lost.
TEST(ChangeSet, AChangeSetOfEachRecordWholeBeforeAndAfterIsRead) {
    const ChangeSet made = ImportOfOneStadium();
    const ChangeSet parsed = ChangeSet::Parse(WholeRecordsForm(made));
    EXPECT_EQ(parsed.about().program, made.about().program);
    ExpectSameRecords(parsed, made);
    EXPECT_EQ(parsed.serialize(), made.serialize());
}

struct Damage {
    std::string what;
    std::function<void(std::string& bytes)> strike;
    std::string why;
};

class ChangeSetParse : public ::testing::TestWithParam<Damage> {};

// A change-set that is not as it was written is never trusted, whatever part was struck; a
// reading that ran past the end, or made room for what the body cannot hold, would be a crash.
TEST_P(ChangeSetParse, RefusesAChangeSetNotAsWrittenAndSaysWhy) {
    std::string bytes = ImportOfOneStadium().serialize();
    GetParam().strike(bytes);
    try {
        ChangeSet::Parse(bytes);
        ADD_FAILURE() << "parsed";
    } catch (const EDamagedChangeSet& damaged) {
        EXPECT_STREQ(damaged.what(), GetParam().why.c_str());
    }
}

constexpr auto kNotAsWritten = "its bytes are not those written";
constexpr auto kEndsTooSoon = "it ends too soon";

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeSetParse,
    ::testing::Values(
        Damage{"Empty", [](std::string& b) { b.clear(); }, kEndsTooSoon},
        Damage{"CutInItsHead", [](std::string& b) { b.resize(30); }, kEndsTooSoon},
        Damage{"CutByItsLastByte", [](std::string& b) { b.pop_back(); }, kNotAsWritten},
        Damage{"AByteMoreAtTheEnd", [](std::string& b) { b.push_back('\0'); }, kNotAsWritten},
        Damage{"ABodyByteFlipped", [](std::string& b) { b[kBodyAt + 9] ^= 1; }, kNotAsWritten},
        Damage{"TheLastRecordsLastByteFlipped", [](std::string& b) { b.back() ^= 0x80; },
               kNotAsWritten},
        Damage{"ItsCrcFlipped", [](std::string& b) { b[kCrcAt] ^= 1; }, kNotAsWritten},
        Damage{"AnotherMagic", [](std::string& b) { b[0] ^= 0x20; }, "it is no change-set"},
        Damage{"AnotherFile", [](std::string& b) { b = "Record,Id,Name\r\n" + b; },
               "it is no change-set"},
        Damage{"AnotherVersion", [](std::string& b) { b[kVersionAt] = 3; },
               "it is of another version"},
        Damage{"MoreRecordsThanItsBodyHoldsWithItsCrcRight",
               [](std::string& b) {
                   PutNumber(b, kCountAt, 0x4000'0000'0000'0000, 8);
                   Resign(b);
               },
               "its records do not fit it"},
        Damage{"ARecordSizeOfZeroWithItsCrcRight",
               [](std::string& b) {
                   PutNumber(b, kCountAt - 4, 0, 4);
                   Resign(b);
               },
               "its records do not fit it"},
        // A run of changed bytes that would be written outside its record, or over another.
        Damage{"ARunPastItsRecordWithItsCrcRight",
               [](std::string& b) {
                   PutNumber(b, SecondRunAt(b), sizeof(TStadiumRec) - 2, 4);
                   Resign(b);
               },
               "its changes do not fit its records"},
        Damage{"ARunBeforeTheOneBeforeItWithItsCrcRight",
               [](std::string& b) {
                   PutNumber(b, SecondRunAt(b), 0, 4);
                   Resign(b);
               },
               "its changes do not fit its records"},
        Damage{"AnEmptyRunWithItsCrcRight",
               [](std::string& b) {
                   PutNumber(b, kRunsAt + 6, 0, 4);
                   Resign(b);
               },
               "its changes do not fit its records"},
        Damage{"MoreRunsThanItsBodyHoldsWithItsCrcRight",
               [](std::string& b) {
                   PutNumber(b, kRunsAt, 0xFFFF, 2);
                   Resign(b);
               },
               kEndsTooSoon},
        Damage{"BytesAfterItsRecordsWithItsCrcRight",
               [](std::string& b) {
                   b += "more";
                   Resign(b);
               },
               "it is longer than its records"},
        // The program's name is the body's first text, after the time.
        Damage{"ATextLongerThanItsBodyWithItsCrcRight",
               [](std::string& b) {
                   PutNumber(b, kBodyAt + 8, 0xFFFF'FFFF, 4);
                   Resign(b);
               },
               kEndsTooSoon}),
    [](const auto& info) { return info.param.what; });

}  // namespace
}  // namespace stadedit
