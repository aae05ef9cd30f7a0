#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <iterator>

#include "ui_common/stad_edit_layout.h"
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

// The main window's controls as laid out, the link with its settings and the banner with its
// resource.
inline constexpr auto kStadEditControls = [] {
    std::array<ControlDescription, std::size(kStadEditLayout)> controls{};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i] = {kStadEditLayout[i]};
        if (kStadEditLayout[i].name == "RUrllabel1") {
            controls[i].link = &kDownloadLink;
        } else if (kStadEditLayout[i].name == "Image1") {
            controls[i].picture = L"BANNER";
        }
    }
    return controls;
}();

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
