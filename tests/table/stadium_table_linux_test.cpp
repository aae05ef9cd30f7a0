#include "table/stadium_table.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "datafiles/exception.h"
#include "datafiles/records_text.h"
#include "table/fingerprint.h"
#include "tests/support/failing_disk.h"
#include "tests/support/record_check.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

// An import's writes stopped at every point, on Linux alone: a kill, a failing or full disk
// (the write wrappers of failing_disk) and a signal, each in a child process, then the same
// table imported again.
namespace stadedit {
namespace {

using testing::BytesOf;
using testing::MakeStadium;

std::vector<TStadiumRec> Stadiums() {
    std::vector<TStadiumRec> stadiums;
    for (std::int32_t id = 0; id < 7; ++id) {
        stadiums.push_back(MakeStadium(
            {.id = 100 + id, .name = "Old Ground " + std::to_string(id), .capacity = 1000 * id}));
    }
    return stadiums;
}

// Records 1, 2, 4 and 6, each with a new name and capacity: neighbours and gaps, so three
// writes, one for each run of neighbours. The name fills the first bytes of a record and the
// capacity lies beyond, so a record cut short is neither its old self nor its new one.
constexpr std::uint32_t kChanged[] = {1, 2, 4, 6};

std::string Table() {
    std::string table = "Record,Id,Name,Capacity,Check\n";
    for (const std::uint32_t index : kChanged) {
        table += std::to_string(index) + "," + std::to_string(100 + index) + ",New Ground " +
                 std::to_string(index) + ",7" + std::to_string(index) + "," +
                 testing::RecordCheck(Stadiums()[index]) + "\n";
    }
    return table;
}

// stadium.dat once the first `written` changes of the table are made.
std::string StadiumsWith(std::size_t written) {
    auto stadiums = Stadiums();
    for (std::size_t i = 0; i < written; ++i) {
        TStadiumRec& record = stadiums[kChanged[i]];
        record.Name.set("New Ground " + std::to_string(kChanged[i]));
        record.Capacity.set(70 + static_cast<std::int32_t>(kChanged[i]));
    }
    std::string bytes;
    for (const auto& record : stadiums) {
        bytes += BytesOf(record);
    }
    return bytes;
}

// stadium.dat as the import leaves it when its writes, which go in the order of the file,
// stop at byte `cut`: the new bytes before it, the old ones from it on.
std::string StadiumsCutAt(std::size_t cut) {
    return StadiumsWith(std::size(kChanged)).substr(0, cut) + StadiumsWith(0).substr(cut);
}

// The signals as a terminal leaves them: a shell that runs the tests in the background has
// them ignored, and an import keeps a signal ignored that its starter ignored.
void StartedFromATerminal() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ::signal(signal, SIG_DFL);
    }
}

// How an import ended: its exit status, or the signal that ended it.
struct Ending {
    int status = 0;
    int signal = 0;
};

// A fault at one point of the writes, and what the import leaves.
struct WriteFault {
    std::string what;
    // Planned in the child process that imports, for the write after `point` others.
    std::function<void(const std::string& stadiumDat, int point)> strike;
    int point = 0;
    Ending ending;
    // What the import says on standard error.
    std::string said;
    // Where its writes stopped (see StadiumsCutAt), and the record left half written, if any.
    std::size_t cut = 0;
    std::optional<std::uint32_t> halfWritten = std::nullopt;
};

template <typename Param>
class ImportStruck : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        folder.writeRecords("stadium.dat", Stadiums());
        folder.writeRecords("city.dat", std::vector{testing::MakeCity(1, "Ashbury")});
        folder.writeRecords("club.dat", std::vector{testing::MakeClub("Rovers", "Rovers", 100)});
    }

    // Imports the table in a child process with the fault planned; what it said to standard
    // error is in `said`.
    Ending importStruck() { return importStruck(this->GetParam().strike, this->GetParam().point); }
    Ending importStruck(const std::function<void(const std::string&, int)>& strike, int point) {
        const std::string errors = scratch.file("errors");
        const pid_t child = ::fork();
        if (child == 0) {
            StartedFromATerminal();
            std::ofstream problems(errors);
            std::ostringstream out;
            std::istringstream table(Table());
            try {
                StadiumTable imports(folder.path());
                strike(folder.file("stadium.dat"), point);
                const int status = imports.Import(table, {}, out, problems);
                problems.flush();
                ::_exit(status);
            } catch (const Exception& failure) {
                problems << "stadium-table: " << failure.what() << "\n";
                problems.flush();
                ::_exit(1);
            }
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        said = scratch.read("errors");
        return WIFSIGNALED(status) ? Ending{0, WTERMSIG(status)} : Ending{WEXITSTATUS(status), 0};
    }

    testing::TempFolder folder;
    testing::TempFolder scratch;
    std::string said;
};

