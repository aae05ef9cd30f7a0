#include "ui/designed_fonts.h"

#include <QFont>
#include <QWidget>

namespace stadedit {

void SubstituteMissingDesignedFonts() {
    // DejaVu Sans comes from the same wide screen-font design as Verdana and is the nearest
    // in width of the free faces at 9 pixels; MS Sans Serif's stand-in keeps Arial's metrics,
    // narrow enough for the download link to end at the layout's right edge.
    QFont::insertSubstitution("Verdana", "DejaVu Sans");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

void SetFontPixelHeight(QWidget* widget, int pixels) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

}  // namespace stadedit
