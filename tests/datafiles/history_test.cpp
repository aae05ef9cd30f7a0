#include "datafiles/history.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/data_folder.h"
#include "table/history_commands.h"
#include "tests/support/data_folder_fixture.h"
#include "tests/support/history_folder.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

// The history of one data folder on every platform: what it keeps and drops, and a change-set
// it cannot trust. history_linux_test.cpp holds a history that cannot be written at all.
namespace stadedit {
namespace {

using testing::DataFolderTest;

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A name that sorts after every name the history gives: the newest, which an undo takes first.
constexpr auto kNewestName = "99999999999999999999-ffffffff.changeset";
// The same, as a change-set that a stopped write left pending.
constexpr auto kNewestPendingName = "99999999999999999999-ffffffff.pending";

class HistoryOfAFolder : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        testing::StartHistoryAfresh(folder);
    }

    // An import of a new capacity for record 0; returns its change-set's name.
    std::string importCapacity(std::int32_t capacity) {
        auto stadiums = folder.ReadAllStadiums();
        auto changed = testing::EditStadiums(
            stadiums, {0}, [&](TStadiumRec& stadium) { stadium.Capacity.set(capacity); });
        folder.WriteStadiums(changed, testing::NeverStop);
        std::vector<std::string> notes;
        return folder.history().all(notes).at(0).name;
    }
};

struct Damaged {
    std::string what;
    // The damaged file's bytes, made from a change-set of the same folder as it was written.
    std::function<std::string(const std::string& written)> bytes;
    std::string why;
};

class HistoryDamaged : public HistoryOfAFolder, public ::testing::WithParamInterface<Damaged> {};

// A damaged change-set is said once, set aside with its bytes as they were (someone may want
// to look at them), and never read again: the change-sets numbered for undo are the others,
// so that an undo of the newest undoes the import, not what the damaged one seems to say.
TEST_P(HistoryDamaged, IsSaidSetAsideAndNeverUsed) {
    const auto before = files.snapshot();
    const std::string good = importCapacity(1234);
    const std::filesystem::path goodPath = testing::PathOfChangeSet(good);
    ASSERT_FALSE(goodPath.empty());
    const std::filesystem::path damagedPath = goodPath.parent_path() / kNewestName;
    const std::string damaged = GetParam().bytes(ReadBytes(goodPath));
    WriteBytes(damagedPath, damaged);

    std::vector<std::string> notes;
    auto entries = folder.history().all(notes);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, good);
    EXPECT_EQ(notes, std::vector<std::string>{"the history's change-set " + damagedPath.string() +
                                              " is damaged (" + GetParam().why +
                                              "), so it is not used; it was set aside as " +
                                              kNewestName + ".damaged"});
    EXPECT_FALSE(std::filesystem::exists(damagedPath));
    std::filesystem::path aside = damagedPath;
    aside += ".damaged";
    EXPECT_EQ(ReadBytes(aside), damaged);

    notes.clear();
    entries = folder.history().all(notes);
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_EQ(notes, std::vector<std::string>{});

    std::ostringstream out;
    std::ostringstream problems;
    EXPECT_EQ(HistoryCommands(files.path()).Undo(1, {}, out, problems), 0) << problems.str();
    EXPECT_EQ(problems.str(), "");
    EXPECT_EQ(files.snapshot(), before);
    std::filesystem::remove(aside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryDamaged,
    ::testing::Values(
        // A table saved over it by mistake.
        Damaged{"AnotherFile",
                [](const std::string&) {
                    return std::string("Record,Id,Name,Capacity,Seating,CityId,City,Check\r\n");
                },
                "it is no change-set"},
        Damaged{"Empty", [](const std::string&) { return std::string(); }, "it ends too soon"},
        Damaged{"CutShort",
                [](const std::string& written) { return written.substr(0, written.size() / 2); },
                "its bytes are not those written"},
        // The record's capacity as after the import, struck: an undo trusting it would write
        // a capacity nobody ever had.
        Damaged{"ARecordByteStruck",
                [](const std::string& written) {
                    std::string struck = written;
                    struck[struck.size() - 78 + 60] ^= 0x40;
                    return struck;
                },
                "its bytes are not those written"}),
    [](const auto& info) { return info.param.what; });

