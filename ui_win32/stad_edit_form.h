#pragma once

#include <windows.h>

#include "ui_common/label_ends.h"
#include "ui_common/stad_edit_texts.h"
#include "ui_win32/control_description.h"

namespace stadedit {

inline constexpr LinkSettings kDownloadLink{
    .DetectMouse = true,
    .UrlType = TUrlType::Http,
    .URL = kDownloadPage,
    .ActiveColor = RGB(255, 0, 0),
    .MailSubject = {},
};

// The main window's controls as designed, in client pixels. The rows come in tab order; the
// controls that take no focus follow, the link before the banner it overlaps by a row, so
// that it is drawn over it, and the labels last, under the fields they run into.
inline constexpr ControlDescription kStadEditControls[] = {
    {"SearchButton", ControlKind::PushButton, 8, 64, 97, 33},
    {"SearchStad", ControlKind::TextField, 120, 72, 161, 21},
    {"StadName", ControlKind::TextField, 72, 152, 145, 21},
    {"Capacity", ControlKind::TextField, 72, 184, 145, 21},
    {"StadId", ControlKind::TextField, 72, 248, 145, 21},
    {"StadSeat", ControlKind::TextField, 72, 216, 145, 21},
    {"Path", ControlKind::TextField, 120, 8, 121, 21},
    {"NearbyStad", ControlKind::TextField, 352, 152, 121, 21},
    {"StadCity", ControlKind::TextField, 352, 184, 121, 21},
    {"StadHeating", ControlKind::TextField, 352, 216, 121, 21},
    {"StadCovered", ControlKind::TextField, 352, 248, 121, 21},
    {"RichTextb", ControlKind::RichText, 336, 288, 193, 57},
    {"Stadrad", ControlKind::RadioButton, 296, 72, 113, 17},
    {"userrad", ControlKind::RadioButton, 296, 96, 113, 17},
    {"idrad", ControlKind::RadioButton, 296, 120, 113, 17},
    {"Capcheck", ControlKind::CheckBox, 224, 184, 20, 17},
    {"Save", ControlKind::PushButton, 24, 288, 113, 49},
    {"NameCheck", ControlKind::CheckBox, 224, 152, 20, 17},
    {"SeatCheck", ControlKind::CheckBox, 224, 216, 20, 17},
    {"RUrllabel1", ControlKind::LinkLabel, 288, 48, 0, 13, &kDownloadLink},
    {"Image1", ControlKind::Picture, 256, 8, 273, 41, nullptr, L"BANNER"},
    {"Label9", ControlKind::Label, 0, 16, 0, 12},
    {"Label1", ControlKind::Label, 0, 160, 0, 12},
    {"Label5", ControlKind::Label, 0, 160, 0, 12},
    {"Label2", ControlKind::Label, 0, 192, 0, 12},
    {"Label6", ControlKind::Label, 0, 192, 0, 12},
    {"Label4", ControlKind::Label, 0, 224, 0, 12},
    {"Label7", ControlKind::Label, 0, 224, 0, 12},
    {"Label3", ControlKind::Label, 0, 256, 0, 12},
    {"Label8", ControlKind::Label, 0, 256, 0, 12},
    {"Label10", ControlKind::Label, 0, 304, 0, 12},
};

// The window's place on the screen and its outer size, frame, caption and menu bar included.
inline constexpr POINT kStadEditPosition{192, 107};
inline constexpr SIZE kStadEditOuterSize{546, 394};

// The menu bar: each item under its menu, named as the texts name them.
struct MenuItemDescription {
    std::string_view menu;
    std::string_view item;
    int id;
    bool checked;
};

inline constexpr int kExit1 = 1001;
inline constexpr int kStadiums1 = 1002;
inline constexpr int kClubsV201 = 1003;
inline constexpr int kAbout1 = 1004;

inline constexpr MenuItemDescription kMainMenu1[] = {
    {"File1", "Exit1", kExit1, false},
    {"Edit1", "Stadiums1", kStadiums1, true},
    {"Edit1", "ClubsV201", kClubsV201, false},
    {"Help1", "About1", kAbout1, false},
};

}  // namespace stadedit
