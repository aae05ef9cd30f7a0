/*
 * Converts designed lengths to pixels at a given density and looks up a screen's density.
 */
#include "ui_win32/screen_density.h"

#include <shellscalingapi.h>

namespace stadedit {

// MulDiv rounds halves away from zero: 17 pixels at 144 dpi are 26.
int Scaled(int designed, UINT dpi) {
    return MulDiv(designed, static_cast<int>(dpi), static_cast<int>(kDesignedDpi));
}

SIZE Scaled(SIZE designed, UINT dpi) {
    return {Scaled(designed.cx, dpi), Scaled(designed.cy, dpi)};
}

RECT Scaled(const RECT& designed, UINT dpi) {
    // At 144 dpi, left 1 and right 2 become 2 and 4; scaling the right edge by itself would give
    // 3.
    const int left = Scaled(designed.left, dpi);
    const int top = Scaled(designed.top, dpi);
    return {left, top, left + Scaled(designed.right - designed.left, dpi),
            top + Scaled(designed.bottom - designed.top, dpi)};
}

UINT DpiAt(POINT point) {
    UINT x = kDesignedDpi;
    UINT y = kDesignedDpi;
    // A point outside every screen counts as on the primary one.
    if (FAILED(GetDpiForMonitor(MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY),
                                MDT_EFFECTIVE_DPI, &x, &y))) {
        return kDesignedDpi;
    }
    return y;
}

}  // namespace stadedit
