#pragma once

#include <span>
#include <string_view>

namespace stadedit {

enum class ControlKind {
    Label,         // single line, as wide as its text, ending at its designed end
    WrappedLabel,  // as wide as designed, as high as its wrapped text
    TextField,
    PushButton,
    RadioButton,
    CheckBox,
    RichText,
    Picture,
    LinkLabel,  // as wide as its text, from its designed left
};

// One control of a window as designed, whichever toolkit draws it: its client rectangle in
// pixels at 96 dpi. A label stands against the control it names, so it ends at `end` and its
// text grows leftwards: a font wider or narrower than the design's moves only its start. A
// label's width is its text's, and so is a link label's: their rows give none, and a label's
// no left either.
struct DesignedControl {
    std::string_view name;
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
    int end = 0;  // a label's
};

// The control the layout names so; none for a name it does not have.
constexpr const DesignedControl* DesignedControlNamed(std::span<const DesignedControl> layout,
                                                      std::string_view name) {
    for (const DesignedControl& control : layout) {
        if (control.name == name) {
            return &control;
        }
    }
    return nullptr;
}

}  // namespace stadedit