using StadiumTableWritesStopped = ImportStruck<WriteFault>;

// Whatever stopped the writes, stadium.dat holds exactly what the import says, and the next
// run puts right a record left half written and completes the import byte for byte.
TEST_P(StadiumTableWritesStopped, LeavesWhatItSaysAndTheRerunCompletes) {
    const WriteFault& fault = GetParam();
    const Ending ending = importStruck();
    EXPECT_EQ(ending.status, fault.ending.status) << said;
    EXPECT_EQ(ending.signal, fault.ending.signal) << said;
    EXPECT_EQ(said, fault.said);
    EXPECT_EQ(folder.read("stadium.dat"), StadiumsCutAt(fault.cut));

    std::istringstream table(Table());
    std::ostringstream out;
    std::ostringstream problems;
    const int status = StadiumTable(folder.path()).Import(table, {}, out, problems);
    EXPECT_EQ(status, 0) << problems.str();
    EXPECT_EQ(folder.read("stadium.dat"), StadiumsWith(std::size(kChanged)));
    const std::string putBack =
        "stadium-table: record " + std::to_string(fault.halfWritten.value_or(0)) +
        " of stadium.dat was left half-written by an import that was stopped; it was put back "
        "as it was before that import\n";
    EXPECT_EQ(problems.str().find(putBack) != std::string::npos, fault.halfWritten.has_value())
        << problems.str();
}

using StadiumTableReadFails = ImportStruck<WriteFault>;

// A disk that fails while the import reads the game's file is the disk's fault, not the
// table's: said as such, and nothing written.
TEST_F(StadiumTableReadFails, IsToldAsAFailureOfTheGamesFile) {
    const Ending ending = importStruck(
        [](const std::string& stadiumDat, int) { testing::FailOnce(testing::DiskCall::Read, stadiumDat); },
        0);
    EXPECT_EQ(ending.status, 1);
    EXPECT_EQ(said,
              "stadium-table: I/O error 1117 while reading stadium.dat; nothing was written; run "
              "the import again once the disk works\n");
    EXPECT_EQ(folder.read("stadium.dat"), StadiumsWith(0));
}

void Kill(const std::string& stadiumDat, int point) {
    testing::BeforeWrite(stadiumDat, point, [] { ::raise(SIGKILL); });
}

std::function<void(const std::string&, int)> Signal(int signal) {
    return [signal](const std::string& stadiumDat, int point) {
        testing::BeforeWrite(stadiumDat, point, [signal] { ::raise(signal); });
    };
}

// `unwritten` bytes of the write at the point are not written; `lasting`: nor is anything after.
std::function<void(const std::string&, int)> FailingWrite(std::size_t unwritten, bool lasting) {
    return [=](const std::string& stadiumDat, int point) {
        testing::FailWrite(stadiumDat, point, unwritten, lasting);
    };
}

constexpr auto kInterrupted = "stadium-table: interrupted: nothing was written\n";
constexpr auto kNothingWritten = "; nothing was written\n";

// One write for each run of neighbours: from the first byte of the first record's name to
// the last of the last one's capacity. `records` are those it writes.
struct RunWrite {
    std::size_t from;
    std::size_t length;
    std::vector<std::uint32_t> records;
};
const RunWrite kWrites[] = {
    {1 * 78 + 4, 78 + 60, {1, 2}}, {4 * 78 + 4, 60, {4}}, {6 * 78 + 4, 60, {6}}};
