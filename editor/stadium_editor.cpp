#include "editor/stadium_editor.h"

#include "datafiles/exception.h"
#include "editor/integer_text.h"
#include "editor/stadium_name.h"
#include "editor/title_case.h"

namespace stadedit {

StadiumEditor::StadiumEditor(EditorFields& fields) : Fields(fields) {}

void StadiumEditor::SearchButtonClick() {
    Folder.Open(Fields.text(TextField::Path));
    if (Fields.isSelected(SearchMode::Stadrad)) {
        searchByStadiumName();
    }
    if (Fields.isSelected(SearchMode::userrad)) {
        searchByTeam();
    }
    if (Fields.isSelected(SearchMode::idrad)) {
        searchById();
    }
    ShowStadiumStats();
}

void StadiumEditor::ShowStadiumStats() {
    // Name, capacity and seating first, marks cleared last: setting these fields ticks their
    // marks, and a stadium just shown has no changes.
    const TStadiumRec& stadium = currentStadium();
    Fields.setText(TextField::StadName, stadium.Name.get());
    Fields.setText(TextField::Capacity, IntegerToDecimalText(stadium.Capacity.get()));
    Fields.setText(TextField::StadId, IntegerToDecimalText(stadium.Id.get()));
    Fields.setText(TextField::StadSeat, IntegerToDecimalText(stadium.Seating.get()));
    clearLookedUpFields();
    GetNearbyStadium();
    Fields.setText(TextField::NearbyStad, NearbyName.get());
    GetCity();
    Fields.setText(TextField::StadCity, CityRecord.Name.get());
    const auto [heating, covered] = HeatingAndCover();
    Fields.setText(TextField::StadHeating, heating);
    Fields.setText(TextField::StadCovered, covered);
    Fields.setChecked(CheckMark::NameCheck, false);
    Fields.setChecked(CheckMark::Capcheck, false);
    Fields.setChecked(CheckMark::SeatCheck, false);
}

void StadiumEditor::GetNearbyStadium() {
    const std::int32_t nearbyId = currentStadium().NearbyId.get();
    if (nearbyId > 0) {
        NearbyName =
            Folder.FindStadium([&](const TStadiumRec& r) { return r.Id.get() == nearbyId; })
                .record.Name;
    } else if (nearbyId < 0) {
        NearbyName.set("None");
    } else {
        // Whether 0 names record 0 or no stadium is not known; show nothing rather than guess.
        NearbyName.set("");
    }
}

void StadiumEditor::GetCity() {
    const std::int32_t cityId = currentStadium().CityId.get();
    if (cityId >= 1) {
        CityRecord =
            Folder.FindCity([&](const TCityRec& r) { return r.Id.get() == cityId; }).record;
    } else {
        CityRecord = TCityRec{};  // no city: an empty name, never the previous stadium's
    }
}

std::pair<std::string, std::string> StadiumEditor::HeatingAndCover() const {
    const auto yesNo = [](unsigned char flag) { return flag != 0 ? "Yes" : "No"; };
    return {yesNo(currentStadium().Heating), yesNo(currentStadium().Covered)};
}

void StadiumEditor::StadNameChange() {
    Fields.setChecked(CheckMark::NameCheck, true);
}

void StadiumEditor::CapacityChange() {
    Fields.setChecked(CheckMark::Capcheck, true);
}

void StadiumEditor::StadSeatChange() {
    Fields.setChecked(CheckMark::SeatCheck, true);
}

// The checks run in this order, each before anything is written: the marked fields, the file,
// the ID field, then where the stadium came from and whether its record is as it was shown.
void StadiumEditor::SaveClick() {
    const TStadiumRec edited = editedStadium();
    Folder.OpenStadiumFile();
    const std::int32_t shownId = DecimalTextToInteger(Fields.text(TextField::StadId));
    Folder.RefuseSaveElsewhere();
    // The ID field is only a display: the stadium is written back to its own record.
    if (shownId != currentStadium().Id.get()) {
        throw Exception("Stadium Id cannot be changed");
    }
    Folder.WriteShownStadium(edited);
}

// The user sees the text that was searched for, even when the search then finds nothing.
std::string StadiumEditor::titleCaseSearchText() {
    Fields.setText(TextField::SearchStad, TitleCase(Fields.text(TextField::SearchStad)));
    return Fields.text(TextField::SearchStad);
}

void StadiumEditor::searchByStadiumName() {
    const std::string name = titleCaseSearchText();
    Folder.SelectStadium([&](const TStadiumRec& r) { return r.Name.view() == name; });
}

void StadiumEditor::searchByTeam() {
    const std::string name = titleCaseSearchText();
    ClubRecord = Folder
                     .FindClub([&](const TClubRec& c) {
                         return c.Name.view() == name || c.ShortName.view() == name;
                     })
                     .record;
    const std::int32_t stadiumId = ClubRecord.StadiumId.get();
    Folder.SelectStadium([&](const TStadiumRec& r) { return r.Id.get() == stadiumId; });
}

void StadiumEditor::searchById() {
    const std::string text = Fields.text(TextField::SearchStad);
    // Converted at each comparison, so an empty stadium.dat reports the end of the file
    // rather than the text.
    Folder.SelectStadium(
        [&](const TStadiumRec& r) { return r.Id.get() == DecimalTextToInteger(text); });
}

// A lookup that fails leaves the fields after it empty, so that no field goes on showing the
// previous stadium's neighbour, city or flags beside this one's name.
void StadiumEditor::clearLookedUpFields() {
    for (const auto field : {TextField::NearbyStad, TextField::StadCity, TextField::StadHeating,
                             TextField::StadCovered}) {
        Fields.setText(field, "");
    }
}

// The stadium on display with the marked fields taken from the window. Every marked field is
// converted and checked before the save goes on, so a refused save leaves nothing behind for a
// later one.
TStadiumRec StadiumEditor::editedStadium() const {
    TStadiumRec edited = currentStadium();
    if (Fields.isChecked(CheckMark::NameCheck)) {
        TakeStadiumName(edited, Fields.text(TextField::StadName));
    }
    if (Fields.isChecked(CheckMark::Capcheck)) {
        edited.Capacity.set(DecimalTextToInteger(Fields.text(TextField::Capacity)));
    }
    if (Fields.isChecked(CheckMark::SeatCheck)) {
        edited.Seating.set(DecimalTextToInteger(Fields.text(TextField::StadSeat)));
    }
    return edited;
}

}  // namespace stadedit
