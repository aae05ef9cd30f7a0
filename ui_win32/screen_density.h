#pragma once

#include <windows.h>

namespace stadedit {

// The windows were drawn for screens of 96 dots per inch. On a denser screen every designed
// length grows by dpi / 96, rounded to whole pixels, as Qt scales the Linux window.
inline constexpr UINT kDesignedDpi = 96;

int Scaled(int designed, UINT dpi);
SIZE Scaled(SIZE designed, UINT dpi);
// Left, top, width and height each scaled, so that controls drawn alike stay alike.
RECT Scaled(const RECT& designed, UINT dpi);

// The density of the screen that shows the point.
UINT DpiAt(POINT point);

}  // namespace stadedit