constexpr int kLast = static_cast<int>(std::size(kWrites)) - 1;
constexpr std::size_t kCutShort = 20;

void Tear(const std::string& stadiumDat, int point) {
    testing::TearWrite(stadiumDat, point, kCutShort);
}

// Each fault at each of the import's writes.
std::vector<WriteFault> Faults() {
    std::vector<WriteFault> faults;
    const std::size_t nothing = kWrites[0].from;
    const std::size_t everything = StadiumsWith(0).size();
    for (int point = 0; point <= kLast; ++point) {
        const RunWrite& write = kWrites[point];
        const std::size_t shortEnd = write.from + write.length - kCutShort;
        // The record in which a write cut short ends.
        const auto torn = static_cast<std::uint32_t>((shortEnd - 1) / 78);
        std::vector<std::uint32_t> written;
        for (int before = 0; before < point; ++before) {
            written.insert(written.end(), kWrites[before].records.begin(),
                           kWrites[before].records.end());
        }
        faults.push_back({"Killed", Kill, point, {0, SIGKILL}, "", write.from});
        faults.push_back({"KilledMidWrite", Tear, point, {0, SIGKILL}, "", shortEnd, torn});
        for (const auto& [name, signal] :
             {std::pair{"Interrupted", SIGINT}, {"Terminated", SIGTERM}, {"HungUp", SIGHUP}}) {
            // A signal is heeded before the next write: one that comes during the last has come
            // when the writes have ended.
            faults.push_back(
                point < kLast
                    ? WriteFault{name, Signal(signal), point, {0, signal}, kInterrupted, nothing}
                    : WriteFault{name, Signal(signal), point, {0, 0}, "", everything});
        }
        faults.push_back({"AWriteFails",
                          FailingWrite(0, false),
                          point,
                          {1, 0},
                          std::string("stadium-table: I/O error 1117") + kNothingWritten,
                          nothing});
        faults.push_back({"TheDiskFillsUp",
                          FailingWrite(kCutShort, false),
                          point,
                          {1, 0},
                          std::string("stadium-table: Disk full") + kNothingWritten,
                          nothing});
        // From the point on every write fails, the put-backs too: what could not be put back
        // is named, and the next run puts it back.
        const auto notPutBack = [](const std::string& cause,
                                   const std::vector<std::uint32_t>& records) {
            return records.empty()
                       ? "stadium-table: " + cause + kNothingWritten
                       : "stadium-table: " + cause + "; " + RecordsText(records) +
                             " of stadium.dat could not be put back yet; once the disk works, the "
                             "next import, undo, history or save on this data folder puts " +
                             (records.size() == 1 ? "it" : "them") + " back\n";
        };
        faults.push_back({"TheDiskFailsForGood",
                          FailingWrite(0, true),
                          point,
                          {written.empty() ? 1 : TableImport::kPartlyWritten, 0},
                          notPutBack("I/O error 1117", written),
                          written.empty() ? nothing : write.from});
        std::vector<std::uint32_t> cut = written;
        cut.insert(cut.end(), write.records.begin(), write.records.end());
        faults.push_back({"TheDiskFailsForGoodMidWrite",
                          FailingWrite(kCutShort, true),
                          point,
                          {TableImport::kPartlyWritten, 0},
                          notPutBack("Disk full", cut),
                          shortEnd,
                          torn});
    }
    return faults;
}

INSTANTIATE_TEST_SUITE_P(EveryPoint, StadiumTableWritesStopped, ::testing::ValuesIn(Faults()),
                         [](const auto& info) {
                             return info.param.what + "AtWrite" + std::to_string(info.param.point);
                         });

// The game writes stadium.dat while an import writes it (at a known point of the import's
// writes), and the import then stops: at a signal, at a write that fails, or at the record the
// game changed. The put-back restores only the bytes the import wrote, and only where they
// still hold what it wrote, so every byte the game wrote is kept.
struct GameWrite {
    std::string what;
    int point = 0;           // the game writes just before this write of the import
    std::size_t offset = 0;  // in stadium.dat
    std::string bytes;
    enum class Then { Nothing, Signal, NextWriteFails } then = Then::Nothing;
    Ending ending;
    std::string said;
    std::string left;  // stadium.dat afterwards
};

