/*
 * Checks the message of EPartlyWritten, which tells the user which records a failed import has
 * changed and how to recover.
 */
#include "datafiles/partly_written.h"

#include <gtest/gtest.h>

namespace stadedit {
namespace {

// The two lists are the record numbers passed to the error, and said is the part of the message
// that depends on them.
struct Left {
    std::vector<std::uint32_t> holding;
    std::vector<std::uint32_t> halfWritten;
    std::string said;
};

class PartlyWritten : public ::testing::TestWithParam<Left> {};

// Runs of neighbours are shortened, as a disk that fails far into a large import can leave
// tens of thousands of records changed.
TEST_P(PartlyWritten, NamesTheRecordsLeftChangedAndWhatToDo) {
    EXPECT_EQ(
        EPartlyWritten("I/O error 1117", "stadium.dat", 9, GetParam().holding, GetParam().halfWritten).what(),
        "I/O error 1117; stadium.dat now holds " + GetParam().said);
}

// Two neighbours stay apart as "2, 3", while three become "7-9". Half-written records don't count
// as changes made, so {1} with {5, 6} is 1 of 9. Once a record is half written, the advice to run
// the import again goes and only restoring the copy remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartlyWritten,
    ::testing::Values(
        Left{{4},
             {},
             "1 of the 9 changes (record 4); run the import again once the disk works, "
             "or restore your copy"},
        Left{{2, 3, 7, 8, 9, 12},
             {},
             "6 of the 9 changes (records 2, 3, 7-9, 12); run the import again once the disk "
             "works, or restore your copy"},
        Left{{},
             {5},
             "0 of the 9 changes, and record 5 is half written; restore your copy of "
             "stadium.dat once the disk works"},
        Left{{1},
             {5, 6},
             "1 of the 9 changes (record 1), and records 5, 6 are half written; "
             "restore your copy of stadium.dat once the disk works"}));

}  // namespace
}  // namespace stadedit
