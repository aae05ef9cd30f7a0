#include "datafiles/stadium_changes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/records.h"

namespace stadedit {
namespace {

using testing::MakeStadium;

bool SameBytes(const TStadiumRec& a, const TStadiumRec& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Each record as read comes back whole from the record as edited, whichever of the three fields
// changed, with the names kept apart from the changes: the before-image of the import's
// change-set.
TEST(StadiumChanges, GivesBackEachRecordAsRead) {
    struct Edit {
        std::uint32_t index;
        std::function<void(TStadiumRec&)> edit;
    };
    const std::vector<Edit> edits = {
        {7, [](TStadiumRec& s) { s.Name.set("Renamed Seven"); }},
        {2, [](TStadiumRec& s) { s.Capacity.set(-1); }},
        {9, [](TStadiumRec& s) { s.Seating.set(s.Seating.get() + 1); }},
        {0,
         [](TStadiumRec& s) {
             s.Name.set(std::string(51, 'z'));
             s.Capacity.set(0);
             s.Seating.set(2'147'483'647);
         }},
        {5, [](TStadiumRec& s) { s.Name.set(""); }},
    };
    std::vector<TStadiumRec> read;
    for (std::int32_t i = 0; i < 10; ++i) {
        read.push_back(MakeStadium({.id = 100 + i,
                                    .name = "Ground " + std::to_string(i),
                                    .capacity = 1000 * i,
                                    .seating = 500 * i}));
    }
    auto edited = read;
    StadiumChanges changes;
    for (const auto& [index, edit] : edits) {
        edit(edited[index]);
        changes.add(index, read[index], edited[index]);
    }

    ASSERT_EQ(changes.size(), edits.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::uint32_t index = changes.index(i);
        EXPECT_EQ(index, edits[i].index);
        EXPECT_TRUE(SameBytes(changes.read(i, edited[index]), read[index])) << index;
    }
}

}  // namespace
}  // namespace stadedit