using ImportDuringAGameWrite = ImportStruck<GameWrite>;

TEST_P(ImportDuringAGameWrite, KeepsEveryByteTheGameWrote) {
    const GameWrite& game = GetParam();
    const auto strike = [&game](const std::string& stadiumDat, int point) {
        testing::BeforeWrite(stadiumDat, point, [&game, stadiumDat] {
            const int fd = ::open(stadiumDat.c_str(), O_WRONLY);
            ASSERT_EQ(
                ::pwrite(fd, game.bytes.data(), game.bytes.size(), static_cast<off_t>(game.offset)),
                static_cast<ssize_t>(game.bytes.size()));
            ::close(fd);
            if (game.then == GameWrite::Then::Signal) {
                ::raise(game.ending.signal);
            } else if (game.then == GameWrite::Then::NextWriteFails) {
                testing::FailWrite(stadiumDat, 0, 0, false);
            }
        });
    };
    const Ending ending = importStruck(strike, game.point);
    EXPECT_EQ(ending.status, game.ending.status) << said;
    EXPECT_EQ(ending.signal, game.ending.signal) << said;
    EXPECT_EQ(said, game.said);
    EXPECT_EQ(folder.read("stadium.dat"), game.left);
}

// `bytes` at `offset` of stadium.dat holding the first `written` changes.
std::string With(std::size_t written, std::size_t offset, const std::string& bytes) {
    return StadiumsWith(written).replace(offset, bytes.size(), bytes);
}

std::vector<GameWrite> GameWrites() {
    // Records 1 and 2 are written by the import's first write, before the game writes; 68 is an opaque byte, which no
    // import writes, 60 the capacity, which it does.
    const std::size_t opaqueOfRecord1 = 1 * 78 + 68;
    const std::size_t capacityOfRecord1 = 1 * 78 + 60;
    const std::size_t opaqueOfRecord6 = 6 * 78 + 68;
    const std::string game = "\x5a";
    const std::string gameCapacity = "\x44\x33\x22\x11";
    std::vector<GameWrite> writes;
    for (const auto& [name, signal] :
         {std::pair{"Interrupted", SIGINT}, {"Terminated", SIGTERM}, {"HungUp", SIGHUP}}) {
        writes.push_back({std::string(name) + "AfterTheGameWroteARecordAlreadyWritten",
                          1,
                          opaqueOfRecord1,
                          game,
                          GameWrite::Then::Signal,
                          {0, signal},
                          kInterrupted,
                          With(0, opaqueOfRecord1, game)});
    }
    writes.push_back({"AWriteFailsAfterTheGameWroteARecordAlreadyWritten",
                      1,
                      opaqueOfRecord1,
                      game,
                      GameWrite::Then::NextWriteFails,
                      {1, 0},
                      std::string("stadium-table: I/O error 1117") + kNothingWritten,
                      With(0, opaqueOfRecord1, game)});
    // The game rewrote a field the import had written: that record is the game's now.
    std::string ours = StadiumsWith(0).replace(78, 78, StadiumsWith(1).substr(78, 78));
    writes.push_back({"InterruptedAfterTheGameRewroteAFieldTheImportWrote",
                      1,
                      capacityOfRecord1,
                      gameCapacity,
                      GameWrite::Then::Signal,
                      {0, SIGINT},
                      "stadium-table: interrupted: what was written was put back, except record 1 "
                      "of stadium.dat, which another program changed since: it is left as that "
                      "program left it\n",
                      ours.replace(capacityOfRecord1, 4, gameCapacity)});
    writes.push_back({"TheGameWroteARecordNotYetReached",
                      0,
                      opaqueOfRecord6,
                      game,
                      GameWrite::Then::Nothing,
                      {1, 0},
                      "stadium-table: record 6 of stadium.dat has changed since it was read; "
                      "nothing was written\n",
                      With(0, opaqueOfRecord6, game)});
    return writes;
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportDuringAGameWrite, ::testing::ValuesIn(GameWrites()),
                         [](const auto& info) { return info.param.what; });

}  // namespace
}  // namespace stadedit
