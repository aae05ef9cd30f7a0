#include "tests/support/editor_fields_contract.h"

#include <array>
#include <string_view>

#include "ui_common/editor_field_names.h"

namespace stadedit::testing {

namespace {

constexpr std::array kTextFields = {
    TextField::Path,      TextField::SearchStad, TextField::StadName,    TextField::Capacity,
    TextField::StadId,    TextField::StadSeat,   TextField::NearbyStad,  TextField::StadCity,
    TextField::StadHeating, TextField::StadCovered};
constexpr std::array kMarks = {CheckMark::NameCheck, CheckMark::Capcheck, CheckMark::SeatCheck};
constexpr std::array kModes = {SearchMode::Stadrad, SearchMode::userrad, SearchMode::idrad};

// The editable fields and the mark each one's change event ticks.
struct Edited {
    TextField field;
    CheckMark mark;
};
constexpr std::array kEdited = {Edited{TextField::StadName, CheckMark::NameCheck},
                                Edited{TextField::Capacity, CheckMark::Capcheck},
                                Edited{TextField::StadSeat, CheckMark::SeatCheck}};

std::string Named(std::string_view name) {
    return std::string(name);
}

}  // namespace

std::vector<std::string> BrokenEditorFieldsPromises(
    EditorFields& fields, const std::function<void(SearchMode mode)>& select) {
    std::vector<std::string> broken;
    const auto expect = [&](bool kept, const std::string& what) {
        if (!kept) {
            broken.push_back(what);
        }
    };

    for (const Edited edited : kEdited) {
        const std::string name = Named(ControlNameOf(edited.field));
        fields.setChecked(edited.mark, false);
        fields.setText(edited.field, fields.text(edited.field));
        expect(!fields.isChecked(edited.mark), name + ": an equal text ran its change event");
        fields.setText(edited.field, fields.text(edited.field) + "1");
        expect(fields.isChecked(edited.mark),
               name + ": a different text did not run its change event before the set returned");
    }

    // "Kühlbrook", its ü a byte above 0x7F in the data files' code page, then nothing.
    for (const TextField field : kTextFields) {
        for (const std::string text : {std::string("K\xFChlbrook Arena"), std::string()}) {
            fields.setText(field, text);
            expect(fields.text(field) == text,
                   Named(ControlNameOf(field)) + " gives back '" + fields.text(field) +
                       "' for '" + text + "'");
        }
    }

    for (const CheckMark mark : kMarks) {
        for (const bool checked : {true, false}) {
            fields.setChecked(mark, checked);
            expect(fields.isChecked(mark) == checked,
                   Named(ControlNameOf(mark)) + " does not hold " + (checked ? "ticked" : "unticked"));
        }
    }

    for (const SearchMode mode : kModes) {
        select(mode);
        for (const SearchMode other : kModes) {
            expect(fields.isSelected(other) == (other == mode),
                   Named(ControlNameOf(other)) + (other == mode ? " is not" : " is also") +
                       " selected after selecting " + Named(ControlNameOf(mode)));
        }
    }
    return broken;
}

}  // namespace stadedit::testing
