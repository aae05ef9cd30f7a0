#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "datafiles/city_rec.h"
#include "datafiles/club_rec.h"
#include "datafiles/record_file.h"
#include "datafiles/stadium_rec.h"
#include "editor/editor_fields.h"

namespace stadedit {

// The editing logic behind the main window: finds a stadium, shows it and saves the marked
// edits. One instance lives for the whole run; the data files it opens stay open between
// events. Every failure is raised and ends the operation where it happened.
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

    const TStadiumRec& currentStadium() const { return CurrentStadium; }
    const TClubRec& clubRecord() const { return ClubRecord; }
    // The record index in stadium.dat that the stadium on display was read from.
    std::optional<std::int32_t> currentStadiumIndex() const;

private:
    // Where the stadium on display came from: saving writes it back there and nowhere else.
    struct Origin {
        std::string path;
        std::int32_t index;
    };

    void openDataFiles();
    std::string titleCaseSearchText();
    void searchByStadiumName();
    void searchByTeam();
    void searchById();
    void takeStadium(const TStadiumRec& found, std::int32_t index);
    void clearLookedUpFields();
    void storeMarkedFields();
    void refuseUnsafeSave(std::int32_t shownId) const;
    void writeBack();
    void putBack(const TStadiumRec& stored) noexcept;

    EditorFields& fields_;
    std::string DataDir;
    TRecordFile StadiumFile;
    TRecordFile CityFile;
    TRecordFile ClubFile;
    TStadiumRec CurrentStadium{};
    TClubRec ClubRecord{};
    Text<51> NearbyName{};
    TCityRec CityRecord{};
    std::optional<Origin> origin_;
};

}  // namespace stadedit
