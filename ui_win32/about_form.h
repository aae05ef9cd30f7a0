#pragma once

#include <windows.h>

#include "ui_win32/form.h"

namespace stadedit {

class TApplication;

// A small fixed window with the credit line and an e-mail link to the author. It is made once,
// hidden, shown by Help > About..., and hides itself as soon as another window of the program
// takes the focus.
class TAboutForm : public TForm {
public:
    explicit TAboutForm(const TApplication& application);

    // Shows the window without modality, in front and active; if it is shown already, only
    // brings it to the front.
    void ShowInFront();
    void FormDeactivate();

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace stadedit
