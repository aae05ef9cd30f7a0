#include "editor/stadium_editor.h"

#include "datafiles/exception.h"
#include "datafiles/in_out_error.h"
#include "editor/integer_text.h"
#include "editor/title_case.h"

namespace stadedit {

namespace {

constexpr std::uint32_t kStadiumRecSize = sizeof(TStadiumRec);
constexpr std::uint32_t kCityRecSize = sizeof(TCityRec);
constexpr std::uint32_t kClubRecSize = sizeof(TClubRec);

// Reads records from the file's position until `matches` accepts one and returns how many
// records it passed over before it. There is no end-of-file test: a scan that finds nothing
// ends with the file's "Read beyond end of file", which is how "not found" reaches the user.
template <typename Record, typename Match>
std::int32_t ReadUntil(TRecordFile& file, Record& record, Match matches) {
    for (std::int32_t index = 0;; ++index) {
        file.ReadNext(&record);
        if (matches(record)) {
            return index;
        }
    }
}

}  // namespace

StadiumEditor::StadiumEditor(EditorFields& fields) : fields_(fields) {}

std::optional<std::int32_t> StadiumEditor::currentStadiumIndex() const {
    if (!origin_) {
        return std::nullopt;
    }
    return origin_->index;
}

void StadiumEditor::SearchButtonClick() {
    openDataFiles();
    if (fields_.isSelected(SearchMode::Stadrad)) {
        searchByStadiumName();
    }
    if (fields_.isSelected(SearchMode::userrad)) {
        searchByTeam();
    }
    if (fields_.isSelected(SearchMode::idrad)) {
        searchById();
    }
    ShowStadiumStats();
}

void StadiumEditor::ShowStadiumStats() {
    // Name, capacity and seating first, marks cleared last: setting these fields ticks their
    // marks, and a stadium just shown has no changes.
    fields_.setText(TextField::StadName, CurrentStadium.Name.get());
    fields_.setText(TextField::Capacity, IntegerToDecimalText(CurrentStadium.Capacity.get()));
    fields_.setText(TextField::StadId, IntegerToDecimalText(CurrentStadium.Id.get()));
    fields_.setText(TextField::StadSeat, IntegerToDecimalText(CurrentStadium.Seating.get()));
    clearLookedUpFields();
    GetNearbyStadium();
    fields_.setText(TextField::NearbyStad, NearbyName.get());
    GetCity();
    fields_.setText(TextField::StadCity, CityRecord.Name.get());
    const auto [heating, covered] = HeatingAndCover();
    fields_.setText(TextField::StadHeating, heating);
    fields_.setText(TextField::StadCovered, covered);
    fields_.setChecked(CheckMark::NameCheck, false);
    fields_.setChecked(CheckMark::Capcheck, false);
    fields_.setChecked(CheckMark::SeatCheck, false);
}

void StadiumEditor::GetNearbyStadium() {
    const std::int32_t nearbyId = CurrentStadium.NearbyId.get();
    if (nearbyId > 0) {
        StadiumFile.Open(kStadiumRecSize);
        TStadiumRec nearby;
        ReadUntil(StadiumFile, nearby,
                  [&](const TStadiumRec& r) { return r.Id.get() == nearbyId; });
        NearbyName = nearby.Name;
    } else if (nearbyId < 0) {
        NearbyName.set("None");
    } else {
        // Whether 0 names record 0 or no stadium is not known; show nothing rather than guess.
        NearbyName.set("");
    }
}

void StadiumEditor::GetCity() {
    const std::int32_t cityId = CurrentStadium.CityId.get();
    if (cityId >= 1) {
        CityFile.Open(kCityRecSize);
        TCityRec city;
        ReadUntil(CityFile, city, [&](const TCityRec& r) { return r.Id.get() == cityId; });
        CityRecord = city;
    } else {
        CityRecord = TCityRec{};  // no city: an empty name, never the previous stadium's
    }
}

std::pair<std::string, std::string> StadiumEditor::HeatingAndCover() const {
    const auto yesNo = [](unsigned char flag) { return flag != 0 ? "Yes" : "No"; };
    return {yesNo(CurrentStadium.Heating), yesNo(CurrentStadium.Covered)};
}

void StadiumEditor::StadNameChange() {
    fields_.setChecked(CheckMark::NameCheck, true);
}

void StadiumEditor::CapacityChange() {
    fields_.setChecked(CheckMark::Capcheck, true);
}

void StadiumEditor::StadSeatChange() {
    fields_.setChecked(CheckMark::SeatCheck, true);
}

void StadiumEditor::SaveClick() {
    storeMarkedFields();
    StadiumFile.Open(kStadiumRecSize);
    const std::int32_t shownId = DecimalTextToInteger(fields_.text(TextField::StadId));
    refuseUnsafeSave(shownId);
    writeBack();
}

// All three files must open whatever the search mode, so a broken data folder is reported
// before anything is shown from it.
void StadiumEditor::openDataFiles() {
    DataDir = fields_.text(TextField::Path);
    StadiumFile.Bind(DataDir + "\\stadium.dat");
    StadiumFile.Open(kStadiumRecSize);
    CityFile.Bind(DataDir + "\\city.dat");
    CityFile.Open(kCityRecSize);
    ClubFile.Bind(DataDir + "\\club.dat");
    ClubFile.Open(kClubRecSize);
    StadiumFile.Open(kStadiumRecSize);
}

// The user sees the text that was searched for, even when the search then finds nothing.
std::string StadiumEditor::titleCaseSearchText() {
    fields_.setText(TextField::SearchStad, TitleCase(fields_.text(TextField::SearchStad)));
    return fields_.text(TextField::SearchStad);
}

void StadiumEditor::searchByStadiumName() {
    const std::string name = titleCaseSearchText();
    TStadiumRec record;
    const auto index =
        ReadUntil(StadiumFile, record, [&](const TStadiumRec& r) { return r.Name.view() == name; });
    takeStadium(record, index);
}

void StadiumEditor::searchByTeam() {
    const std::string name = titleCaseSearchText();
    ClubFile.Open(kClubRecSize);
    TClubRec club;
    ReadUntil(ClubFile, club, [&](const TClubRec& c) {
        return c.Name.view() == name || c.ShortName.view() == name;
    });
    ClubRecord = club;

    TStadiumRec record;
    const auto index = ReadUntil(StadiumFile, record, [&](const TStadiumRec& r) {
        return r.Id.get() == ClubRecord.StadiumId.get();
    });
    takeStadium(record, index);
}

void StadiumEditor::searchById() {
    StadiumFile.Open(kStadiumRecSize);
    const std::string text = fields_.text(TextField::SearchStad);
    TStadiumRec record;
    // Converted at each comparison, so an empty stadium.dat reports the end of the file
    // rather than the text.
    const auto index = ReadUntil(StadiumFile, record, [&](const TStadiumRec& r) {
        return r.Id.get() == DecimalTextToInteger(text);
    });
    takeStadium(record, index);
}

void StadiumEditor::takeStadium(const TStadiumRec& found, std::int32_t index) {
    CurrentStadium = found;
    origin_ = Origin{StadiumFile.path(), index};
}

// A lookup that fails leaves the fields after it empty, so that no field goes on showing the
// previous stadium's neighbour, city or flags beside this one's name.
void StadiumEditor::clearLookedUpFields() {
    for (const auto field : {TextField::NearbyStad, TextField::StadCity, TextField::StadHeating,
                             TextField::StadCovered}) {
        fields_.setText(field, "");
    }
}

// One field after the other: a field stored stays stored when a later one is refused, and is
// written by the next save that succeeds.
void StadiumEditor::storeMarkedFields() {
    if (fields_.isChecked(CheckMark::NameCheck)) {
        if (!CurrentStadium.Name.set(fields_.text(TextField::StadName))) {
            throw Exception("Stadium name is longer than 51 characters");
        }
    }
    if (fields_.isChecked(CheckMark::Capcheck)) {
        CurrentStadium.Capacity.set(DecimalTextToInteger(fields_.text(TextField::Capacity)));
    }
    if (fields_.isChecked(CheckMark::SeatCheck)) {
        CurrentStadium.Seating.set(DecimalTextToInteger(fields_.text(TextField::StadSeat)));
    }
}

// The ID field is only a display: writing where it points would overwrite another stadium or
// grow the file, and a stadium read from one folder must not land in another.
void StadiumEditor::refuseUnsafeSave(std::int32_t shownId) const {
    if (!origin_) {
        throw Exception("No stadium to save");
    }
    if (origin_->path != StadiumFile.path()) {
        throw Exception("The stadium on display was read from another data folder");
    }
    if (shownId != CurrentStadium.Id.get()) {
        throw Exception("Stadium Id cannot be changed");
    }
}

// Reads the record before overwriting it: if another program shortened stadium.dat meanwhile,
// the stadium's place is gone and the save ends with "Read beyond end of file" rather than
// growing the file with a record the game would find after a gap.
void StadiumEditor::writeBack() {
    TStadiumRec stored;
    StadiumFile.SeekRecord(origin_->index);
    StadiumFile.ReadNext(&stored);
    StadiumFile.SeekRecord(origin_->index);
    try {
        StadiumFile.WriteRecord(&CurrentStadium);
    } catch (const EInOutError&) {
        putBack(stored);
        throw;
    }
}

// A write cut short (no room left) has put part of the new record over the old one. Writing
// the old record again puts back at least those bytes, since the room they took is still
// there; the user is told of the first failure, not of this repair.
void StadiumEditor::putBack(const TStadiumRec& stored) noexcept {
    try {
        StadiumFile.SeekRecord(origin_->index);
        StadiumFile.WriteRecord(&stored);
    } catch (const EInOutError&) {
    }
}

}  // namespace stadedit
