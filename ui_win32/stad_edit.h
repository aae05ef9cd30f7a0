#pragma once

#include <windows.h>

#include <functional>

#include "editor/stadium_editor.h"
#include "ui_win32/form.h"
#include "ui_win32/window_fields.h"

namespace stadedit {

class TApplication;

// The main window: the data folder, the search, the stadium's fields with their change marks
// and Save. It holds no editing logic: each button and change event hands over to the
// StadiumEditor, and failures reach the user through RunHandler's message box.
class TStadEdit : public TForm {
public:
    explicit TStadEdit(const TApplication& application);

    // Help > About... was chosen.
    std::function<void()> OnAbout1Click;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void command(int id, int notification);
    void SearchButtonClick();
    void SaveClick();
    void StadNameChange();
    void CapacityChange();
    void StadSeatChange();
    void Exit1Click();
    void About1Click();
    void keepOnlyTheSelectedRadioButtonInTheTabOrder();
    void pressTheFocusedButton();
    void fitTheScrollBarsToTheClientArea();
    void scroll(int bar, int request);

    WindowFields fields_;
    StadiumEditor editor_;
    POINT scrolled_{0, 0};
};

}  // namespace stadedit
