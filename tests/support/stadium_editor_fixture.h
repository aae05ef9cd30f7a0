#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "datafiles/exception.h"
#include "editor/stadium_editor.h"
#include "tests/support/fake_editor_fields.h"
#include "tests/support/fixture_folder.h"
#include "tests/support/messages.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

// The editor on the fixture folder, for the search, view and save tests.
namespace stadedit::testing {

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
        WriteFixtureFolder(folder);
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
