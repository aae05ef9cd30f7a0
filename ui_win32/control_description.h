#pragma once

#include <windows.h>

#include <algorithm>
#include <span>
#include <string_view>

#include "ui_win32/rurllabel.h"

namespace stadedit {

enum class ControlKind {
    Label,         // single line, as wide as its text
    WrappedLabel,  // as wide as designed, as high as its wrapped text
    TextField,
    PushButton,
    RadioButton,
    CheckBox,
    RichText,
    Picture,
    LinkLabel,  // as wide as its text
};

// A link label's settings, applied in this order: the kind before the subject, which only a
// mail link accepts.
struct LinkSettings {
    bool DetectMouse;
    TUrlType UrlType;
    std::string_view URL;
    COLORREF ActiveColor;
    std::string_view MailSubject;
};

// One control of a window as designed: client position and size in pixels at 96 dpi. A
// label's width is that of its text in the window's font and it ends where its window's
// label ends say, so its row gives neither; a link label's row gives no width either.
struct ControlDescription {
    std::string_view name;
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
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
