#include "ui_win32/designed_font.h"

namespace stadedit {

// A negative height asks for the character height, as the design gives it; a positive one
// would be the cell, a pixel or two more.
UniqueFont DesignedFont(const wchar_t* family, int pixels) {
    return UniqueFont(CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, family));
}

SIZE TextSize(HWND control, const wchar_t* text) {
    const HDC context = GetDC(control);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = SelectObject(context, font);
    SIZE size{};
    GetTextExtentPoint32W(context, text, lstrlenW(text), &size);
    SelectObject(context, previous);
    ReleaseDC(control, context);
    return size;
}

}  // namespace stadedit