// Every command first puts right what a stopped program left pending. A pending change-set
// whose bytes are not those written is set aside there, and nothing is put back from it: here
// it tells of a rename that the record holds the first bytes of, which a trusted one would
// have put back as a write cut short.
TEST_F(HistoryOfAFolder, APendingChangeSetDamagedIsSetAsideAndNothingIsPutBackFromIt) {
    const std::string good = importCapacity(1234);
    const std::filesystem::path goodPath = testing::PathOfChangeSet(good);
    ASSERT_FALSE(goodPath.empty());
    TStadiumRec now;
    std::memcpy(&now, files.read("stadium.dat").data(), sizeof now);
    TStadiumRec renamed = now;
    renamed.Name.set("Changed Ground");
    ChangeSet rename(ChangeSet::Parse(ReadBytes(goodPath)).about(), sizeof(TStadiumRec));
    rename.add(0, &now, &renamed);
    std::string pending = rename.serialize();
    pending[24] ^= 1;  // its CRC-32
    const std::filesystem::path pendingPath = goodPath.parent_path() / kNewestPendingName;
    WriteBytes(pendingPath, pending);
    TStadiumRec torn = now;
    std::memcpy(torn.Name.b, renamed.Name.b, 3);
    std::string stadiums = files.read("stadium.dat");
    stadiums.replace(0, sizeof torn, testing::BytesOf(torn));
    files.write("stadium.dat", stadiums);
    const auto before = files.snapshot();

    const auto notes = folder.PutRightStopped();
    EXPECT_EQ(notes, std::vector<std::string>{"the history's change-set " + pendingPath.string() +
                                              " is damaged (its bytes are not those written), "
                                              "so it is not used; it was set aside as " +
                                              kNewestPendingName + ".damaged"});
    EXPECT_FALSE(std::filesystem::exists(pendingPath));
    EXPECT_EQ(files.snapshot(), before);
    EXPECT_EQ(folder.PutRightStopped(), std::vector<std::string>{});
    std::filesystem::remove(pendingPath.string() + ".damaged");
}

// The history of a folder that no data folder has: these tests write its change-sets through
// History alone, tiny ones, and drop them when they end.
class HistoryBounds : public ::testing::Test {
protected:
    static FileIdentity NewIdentity() {
        std::random_device random;
        return {0x5EED, std::uint64_t{random()} << 32 | random()};
    }

    void TearDown() override {
        for (History* history : {&kept, &other}) {
            std::vector<std::string> notes;
            for (const History::Entry& entry : history->all(notes)) {
                history->drop(entry.name);
            }
        }
    }

    static std::string begin(History& history) {
        ChangeSet::About about;
        about.program = "stadium-table";
        about.action = "import";
        about.fileName = "stadium.dat";
        ChangeSet changes(about, sizeof(TStadiumRec));
        const TStadiumRec before = testing::MakeStadium({.id = 1, .name = "Before"});
        const TStadiumRec after = testing::MakeStadium({.id = 1, .name = "After"});
        changes.add(0, &before, &after);
        return history.begin(changes);
    }
    static std::string complete(History& history) {
        const std::string name = begin(history);
        history.setState(name, ChangeSet::State::Complete);
        return name;
    }

    static std::vector<std::string> namesIn(const History& history) {
        std::vector<std::string> notes;
        std::vector<std::string> names;
        for (const History::Entry& entry : history.all(notes)) {
            names.push_back(entry.name);
        }
        EXPECT_EQ(notes, std::vector<std::string>{});
        return names;
    }

    History kept{NewIdentity()};
    History other{NewIdentity()};
};

