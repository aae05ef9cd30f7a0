#pragma once

#include <string>

namespace stadedit {

enum class TextField {
    Path,
    SearchStad,
    StadName,
    Capacity,
    StadId,
    StadSeat,
    NearbyStad,
    StadCity,
    StadHeating,
    StadCovered
};
enum class CheckMark { NameCheck, Capcheck, SeatCheck };
enum class SearchMode { Stadrad, userrad, idrad };

// The five services of the main window that the editor uses; the window implements them,
// tests fake them.
class EditorFields {
public:
    virtual ~EditorFields() = default;
    // Texts are bytes in the data files' code page (Windows-1252).
    virtual std::string text(TextField field) const = 0;
    // Equal text: nothing happens. Different text: the field's change event runs once, before
    // return.
    virtual void setText(TextField field, const std::string& text) = 0;
    virtual void setChecked(CheckMark mark, bool checked) = 0;
    virtual bool isChecked(CheckMark mark) const = 0;
    virtual bool isSelected(SearchMode mode) const = 0;
};

}  // namespace stadedit
