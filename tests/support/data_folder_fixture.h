#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/data_folder.h"
#include "datafiles/exception.h"
#include "datafiles/record_changes.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

// A data folder of three stadiums written by the test, for the data folder's tests on every
// platform.
namespace stadedit::testing {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.writeRecords("stadium.dat", std::vector{MakeStadium({.id = 7, .name = "North"}),
                                                      MakeStadium({.id = 5, .name = "South"}),
                                                      MakeStadium({.id = 9, .name = "East"})});
        files.writeRecords("city.dat", std::vector{MakeCity(1, "Ashbury")});
        files.writeRecords("club.dat", std::vector{MakeClub("Rovers", "Rovers", 5)});
        folder.Open(files.path());
    }

    static auto IdIs(std::int32_t id) {
        return [id](const auto& record) { return record.Id.get() == id; };
    }

    TempFolder files;
    DataFolder folder{"stadium-table"};
};

// A bulk write that nobody asks to stop.
inline bool NeverStop() {
    return false;
}

// The records at `indices` of `stadiums` edited as an import edits them, `stadiums` left as
// read.
template <typename Edit>
RecordChanges EditStadiums(std::span<const TStadiumRec> stadiums,
                           const std::vector<std::uint32_t>& indices, Edit edit) {
    RecordChanges changed(sizeof(TStadiumRec));
    for (const std::uint32_t index : indices) {
        TStadiumRec edited = stadiums[index];
        edit(edited);
        changed.add(index, &stadiums[index], &edited);
    }
    return changed;
}

// Adds one to the capacity or the seating of stadium 5 (record 1) through a data folder of its
// own, `attempts` times, as a user saving again and again would; returns the saves that
// succeeded. A refused save (the record changed meanwhile, or is being written) is no loss.
inline int AddOneRepeatedly(const std::string& path, bool toCapacity, int attempts) {
    DataFolder folder{"stadium-table"};
    folder.Open(path);
    int saved = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        try {
            folder.SelectStadium([](const TStadiumRec& record) { return record.Id.get() == 5; });
            auto edited = folder.shownStadium();
            auto& field = toCapacity ? edited.Capacity : edited.Seating;
            field.set(field.get() + 1);
            folder.OpenStadiumFile();
            folder.RefuseSaveElsewhere();
            folder.WriteShownStadium(edited);
            ++saved;
        } catch (const Exception&) {
        }
    }
    return saved;
}

}  // namespace stadedit::testing
