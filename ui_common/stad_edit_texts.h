#pragma once

#include <string_view>

#include "datafiles/game_folder.h"
#include "ui_common/form_text.h"

namespace stadedit {

// The main window's texts, plain ASCII. Menu captions carry no access-key characters: the
// window was designed without them.
inline constexpr FormText kStadEditTexts[] = {
    {"StadEdit", "Brenmoor Quillet Editor - V1.3"},
    {"Path", kGameDataFolder},
    {"Label9", "Brenmoor Data Dir:"},
    {"RUrllabel1", "Click Here to go to Brenmoor Quillet Downloads"},
    {"SearchButton", "Search Stadium"},
    {"Stadrad", "Stadium Name"},
    {"userrad", "User Name (Team)"},
    {"idrad", "ID Number"},
    {"Label1", "Stadium Name"},
    {"Label5", "Nearby Stadium"},
    {"Label2", "Capacity"},
    {"Label6", "City"},
    {"Label4", "Seating"},
    {"Label7", "Under-Soil Heating"},
    {"Label3", "Id"},
    {"Label8", "Covered"},
    {"Save", "Save"},
    {"Label10", "Save Checked Attributes"},
    {"File1", "File"},
    {"Exit1", "Exit"},
    {"Edit1", "Edit"},
    {"Stadiums1", "Stadiums"},
    {"ClubsV201", "Clubs (V2.0)"},
    {"Help1", "Help"},
    {"About1", "About..."},
};

// The editor's download page, without its scheme: the link label puts "http://" before it.
inline constexpr std::string_view kDownloadPage = "www.example.org/brenmoor/downloads";

}  // namespace stadedit
