#include "datafiles/data_folder.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "datafiles/exception.h"
#include "datafiles/file_size_limit.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

// The data folder on Linux alone: a disk that fills up, made by the process's file-size limit
// in a child process.
namespace stadedit {
namespace {

using testing::MakeCity;
using testing::MakeClub;
using testing::MakeStadium;

// Room for the first changed record only: the second write fails and the first is put back.
TEST(DataFolder, AWriteThatFailsPartWayPutsBackTheRecordsAlreadyWritten) {
    testing::TempFolder files;
    files.writeRecords("stadium.dat", std::vector{MakeStadium({.id = 7, .name = "North"}),
                                                  MakeStadium({.id = 5, .name = "South"}),
                                                  MakeStadium({.id = 9, .name = "East"})});
    files.writeRecords("city.dat", std::vector{MakeCity(1, "Ashbury")});
    files.writeRecords("club.dat", std::vector{MakeClub("Rovers", "Rovers", 5)});
    DataFolder folder;
    folder.Open(files.path());
    auto stadiums = folder.ReadAllStadiums();
    std::vector<DataFolder::StadiumChange> changes;
    for (std::size_t index : {0, 2}) {
        auto after = stadiums[index];
        after.Name.set("Changed");
        changes.push_back({static_cast<std::int64_t>(index), stadiums[index], after});
    }
    const auto before = files.snapshot();
    const pid_t child = ::fork();
    if (child == 0) {
        ReportFileSizeLimitAsDiskFull();
        const rlimit room{2 * 78 + 10, 2 * 78 + 10};
        ::setrlimit(RLIMIT_FSIZE, &room);
        try {
            folder.WriteStadiums(changes);
        } catch (const Exception& failure) {
            ::_exit(std::string(failure.what()) ==
                            "Disk full; the records already written were put back"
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

}  // namespace
}  // namespace stadedit
