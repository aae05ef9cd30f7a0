#pragma once

#include <span>

#include "ui_common/form_text.h"

class QWidget;

namespace stadedit {

// Gives a window built from its form the texts that both front-ends share: its caption, and
// the text of each control, menu and menu item the table names.
void ApplyFormTexts(QWidget& form, std::span<const FormText> texts);

}  // namespace stadedit
