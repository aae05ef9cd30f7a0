#pragma once

#include <span>
#include <string_view>

namespace stadedit {

// A label stands against the control it names, so it ends where the design ends it and its
// text grows leftwards: a font wider or narrower than the design's moves only its start. Both
// front-ends place their labels from these ends, in designed (96 dpi) pixels.
struct LabelEnd {
    std::string_view label;
    int end;
};

// The end of a label the table names; 0 for one it does not.
constexpr int LabelEndOf(std::span<const LabelEnd> ends, std::string_view label) {
    for (const LabelEnd& entry : ends) {
        if (entry.label == label) {
            return entry.end;
        }
    }
    return 0;
}

// The main window's labels. Label9's designed text ran on under Path; it ends 4 pixels short
// of the field (at 120) instead, so that it is whole in any font.
inline constexpr LabelEnd kStadEditLabelEnds[] = {
    {"Label9", 116}, {"Label1", 72},  {"Label5", 352}, {"Label2", 69},  {"Label6", 349},
    {"Label4", 70},  {"Label7", 352}, {"Label3", 67},  {"Label8", 346}, {"Label10", 270},
};

}  // namespace stadedit
