#include "table/records_by_id.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/records.h"

namespace stadedit {
namespace {

struct Case {
    std::string what;
    std::vector<std::int32_t> ids;
};

class RecordsByIdFinds : public ::testing::TestWithParam<Case> {};

// Whether found from the Ids' order or through a hash map: the first record of an Id, and
// nothing for an Id that no record has.
TEST_P(RecordsByIdFinds, TheFirstRecordOfEachIdAndNothingForOthers) {
    std::vector<TCityRec> cities;
    for (const auto id : GetParam().ids) {
        cities.push_back(testing::MakeCity(id, "City " + std::to_string(cities.size())));
    }
    const RecordsById byId(cities);
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const auto first =
            std::find(GetParam().ids.begin(), GetParam().ids.end(), GetParam().ids[i]);
        EXPECT_EQ(byId.find(GetParam().ids[i]), &cities[first - GetParam().ids.begin()]);
    }
    for (const std::int32_t absent : {-5, 3, 9999, std::numeric_limits<std::int32_t>::max(),
                                      std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(byId.find(absent), nullptr) << absent;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordsByIdFinds,
                         ::testing::Values(Case{"FollowingOneAnother", {5, 6, 7, 8}},
                                           Case{"FollowingOneAnotherFromBelowZero", {-2, -1, 0, 1}},
                                           Case{"Dense", {1, 2, 4, 2, 0}},
                                           Case{"Negative", {1, -1, 4, -1}},
                                           Case{"SpreadWide", {1, 2'000'000'000, 4, 1}},
                                           Case{"None", {}}),
                         [](const auto& info) { return info.param.what; });

}  // namespace
}  // namespace stadedit
