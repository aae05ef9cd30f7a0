#pragma once

#include <span>
#include <string_view>

#include <QString>

#include "ui_common/form_text.h"

class QWidget;

namespace stadedit {

// Gives a window built from its form the texts that both front-ends share: its caption, and
// the text of each control, menu and menu item the table names.
void ApplyFormTexts(QWidget& form, std::span<const FormText> texts);

// A text of the tables both front-ends share, UTF-8, as Qt holds text.
QString FromUtf8(std::string_view text);

}  // namespace stadedit
