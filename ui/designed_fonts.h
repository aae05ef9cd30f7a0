#pragma once

class QWidget;

namespace stadedit {

// The windows were drawn in Verdana and MS Sans Serif, which Linux desktops do not have. Where
// a family is missing, Qt takes the free font of the nearest metrics named here instead of
// its own fallback, which is wider than the layout allows. Call it before any window is made:
// Qt keeps a font it has once resolved.
void SubstituteMissingDesignedFonts();

// The layout was drawn for fonts of a given pixel height; a point size, all that Designer
// stores, would grow and shrink with the screen's dots per inch and no longer fit it.
void SetFontPixelHeight(QWidget* widget, int pixels);

}  // namespace stadedit
