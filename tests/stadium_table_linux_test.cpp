#include "table/stadium_table.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "datafiles/exception.h"
#include "table/fingerprint.h"
#include "tests/support/failing_disk.h"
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

// Records 1, 2 and 5, each with a new name and capacity: neighbours and a gap. The name fills
// the first bytes of a record and the capacity lies beyond, so a record cut short is neither
// its old self nor its new one.
constexpr std::uint32_t kChanged[] = {1, 2, 5};

std::string Table() {
    std::string table = "Record,Id,Name,Capacity,Check\n";
    for (const std::uint32_t index : kChanged) {
        table += std::to_string(index) + "," + std::to_string(100 + index) + ",New Ground " +
                 std::to_string(index) + ",7" + std::to_string(index) + "," +
                 Fingerprint(Stadiums()[index]) + "\n";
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
    // How many of the changes stadium.dat holds afterwards, in record order.
    std::size_t holding = 0;
    // The record after those is left half written, and only the user's copy mends it.
    bool halfWritten = false;
};

class StadiumTableWritesStopped : public ::testing::TestWithParam<WriteFault> {
protected:
    void SetUp() override {
        folder.writeRecords("stadium.dat", Stadiums());
        folder.writeRecords("city.dat", std::vector{testing::MakeCity(1, "Ashbury")});
        folder.writeRecords("club.dat", std::vector{testing::MakeClub("Rovers", "Rovers", 100)});
    }

    // Imports the table in a child process with the fault planned; what it said to standard
    // error is in `said`.
    Ending importStruck() {
        const std::string errors = scratch.file("errors");
        const pid_t child = ::fork();
        if (child == 0) {
            StartedFromATerminal();
            std::ofstream problems(errors);
            std::ostringstream out;
            std::istringstream table(Table());
            try {
                StadiumTable imports(folder.path());
                GetParam().strike(folder.file("stadium.dat"), GetParam().point);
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

// Whatever stopped the writes, every record is whole, and stadium.dat holds exactly what the
// import says; the same table imported again then completes the import byte for byte, unless
// a record was left half written, which it refuses.
TEST_P(StadiumTableWritesStopped, LeavesWholeRecordsAsToldAndTheRerunCompletes) {
    const WriteFault& fault = GetParam();
    const Ending ending = importStruck();
    EXPECT_EQ(ending.status, fault.ending.status) << said;
    EXPECT_EQ(ending.signal, fault.ending.signal) << said;
    EXPECT_EQ(said, fault.said);
    std::string stored = folder.read("stadium.dat");
    const std::string holding = StadiumsWith(fault.holding);
    if (fault.halfWritten) {
        // The record after the last one written whole; an import that wrote them all has none.
        const std::size_t torn = kChanged[fault.holding] * 78;
        EXPECT_EQ(stored.substr(torn, 58), StadiumsWith(fault.holding + 1).substr(torn, 58));
        stored.replace(torn, 78, holding.substr(torn, 78));
    }
    EXPECT_EQ(stored, holding);

    std::istringstream table(Table());
    std::ostringstream out;
    std::ostringstream problems;
    const int status = StadiumTable(folder.path()).Import(table, {}, out, problems);
    if (fault.halfWritten) {
        EXPECT_EQ(status, 1);
        EXPECT_NE(problems.str().find("record " + std::to_string(kChanged[fault.holding]) +
                                      " has changed since this table was exported"),
                  std::string::npos)
            << problems.str();
    } else {
        EXPECT_EQ(status, 0) << problems.str();
        EXPECT_EQ(folder.read("stadium.dat"), StadiumsWith(std::size(kChanged)));
    }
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
constexpr auto kLeftAsItWas = "; run the import again once the disk works, or restore your copy\n";
constexpr auto kHalfWritten =
    " is half written; restore your copy of stadium.dat once the disk works\n";
constexpr int kLast = static_cast<int>(std::size(kChanged)) - 1;

// Each fault at each point of the writes, the record that point writes as the first, second
// and last of the table's changes.
std::vector<WriteFault> Faults() {
    std::vector<WriteFault> faults;
    for (int point = 0; point <= kLast; ++point) {
        const auto written = static_cast<std::size_t>(point);
        faults.push_back({"Killed", Kill, point, {0, SIGKILL}, "", written});
        for (const auto& [name, signal] :
             {std::pair{"Interrupted", SIGINT}, {"Terminated", SIGTERM}, {"HungUp", SIGHUP}}) {
            // A signal as the last record is written comes when the writes have ended.
            faults.push_back(
                point < kLast ? WriteFault{name, Signal(signal), point, {0, signal}, kInterrupted}
                              : WriteFault{name, Signal(signal), point, {0, 0}, "", 3});
        }
        faults.push_back({"AWriteFails",
                          FailingWrite(0, false),
                          point,
                          {1, 0},
                          "stadium-table: I/O error 1117; the records already written were put "
                          "back\n"});
        faults.push_back({"TheDiskFillsUp",
                          FailingWrite(20, false),
                          point,
                          {1, 0},
                          "stadium-table: Disk full; the records already written were put "
                          "back\n"});
        // From the point on every write fails, the put-backs too: what is left is named.
        const std::string records[] = {"", " (record 1)", " (records 1, 2)"};
        const std::string holds = "; stadium.dat now holds " + std::to_string(point) +
                                  " of the 3 changes" + records[point];
        faults.push_back(
            point == 0
                ? WriteFault{"TheDiskFailsForGood",
                             FailingWrite(0, true),
                             point,
                             {1, 0},
                             "stadium-table: I/O error 1117; the records already written were "
                             "put back\n"}
                : WriteFault{"TheDiskFailsForGood",
                             FailingWrite(0, true),
                             point,
                             {TableImport::kPartlyWritten, 0},
                             "stadium-table: I/O error 1117" + holds + kLeftAsItWas,
                             written});
        faults.push_back({"TheDiskFailsForGoodMidRecord",
                          FailingWrite(20, true),
                          point,
                          {TableImport::kPartlyWritten, 0},
                          "stadium-table: Disk full" + holds + ", and record " +
                              std::to_string(kChanged[point]) + kHalfWritten,
                          written,
                          true});
    }
    return faults;
}

INSTANTIATE_TEST_SUITE_P(EveryPoint, StadiumTableWritesStopped, ::testing::ValuesIn(Faults()),
                         [](const auto& info) {
                             return info.param.what + "AtWrite" + std::to_string(info.param.point);
                         });

}  // namespace
}  // namespace stadedit
