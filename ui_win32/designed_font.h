#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace stadedit {

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// A font of the windows' design: the family, the character height in pixels (the em, not the
// line), regular, in the ANSI character set the windows were drawn with.
UniqueFont DesignedFont(const wchar_t* family, int pixels);

// The size a text takes in the font a control draws with.
SIZE TextSize(HWND control, const wchar_t* text);

}  // namespace stadedit
