#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "datafiles/city_rec.h"
#include "datafiles/club_rec.h"
#include "datafiles/data_folder.h"
#include "datafiles/stadium_rec.h"
#include "editor/editor_fields.h"

namespace stadedit {

// The editing logic behind the main window: finds a stadium, shows it and saves the marked
// edits. It maps the window's fields to the records and back; the data folder does the file
// work. One instance lives for the whole run; the data files stay open between events. Every
// failure is raised and ends the operation where it happened.
class StadiumEditor {
public:
    explicit StadiumEditor(EditorFields& fields);

    void SearchButtonClick();
    void SaveClick();
    // The change events of the three editable fields: each ticks its change mark.
    void StadNameChange();
    void CapacityChange();
    void StadSeatChange();

    void ShowStadiumStats();
    void GetNearbyStadium();
    void GetCity();
    // The texts for Heating, then Covered.
    std::pair<std::string, std::string> HeatingAndCover() const;

    const TStadiumRec& currentStadium() const { return Folder.shownStadium(); }
    const TClubRec& clubRecord() const { return ClubRecord; }
    // The record index in stadium.dat that the stadium on display was read from.
    std::optional<std::int64_t> currentStadiumIndex() const { return Folder.shownStadiumIndex(); }

private:
    std::string titleCaseSearchText();
    void searchByStadiumName();
    void searchByTeam();
    void searchById();
    void clearLookedUpFields();
    TStadiumRec editedStadium() const;

    EditorFields& Fields;
    DataFolder Folder{"Stadedit"};
    TClubRec ClubRecord{};
    Text<51> NearbyName{};
    TCityRec CityRecord{};
};

}  // namespace stadedit
