#pragma once

#include <span>
#include <string_view>

namespace stadedit {

// One text of a window, named by the control that shows it (the window's own name for its
// caption). Both front-ends build their windows from these tables, so a caption is written
// once for Qt and for Windows.
struct FormText {
    std::string_view control;
    std::string_view text;
};

// The text a control shows; a control the table does not name shows none.
constexpr std::string_view TextOf(std::span<const FormText> texts, std::string_view control) {
    for (const FormText& entry : texts) {
        if (entry.control == control) {
            return entry.text;
        }
    }
    return {};
}

}  // namespace stadedit
