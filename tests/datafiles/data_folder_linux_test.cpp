#include "datafiles/data_folder.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

#include "datafiles/exception.h"
#include "datafiles/file_size_limit.h"
#include "tests/support/data_folder_fixture.h"
#include "tests/support/failing_disk.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

// The data folder on Linux alone: a disk that fills up (the process's file-size limit in a
// child process) or fails (the read and write wrappers of failing_disk), our other programs
// as other processes, and its files linked to one another.
namespace stadedit {
namespace {

using testing::AddOneRepeatedly;
using testing::DataFolderTest;
using testing::MakeStadium;

// A full disk: the history of the write is written first, and finds no room, so nothing of
// stadium.dat is written.
TEST_F(DataFolderTest, AWriteWhoseHistoryFindsNoRoomWritesNothing) {
    auto stadiums = folder.ReadAllStadiums();
    auto changed = testing::EditStadiums(stadiums, {0, 2},
                                         [](TStadiumRec& stadium) { stadium.Name.set("Changed"); });
    const auto before = files.snapshot();
    const pid_t child = ::fork();
    if (child == 0) {
        ReportFileSizeLimitAsDiskFull();
        const rlimit room{2 * 78 + 10, 2 * 78 + 10};
        ::setrlimit(RLIMIT_FSIZE, &room);
        try {
            folder.WriteStadiums(changed, testing::NeverStop);
        } catch (const Exception& failure) {
            const std::string said = failure.what();
            ::_exit(said.starts_with("the history of changes could not be written: ") &&
                            said.ends_with("; nothing was written")
                        ? 0
                        : 1);
        }
        ::_exit(2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(files.snapshot(), before);
}

// Two of the three names made one file: a write of the clubs would land in the stadiums.
struct Linked {
    std::string what;
    std::function<void(const testing::TempFolder&)> link;
    std::string files;  // the two names the message gives
};

// `name` made a hard link to `target`, another name of the same folder.
std::function<void(const testing::TempFolder&)> HardLink(std::string name, std::string target) {
    return [=](const testing::TempFolder& f) {
        std::filesystem::remove(f.file(name));
        std::filesystem::create_hard_link(f.file(target), f.file(name));
    };
}

std::function<void(const testing::TempFolder&)> SymbolicLink(std::string name, std::string target) {
    return [=](const testing::TempFolder& f) {
        std::filesystem::remove(f.file(name));
        std::filesystem::create_symlink(target, f.file(name));
    };
}

class DataFolderLinkedFiles : public DataFolderTest,
                              public ::testing::WithParamInterface<Linked> {};

TEST_P(DataFolderLinkedFiles, AreRefusedAtOpenNamingBothAndNothingIsWritten) {
    GetParam().link(files);
    const auto before = files.snapshot();
    DataFolder linked{"stadium-table"};
    try {
        linked.Open(files.path());
        ADD_FAILURE() << "opened";
    } catch (const Exception& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  GetParam().files +
                      " are one file under two names (a link); a data folder needs three files "
                      "of its own");
    }
    EXPECT_EQ(files.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderLinkedFiles,
    ::testing::Values(Linked{"ClubDatAHardLinkToStadiumDat", HardLink("club.dat", "stadium.dat"),
                             "stadium.dat and club.dat"},
                      Linked{"ClubDatASymbolicLinkToStadiumDat",
                             SymbolicLink("club.dat", "stadium.dat"), "stadium.dat and club.dat"},
                      Linked{"CityDatAHardLinkToClubDat", HardLink("city.dat", "club.dat"),
                             "city.dat and club.dat"},
                      Linked{"StadiumDatASymbolicLinkToCityDat",
                             SymbolicLink("stadium.dat", "city.dat"), "stadium.dat and city.dat"},
                      Linked{"AllThreeOneFile",
                             [](const testing::TempFolder& f) {
                                 HardLink("city.dat", "stadium.dat")(f);
                                 SymbolicLink("club.dat", "./stadium.dat")(f);
                             },
                             "stadium.dat and city.dat"}),
    [](const auto& info) { return info.param.what; });

// A link is no fault in itself: one to a file of its own elsewhere (the game's files kept on
// another disk) is a data folder like any other.
TEST_F(DataFolderTest, AFileLinkedToAFileOfItsOwnElsewhereIsOpened) {
    testing::TempFolder elsewhere;
    elsewhere.write("club.dat", files.read("club.dat"));
    std::filesystem::remove(files.file("club.dat"));
    std::filesystem::create_symlink(elsewhere.file("club.dat"), files.file("club.dat"));
    DataFolder linked{"stadium-table"};
    linked.Open(files.path());
    EXPECT_EQ(linked.FindClub([](const TClubRec&) { return true; }).record.Name.get(), "Rovers");
}

struct DiskFault {
    std::string what;
    testing::DiskCall call;
    int skip;
    std::function<void(DataFolder&)> operation;
    std::string message;
};

class DataFolderOnAFailingDisk : public DataFolderTest,
                                 public ::testing::WithParamInterface<DiskFault> {};

// EIO is 5, the code of "File access denied": a failing disk must not be shown as a
// permission the user could change. A write that failed leaves the records as they were.
TEST_P(DataFolderOnAFailingDisk, SaysIoError1117AndLeavesTheRecordsAsTheyWere) {
    const auto before = files.snapshot();
    testing::FailOnce(GetParam().call, files.file("stadium.dat"), GetParam().skip);
    try {
        GetParam().operation(folder);
        ADD_FAILURE() << "no failure";
    } catch (const Exception& failure) {
        EXPECT_EQ(std::string(failure.what()), GetParam().message);
    }
    EXPECT_EQ(files.snapshot(), before);
}

void WriteSeatingOfRecordsZeroAndTwo(DataFolder& folder) {
    auto stadiums = folder.ReadAllStadiums();
    auto changed = testing::EditStadiums(stadiums, {0, 2},
                                         [](TStadiumRec& stadium) { stadium.Seating.set(2); });
    folder.WriteStadiums(changed, testing::NeverStop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderOnAFailingDisk,
    ::testing::Values(
        DiskFault{"ReadInASearch", testing::DiskCall::Read, 1,
                  [](DataFolder& folder) {
                      folder.FindStadium(
                          [](const TStadiumRec& record) { return record.Id.get() == 9; });
                  },
                  "I/O error 1117"},
        DiskFault{"WriteOfASave", testing::DiskCall::Write, 0,
                  [](DataFolder& folder) {
                      folder.SelectStadium(
                          [](const TStadiumRec& record) { return record.Id.get() == 5; });
                      auto edited = folder.shownStadium();
                      edited.Capacity.set(1);
                      folder.OpenStadiumFile();
                      folder.RefuseSaveElsewhere();
                      folder.WriteShownStadium(edited);
                  },
                  "I/O error 1117; nothing was written"},
        DiskFault{"ReadOfAnImport", testing::DiskCall::Read, 0,
                  [](DataFolder& folder) { folder.ReadAllStadiums(); }, "I/O error 1117 while reading stadium.dat"},
        // Records 0 and 2 are written in two calls; the second fails, the first is put back.
        DiskFault{"SecondWriteOfAnImport", testing::DiskCall::Write, 1,
                  [](DataFolder& folder) { WriteSeatingOfRecordsZeroAndTwo(folder); },
                  "I/O error 1117; nothing was written"}),
    [](const auto& info) { return info.param.what; });

// Runs both savers in child processes and returns what each reported through a pipe.
std::pair<int, int> AddOneInTwoProcesses(const std::string& path, int attempts) {
    int counts[2] = {-1, -1};
    int pipes[2][2];
    pid_t children[2];
    for (int which = 0; which < 2; ++which) {
        EXPECT_EQ(::pipe(pipes[which]), 0);
        children[which] = ::fork();
        if (children[which] == 0) {
            const int saved = AddOneRepeatedly(path, which == 0, attempts);
            ::_exit(::write(pipes[which][1], &saved, sizeof saved) == sizeof saved ? 0 : 1);
        }
        ::close(pipes[which][1]);
    }
    for (int which = 0; which < 2; ++which) {
        EXPECT_EQ(::read(pipes[which][0], &counts[which], sizeof(int)), sizeof(int));
        ::close(pipes[which][0]);
        ::waitpid(children[which], nullptr, 0);
    }
    return {counts[0], counts[1]};
}

// Each save reads the record again and compares before it writes; without a lock between the
// two, the other saver can write in between, and one of two successful saves is lost.
TEST_F(DataFolderTest, TwoSaversInTwoProcessesLoseNoSaveThatSucceeded) {
    const auto initial = folder.FindStadium(IdIs(5)).record;
    const auto [capacitySaves, seatingSaves] = AddOneInTwoProcesses(files.path(), 3000);
    const auto stored = folder.FindStadium(IdIs(5)).record;
    EXPECT_GT(capacitySaves + seatingSaves, 0);
    EXPECT_EQ(stored.Capacity.get(), initial.Capacity.get() + capacitySaves);
    EXPECT_EQ(stored.Seating.get(), initial.Seating.get() + seatingSaves);
}

// Another of our programs in the middle of writing stadium 5 (record 1): it has locked the
// record, and holds the lock until `release` is written to or the program ends.
class LockHolder {
public:
    LockHolder(const std::string& folder, std::chrono::milliseconds hold) {
        int locked[2];
        EXPECT_EQ(::pipe(locked), 0);
        child_ = ::fork();
        if (child_ == 0) {
            TRecordFile file;
            file.Bind(folder + "\\stadium.dat");
            file.Open(sizeof(TStadiumRec));
            const char held = file.LockRecords(1, 1) ? 'y' : 'n';
            if (::write(locked[1], &held, 1) != 1) {
                ::_exit(1);
            }
            std::this_thread::sleep_for(hold);
            ::_exit(0);
        }
        ::close(locked[1]);
        char held = 0;
        EXPECT_EQ(::read(locked[0], &held, 1), 1);
        EXPECT_EQ(held, 'y');
        ::close(locked[0]);
    }
    ~LockHolder() { End(); }

    void End() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
            child_ = -1;
        }
    }

private:
    pid_t child_ = -1;
};

struct LockedWrite {
    std::string what;
    std::function<void(DataFolder&)> write;
};

class DataFolderLockedRecord : public DataFolderTest,
                               public ::testing::WithParamInterface<LockedWrite> {};

TEST_P(DataFolderLockedRecord, IsRefusedWhileAnotherProgramHoldsItAndWrittenOnceThatEnds) {
    const auto before = files.snapshot();
    LockHolder holder(files.path(), std::chrono::seconds(30));
    try {
        GetParam().write(folder);
        ADD_FAILURE() << "written";
    } catch (const Exception& failure) {
        EXPECT_STREQ(failure.what(), "stadium.dat is being written by another program; try again");
    }
    EXPECT_EQ(files.snapshot(), before);

    // The system drops a lock when the program that held it ends, however it ends.
    holder.End();
    GetParam().write(folder);
    EXPECT_NE(files.snapshot(), before);
}

// A lock held for a moment only is waited for.
TEST_P(DataFolderLockedRecord, WaitsForALockHeldBriefly) {
    const auto before = files.snapshot();
    LockHolder holder(files.path(), std::chrono::milliseconds(100));
    GetParam().write(folder);
    EXPECT_NE(files.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderLockedRecord,
    ::testing::Values(LockedWrite{"Save",
                                  [](DataFolder& folder) {
                                      folder.SelectStadium([](const TStadiumRec& record) {
                                          return record.Id.get() == 5;
                                      });
                                      auto edited = folder.shownStadium();
                                      edited.Capacity.set(1);
                                      folder.OpenStadiumFile();
                                      folder.RefuseSaveElsewhere();
                                      folder.WriteShownStadium(edited);
                                  }},
                      LockedWrite{"Import",
                                  [](DataFolder& folder) {
                                      auto stadiums = folder.ReadAllStadiums();
                                      auto changed = testing::EditStadiums(
                                          stadiums, {0, 1, 2},
                                          [](TStadiumRec& stadium) { stadium.Seating.set(2); });
                                      folder.WriteStadiums(changed, testing::NeverStop);
                                  }}),
    [](const auto& info) { return info.param.what; });

}  // namespace
}  // namespace stadedit
