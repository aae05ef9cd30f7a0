#pragma once

#include "ui_common/designed_control.h"

namespace stadedit {

// The main window's controls as designed, in client pixels at 96 dpi; the Windows window is
// built from this table, and the Qt form and both windows' tests are checked against it. The
// rows come in tab order; the controls that take no focus follow, the link before the banner
// it overlaps by a row, so that it is drawn over it, and the labels last, under the fields
// they run into. Label9's designed text ran on under Path; it ends 4 pixels short of the
// field (at 120) instead, so that it is whole in any font.
inline constexpr DesignedControl kStadEditLayout[] = {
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
    {"RUrllabel1", ControlKind::LinkLabel, 288, 48, 0, 13},
    {"Image1", ControlKind::Picture, 256, 8, 273, 41},
    {"Label9", ControlKind::Label, 0, 16, 0, 12, 116},
    {"Label1", ControlKind::Label, 0, 160, 0, 12, 72},
    {"Label5", ControlKind::Label, 0, 160, 0, 12, 352},
    {"Label2", ControlKind::Label, 0, 192, 0, 12, 69},
    {"Label6", ControlKind::Label, 0, 192, 0, 12, 349},
    {"Label4", ControlKind::Label, 0, 224, 0, 12, 70},
    {"Label7", ControlKind::Label, 0, 224, 0, 12, 352},
    {"Label3", ControlKind::Label, 0, 256, 0, 12, 67},
    {"Label8", ControlKind::Label, 0, 256, 0, 12, 346},
    {"Label10", ControlKind::Label, 0, 304, 0, 12, 270},
};

}  // namespace stadedit
