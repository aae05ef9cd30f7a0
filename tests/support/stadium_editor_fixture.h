#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/exception.h"
#include "editor/stadium_editor.h"
#include "tests/support/fake_editor_fields.h"
#include "tests/support/messages.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

// The editor on a small data folder written by the test, for the search, view and save tests.
namespace stadedit::testing {

// Record indexes differ from Ids on purpose: nothing may take one for the other. Each record's
// part, said here once:
// 0, Id 10: the stadium most tests find, by its name and by its club; its neighbour the
//    second Twin Oaks Ground.
// 1, Id 11: a name that record 2 repeats, so a search by name finds this, the first; no
//    neighbour (-1), heating stored as 255, which shows as Yes.
// 2, Id 12: the second of that name, reached by its Id or by its club alone.
// 3, Id 13: a Windows-1252 name, its own neighbour.
inline std::vector<TStadiumRec> FixtureStadiums() {
    return {
        MakeStadium({.id = 10,
                     .name = "Harbour Park",
                     .cityId = 1,
                     .capacity = 30000,
                     .seating = 25000,
                     .nearbyId = 12,
                     .covered = 1,
                     .heating = 0}),
        MakeStadium({.id = 11,
                     .name = "Twin Oaks Ground",
                     .cityId = 2,
                     .capacity = 8000,
                     .seating = 6000,
                     .nearbyId = -1,
                     .covered = 0,
                     .heating = 255}),
        MakeStadium({.id = 12,
                     .name = "Twin Oaks Ground",
                     .cityId = 3,
                     .capacity = 9000,
                     .seating = 7000,
                     .nearbyId = 10,
                     .covered = 255,
                     .heating = 1}),
        MakeStadium({.id = 13,
                     .name = "Est\xE1"
                             "dio Vale \xC1rido",
                     .cityId = 1,
                     .capacity = 45000,
                     .seating = 45000,
                     .nearbyId = 13}),
    };
}

// The window's wiring: each editable field's change event runs its handler.
inline void ConnectChangeEvents(FakeEditorFields& fields, StadiumEditor& editor) {
    fields.changed = [&editor](TextField field) {
        if (field == TextField::StadName) {
            editor.StadNameChange();
        } else if (field == TextField::Capacity) {
            editor.CapacityChange();
        } else if (field == TextField::StadSeat) {
            editor.StadSeatChange();
        }
    };
}

class StadiumEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeRecords("stadium.dat", FixtureStadiums());
        folder.writeRecords("city.dat", std::vector{MakeCity(1, "Ashbury"), MakeCity(2, "Dunmere"),
                                                    MakeCity(3, "Felton")});
        folder.writeRecords("club.dat",
                            std::vector{MakeClub("Harbour Athletic Football Club", "Harbour", 10),
                                        MakeClub("Kelmar Rovers", "Kelmar", 12),
                                        MakeClub("Lost Wanderers", "Lost", 99),
                                        MakeClub("Kelmar Town", "Kelmar", 11)});
        fields.type(TextField::Path, folder.path());
        ConnectChangeEvents(fields, editor);
    }

    void search(std::optional<SearchMode> mode, const std::string& text) {
        if (mode) {
            fields.select(*mode);
        }
        fields.type(TextField::SearchStad, text);
        editor.SearchButtonClick();
    }

    // The message of the failure `operation` ends with, or "" when it succeeds.
    static std::string FailureOf(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const Exception& error) {
            return error.what();
        }
        return "";
    }

    bool anyMarkTicked() const {
        return fields.isChecked(CheckMark::NameCheck) || fields.isChecked(CheckMark::Capcheck) ||
               fields.isChecked(CheckMark::SeatCheck);
    }

    std::string storedStadium(std::int32_t index) const {
        return folder.read("stadium.dat").substr(static_cast<std::size_t>(index) * 78, 78);
    }

    TempFolder folder;
    FakeEditorFields fields;
    StadiumEditor editor{fields};
};

}  // namespace stadedit::testing
