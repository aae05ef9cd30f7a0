#pragma once

#include <string_view>

#include "editor/editor_fields.h"

namespace stadedit {

// The controls of the main window that show the editor's fields, by the names both windows
// give them.
constexpr std::string_view ControlNameOf(TextField field) {
    switch (field) {
        case TextField::Path:
            return "Path";
        case TextField::SearchStad:
            return "SearchStad";
        case TextField::StadName:
            return "StadName";
        case TextField::Capacity:
            return "Capacity";
        case TextField::StadId:
            return "StadId";
        case TextField::StadSeat:
            return "StadSeat";
        case TextField::NearbyStad:
            return "NearbyStad";
        case TextField::StadCity:
            return "StadCity";
        case TextField::StadHeating:
            return "StadHeating";
        case TextField::StadCovered:
            return "StadCovered";
    }
    return {};
}

constexpr std::string_view ControlNameOf(CheckMark mark) {
    switch (mark) {
        case CheckMark::NameCheck:
            return "NameCheck";
        case CheckMark::Capcheck:
            return "Capcheck";
        case CheckMark::SeatCheck:
            return "SeatCheck";
    }
    return {};
}

constexpr std::string_view ControlNameOf(SearchMode mode) {
    switch (mode) {
        case SearchMode::Stadrad:
            return "Stadrad";
        case SearchMode::userrad:
            return "userrad";
        case SearchMode::idrad:
            return "idrad";
    }
    return {};
}

}  // namespace stadedit
