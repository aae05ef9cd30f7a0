#include "datafiles/partly_written.h"

#include <gtest/gtest.h>

#include "datafiles/records_text.h"
#include "tests/support/case_name.h"

namespace stadedit {
namespace {

using testing::CaseName;

struct Named {
    std::vector<std::uint32_t> records;
    std::string said;
};

class RecordsNamed : public ::testing::TestWithParam<Named> {};

// Runs of neighbours are shortened, as a disk that fails far into a large import can leave
// tens of thousands of records to name.
TEST_P(RecordsNamed, RunsOfNeighboursShortened) {
    EXPECT_EQ(RecordsText(GetParam().records), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordsNamed,
                         ::testing::Values(Named{{4}, "record 4"}, Named{{2, 3}, "records 2, 3"},
                                           Named{{2, 3, 7, 8, 9, 12}, "records 2, 3, 7-9, 12"}),
    [](const auto& info) { return CaseName(info.param.said); });

TEST(PartlyWritten, NamesTheRecordsNotPutBackAndWhatPutsThemBack) {
    EXPECT_STREQ(EPartlyWritten("I/O error 1117", "stadium.dat", {5, 6}).what(),
                 "I/O error 1117; records 5, 6 of stadium.dat could not be put back yet; once "
                 "the disk works, the next import, undo, history or save on this data folder "
                 "puts them back");
}

}  // namespace
}  // namespace stadedit
