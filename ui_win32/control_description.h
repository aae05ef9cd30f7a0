#pragma once

#include <windows.h>

#include <algorithm>
#include <span>
#include <string_view>

#include "ui_common/designed_control.h"
#include "ui_win32/rurllabel.h"

namespace stadedit {

// A link label's settings, applied in this order: the kind before the subject, which only a
// mail link accepts.
struct LinkSettings {
    bool DetectMouse;
    TUrlType UrlType;
    std::string_view URL;
    COLORREF ActiveColor;
    std::string_view MailSubject;
};

// A control as designed, with what only Windows needs of it: a link label's settings, a
// picture's resource.
struct ControlDescription : DesignedControl {
    const LinkSettings* link = nullptr;
    const wchar_t* picture = nullptr;
};

// How far the controls reach into the client area: the room the window needs to show them.
constexpr SIZE LayoutExtent(std::span<const ControlDescription> controls) {
    SIZE extent{0, 0};
    for (const ControlDescription& control : controls) {
        extent.cx = std::max<LONG>(extent.cx, control.left + control.width);
        extent.cy = std::max<LONG>(extent.cy, control.top + control.height);
    }
    return extent;
}

}  // namespace stadedit