// The bound is of one folder's change-sets: the oldest of them goes when a complete one is
// more than the hundred, and another folder's history keeps its own.
TEST_F(HistoryBounds, AFolderKeepsItsNewestHundredAndAnotherFoldersAreKept) {
    static_assert(History::kMostPerFolder == 100);
    const std::string others = complete(other);
    std::vector<std::string> made;
    for (std::size_t i = 0; i < History::kMostPerFolder; ++i) {
        made.push_back(complete(kept));
    }
    EXPECT_EQ(namesIn(kept), std::vector<std::string>(made.rbegin(), made.rend()));

    made.push_back(complete(kept));
    EXPECT_EQ(namesIn(kept), std::vector<std::string>(made.rbegin(), made.rend() - 1));
    EXPECT_EQ(kept.stateOf(made.front()), std::nullopt);
    EXPECT_EQ(namesIn(other), std::vector<std::string>{others});
}

// Where a change-set stands is the name of its file, so that a stopped write is found by
// listing the folder and a change of state is a rename: read back, it stands as last named.
TEST_F(HistoryBounds, AChangeSetStandsAsItsFileIsNamed) {
    const std::string name = begin(kept);
    const std::filesystem::path folder = testing::PathOfChangeSet(name).parent_path();
    const auto named = [&](const char* extension) {
        return std::filesystem::exists(folder / (name + extension));
    };
    EXPECT_TRUE(named(".pending"));
    std::vector<std::string> notes;
    EXPECT_EQ(kept.unfinished(notes).size(), 1u);
    for (const auto& [state, extension] : {std::pair{ChangeSet::State::PuttingBack, ".puttingback"},
                                           {ChangeSet::State::Complete, ".changeset"},
                                           {ChangeSet::State::PutRight, ".putright"}}) {
        kept.setState(name, state);
        EXPECT_TRUE(named(extension)) << extension;
        EXPECT_EQ(kept.stateOf(name), state);
        EXPECT_EQ(kept.all(notes).at(0).changes.state(), state);
    }
    EXPECT_EQ(kept.unfinished(notes).size(), 0u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

// A change-set half-made by a program stopped while it wrote it is removed by a later write;
// one that another program is writing at that moment is left to it.
TEST_F(HistoryBounds, AHalfMadeChangeSetGoesOnlyWhenNoWriteCanStillBeMakingIt) {
    const std::filesystem::path folder = testing::PathOfChangeSet(complete(kept)).parent_path();
    const std::filesystem::path stopped = folder / "00000000000000000001-00000000.pending.partial";
    const std::filesystem::path beingWritten =
        folder / "99999999999999999998-00000000.pending.partial";
    WriteBytes(stopped, "half");
    WriteBytes(beingWritten, "half");
    std::filesystem::last_write_time(
        stopped, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    complete(kept);
    EXPECT_FALSE(std::filesystem::exists(stopped));
    EXPECT_TRUE(std::filesystem::exists(beingWritten));
}

// An unfinished change-set is what puts a stopped write right, or a stopped put-back: however
// old, it stays.
TEST_F(HistoryBounds, AnUnfinishedChangeSetIsNeverDropped) {
    const std::string pending = begin(kept);
    const std::string puttingBack = begin(kept);
    kept.setState(puttingBack, ChangeSet::State::PuttingBack);
    std::vector<std::string> made;
    for (std::size_t i = 0; i <= History::kMostPerFolder; ++i) {
        made.push_back(complete(kept));
    }
    EXPECT_EQ(kept.stateOf(pending), ChangeSet::State::Pending);
    EXPECT_EQ(kept.stateOf(puttingBack), ChangeSet::State::PuttingBack);
    EXPECT_EQ(kept.stateOf(made.front()), std::nullopt);
    EXPECT_EQ(kept.stateOf(made[1]), ChangeSet::State::Complete);
    std::vector<std::string> expected(made.rbegin(), made.rend() - 1);
    expected.push_back(puttingBack);
    expected.push_back(pending);
    EXPECT_EQ(namesIn(kept), expected);
}

}  // namespace
}  // namespace stadedit
