#pragma once

#include <QString>

class QWidget;

namespace stadedit::testing {

// Why a control does not show its text whole, in the font it actually draws with; empty when
// it does. A label's text must lie within its contents (wrapped, if the label wraps); a
// button's within the room its style leaves inside the frame or beside the indicator; and a
// radio button's or check box's indicator within the control.
QString ClippedText(const QWidget& control);

}  // namespace stadedit::testing
